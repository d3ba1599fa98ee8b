// Runs tests/e2e/widget-controls.txt on the widget gallery's controls page at scale 2 and follows
// the pad's, the touch area's and the swipe panel's events, the marker and the steered sprite.

#include <gtest/gtest.h>

#include "e2e/support/InProcessScript.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "Galleries/WidgetGallery.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXDPad.hpp"
#include "vxlibrary/VXTouchControl.hpp"

using platform::TableRef;

namespace {

platform::display::DisplayObjectRef findNamed(const platform::display::DisplayObjectRef& from,
                                              const std::string& name) {
    if (!from) return nullptr;
    if (from->name() == name) return from;
    if (auto* group = dynamic_cast<platform::display::Group*>(from.get()))
        for (const auto& child : group->children())
            if (auto found = findNamed(child, name)) return found;
    return nullptr;
}

}  // namespace

class WidgetGalleryControlsTour : public test::RuntimeFixture {};

TEST_F(WidgetGalleryControlsTour, PadTouchAreaAndSwipes) {
    platform::log::Capture capture;
    test::attachHeadlessSurface(rt(), 2);
    ASSERT_TRUE(Galleries::showWidgetGallery(rt(), "controls"));
    auto root = rt().stage().root();
    auto panel = findNamed(root, "swipePanel");
    auto marker = findNamed(root, "marker");
    auto sprite = findNamed(root, "steerSprite");
    ASSERT_TRUE(panel && marker && sprite);
    const double markerX = marker->x(), markerY = marker->y();

    std::vector<std::string> pad, steer, swipes;
    auto s1 = rt().events().addEventListener(vxlibrary::kDPadEvent, [&](const TableRef& e) {
        pad.push_back(e->get("phase").stringOr("") + " " + e->get("button").stringOr("-"));
        return false;
    });
    auto s2 = rt().events().addEventListener(vxlibrary::kTouchControlEvent, [&](const TableRef& e) {
        steer.push_back(e->get("phase").stringOr("") + " " + e->get("id").toString());
        return false;
    });
    auto s3 = panel->addEventListener("swipe", [&](const TableRef& e) {
        swipes.push_back(e->get("direction").stringOr("") + " " + e->get("phase").stringOr(""));
        return false;
    });
    const auto shots = dataDir() / "shots";
    ASSERT_EQ(test::runE2eScript(rt(), "widget-controls.txt", shots), "");

    // Each arrow once, then the slide, then left held: a press and its repeats.
    const std::vector<std::string> first = {"pressed kDPadLeft",  "released kDPadLeft", "pressed kDPadUp",
                                            "released kDPadUp",   "pressed kDPadRight", "released kDPadRight",
                                            "pressed kDPadDown",  "released kDPadDown", "pressed kDPadUp",
                                            "moved kDPadUp",      "released kDPadUp",   "pressed kDPadRight",
                                            "released kDPadRight"};
    ASSERT_GT(pad.size(), first.size());
    EXPECT_EQ(std::vector<std::string>(pad.begin(), pad.begin() + first.size()), first);
    const auto held = std::count(pad.begin(), pad.end(), "pressed kDPadLeft");
    EXPECT_GE(held, 1 + 8) << "the press and its repeats from 375 ms on, every 75 ms";
    EXPECT_EQ(pad.back(), "released kDPadLeft");
    EXPECT_LT(marker->x(), markerX);
    EXPECT_EQ(marker->y(), markerY - 6);  // up twice (the second in the slide), down once

    // Two fingers: finger 3 followed while down, then finger 2 again from where it began.
    EXPECT_EQ(steer, (std::vector<std::string>{"began 2", "moved 3", "moved 2", "ended 2"}));
    EXPECT_NEAR(sprite->x(), 190, 1);
    EXPECT_NEAR(sprite->y(), 60, 1);

    // Four swipes, nothing for the slow drag, then the limit crossed while moving slowly.
    EXPECT_EQ(swipes, (std::vector<std::string>{"left moved", "right moved", "up moved", "down moved",
                                                "right moved"}));
    for (const char* shot :
         {"pressed-right", "held-left", "steer-second", "steer-back", "swipe-down", "limit"})
        EXPECT_TRUE(std::filesystem::exists(shots / (std::string(shot) + ".png"))) << shot;
    EXPECT_EQ(capture.text().find("ERROR"), std::string::npos) << capture.text();
}
