// Runs tests/e2e/scroll-lists.txt on a screen with two lists of 20 items: a horizontal focus list of
// cards (a card shows a dark border while it has the focus) and a vertical glide list of rows,
// clipped to the lower part of the screen. The test follows the focus through the log, the rows'
// glide through their position on every frame, and compares the screenshots.

#include <gtest/gtest.h>

#include "e2e/support/InProcessScript.hpp"

#include <algorithm>

#include "platform/HeadlessScript.hpp"
#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/RoundedRect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXScreenDimensions.hpp"
#include "vxlibrary/VXScrollList.hpp"

using namespace platform;
using namespace platform::display;
using vxlibrary::ScrollList;
using vxlibrary::VXScrollList;

namespace {

const Color kPalette[] = {Color::rgba(240, 120, 90), Color::rgba(90, 170, 230), Color::rgba(120, 200, 110),
                          Color::rgba(240, 200, 80), Color::rgba(170, 120, 220)};

class ScrollListsTour : public test::RuntimeFixture {
  protected:
    // Card i: a rounded face in its colour with its name; a dark border while it has the focus.
    DisplayObjectRef card(int i) {
        auto g = Group::create();
        g->setName("card " + std::to_string(i));
        auto face = RoundedRect::create(-60, -55, 120, 110, 14);
        face->setFillColor(kPalette[(i - 1) % 5]);
        face->setStrokeColor(40, 40, 60);
        face->setStrokeWidth(0);
        g->insert(face);
        auto label = Text::create("Card " + std::to_string(i), "systemBold", 18);
        label->setPosition(0, 18);
        g->insert(label);
        std::weak_ptr<RoundedRect> weakFace = face;
        listeners_.push_back(g->addEventListener("focus", [i, weakFace](const TableRef& e) {
            const std::string phase = e->get("phase").asString();
            log::print("card " + std::to_string(i) + " " + phase);
            if (auto f = weakFace.lock()) f->setStrokeWidth(phase == "got" ? 5 : 0);
            return false;
        }));
        return g;
    }
    static DisplayObjectRef row(int i) {
        auto g = Group::create();
        g->setName("row " + std::to_string(i));
        auto face = Rect::create(-140, -22, 280, 44);
        const Color c = kPalette[(i - 1) % 5];
        face->setFillColor((c.r + 255) / 2, (c.g + 255) / 2, (c.b + 255) / 2);
        g->insert(face);
        auto label = Text::create("Row " + std::to_string(i), "", 16);
        label->setFillColor(40, 40, 60);
        g->insert(label);
        return g;
    }

    std::shared_ptr<Bitmap> shot(const std::string& name) {
        auto b = Bitmap::readFile(dataDir() / "shots" / (name + ".png"));
        EXPECT_TRUE(b) << name;
        return b;
    }
    static bool same(const Bitmap& a, const Bitmap& b) {
        return a.width() == b.width() && a.height() == b.height() &&
               std::equal(a.pixels(), a.pixels() + a.width() * a.height() * 4, b.pixels());
    }
    static bool near(const Bitmap::Rgba& p, const Color& c) {
        return std::abs(p.r - c.r) <= 2 && std::abs(p.g - c.g) <= 2 && std::abs(p.b - c.b) <= 2;
    }

    std::vector<Subscription> listeners_;
};

}  // namespace

TEST_F(ScrollListsTour, CardsPageAndLockRowsGlideAndStopOnTheirBorder) {
    test::attachHeadlessSurface(rt(), 1);
    vxlibrary::VXScreenDimensions::load();

    auto background = Rect::create(0, 0, 320, 480);
    background->setFillColor(245, 240, 230);
    rt().stage().root()->insert(background);

    auto cards = VXScrollList::newHorizontalScrollList(Table::record(
        {{"numItems", 20},
         {"centerX", 160},
         {"centerY", 110},
         {"xOffset", 20},
         {"itemCallback",
          makeFunction([this](const Values& a) -> Value { return card(a.at(0).asInteger()); })}}));
    rt().stage().root()->insert(cards);

    auto rows = VXScrollList::newVerticalScrollList(Table::record(
        {{"numItems", 20},
         {"centerX", 160},
         {"centerY", 228},
         {"yOffset", 6},
         {"disableFocus", true},
         {"topBorder", 200},
         {"bottomBorder", 480},
         {"itemCallback", makeFunction([](const Values& a) -> Value { return row(a.at(0).asInteger()); })}}));
    rows->setClip(Bounds::of(0, 196, 320, 480));
    rt().stage().root()->insert(rows);

    // The rows' top edge on every frame.
    std::vector<double> rowsTop;
    auto hook = rt().addFrameHook([&] { rowsTop.push_back(rows->listGroup()->contentBounds().yMin); });

    log::Capture capture;
    ASSERT_EQ(test::runE2eScript(rt(), "scroll-lists.txt", dataDir() / "shots"), "");
    const std::string out = capture.text();

    // The cards: paged to 2 by the swipe, then locked on 4 by the slow drag.
    std::vector<std::string> focus;
    for (const auto& line : capture.lines())
        if (line.starts_with("card ")) focus.push_back(line);
    EXPECT_EQ(focus, (std::vector<std::string>{"card 1 lost", "card 2 got", "card 2 lost", "card 4 got"}));
    auto focused = cards->getFocusedItem();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->name(), "card 4");
    EXPECT_DOUBLE_EQ(cards->listGroup()->x() + focused->x(), 160);
    EXPECT_GE(cards->getItems().size(), 6u);   // loaded on the way
    EXPECT_LT(cards->getItems().size(), 20u);  // but not all of them

    // The rows: the fling carried them well past the 200 units of the drag, slowing every frame;
    // the hard fling back ended with the first row's top on the border.
    ASSERT_FALSE(rowsTop.empty());
    EXPECT_DOUBLE_EQ(rowsTop.front(), 206);
    const double lowest = *std::min_element(rowsTop.begin(), rowsTop.end());
    EXPECT_LT(lowest, 206 - 200 - 100);
    EXPECT_NEAR(rowsTop.back(), 200, 1e-9);
    EXPECT_EQ(rows->getFocusedItem(), nullptr);
    EXPECT_GT(rows->getItems().size(), 10u);  // the first ten were there at the start
    EXPECT_NE(out.find("group name=\"row 11\""), std::string::npos) << out;

    // The screenshots: every step shows a change; card 2 and then card 4 stand in the middle.
    auto start = shot("start"), paged = shot("paged"), mid = shot("dragged-mid-lock"),
         dragged = shot("dragged");
    auto early = shot("fling-early"), end = shot("fling-end"), top = shot("back-to-top");
    ASSERT_TRUE(start && paged && mid && dragged && early && end && top);
    EXPECT_TRUE(near(start->pixel(160, 70), kPalette[0]));
    EXPECT_TRUE(near(paged->pixel(160, 70), kPalette[1]));
    EXPECT_TRUE(near(dragged->pixel(160, 70), kPalette[3]));
    EXPECT_FALSE(same(*start, *paged));
    EXPECT_FALSE(same(*mid, *dragged));
    EXPECT_FALSE(same(*dragged, *early));
    EXPECT_FALSE(same(*early, *end));
    EXPECT_FALSE(same(*end, *top));
    // Back at the top, the rows look as they did at the start, one row 6 units higher.
    EXPECT_FALSE(same(*start, *top));
}
