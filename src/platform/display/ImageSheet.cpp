/*
 * Builds a sheet from a picture file and a list of frame rectangles, and finds where a frame lies
 * in the picture's pixels. load asks pictureFor for the file that suits the content scale, reads
 * it, cleans the frames and fixes the ratios that pixelRect later multiplies by. The runtime's
 * cache holds weak pointers, so a second load of an image returns the living sheet without keeping
 * unused ones in memory. A returned sheet is const, so a pointer from frame stays valid while the
 * sheet is held.
 */
#include "platform/display/ImageSheet.hpp"

#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/FileKey.hpp"

namespace platform::display {

namespace {

// fromScale is the lowest content scale that picks the file, and factor is how many of its pixels
// make one base unit.
struct Variant {
    const char* suffix;
    double fromScale;
    double factor;
};
// Largest first.
constexpr Variant kVariants[] = {{"-ipadhd", 4, 4}, {"-ipad", 1.5, 2}};

std::filesystem::path withSuffix(const std::filesystem::path& image, const char* suffix) {
    std::filesystem::path out = image.parent_path() / image.stem();
    out += suffix;
    out += image.extension();
    return out;
}

bool isFile(const std::filesystem::path& file) {
    // The error_code overload turns a failed lookup into false instead of an exception, so an
    // unreadable path counts as missing.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

double factorOf(const std::filesystem::path& image, const std::filesystem::path& file) {
    for (const auto& v : kVariants)
        if (file == withSuffix(image, v.suffix)) return v.factor;
    return 1;
}

double finiteOrZero(double v) {
    return std::isfinite(v) ? v : 0;
}

}  // namespace

std::filesystem::path ImageSheet::pictureFor(const std::filesystem::path& image, double contentScale) {
    for (const auto& v : kVariants) {
        // Written as a negation so that a NaN scale falls through to the base picture. At scale 5
        // without an "-ipadhd" file, the loop goes on to try "-ipad".
        if (!(contentScale >= v.fromScale)) continue;
        auto file = withSuffix(image, v.suffix);
        if (isFile(file)) return file;
    }
    return image;
}

void ImageSheet::readAhead(const std::filesystem::path& image) {
    const double scale = Runtime::hasCurrent() ? Runtime::current().contentArea().scale() : 1;
    Bitmap::readAhead(pictureFor(image, scale));
}

std::shared_ptr<const ImageSheet> ImageSheet::load(const std::filesystem::path& image,
                                                   const SheetFrames& frames) {
    const double scale = Runtime::hasCurrent() ? Runtime::current().contentArea().scale() : 1;
    return load(image, frames, scale);
}

std::shared_ptr<const ImageSheet> ImageSheet::load(const std::filesystem::path& image,
                                                   const SheetFrames& frames, double contentScale) {
    // The current runtime's sheets by base picture, held only while something uses them; without a
    // runtime nothing is shared.
    struct LoadedSheets {
        std::unordered_map<std::string, std::weak_ptr<const ImageSheet>> byImage;
    };
    // Stands in for the cache when there is no runtime. It ends with the call, so what is stored
    // in it is never found again.
    std::unordered_map<std::string, std::weak_ptr<const ImageSheet>> unshared;
    auto& cache = Runtime::hasCurrent() ? Runtime::current().cache<LoadedSheets>()->byImage : unshared;
    const std::string key = fileKey(image);
    // A hit returns before the frames and the content scale are looked at, so neither changes a
    // living sheet.
    if (auto it = cache.find(key); it != cache.end())
        if (auto alive = it->second.lock()) return alive;

    const auto file = pictureFor(image, contentScale);
    auto bitmap = Bitmap::loadShared(file);
    if (!bitmap || bitmap->width() <= 0 || bitmap->height() <= 0) {
        warn("ImageSheet", "load", "cannot read the sheet image \"" + file.string() + "\"");
        return nullptr;
    }
    // The constructor of ImageSheet is protected, and make_shared needs one it can call.
    struct Make : ImageSheet {};
    auto sheet = std::make_shared<Make>();
    sheet->imagePath_ = image;
    sheet->file_ = file;
    sheet->bitmap_ = bitmap;
    const double factor = factorOf(image, file);
    double cw = finiteOrZero(frames.sheetContentWidth), ch = finiteOrZero(frames.sheetContentHeight);
    // A 2048 pixel wide "-ipad" picture without a given width is 1024 units wide, so xRatio_ is 2
    // and a frame from x 10 to 60 covers pixels 20 to 120.
    if (cw <= 0) cw = bitmap->width() / factor;
    if (ch <= 0) ch = bitmap->height() / factor;
    sheet->contentWidth_ = cw;
    sheet->contentHeight_ = ch;
    sheet->xRatio_ = bitmap->width() / cw;
    sheet->yRatio_ = bitmap->height() / ch;
    sheet->frames_.reserve(frames.frames.size());
    for (const auto& f : frames.frames) {
        SheetFrame clean = f;
        clean.x = finiteOrZero(f.x);
        clean.y = finiteOrZero(f.y);
        clean.width = std::max(0.0, finiteOrZero(f.width));
        clean.height = std::max(0.0, finiteOrZero(f.height));
        if (clean.source) {
            auto& s = *clean.source;
            s.x = finiteOrZero(s.x);
            s.y = finiteOrZero(s.y);
            s.width = std::max(0.0, finiteOrZero(s.width));
            s.height = std::max(0.0, finiteOrZero(s.height));
        }
        sheet->frames_.push_back(std::move(clean));
        // Taken after the push, the size is the frame's number from 1. emplace keeps the first
        // frame of a repeated name.
        if (!f.name.empty()) sheet->byName_.emplace(f.name, static_cast<int>(sheet->frames_.size()));
    }
    // Drops entries whose sheets are gone; living ones stay, so the map may still hold more than
    // 256.
    if (cache.size() > 256) std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
    cache[key] = sheet;
    return sheet;
}

const SheetFrame* ImageSheet::frame(int number) const {
    if (number < 1 || number > frameCount()) return nullptr;
    return &frames_[static_cast<std::size_t>(number - 1)];
}

std::optional<int> ImageSheet::frameNumber(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    if (it == byName_.end()) return std::nullopt;
    return it->second;
}

Bounds ImageSheet::pixelRect(int number) const {
    const SheetFrame* f = frame(number);
    if (!f) return {};
    return Bounds::of(f->x * xRatio_, f->y * yRatio_, (f->x + f->width) * xRatio_,
                      (f->y + f->height) * yRatio_);
}

}  // namespace platform::display
