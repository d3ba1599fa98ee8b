// Tracks, queues, cross-fades, weights and the order of what an animation state reports.

#include "platform/skeleton/AnimationState.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/support/TestRuntime.hpp"

using namespace platform::skeleton;

namespace {

// Each animation lasts 1 s, so times and loop counts can be read off directly. spin passes 45
// degrees at 0.5 s, hold90 and zero keep one angle throughout, and move is the only one that keys
// the position. The first tick gives no int and is logged as 0, the second as 7.
constexpr const char* kDocument = R"({
  "bones": [{"name": "a"}],
  "events": {"tick": {}},
  "animations": {
    "spin": {"bones": {"a": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
             "events": [{"time": 0, "name": "tick"}, {"time": 0.5, "name": "tick", "int": 7}]},
    "zero": {"bones": {"a": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}}},
    "hold90": {"bones": {"a": {"rotate": [{"time": 0, "angle": 90}, {"time": 1, "angle": 90}]}}},
    "move": {"bones": {"a": {"translate": [{"time": 0, "x": 0}, {"time": 1, "x": 10}]}}}
  }
})";

// Gives each test a fresh skeleton and animation state, with a listener that turns every report
// into a line of log. Tests compare whole logs, so the order of the reports is checked along with
// their content.
class AnimationStateTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto r = readSkeletonJson(kDocument);
        ASSERT_TRUE(r.ok()) << r.error;
        data = r.data;
        // The state shares this object, so a mix set by a test after SetUp() still counts for
        // animations started later.
        mixes = std::make_shared<AnimationStateData>(data);
        skeleton = std::make_unique<Skeleton>(data);
        state = std::make_shared<AnimationState>(mixes);
        AnimationStateListener l;
        l.onStart = [this](TrackEntry& e, int t) {
            log.push_back("start " + e.animationName() + " " + std::to_string(t));
        };
        l.onEnd = [this](TrackEntry& e, int t) {
            log.push_back("end " + e.animationName() + " " + std::to_string(t));
        };
        // The number logged is the count of loops completed so far, not the track as in the start
        // and end lines.
        l.onComplete = [this](TrackEntry& e, int, int loops) {
            log.push_back("complete " + e.animationName() + " " + std::to_string(loops));
        };
        l.onEvent = [this](TrackEntry&, int, const Event& ev) {
            log.push_back(ev.data->name + " " + std::to_string(ev.intValue));
        };
        state->setListener(l);
    }
    // Reads the bone's local rotation, which apply() writes; update() alone only moves time on,
    // and no world transform is needed.
    double rotation() { return skeleton->findBone("a")->rotation; }
    // Updates in steps of the given size.
    void run(double seconds, double step = 0.25) {
        // The small margin absorbs rounding in the sum. Ten additions of 0.1 stay just below 1, so
        // without it a run of 1 s in such steps would take an eleventh.
        for (double t = 0; t < seconds - 1e-9; t += step) state->update(step);
    }

    SkeletonDataRef data;
    std::shared_ptr<AnimationStateData> mixes;
    std::unique_ptr<Skeleton> skeleton;
    std::shared_ptr<AnimationState> state;
    std::vector<std::string> log;
};

TEST_F(AnimationStateTest, LoopsCompleteOnceEachAndEventsFireEveryLoop) {
    state->setAnimation(0, "spin", true);
    state->update(0);
    // Ten steps of 0.25 s end at exactly 2.5 s. Loops complete at 1 s and 2 s, and the third "tick
    // 7" is due at 2.5 s itself, so an event fires as soon as its time is reached.
    run(2.5);
    // A loop's completion comes before the next loop's first event.
    EXPECT_EQ(log, (std::vector<std::string>{"start spin 0", "tick 0", "tick 7", "complete spin 1", "tick 0",
                                             "tick 7", "complete spin 2", "tick 0", "tick 7"}));
    // A loop of 1 s at 2.5 s is half way: 45 degrees.
    state->apply(*skeleton);
    EXPECT_NEAR(rotation(), 45, 1e-9);

    log.clear();
    // Setting the animation that is already playing restarts it as a new entry: the old one ends
    // first and the events fire again from time 0.
    state->setAnimation(0, "spin", false);
    state->update(2.5);
    state->apply(*skeleton);
    EXPECT_EQ(
        log, (std::vector<std::string>{"end spin 0", "start spin 0", "tick 0", "tick 7", "complete spin 1"}));
    EXPECT_NEAR(rotation(), 90, 1e-9) << "held at the end";
    state->update(5);
    EXPECT_EQ(log.size(), 5u) << "no further completion";
}

TEST_F(AnimationStateTest, QueuedEntriesStartWhereTheOneBeforeEndsLessTheMix) {
    // The mix must be set before the entry is queued here, as the delay worked out from it is 1 -
    // 0.25 = 0.75 s.
    mixes->setMix("spin", "move", 0.25);
    state->setAnimation(0, "spin", false);
    state->addAnimation(0, "move", false, 0);
    EXPECT_DOUBLE_EQ(state->current(0)->trackTime(), 0);
    state->update(0.5);
    EXPECT_EQ(state->current(0)->animationName(), "spin");
    // 0.5 + 0.3 = 0.8 s, which is 0.05 s past the start at 0.75. The surplus is passed on to the
    // new entry, so nothing is lost between frames. spin leaves the track before its end at 1 s,
    // which is why the log has no completion.
    state->update(0.3);  // past 0.75: the move starts 0.05 into its fade
    auto move = state->current(0);
    ASSERT_EQ(move->animationName(), "move");
    EXPECT_NEAR(move->trackTime(), 0.05, 1e-9);
    EXPECT_NEAR(move->mixTime(), 0.05, 1e-9);
    ASSERT_TRUE(move->mixingFrom());
    EXPECT_EQ(move->mixingFrom()->animationName(), "spin");
    EXPECT_EQ(log,
              (std::vector<std::string>{"start spin 0", "tick 0", "tick 7", "end spin 0", "start move 0"}));

    // After a looping entry: the end of the loop it is in.
    log.clear();
    state->setAnimation(0, "spin", true);
    // At 1.3 s the second loop is playing and ends at 2 s. Less the mix, the queued entry starts
    // at 1.75 s: not yet at 1.7, but at 1.8.
    state->update(1.3);
    auto queued = state->addAnimation(0, "move", false, 0);
    EXPECT_NEAR(queued->delay(), 2 - 0.25, 1e-9);
    EXPECT_EQ(state->queued(0), 1u);
    state->update(0.4);
    EXPECT_EQ(state->current(0)->animationName(), "spin");
    state->update(0.1);
    EXPECT_EQ(state->current(0)->animationName(), "move");
    EXPECT_EQ(state->queued(0), 0u);

    // On an empty track a delay counts from now.
    state->addAnimation(3, "zero", false, 0.5);
    // The delay is 0.5 s. After 0.4 s the track still has no current entry; after 0.6 s the entry
    // has started and is 0.1 s in.
    state->update(0.4);
    EXPECT_FALSE(state->current(3));
    state->update(0.2);
    ASSERT_TRUE(state->current(3));
    EXPECT_NEAR(state->current(3)->trackTime(), 0.1, 1e-9);
}

TEST_F(AnimationStateTest, CrossFadesWeighTheNewEntryByThePartOfTheMixDone) {
    mixes->setMix("zero", "hold90", 1);
    state->setAnimation(0, "zero", true);
    state->update(0);
    state->apply(*skeleton);
    state->setAnimation(0, "hold90", true);
    // The mix lasts 1 s, so each step adds a quarter of the way from 0 to 90 degrees.
    for (double expected : {22.5, 45.0, 67.5, 90.0}) {
        state->update(0.25);
        state->apply(*skeleton);
        EXPECT_NEAR(rotation(), expected, 1e-9);
    }
    // The old entry is still attached after the last apply(); the next update lets go of it, even
    // one of no length.
    state->update(0);
    EXPECT_FALSE(state->current(0)->mixingFrom()) << "the faded entry goes once applied in full";

    // A weight takes the pose part of the way.
    skeleton->setBonesToSetupPose();
    // From the setup rotation of 0, a weight of 0.5 goes half way to 90. Without the reset the
    // bone would already be at 90 and the weight would not show.
    state->apply(*skeleton, 0.5);
    EXPECT_NEAR(rotation(), 45, 1e-9);

    // What only the old animation keyed goes back to the setup pose over the fade.
    state->setAnimation(0, "move", false);
    state->update(0.5);
    state->apply(*skeleton);
    EXPECT_NEAR(skeleton->findBone("a")->x, 5, 1e-9);
    mixes->setMix("move", "zero", 1);
    // zero has no position keys, so x can only change through the fade. move keeps playing while
    // it fades: it reaches 10 at its end, and half of the mix brings that to 5. After the other
    // half x is back at the setup value 0.
    state->setAnimation(0, "zero", false);
    state->update(0.5);
    state->apply(*skeleton);
    EXPECT_NEAR(skeleton->findBone("a")->x, 5, 1e-9) << "move at 10, half way back to 0";
    state->update(0.5);
    state->apply(*skeleton);
    EXPECT_NEAR(skeleton->findBone("a")->x, 0, 1e-9);

    // A higher track wins over a lower one.
    state->setAnimation(1, "hold90", true);
    // Tracks are applied from low to high, so the 0 degrees of track 2 replace the 90 of track 1.
    state->setAnimation(2, "zero", true);
    state->update(0);
    state->apply(*skeleton);
    EXPECT_NEAR(rotation(), 0, 1e-9);
}

TEST_F(AnimationStateTest, ListenersMayChangeTheStateAndHearEverythingInOrder) {
    // Takes the place of the listener from SetUp(), so lines no longer carry numbers. onEvent
    // stays unset, which the state must accept although spin has events.
    AnimationStateListener l;
    l.onStart = [this](TrackEntry& e, int) { log.push_back("start " + e.animationName()); };
    l.onEnd = [this](TrackEntry& e, int) { log.push_back("end " + e.animationName()); };
    l.onComplete = [this](TrackEntry& e, int, int) {
        log.push_back("complete " + e.animationName());
        // Changes the track from inside update(), while the completion is being reported. The name
        // check keeps the completion of another animation from starting move again.
        if (e.animationName() == "spin") state->setAnimation(0, "move", false);
    };
    state->setListener(l);
    state->setAnimation(0, "spin", false);
    state->update(1.5);
    EXPECT_EQ(log, (std::vector<std::string>{"start spin", "complete spin", "end spin", "start move"}));
    EXPECT_EQ(state->current(0)->animationName(), "move");
    log.clear();
    state->addAnimation(0, "zero", false, 5);
    // Empties the queue as well as the playing entry, but only move had started, so only move is
    // reported as ended.
    state->clearTracks();
    EXPECT_EQ(log, (std::vector<std::string>{"end move"}))
        << "a queued entry that never started does not end";
    EXPECT_FALSE(state->current(0));
    EXPECT_EQ(state->queued(0), 0u);
}

TEST_F(AnimationStateTest, MixesAndNamesAreChecked) {
    const auto* spin = data->findAnimation("spin");
    const auto* move = data->findAnimation("move");
    mixes->setMix("spin", "move", -3);
    EXPECT_EQ(mixes->mix(spin, move), 0) << "a negative mix counts as 0";
    mixes->setMix("spin", "move", 0.4);
    EXPECT_DOUBLE_EQ(mixes->mix(spin, move), 0.4);
    // A mix belongs to an ordered pair: setting spin to move leaves move to spin at the default of
    // 0.
    EXPECT_DOUBLE_EQ(mixes->mix(move, spin), 0);
    EXPECT_THROW(mixes->setMix("spin", "fly", 1), platform::LibraryError);
    EXPECT_THROW(state->setAnimation(0, "fly", true), platform::LibraryError);
    // Track numbers run from 0 to kMaxTracks - 1; the nearest value on either side is refused by
    // an exception.
    EXPECT_THROW(state->setAnimation(-1, "spin", true), platform::LibraryError);
    EXPECT_THROW(state->addAnimation(AnimationState::kMaxTracks, "spin", true, 0), platform::LibraryError);
}

}  // namespace
