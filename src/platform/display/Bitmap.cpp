#include "platform/display/Bitmap.hpp"

#include "platform/Files.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/BackgroundWork.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/RuntimeLibrary.hpp"
#include "platform/display/FileKey.hpp"
#include "platform/display/PngDecode.hpp"

namespace platform::display {

namespace {

std::uint64_t nextBitmapId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// The image library is opened by the first decode or save, not linked: with pictures decoded at
// their first use, a headless start that draws nothing needs none of it, nor the TIFF, WebP and
// JPEG libraries it brings. Missing, a decode gives nothing and says why.
struct ImageApi {
    decltype(&::IMG_Load) load = nullptr;
    decltype(&::IMG_LoadTyped_RW) loadTypedRw = nullptr;
    decltype(&::IMG_SavePNG) savePng = nullptr;
    decltype(&::IMG_SaveJPG) saveJpg = nullptr;
    std::string missing;  // why it cannot be used; empty when it can

    static ImageApi open() {
        ImageApi api;
        RuntimeLibrary lib({"libSDL2_image-2.0.so.0", "libSDL2_image.so"}, "the image library");
        lib.bind(api.load, "IMG_Load");
        lib.bind(api.loadTypedRw, "IMG_LoadTyped_RW");
        lib.bind(api.savePng, "IMG_SavePNG");
        lib.bind(api.saveJpg, "IMG_SaveJPG");
        api.missing = lib.missing();
        return api;
    }
};

// Opened once, by the first caller; nothing when it cannot be (SDL's error then says why, and a
// source handed over is closed, as the library would have done).
const ImageApi* imageApi() {
    static const ImageApi api = ImageApi::open();
    if (api.missing.empty()) return &api;
    SDL_SetError("%s", api.missing.c_str());
    return nullptr;
}

SDL_Surface* imgLoad(const char* file) {
    const ImageApi* api = imageApi();
    return api ? api->load(file) : nullptr;
}

SDL_Surface* imgLoadTypedRw(SDL_RWops* source, const char* type) {
    const ImageApi* api = imageApi();
    if (api) return api->loadTypedRw(source, 1, type);
    SDL_RWclose(source);
    return nullptr;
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
    const std::uint8_t* p = pixels() + (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::setPixel(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = pixels() + (static_cast<std::size_t>(y) * width_ + x) * 4;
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
    SurfacePtr loaded(imgLoadTypedRw(rw, h.type));
    if (!loaded || loaded->w > kMaxDecodedSide || loaded->h > kMaxDecodedSide) return nullptr;
    return fromSurface(std::move(loaded));
}

std::shared_ptr<Bitmap> Bitmap::readFile(const std::filesystem::path& file) {
    return fromSurface(SurfacePtr(imgLoad(file.c_str())));
}

namespace {

// The surface's pixels as RGBA rows; a surface in that format already is copied as it is.
std::optional<std::vector<std::uint8_t>> rgbaPixels(SDL_Surface* loaded) {
    SurfacePtr converted;
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        converted.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
        if (!converted) return std::nullopt;
        rgba = converted.get();
    }
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    std::vector<std::uint8_t> out;
    if (static_cast<std::size_t>(rgba->pitch) == row) {
        out.assign(src, src + row * static_cast<std::size_t>(rgba->h));
    } else {
        out.resize(row * static_cast<std::size_t>(rgba->h));
        for (int y = 0; y < rgba->h; ++y) std::memcpy(out.data() + y * row, src + y * rgba->pitch, row);
    }
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    return out;
}

std::shared_ptr<Bitmap> fromSurface(SurfacePtr loaded) {
    if (!loaded) return nullptr;
    auto pixels = rgbaPixels(loaded.get());
    if (!pixels) return nullptr;
    return std::make_shared<Bitmap>(loaded->w, loaded->h, std::move(*pixels));
}

std::uint32_t bigEndian32(std::string_view b, std::size_t at) {
    return byteAt(b, at) << 24 | byteAt(b, at + 1) << 16 | byteAt(b, at + 2) << 8 | byteAt(b, at + 3);
}

// Whether the bytes are a whole PNG file: its signature, IHDR first, each chunk within the bytes
// and matching its checksum, up to IEND. Such a file decodes, short of an encoder that wrote wrong
// compressed data; anything else is left to the image library at once.
bool wholePng(std::string_view b) {
    if (b.size() < 8 || b.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) return false;
    std::size_t at = 8;
    for (bool first = true; b.size() - at >= 12; first = false) {
        const std::uint32_t length = bigEndian32(b, at);
        if (length > b.size() - at - 12) return false;
        const std::string_view typeAndData = b.substr(at + 4, 4 + static_cast<std::size_t>(length));
        if (first && typeAndData.substr(0, 4) != "IHDR") return false;
        const auto crc = ::crc32(::crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(typeAndData.data()),
                                 static_cast<uInt>(typeAndData.size()));
        if (crc != bigEndian32(b, at + 8 + length)) return false;
        if (typeAndData.substr(0, 4) == "IEND") return true;
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

}  // namespace

// Whoever begins first decodes: a worker ahead of the first use, or the first use itself. The
// quick decoder is all a worker runs; what it cannot take is left to the image library at the
// first use, on the thread that uses it.
struct Bitmap::Pending {
    const std::string encoded;
    std::mutex mutex;
    std::condition_variable done;
    bool begun = false;
    bool finished = false;
    std::optional<std::vector<std::uint8_t>> quick;  // set when finished and the quick decoder could

    explicit Pending(std::string bytes) : encoded(std::move(bytes)) {}

    // True for the one caller that is to decode.
    bool begin() {
        std::lock_guard lock(mutex);
        return !std::exchange(begun, true);
    }
    void decodeQuickly() {
        auto pixels = decodeRgbaPng(encoded);
        {
            std::lock_guard lock(mutex);
            quick = std::move(pixels);
            finished = true;
        }
        done.notify_all();
    }
    void waitUntilDecoded() {
        std::unique_lock lock(mutex);
        done.wait(lock, [this] { return finished; });
    }
};

// A whole PNG file read into a bitmap that decodes it at its first use; nothing for another file.
std::shared_ptr<Bitmap> Bitmap::readPending(const std::filesystem::path& file, bool decodeAhead) {
    auto bytes = Files::read(file);
    if (!bytes || bytes->size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return nullptr;
    const Header h = readHeader(*bytes);
    const auto limit = static_cast<unsigned>(kMaxDecodedSide);
    if (!h.type || std::string_view(h.type) != "PNG" || h.width == 0 || h.height == 0 || h.width > limit ||
        h.height > limit || !wholePng(*bytes))
        return nullptr;
    auto bitmap = std::make_shared<Bitmap>(0, 0);
    bitmap->width_ = static_cast<int>(h.width);
    bitmap->height_ = static_cast<int>(h.height);
    bitmap->pending_ = std::make_shared<Pending>(std::move(*bytes));
    bitmap->source_ = file.string();
    if (decodeAhead) {
        runInBackground([pending = std::weak_ptr<Pending>(bitmap->pending_)] {
            if (auto p = pending.lock(); p && p->begin()) p->decodeQuickly();
        });
    }
    return bitmap;
}

namespace {

// The current runtime's pictures by file; it holds them only while something uses them.
struct LoadedBitmaps {
    std::unordered_map<std::string, std::weak_ptr<const Bitmap>> byFile;
};

}  // namespace

std::shared_ptr<const Bitmap> Bitmap::loadShared(const std::filesystem::path& file) {
    // Without a runtime there is nothing to share with.
    if (!Runtime::hasCurrent()) return readFile(file);
    Runtime& rt = Runtime::current();
    auto& cache = rt.cache<LoadedBitmaps>()->byFile;
    const std::string key = fileKey(file);
    if (auto it = cache.find(key); it != cache.end()) {
        if (auto alive = it->second.lock()) return alive;
    }
    std::shared_ptr<const Bitmap> bitmap = readPending(file, rt.options().decodePicturesAhead);
    if (!bitmap) bitmap = readFile(file);
    if (!bitmap) return nullptr;
    if (cache.size() > 256) std::erase_if(cache, [](const auto& e) { return e.second.expired(); });
    cache[key] = bitmap;
    return bitmap;
}

namespace {

struct ReadAhead {
    std::vector<std::shared_ptr<const Bitmap>> held;
};

}  // namespace

void Bitmap::readAhead(const std::filesystem::path& file) {
    if (!Runtime::hasCurrent()) return;
    if (auto bitmap = loadShared(file))
        Runtime::current().cache<ReadAhead>()->held.push_back(std::move(bitmap));
}

void Bitmap::releaseReadAhead() {
    if (Runtime::hasCurrent()) Runtime::current().cache<ReadAhead>()->held.clear();
}

bool Bitmap::savePng(const std::filesystem::path& file) const {
    return write(file, false);
}

bool Bitmap::saveFile(const std::filesystem::path& file) const {
    std::string ext = file.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return write(file, ext == ".jpg" || ext == ".jpeg");
}

void Bitmap::decodeNow() const {
    const std::shared_ptr<Pending> pending = std::move(pending_);
    pending_.reset();
    if (pending->begin()) {
        pending->decodeQuickly();
    } else {
        pending->waitUntilDecoded();
    }
    const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    if (pending->quick && pending->quick->size() == size) {
        pixels_ = std::move(*pending->quick);
        return;
    }
    const std::string& bytes = pending->encoded;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SurfacePtr loaded(rw ? imgLoadTypedRw(rw, "PNG") : nullptr);
    if (loaded && loaded->w == width_ && loaded->h == height_) {
        if (auto rgba = rgbaPixels(loaded.get())) {
            pixels_ = std::move(*rgba);
            return;
        }
    }
    const std::string why = loaded ? "its size is not the one its header gives" : SDL_GetError();
    warn("Bitmap", "decode",
         "the picture " + source_ + " cannot be decoded (" + why + "); it stays transparent");
    pixels_.assign(size, 0);
}

bool Bitmap::write(const std::filesystem::path& file, bool jpeg) const {
    if (width_ <= 0 || height_ <= 0) return false;
    if (pending_) decodeNow();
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
    const ImageApi* api = imageApi();
    if (!api) return false;
    const int failed = jpeg ? api->saveJpg(surface.get(), temporary.c_str(), 90)
                            : api->savePng(surface.get(), temporary.c_str());
    auto encoded = failed == 0 ? Files::read(temporary) : std::nullopt;
    std::error_code ec;
    std::filesystem::remove(temporary, ec);
    return encoded && Files::writeAtomic(file, *encoded);
}

}  // namespace platform::display
