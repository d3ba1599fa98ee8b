#include "platform/display/Bitmap.hpp"

#include "platform/Files.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>

#include "platform/Runtime.hpp"

namespace platform::display {

namespace {

std::uint64_t nextBitmapId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

Bitmap::Bitmap(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0),
      id_(nextBitmapId()) {}

Bitmap::Bitmap(int width, int height, std::vector<std::uint8_t> pixels) : Bitmap(0, 0) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_ = std::move(pixels);
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
}

Bitmap::Rgba Bitmap::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::setPixel(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

namespace {

std::shared_ptr<Bitmap> fromSurface(SurfacePtr loaded);

unsigned byteAt(std::string_view b, std::size_t i) {
    return i < b.size() ? static_cast<unsigned char>(b[i]) : 0u;
}

// The picture's kind for SDL_image and its size as its header states it; nothing for another kind.
struct Header {
    const char* type = nullptr;
    unsigned width = 0, height = 0;
};

Header readHeader(std::string_view b) {
    if (b.size() >= 24 && b.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8))
        return {"PNG", byteAt(b, 16) << 24 | byteAt(b, 17) << 16 | byteAt(b, 18) << 8 | byteAt(b, 19),
                byteAt(b, 20) << 24 | byteAt(b, 21) << 16 | byteAt(b, 22) << 8 | byteAt(b, 23)};
    if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a"))
        return {"GIF", byteAt(b, 6) | byteAt(b, 7) << 8, byteAt(b, 8) | byteAt(b, 9) << 8};
    if (b.size() >= 4 && byteAt(b, 0) == 0xFF && byteAt(b, 1) == 0xD8) {
        // The size is in the first start-of-frame segment.
        std::size_t i = 2;
        while (i + 9 < b.size() && byteAt(b, i) == 0xFF) {
            const unsigned marker = byteAt(b, i + 1);
            const std::size_t length = byteAt(b, i + 2) << 8 | byteAt(b, i + 3);
            const bool frame =
                marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (frame)
                return {"JPG", byteAt(b, i + 7) << 8 | byteAt(b, i + 8),
                        byteAt(b, i + 5) << 8 | byteAt(b, i + 6)};
            if (length < 2) break;
            i += 2 + length;
        }
    }
    return {};
}

// Whether the bytes reach the format's end: a JPEG's end-of-image marker, a PNG's last chunk.
bool reachesItsEnd(std::string_view b) {
    const char* kind = readHeader(b).type;
    const std::string_view type = kind ? kind : "";
    if (type == "JPG") return b.size() >= 4 && b.substr(b.size() - 2) == std::string_view("\xFF\xD9", 2);
    // The last chunk: length 0, "IEND" and its fixed checksum.
    static constexpr std::string_view end("\0\0\0\0IEND\xAE\x42\x60\x82", 12);
    if (type == "PNG") return b.size() >= end.size() && b.substr(b.size() - end.size()) == end;
    return false;
}

}  // namespace

std::shared_ptr<Bitmap> Bitmap::decodeWhole(std::string_view bytes) {
    return reachesItsEnd(bytes) ? decode(bytes) : nullptr;
}

std::shared_ptr<Bitmap> Bitmap::decode(std::string_view bytes) {
    const Header h = readHeader(bytes);
    const auto limit = static_cast<unsigned>(kMaxDecodedSide);
    if (!h.type || h.width == 0 || h.height == 0 || h.width > limit || h.height > limit) return nullptr;
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SurfacePtr loaded(IMG_LoadTyped_RW(rw, 1, h.type));
    if (!loaded || loaded->w > kMaxDecodedSide || loaded->h > kMaxDecodedSide) return nullptr;
    return fromSurface(std::move(loaded));
}

std::shared_ptr<Bitmap> Bitmap::readFile(const std::filesystem::path& file) {
    return fromSurface(SurfacePtr(IMG_Load(file.c_str())));
}

namespace {

std::shared_ptr<Bitmap> fromSurface(SurfacePtr loaded) {
    if (!loaded) return nullptr;
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return nullptr;
    auto bitmap = std::make_shared<Bitmap>(rgba->w, rgba->h);
    if (SDL_MUSTLOCK(rgba.get())) SDL_LockSurface(rgba.get());
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) std::memcpy(bitmap->pixels() + y * row, src + y * rgba->pitch, row);
    if (SDL_MUSTLOCK(rgba.get())) SDL_UnlockSurface(rgba.get());
    return bitmap;
}

// The current runtime's pictures by file; it holds them only while something uses them.
struct LoadedBitmaps {
    std::unordered_map<std::string, std::weak_ptr<const Bitmap>> byFile;
};

}  // namespace

std::shared_ptr<const Bitmap> Bitmap::loadShared(const std::filesystem::path& file) {
    // Without a runtime there is nothing to share with.
    if (!Runtime::hasCurrent()) return readFile(file);
    auto& cache = Runtime::current().cache<LoadedBitmaps>()->byFile;
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(file, ec);
    std::string key = ec ? file.string() : canonical.string();
    if (auto it = cache.find(key); it != cache.end()) {
        if (auto alive = it->second.lock()) return alive;
    }
    std::shared_ptr<const Bitmap> bitmap = readFile(file);
    if (!bitmap) return nullptr;
    if (cache.size() > 256) std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
    cache[key] = bitmap;
    return bitmap;
}

bool Bitmap::savePng(const std::filesystem::path& file) const {
    return write(file, false);
}

bool Bitmap::saveFile(const std::filesystem::path& file) const {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return write(file, ext == ".jpg" || ext == ".jpeg");
}

bool Bitmap::write(const std::filesystem::path& file, bool jpeg) const {
    if (width_ <= 0 || height_ <= 0) return false;
    std::vector<std::uint8_t> flat;
    const std::uint8_t* source = pixels_.data();
    if (jpeg) {
        flat = pixels_;
        for (std::size_t i = 0; i < flat.size(); i += 4) {
            for (int c = 0; c < 3; ++c)
                flat[i + c] = static_cast<std::uint8_t>((flat[i + c] * flat[i + 3] + 127) / 255);
            flat[i + 3] = 255;
        }
        source = flat.data();
    }
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(source), width_, height_,
                                                          32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return false;
    // The image library writes only to a named file: it goes to a scratch file first, then is
    // written and synced like a document, so a kill leaves the old image or the new one, whole.
    std::filesystem::path temporary = file;
    temporary += ".encoding" + std::to_string(::getpid());
    const int failed = jpeg ? IMG_SaveJPG(surface.get(), temporary.c_str(), 90)
                            : IMG_SavePNG(surface.get(), temporary.c_str());
    auto encoded = failed == 0 ? Files::read(temporary) : std::nullopt;
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    return encoded && Files::writeAtomic(file, *encoded);
}

}  // namespace platform::display
