#pragma once

// A headless runtime with what the bars and tile grids stand on: the screen globals, the stage
// module, the tween engine, the timers and the style sheet (its control library given by the test), and
// image descriptors that make plain rectangles of a given size.

#include <string>

#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"
#include "platform/widget/Widget.hpp"
#include "vxlibrary/VXScreenDimensions.hpp"
#include "vxlibrary/VXStage.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTimer.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace test {

class StyleImagesFixture : public RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::VXScreenDimensions::load();
        vxlibrary::VXStage::load();
        vxlibrary::VXTransitionImproved::load();
        vxlibrary::VXTimer::load();
        rt().modules().registerFactory(
            "widget", [] { return platform::Value(std::make_shared<platform::widget::Widget>()); });
        vxlibrary::VXStyle::load()->configureDefaultStyleSheet(platform::Value(platform::Table::record(
            {{"text", platform::Table::record(
                          {{1, platform::Table::record({{"font", "system"}, {"size", 14}})}})}})));
    }

    // An image descriptor: a w x h rectangle named `name`, made anew at every use.
    static platform::Value rectImage(double w, double h, std::string name = "") {
        return platform::Value(platform::makeFunction([w, h, name](const platform::Values&) {
            auto r = platform::display::Rect::create(0, 0, w, h);
            r->setName(name);
            return platform::Value(r);
        }));
    }
    // Frames until at least ms of virtual time have passed.
    void run(double ms) { rt().advance(ms); }
};

}  // namespace test
