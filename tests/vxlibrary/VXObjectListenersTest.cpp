/*
 * Asks an event dispatcher which listeners it holds for an event, first directly and then through
 * functions published as globals. Listeners are added to a display object or to the runtime's
 * dispatcher, and the queries are compared with what was added. Matching goes by identity, and
 * only functions and tables can be listed. The subscription handles matter, since letting go of
 * one takes its listener off.
 */
#include "vxlibrary/VXObjectListeners.hpp"

#include <gtest/gtest.h>

#include "platform/display/Rect.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::EventDispatcher;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
namespace OL = vxlibrary::VXObjectListeners;

namespace {

struct VXObjectListenersTest : test::RuntimeFixture {};

// The counter is held by reference and must outlive the returned function. Each call makes a new
// function, so two of them differ even when they share a counter.
platform::FunctionRef counting(int& calls) {
    return platform::makeFunction([&calls](const Values&) {
        ++calls;
        return Value(false);
    });
}

TEST_F(VXObjectListenersTest, FunctionAndTableListenersOfADisplayObject) {
    auto rect = platform::display::Rect::create(0, 0, 10, 10);
    EXPECT_FALSE(OL::hasListenerForEvent(rect->events(), "tap"));
    // With no listeners the answer is an empty table, not nil, so callers can take its length at
    // once.
    EXPECT_EQ(OL::getListenersForEvent(rect->events(), "tap")->length(), 0u);

    int fCalls = 0, tCalls = 0;
    // Both functions add to the same counter, so one tap that reaches both shows as 2.
    auto f = counting(fCalls), g = counting(fCalls);
    TableRef listener = Table::make();
    // Held weakly by its own method, or the two would keep each other.
    std::weak_ptr<platform::Table> self = listener;
    listener->set("tap", Value(platform::makeFunction([&tCalls, self](const Values& a) {
                      // Called as a method: the table first, then the event.
                      if (a.size() == 2 && a[0] == Value(self.lock()) && a[1].isTable()) ++tCalls;
                      return Value(false);
                  })));
    // The table comes first but is listed after the functions, each kind in calling order.
    auto s1 = rect->addEventListener("tap", Value(listener));
    // g is added before f, which is the order the listing must show.
    auto s2 = rect->addEventListener("tap", Value(g));
    auto s3 = rect->addEventListener("tap", Value(f));
    auto s4 = rect->addEventListener("touch", Value(Table::make()));
    // Given as C++ code instead of a value, this listener does get added but cannot be found or
    // listed.
    auto code = rect->addEventListener("tap", [](const TableRef&) { return false; });
    // A number is neither a function nor a table, so no listener is added and the handle comes
    // back inactive.
    auto refused = rect->addEventListener("tap", Value(42));
    EXPECT_FALSE(refused.active());

    EXPECT_TRUE(OL::hasListenerForEvent(rect->events(), "tap"));
    EXPECT_TRUE(OL::isListenerOnObject(rect->events(), "tap", Value(f)));
    EXPECT_TRUE(OL::isListenerOnObject(rect->events(), "tap", Value(listener)));
    EXPECT_FALSE(OL::isListenerOnObject(rect->events(), "touch", Value(listener))) << "another event";
    EXPECT_FALSE(OL::isListenerOnObject(rect->events(), "tap", Value(42)));
    // A fresh function with the same body is not on the object.
    EXPECT_FALSE(OL::isListenerOnObject(rect->events(), "tap", Value(counting(fCalls))));
    TableRef all = OL::getListenersForEvent(rect->events(), "tap");
    ASSERT_EQ(all->length(), 3u) << "a listener given as code has no identity to list";
    EXPECT_EQ(all->at(1), Value(g));
    EXPECT_EQ(all->at(2), Value(f));
    EXPECT_EQ(all->at(3), Value(listener));

    rect->events().dispatchEvent(platform::makeEvent("tap"));
    EXPECT_EQ(fCalls, 2);
    EXPECT_EQ(tCalls, 1);

    // Emptied lists count as no listener.
    EXPECT_TRUE(rect->events().removeEventListener("tap", Value(listener)));
    // The second removal finds nothing and says so with false.
    EXPECT_FALSE(rect->events().removeEventListener("tap", Value(listener)));
    // Resetting the handle removes g, just as removeEventListener does for the other two.
    s2.reset();
    EXPECT_TRUE(rect->events().removeEventListener("tap", Value(f)));
    // The handle of the code listener is still held here, yet the answer is false: such a listener
    // is not counted either.
    EXPECT_FALSE(OL::hasListenerForEvent(rect->events(), "tap"));
    EXPECT_EQ(OL::getListenersForEvent(rect->events(), "tap")->length(), 0u);
}

TEST_F(VXObjectListenersTest, TheGlobalDispatcherAndTheThreeGlobalFunctions) {
    int calls = 0;
    auto f = counting(calls);
    // The handle stays in a variable because dropping it would end the subscription before the
    // checks.
    auto s = rt().events().addEventListener("enterFrame", Value(f));
    EXPECT_TRUE(OL::hasListenerForEvent(rt().events(), "enterFrame"));
    EXPECT_TRUE(OL::isListenerOnObject(rt().events(), "enterFrame", Value(f)));
    EXPECT_FALSE(OL::hasListenerForEvent(rt().events(), "system"));

    // Loading publishes the three functions, so it comes before the lookups by name below.
    EXPECT_EQ(OL::load(), Value(true));
    auto rect = platform::display::Rect::create(0, 0, 10, 10);
    auto t = rect->addEventListener("touch", Value(f));
    // Fetches the function by its global name on each call and turns an empty return into nil, so
    // the checks can compare a single value.
    auto call = [&](const char* name, Values args) {
        const Values r = (*vxlibrary::global(name).asFunction())(args);
        return r.empty() ? Value() : r.front();
    };
    EXPECT_EQ(call("hasListenerForEvent", {Value(rect), "touch"}), Value(true));
    EXPECT_EQ(call("hasListenerForEvent", {Value(rect), "tap"}), Value(false));
    EXPECT_EQ(call("isListenerOnObject", {Value(rect), "touch", Value(f)}), Value(true));
    EXPECT_EQ(call("getListenersForEvent", {Value(rect), "touch"}).asTable()->length(), 1u);
    // Not a display object: nothing is found.
    EXPECT_EQ(call("hasListenerForEvent", {Value(), "touch"}), Value(false));
    // A number in place of the object gives an empty table, not an error, so the length can still
    // be read.
    EXPECT_EQ(call("getListenersForEvent", {Value(3), "touch"}).asTable()->length(), 0u);
}

}  // namespace
