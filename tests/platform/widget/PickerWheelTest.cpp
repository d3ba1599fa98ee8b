// The picker wheel driven by touches, headless: drags, flicks, the ends, and the values read back.

#include <gtest/gtest.h>

#include "config/WidgetTheme.hpp"
#include "platform/LibraryError.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/support/TestRuntime.hpp"
#include "platform/widget/PickerWheel.hpp"
#include "platform/widget/Widget.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::input::Phase;
using platform::widget::PickerWheel;

namespace {

constexpr double kLeft = 12, kTop = 100;

class PickerWheelTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        widget_ = std::make_shared<platform::widget::Widget>();
        widget_->setTheme(config::WidgetTheme::load());
    }

    std::shared_ptr<PickerWheel> datePicker() {
        auto months =
            Table::list({"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"});
        auto days = Table::make();
        for (int d = 1; d <= 31; ++d) days->append(Value(std::to_string(d)));
        auto picker = widget_->newPickerWheel(Table::record(
            {{"left", kLeft},
             {"top", kTop},
             {"columns", Table::list({Value(Table::record({{"labels", months}, {"alignment", "left"}})),
                                      Value(Table::record({{"labels", days}, {"startIndex", 15}}))})}}));
        rt().stage().root()->insert(picker);
        return picker;
    }

    // A finger on a column at the band, moved by dy in steps of `step` a frame, then held for
    // `hold` frames and lifted.
    void drag(double x, double dy, double step, int hold = 10) {
        const double y0 = kTop + 113;
        auto& in = rt().input();
        in.touch(1, Phase::Began, x, y0);
        double moved = 0;
        while (std::abs(moved) < std::abs(dy)) {
            moved += std::copysign(std::min(step, std::abs(dy) - std::abs(moved)), dy);
            rt().stepFrame();
            in.touch(1, Phase::Moved, x, y0 + moved);
        }
        for (int i = 0; i < hold; ++i) rt().stepFrame();
        in.touch(1, Phase::Ended, x, y0 + moved);
    }

    void settle(const std::shared_ptr<PickerWheel>& p) {
        for (int i = 0; i < 600 && p->isMoving(); ++i) rt().stepFrame();
        ASSERT_FALSE(p->isMoving());
    }

    // The column stands exactly on its selected row.
    void onARow(const std::shared_ptr<PickerWheel>& p, std::size_t column) {
        const double y = p->rowsOf(column)->y();
        const double expected = p->bandCentre() - (double(p->selectedIndex(column)) - 0.5) * p->rowHeight();
        EXPECT_DOUBLE_EQ(y, expected);
    }

    static constexpr double kMonths = kLeft + 70, kDays = kLeft + 220;
    std::shared_ptr<platform::widget::Widget> widget_;
};

TEST_F(PickerWheelTest, TakesItsLookFromTheThemeAndReadsItsStartingValues) {
    auto p = datePicker();
    EXPECT_EQ(p->wheelWidth(), 296);
    EXPECT_EQ(p->wheelHeight(), 222);
    EXPECT_EQ(p->bandCentre(), 90 + 46 / 2.0);
    // Backdrop, the masked wheel, one separator, the overlay: all four theme images were found.
    ASSERT_EQ(p->numChildren(), 4u);
    auto backdrop = std::dynamic_pointer_cast<platform::display::Image>(p->child(0));
    ASSERT_TRUE(backdrop);
    EXPECT_EQ(backdrop->width(), 296);
    EXPECT_TRUE(p->child(1)->mask());
    auto overlay = std::dynamic_pointer_cast<platform::display::Image>(p->child(3));
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->width(), 320);

    auto values = p->getValues();
    ASSERT_EQ(values->length(), 2u);
    EXPECT_EQ(values->at(1).asTable()->get("value").asString(), "Jan");
    EXPECT_EQ(values->at(1).asTable()->get("index").asNumber(), 1);
    EXPECT_EQ(values->at(2).asTable()->get("value").asString(), "15");
    EXPECT_EQ(values->at(2).asTable()->get("index").asNumber(), 15);

    // A field given in the parameters wins over the theme's.
    auto narrow = widget_->newPickerWheel(
        Table::record({{"width", 200},
                       {"columns", Table::list({Value(Table::record({{"labels", Table::list({"a"})}}))})}}));
    EXPECT_EQ(narrow->wheelWidth(), 200);
}

TEST_F(PickerWheelTest, ASlowDragSnapsToTheRowItStoppedNearest) {
    auto p = datePicker();
    // Up by 2.3 rows, held still, lifted: the column settles two rows on.
    drag(kMonths, -2.3 * p->rowHeight(), 6);
    EXPECT_TRUE(p->isMoving());
    settle(p);
    EXPECT_EQ(p->selectedLabel(1), "Mar");
    onARow(p, 1);
    // Down by 0.6 rows: back one.
    drag(kMonths, 0.6 * p->rowHeight(), 4);
    settle(p);
    EXPECT_EQ(p->getValues()->at(1).asTable()->get("value").asString(), "Feb");
    onARow(p, 1);
    // The other column never moved.
    EXPECT_EQ(p->selectedLabel(2), "15");
}

TEST_F(PickerWheelTest, AFlickGlidesOnAndComesToRestOnARow) {
    auto p = datePicker();
    // 1.25 rows in two quick frames, lifted at once.
    drag(kDays, -40, 20, 0);
    settle(p);
    EXPECT_GT(p->selectedIndex(2), 15u + 2) << "the glide carried the column past the drag's own 1.25 rows";
    onARow(p, 2);
    auto values = p->getValues();
    EXPECT_EQ(values->at(2).asTable()->get("value").asString(), std::to_string(p->selectedIndex(2)));
    EXPECT_EQ(p->selectedLabel(1), "Jan");
}

TEST_F(PickerWheelTest, StopsAtItsEnds) {
    auto p = datePicker();
    // Pulled down past the first row: it springs back to the first.
    drag(kMonths, 100, 5);
    settle(p);
    EXPECT_EQ(p->selectedIndex(1), 1u);
    onARow(p, 1);
    // A hard flick up: the last row, not beyond.
    drag(kMonths, -300, 60, 0);
    settle(p);
    EXPECT_EQ(p->selectedLabel(1), "Dec");
    onARow(p, 1);
    // selectRow clamps too.
    p->selectRow(2, 99);
    EXPECT_EQ(p->selectedLabel(2), "31");
}

TEST_F(PickerWheelTest, RefusesColumnsWithoutLabels) {
    for (const auto& params :
         {Table::make(),
          Table::record({{"columns", Table::list({Value(Table::record({{"width", 40}}))})}})}) {
        try {
            widget_->newPickerWheel(params);
            ADD_FAILURE() << "no error";
        } catch (const platform::LibraryError& e) {
            EXPECT_EQ(std::string(e.what()).rfind("ERROR : widget : newPickerWheel - ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
