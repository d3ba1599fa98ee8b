/*
 * Draws one rectangle of a bitmap into a box of the object's own width and height. The bitmap
 * comes from a file, from the caller or from an image sheet; with a sheet, setSheet must come
 * before showFrame, which picks the rectangle, the size and, for a trimmed frame, the full canvas
 * around it. The functions that make an image return null when they get no bitmap or frame.
 */
#include "platform/display/Image.hpp"

#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"

namespace platform::display {

namespace {
struct MakeImage : Image {};
// NaN, infinities and negative numbers become 0, and drawSelf skips an image of size 0, so a bad
// size hides the image.
double size(double v) {
    return std::isfinite(v) ? std::max(0.0, v) : 0;
}
}  // namespace

std::shared_ptr<Image> Image::create(const std::filesystem::path& file) {
    auto bitmap = Bitmap::loadShared(file);
    if (!bitmap) {
        warn("Image", "create", "cannot read the image file \"" + file.string() + "\"");
        return nullptr;
    }
    return fromBitmap(bitmap, bitmap->width(), bitmap->height());
}

std::shared_ptr<Image> Image::create(const std::filesystem::path& file, double width, double height) {
    auto image = create(file);
    if (image) image->setSize(width, height);
    return image;
}

std::shared_ptr<Image> Image::fromBitmap(std::shared_ptr<const Bitmap> bitmap, double width, double height) {
    if (!bitmap) return nullptr;
    auto image = std::make_shared<MakeImage>();
    // The size is read before the next line moves the pointer away.
    image->source_ = Bounds::of(0, 0, bitmap->width(), bitmap->height());
    image->bitmap_ = std::move(bitmap);
    image->setSize(width, height);
    return image;
}

std::shared_ptr<Image> Image::fromSheet(ImageSheetRef sheet, int frame, bool plain) {
    // showFrame silently ignores a frame it does not find, so the frame is checked here, before an
    // image is made.
    if (!sheet || !sheet->frame(frame)) return nullptr;
    auto image = std::make_shared<MakeImage>();
    image->setSheet(std::move(sheet), plain);
    image->showFrame(frame);
    return image;
}

std::shared_ptr<Image> Image::fromSheet(ImageSheetRef sheet, std::string_view frameName, bool plain) {
    if (!sheet) return nullptr;
    auto number = sheet->frameNumber(frameName);
    if (!number) return nullptr;
    return fromSheet(std::move(sheet), *number, plain);
}

// The frame, source rectangle and size stay those of the old sheet until showFrame or showNothing
// is called.
void Image::setSheet(ImageSheetRef sheet, bool plain) {
    sheet_ = std::move(sheet);
    bitmap_ = sheet_ ? sheet_->bitmap() : nullptr;
    plain_ = plain;
}

void Image::showFrame(int frame) {
    const SheetFrame* f = sheet_ ? sheet_->frame(frame) : nullptr;
    // An unknown frame changes nothing, and the image keeps what it showed before.
    if (!f) return;
    frame_ = frame;
    source_ = sheet_->pixelRect(frame);
    w_ = f->width;
    h_ = f->height;
    if (f->source) {
        canvas_ = true;
        canvasW_ = f->source->width;
        canvasH_ = f->source->height;
        // The distance from the canvas centre to the centre of the trimmed part: a part 20 wide at
        // x 10 in a canvas 100 wide gives 10 + 10 - 50 = -30.
        offsetX_ = f->source->x + f->width / 2 - canvasW_ / 2;
        offsetY_ = f->source->y + f->height / 2 - canvasH_ / 2;
    } else {
        // Clears what a trimmed frame shown earlier would otherwise leave behind.
        canvas_ = false;
        canvasW_ = canvasH_ = offsetX_ = offsetY_ = 0;
    }
}

// The sheet and its bitmap stay, so a later showFrame can bring a picture back.
void Image::showNothing() {
    frame_ = 0;
    source_ = {};
    w_ = h_ = 0;
    canvas_ = false;
    canvasW_ = canvasH_ = offsetX_ = offsetY_ = 0;
}

void Image::setSize(double width, double height) {
    w_ = size(width);
    h_ = size(height);
}

Bounds Image::contentBounds() const {
    if (!reportsCanvas()) return DisplayObject::contentBounds();
    // The canvas is centred on the origin: 100 by 60 runs from (-50, -30) to (50, 30) before
    // contentMatrix applies.
    return Bounds::of(-canvasW_ / 2, -canvasH_ / 2, canvasW_ / 2, canvasH_ / 2).transformed(contentMatrix());
}

std::optional<double> Image::property(std::string_view name) const {
    if (name == "trimWidth") return w_;
    if (name == "trimHeight") return h_;
    return DisplayObject::property(name);
}

bool Image::setProperty(std::string_view name, double value) {
    if (name == "width" || name == "height") {
        // The warning does not stop the change: the value resizes the trimmed part, while the
        // canvas size stays as it was.
        if (reportsCanvas()) log::warning("WARNING: Setting " + std::string(name) + " on a trimmed image.");
        if (name == "width")
            setSize(value, h_);
        else
            setSize(w_, value);
        return true;
    }
    return DisplayObject::setProperty(name, value);
}

void Image::drawSelf(Canvas& canvas, const DrawState& state) const {
    if (!bitmap_ || w_ <= 0 || h_ <= 0 || fill_.a <= 0 || source_.empty) return;
    canvas.drawBitmap(state, *bitmap_, source_, localBounds(), fill_);
}

}  // namespace platform::display
