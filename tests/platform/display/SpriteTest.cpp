/*
 * Plays sprites from a small generated sheet against the test runtime's clock and checks which
 * events arrive, when, and which frame shows. The fixture writes the sheet to disk and loads it;
 * make() builds a sprite with four sequences and a listener that turns each event into a line of
 * text. A test notes the clock in start_ just before play(), advances the runtime, then compares
 * the collected lines with the expected ones.
 */
#include "platform/display/Sprite.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Log.hpp"
#include "platform/display/Group.hpp"
#include "platform/support/TestRuntime.hpp"

using namespace platform::display;

namespace {

class SpriteTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        auto file = dataDir() / "Walk-sheet.png";
        Bitmap picture(100, 20);
        ASSERT_TRUE(picture.savePng(file));
        SheetFrames frames;
        frames.sheetContentWidth = 100;
        // The content size equals the bitmap's 100 x 20, so the frame rectangles below are plain
        // pixel positions; the last one spans x 72 to 88.
        frames.sheetContentHeight = 20;
        // Four trimmed frames of one 30 x 30 canvas, each stored at another place and size.
        for (int i = 0; i < 4; ++i) {
            SheetFrame f;
            // Names run from "a" to "d" while sequences number sheet frames from 1, so "a" is
            // sheet frame 1.
            f.name = std::string(1, static_cast<char>('a' + i));
            f.x = i * 24;
            f.width = 10 + i * 2;
            f.height = 10;
            // Where the trimmed piece sits in its 30 x 30 canvas: frame 4 (i = 3) lies at (12, 2)
            // and is 16 wide.
            f.source = SheetFrame::Source{static_cast<double>(i * 4), 2, 30, 30};
            frames.frames.push_back(f);
        }
        sheet_ = ImageSheet::load(file, frames, 1);
        ASSERT_TRUE(sheet_);
    }

    // The sequences cover a finite forward run, a bounce picked by names, an endless run (loop
    // count 0) and one with no usable frame. Frames 9 and "nope" are not in the sheet on purpose.
    // The first sequence, "walk", is the one a new sprite starts on.
    std::shared_ptr<Sprite> make() {
        SpriteSequence walk{"walk", {1, 2, 3}, {}, 300, 2, LoopDirection::Forward};
        SpriteSequence wave{"wave", {}, {"a", "nope", "b", "c"}, 300, 1, LoopDirection::Bounce};
        SpriteSequence spin{"spin", {4, 9, 2}, {}, 100, 0, LoopDirection::Forward};
        SpriteSequence none{"none", {}, {"nope"}, 100, 1, LoopDirection::Forward};
        auto sprite = Sprite::create(sheet_, {walk, wave, spin, none});
        sub_ = sprite->addEventListener("sprite", [this](const platform::TableRef& e) {
            // Time since start_, rounded to tens: a change seen at 33 ms is written as @30.
            const double t = rt().clock().nowMs() - start_;
            events_.push_back(e->get("phase").asString() + " " + e->get("frame").toString() + " @" +
                              std::to_string(static_cast<int>(std::lround(t / 10) * 10)));
            EXPECT_EQ(e->get("target").asObject().get(), target_);
            EXPECT_EQ(e->get("sequence").asString(), static_cast<Sprite*>(target_)->sequence());
            return false;
        });
        // Must be set before anything plays, as the listener compares each event's target with it.
        target_ = sprite.get();
        return sprite;
    }

    ImageSheetRef sheet_;
    std::vector<std::string> events_;
    // Clock reading that event times are counted from; a test that compares times resets it before
    // each play().
    double start_ = 0;
    platform::Object* target_ = nullptr;  // the sprite the events must name
    platform::Subscription sub_;
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(SpriteTest, AForwardSequencePlaysItsPassesThenEnds) {
    auto sprite = make();
    EXPECT_EQ(sprite->typeName(), "sprite");
    EXPECT_EQ(sprite->sequence(), "walk");
    EXPECT_EQ(sprite->frame(), 1);
    EXPECT_FALSE(sprite->isPlaying());
    rt().advance(200);  // nothing moves before play
    EXPECT_EQ(sprite->frame(), 1);
    start_ = rt().clock().nowMs();
    sprite->play();
    // Two passes of 300 ms end at 600; the remaining 400 ms show that nothing follows "ended".
    rt().advance(1000);
    // Each frame shows 100 ms (times are rounded to the frame that showed the change).
    EXPECT_EQ(events_, (Events{"began 1 @0", "next 2 @100", "next 3 @200", "loop 1 @300", "next 2 @400",
                               "next 3 @500", "ended 3 @600"}));
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_EQ(sprite->frame(), 3);
    EXPECT_EQ(*sprite->property("frame"), 3);
    // Played again after its end it starts over.
    events_.clear();
    start_ = rt().clock().nowMs();
    sprite->play();
    rt().advance(120);
    EXPECT_EQ(events_, (Events{"began 1 @0", "next 2 @100"}));
}

TEST_F(SpriteTest, ABounceSequenceGoesThereAndBackAndEndsOnItsFirstFrame) {
    auto sprite = make();
    sprite->setSequence("wave");
    EXPECT_EQ(sprite->numFrames(), 3);  // the unknown name is left out
    start_ = rt().clock().nowMs();
    sprite->play();
    rt().advance(700);
    // The turning frame shows once per pass, and the end comes on reaching frame 1 again, so four
    // steps of 100 ms give 400 rather than 500.
    EXPECT_EQ(events_, (Events{"began 1 @0", "next 2 @100", "next 3 @200", "next 2 @300", "ended 1 @400"}));
    EXPECT_EQ(sprite->sheetFrame(), 1);
}

TEST_F(SpriteTest, AnEndlessSequenceLoopsAndPauseHoldsItsPlace) {
    auto sprite = make();
    sprite->setSequence("spin");
    EXPECT_EQ(sprite->numFrames(), 2);  // frame 9 is not in the sheet
    start_ = rt().clock().nowMs();
    sprite->play();
    rt().advance(160);
    sprite->pause();
    // The 100 ms are shared by the two frames that exist, 50 ms each, not by the three listed.
    EXPECT_EQ(events_, (Events{"began 1 @0", "next 2 @50", "loop 1 @100", "next 2 @150"}));
    EXPECT_EQ(sprite->frame(), 2);
    rt().advance(1000);
    EXPECT_EQ(sprite->frame(), 2);
    EXPECT_FALSE(sprite->isPlaying());
    events_.clear();
    start_ = rt().clock().nowMs();
    sprite->play();  // resumes 17 ms into the frame: no new "began"
    rt().advance(50);
    // 50 ms less the 17 already shown leaves 33, written as @30.
    EXPECT_EQ(events_, (Events{"loop 1 @30"}));
    events_.clear();
    rt().advance(2000);
    EXPECT_EQ(
        std::count_if(events_.begin(), events_.end(), [](const auto& e) { return e.starts_with("ended"); }),
        0);
    // 2000 ms hold about twenty passes of 100 ms; 19 leaves room for where in a pass the count
    // begins.
    EXPECT_GE(
        std::count_if(events_.begin(), events_.end(), [](const auto& e) { return e.starts_with("loop"); }),
        19);
    EXPECT_TRUE(sprite->isPlaying());
}

TEST_F(SpriteTest, SequencesSwitchByNameAndFramesFollowTheSheet) {
    auto sprite = make();
    sprite->play();
    rt().advance(120);
    EXPECT_EQ(sprite->frame(), 2);
    sprite->setSequence("spin");  // stops at the new sequence's first frame
    EXPECT_FALSE(sprite->isPlaying());
    EXPECT_EQ(sprite->frame(), 1);
    // frame() counts within the sequence, sheetFrame() within the sheet: the first entry of "spin"
    // is sheet frame 4.
    EXPECT_EQ(sprite->sheetFrame(), 4);
    // A trimmed frame is drawn at its place in the canvas and the sprite has its stored size.
    EXPECT_EQ(sprite->width(), 16);
    // Bounds are measured from the canvas centre: half of 30 to the left, then 12 in, gives -3.
    EXPECT_EQ(sprite->localBounds().xMin, -15 + 12);
    EXPECT_EQ(sprite->localBounds().yMin, -15 + 2);

    platform::log::Capture log;
    sprite->setSequence("fly");
    EXPECT_TRUE(log.contains("WARNING : Sprite : setSequence - no sequence named \"fly\""));
    EXPECT_EQ(sprite->sequence(), "spin");

    sprite->setSequence("walk");
    sprite->setFrame(3);
    EXPECT_EQ(sprite->sheetFrame(), 3);
    sprite->setFrame(99);
    EXPECT_EQ(sprite->frame(), 3);

    // A sequence without frames shows nothing and does not play.
    sprite->setSequence("none");
    // Frames count from 1, so 0 stands for no frame at all.
    EXPECT_EQ(sprite->frame(), 0);
    EXPECT_EQ(sprite->width(), 0);
    sprite->play();
    EXPECT_FALSE(sprite->isPlaying());

    EXPECT_FALSE(Sprite::create(sheet_, {}));
    SpriteSequence one;
    one.frames = {1};
    // The sequence is valid here, so the null sheet alone is the reason for refusal.
    EXPECT_FALSE(Sprite::create(nullptr, {one}));
}

TEST_F(SpriteTest, AListenerMayDropOrRestartTheSpriteWhenItEnds) {
    auto group = Group::create();
    auto sprite = make();
    group->insert(sprite);
    // The listener holds the sprite weakly; a shared pointer captured there would keep it alive
    // and the expiry check below would fail.
    std::weak_ptr<Sprite> weak = sprite;
    int ended = 0;
    auto sub = sprite->addEventListener("sprite", [&](const platform::TableRef& e) {
        if (e->get("phase").asString() != "ended") return false;
        ++ended;
        if (auto s = weak.lock()) {
            if (ended == 1) {
                s->setSequence("wave");
                s->play();
            } else {
                s->removeSelf();
            }
        }
        return false;
    });
    sprite->play();
    sprite.reset();  // only the group holds it
    // "walk" ends at 600 and the listener starts "wave", which ends 400 later and removes the
    // sprite; 50 ms are slack for frame rounding.
    rt().advance(600 + 400 + 50);
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(group->numChildren(), 0u);
    EXPECT_TRUE(weak.expired());
    rt().advance(500);  // its frame listener went with it
}
