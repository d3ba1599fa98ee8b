/*
 * Composes the framed photo as one display group whose origin is its centre, so left and top are
 * negative. The capture is scaled into the area the margins leave, and the inner border and the
 * star badge are then placed from the size it really takes, not from the area. Later parts are
 * drawn over earlier ones, so the order of the inserts matters. Images that cannot be made are
 * left out, while the texts are still placed.
 */
#include "Screens/ScreenPicture/PictureFrame.hpp"

#include <cmath>

#include "Screens/OverlaySupport.hpp"
#include "platform/Format.hpp"
#include "platform/LibraryError.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXText.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::ScreenPicture {

using platform::Table;
using platform::Value;

namespace {

constexpr double kMarginLeft = 30, kMarginRight = 30, kMarginTop = 50, kMarginBottom = 60;
constexpr double kBorder = 3;

// PictureFrame's constructor is protected, which std::make_shared cannot reach; this derived type
// can, so create() stays the only way in from outside.
struct MakePictureFrame : PictureFrame {};

// A null object, or one that is not a styled text, gives an empty string.
std::string textOf(const platform::display::DisplayObjectRef& object) {
    auto text = std::dynamic_pointer_cast<vxlibrary::VXText::StyledText>(object);
    return text ? text->text() : "";
}

}  // namespace

// 7 gives "07" and 123 gives "123". An infinite or NaN level is shown as "00", since it has no
// integer form to print.
std::string formatLevel(double level) {
    return platform::format("%02d", {Value(std::isfinite(level) ? level : 0)});
}

std::shared_ptr<PictureFrame> PictureFrame::create(const ::Game::Context& context, Params p) {
    auto style = context.style();
    std::shared_ptr<PictureFrame> frame = std::make_shared<MakePictureFrame>();
    // A size that is zero, negative or NaN falls back to the screen's.
    const double w = p.width > 0 ? p.width : context.constant("screenWidth").numberOr(320);
    const double h = p.height > 0 ? p.height : context.constant("screenHeight").numberOr(480);
    frame->width_ = w;
    frame->height_ = h;
    frame->insert(style->newBox(
        Table::record({{"style", "pictureFrameBox"}, {"x", 0}, {"y", 0}, {"width", w}, {"height", h}})));

    // The picture area and the capture in its top-left corner, as large as it fits.
    const double areaX = -w / 2 + kMarginLeft, areaY = -h / 2 + kMarginTop;
    // A frame of 320 by 376 leaves an area of 260 by 266. A capture of 130 by 100 is then doubled
    // to 260 by 200.
    const double areaW = w - kMarginLeft - kMarginRight, areaH = h - kMarginTop - kMarginBottom;
    double shownW = areaW, shownH = areaH;
    // Without a capture that has a size, the border surrounds the whole area and capture() stays
    // null. The test also keeps a zero size out of the proportion.
    if (p.capture && p.capture->width() > 0 && p.capture->height() > 0) {
        const double s =
            vxlibrary::VXUtil::fitProportion(areaW, areaH, p.capture->width(), p.capture->height());
        shownW = p.capture->width() * s;
        shownH = p.capture->height() * s;
        // The capture may come with any transform or hidden from its earlier use, so everything
        // that affects its look is set anew.
        p.capture->setScale(s, s);
        p.capture->setPosition(areaX + shownW / 2, areaY + shownH / 2);
        p.capture->setRotation(0);
        p.capture->setAlpha(1);
        p.capture->setVisible(true);
        frame->insert(p.capture);
        frame->capture_ = p.capture;
    }
    const double cx = areaX + shownW / 2, cy = areaY + shownH / 2;
    // Grown by the border's width on each side, so that it surrounds the capture instead of
    // covering its edge.
    frame->border_ = style->newBorder({.style = "pictureInnerFrame",
                                       .width = shownW + 2 * kBorder,
                                       .height = shownH + 2 * kBorder,
                                       .x = cx,
                                       .y = cy});
    frame->insert(frame->border_);

    auto title =
        style->newText({.style = "photoFrameTitle", .label = "MY ZUU", .width = w, .align = "center"});
    title->setPosition(0, -h / 2 + 28);
    frame->insert(title);
    auto caption =
        style->newText({.style = "photoFrameCaption", .label = p.caption, .width = w, .align = "center"});
    caption->setPosition(0, h / 2 - 42);
    frame->insert(caption);
    frame->caption_ = caption;

    auto picture = [](const char* name) {
        return sheetFrame("screenPictureResourcesFolder", "screenPictureResourcesPath", "ScreenPicture-sheet",
                          name);
    };
    if (auto word = style->newImage(picture("text_myzuu"))) {
        // Objects are placed by their centre, so half the size is added to keep the word 5 units
        // from the left and bottom edges.
        word->setPosition(-w / 2 + 5 + word->width() / 2, h / 2 - 5 - word->height() / 2);
        frame->insert(word);
    }
    // The badge on the inner border's top-right corner, 10 units in each way.
    frame->badge_ = platform::display::Group::create();
    frame->badge_->setName("levelBadge");
    if (auto star = style->newImage(picture("star_photo"))) frame->badge_->insert(star);
    auto level =
        style->newText({.style = "pictureFrameLevel", .label = formatLevel(p.level), .align = "center"});
    frame->badge_->insert(level);
    frame->levelLabel_ = level;
    // With the 260 by 200 picture above, its centre is at (0, -38) and the badge goes to (123,
    // -131).
    frame->badge_->setPosition(cx + shownW / 2 + kBorder - 10, cy - shownH / 2 - kBorder + 10);
    frame->insert(frame->badge_);
    return frame;
}

std::string PictureFrame::captionText() const {
    return textOf(caption_);
}

std::string PictureFrame::levelText() const {
    return textOf(levelLabel_);
}

}  // namespace Screens::ScreenPicture
