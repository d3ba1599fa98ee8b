#pragma once

// A picture in memory: width x height pixels, 8-bit RGBA, rows top to bottom, not premultiplied.
// Images read from PNG files and rendered texts are bitmaps; a renderer keeps the matching GPU or
// software texture in the bitmap's texture slot, so a bitmap is uploaded once per renderer.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::display {

// What a renderer made of a bitmap; each renderer derives its own kind.
class Texture {
  public:
    virtual ~Texture() = default;
};

class Bitmap {
  public:
    // A transparent bitmap; sizes below 0 count as 0.
    Bitmap(int width, int height);
    // pixels holds width x height x 4 bytes; a shorter vector is padded with transparent pixels.
    Bitmap(int width, int height, std::vector<std::uint8_t> pixels);
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    // A picture from loadShared may still be waiting to be decoded: the first call decodes it, or
    // waits for the worker that decodes it ahead.
    const std::uint8_t* pixels() const {
        if (pending_) decodeNow();
        return pixels_.data();
    }
    std::uint8_t* pixels() {
        if (pending_) decodeNow();
        return pixels_.data();
    }
    // The four components of one pixel; (0, 0, 0, 0) outside the bitmap.
    struct Rgba {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        friend bool operator==(const Rgba&, const Rgba&) = default;
    };
    Rgba pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba c);
    // Unique for the process: tells bitmaps apart even when one is freed and another takes its place.
    std::uint64_t id() const { return id_; }

    // Reads a PNG (or any format SDL_image reads); nothing when the file cannot be read or decoded.
    static std::shared_ptr<Bitmap> readFile(const std::filesystem::path& file);
    // A PNG, JPEG or GIF from memory (a downloaded picture): nothing for another format, broken
    // data or a side longer than kMaxDecodedSide pixels (checked before anything is decoded).
    static constexpr int kMaxDecodedSide = 4096;
    static std::shared_ptr<Bitmap> decode(std::string_view bytes);
    // The same, shared: one bitmap per file while anything still holds it. A whole PNG file (every
    // chunk's checksum right, up to its last chunk, sides up to kMaxDecodedSide) is read at once but
    // decoded by the first use of its pixels: a start loads whole sheets that it does not draw yet,
    // headless perhaps never. With the runtime's decodePicturesAhead (a window draws every frame)
    // a worker thread decodes it meanwhile. Should its data not decode after all, it stays
    // transparent (a warning says so at its first use); any other file is decoded at once, as
    // readFile does.
    static std::shared_ptr<const Bitmap> loadShared(const std::filesystem::path& file);
    // loadShared now, for a picture the first frame is sure to draw, so that its decode begins well
    // before that draw needs it; the current runtime holds it until releaseReadAhead (the
    // launcher's, once the first frame is shown), when its users hold it.
    static void readAhead(const std::filesystem::path& file);
    static void releaseReadAhead();
    // decode, for a picture to keep: only a JPEG that ends with its end marker or a PNG that ends
    // with its last chunk. A cut-off file (which the image library would fill up with grey rather
    // than refuse) gives nothing.
    static std::shared_ptr<Bitmap> decodeWhole(std::string_view bytes);
    // Writes a PNG atomically (temporary file, then rename); false when it cannot be written.
    [[nodiscard]] bool savePng(const std::filesystem::path& file) const;
    // A JPEG (quality 90, transparency flattened onto black) when the name ends in ".jpg" or ".jpeg"
    // in any case, else a PNG; atomically too.
    [[nodiscard]] bool saveFile(const std::filesystem::path& file) const;

    // The renderer's texture for this bitmap, when the renderer with that id made one.
    Texture* texture(std::uint64_t rendererId) const {
        return textureOwner_ == rendererId ? texture_.get() : nullptr;
    }
    void keepTexture(std::uint64_t rendererId, std::shared_ptr<Texture> texture) const {
        textureOwner_ = rendererId;
        texture_ = std::move(texture);
    }

  private:
    // A whole PNG file's bytes until they are decoded, shared with the worker decoding them ahead.
    struct Pending;
    // A whole PNG file read into a bitmap that decodes it at its first use; nothing for another file.
    static std::shared_ptr<Bitmap> readPending(const std::filesystem::path& file, bool decodeAhead);
    bool write(const std::filesystem::path& file, bool jpeg) const;
    void decodeNow() const;
    int width_ = 0;
    int height_ = 0;
    // Decoding fills pixels_ from pending_ and drops it; source_ names the file for the warning
    // when that fails.
    mutable std::vector<std::uint8_t> pixels_;
    mutable std::shared_ptr<Pending> pending_;
    std::string source_;
    std::uint64_t id_ = 0;
    mutable std::uint64_t textureOwner_ = 0;
    mutable std::shared_ptr<Texture> texture_;
};

}  // namespace platform::display
