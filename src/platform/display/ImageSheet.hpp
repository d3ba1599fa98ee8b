#pragma once

// An image sheet: one picture that holds many frames, and where each frame lies in it. Frames are
// numbered from 1 in the order given. Their rectangles are in base content units (one unit to one
// pixel of the base picture); a trimmed frame also says where its stored rectangle lay in its
// untrimmed picture (its canvas) and the canvas size.
//
// Larger screens get larger pictures: from a content scale of 1.5 the file named with "-ipad"
// before its extension, from 4 the one with "-ipadhd", each falling back to the largest one below
// it that exists. The base rectangles are mapped onto the picture read by the ratio of its size to
// the sheet's content size.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Geometry.hpp"

namespace platform::display {

struct SheetFrame {
    std::string name;  // may be empty; names find frames for sprites and images
    // The stored rectangle in the sheet.
    double x = 0, y = 0, width = 0, height = 0;
    // Trimmed frames: the stored rectangle's top-left corner inside the canvas, and the canvas size.
    struct Source {
        double x = 0, y = 0, width = 0, height = 0;
    };
    std::optional<Source> source;
};

struct SheetFrames {
    std::vector<SheetFrame> frames;
    // The size of the base picture in content units; 0 takes the picture's size over its factor.
    double sheetContentWidth = 0, sheetContentHeight = 0;
};

class ImageSheet {
  public:
    // The sheet of an image file: while anything holds the sheet made first for that path, that
    // sheet (whatever frames come now); otherwise a new one from the picture for the content scale
    // and these frames. Nothing, with a warning, when no picture can be read.
    static std::shared_ptr<const ImageSheet> load(const std::filesystem::path& image,
                                                  const SheetFrames& frames, double contentScale);
    // At the current runtime's content scale (1 without a runtime).
    static std::shared_ptr<const ImageSheet> load(const std::filesystem::path& image,
                                                  const SheetFrames& frames);
    // The file read for a base picture at a content scale (the base path when no variant exists).
    static std::filesystem::path pictureFor(const std::filesystem::path& image, double contentScale);
    // Bitmap::readAhead of the picture load would read for the image at the current scale.
    static void readAhead(const std::filesystem::path& image);

    ImageSheet(const ImageSheet&) = delete;
    ImageSheet& operator=(const ImageSheet&) = delete;

    // The base picture's path, as asked for, and the file read.
    const std::filesystem::path& imagePath() const { return imagePath_; }
    const std::filesystem::path& file() const { return file_; }
    const std::shared_ptr<const Bitmap>& bitmap() const { return bitmap_; }
    double contentWidth() const { return contentWidth_; }
    double contentHeight() const { return contentHeight_; }

    int frameCount() const { return static_cast<int>(frames_.size()); }
    // The frame of a number from 1; nothing outside.
    const SheetFrame* frame(int number) const;
    // The number of the frame of that name (names match exactly).
    std::optional<int> frameNumber(std::string_view name) const;
    // Where a frame lies in the picture, in its pixels; empty outside.
    Bounds pixelRect(int number) const;

  protected:
    ImageSheet() = default;

  private:
    std::filesystem::path imagePath_;
    std::filesystem::path file_;
    std::shared_ptr<const Bitmap> bitmap_;
    std::vector<SheetFrame> frames_;
    std::unordered_map<std::string, int> byName_;
    double contentWidth_ = 0, contentHeight_ = 0;
    double xRatio_ = 1, yRatio_ = 1;
};

using ImageSheetRef = std::shared_ptr<const ImageSheet>;

}  // namespace platform::display
