#pragma once

// A picture from an image file or a frame of an image sheet, centred on its local origin and
// shown at a size in content units (the file's pixel size, or the frame's, unless given). Its fill
// colour multiplies the picture's colours (the tint).
//
// A trimmed sheet frame is drawn where it lay in its untrimmed canvas, the canvas centred on the
// origin. Unless made plain, such an image reports the canvas as its width, height and content
// bounds ("trimWidth" and "trimHeight" give the stored size), and setting its width or height
// warns before it sets the stored size. Its hit area and local bounds are always the stored
// rectangle that it draws.

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/display/Bitmap.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/ImageSheet.hpp"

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
    // An image of a sheet frame (by number from 1, or by name) at the frame's stored size; nothing
    // when the sheet has no such frame.
    static std::shared_ptr<Image> fromSheet(ImageSheetRef sheet, int frame, bool plain = false);
    static std::shared_ptr<Image> fromSheet(ImageSheetRef sheet, std::string_view frameName,
                                            bool plain = false);

    std::string typeName() const override { return "image"; }
    const std::shared_ptr<const Bitmap>& bitmap() const { return bitmap_; }
    // The sheet and the frame number (0 for an image of a whole file).
    const ImageSheetRef& sheet() const { return sheet_; }
    int sheetFrame() const { return frame_; }
    // Whether the image reports its untrimmed canvas (a trimmed frame not made plain).
    bool reportsCanvas() const { return canvas_ && !plain_; }
    // The stored size, drawn at the frame's place in its canvas.
    void setSize(double width, double height);
    double trimWidth() const { return w_; }
    double trimHeight() const { return h_; }

    double width() const override { return reportsCanvas() ? canvasW_ : w_; }
    double height() const override { return reportsCanvas() ? canvasH_ : h_; }
    Bounds localBounds() const override {
        return Bounds::of(offsetX_ - w_ / 2, offsetY_ - h_ / 2, offsetX_ + w_ / 2, offsetY_ + h_ / 2);
    }
    Bounds contentBounds() const override;
    Color fillColor() const override { return fill_; }
    void setFillColor(const Color& c) override { fill_ = c; }
    using DisplayObject::setFillColor;
    // Adds "trimWidth" and "trimHeight" (read only); "width" and "height" are writable.
    std::optional<double> property(std::string_view name) const override;
    bool setProperty(std::string_view name, double value) override;

  protected:
    Image() = default;
    void drawSelf(Canvas& canvas, const DrawState& state) const override;
    // Shows another frame of the sheet at its stored size.
    void showFrame(int frame);
    // Shows nothing until the next showFrame.
    void showNothing();
    void setSheet(ImageSheetRef sheet, bool plain);

  private:
    std::shared_ptr<const Bitmap> bitmap_;
    ImageSheetRef sheet_;
    int frame_ = 0;
    Bounds source_;  // in the bitmap's pixels
    double w_ = 0, h_ = 0;
    // The stored rectangle's centre relative to the canvas centre, and the canvas.
    double offsetX_ = 0, offsetY_ = 0;
    bool canvas_ = false;
    double canvasW_ = 0, canvasH_ = 0;
    bool plain_ = false;
    Color fill_;
};

}  // namespace platform::display
