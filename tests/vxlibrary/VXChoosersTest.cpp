// The tab view, the radio buttons and the level indicator, driven by touches on their buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXLevelIndicator.hpp"
#include "vxlibrary/VXRadioButtons.hpp"
#include "vxlibrary/VXTabView.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::input::Phase;

constexpr const char* kSheet = "assets/WidgetGallery/Lists-sheet.png";
constexpr const char* kInfo = "assets.WidgetGallery.Lists-sheet";

TableRef frame(const char* name) {
    return Table::record({{"name", name}, {"imageSheet", kSheet}, {"sheetInfo", kInfo}});
}

struct ChoosersTest : test::StyleFixture {
    std::vector<std::string> calls;

    platform::FunctionRef note(const std::string& name) {
        return platform::makeFunction([this, name](const platform::Values&) {
            calls.push_back(name);
            return Value(true);
        });
    }
    // Taps the middle of what an object draws.
    void tapOn(const platform::display::DisplayObjectRef& o) {
        const auto b = o->contentBounds();
        const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
        rt().input().touch(1, Phase::Began, x, y);
        rt().input().touch(1, Phase::Ended, x, y);
    }
    template <typename T>
    std::shared_ptr<T> shown(std::shared_ptr<T> o) {
        rt().stage().root()->insert(o);
        return o;
    }
};

// ---------------------------------------------------------------- tab view

struct TabViewTest : ChoosersTest {
    std::vector<double> asked;
    TableRef tabs(int n) {
        auto t = Table::make();
        for (int i = 1; i <= n; ++i)
            t->append(Table::record(
                {{"label", "tab " + std::to_string(i)}, {"defaultStyle", 3}, {"selectedStyle", 4}}));
        return t;
    }
    // Content for every tab but the second.
    platform::FunctionRef contents() {
        return platform::makeFunction([this](const platform::Values& a) -> Value {
            asked.push_back(a[0].asNumber());
            if (a[0].asNumber() == 2) return {};
            return Value(platform::display::Rect::create(-10, -10, 50, 20));
        });
    }
    static bool selected(const vxlibrary::TabView& v, std::size_t i) {
        return v.buttons()[i - 1]->currentState() == Value(true);
    }
};

TEST_F(TabViewTest, TabsStandByTheirOffsetWithTheButtonsAboveTheContent) {
    auto view = vxlibrary::VXTabView::newTabView(
        Table::record({{"buttons", tabs(3)}, {"buttonOffset", Table::record({{"x", 0}, {"y", 10}})}}));
    ASSERT_EQ(view->buttons().size(), 3u);
    const double w = view->buttons()[0]->contentBounds().width();
    EXPECT_GT(w, 0);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(view->buttons()[i]->x(), w * static_cast<double>(i)) << "tab " << i + 1;
        EXPECT_DOUBLE_EQ(view->buttons()[i]->y(), 10.0 * static_cast<double>(i)) << "tab " << i + 1;
    }
    EXPECT_EQ(view->children()[0], view->contentView());
    EXPECT_EQ(view->children()[1], view->buttonView());
    EXPECT_TRUE(selected(*view, 1)) << "without a content callback the first tab still shows selected";
    EXPECT_FALSE(view->getContent());
    tapOn(view->buttons()[1]);
    EXPECT_TRUE(selected(*view, 1)) << "and no tap changes it";
}

TEST_F(TabViewTest, ATapShowsTheTabsContentUnlessItHasNone) {
    auto sounds = Table::make();
    auto view = shown(vxlibrary::VXTabView::newTabView(
        Table::record({{"buttons", tabs(3)}, {"contentCallback", contents()}})));
    ASSERT_EQ(asked, (std::vector<double>{1}));
    auto first = view->getContent();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->x(), 0) << "placed by its top-left corner";
    EXPECT_EQ(first->contentBounds().xMin, 0);

    tapOn(view->buttons()[2]);
    EXPECT_TRUE(selected(*view, 3));
    EXPECT_FALSE(selected(*view, 1));
    EXPECT_NE(view->getContent(), first);
    EXPECT_FALSE(first->parent()) << "the old content left the display";
    EXPECT_EQ(view->buttonView()->children().back(), view->buttons()[2]) << "the chosen tab in front";

    // The empty tab: asked, nothing changes.
    auto third = view->getContent();
    tapOn(view->buttons()[1]);
    EXPECT_EQ(asked, (std::vector<double>{1, 3, 2}));
    EXPECT_TRUE(selected(*view, 3));
    EXPECT_EQ(view->getContent(), third);

    // The selected tab has no action.
    tapOn(view->buttons()[2]);
    EXPECT_EQ(asked.size(), 3u);

    view->selectButton(1);
    EXPECT_TRUE(selected(*view, 1));
    EXPECT_EQ(view->getContent(), third) << "selectButton leaves the content";
    view->deselectAllButtons(9);
    for (std::size_t i = 1; i <= 3; ++i) EXPECT_FALSE(selected(*view, i));
    view->removeTabViewContent();
    EXPECT_FALSE(view->getContent());
    EXPECT_FALSE(third->parent());
}

// ---------------------------------------------------------------- radio buttons

struct RadioTest : ChoosersTest {
    std::shared_ptr<vxlibrary::RadioButtons> make(int n, double initial, TableRef* firstParams = nullptr) {
        auto list = Table::make();
        for (int i = 1; i <= n; ++i) {
            auto on = Table::record({{"style", 3}, {"onRelease", note("own on " + std::to_string(i))}});
            auto off = Table::record({{"style", 4}});
            if (i == 1 && firstParams) *firstParams = on;
            list->append(Table::list({on, off}));
        }
        auto callback = [this](const char* what) {
            return platform::makeFunction([this, what](const platform::Values& a) {
                calls.push_back(std::string(what) + " " + std::to_string(static_cast<int>(a[1].asNumber())));
            });
        };
        return shown(vxlibrary::VXRadioButtons::newRadioButtons(
            Table::record({{"buttonsParams", list},
                           {"initialIndex", initial},
                           {"onSelectButton", callback("select")},
                           {"onDeselectButton", callback("deselect")}})));
    }
};

TEST_F(RadioTest, TapsSelectOneButtonAndCallBackInOrder) {
    TableRef firstOn;
    auto group = make(3, 1, &firstOn);
    EXPECT_EQ(group->buttons()[2]->x(), 200);
    EXPECT_EQ(group->buttons()[2]->y(), 0);
    EXPECT_EQ(group->selectedButtonsCount(), 1u);
    EXPECT_TRUE(calls.empty()) << "the initial states call nothing";
    EXPECT_TRUE(firstOn->get("onRelease").isFunction());

    tapOn(group->buttons()[0]);  // the selected one
    EXPECT_EQ(calls, (std::vector<std::string>{"own on 1"}));
    EXPECT_EQ(group->buttons()[0]->currentStateIndex(), 1);

    calls.clear();
    tapOn(group->buttons()[2]);
    EXPECT_EQ(calls, (std::vector<std::string>{"deselect 1", "select 3"}));
    EXPECT_EQ(group->buttons()[2]->currentStateIndex(), 1);
    EXPECT_EQ(group->selectedButtonsCount(), 1u);

    calls.clear();
    group->selectButton(Value(group->buttons()[2]));
    EXPECT_EQ(calls, (std::vector<std::string>{"deselect 3", "select 3"}));
}

TEST_F(RadioTest, OnlyForceDeselectsTheLastSelectedButton) {
    auto group = make(3, 2);
    group->deselectButton(Value(2));
    EXPECT_EQ(group->selectedButtonsCount(), 1u);
    EXPECT_TRUE(calls.empty());
    group->deselectButton(Value(3), true);
    EXPECT_TRUE(calls.empty()) << "already normal";
    group->deselectButton(Value(2), true);
    EXPECT_EQ(group->selectedButtonsCount(), 0u);
    EXPECT_EQ(calls, (std::vector<std::string>{"deselect 2"}));
    calls.clear();
    tapOn(group->buttons()[0]);
    EXPECT_EQ(calls, (std::vector<std::string>{"select 1"}));
    EXPECT_EQ(group->selectedButtonsCount(), 1u);
}

TEST_F(RadioTest, NoButtonAtTheStartWithIndexZeroAndBadIndexesRefused) {
    auto group = make(2, 0);
    EXPECT_EQ(group->selectedButtonsCount(), 0u);
    for (const Value& bad : {Value(0), Value(3), Value(1.5), Value("1")}) {
        try {
            group->selectButton(bad);
            ADD_FAILURE() << "accepted " << bad.toString();
        } catch (const platform::LibraryError& e) {
            EXPECT_EQ(
                std::string(e.what()).rfind("ERROR : VXRadioButtons : selectButton - no button for ", 0), 0u)
                << e.what();
        }
    }
    EXPECT_THROW(group->deselectButton(Value(7)), platform::LibraryError);
    EXPECT_EQ(group->selectedButtonsCount(), 0u);
}

// ---------------------------------------------------------------- level indicator

TableRef levels(int n) {
    auto l = Table::make();
    for (int i = 0; i < n; ++i)
        l->append(
            Table::record({{"emptyImage", frame("marker_empty")}, {"fullImage", frame("marker_full")}}));
    return l;
}

TEST_F(ChoosersTest, MarkersSpreadOverAWidthOrStepByTheOffset) {
    struct Case {
        int n;
        TableRef offset;
        std::vector<std::pair<double, double>> at;
    } cases[] = {
        {5, Table::record({{"width", 200}}), {{0, 0}, {50, 0}, {100, 0}, {150, 0}, {200, 0}}},
        {1, Table::record({{"width", 200}}), {{0, 0}}},
        {3, Table::record({{"x", 10}, {"y", 4}}), {{0, 0}, {10, 4}, {20, 8}}},
        {3, Table::record({{"x", 7}, {"height", 90}}), {{0, 0}, {7, 45}, {14, 90}}},
    };
    for (const auto& c : cases) {
        auto ind = vxlibrary::VXLevelIndicator::newDiscreteIndicator(
            Table::record({{"levels", levels(c.n)}, {"offset", c.offset}}));
        ASSERT_EQ(ind->markers().size(), c.at.size());
        for (std::size_t i = 0; i < c.at.size(); ++i) {
            EXPECT_EQ(ind->markers()[i]->x(), c.at[i].first) << c.n << " markers, marker " << i + 1;
            EXPECT_EQ(ind->markers()[i]->y(), c.at[i].second) << c.n << " markers, marker " << i + 1;
        }
    }
}

TEST_F(ChoosersTest, LevelsAreClampedAndFillTheirWholePart) {
    auto ind = vxlibrary::VXLevelIndicator::newDiscreteIndicator(Table::record({{"levels", levels(5)}}));
    auto full = [&] {
        std::string s;
        for (const auto& m : ind->markers()) s += m->isFull() ? '1' : '0';
        return s;
    };
    EXPECT_EQ(full(), "10000") << "the default first level";
    EXPECT_FALSE(ind->markers()[0]->emptyImage()->isVisible());
    struct Case {
        double level;
        const char* shows;
    } cases[] = {{-3, "00000"}, {99, "11111"}, {2.5, "11000"}, {4, "11110"}, {0, "00000"}};
    for (const auto& c : cases) {
        ind->setLevel(c.level);
        EXPECT_EQ(full(), c.shows) << c.level;
    }
    EXPECT_THROW(vxlibrary::VXLevelIndicator::newDiscreteIndicator(Table::record(
                     {{"levels", Table::list({Table::record({{"emptyImage", frame("marker_empty")}})})}})),
                 platform::LibraryError);
}

}  // namespace
