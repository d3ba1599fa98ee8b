#pragma once

// A picture from an image file, centred on its local origin and shown at a size in content units
// (the file's pixel size unless given). Its fill colour multiplies the picture's colours.

#include <filesystem>
#include <memory>

#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObject.hpp"

namespace platform::display {

class Image : public DisplayObject {
  public:
    // Nothing, with a warning, when the file cannot be read. The path is used as given (callers
    // resolve resource paths); a file's pixels are shared while in use.
    static std::shared_ptr<Image> create(const std::filesystem::path& file);
    static std::shared_ptr<Image> create(const std::filesystem::path& file, double width, double height);
    // An image of a bitmap made in memory.
    static std::shared_ptr<Image> fromBitmap(std::shared_ptr<const Bitmap> bitmap, double width,
                                             double height);

    std::string typeName() const override { return "image"; }
    const std::shared_ptr<const Bitmap>& bitmap() const { return bitmap_; }
    void setSize(double width, double height);
    Bounds localBounds() const override { return Bounds::of(-w_ / 2, -h_ / 2, w_ / 2, h_ / 2); }
    Color fillColor() const override { return fill_; }
    void setFillColor(const Color& c) override { fill_ = c; }
    using DisplayObject::setFillColor;
    bool setProperty(std::string_view name, double value) override;

  protected:
    Image() = default;
    void drawSelf(Canvas& canvas, const DrawState& state) const override;

  private:
    std::shared_ptr<const Bitmap> bitmap_;
    double w_ = 0, h_ = 0;
    Color fill_;
};

}  // namespace platform::display
