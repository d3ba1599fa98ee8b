#include "platform/display/Image.hpp"

#include <cmath>

#include "platform/LibraryError.hpp"

namespace platform::display {

namespace {
struct MakeImage : Image {};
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
    image->bitmap_ = std::move(bitmap);
    image->setSize(width, height);
    return image;
}

void Image::setSize(double width, double height) {
    w_ = size(width);
    h_ = size(height);
}

bool Image::setProperty(std::string_view name, double value) {
    if (name == "width") {
        setSize(value, h_);
        return true;
    }
    if (name == "height") {
        setSize(w_, value);
        return true;
    }
    return DisplayObject::setProperty(name, value);
}

void Image::drawSelf(Canvas& canvas, const DrawState& state) const {
    if (!bitmap_ || w_ <= 0 || h_ <= 0 || fill_.a <= 0) return;
    canvas.drawBitmap(state, *bitmap_, localBounds(), fill_);
}

}  // namespace platform::display
