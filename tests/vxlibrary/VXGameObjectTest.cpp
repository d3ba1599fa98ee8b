/*
 * Drives objects with the game object frame through start, pause, resume and stop, by direct calls
 * and by posted notifications, and checks what each change does to timers, tweens and
 * registrations. The fixture publishes a notification centre and a tween engine. Its pieces write
 * each callback into one shared log, together with the timer counts at that moment, so a single
 * comparison checks both the order of callbacks and the order of the steps around them. Time moves
 * only when a test advances the runtime. Later tests give the same behaviour to a plain table and
 * check how bad arguments are refused.
 */
#include "vxlibrary/VXGameObject.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTimer.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"
#include "vxlibrary/VXUtil.hpp"

using platform::FunctionRef;
using platform::makeFunction;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using vxlibrary::GameObject;
using vxlibrary::TweenParams;
using vxlibrary::TweenRef;
using vxlibrary::VXGameObject;
using vxlibrary::VXNotification;
using vxlibrary::VXTransitionImproved;

namespace {

// The names are plain strings shared by the pieces and the tests: a piece reacts to a post only if
// it was given that same name.
constexpr const char* kPause = "kMinigamePause";
constexpr const char* kResume = "kMinigameResume";
constexpr const char* kTeardown = "kMinigameTeardown";

// A minigame piece: an object with the frame, noting every callback with what it saw.
class Piece : public platform::Object, public GameObject {
  public:
    // The log is held by reference through the callbacks, so it must outlive the piece; the
    // fixture's TearDown drops the piece while the log still exists.
    Piece(std::vector<std::string>& log, Notifications names)
        : GameObject(callbacks(log), std::move(names)) {}

    // Static because it runs while the base class is being built, before there is a Piece to call
    // it on. The inner lambda copies the pointer to the callback's name, which is a string literal
    // and so stays valid, but refers to the log.
    static Callbacks callbacks(std::vector<std::string>& log) {
        auto note = [&log](const char* what) {
            return [&log, what](GameObject& object, const Values& args) {
                std::string line = what;
                for (const Value& a : args) line += " " + a.toString();
                // What the steps have done to the timers at the moment of the callback.
                line += " [" + std::to_string(object.timers().size()) + " running, " +
                        std::to_string(object.pausedTimers().size()) + " paused]";
                // A line reads name, arguments, counts, as in "pause [1 running, 0 paused]". The
                // name comes first and ends at a space, which lets a test cut it off.
                log.push_back(line);
            };
        };
        // The order is positional: start, stop, pause, resume. Stop stands second, so swapping
        // entries would compile and log the wrong names.
        return {note("start"), note("stop"), note("pause"), note("resume")};
    }
};

// The first entry is the notification centre. Null selects the published one, which is the centre
// the fixture's post() uses.
GameObject::Notifications allNames() {
    return {nullptr, kPause, kResume, kTeardown};
}

}  // namespace

class VXGameObjectTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::VXUtil::load();
        centre = VXNotification::load();
        vxlibrary::VXTimer::load();
        engine = VXTransitionImproved::load();
        module = VXGameObject::load();
    }
    // The piece is released while the fixture still holds the engine and the centre it works with,
    // and the runtime is torn down last.
    void TearDown() override {
        piece.reset();
        engine.reset();
        centre.reset();
        module.reset();
        RuntimeFixture::TearDown();
    }

    // Passing {} gives a piece without any names: posts do not reach it, and only direct calls
    // change its state.
    std::shared_ptr<Piece> makePiece(GameObject::Notifications names = allNames()) {
        return std::make_shared<Piece>(log, std::move(names));
    }
    // A tween of the box's x from 0 to 100 in 2000 ms, registered with the object.
    TweenRef moveBox(GameObject& object, const TableRef& box) {
        // The tween's stop goes into the same log as the piece's callbacks, so a test can see
        // which of the two came first. Starting it through the object under "move" is what ties it
        // to the object's pause, resume and stop.
        TweenParams p;
        p.x = 100;
        p.time = 2000;
        p.onStop = [this](const Value&) { log.push_back("tween stopped"); };
        TweenRef tween = engine->to(box, p);
        object.startTransition("move", tween);
        return tween;
    }
    void post(const char* name) { centre->notify(name); }
    std::shared_ptr<VXNotification> centre;
    std::shared_ptr<VXTransitionImproved> engine;
    std::shared_ptr<VXGameObject> module;
    std::shared_ptr<Piece> piece;
    std::vector<std::string> log;
};

TEST_F(VXGameObjectTest, InputsTheStateDoesNotTakeAreIgnored) {
    // One row: the calls made in order on a new piece, the callbacks they should cause, and the
    // state left at the end.
    struct Case {
        std::vector<std::string> operations;
        std::vector<std::string> callbacks;
        std::string finalState;
    };
    // A call that does not fit the state causes no callback and no change. In start, pause, pause,
    // start, the last two calls find the piece paused and are dropped, leaving two callbacks and
    // the paused state. Stop is accepted while paused but goes through resume first, hence the
    // four callbacks of the last row.
    const std::vector<Case> cases = {
        {{"start", "start"}, {"start"}, "alive"},
        {{"pause"}, {}, "dead"},
        {{"resume"}, {}, "dead"},
        {{"stop"}, {}, "dead"},
        {{"start", "resume"}, {"start"}, "alive"},
        {{"start", "pause", "pause", "start"}, {"start", "pause"}, "paused"},
        {{"start", "pause", "resume"}, {"start", "pause", "resume"}, "alive"},
        {{"start", "stop", "stop"}, {"start", "stop"}, "dead"},
        {{"start", "stop", "start"}, {"start", "stop", "start"}, "alive"},
        {{"start", "pause", "stop"}, {"start", "pause", "resume", "stop"}, "dead"},
    };
    for (const auto& c : cases) {
        log.clear();
        // A new piece for each row, because the rows count on beginning in the dead state. Without
        // names, the calls below are the only thing that drives it.
        piece = makePiece({});
        for (const auto& op : c.operations) {
            if (op == "start") piece->gameObject_start();
            if (op == "stop") piece->gameObject_stop();
            if (op == "pause") piece->gameObject_pause();
            if (op == "resume") piece->gameObject_resume();
        }
        std::vector<std::string> names;
        // Keeps the part before the first space, so "pause [0 running, 0 paused]" becomes "pause";
        // the timer counts do not matter here.
        for (const auto& line : log) names.push_back(line.substr(0, line.find(' ')));
        std::string ops;
        for (const auto& op : c.operations) ops += op + " ";
        EXPECT_EQ(names, c.callbacks) << ops;
        const Value& state = piece->gameObject_state();
        // Any word other than dead or alive is compared with the paused state, so a mistyped state
        // in a row would be taken as paused.
        EXPECT_EQ(state, c.finalState == "dead"    ? module->kStateDead()
                         : c.finalState == "alive" ? module->kStateAlive()
                                                   : module->kStatePaused())
            << ops;
    }
}

// The timer needs 1000 ms and the tween 2000 ms. Both run for 400 ms, stand still for 3000 ms,
// then run for 700 ms more. That makes 1100 ms of running time: enough for the timer, not for the
// tween.
TEST_F(VXGameObjectTest, NotificationsPauseResumeAndEndTimersAndTweens) {
    piece = makePiece();
    auto box = Table::record({{"x", 0}});
    piece->gameObject_start();
    std::vector<double> fired;
    piece->startTimer("spawn", 1000,
                      [&](const vxlibrary::TimerEvent&) { fired.push_back(rt().clock().nowMs()); });
    TweenRef tween = moveBox(*piece, box);

    rt().advance(400);
    const double xAtPause = box->get("x").asNumber();
    post(kResume);  // alive: not listening to the resume name
    post(kPause);
    post(kPause);  // no longer listening to the pause name
    EXPECT_TRUE(piece->gameObject_isPaused());
    // Longer than the 600 ms the timer and the 1600 ms the tween have left, so either one would
    // show here if it had kept running.
    rt().advance(3000);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(box->get("x").asNumber(), xAtPause);
    // A paused tween is inactive but has not stopped; the stop is checked separately with
    // hasStopped().
    EXPECT_FALSE(tween->isActive());

    const double resumedAt = rt().clock().nowMs();
    post(kResume);
    EXPECT_TRUE(piece->gameObject_isAlive());
    rt().advance(700);
    ASSERT_EQ(fired.size(), 1u);
    // The timer goes on with its remainder, 1000 - 400 = 600 ms, and does not start over. Two
    // frames of tolerance cover the grain of the clock.
    EXPECT_NEAR(fired[0] - resumedAt, 600, 2 * rt().frameMs());
    EXPECT_GT(box->get("x").asNumber(), xAtPause);
    EXPECT_FALSE(tween->hasStopped());

    post(kTeardown);
    EXPECT_TRUE(piece->gameObject_isDead());
    EXPECT_TRUE(tween->hasStopped());
    // The pause callback ran while the timer still ran, the resume one after it ran again, the
    // stop one while the (spent) timers had not been stopped yet.
    EXPECT_EQ(log, (std::vector<std::string>{"start [0 running, 0 paused]", "pause [1 running, 0 paused]",
                                             "resume [1 running, 0 paused]", "stop [0 running, 0 paused]",
                                             "tween stopped"}));

    // The teardown removed the object's registrations and left it dead, so a second round of the
    // same posts must log nothing.
    log.clear();
    post(kPause);
    post(kResume);
    post(kTeardown);
    EXPECT_TRUE(log.empty());
}

TEST_F(VXGameObjectTest, TeardownWhilePausedResumesThenStopsAndLeavesNoRegistration) {
    piece = makePiece();
    piece->gameObject_start();
    // No time is advanced in this test, so the timer cannot end by itself: if it is gone at the
    // end, the stop removed it.
    piece->startTimer(
        "tick", 500, [](const vxlibrary::TimerEvent&) {}, 0);
    post(kPause);
    post(kTeardown);
    // The resume callback already sees the timer back among the running ones, and the stop
    // callback still sees it there. Timers are therefore cleared only after the stop callback has
    // returned.
    EXPECT_EQ(log, (std::vector<std::string>{"start [0 running, 0 paused]", "pause [1 running, 0 paused]",
                                             "resume [1 running, 0 paused]", "stop [1 running, 0 paused]"}));
    EXPECT_TRUE(piece->timers().empty());
    EXPECT_TRUE(piece->pausedTimers().empty());
    // A handler that was left behind would have its result in the table; no table or an empty one
    // both mean that nobody answered.
    for (const char* name : {kPause, kResume, kTeardown}) {
        auto results = centre->notify(name);
        EXPECT_TRUE(!results || results->empty()) << name;
    }
}

TEST_F(VXGameObjectTest, ArgumentsReachTheCallbackAfterTheObject) {
    piece = makePiece();
    GameObject* seen = nullptr;
    Values args;
    // Only onStart is set; the designated initializer leaves the other three callbacks empty. The
    // captured locals are used during the start call below, while they are still in scope.
    piece->setGameObjectFeatures({.onStart =
                                      [&](GameObject& o, const Values& a) {
                                          seen = &o;
                                          args = a;
                                      }},
                                 allNames());
    piece->gameObject_start({Value(7), Value("two")});
    EXPECT_EQ(seen, piece.get());
    // The object comes as a parameter of its own, so the argument list holds just what was given
    // to gameObject_start.
    EXPECT_EQ(args, (Values{Value(7), Value("two")}));
}

TEST_F(VXGameObjectTest, RestartRegistersAgainAndOtherListenersAreLeftAlone) {
    auto other = Table::make();
    int otherCalls = 0;
    auto otherHandler = makeFunction([&](const Values&) { ++otherCalls; });
    // An unrelated listener on the same name. The piece's own registering and unregistering must
    // not disturb it.
    centre->registerHandler(kPause, other, otherHandler);

    piece = makePiece();
    piece->gameObject_start();
    piece->gameObject_stop();
    piece->gameObject_start();
    // The piece has been started, stopped and started again. It can pause only if the second start
    // registered it anew after the stop had removed its handlers.
    post(kPause);
    EXPECT_TRUE(piece->gameObject_isPaused());
    EXPECT_EQ(otherCalls, 1);
    // Stopping from the paused state takes the piece's handlers away; the other listener still
    // gets the next post and its count goes from 1 to 2.
    piece->gameObject_stop();
    post(kPause);
    EXPECT_EQ(otherCalls, 2);
}

// A piece gives up its pause registration when it pauses, and that must not keep the same post
// from reaching the next piece.
TEST_F(VXGameObjectTest, OnePauseReachesEveryPieceListening) {
    auto a = makePiece();
    auto b = makePiece();
    auto c = makePiece({});  // driven by its owner only
    a->gameObject_start();
    b->gameObject_start();
    c->gameObject_start();
    post(kPause);
    EXPECT_TRUE(a->gameObject_isPaused());
    EXPECT_TRUE(b->gameObject_isPaused());
    EXPECT_TRUE(c->gameObject_isAlive());
}

TEST_F(VXGameObjectTest, AnOperationFromACallbackRunsAfterTheChange) {
    piece = makePiece();
    std::vector<std::string> order;
    // The two callbacks are given by position: start first, then stop.
    piece->setGameObjectFeatures({[&](GameObject& o, const Values&) {
                                      order.push_back("start begins");
                                      // Called while the start is still under way, so it has to
                                      // wait. Were it run at once, the stop entry would stand
                                      // between "start begins" and "start ends".
                                      o.gameObject_stop();
                                      // A notification that reaches the object's own handler is queued as
                                      // well; by its turn the object is dead and ignores it.
                                      centre->notify(kTeardown);
                                      order.push_back("start ends");
                                  },
                                  [&](GameObject& o, const Values&) {
                                      // The start has finished: the stop leaves the alive state.
                                      order.push_back(o.gameObject_isAlive() ? "stop from alive" : "stop");
                                  }},
                                 allNames());
    piece->gameObject_start();
    // Exactly one stop entry: the queued teardown adds no second one.
    EXPECT_EQ(order, (std::vector<std::string>{"start begins", "start ends", "stop from alive"}));
    EXPECT_TRUE(piece->gameObject_isDead());
}

TEST_F(VXGameObjectTest, AnObjectThatGoesIsNeverCalledAndMayGoInItsOwnCallback) {
    piece = makePiece();
    piece->gameObject_start();
    piece.reset();
    post(kPause);  // its registrations went with it
    // The one entry is the start. Destroying a live piece runs no stop callback, and the later
    // pause finds nobody.
    EXPECT_EQ(log.size(), 1u);

    auto doomed = makePiece();
    std::weak_ptr<Piece> watch = doomed;
    // The callback drops the only strong reference the test holds, in the middle of the stop. The
    // remaining steps, such as ending the timer, still have to be done on a valid object.
    doomed->setGameObjectFeatures({.onStop = [&](GameObject&, const Values&) { doomed.reset(); }},
                                  allNames());
    doomed->startTimer("t", 1000, [](const vxlibrary::TimerEvent&) {});
    doomed->gameObject_start();
    post(kTeardown);
    // Whatever kept the object alive during the stop must let go by the time the post returns.
    EXPECT_TRUE(watch.expired());
    // Neither post may reach the object that is gone.
    post(kPause);
    post(kTeardown);
}

TEST_F(VXGameObjectTest, AGivenCentreIsUsedInPlaceOfThePublishedOne) {
    auto own = VXNotification::create();
    // The same names on another centre: a post on the published one leaves the piece alive, and
    // only its own centre pauses it.
    piece = makePiece({own, kPause, kResume, kTeardown});
    piece->gameObject_start();
    post(kPause);
    EXPECT_TRUE(piece->gameObject_isAlive());
    own->notify(kPause);
    EXPECT_TRUE(piece->gameObject_isPaused());
}

TEST_F(VXGameObjectTest, ATableBecomesAGameObjectDrivenThroughItsOwnFields) {
    auto box = Table::record({{"x", 0}});
    std::vector<Values> starts;
    std::vector<std::string> calls;
    // Besides the four known callbacks the table carries onFinish, and the names carry a matching
    // finish entry. Neither has an effect here: the final list of calls holds no "finish".
    auto callbacks = Table::record({
        {"onStart", makeFunction([&](const Values& a) { starts.push_back(a); })},
        {"onPause", makeFunction([&](const Values&) { calls.push_back("pause"); })},
        {"onResume", makeFunction([&](const Values&) { calls.push_back("resume"); })},
        {"onStop", makeFunction([&](const Values&) { calls.push_back("stop"); })},
        {"onFinish", makeFunction([&](const Values&) { calls.push_back("finish"); })},
    });
    auto names =
        Table::record({{"pause", kPause}, {"resume", kResume}, {"teardown", kTeardown}, {"finish", "x"}});
    Value result = VXGameObject::addFeaturesTo(box, callbacks, names);
    EXPECT_EQ(result, Value(box));
    EXPECT_EQ(box->get("gameObject_pauseNotification"), Value(kPause));
    // The names gave no centre, so the published one was chosen and stored in the table.
    EXPECT_EQ(box->get("gameObject_notificationsObserver"), Value(centre));
    ASSERT_TRUE(box->get("gameObject_start").isFunction());

    (*box->get("gameObject_start").asFunction())({box, 1, 2});
    ASSERT_EQ(starts.size(), 1u);
    // A function callback gets the table itself as its first argument, then the arguments of the
    // start. The C++ callbacks get the object separately instead.
    EXPECT_EQ(starts[0], (Values{Value(box), Value(1), Value(2)}));

    std::vector<double> fired;
    (*box->get("startTimer").asFunction())(
        {box, "t", 1000, makeFunction([&](const Values&) { fired.push_back(rt().clock().nowMs()); })});
    TweenParams p;
    p.x = 100;
    p.time = 3000;
    TweenRef tween = engine->to(box, p);
    (*box->get("startTransition").asFunction())({box, "move", tween});

    // Running time is 500 ms before the pause and 600 ms after it, 1100 ms in all: past the
    // timer's 1000 and short of the tween's 3000. The 2000 ms in between must not count.
    rt().advance(500);
    post(kPause);
    const double x = box->get("x").asNumber();
    rt().advance(2000);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(box->get("x").asNumber(), x);
    post(kResume);
    rt().advance(600);
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_FALSE(tween->hasStopped());
    post(kTeardown);
    EXPECT_TRUE(tween->hasStopped());
    EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume", "stop"}));
}

TEST_F(VXGameObjectTest, AddFeaturesToChecksItsArgumentsAndAddsNothingOnError) {
    // Compares the whole message, so the wording and the way the bad value is printed are fixed by
    // these cases.
    auto expectError = [](const std::function<void()>& f, const std::string& message) {
        try {
            f();
            ADD_FAILURE() << "no error for: " << message;
        } catch (const platform::LibraryError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    };
    expectError([] { VXGameObject::addFeaturesTo(5); },
                "ERROR : VXGameObject : addFeaturesTo - trying to extend non-table object 5");
    auto box = Table::make();
    expectError([&] { VXGameObject::addFeaturesTo(box, "x"); },
                "ERROR : VXGameObject : addFeaturesTo - argument 'callbacks' expected nil or table, got type "
                "string value \"x\" instead.");
    // Empty callbacks count as nil and pass the check, so the message is about the second
    // argument. A boolean is printed bare, while the string above is quoted.
    expectError(
        [&] { VXGameObject::addFeaturesTo(box, {}, true); },
        "ERROR : VXGameObject : addFeaturesTo - argument 'notifications' expected nil or table, got type "
        "boolean value true instead.");
    // Both failed calls left the table without a single field: the arguments are checked before
    // anything is written.
    EXPECT_TRUE(box->empty());
}

TEST_F(VXGameObjectTest, AnObjectWithTheFrameTakesFunctionCallbacksThroughAddFeaturesTo) {
    // Made without names, so the pause at the end can work only through the names that
    // addFeaturesTo sets.
    piece = makePiece({});
    Values seen;
    auto callbacks = Table::record({{"onStart", makeFunction([&](const Values& a) { seen = a; })}});
    VXGameObject::addFeaturesTo(Value(piece), callbacks,
                                Table::record({{"pause", kPause}, {"resume", kResume}}));
    piece->gameObject_start({Value("go")});
    EXPECT_EQ(seen, (Values{Value(piece), Value("go")}));
    post(kPause);
    EXPECT_TRUE(piece->gameObject_isPaused());
}
