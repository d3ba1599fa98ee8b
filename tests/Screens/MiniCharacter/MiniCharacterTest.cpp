// The small minigame pet and its sparkle burst on virtual time: the idle wait, the animations and the
// return to idle, finish, the two transitions, the frame's pause and teardown, and objects removed by
// their owner.

#include "Screens/MiniCharacter/MiniCharacter.hpp"

#include <gtest/gtest.h>

#include <map>

#include "Startup.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace {

using platform::Table;
using platform::Value;
using platform::display::Group;
using Screens::MiniCharacter::Explosion;
using Screens::MiniCharacter::MiniCharacter;
namespace mc = Screens::MiniCharacter;

// Runs the minigame pet and its sparkle burst frame by frame on a virtual clock, so that waits,
// animation lengths and tweens can be checked to within a frame or two. Figures and bursts are put
// on a shared board group on the stage, and tests drive them by direct calls or by the pause,
// resume and teardown notifications. A figure moves between idle, a random animation and a final
// finished state, while its transitions run independently of that state. Removal by the owner must
// end everything, just as the teardown does.
class MiniCharacterTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "widget");
        board = Group::create();
        rt().stage().root()->insert(board);
    }
    std::shared_ptr<MiniCharacter> figure() {
        auto f = MiniCharacter::create();
        board->insert(f);
        return f;
    }
    void post(const char* name) { (void)vxlibrary::VXNotification::shared()->notify(name); }
    double now() { return rt().clock().nowMs(); }
    // The name must exist in the sheet, because the optional result is dereferenced unchecked.
    static int frameOf(const MiniCharacter& f, const char* name) {
        return *f.body()->sheet()->frameNumber(name);
    }

    std::shared_ptr<Group> board;
};

TEST_F(MiniCharacterTest, IdlesOnItsFirstFrameThenAnimatesWithinTheWindowAndWaitsAgain) {
    // The animation is drawn at random, so many figures are needed to see all four. A wait and an
    // animation take about 1600 ms at most, so each of the 40 draws at least twice in the 4000 ms,
    // 80 draws or more in all.
    std::vector<std::shared_ptr<MiniCharacter>> figures;
    for (int i = 0; i < 40; ++i) figures.push_back(figure());
    const int idleFrame = frameOf(*figures.front(), "minigame_zuubody1");
    const double start = now();
    // For each figure, the times at which a new state was first seen. The idle entry at the start
    // lets the first wait be measured like the later ones.
    std::map<MiniCharacter*, std::vector<std::pair<double, std::string>>> changes;
    for (auto& f : figures) {
        EXPECT_EQ(f->state(), Value(mc::kIdle));
        EXPECT_EQ(f->body()->sheetFrame(), idleFrame);
        EXPECT_FALSE(f->body()->isPlaying());
        ASSERT_EQ(f->timers().size(), 1u);
        EXPECT_EQ(f->timers().front().name, Value(mc::kRandomAnimationTimer));
        changes[f.get()].push_back({start, mc::kIdle});
    }
    while (now() < start + 4000) {
        // One frame at a time, so that each change is noted in the frame it happens and the spans
        // below are off by no more than frames.
        rt().stepFrame();
        for (auto& f : figures) {
            auto& seen = changes[f.get()];
            const std::string state = f->state().asString();
            if (seen.back().second != state) seen.push_back({now(), state});
        }
    }
    const double frame = rt().frameMs();
    const std::map<std::string, double> lengths = {
        {mc::kBlink, 500}, {mc::kSquashVertical, 400}, {mc::kSquashHorizontal, 400}, {mc::kSquashAll, 400}};
    std::map<std::string, int> drawn;
    for (auto& [f, seen] : changes) {
        ASSERT_GE(seen.size(), 3u) << "an animation and the next wait";
        for (std::size_t i = 1; i < seen.size(); ++i) {
            const double span = seen[i].first - seen[i - 1].first;
            if (seen[i - 1].second == mc::kIdle) {
                // The wait: 100 + random x 1000 ms, fired on the first frame at or after it.
                EXPECT_GE(span, 100 - 1e-6);
                EXPECT_LT(span, 1100 + frame);
                ++drawn[seen[i].second];
            } else {
                EXPECT_EQ(seen[i].second, mc::kIdle);
                // An unknown state name makes at() throw, so an animation missing from the table
                // cannot pass unnoticed.
                const double length = lengths.at(seen[i - 1].second);
                EXPECT_GE(span, length - 1e-6);
                // Two frames of slack, because the animation's end as well as its start is only
                // noticed on a frame.
                EXPECT_LT(span, length + 2 * frame);
            }
        }
    }
    EXPECT_EQ(drawn.size(), 4u) << "all four animations are drawn";
}

TEST_F(MiniCharacterTest, FinishDuringABlinkHoldsItsFrameForGood) {
    auto f = figure();
    f->transitionWithInput(Value(mc::kBlink));
    // 180 ms into a blink of 500 ms, where the body has left its idle frame and the held frame can
    // be told from it.
    rt().advance(180);
    ASSERT_EQ(f->state(), Value(mc::kBlink));
    const int held = f->body()->sheetFrame();
    EXPECT_NE(held, frameOf(*f, "minigame_zuubody1"));
    // Starts a tween that finish then has to cancel; without it the scale check below would prove
    // nothing.
    f->explode();
    f->finish();
    EXPECT_EQ(f->state(), Value(mc::kFinished));
    EXPECT_FALSE(f->body()->isPlaying());
    EXPECT_TRUE(f->timers().empty());
    const double scale = f->xScale();
    // Longer than the longest wait and the longest animation together, 1100 + 500 ms, so a
    // surviving timer would show itself.
    rt().advance(3000);
    EXPECT_EQ(f->state(), Value(mc::kFinished));
    EXPECT_EQ(f->body()->sheetFrame(), held);
    EXPECT_EQ(f->xScale(), scale) << "its transitions were cancelled";
    EXPECT_TRUE(f->timers().empty());
}

TEST_F(MiniCharacterTest, FinishTwiceOrTheTeardownAfterItDoesNothingFurther) {
    auto finished = figure();
    auto running = figure();
    finished->finish();
    finished->finish();
    EXPECT_EQ(finished->state(), Value(mc::kFinished));
    // Tells the two figures apart: the finished one no longer listens and its frame stays alive,
    // the idle one is finished and its frame ends.
    post("kMinigameFinishedNotification");
    // Finishing withdrew its teardown registration: the frame never heard the teardown.
    EXPECT_TRUE(finished->gameObject_isAlive());
    EXPECT_EQ(finished->state(), Value(mc::kFinished));
    // One that was still idling is finished by the teardown and its frame ends.
    EXPECT_EQ(running->state(), Value(mc::kFinished));
    EXPECT_TRUE(running->gameObject_isDead());
    EXPECT_TRUE(running->timers().empty());
    // A repeated teardown must find nothing left to do, and no timer may bring the figure back
    // from its finished state.
    post("kMinigameFinishedNotification");
    rt().advance(2000);
    EXPECT_EQ(running->state(), Value(mc::kFinished));
}

TEST_F(MiniCharacterTest, TransitionsEndInPlaceWithAndWithoutCompletion) {
    struct Case {
        const char* name;
        bool fall;
        // Kept optional so that a fall called without a distance is tested apart from one given a
        // distance.
        std::optional<double> dy;
        bool withCompletion;
        double endScale, endDy, time;
    };
    const Case cases[] = {
        {"explode", false, {}, false, 0.1, 0, 220},
        {"explode with completion", false, {}, true, 0.1, 0, 220},
        {"fall without dy", true, {}, true, 0.5, 0, 300},
        {"fall by 40", true, 40, false, 0.5, 40, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto f = figure();
        // Starting at 0.5 shows that the end scale of 0.1 is a fixed target and not a factor, and
        // that a fall leaves the figure at the scale it had.
        f->setScale(0.5, 0.5);
        f->setPosition(100, 200);
        int completed = 0;
        double completedAt = -1;
        // Stays empty in the cases without a completion, so an empty function is passed and must
        // be tolerated.
        std::function<void()> done;
        if (c.withCompletion) done = [&] { ++completed, completedAt = now(); };
        const double start = now();
        if (c.fall && c.dy)
            f->fallExploding(done, *c.dy);
        else if (c.fall)
            f->fallExploding(done);
        else
            f->explode(done);
        if (c.fall) {
            // Halfway through the fall's 300 ms the scale is still untouched.
            rt().advance(150);
            EXPECT_EQ(f->xScale(), 0.5);
            if (!c.dy) {
                EXPECT_EQ(f->y(), 200) << "no dy keeps it in place";
            }
        }
        // Stops 100 ms after the nominal end, whatever has already passed. A fall has used 150 ms,
        // so 300 + 100 - 150 leaves 250; an explosion has used none and gets 320.
        rt().advance(start + c.time + 100 - now());
        EXPECT_DOUBLE_EQ(f->xScale(), c.endScale);
        EXPECT_DOUBLE_EQ(f->yScale(), c.endScale);
        EXPECT_DOUBLE_EQ(f->y(), 200 + c.endDy);
        EXPECT_EQ(f->x(), 100);
        if (c.withCompletion) {
            EXPECT_EQ(completed, 1);
            EXPECT_GE(completedAt - start, c.time - 1e-6);
        }
        f->finish();
    }
}

TEST_F(MiniCharacterTest, ANewTransitionReplacesTheRunningOneAndItsCompletion) {
    auto f = figure();
    int first = 0, second = 0;
    f->fallExploding([&first] { ++first; }, 50);
    rt().advance(100);
    // Comes 100 ms into a fall of 300 ms. The 500 ms that follow would be enough for both to end,
    // so a count of 0 means the first completion was dropped and not merely late.
    f->explode([&second] { ++second; });
    rt().advance(500);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_DOUBLE_EQ(f->xScale(), 0.1);
}

TEST_F(MiniCharacterTest, APauseHoldsTimersAndTweensButNotTheBodysFrames) {
    auto f = figure();
    auto other = figure();
    f->transitionWithInput(Value(mc::kSquashAll));
    other->explode();
    // Lets the squash and the explosion both get going, so that the pause catches them in motion.
    rt().advance(10);
    post("kPauseNotification");
    EXPECT_TRUE(f->gameObject_isPaused());
    const double scale = other->xScale();
    // The squash plays to its end during the pause and the wait begun then runs: the figure
    // animates again before the resume.
    const double start = now();
    bool leftIdleAgain = false;
    while (now() < start + 1600) {
        rt().stepFrame();
        // The squash of 400 ms began just before the pause, so after 420 ms it is over. A state
        // other than idle then belongs to a new animation. The window of 1600 ms has room for the
        // rest of the squash and the longest wait of 1100.
        if (now() - start > 420 && f->state() != Value(mc::kIdle)) leftIdleAgain = true;
    }
    EXPECT_TRUE(leftIdleAgain);
    EXPECT_EQ(other->xScale(), scale) << "the explosion is held";
    post("kResumeNotification");
    EXPECT_TRUE(other->gameObject_isAlive());
    // Enough for what remains of the explosion's 220 ms.
    rt().advance(300);
    EXPECT_DOUBLE_EQ(other->xScale(), 0.1);
}

TEST_F(MiniCharacterTest, AFigureRemovedByItsOwnerHearsNothingMore) {
    auto f = figure();
    int completed = 0;
    f->transitionWithInput(Value(mc::kBlink));
    // A blink and a tween are both running when the owner removes the figure 50 ms later, and
    // neither may reach its end.
    f->explode([&completed] { ++completed; });
    rt().advance(50);
    f->removeSelf();
    rt().advance(1500);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(f->state(), Value(mc::kFinished));
    EXPECT_TRUE(f->gameObject_isDead());
    EXPECT_TRUE(f->timers().empty());
    // One dropped while everything runs takes it all with it.
    auto dropped = figure();
    dropped->transitionWithInput(Value(mc::kSquashVertical));
    dropped->explode([&completed] { ++completed; });
    dropped->removeSelf();
    // Gives up the test's own reference as well. The notifications posted afterwards must not
    // reach the dropped figure.
    dropped.reset();
    rt().advance(1500);
    post("kPauseNotification");
    post("kMinigameFinishedNotification");
    EXPECT_EQ(completed, 0);
}

// ---------------------------------------------------------------- bursts

TEST_F(MiniCharacterTest, ABurstPlaysTintedAndRemovesItselfWhenItEnds) {
    auto burst = mc::newExplosion({40, 200, 90, 128});
    ASSERT_TRUE(burst);
    board->insert(burst);
    EXPECT_TRUE(burst->sprite()->isPlaying());
    EXPECT_EQ(burst->sprite()->sequence(), mc::kExplosionSequence);
    EXPECT_EQ(burst->sprite()->numFrames(), 5);
    EXPECT_EQ(burst->sprite()->fillColor(), platform::display::Color::rgba(40, 200, 90, 128));
    // The five frames take about 500 ms: at 480 the burst is still on the board, and at 520 it has
    // removed itself.
    rt().advance(480);
    EXPECT_EQ(burst->parent(), board);
    rt().advance(40);
    EXPECT_EQ(burst->parent(), nullptr);
    EXPECT_TRUE(burst->gameObject_isDead());
}

TEST_F(MiniCharacterTest, ABurstPausedMidSequenceRemovesItselfAfterTheResume) {
    auto burst = mc::newExplosion({255, 255, 255});
    board->insert(burst);
    rt().advance(200);
    post("kPauseNotification");
    // Read after the pause was posted, then compared after 2000 ms, four times the length of the
    // sequence.
    const int frame = burst->sprite()->frame();
    rt().advance(2000);
    EXPECT_EQ(burst->sprite()->frame(), frame);
    EXPECT_EQ(burst->parent(), board);
    // One made during the pause starts and plays all the same.
    auto late = mc::newExplosion({255, 0, 0});
    board->insert(late);
    rt().advance(300);
    EXPECT_GT(late->sprite()->frame(), 1);
    post("kResumeNotification");
    // The burst has now played 200 + 280 = 480 ms and must still be there; 60 ms more take it past
    // its end. The late one has played through the pause and reaches its end sooner.
    rt().advance(280);
    EXPECT_EQ(burst->parent(), board);
    rt().advance(60);
    EXPECT_EQ(burst->parent(), nullptr);
    EXPECT_EQ(late->parent(), nullptr);
}

TEST_F(MiniCharacterTest, TheTeardownStopsABurstWhereItIs) {
    auto burst = mc::newExplosion({10, 20, 30, 255});
    board->insert(burst);
    rt().advance(150);
    post("kMinigameFinishedNotification");
    // Taken after the teardown, which stops the burst but leaves it on the board, unlike a
    // sequence that runs out.
    const int frame = burst->sprite()->frame();
    rt().advance(1000);
    EXPECT_FALSE(burst->sprite()->isPlaying());
    EXPECT_EQ(burst->sprite()->frame(), frame);
    EXPECT_EQ(burst->parent(), board) << "it stays until its parent goes";
    EXPECT_TRUE(burst->gameObject_isDead());
}

TEST_F(MiniCharacterTest, ABurstRemovedByItsOwnerStopsWhereItIs) {
    auto burst = mc::newExplosion({200, 100, 0});
    board->insert(burst);
    rt().advance(150);
    burst->removeSelf();
    // Only 270 ms have passed since the burst was made, about half its sequence, so playback has
    // stopped because of the removal and not because it reached the end.
    rt().advance(120);
    const int frame = burst->sprite()->frame();
    EXPECT_FALSE(burst->sprite()->isPlaying());
    EXPECT_TRUE(burst->gameObject_isDead());
    rt().advance(1000);
    EXPECT_EQ(burst->sprite()->frame(), frame);
    EXPECT_EQ(burst->parent(), nullptr);
    // Dropped mid-sequence, it takes its listener and registrations with it.
    auto dropped = mc::newExplosion({0, 100, 200});
    board->insert(dropped);
    rt().advance(100);
    dropped->removeSelf();
    // With the last reference in the test gone, time and both notifications run on to show that
    // nothing still calls into the burst.
    dropped.reset();
    rt().advance(600);
    post("kPauseNotification");
    post("kMinigameFinishedNotification");
}

TEST_F(MiniCharacterTest, ColoursWithoutAlphaAreOpaqueAndShortOnesAreRefused) {
    auto opaque = mc::newExplosion(Value(Table::list({1, 2, 3})));
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->sprite()->fillColor(), platform::display::Color::rgba(1, 2, 3, 255));
    // Only the leading numbers count.
    auto mixed = mc::newExplosion(Value(Table::list({9, 8, 7, "x", 1})));
    ASSERT_TRUE(mixed);
    EXPECT_EQ(mixed->sprite()->fillColor(), platform::display::Color::rgba(9, 8, 7, 255));
    // Begins after the accepted colours, so the count at the end covers only the refusals.
    platform::log::Capture log;
    EXPECT_EQ(mc::newExplosion(Value(Table::list({255, 0}))), nullptr);
    // Just one number leads here. The two zeros after the text do not count, although the list
    // holds three numbers in all.
    EXPECT_EQ(mc::newExplosion(Value(Table::list({255, "red", 0, 0}))), nullptr);
    EXPECT_EQ(mc::newExplosion(Value("red")), nullptr);
    EXPECT_EQ(mc::newExplosion(std::vector<double>{}), nullptr);
    // One warning for each of the four refusals: too few numbers, text among them, a value that is
    // no list, and an empty vector.
    EXPECT_EQ(log.count("WARNING : MiniCharacter : newExplosion - expected a colour"), 4u) << log.text();
}

TEST_F(MiniCharacterTest, TheModuleLoadsByItsPath) {
    // Loads the module through the runtime by its path, where the other tests call its C++
    // functions directly.
    auto loaded = rt().modules().load(mc::kModulePath);
    EXPECT_TRUE(loaded.ok()) << loaded.error;
}

}  // namespace
