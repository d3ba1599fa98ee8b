/*
 * Drives an entity through its life by posting game notifications and checks which hooks run, in
 * what order, and what becomes of its timers and tweens. The fixture's centre carries the
 * notifications, its engine moves the x of a plain table, and the hooks write to a shared log. An
 * entity listens from init until it finishes; restart finishes it and starts it again.
 */
#include "vxlibrary/VXEntity.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTimer.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"
#include "vxlibrary/VXUtil.hpp"

using platform::Value;
using vxlibrary::Entity;
using vxlibrary::EntityHooks;
using vxlibrary::VXEntity;

namespace {

class Piece : public platform::Object, public Entity {};

class VXEntityTest : public test::RuntimeFixture {
  protected:
    // The modules are loaded inside the running runtime, and centre and engine are kept because
    // the tests post and tween through them.
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::VXUtil::load();
        centre = vxlibrary::VXNotification::load();
        vxlibrary::VXTimer::load();
        engine = vxlibrary::VXTransitionImproved::load();
    }
    void TearDown() override {
        // The piece goes first, while the engine and the centre it is tied to still exist, and all
        // three go before the runtime.
        piece.reset();
        engine.reset();
        centre.reset();
        RuntimeFixture::TearDown();
    }
    // Each hook notes its name with the timers and tweens the steps left it.
    std::shared_ptr<Piece> make() {
        piece = VXEntity::extend(std::make_shared<Piece>(), hooks());
        return piece;
    }
    EntityHooks hooks() {
        // The hooks read piece when they run, not when they are made, since make assigns it only
        // after extend returns. A hook that ran after piece was reset would dereference null.
        auto note = [this](const char* what) {
            return [this, what] {
                log.push_back(std::string(what) + " [" + std::to_string(piece->timers().size()) +
                              " running, " + std::to_string(piece->pausedTimers().size()) + " paused]");
            };
        };
        return {note("init"), note("pause"), note("resume"), note("finish")};
    }
    // A one-second timer and a two-second tween of the box, both the piece's.
    void startWork() {
        piece->startTimer("tick", 1000, vxlibrary::TimerCallback([this](const vxlibrary::TimerEvent&) {
                              log.push_back("tick");
                          }));
        vxlibrary::TweenParams p;
        p.x = 100;
        p.time = 2000;
        piece->startTransition("move", engine->to(box, p));
    }
    void post(const char* name) { centre->notify(name); }

    std::shared_ptr<vxlibrary::VXNotification> centre;
    std::shared_ptr<vxlibrary::VXTransitionImproved> engine;
    std::shared_ptr<Piece> piece;
    platform::TableRef box = platform::Table::record({{"x", 0}});
    std::vector<std::string> log;
};

TEST_F(VXEntityTest, TheHooksFollowPauseResumeRestartAndFinish) {
    make();
    EXPECT_FALSE(piece->initialized());
    EXPECT_FALSE(piece->finished());
    piece->init();
    piece->init();  // a second init registers nothing twice
    startWork();
    post("kPauseNotification");
    // Longer than both the timer and the tween, so either one still running would show: a "tick"
    // in the log or a moved box.
    rt().advance(3000);
    EXPECT_DOUBLE_EQ(box->get("x").asNumber(), 0) << "paused tweens stay";
    post("kResumeNotification");
    rt().advance(500);
    EXPECT_GT(box->get("x").asNumber(), 0);
    post("kRestartNotification");
    EXPECT_TRUE(piece->initialized());
    EXPECT_FALSE(piece->finished());
    const double atRestart = box->get("x").asNumber();
    rt().advance(3000);
    EXPECT_DOUBLE_EQ(box->get("x").asNumber(), atRestart) << "the restart cancelled the tween";
    post("kGameOverNotification");
    EXPECT_TRUE(piece->finished());
    post("kRestartNotification");  // no longer listening: it stays finished
    post("kPauseNotification");
    // The counts show that timers are paused before the pause hook, running again before the
    // resume hook and gone before the finish hook. The restart gives the finish and init pair in
    // the middle. No "tick" appears, because the timer ran only 500 of its 1000 ms before the
    // restart.
    const std::vector<std::string> expected = {
        "init [0 running, 0 paused]",   "pause [0 running, 1 paused]", "resume [1 running, 0 paused]",
        "finish [0 running, 0 paused]", "init [0 running, 0 paused]",  "finish [0 running, 0 paused]"};
    EXPECT_EQ(log, expected);
    EXPECT_TRUE(piece->finished());
}

TEST_F(VXEntityTest, ExitFinishesAndAFinishedEntityIgnoresInit) {
    make();
    piece->init();
    post("kExitGameNotification");
    EXPECT_TRUE(piece->finished());
    piece->init();
    // The last entry is still the one from finish, so the second init called no hook.
    EXPECT_FALSE(log.back().rfind("init", 0) == 0);
    // finish before init: the work still stops, and init then does nothing.
    auto early = VXEntity::extend(std::make_shared<Piece>());
    // Made without hooks, which are optional, and given work before any init.
    early->startTimer("tick", 1000, vxlibrary::TimerCallback([this](const vxlibrary::TimerEvent&) {
                          log.push_back("early tick");
                      }));
    early->finish();
    early->init();
    EXPECT_FALSE(early->initialized());
    rt().advance(2000);
    EXPECT_EQ(std::count(log.begin(), log.end(), "early tick"), 0);
    // Unguarded: doPause and resume act in any state.
    early->doPause();
    early->resume();
}

TEST_F(VXEntityTest, AnEntityThatGoesWithoutFinishIsNeverCalledAgain) {
    make();
    piece->init();
    startWork();
    std::weak_ptr<Piece> gone = piece;
    piece.reset();
    // Expiry proves that neither the centre, the timer nor the tween holds the entity strongly.
    // Were one to do so, its hooks would still run on the notifications below.
    EXPECT_TRUE(gone.expired());
    post("kPauseNotification");
    post("kGameOverNotification");
    rt().advance(3000);
    EXPECT_EQ(log, std::vector<std::string>{"init [0 running, 0 paused]"});
    EXPECT_DOUBLE_EQ(box->get("x").asNumber(), 0) << "its tween stopped with it";
}

}  // namespace
