/*
 * Follows a pop-up from opening to closing: a module found by name makes the view, which is shown
 * in a group at the top of the stage that keeps touches from what lies below. The test modules
 * write to the fixture's log and list their views weakly, so the tests can see the order of clean
 * and callback and whether a view was freed. Closing cleans the view while it is still on the
 * stage, then removes it, then calls back.
 */
#include "vxlibrary/VXPopUp.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.hpp"
#include "platform/display/Rect.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/support/StyleImagesFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::input::Phase;
using vxlibrary::VXPopUp;

namespace {

// A 100 x 100 view in the middle of the screen that notes its clean and its touches.
class View : public platform::display::Rect, public vxlibrary::PopUpView {
  public:
    // The pop-up is held weakly because it holds the view; a strong reference back would keep both
    // alive.
    View(std::vector<std::string>& log, std::weak_ptr<VXPopUp> popUp) : log_(log), popUp_(std::move(popUp)) {
        setSize(100, 100);
        setPosition(160, 240);
    }
    void clean() override {
        auto p = popUp_.lock();
        // "Still shown" needs both halves: the view still has a parent, and the pop-up no longer
        // reports a group. So the pop-up gives up its group before it calls clean, and detaches
        // the view only afterwards.
        log_.push_back(parent() && p && p->group() == nullptr ? "clean, still shown" : "clean");
    }

  private:
    std::vector<std::string>& log_;
    std::weak_ptr<VXPopUp> popUp_;
};

class VXPopUpTest : public test::StyleImagesFixture {
  protected:
    void SetUp() override {
        StyleImagesFixture::SetUp();
        popUp = VXPopUp::load();
        std::weak_ptr<VXPopUp> weak = popUp;
        rt().modules().registerFactory("test.PopUp", [this, weak] {
            auto module = Table::make();
            module->set("new", platform::makeFunction([this, weak](const platform::Values&) {
                            auto view = std::make_shared<View>(log, weak);
                            views.push_back(view);
                            return Value(view);
                        }));
            return Value(module);
        });
        rt().modules().registerFactory("test.Bad", [] {
            auto module = Table::make();
            module->set("new", platform::makeFunction([](const platform::Values&) { return Value("text"); }));
            return Value(module);
        });
    }
    // Sends both phases of one finger, so a listener that gets the tap counts two touches. The
    // result is that of the first phase alone.
    bool tapAt(double x, double y) {
        const bool handled = rt().input().touch(1, Phase::Began, x, y);
        rt().input().touch(1, Phase::Ended, x, y);
        return handled;
    }

    std::shared_ptr<VXPopUp> popUp;
    std::vector<std::string> log;
    // Weak, so that expired() can show that closing released the last owner of a view.
    std::vector<std::weak_ptr<View>> views;
};

TEST_F(VXPopUpTest, TheLayerSwallowsEveryTouchOutsideTheViewAndTheViewGetsItsOwn) {
    auto below = platform::display::Rect::create(0, 0, 320, 480);
    int belowTouches = 0, belowTaps = 0, viewTouches = 0;
    // The comma counts the event and then returns true, which marks it as handled.
    auto s1 = below->addEventListener("touch", [&](const TableRef&) { return ++belowTouches, true; });
    auto s2 = below->addEventListener("tap", [&](const TableRef&) { return ++belowTaps, true; });
    rt().stage().root()->insert(below);

    popUp->openPopUp("test.PopUp");
    ASSERT_TRUE(popUp->isOpen());
    EXPECT_EQ(rt().stage().root()->children().back(), popUp->group());
    auto s3 = popUp->view()->addEventListener("touch", [&](const TableRef&) { return ++viewTouches, true; });
    EXPECT_TRUE(tapAt(10, 10));
    EXPECT_EQ(belowTouches, 0);
    EXPECT_EQ(belowTaps, 0);
    tapAt(160, 240);
    EXPECT_EQ(viewTouches, 2);
    EXPECT_EQ(belowTouches, 0);

    popUp->closePopUp();
    tapAt(10, 10);
    EXPECT_EQ(belowTouches, 2);
}

TEST_F(VXPopUpTest, CloseCleansTheViewFirstAndCallsBackLast) {
    popUp->openPopUp("test.PopUp");
    // Keeps the group alive past the close, so that its parent and children can still be examined.
    auto group = popUp->group();
    popUp->closePopUp([&] { log.push_back(group->parent() ? "closed, group shown" : "closed"); });
    EXPECT_EQ(log, (std::vector<std::string>{"clean, still shown", "closed"}));
    EXPECT_FALSE(popUp->isOpen());
    EXPECT_EQ(group->numChildren(), 0u);
    EXPECT_TRUE(views.front().expired());

    log.clear();
    // With nothing open there is no view to clean, but the callback still runs.
    popUp->closePopUp([&] { log.push_back("only this"); });
    EXPECT_EQ(log, (std::vector<std::string>{"only this"}));
}

TEST_F(VXPopUpTest, AModuleThatGivesNoObjectPrintsItsPathAndLeavesTheScreenAsItWas) {
    // Taken before the attempt, so a group left behind by the failed opening would show as a
    // difference.
    const auto before = rt().stage().root()->numChildren();
    platform::log::Capture capture;
    popUp->openPopUp("test.Bad");
    EXPECT_TRUE(capture.contains("Module test.Bad must return a table object"));
    EXPECT_FALSE(popUp->isOpen());
    EXPECT_EQ(rt().stage().root()->numChildren(), before);
}

TEST_F(VXPopUpTest, OpeningAgainClosesTheOpenOneFirst) {
    popUp->openPopUp("test.PopUp");
    popUp->openPopUp("test.PopUp");
    EXPECT_EQ(log, (std::vector<std::string>{"clean, still shown"}));
    std::size_t groups = 0;
    // The comparison adds 1 for each child with the pop-up's name and 0 for the others.
    for (const auto& child : rt().stage().root()->children()) groups += child->name() == "popUp";
    EXPECT_EQ(groups, 1u);
    popUp->closePopUp();
    EXPECT_FALSE(tapAt(10, 10));
}

}  // namespace
