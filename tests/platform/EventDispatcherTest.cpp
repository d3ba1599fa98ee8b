/*
 * Checks the order in which listeners are called, what happens when they are added or removed in
 * the middle of a dispatch, and what the dispatch reports back. A listener stays registered for as
 * long as its Subscription is held, which is why the tests keep each one in a variable. A listener
 * returns true for a handled event.
 */
#include "platform/EventDispatcher.hpp"

#include <gtest/gtest.h>

using platform::EventDispatcher;
using platform::makeEvent;
using platform::Subscription;

TEST(EventDispatcher, DeliversInOrderOfAdding) {
    EventDispatcher d;
    std::string order;
    // The comma operator appends the letter and then returns false, not handled, so the string
    // records the order of the calls.
    auto a = d.addEventListener("tick", [&](const auto&) { return order += "a", false; });
    auto b = d.addEventListener("tick", [&](const auto&) { return order += "b", false; });
    auto other = d.addEventListener("other", [&](const auto&) { return order += "x", false; });
    d.dispatchEvent(makeEvent("tick"));
    EXPECT_EQ(order, "ab");
}

TEST(EventDispatcher, ChangesDuringADispatchApplyToTheNextOne) {
    EventDispatcher d;
    std::string order;
    Subscription later, added;
    auto first = d.addEventListener("e", [&](const auto&) {
        order += "1";
        later.reset();  // removed before its turn: not called
        if (!added.active())
            added = d.addEventListener("e", [&](const auto&) { return order += "n", false; });
        return false;
    });
    later = d.addEventListener("e", [&](const auto&) { return order += "2", false; });
    d.dispatchEvent(makeEvent("e"));
    // The first listener removed "2" before its turn and added "n" too late for this round, so
    // only "1" is written.
    EXPECT_EQ(order, "1");
    d.dispatchEvent(makeEvent("e"));
    // The second dispatch appends "1" and then "n" to the "1" already there.
    EXPECT_EQ(order, "11n");
}

TEST(EventDispatcher, DroppingTheSubscriptionRemovesAndOutlivingTheDispatcherIsSafe) {
    int calls = 0;
    Subscription s;
    {
        EventDispatcher d;
        s = d.addEventListener("e", [&](const auto&) { return ++calls, true; });
        EXPECT_TRUE(d.dispatchEvent(makeEvent("e")));
        s.reset();
        // With its only listener gone, the event counts as not handled.
        EXPECT_FALSE(d.dispatchEvent(makeEvent("e")));
        s = d.addEventListener("e", [&](const auto&) { return ++calls, true; });
    }
    // The dispatcher is already destroyed here, so the reset must do nothing with it.
    s.reset();
    EXPECT_EQ(calls, 1);
}

TEST(EventDispatcher, UntilHandledStopsAtTheFirstHandler) {
    EventDispatcher d;
    int later = 0;
    auto a = d.addEventListener("touch", [](const auto&) { return true; });
    auto b = d.addEventListener("touch", [&](const auto&) { return ++later, true; });
    EXPECT_TRUE(d.dispatchUntilHandled(makeEvent("touch")));
    // The second listener would also have handled the event, but the first one's true ended the
    // dispatch.
    EXPECT_EQ(later, 0);
}

TEST(EventDispatcher, PrependedListenersComeFirstAndLeaveLikeTheOthers) {
    EventDispatcher d;
    std::string order;
    Subscription front;
    auto a = d.addEventListener("e", [&](const auto&) {
        order += "a";
        // Prepended during a dispatch: called from the next one on.
        if (!front.active())
            front = d.prependEventListener("e", [&](const auto&) { return order += "f", false; });
        return false;
    });
    auto p = d.prependEventListener("e", [&](const auto&) { return order += "p", false; });
    auto b = d.addEventListener("e", [&](const auto&) { return order += "b", false; });
    d.dispatchEvent(makeEvent("e"));
    EXPECT_EQ(order, "pab");
    order.clear();
    d.dispatchEvent(makeEvent("e"));
    // The latest prepended goes first: "f" was put in front during the last dispatch and now comes
    // before "p".
    EXPECT_EQ(order, "fpab");
    order.clear();
    p.reset();
    b.reset();
    d.dispatchEvent(makeEvent("e"));
    EXPECT_EQ(order, "fa");
    // Those left are "f" and "a"; the two that were reset no longer count.
    EXPECT_EQ(d.listenerCount("e"), 2u);
}
