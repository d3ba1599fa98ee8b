/*
 * Drives a notification centre that keeps a list of handlers per name and calls them in order of
 * registration, collecting one result slot per call. Most tests register handlers that write to a
 * shared call log, post a name, then compare both the results and the log. An owned entry keeps
 * its handler alive but not its owner; an entry without owner keeps neither. Several tests change
 * the list from inside a running handler, because a notification has to cope with entries that go,
 * arrive or lose their owner while it is under way. The last two cover the app-wide centre and
 * bound signals.
 */
#include "vxlibrary/VXNotification.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/LibraryError.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::FunctionRef;
using platform::makeFunction;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using vxlibrary::VXNotification;

namespace {

// An owner that is an object and not a table, so that both permitted kinds of owner are tested.
struct Piece : platform::Object {
    std::string typeName() const override { return "Piece"; }
};

}  // namespace

class VXNotificationTest : public test::RuntimeFixture {
  protected:
    // Each test gets its own private centre, so names such as "k" can be reused without one test
    // seeing another's entries.
    std::shared_ptr<VXNotification> centre = VXNotification::create();
    std::vector<std::string> calls;

    // A handler for an owned entry that records its call and answers with the owner's "id".
    FunctionRef ownedRecorder(const std::string& label) {
        // The owner arrives as the first argument, so this suits only entries whose owner is a
        // table; without an owner the first argument would be the centre. The label goes to the
        // log and the id to the results, which lets a test tell who was called from what was
        // returned.
        return makeFunction([this, label](const Values& args) -> Values {
            calls.push_back(label);
            return {args.at(0).asTable()->get("id")};
        });
    }
};

TEST_F(VXNotificationTest, ResultsDistinguishNeverRegisteredFromEmpty) {
    // No value means that the name has no list at all, which a poster can tell apart from a list
    // with nobody on it.
    EXPECT_FALSE(centre->notify("kNone").has_value());

    auto owner = Table::record({{"id", 1}});
    auto handler = ownedRecorder("a");
    centre->registerHandler("kName", owner, handler);
    // Removing the last entry leaves the empty list in place, so the next notification has a value
    // with no results in it.
    centre->deregister("kName", owner, handler);
    auto empty = centre->notify("kName");
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    // With only a name given, the list itself goes, and the name is back to the state of one never
    // registered.
    centre->deregister("kName");
    EXPECT_FALSE(centre->notify("kName").has_value());
    EXPECT_TRUE(calls.empty());
}

TEST_F(VXNotificationTest, OwnersAreCalledInOrderWithThemselvesTheCentreAndThePayload) {
    auto first = Table::record({{"id", "first"}});
    auto second = Table::record({{"id", "second"}});
    std::vector<Values> seen;
    auto handler = makeFunction([&](const Values& args) -> Values {
        seen.push_back(args);
        // Only the first value a handler returns enters the results; the second must not show up,
        // or the positions would no longer match the calls.
        return {args.at(0).asTable()->get("id"), "ignored second result"};
    });
    centre->registerHandler("kPing", first, handler);
    centre->registerHandler("kPing", second, handler);

    auto payload = Table::record({{"phase", "began"}});
    auto results = centre->notify("kPing", {payload, 7});
    ASSERT_TRUE(results.has_value());
    EXPECT_EQ(*results, (Values{"first", "second"}));
    ASSERT_EQ(seen.size(), 2u);
    // Arguments are owner, centre, then the posted values in their order, so payload and 7 sit at
    // positions 2 and 3.
    EXPECT_EQ(seen[0], (Values{first, centre, payload, 7}));
    EXPECT_EQ(seen[1], (Values{second, centre, payload, 7}));
    EXPECT_EQ(seen[0].at(1).asObjectOf<VXNotification>(), centre);
}

TEST_F(VXNotificationTest, HandlerWithoutResultGivesAnEmptySlot) {
    auto owner = Table::make();
    // The handler is a temporary that nothing else holds. It can still be called below because an
    // entry with an owner keeps its handler alive.
    centre->registerHandler("k", owner, makeFunction([](const Values&) {}));
    centre->registerHandler("k", owner, makeFunction([](const Values&) { return Value(3); }));
    // A handler that returns nothing still takes up a nil slot, so the 3 of the second handler
    // stays at index 1.
    EXPECT_EQ(*centre->notify("k"), (Values{Value(), 3}));
}

TEST_F(VXNotificationTest, DeregisteringALaterEntryDuringANotificationPreventsItsCall) {
    auto a = Table::record({{"id", "a"}});
    auto b = Table::record({{"id", "b"}});
    auto bHandler = ownedRecorder("b");
    centre->registerHandler("k", a, makeFunction([&](const Values&) -> Values {
                                calls.push_back("a");
                                // The entry for b is removed while the notification stands at a.
                                // It must be looked at again before its turn, not called from a
                                // copy taken at the start.
                                centre->deregister("k", b, bHandler);
                                return {"a"};
                            }));
    centre->registerHandler("k", b, bHandler);
    // The removed entry leaves no nil slot behind: the result holds one value, not two.
    EXPECT_EQ(*centre->notify("k"), (Values{"a"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST_F(VXNotificationTest, DroppingTheWholeNameDuringANotificationStopsIt) {
    auto a = Table::record({{"id", "a"}});
    centre->registerHandler("k", a, makeFunction([&](const Values&) -> Values {
                                calls.push_back("dropper");
                                // This removes the list that is being walked, including the entry
                                // whose handler is running, so the walk has to survive the loss of
                                // both.
                                centre->deregister("k");
                                return {};
                            }));
    centre->registerHandler("k", a, ownedRecorder("later"));
    // The one slot is the dropper's own nil result. Results gathered before the drop are still
    // handed back, although the list is gone.
    EXPECT_EQ(centre->notify("k")->size(), 1u);
    EXPECT_EQ(calls, (std::vector<std::string>{"dropper"}));
    EXPECT_FALSE(centre->hasList("k"));
}

TEST_F(VXNotificationTest, EntryRegisteredDuringANotificationWaitsForTheNextOne) {
    auto owner = Table::record({{"id", "new"}});
    auto late = ownedRecorder("late");
    bool registered = false;
    centre->registerHandler("k", owner, makeFunction([&](const Values&) -> Values {
                                calls.push_back("early");
                                // The flag keeps the second notification from adding the handler
                                // again, which would leave another entry behind.
                                if (!registered) centre->registerHandler("k", owner, late);
                                registered = true;
                                return {"early"};
                            }));
    // The new entry is already in the list when the early handler returns, yet this notification
    // ends with the entries it began with. The second one reaches both and gives "early" and
    // "new".
    EXPECT_EQ(*centre->notify("k"), (Values{"early"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"early"}));
    EXPECT_EQ(*centre->notify("k"), (Values{"early", "new"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"early", "early", "late"}));
}

TEST_F(VXNotificationTest, NotifyingFromInsideAHandlerRunsTheInnerNotificationFirst) {
    auto owner = Table::record({{"id", "x"}});
    centre->registerHandler("outer", owner, makeFunction([&](const Values&) -> Values {
                                calls.push_back("outer");
                                // The nested call runs to its end before this handler returns, so
                                // "inner" is logged between "outer" and "outer2". The outer walk
                                // then goes on from where it was.
                                centre->notify("inner");
                                return {};
                            }));
    centre->registerHandler("inner", owner, ownedRecorder("inner"));
    centre->registerHandler("outer", owner, ownedRecorder("outer2"));
    centre->notify("outer");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner", "outer2"}));
}

TEST_F(VXNotificationTest, DeregisteringByOwnerAloneRemovesAllItsEntriesOfThatName) {
    auto owner = Table::record({{"id", "mine"}});
    auto other = Table::record({{"id", "other"}});
    // Kept in a variable because the centre would not keep it alive: an entry without owner holds
    // its handler weakly.
    auto noOwnerHandler = makeFunction([&](const Values&) -> Values {
        calls.push_back("no owner");
        return {"none"};
    });
    centre->registerHandler("k", owner, ownedRecorder("one"));
    centre->registerHandler("k", owner, ownedRecorder("two"));
    centre->registerHandler("k", other, ownedRecorder("three"));
    centre->registerHandler("k", Value(), noOwnerHandler);
    centre->registerHandler("elsewhere", owner, ownedRecorder("four"));

    // Without a handler argument both "one" and "two" go. Entries of other owners, the ownerless
    // entry and the same owner's entry under "elsewhere" stay, in their old order.
    centre->deregister("k", owner);
    EXPECT_EQ(*centre->notify("k"), (Values{"other", "none"}));
    EXPECT_EQ(*centre->notify("elsewhere"), (Values{"mine"}));

    centre->deregister("k", other, noOwnerHandler);  // an entry without owner never matches an owner
    EXPECT_EQ(centre->notify("k")->size(), 2u);
    // A nil owner together with the handler is how an ownerless entry is addressed.
    centre->deregister("k", Value(), noOwnerHandler);
    EXPECT_EQ(*centre->notify("k"), (Values{"other"}));
}

TEST_F(VXNotificationTest, VanishedOwnersAreNeitherCalledNorCounted) {
    auto keep = Table::record({{"id", "kept"}});
    auto tableOwner = Table::record({{"id", "gone"}});
    auto objectOwner = std::make_shared<Piece>();
    auto captured = std::make_shared<Piece>();
    // Watches the object captured by the second handler, which shows from outside whether the
    // centre still holds that handler.
    std::weak_ptr<Piece> capturedWatch = captured;

    centre->registerHandler("k", tableOwner, ownedRecorder("table"));
    centre->registerHandler("k", objectOwner, makeFunction([this, captured](const Values&) -> Values {
                                calls.push_back("object");
                                return {"object"};
                            }));
    centre->registerHandler("k", keep, ownedRecorder("kept"));
    // The test's own reference has to go first; after that only the handler keeps the object
    // alive. Resetting the owners then drops their last strong references, since registration does
    // not hold them.
    captured.reset();
    tableOwner.reset();
    objectOwner.reset();

    // Vanished owners give no nil slots. By the time this returns their entries have been cleared
    // out too, which is what lets the watched object expire.
    EXPECT_EQ(*centre->notify("k"), (Values{"kept"}));
    EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
    EXPECT_TRUE(capturedWatch.expired()) << "the handler of a gone owner is released";
}

TEST_F(VXNotificationTest, OwnerVanishingDuringANotificationIsSkipped) {
    auto first = Table::record({{"id", "first"}});
    auto second = Table::record({{"id", "second"}});
    centre->registerHandler("k", first, makeFunction([&](const Values&) -> Values {
                                // The variable is captured by reference, so this drops the last
                                // strong reference to the second owner after the walk has begun
                                // but before its entry is reached.
                                second.reset();
                                return {"first"};
                            }));
    centre->registerHandler("k", second, ownedRecorder("second"));
    EXPECT_EQ(*centre->notify("k"), (Values{"first"}));
    EXPECT_TRUE(calls.empty());
}

TEST_F(VXNotificationTest, EntryWithoutOwnerHoldsItsHandlerWeakly) {
    std::vector<Values> seen;
    FunctionRef handler = makeFunction([&](const Values& args) -> Values {
        seen.push_back(args);
        return {"called"};
    });
    centre->registerHandler("k", Value(), handler);
    EXPECT_EQ(*centre->notify("k", {1, "two"}), (Values{"called"}));
    ASSERT_EQ(seen.size(), 1u);
    // Without an owner the arguments start with the centre; no nil stands in the owner's place.
    EXPECT_EQ(seen[0], (Values{centre, 1, "two"}));

    std::weak_ptr<platform::Function> watch = handler;
    handler.reset();
    EXPECT_TRUE(watch.expired()) << "the centre keeps no handler without owner alive";
    auto results = centre->notify("k");
    // The dead entry is passed over and gives no result, but the name still has its list, so the
    // answer is empty rather than absent.
    ASSERT_TRUE(results.has_value());
    EXPECT_TRUE(results->empty());
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(VXNotificationTest, DoubleRegistrationCallsTwiceAndGivesTwoResults) {
    auto owner = Table::record({{"id", 5}});
    auto handler = ownedRecorder("twice");
    centre->registerHandler("k", owner, handler);
    centre->registerHandler("k", owner, handler);
    EXPECT_EQ(*centre->notify("k"), (Values{5, 5}));
    EXPECT_EQ(calls.size(), 2u);
    // One call removes both registrations of the same owner and handler, not just the first match.
    centre->deregister("k", owner, handler);
    EXPECT_TRUE(centre->notify("k")->empty());
}

TEST_F(VXNotificationTest, HandlerErrorReachesThePosterAndStopsTheNotification) {
    auto owner = Table::record({{"id", "after"}});
    centre->registerHandler("k", owner,
                            makeFunction([](const Values&) -> Values { throw std::runtime_error("boom"); }));
    centre->registerHandler("k", owner, ownedRecorder("after"));
    // The error passes through unchanged, with its own type, and the results gathered so far are
    // lost to the poster. The second handler is not reached.
    EXPECT_THROW(centre->notify("k"), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(VXNotificationTest, RegistrationChecksItsArguments) {
    // A missing handler is refused at registration, so it cannot surface later in the middle of a
    // notification.
    EXPECT_THROW(centre->registerHandler("k", Value(), nullptr), platform::LibraryError);
    try {
        centre->registerHandler("k", "owner", ownedRecorder("x"));
        FAIL() << "expected an error";
    } catch (const platform::LibraryError& e) {
        // The exact text is pinned, including the rejected value in quotes.
        EXPECT_STREQ(e.what(),
                     "ERROR : VXNotification : register - owner must be a table or an object, got \"owner\"");
    }
}

TEST_F(VXNotificationTest, LoadPublishesOneAppWideCentreApartFromPrivateOnes) {
    // The shared centre exists only after a load; asking earlier throws instead of creating one.
    EXPECT_THROW(VXNotification::shared(), platform::LibraryError);
    auto app = VXNotification::load();
    // Loading again hands back the same centre, so handlers registered with it earlier are kept.
    EXPECT_EQ(VXNotification::load(), app);
    EXPECT_EQ(VXNotification::shared(), app);
    EXPECT_EQ(vxlibrary::global("VXNotification").asObjectOf<VXNotification>(), app);

    auto owner = Table::record({{"id", "private"}});
    centre->registerHandler("k", owner, ownedRecorder("private"));
    // The name was registered with the private centre only, so the app-wide one has no list for
    // it.
    EXPECT_FALSE(app->notify("k").has_value());
    EXPECT_EQ(centre->notify("k")->size(), 1u);
}

TEST_F(VXNotificationTest, SignalCallsTheHandlerWithBothBoundValuesFirst) {
    Values seen;
    auto handler = makeFunction([&](const Values& args) -> Values {
        seen = args;
        return {"r1", "r2"};
    });
    auto signal = VXNotification::signal("a", handler, "b");
    // Unlike a notification, a signal passes on all the handler's results. The bound "a" and "b"
    // come before the call's own 1 and 2, although "b" is given after the handler.
    EXPECT_EQ((*signal)({1, 2}), (Values{"r1", "r2"}));
    EXPECT_EQ(seen, (Values{"a", "b", 1, 2}));
}
