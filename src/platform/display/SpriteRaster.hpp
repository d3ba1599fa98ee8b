#pragma once

// Draws many turned pictures (particles) straight onto 32-bit pixels, as the software renderer's
// batch: each picture's frame is sampled at the pixel centres its quad covers (nearest texel),
// multiplied by its colour and alpha and blended by its mode. The target holds premultiplied
// 0xAARRGGBB words.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Canvas.hpp"

namespace platform::display {

struct RasterSprite {
    // Top left, top right, bottom right, bottom left of the frame, in target pixels.
    float x[4] = {0, 0, 0, 0};
    float y[4] = {0, 0, 0, 0};
    int srcX = 0, srcY = 0, srcW = 0, srcH = 0;  // the frame, in the bitmap's pixels
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    BlendMode blend = BlendMode::Normal;  // screen is drawn as normal
    const Bitmap* bitmap = nullptr;       // not kept beyond draw()
};

class SpriteRaster {
  public:
    // pixels: rows of `pitch` bytes; only the clip rectangle [x0, x1) x [y0, y1) is written.
    struct Target {
        std::uint8_t* pixels = nullptr;
        int pitch = 0;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    // In order, each over the ones before (additive ones that follow one another in any order:
    // the sum is the same).
    void draw(const Target& target, std::span<const RasterSprite> sprites);

  private:
    // The texels a sprite reads: its frame multiplied by its colour and alpha (premultiplied,
    // alpha cleared for add), or by its colour only (straight alpha) where the frame is larger than
    // what it covers, and alpha is multiplied per pixel. Kept from draw to draw.
    struct Key {
        std::uint64_t bitmap = 0;  // its id
        int x = 0, y = 0, w = 0, h = 0;
        std::uint32_t colour = 0;
        int kind = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    // Where in the pool a table begins, and the box of its texels that change what they are drawn
    // over (in the frame's texels; empty when none does).
    struct Table {
        std::uint32_t offset = 0;
        int u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    struct Slot {
        Key key;
        Table table;
        std::uint32_t lastDraw = 0;  // 0: free
    };
    // The table made for the key, or nothing.
    std::optional<Table> find(const Key& key);
    // The same, made from the bitmap when missing.
    Table texels(const Key& key, const Bitmap& bitmap);
    std::size_t slotOf(const Key& key) const;
    static std::size_t texelCount(const Key& key);
    Table touch(Slot& slot);
    void place(const Slot& slot);
    void forgetTables();
    void keepRecentTables(std::uint32_t since);

    // A sprite ready to draw: its pixel box, its texel coordinates (32.32 fixed point) at the
    // box's first pixel centre and their steps per pixel and per row, and for each coordinate the
    // pixels of a row (counted from the box's left) where it is inside the frame.
    struct Prepared {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        std::int64_t u = 0, v = 0, duX = 0, duY = 0, dvX = 0, dvY = 0;
        // The box's coordinates: u in [uLow, uLow + uSpan), v alike (32.32).
        std::uint64_t uLow = 0, uSpan = 0, vLow = 0, vSpan = 0;
        struct Limits {
            double lo = 0, hi = 0, perRow = 0;
        } uLimits, vLimits;
        bool uStill = false, vStill = false;  // the coordinate does not change along a row
        std::uint32_t texels = 0;             // offset in the pool
        int width = 0;                        // of a table row, in texels
        unsigned alpha = 255;
        void (*fill)() = nullptr;  // the span function for its mode and texels
    };
    // The table a sprite reads, found or made, and whether its alpha goes per pixel.
    struct Looked {
        Table table;
        bool perPixelAlpha = false;
    };
    static bool drawable(const RasterSprite& sprite);  // a frame the raster takes
    Looked lookUp(const RasterSprite& sprite);
    // False when the sprite shows nothing. With its table given it changes nothing of the raster's
    // and may run beside other such calls.
    bool prepare(const Target& target, const RasterSprite& sprite, Prepared& p,
                 const Looked* looked = nullptr);

  public:
    // The rows [from, to) of a sprite in one mode; public only for the table of them.
    using RowsFn = void (*)(const Target&, const Prepared&, const std::uint32_t*, int, int);
    template <BlendMode Mode, bool PerPixelAlpha, bool Wide>
    static void rows(const Target& target, const Prepared& p, const std::uint32_t* frame, int from, int to);

  private:
    void drawRows(const Target& target, const Prepared& p, int from, int to) const;
    static bool rowSpan(const Prepared& p, int r, std::int64_t uRow, std::int64_t vRow, int& ka, int& kb);
    static void addRowsWide(const Target& target, const Prepared& p, const std::uint32_t* frame, int from,
                            int to);

    // The order sprites are drawn in (indices into draw()'s span).
    void orderForTarget(const Target& target, std::span<const RasterSprite> sprites);
    // Many sprites: all prepared first, then the target's stripes drawn side by side on the
    // workers, each stripe's rows of every sprite in the same order as one after the other.
    void drawInStripes(const Target& target, std::span<const RasterSprite> sprites);

    std::vector<std::uint32_t> pool_;
    static constexpr int kBandShift = 4;  // bands of 16 rows
    static constexpr std::uint32_t kNoBand = ~0u;
    // order_: indices into draw()'s span; bandAt_: the band each is drawn in (kNoBand: in order).
    std::vector<std::uint32_t> order_, bandAt_, bandOf_, bandStart_;
    std::vector<Looked> looked_;
    std::vector<Prepared> prepared_;
    std::vector<std::uint32_t> spans_;  // first stripe << 16 | last, or ~0 when it does not show
    // stripeAt_[stripeStart_[s] .. stripeStart_[s + 1]): the prepared sprites stripe s crosses.
    std::vector<std::uint32_t> stripeStart_, stripeAt_, stripeCursor_, stripeOrder_;
    std::vector<Slot> slots_;
    std::uint32_t draw_ = 0;
    std::size_t used_ = 0;       // texels of the pool taken
    std::size_t sortedOut_ = 0;  // what keepRecentTables kept last time
    std::size_t count_ = 0;      // slots taken
};

}  // namespace platform::display
