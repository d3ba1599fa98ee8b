// The objectives display: its title's label, the cells' places, and the staggered pops of the
// completed ones with their sound.

#include "Screens/ScreenGameOver/AchievementsDisplay.hpp"

#include <gtest/gtest.h>

#include "Startup.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using Screens::ScreenGameOver::AchievementsDisplay;

// One record per flag, in the order given, so the list's length is the number of objectives and
// not the number completed. Each carries an empty info table.
TableRef achievements(std::initializer_list<bool> completed) {
    auto list = Table::make();
    for (bool c : completed) list->append(Value(Table::record({{"completed", c}, {"info", Table::make()}})));
    return list;
}

// The objectives' sound is loaded during set-up because the pop test later looks for its channels.
class AchievementsDisplayTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "widget");
        (void)vxlibrary::VXAudio::current()->loadSound(vxlibrary::global("kSFXAchievementCheck"));
    }
    // Puts the display on the stage but does not start it: each test calls start() itself, so no
    // pop has run when the layout is checked.
    std::shared_ptr<AchievementsDisplay> display(TableRef params) {
        auto d = AchievementsDisplay::create(params);
        rt().stage().root()->insert(d);
        return d;
    }
};

TEST_F(AchievementsDisplayTest, TheTitleTakesTheSingularOrPluralLabelWhenGiven) {
    struct Case {
        std::initializer_list<bool> list;
        const char* singular;
        const char* plural;
        const char* expected;
    };
    // The length of the list picks the label, not the number completed: {true, false} has one
    // objective done but two entries, so it takes the plural. An empty list is not singular
    // either, and a missing label falls back to the default title.
    const Case cases[] = {
        {{true}, "ONE DONE!", "ALL DONE!", "ONE DONE!"},
        {{true}, nullptr, "ALL DONE!", "ALL DONE!"},
        {{true, false}, "ONE DONE!", "ALL DONE!", "ALL DONE!"},
        {{true, false}, "ONE DONE!", nullptr, "COMPLETED OBJECTIVE!"},
        {{}, "ONE DONE!", nullptr, "COMPLETED OBJECTIVE!"},
        {{true}, nullptr, nullptr, "COMPLETED OBJECTIVE!"},
    };
    for (const auto& c : cases) {
        auto params = Table::record({{"achievements", achievements(c.list)}});
        // A null label leaves its key out of the parameters altogether, which is what the fallback
        // rows need.
        if (c.singular) params->set("titleLabelSingular", c.singular);
        if (c.plural) params->set("titleLabelPlural", c.plural);
        EXPECT_EQ(display(params)->title()->text(), c.expected);
    }
    auto own =
        display(Table::record({{"titleLabel", "GOALS"}, {"achievements", achievements({true, true})}}));
    EXPECT_EQ(own->title()->text(), "GOALS");
}

TEST_F(AchievementsDisplayTest, CompletedCellsPopOneDelayApartWithTheirSound) {
    auto d = display(Table::record(
        {{"achievements", achievements({false, true, true})},
         {"style", Table::record({{"titleStyle", 15}, {"cellStyle", 2}, {"xOffset", 60}, {"yOffset", 4}})},
         {"x", 150},
         {"y", 200}}));
    ASSERT_EQ(d->cells().size(), 3u);
    // Offsets grow with the index: with 60 and 4 the cells stand at 0, 60, 120 across and 0, 4, 8
    // down from the first. An objective that is not completed has a completed image too, but it
    // stays hidden.
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(d->cells()[k]->x() - d->cells()[0]->x(), 60.0 * static_cast<double>(k));
        EXPECT_EQ(d->cells()[k]->y() - d->cells()[0]->y(), 4.0 * static_cast<double>(k));
        ASSERT_TRUE(d->cells()[k]->completedImage());
        EXPECT_FALSE(d->cells()[k]->completedImage()->isVisible());
    }
    // The x and y given are the centre of the whole display, title and cells together, not its top
    // left corner.
    const auto bounds = d->contentBounds();
    EXPECT_NEAR((bounds.xMin + bounds.xMax) / 2, 150, 1e-6);
    EXPECT_NEAR((bounds.yMin + bounds.yMax) / 2, 200, 1e-6);

    auto audio = vxlibrary::VXAudio::current();
    const Value sound = vxlibrary::global("kSFXAchievementCheck");
    ASSERT_FALSE(sound.isNil());
    d->start();
    // An objective that is not completed still uses up its turn of 100 ms. Cell 1 is therefore due
    // at 200 ms and cell 2 at 300 ms; were cell 0 skipped, cell 1 would already show here at 150
    // ms.
    rt().advance(150);
    for (const auto& cell : d->cells()) EXPECT_FALSE(cell->completedImage()->isVisible());
    EXPECT_TRUE(audio->channelsOf(sound).empty());
    // Now 210 ms, so cell 1 is 10 ms into its pop and still below full size.
    rt().advance(60);
    EXPECT_FALSE(d->cells()[0]->completedImage()->isVisible());
    EXPECT_TRUE(d->cells()[1]->completedImage()->isVisible()) << "200 ms after start";
    EXPECT_LT(d->cells()[1]->completedImage()->xScale(), 1);
    EXPECT_FALSE(d->cells()[2]->completedImage()->isVisible());
    EXPECT_FALSE(audio->channelsOf(sound).empty());
    rt().advance(100);
    EXPECT_TRUE(d->cells()[2]->completedImage()->isVisible()) << "300 ms after start";
    // Now 910 ms, well past the end of the last pop, which began at 300 ms.
    rt().advance(600);
    EXPECT_FALSE(d->cells()[0]->completedImage()->isVisible());
    for (std::size_t k : {1u, 2u}) {
        EXPECT_DOUBLE_EQ(d->cells()[k]->completedImage()->xScale(), 1);
        EXPECT_DOUBLE_EQ(d->cells()[k]->completedImage()->yScale(), 1);
    }
}

TEST_F(AchievementsDisplayTest, StopEndsTheTimersAndThePops) {
    auto d = display(Table::record(
        {{"achievements", achievements({true, true})}, {"style", Table::record({{"cellStyle", 2}})}}));
    bool completed = false;
    d->start();
    // Between the two turns: cell 0 began its pop at 100 ms and cell 1 is due at 200 ms. Stopping
    // here must therefore cancel both a running pop and a waiting timer.
    rt().advance(120);
    d->stop();
    rt().advance(1000);
    // A pop left to run would have ended at a scale of exactly 1 within the 1000 ms.
    EXPECT_NE(d->cells()[0]->completedImage()->xScale(), 1) << "its pop was cancelled";
    EXPECT_FALSE(d->cells()[1]->completedImage()->isVisible());
    // A cell given its completion call runs it at the pop's end.
    d->cells()[1]->complete([&completed] { completed = true; });
    rt().advance(520);
    EXPECT_TRUE(completed);
}

}  // namespace
