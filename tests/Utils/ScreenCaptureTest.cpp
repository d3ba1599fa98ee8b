/*
 * Runs captureBounds on a test stage and checks both the picture it returns and the notifications
 * posted around it. The fixture's handler stores each payload and hides or shows an optional
 * control by phase, so the pixels themselves tell whether hiding took effect before the picture
 * was taken. One test sets a software renderer and reads the bitmap; the other sets none and
 * checks that the closing notification is still posted.
 */
#include "Utils/ScreenCapture.hpp"

#include <gtest/gtest.h>

#include "config/Constants.hpp"
#include "platform/Log.hpp"
#include "platform/Renderer.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"

using platform::makeFunction;
using platform::TableRef;
using platform::Value;
using platform::Values;
using Utils::ScreenCapture::captureBounds;
namespace display = platform::display;

namespace {

class ScreenCaptureTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        (void)config::Constants::load();
        (void)vxlibrary::VXNotification::load();
        // The payload is argument 1, because the centre itself comes first in the call.
        handler = makeFunction([this](const Values& a) {
            auto payload = a.at(1).asTable();
            payloads.push_back(payload);
            // What must not be in the picture hides before and shows again after.
            if (control) control->setVisible((*payload)["phase"] != Value("willCapture"));
        });
        vxlibrary::VXNotification::shared()->registerHandler("kScreenCaptureNotification", {}, handler);
    }
    std::shared_ptr<display::Rect> square(double left, double top, double size, double r, double g,
                                          double b) {
        auto s = display::Rect::create(left, top, size, size);
        s->setFillColor(r, g, b);
        rt().stage().root()->insert(s);
        return s;
    }

    platform::FunctionRef handler;
    // Holds references, not copies, so a payload table changed after its post would show the
    // change here too.
    std::vector<TableRef> payloads;
    std::shared_ptr<display::Rect> control;
};

TEST_F(ScreenCaptureTest, CapturesTheBoundsBetweenTwoNotificationsWithoutWhatHides) {
    rt().setRenderer(platform::Renderer::createSoftware(640, 960));  // 2 pixels a unit
    square(0, 0, 320, 255, 255, 255);
    control = square(40, 40, 40, 255, 0, 0);
    square(90, 90, 20, 0, 0, 255);

    // The bounds are left, top, right and bottom: 20 to 120 makes a picture 100 units wide with
    // its centre at 70.
    auto image = captureBounds({20, 20, 120, 120});
    ASSERT_TRUE(image);
    ASSERT_EQ(payloads.size(), 2u);
    EXPECT_EQ((*payloads[0])["phase"], Value("willCapture"));
    EXPECT_EQ((*payloads[0])["capture"], Value());
    EXPECT_EQ((*payloads[1])["phase"], Value("didCapture"));
    EXPECT_EQ((*payloads[1])["capture"], Value(image));
    // Each post needs its own table. With one table reused, the first entry would already read
    // didCapture.
    EXPECT_NE(payloads[0], payloads[1]);
    EXPECT_TRUE(control->isVisible());

    EXPECT_EQ(image->parent(), rt().stage().root());
    EXPECT_DOUBLE_EQ(image->x(), 70);
    EXPECT_DOUBLE_EQ(image->width(), 100);
    const auto& bitmap = *image->bitmap();
    ASSERT_EQ(bitmap.width(), 200);
    ASSERT_EQ(bitmap.height(), 200);
    // Pixel 60 is 30 units into the picture, so stage position 50, inside the red control at 40 to
    // 80.
    EXPECT_EQ(bitmap.pixel(60, 60), (display::Bitmap::Rgba{255, 255, 255, 255}));  // the control was hidden
    // Pixel 160 is 80 units in, so stage position 100, inside the blue square at 90 to 110.
    EXPECT_EQ(bitmap.pixel(160, 160), (display::Bitmap::Rgba{0, 0, 255, 255}));
}

TEST_F(ScreenCaptureTest, WithoutARendererNothingIsCapturedAndTheControlsComeBack) {
    control = square(40, 40, 40, 255, 0, 0);
    platform::log::Capture log;
    EXPECT_EQ(captureBounds({0, 0, 100, 100}), nullptr);
    EXPECT_EQ(log.lines(),
              std::vector<std::string>{
                  "WARNING : ScreenCapture : captureBounds - no renderer to capture the screen from"});
    // The second post must come even when the capture fails, or the control hidden by the first
    // would stay hidden.
    ASSERT_EQ(payloads.size(), 2u);
    EXPECT_EQ((*payloads[1])["phase"], Value("didCapture"));
    EXPECT_EQ((*payloads[1])["capture"], Value());
    EXPECT_TRUE(control->isVisible());
}

}  // namespace
