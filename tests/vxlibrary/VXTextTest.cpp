// Text objects: anchors kept across text changes, shadows, and the updatable text's counting.

#include <gtest/gtest.h>

#include "platform/Runtime.hpp"
#include "vxlibrary/VXText.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

namespace {

using platform::Table;
using platform::display::ReferencePoint;
using namespace vxlibrary::VXText;

// Fixture for tests that run on the runtime's virtual clock: time moves when a test steps or
// advances frames, so elapsed times can be checked against computed bounds.
struct VXTextTest : test::StyleFixture {
    // The distinct texts shown, each with the virtual time it appeared at, until ms have passed.
    std::vector<std::pair<double, std::string>> watch(const std::shared_ptr<UpdatableText>& t, double ms) {
        // The list opens with the text as it stands before any frame, at time 0, so a step that
        // setValue took at once is part of the result.
        std::vector<std::pair<double, std::string>> seen{{0, t->text()}};
        const double start = rt().clock().nowMs();
        // The limit is tested before the frame is stepped, so the last frame may end a little past
        // ms.
        while (rt().clock().nowMs() - start < ms) {
            rt().stepFrame();
            // Neighbouring equal texts are merged: a count through 101.2 and 101.8 adds "101"
            // once.
            if (t->text() != seen.back().second) seen.emplace_back(rt().clock().nowMs() - start, t->text());
        }
        return seen;
    }
    std::shared_ptr<UpdatableText> counter(double value) {
        return newUpdatableText(Table::record({{"value", value}, {"size", 12}}));
    }
};

TEST_F(VXTextTest, CountingShowsTruncatedStepsAndEndsOnTheTargetExactly) {
    auto t = counter(100);
    int done = 0;
    // 250 / 50 gives five steps of (103 - 100) / 5 = 0.6: 100.6, 101.2, 101.8, 102.4 and 103. The
    // first is taken inside setValue, which is why the text is checked before any frame.
    t->setValue(103, 250, 50, [&] { ++done; });
    EXPECT_EQ(t->text(), "100") << "100.6 under %d";
    auto seen = watch(t, 300);
    std::vector<std::string> texts;
    for (auto& [at, text] : seen) texts.push_back(text);
    // Five values give four texts, because 101.2 and 101.8 both truncate to 101. Rounding would
    // have shown 102 for 101.8.
    EXPECT_EQ(texts, (std::vector<std::string>{"100", "101", "102", "103"}));
    EXPECT_GE(seen.back().first, 200) << "the last of five steps, 4 intervals later";
    EXPECT_EQ(done, 1);
    EXPECT_EQ(t->value(), 103);

    // s = 12.5: thirteen values 0.8 apart, the thirteenth the target.
    auto u = newUpdatableText(Table::record({{"value", 0}, {"stringFormat", "%.1f"}, {"size", 12}}));
    // The step is 10 / 12.5 = 0.8. Twelve steps reach 9.6 and a full thirteenth would give 10.4,
    // so the last one has to land on the target instead of passing it.
    u->setValue(10, 250, 20);
    seen = watch(u, 1000);
    ASSERT_EQ(seen.size(), 13u);
    EXPECT_EQ(seen.front().second, "0.8");
    // Index 4 is the fifth value, 5 * 0.8.
    EXPECT_EQ(seen[4].second, "4.0");
    EXPECT_EQ(seen.back().second, "10.0");
    // The first value costs no wait, so thirteen values need twelve waits of at least 20 ms, 240
    // ms in all.
    EXPECT_GE(seen.back().first, 240);
    EXPECT_EQ(u->value(), 10);
}

TEST_F(VXTextTest, EachStepOfACountComesOneIntervalAfterTheOneBefore) {
    // Every value the count takes (not only every text it shows), with its time, and when it ended.
    auto steps = [this](const std::shared_ptr<UpdatableText>& t, double target, double duration,
                        double interval) {
        std::vector<std::pair<double, double>> seen;
        // A negative value means the count has not ended; the loop below runs until onDone
        // replaces it.
        double doneAt = -1;
        const double start = rt().clock().nowMs();
        t->setValue(target, duration, interval, [&] { doneAt = rt().clock().nowMs() - start; });
        // Read after setValue has returned, so the first entry is the first step and not the value
        // the count started from.
        seen.emplace_back(0, t->value());
        // The 2000 ms bound ends the test with a failure instead of a hang if onDone never comes.
        while (doneAt < 0 && rt().clock().nowMs() - start < 2000) {
            rt().stepFrame();
            if (t->value() != seen.back().second) seen.emplace_back(rt().clock().nowMs() - start, t->value());
        }
        return std::pair{seen, doneAt};
    };

    // 50 ms is three frames: the five steps land at 0, 50, 100, 150 and 200 ms exactly.
    auto [seen, doneAt] = steps(counter(100), 103, 250, 50);
    ASSERT_EQ(seen.size(), 5u);
    const double values[] = {100.6, 101.2, 101.8, 102.4, 103};
    for (std::size_t k = 0; k < seen.size(); ++k) {
        EXPECT_NEAR(seen[k].first, 50.0 * k, 1e-6) << "step " << k + 1;
        // Intermediate values are compared with a tolerance because 0.6 has no exact binary form;
        // the target is checked for equality below.
        EXPECT_NEAR(seen[k].second, values[k], 1e-9) << "step " << k + 1;
    }
    EXPECT_EQ(seen.back().second, 103) << "the last step is the target exactly";
    EXPECT_NEAR(doneAt, 200, 1e-6);

    // 20 ms is no whole number of frames: each step waits for the first frame at least 20 ms after
    // the one before, so thirteen steps take twelve such waits.
    const double frame = rt().frameMs();
    auto [seen20, done20] = steps(counter(0), 10, 250, 20);
    ASSERT_EQ(seen20.size(), 13u);
    for (std::size_t k = 1; k < seen20.size(); ++k) {
        const double gap = seen20[k].first - seen20[k - 1].first;
        EXPECT_GE(gap, 20 - 1e-6) << "step " << k + 1;
        // A wait can overshoot by less than one frame. At 1000/60 ms a frame, 20 ms takes two
        // frames, about 33.3 ms, which is below 20 + 16.7.
        EXPECT_LT(gap, 20 + frame) << "step " << k + 1;
    }
    EXPECT_EQ(seen20.back().second, 10);
    // onDone belongs to the frame of the last step; no further interval passes before it.
    EXPECT_NEAR(done20, seen20.back().first, 1e-6);
}

TEST_F(VXTextTest, CountingAtOnceDownwardsReplacedPausedAndStopped) {
    auto t = counter(0);
    bool done = false;
    t->setValue(5, 0, 20, [&] { done = true; });
    EXPECT_TRUE(done) << "with no duration onDone runs before setValue returns";
    EXPECT_EQ(t->text(), "5");

    t->setValue(1, 80, 20);  // counts down: 4, 3, 2, 1
    EXPECT_EQ(t->text(), "4");
    // The count takes its second step, to 3, within this advance, and the replacement starts from
    // there.
    rt().advance(20);
    t->setValue(10, 40, 20);  // replaces the count from the value it showed
    // 40 / 20 gives two steps over the distance of 7, and the first is taken at once: 3 + 3.5 =
    // 6.5.
    EXPECT_EQ(t->value(), 3 + (10 - 3) / 2.0);
    rt().advance(20);
    EXPECT_EQ(t->text(), "10");

    t->setValue(20, 100, 20);
    t->pause();
    // Twice the whole duration passes while paused. The count stays on its first step, 10 + 10 / 5
    // = 12, and still has to finish after resume.
    rt().advance(200);
    EXPECT_EQ(t->text(), "12");
    t->resume();
    rt().advance(300);
    EXPECT_EQ(t->text(), "20");

    t->setValue(30, 100, 20);
    // Stopping keeps the value reached, 20 + 2 = 22, and does not jump to the target of 30.
    t->stop();
    rt().advance(200);
    EXPECT_EQ(t->text(), "22");
    EXPECT_EQ(t->value(), 22);
}

TEST_F(VXTextTest, AnchoredTextsKeepTheirAnchorAndShadowsKeepTheirPlaces) {
    auto t = newAutoAlignText(Table::record({{"label", "Zu"}, {"size", 12}}));
    t->setReferencePoint(ReferencePoint::TopLeft);
    t->setPosition(10, 20);
    // The bounds are taken through the local matrix, so the comparison is made in the parent's
    // coordinates and covers any shift made to hold the anchor.
    const auto before = t->localBounds().transformed(t->localMatrix());
    t->setText("Zuu zuu zuu");
    const auto after = t->localBounds().transformed(t->localMatrix());
    EXPECT_NEAR(after.xMin, before.xMin, 1e-9);
    EXPECT_NEAR(after.yMin, before.yMin, 1e-9);
    // With the top left corner held, a longer text can grow to the right only; this also proves
    // that the text did change.
    EXPECT_GT(after.xMax, before.xMax);

    auto s = newShadowText(Table::record(
        {{"label", "Zu"}, {"size", 12}, {"shadowOffset", Table::record({{"x", 1}, {"y", 2}})}}));
    EXPECT_DOUBLE_EQ(s->shadow()->x() - s->mainText()->x(), 1);
    EXPECT_DOUBLE_EQ(s->shadow()->y() - s->mainText()->y(), 2);
    // These are positions inside the shadow text. Moving the whole object must leave them alone,
    // and so must a new text, or the shadow would drift from its offset of (1, 2).
    const double mx = s->mainText()->x(), sx = s->shadow()->x();
    s->setPosition(50, 60);
    s->setText("Zuu zuu");
    EXPECT_DOUBLE_EQ(s->mainText()->x(), mx);
    EXPECT_DOUBLE_EQ(s->shadow()->x(), sx);
    EXPECT_DOUBLE_EQ(s->x(), 50);
    EXPECT_DOUBLE_EQ(s->y(), 60);
}

}  // namespace
