// The picture overlay: the frame's geometry and badge, the framed file written at each opening
// with the picture action, the pop-up over the buttons, and a share that fails leaving its button.

#include <gtest/gtest.h>

#include <filesystem>

#include "Screens/ScreenPicture/PictureFrame.hpp"
#include "Screens/ScreenPicture/ScreenPicture.hpp"
#include "Screens/support/OverlayFixture.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/popups/Popups.hpp"
#include "vxlibrary/VXStyle.hpp"

using platform::Table;
using platform::Value;
using Screens::ScreenPicture::PictureFrame;
using Screens::ScreenPicture::ScreenPicture;

namespace {

// Checks the picture overlay and the frame it draws, using a plain coloured rectangle centred on
// the origin as the captured picture. One test builds the frame directly and measures it; the
// others open the overlay, which writes the framed file at once, and then press its buttons.
// Results are read from the display objects, the files on disk, the session's action count and the
// recorded events. The steps between taps matter, because the pop-up and the alert take time to
// come and go.
std::shared_ptr<platform::display::Rect> capture(double w, double h) {
    auto r = platform::display::Rect::create(-w / 2, -h / 2, w, h);
    r->setFillColor(90, 170, 230);
    return r;
}

class ScreenPictureTest : public test::OverlayFixture {
  protected:
    // Passes the pet and a new 320 by 320 capture as the overlay's parameters. Each call is a full
    // opening, so it also writes the file and raises the action count.
    std::shared_ptr<ScreenPicture> open() {
        show("pictureScreen",
             Table::record({{"character", Value(pet())}, {"capture", Value(capture(320, 320))}}));
        return overlay<ScreenPicture>();
    }
    // Reads the count from the app's saved data. A missing session or count table gives 0, so it
    // can be called before any picture was taken.
    double pictureActions() {
        auto session = (*app->data())["session"].tableOr();
        auto counts = session ? (*session)["actionCount"].tableOr() : nullptr;
        return counts ? (*counts)["kActionPicture"].numberOr(0) : 0;
    }
    // Looks a button up by name in the overlay's view; null if there is none or it is not a
    // display object.
    platform::display::DisplayObjectRef control(const std::shared_ptr<ScreenPicture>& s, const char* name) {
        return std::dynamic_pointer_cast<platform::display::DisplayObject>(s->view()->findByName(name));
    }
};

TEST_F(ScreenPictureTest, TheFrameHoldsTheCaptureAsLargeAsItFitsWithTheLevelInItsBadge) {
    struct Case {
        double level;
        const char* badge;
    } cases[] = {{7, "07"}, {60, "60"}, {1, "01"}};
    // Levels below ten get a leading zero, as 7 becomes 07.
    for (const auto& c : cases) {
        auto picture = capture(320, 320);
        auto frame = PictureFrame::create(*Game::Context::of(rt()), {picture, "Pixel", c.level, 320, 376});
        EXPECT_EQ(frame->levelText(), c.badge);
        EXPECT_EQ(frame->captionText(), "Pixel");
        const auto b = picture->contentBounds();
        // The margins leave a square: 320 - 2 * 30 = 260 across and 376 - 50 - 66 = 260 down, so
        // the 320 capture is scaled down to 260.
        EXPECT_NEAR(b.xMax - b.xMin, 260, 0.01);
        EXPECT_NEAR(b.yMax - b.yMin, 260, 0.01);
        // The frame is centred on the origin, so its edges lie at -188 and 188 vertically and at
        // -160 on the left.
        EXPECT_NEAR(b.yMin - (-188), 50, 0.01) << "50 above the picture";
        EXPECT_NEAR(188 - b.yMax, 66, 0.01) << "66 below it";
        EXPECT_NEAR(b.xMin - (-160), 30, 0.01);
    }
    // Giving only the picture brings in the defaults for caption, level and size.
    auto defaults = PictureFrame::create(*Game::Context::of(rt()), {capture(100, 50)});
    EXPECT_EQ(defaults->captionText(), "My Zuu");
    EXPECT_EQ(defaults->levelText(), "01");
    EXPECT_EQ(defaults->frameWidth(), 320);
    EXPECT_EQ(defaults->frameHeight(), 480);
}

TEST_F(ScreenPictureTest, EveryOpeningWritesTheFramedPictureAtFullSizeAndCountsIt) {
    auto picture = open();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->view()->name(), "PICTURE");
    EXPECT_EQ(picture->pictureFrame()->captionText(), "ZUU");
    EXPECT_EQ(pictureActions(), 1);
    const auto file = rt().files().folder(platform::Folder::Temporary) / "PIC_MYZUU.jpg";
    auto written = platform::display::Bitmap::readFile(file);
    ASSERT_TRUE(written);
    // The file has the frame's own 320 by 376 although the overlay shows it scaled down, so the
    // display scale must not reach the written picture.
    EXPECT_EQ(written->width(), 320) << "the frame at its full size, without the tapes";
    EXPECT_EQ(written->height(), 376);
    EXPECT_LT(picture->pictureFrame()->xScale(), 1) << "shown smaller";

    // With the first file removed, finding it again can only mean that the second opening wrote
    // it.
    std::filesystem::remove(file);
    rt().scenes().hideOverlay();
    rt().advance(50);
    open();
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(pictureActions(), 2);
}

TEST_F(ScreenPictureTest, ThePopUpCoversTheButtonsAndOkWhileItRisesSendsItDown) {
    auto picture = open();
    ASSERT_TRUE(picture);
    auto save = control(picture, "btSave");
    ASSERT_TRUE(save);
    tap(*save);
    // The pop-up counts as showing from the tap on, while it is still moving in, and the copy is
    // already in the album folder.
    auto& shown = picture->presentation();
    ASSERT_TRUE(shown->showingPopUp());
    const auto albums = dataDir() / "Pictures";
    ASSERT_TRUE(std::filesystem::exists(albums));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(albums), {}), 1);
    rt().advance(600);
    const auto b = save->contentBounds();
    // The overlay must be the front hit at the centre of the save button, so a second press there
    // can't reach the button.
    auto hits = rt().stage().hitTest((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front(), shown->overlay()) << "only OK can be pressed";

    rt().advance(400);
    tap(*shown->popUp()->okButton());
    // The state changes as soon as OK is pressed, but the pop-up and the dimming stay visible
    // until their way out is finished, hence the wait before the next checks.
    EXPECT_FALSE(shown->showingPopUp());
    rt().advance(1000);
    EXPECT_FALSE(shown->popUp()->isVisible());
    EXPECT_FALSE(shown->overlay()->isVisible());

    // Saved again; OK while it still rises sends it down at once, and the dimming fades.
    tap(*save);
    EXPECT_TRUE(shown->showingPopUp());
    rt().advance(100);
    // Taken 100 ms into the rise. Since y grows downwards, a larger value later means the pop-up
    // has turned round and is sinking.
    const double rising = shown->popUp()->y();
    shown->onOk();
    rt().advance(300);
    EXPECT_GT(shown->popUp()->y(), rising) << "on its way down";
    rt().advance(1000);
    EXPECT_FALSE(shown->popUp()->isVisible());
    EXPECT_FALSE(shown->overlay()->isVisible());
    // The second save adds a new file and does not replace the first.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(albums), {}), 2);
    EXPECT_EQ(events("PhotoScreen-SaveDevice").size(), 2u);
}

// Follows a share that can't go through, then uses the mail button to show that the overlay still
// works afterwards.
TEST_F(ScreenPictureTest, AFailedShareLeavesItsButtonAndHintAndHidesTheIndicator) {
    auto picture = open();
    ASSERT_TRUE(picture);
    tap(*picture->shareButton());
    rt().advance(100);
    EXPECT_FALSE(rt().popups().activityIndicatorShown());
    // A parent means the button is still in the display tree and can be pressed again; the same
    // goes for the hint.
    EXPECT_TRUE(picture->shareButton() && picture->shareButton()->parent());
    EXPECT_TRUE(picture->shareHint() && picture->shareHint()->parent());
    EXPECT_FALSE(picture->presentation()->showingPopUp());
    EXPECT_TRUE(events("PhotoScreen-Facebook").empty());
    // Without a social network the player is told so.
    auto alert = rt().popups().topAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "FB-Error");
    EXPECT_NE(alert->message().find("not available"), std::string::npos) << alert->message();
    // The alert is answered before going on, so that it is closed when the mail button is tapped.
    ASSERT_TRUE(alert->answer("OK"));
    rt().advance(100);

    // The mail composer gets the picture; a suspend hides an indicator left showing.
    tap(*control(picture, "btMail"));
    EXPECT_EQ(events("PhotoScreen-Mail").size(), 1u);
    // The indicator is switched on by hand here, so the suspend event alone must account for it
    // being hidden.
    rt().popups().setActivityIndicator(true);
    rt().dispatchSystemEvent(platform::kApplicationSuspend);
    EXPECT_FALSE(rt().popups().activityIndicatorShown());
}

}  // namespace
