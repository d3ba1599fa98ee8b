#include "platform/Renderer.hpp"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <numbers>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/BackgroundWork.hpp"
#include "platform/ContentArea.hpp"
#include "platform/RendererSdl.hpp"
#include "platform/display/BlendFill.hpp"
#include "platform/display/Canvas.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Mask.hpp"
#include "platform/display/PictureBlend.hpp"
#include "platform/display/SmoothSprite.hpp"
#include "platform/display/SpriteRaster.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

using display::Bitmap;
using display::BlendMode;
using display::Bounds;
using display::Color;
using display::DrawState;
using display::Matrix;
using display::Point;

namespace {

std::uint64_t nextRendererId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// RGBA bytes to BGRA, count pixels: a plain loop the compiler turns into vector code, several times
// faster than SDL's general converter for the pictures a screen uploads at its first frame.
void swapRedAndBlue(const std::uint8_t* from, std::uint8_t* to, std::size_t count) {
    static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");
    for (std::size_t i = 0; i < count; ++i) {
        std::uint32_t p;
        std::memcpy(&p, from + i * 4, 4);
        p = (p & 0xff00ff00u) | (p >> 16 & 0xffu) | (p & 0xffu) << 16;
        std::memcpy(to + i * 4, &p, 4);
    }
}

// The headless surface's pixels: fresh pages from the kernel, zero as SDL's own would be cleared.
// A worker touches them in ahead of the first frame, which would otherwise take a page fault for
// every 4 KB it first draws on.
class SurfacePixels {
  public:
    explicit SurfacePixels(std::size_t bytes) : bytes_(bytes) {
        void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        data_ = p == MAP_FAILED ? nullptr : p;
    }
    ~SurfacePixels() {
        if (data_) ::munmap(data_, bytes_);
    }
    SurfacePixels(const SurfacePixels&) = delete;
    SurfacePixels& operator=(const SurfacePixels&) = delete;
    void* data() const { return data_; }
    // Made present as if written, their bytes untouched (zero); a kernel without it leaves them
    // to the first draw.
    void populate() const {
#ifdef MADV_POPULATE_WRITE
        if (data_) ::madvise(data_, bytes_, MADV_POPULATE_WRITE);
#endif
    }

  private:
    std::size_t bytes_;
    void* data_ = nullptr;
};

// The native renderer, shared with the textures it made so that a texture outliving its renderer
// knows not to free what the renderer already freed.
struct Native {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;         // headless: the surface drawn on, owned here
    std::shared_ptr<SurfacePixels> pixels;  // headless: the surface's, freed after it
    bool software = false;
    std::string name;
    std::size_t textureBytes = 0;  // of the live textures made through the canvas

    void release() {
        if (renderer) SDL_DestroyRenderer(renderer);  // frees its textures too
        renderer = nullptr;
        textureBytes = 0;
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
    }
    ~Native() { release(); }

    // Layers work in BGRA bytes, the software output's own order, so blits need no conversion.
    SDL_Texture* makeTexture(Uint32 access, int w, int h, Uint32 format = SDL_PIXELFORMAT_BGRA32) {
        if (!renderer) return nullptr;
        SDL_Texture* t = SDL_CreateTexture(renderer, format, access, w, h);
        if (t) textureBytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        return t;
    }
    // A texture of RGBA pixels, held in BGRA as the layers: SDL's software renderer blends a
    // texture whose channels lie in another order than its target's pixel by pixel in plain code,
    // and one in the same order two pixels at a time.
    // Rows of the source lie stride bytes apart (0: w pixels, packed).
    SDL_Texture* textureOf(const std::uint8_t* rgba, int w, int h, std::size_t stride = 0) {
        SDL_Texture* t = makeTexture(SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) return nullptr;
        constexpr int kRows = 64;
        const int pitch = w * 4;
        if (stride == 0) stride = static_cast<std::size_t>(pitch);
        std::vector<std::uint8_t> bgra(static_cast<std::size_t>(pitch) *
                                       static_cast<std::size_t>(std::min(h, kRows)));
        for (int y = 0; y < h; y += kRows) {
            const int rows = std::min(kRows, h - y);
            const SDL_Rect band{0, y, w, rows};
            for (int row = 0; row < rows; ++row)
                swapRedAndBlue(rgba + static_cast<std::size_t>(y + row) * stride,
                               bgra.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(pitch),
                               static_cast<std::size_t>(w));
            if (SDL_UpdateTexture(t, &band, bgra.data(), pitch) != 0) {
                destroyTexture(t, w, h);
                return nullptr;
            }
        }
        return t;
    }
    void destroyTexture(SDL_Texture* t, int w, int h) {
        if (!t || !renderer) return;  // a released renderer freed it already
        SDL_DestroyTexture(t);
        textureBytes -= std::min(textureBytes, static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    }
};

// A bitmap's textures: as it is, and premultiplied by its alpha (made when something multiplies).
struct SdlTexture : display::Texture {
    SDL_Texture* texture = nullptr;
    SDL_Texture* premultiplied = nullptr;
    int w = 0, h = 0;
    // Whether every pixel of a frame (x, y, w, h packed 16 bits each) is opaque, once asked.
    std::unordered_map<std::uint64_t, bool> opaqueFrames;
    // On the software surface, textures of single frames (keyed as above): see frameTexture.
    std::unordered_map<std::uint64_t, SDL_Texture*> frames;
    std::weak_ptr<Native> owner;
    ~SdlTexture() override {
        if (auto o = owner.lock()) {
            o->destroyTexture(texture, w, h);
            o->destroyTexture(premultiplied, w, h);
            for (const auto& [key, frame] : frames)
                o->destroyTexture(frame, static_cast<int>(key >> 16 & 0xFFFF),
                                  static_cast<int>(key & 0xFFFF));
        }
    }
};

// static_cast<int>(std::lround(x)), inline where |x| < 2^30: it runs several times for every
// picture drawn. x - trunc(x) is exact, so halves round away from zero as there.
inline int roundToInt(double x) {
    if (!(x > -1073741824.0 && x < 1073741824.0)) return static_cast<int>(std::lround(x));
    const auto t = static_cast<int>(x);
    const double f = x - t;
    return t + (f >= 0.5) - (f <= -0.5);
}

inline Uint8 byte(double v) {
    return static_cast<Uint8>(roundToInt(std::clamp(v, 0.0, 255.0)));
}

SDL_Rect intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out)) return SDL_Rect{0, 0, 0, 0};
    return out;
}

// The pixels a bounds touches, rounded outwards.
SDL_Rect pixelsOf(const Bounds& b) {
    if (b.empty || !std::isfinite(b.xMin) || !std::isfinite(b.yMin) || !std::isfinite(b.xMax) ||
        !std::isfinite(b.yMax))
        return {0, 0, 0, 0};
    const double lim = 1 << 24;
    const int x0 = static_cast<int>(std::floor(std::clamp(b.xMin, -lim, lim)));
    const int y0 = static_cast<int>(std::floor(std::clamp(b.yMin, -lim, lim)));
    const int x1 = static_cast<int>(std::ceil(std::clamp(b.xMax, -lim, lim)));
    const int y1 = static_cast<int>(std::ceil(std::clamp(b.yMax, -lim, lim)));
    return {x0, y0, x1 - x0, y1 - y0};
}

void unpremultiply(std::uint8_t* p, std::size_t pixels) {
    for (std::size_t i = 0; i < pixels; ++i, p += 4) {
        const unsigned a = p[3];
        if (a == 0 || a == 255) continue;
        for (int c = 0; c < 3; ++c)
            p[c] = static_cast<std::uint8_t>(std::min(255u, (p[c] * 255u + a / 2) / a));
    }
}

SDL_BlendMode sdlBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Add:
            return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply:
            return SDL_BLENDMODE_MUL;  // of premultiplied colours: d * (s * a + 1 - a)
        default:
            return SDL_BLENDMODE_BLEND;
    }
}

// Every target the canvas draws on holds premultiplied colours (blending onto a transparent layer
// makes them so); the output's are opaque, where both forms agree. Masks and the screen mode,
// which SDL's software renderer cannot blend, draw into a layer that is combined with what lies
// below on the CPU when it ends.
class SdlCanvas : public display::Canvas {
  public:
    SdlCanvas(std::shared_ptr<Native> native, std::uint64_t id) : native_(std::move(native)), id_(id) {}
    ~SdlCanvas() override { dropPool(); }

    // Draws on the output (target nullptr) or on a texture of w x h pixels, content units mapped by m.
    void begin(SDL_Texture* target, int w, int h, const Matrix& m, double scale) {
        if (!target) {
            ++frame_;
            forgetUnusedShapes();
            smoothSprites_.endFrame();
        }
        sprites_.clear();
        raster_.clear();
        recording_.reset();
        orphanedMask_ = false;
        base_ = m;
        scale_ = scale;
        baseTarget_ = target;
        baseW_ = w;
        baseH_ = h;
        layers_.clear();
        clips_.clear();
        updateMatrix();
    }

    static Matrix areaMatrix(const ContentArea& area) {
        const double s = area.scale();
        return Matrix{s, 0, 0, s, -area.screenOriginX() * s, -area.screenOriginY() * s};
    }

    double pixelScale() const override { return scale_; }

    void fillTriangles(const DrawState& state, std::span<const Point> vertices, const Color& color) override {
        if (!native_->renderer || vertices.size() < 3) return;
        flushSprites();
        if (recording_ && record(state, Recorded::Fill, vertices, {}, color, nullptr, {}, {})) return;
        const double alpha = color.a * state.alpha;
        if (byte(alpha) == 0) return;
        if (state.blend == BlendMode::Screen) {
            if (!beginScreen(state, vertices)) return;
            DrawState normal = state;
            normal.blend = BlendMode::Normal;
            fillTriangles(normal, vertices, color);
            endLayer();
            return;
        }
        const bool multiply = state.blend == BlendMode::Multiply;
        const double k = multiply ? alpha / 255 : 1;
        const SDL_Color c{byte(color.r * k), byte(color.g * k), byte(color.b * k), byte(alpha)};
        const Matrix m = toPixels_ * state.matrix;
        buffer_.clear();
        const std::size_t count = vertices.size() - vertices.size() % 3;
        buffer_.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            Point p = m.apply(vertices[i]);
            buffer_.push_back(SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {0, 0}});
        }
        if (state.blend == BlendMode::Normal &&
            (fillOpaqueRect() || blendRectOnSurface() || drawCachedShape()))
            return;
        submitGeometry(state.blend);
    }

    void fillShadedTriangles(const DrawState& state, std::span<const Point> vertices,
                             std::span<const Color> colors) override {
        if (!native_->renderer || vertices.size() < 3 || colors.size() < vertices.size()) return;
        flushSprites();
        if (recording_ && record(state, Recorded::Shaded, vertices, colors, {}, nullptr, {}, {})) return;
        if (state.blend == BlendMode::Screen) {
            if (!beginScreen(state, vertices)) return;
            DrawState normal = state;
            normal.blend = BlendMode::Normal;
            fillShadedTriangles(normal, vertices, colors);
            endLayer();
            return;
        }
        const bool multiply = state.blend == BlendMode::Multiply;
        const Matrix m = toPixels_ * state.matrix;
        buffer_.clear();
        const std::size_t count = vertices.size() - vertices.size() % 3;
        buffer_.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const Color& col = colors[i];
            const double alpha = col.a * state.alpha;
            const double k = multiply ? alpha / 255 : 1;
            Point p = m.apply(vertices[i]);
            buffer_.push_back(SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)},
                                         {byte(col.r * k), byte(col.g * k), byte(col.b * k), byte(alpha)},
                                         {0, 0}});
        }
        if (state.blend == BlendMode::Normal && drawCachedShape()) return;
        submitGeometry(state.blend);
    }

    void drawBitmap(const DrawState& state, const Bitmap& bitmap, const Bounds& source, const Bounds& dest,
                    const Color& modulate) override {
        SDL_Renderer* r = native_->renderer;
        const double alpha = modulate.a * state.alpha;
        const Uint8 alphaByte = byte(alpha);
        if (!r || dest.empty || source.empty || alphaByte == 0) return;
        if (recording_ && record(state, Recorded::Picture, {}, {}, modulate, &bitmap, source, dest)) return;
        if (state.blend == BlendMode::Screen) {
            flushSprites();
            const Point corners[4] = {{dest.xMin, dest.yMin},
                                      {dest.xMax, dest.yMin},
                                      {dest.xMin, dest.yMax},
                                      {dest.xMax, dest.yMax}};
            if (!beginScreen(state, corners)) return;
            DrawState normal = state;
            normal.blend = BlendMode::Normal;
            drawBitmap(normal, bitmap, source, dest, modulate);
            endLayer();
            return;
        }
        auto* kept = texturesFor(bitmap);
        if (!kept) return;
        const bool multiply = state.blend == BlendMode::Multiply;
        auto sdlTexture = [&]() {
            return multiply ? premultipliedFor(*kept, bitmap) : uploaded(*kept, bitmap);
        };
        const double k = multiply ? alpha / 255 : 1;
        const Uint8 red = byte(modulate.r * k), green = byte(modulate.g * k), blue = byte(modulate.b * k);
        const Matrix m = toPixels_ * state.matrix;
        const SDL_Rect src{roundToInt(source.xMin), roundToInt(source.yMin), roundToInt(source.width()),
                           roundToInt(source.height())};
        if (src.w <= 0 || src.h <= 0) return;
        constexpr double eps = 1e-9;
        if (std::abs(m.b) < eps && std::abs(m.c) < eps && m.a > 0 && m.d > 0) {
            flushSprites();
            // Edges snapped to whole pixels: pictures laid edge to edge (tiles, frame pieces) then
            // share their boundary pixel instead of leaving a hairline where x and width were
            // each cut down.
            const double x0 = std::round(m.a * dest.xMin + m.tx), x1 = std::round(m.a * dest.xMax + m.tx);
            const double y0 = std::round(m.d * dest.yMin + m.ty), y1 = std::round(m.d * dest.yMax + m.ty);
            if (x1 <= x0 || y1 <= y0) return;
            SDL_FRect dst{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                          static_cast<float>(y1 - y0)};
            const int dw = static_cast<int>(x1 - x0), dh = static_cast<int>(y1 - y0);
            const bool tinted = red != 255 || green != 255 || blue != 255;
            const bool scaledOrTinted = dw != src.w || dh != src.h || tinted;
            // On the headless surface or a layer of it, in the modes our own blending does, at a sane
            // place and from inside the bitmap, the picture is drawn from its pixels with the sums
            // SDL's copy uses (`own` is the size of what is drawn on).
            std::optional<SDL_Point> own;
            if ((state.blend == BlendMode::Normal || state.blend == BlendMode::Add) &&
                std::abs(x0) < (1 << 24) && std::abs(y0) < (1 << 24) && std::abs(x1) < (1 << 24) &&
                std::abs(y1) < (1 << 24) && src.x >= 0 && src.y >= 0 && src.x + src.w <= bitmap.width() &&
                src.y + src.h <= bitmap.height())
                own = ownTarget();
            const int pitch = bitmap.width() * 4;
            const display::BlendedPicture picture{bitmap.pixels() +
                                                      static_cast<std::ptrdiff_t>(src.y) * pitch +
                                                      static_cast<std::ptrdiff_t>(src.x) * 4,
                                                  pitch, src.w, src.h, true};
            const int px = static_cast<int>(x0), py = static_cast<int>(y0);
            // Scaled across an edge of what it is drawn on (any edge), SDL scales the whole picture
            // onto a surface in the texture's channel order and blends that: a copy scaled for this
            // draw alone, blended with the sums of that order, gives its pixels (SDL would make one
            // as large, and a texture of the whole bitmap).
            const bool resized = dw != src.w || dh != src.h;
            auto blendScaledOnce = [&]() {
                const std::size_t bytes = static_cast<std::size_t>(dw) * static_cast<std::size_t>(dh) * 4;
                if (bytes > kMostScaledBytes) return false;
                std::vector<std::uint8_t> once(bytes);
                display::scalePicture(picture, dw, dh, {255, 255, 255, 255}, once.data());
                blendOwn(once.data(), dw * 4, dw, dh, true, px, py, alphaByte, state.blend);
                return true;
            };
            if (scaledOrTinted && x0 >= 0 && y0 >= 0) {
                // Scaled or tinted: SDL's scaled blended copy is its slowest and a colour-modulated
                // one goes pixel by pixel; a picture that keeps its size and tint is made once and
                // then copied as it is.
                const SDL_Color tint{red, green, blue, 255};
                if (ScaledPicture* scaled =
                        scaledFor(bitmap, *kept, multiply, src, dw, dh, tint, own.has_value())) {
                    if (own && !scaled->pixels.empty()) {
                        // Its copy blended here with SDL's sums for a texture of the other channel
                        // order, which SDL does a pixel at a time.
                        blendOwn(scaled->pixels.data(), dw * 4, dw, dh, false, px, py, alphaByte,
                                 state.blend);
                        return;
                    }
                    if (scaled->texture) {
                        SDL_SetTextureBlendMode(scaled->texture, sdlBlend(state.blend));
                        SDL_SetTextureColorMod(scaled->texture, 255, 255, 255);
                        SDL_SetTextureAlphaMod(scaled->texture, alphaByte);
                        SDL_RenderCopyF(r, scaled->texture, nullptr, &dst);
                        return;
                    }
                }
                // Not kept (yet): SDL would scale and blend it straight onto the surface when it lies
                // inside it, with the sums blendScaledPicture uses; cut by the clip, it is SDL's.
                // Across the right or bottom edge of the headless surface it goes through SDL's
                // surface of its own (a layer's texture may reach past the layer's area).
                if (own && resized && !tinted && directSurface() && (x1 > own->x || y1 > own->y) &&
                    blendScaledOnce())
                    return;
                if (own && x1 <= own->x && y1 <= own->y &&
                    onOwnPixels(
                        {px, py, dw, dh}, [&](const display::SpriteRaster::Target& target, int dx, int dy) {
                            return display::blendScaledPicture(target, picture, dw, dh, px - dx, py - dy,
                                                               {red, green, blue, 255}, alphaByte,
                                                               state.blend == BlendMode::Add);
                        }))
                    return;
            } else if (resized && !tinted && own) {
                // Scaled across the top or left edge: the kept copy blended with the sums of the
                // texture's order gives SDL's pixels; before it is kept, one made for this draw.
                ScaledPicture* keptCopy =
                    scaledFor(bitmap, *kept, multiply, src, dw, dh, SDL_Color{255, 255, 255, 255}, true);
                if (keptCopy && !keptCopy->pixels.empty()) {
                    blendOwn(keptCopy->pixels.data(), dw * 4, dw, dh, true, px, py, alphaByte, state.blend);
                    return;
                }
                if (blendScaledOnce()) return;
            }
            // An opaque frame drawn as it is covers what is under it: copied without blending,
            // which SDL does many times faster, to the same pixels.
            const bool opaque = state.blend == BlendMode::Normal && alphaByte == 255 && !scaledOrTinted &&
                                opaqueFrame(*kept, bitmap, src);
            if (own && !scaledOrTinted) {
                // At its size on the headless surface or a layer: copied, or blended here with SDL's
                // sums for a texture in the surface's channel order, four or eight pixels at a time
                // instead of SDL's two (or one, faded or added).
                onOwnPixels({px, py, dw, dh},
                            [&](const display::SpriteRaster::Target& target, int dx, int dy) {
                                if (opaque)
                                    display::copyPicture(target, picture, px - dx, py - dy);
                                else
                                    display::blendPicture(target, picture, px - dx, py - dy, alphaByte,
                                                          state.blend == BlendMode::Add);
                                return true;
                            });
                return;
            }
            SDL_Texture* frame = multiply ? nullptr : frameTexture(*kept, bitmap, src);
            SDL_Texture* texture = frame ? frame : sdlTexture();
            if (!texture) return;
            const SDL_Rect whole{0, 0, src.w, src.h};
            const SDL_Rect* from = frame ? &whole : &src;
            if (opaque) {
                // SDL keeps the mode with the queued copy; the texture's own stays blended.
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
                SDL_SetTextureColorMod(texture, 255, 255, 255);
                SDL_SetTextureAlphaMod(texture, 255);
                SDL_RenderCopyF(r, texture, from, &dst);
                SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
                return;
            }
            SDL_SetTextureBlendMode(texture, sdlBlend(state.blend));
            SDL_SetTextureColorMod(texture, red, green, blue);
            SDL_SetTextureAlphaMod(texture, alphaByte);
            SDL_RenderCopyF(r, texture, from, &dst);
            return;
        }
        const double sx2 = m.a * m.a + m.b * m.b, sy2 = m.c * m.c + m.d * m.d;
        if (std::abs(m.a * m.c + m.b * m.d) <= 1e-6 * std::max(1.0, std::sqrt(sx2 * sy2)) &&
            sx2 > eps * eps && sy2 > eps * eps) {
            // Rotation and scale (and a mirror) without shear: SDL's rotated copy does it for one
            // picture; a run of them with the same texture and mode (particles) goes as one batch.
            // What either needs is worked out when the run is drawn.
            Turned t;
            t.m = m;
            t.dest = dest;
            t.src = src;
            t.color = SDL_Color{red, green, blue, alphaByte};
            t.bitmap = &bitmap;
            t.blend = state.blend;
            queueSprite(kept, t);
            return;
        }
        flushSprites();
        // Sheared by a non-uniformly scaled parent: two textured triangles.
        SDL_Texture* texture = sdlTexture();
        if (!texture) return;
        SDL_SetTextureBlendMode(texture, sdlBlend(state.blend));
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        const SDL_Color c{red, green, blue, alphaByte};
        const Point corners[4] = {m.apply({dest.xMin, dest.yMin}), m.apply({dest.xMax, dest.yMin}),
                                  m.apply({dest.xMax, dest.yMax}), m.apply({dest.xMin, dest.yMax})};
        const float u0 = static_cast<float>(src.x) / bitmap.width(),
                    u1 = static_cast<float>(src.x + src.w) / bitmap.width();
        const float v0 = static_cast<float>(src.y) / bitmap.height(),
                    v1 = static_cast<float>(src.y + src.h) / bitmap.height();
        const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = SDL_Vertex{{static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)}, c, uv[i]};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, texture, v, 4, indices, 6);
    }

    bool pushMask(const DrawState& state, const Bitmap& mask, const Matrix& maskToLocal) override {
        if (!native_->renderer || mask.width() <= 0 || mask.height() <= 0) return false;
        flushSprites();
        const Matrix toBase = base_ * state.matrix * maskToLocal;
        auto inverse = toBase.inverted();
        if (!inverse) return false;
        SDL_Rect area = pixelsOf(Bounds::of(0, 0, mask.width(), mask.height()).transformed(toBase));
        area = intersect(area, drawable());
        if (area.w <= 0 || area.h <= 0) return false;
        if (recording_) replayRecording();
        if (!recording_ && layers_.empty()) {
            // What the mask holds is recorded first: unchanged since the last frame, the masked
            // result of then is drawn again instead.
            recording_ = Recording{&mask, *inverse, area, {}, 0};
            return true;
        }
        return beginMaskLayer(&mask, *inverse, area);
    }

    void popMask() override {
        flushSprites();
        if (recording_) {
            endRecording();
            return;
        }
        if (orphanedMask_ && layers_.empty()) {
            orphanedMask_ = false;
            return;
        }
        endLayer();
    }

    bool pushClip(const DrawState& state, const Bounds& local) override {
        flushSprites();
        if (recording_) replayRecording();
        SDL_Rect area = pixelsOf(local.transformed(base_ * state.matrix));
        area = intersect(area, drawable());
        if (area.w <= 0 || area.h <= 0) return false;
        clips_.push_back(area);
        applyClip();
        return true;
    }

    void popClip() override {
        flushSprites();
        if (recording_) replayRecording();
        if (clips_.empty()) return;
        clips_.pop_back();
        applyClip();
    }

    // The bitmap's holder of textures; its SDL texture is made by the first copy SDL draws
    // (uploaded): on the headless surface most pictures are drawn from their pixels and never
    // need one.
    SdlTexture* texturesFor(const Bitmap& bitmap) {
        if (auto* t = bitmap.texture(id_)) return static_cast<SdlTexture*>(t);
        if (!native_->renderer || bitmap.width() <= 0 || bitmap.height() <= 0) return nullptr;
        auto kept = std::make_shared<SdlTexture>();
        kept->w = bitmap.width();
        kept->h = bitmap.height();
        kept->owner = native_;
        bitmap.keepTexture(id_, kept);
        return kept.get();
    }

    SDL_Texture* uploaded(SdlTexture& kept, const Bitmap& bitmap) {
        if (kept.texture) return kept.texture;
        SDL_Texture* texture = native_->textureOf(bitmap.pixels(), bitmap.width(), bitmap.height());
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        kept.texture = texture;
        return texture;
    }

    // The software renderer copies a frame from its pixels alone, so there a texture of the frame
    // stands in for the sheet's: a first frame that draws a few frames of large sheets (into a mask
    // layer, or beside the surface's edge) makes those frames' pixels, not the sheets' (SDL clears
    // and fills every pixel of a texture it makes). Nothing for a frame outside the bitmap, or once a
    // bitmap has many, or on a window's renderer, where the sheet's one texture serves every frame.
    SDL_Texture* frameTexture(SdlTexture& kept, const Bitmap& bitmap, const SDL_Rect& src) {
        constexpr std::size_t kMostFrames = 64;
        if (!native_->surface || kept.texture || src.x < 0 || src.y < 0 || src.x + src.w > kept.w ||
            src.y + src.h > kept.h || kept.w >= 65536 || kept.h >= 65536)
            return nullptr;
        const std::uint64_t key = static_cast<std::uint64_t>(src.x) << 48 |
                                  static_cast<std::uint64_t>(src.y) << 32 |
                                  static_cast<std::uint64_t>(src.w) << 16 | static_cast<std::uint64_t>(src.h);
        if (auto it = kept.frames.find(key); it != kept.frames.end()) return it->second;
        if (kept.frames.size() >= kMostFrames) return nullptr;
        const std::size_t stride = static_cast<std::size_t>(kept.w) * 4;
        const std::uint8_t* first =
            bitmap.pixels() + static_cast<std::size_t>(src.y) * stride + static_cast<std::size_t>(src.x) * 4;
        SDL_Texture* texture = native_->textureOf(first, src.w, src.h, stride);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        kept.frames.emplace(key, texture);
        return texture;
    }

    SDL_Texture* textureFor(const Bitmap& bitmap) {
        SdlTexture* kept = texturesFor(bitmap);
        return kept ? uploaded(*kept, bitmap) : nullptr;
    }

    static bool opaqueFrame(SdlTexture& kept, const Bitmap& bitmap, const SDL_Rect& frame) {
        if (frame.x < 0 || frame.y < 0 || frame.x + frame.w > kept.w || frame.y + frame.h > kept.h ||
            kept.w >= 65536 || kept.h >= 65536)
            return false;
        const std::uint64_t key =
            static_cast<std::uint64_t>(frame.x) << 48 | static_cast<std::uint64_t>(frame.y) << 32 |
            static_cast<std::uint64_t>(frame.w) << 16 | static_cast<std::uint64_t>(frame.h);
        if (auto it = kept.opaqueFrames.find(key); it != kept.opaqueFrames.end()) return it->second;
        bool opaque = true;
        const std::size_t stride = static_cast<std::size_t>(kept.w) * 4;
        const std::uint8_t* row = bitmap.pixels() + static_cast<std::size_t>(frame.y) * stride +
                                  static_cast<std::size_t>(frame.x) * 4;
        for (int y = 0; opaque && y < frame.h; ++y, row += stride) {
            std::uint8_t all = 255;
            for (int x = 0; x < frame.w; ++x) all &= row[static_cast<std::size_t>(x) * 4 + 3];
            opaque = all == 255;
        }
        kept.opaqueFrames.emplace(key, opaque);
        return opaque;
    }

    SDL_Texture* premultipliedFor(SdlTexture& kept, const Bitmap& bitmap) {
        if (kept.premultiplied) return kept.premultiplied;
        const std::size_t n = static_cast<std::size_t>(kept.w) * static_cast<std::size_t>(kept.h);
        std::vector<std::uint8_t> pixels(bitmap.pixels(), bitmap.pixels() + n * 4);
        for (std::size_t i = 0; i < n; ++i) {
            std::uint8_t* p = &pixels[i * 4];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<std::uint8_t>((p[c] * p[3] + 127) / 255);
        }
        SDL_Texture* t = native_->textureOf(pixels.data(), kept.w, kept.h);
        if (!t) return nullptr;
        kept.premultiplied = t;
        return t;
    }

    // The pooled and cached textures go with the renderer.
    // Between frames: the idle layer textures, and every cached shape and mask the last frame did
    // not draw; whatever is needed again is made again.
    void collectUnused() {
        for (auto& p : pool_) {
            native_->destroyTexture(p.target, p.w, p.h);
            native_->destroyTexture(p.upload, p.w, p.h);
        }
        pool_.clear();
        dropScratch();
        forgetShapesNotDrawnSince(0);
    }

    void dropScratch() {
        native_->destroyTexture(scratch_, scratchW_, scratchH_);
        scratch_ = nullptr;
        scratchW_ = scratchH_ = 0;
    }

    void dropPool() {
        for (auto& p : pool_) {
            native_->destroyTexture(p.target, p.w, p.h);
            native_->destroyTexture(p.upload, p.w, p.h);
        }
        pool_.clear();
        dropScratch();
        for (auto& [key, entry] : shapes_) native_->destroyTexture(entry.texture, entry.w, entry.h);
        shapes_.clear();
        for (auto& [key, entry] : masks_) native_->destroyTexture(entry.texture, entry.w, entry.h);
        masks_.clear();
        coverages_.clear();
        for (auto& [key, entry] : scaled_) {
            native_->destroyTexture(entry.texture, entry.w, entry.h);
            native_->textureBytes -= std::min(native_->textureBytes, entry.pixels.size());
        }
        scaled_.clear();
        shapeBytes_ = 0;
        sprites_.clear();
        raster_.clear();
    }

    // Draws what is still queued; the renderer calls it when the stage is drawn.
    void finish() { flushSprites(); }

  private:
    struct Layer {
        SDL_Rect area;  // in base pixels
        SDL_Texture* target = nullptr;
        SDL_Texture* upload = nullptr;
        const Bitmap* mask = nullptr;
        Matrix toMask;  // base pixels to mask pixels
        bool screen = false;
    };
    struct Pooled {
        SDL_Texture* target = nullptr;
        SDL_Texture* upload = nullptr;
        int w = 0, h = 0;
    };

    // ------------------------------------------------------------ masks
    // A masked object's drawing calls, kept until its mask ends; their hash, with the mask's
    // identity and place, says whether the result is the one cached.
    struct Recorded {
        enum Kind { Fill, Shaded, Picture } kind;
        DrawState state;
        std::vector<Point> vertices;
        std::vector<Color> colors;
        Color color;
        const Bitmap* bitmap = nullptr;
        Bounds source, dest;
    };
    struct Recording {
        const Bitmap* mask;
        Matrix toMask;
        SDL_Rect area;
        std::vector<Recorded> calls;
        std::uint64_t hash = 0;
    };
    struct CachedMask {
        SDL_Texture* texture = nullptr;  // the composed result, straight colours
        int w = 0, h = 0;
        std::uint64_t lastFrame = 0;
    };

    static std::uint64_t hashValue(std::uint64_t h, double v) { return hashBytes(&v, sizeof v, h); }
    static std::uint64_t hashState(std::uint64_t h, const DrawState& s) {
        const double m[8] = {s.matrix.a,  s.matrix.b,  s.matrix.c, s.matrix.d,
                             s.matrix.tx, s.matrix.ty, s.alpha,    static_cast<double>(s.blend)};
        return hashBytes(m, sizeof m, h);
    }
    static std::uint64_t hashColor(std::uint64_t h, const Color& c) {
        const double v[4] = {c.r, c.g, c.b, c.a};
        return hashBytes(v, sizeof v, h);
    }

    // True when the call was kept for the recording; false when the recording was given up for it
    // (a screen blend needs a layer of its own), and it is to be drawn now.
    bool record(const DrawState& state, Recorded::Kind kind, std::span<const Point> vertices,
                std::span<const Color> colors, const Color& color, const Bitmap* bitmap, const Bounds& source,
                const Bounds& dest) {
        if (state.blend == BlendMode::Screen) {
            replayRecording();
            return false;
        }
        Recording& rec = *recording_;
        std::uint64_t h = hashState(rec.hash + static_cast<std::uint64_t>(kind) + 1, state);
        h = hashBytes(vertices.data(), vertices.size_bytes(), h);
        for (const Color& c : colors) h = hashColor(h, c);
        h = hashColor(h, color);
        if (bitmap) {
            const std::uint64_t id = bitmap->id();
            h = hashBytes(&id, sizeof id, h);
            const double b[8] = {source.xMin, source.yMin, source.xMax, source.yMax,
                                 dest.xMin,   dest.yMin,   dest.xMax,   dest.yMax};
            h = hashBytes(b, sizeof b, h);
        }
        rec.hash = h;
        rec.calls.push_back(Recorded{kind,
                                     state,
                                     {vertices.begin(), vertices.end()},
                                     {colors.begin(), colors.end()},
                                     color,
                                     bitmap,
                                     source,
                                     dest});
        return true;
    }

    bool beginMaskLayer(const Bitmap* mask, const Matrix& toMask, const SDL_Rect& area) {
        if (!beginLayer(area)) return false;
        layers_.back().mask = mask;
        layers_.back().toMask = toMask;
        return true;
    }

    // The recording drawn into its mask layer after all, which then stays open like any other.
    void replayRecording() {
        if (!recording_) return;
        Recording rec = std::move(*recording_);
        recording_.reset();
        if (!beginMaskLayer(rec.mask, rec.toMask, rec.area)) {
            // Without a layer the masked object is not drawn; its popMask has no layer to end.
            orphanedMask_ = true;
            return;
        }
        replay(rec.calls);
    }

    void replay(const std::vector<Recorded>& calls) {
        for (const Recorded& c : calls) {
            switch (c.kind) {
                case Recorded::Fill:
                    fillTriangles(c.state, c.vertices, c.color);
                    break;
                case Recorded::Shaded:
                    fillShadedTriangles(c.state, c.vertices, c.colors);
                    break;
                case Recorded::Picture:
                    drawBitmap(c.state, *c.bitmap, c.source, c.dest, c.color);
                    break;
            }
        }
        flushSprites();
    }

    void endRecording() {
        Recording rec = std::move(*recording_);
        recording_.reset();
        std::uint64_t key = rec.hash;
        const std::uint64_t maskId = rec.mask->id();
        key = hashBytes(&maskId, sizeof maskId, key);
        const double place[12] = {rec.toMask.a,
                                  rec.toMask.b,
                                  rec.toMask.c,
                                  rec.toMask.d,
                                  rec.toMask.tx,
                                  rec.toMask.ty,
                                  base_.a,
                                  base_.d,
                                  base_.tx,
                                  base_.ty,
                                  static_cast<double>(rec.area.x) * 65536 + rec.area.y,
                                  static_cast<double>(rec.area.w) * 65536 + rec.area.h};
        key = hashBytes(place, sizeof place, key);
        const SDL_Rect there{rec.area.x - originX(), rec.area.y - originY(), rec.area.w, rec.area.h};
        auto it = masks_.find(key);
        if (it != masks_.end() && it->second.texture) {
            it->second.lastFrame = frame_;
            const SDL_Rect all{0, 0, rec.area.w, rec.area.h};
            SDL_RenderCopy(native_->renderer, it->second.texture, &all, &there);
            return;
        }
        if (!beginMaskLayer(rec.mask, rec.toMask, rec.area)) return;
        replay(rec.calls);
        SDL_Texture* keep = nullptr;
        if (it != masks_.end() && it->second.lastFrame < frame_) {
            // Seen unchanged on an earlier frame too: worth a texture of its own.
            keep = native_->makeTexture(SDL_TEXTUREACCESS_STREAMING, rec.area.w, rec.area.h);
            if (keep) {
                it->second.texture = keep;
                it->second.w = rec.area.w;
                it->second.h = rec.area.h;
            }
        }
        if (it == masks_.end())
            masks_[key] = CachedMask{nullptr, 0, 0, frame_};
        else
            it->second.lastFrame = frame_;
        endLayer(keep);
    }

    // A picture turned (or mirrored) on the target: its place (dest under m, in target pixels),
    // its source pixels, colour and alpha.
    struct Turned {
        Matrix m;
        Bounds dest;
        SDL_Rect src;
        SDL_Color color;
        const Bitmap* bitmap = nullptr;
        BlendMode blend = BlendMode::Normal;
    };

    // Runs shorter than this draw one by one through SDL's rotated copy, as single pictures do
    // (frame pieces of a border, a swaying pet); longer ones (particles) as a batch.
    static constexpr std::size_t kBatchFrom = 16;

    // Turned pictures queue while they follow one another with the same texture and mode; anything
    // else drawn, or the end of the frame, draws them first, so the order on the target stays as it
    // was drawn. A run keeps its pictures as they came until it is long enough for a batch; from
    // then on only what the batch needs (corners, source, colour), made as they come.
    void queueSprite(SdlTexture* kept, const Turned& t) {
        if (queued() > 0 && (spriteKept_ != kept || spriteBlend_ != t.blend)) flushSprites();
        spriteKept_ = kept;
        spriteBlend_ = t.blend;
        if (raster_.empty()) {
            sprites_.push_back(t);
            if (sprites_.size() < kBatchFrom) return;
            for (const Turned& queuedEarlier : sprites_) queueRaster(queuedEarlier);
            sprites_.clear();
            return;
        }
        queueRaster(t);
    }

    std::size_t queued() const { return sprites_.size() + raster_.size(); }

    // Written in place, field by field: a record made aside and copied in costs more than the
    // rest of a particle's queueing (its parts are read back before they are all written).
    void queueRaster(const Turned& t) {
        display::RasterSprite& out = raster_.emplace_back();
        const Matrix& m = t.m;
        const Bounds& d = t.dest;
        // Its corners under m: top left, top right, bottom right, bottom left.
        const double xs[4] = {d.xMin, d.xMax, d.xMax, d.xMin}, ys[4] = {d.yMin, d.yMin, d.yMax, d.yMax};
        for (int k = 0; k < 4; ++k) {
            out.x[k] = static_cast<float>(m.a * xs[k] + m.c * ys[k] + m.tx);
            out.y[k] = static_cast<float>(m.b * xs[k] + m.d * ys[k] + m.ty);
        }
        out.srcX = t.src.x;
        out.srcY = t.src.y;
        out.srcW = t.src.w;
        out.srcH = t.src.h;
        out.r = t.color.r;
        out.g = t.color.g;
        out.b = t.color.b;
        out.a = t.color.a;
        out.blend = t.blend;
        out.bitmap = t.bitmap;
    }

    void flushSprites() {
        if (queued() == 0) return;
        SDL_Renderer* r = native_->renderer;
        // SDL's texture only for the copies SDL draws.
        auto sdlTexture = [&]() -> SDL_Texture* {
            const Bitmap& bitmap = raster_.empty() ? *sprites_.front().bitmap : *raster_.front().bitmap;
            SDL_Texture* t = spriteBlend_ == BlendMode::Multiply ? premultipliedFor(*spriteKept_, bitmap)
                                                                 : uploaded(*spriteKept_, bitmap);
            if (t) SDL_SetTextureBlendMode(t, sdlBlend(spriteBlend_));
            return t;
        };
        if (raster_.empty()) {
            if (SDL_Surface* surface = directSurface();
                surface && (spriteBlend_ == BlendMode::Normal || spriteBlend_ == BlendMode::Add)) {
                // The headless surface: drawn filtered in one pass, several times sooner than SDL's
                // rotated copy, which makes and blends a new surface for each.
                SDL_RenderFlush(r);
                drawSmoothOnSurface(surface, drawable());
                sprites_.clear();
                return;
            }
            SDL_Texture* texture = sdlTexture();
            if (!texture) {
                sprites_.clear();
                return;
            }
            for (const Turned& t : sprites_) {
                const Matrix& m = t.m;
                const Point centre =
                    m.apply({(t.dest.xMin + t.dest.xMax) / 2, (t.dest.yMin + t.dest.yMax) / 2});
                const double dw = std::hypot(m.a, m.b) * t.dest.width(),
                             dh = std::hypot(m.c, m.d) * t.dest.height();
                const SDL_FRect dst{static_cast<float>(centre.x - dw / 2),
                                    static_cast<float>(centre.y - dh / 2), static_cast<float>(dw),
                                    static_cast<float>(dh)};
                const double angle = std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
                SDL_SetTextureColorMod(texture, t.color.r, t.color.g, t.color.b);
                SDL_SetTextureAlphaMod(texture, t.color.a);
                SDL_RenderCopyExF(r, texture, &t.src, &dst, angle, nullptr,
                                  m.determinant() < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
            }
            sprites_.clear();
            return;
        }
        if (SDL_Surface* surface = directSurface()) {
            // The headless surface: SDL's textured triangles cost several times its rotated copies,
            // so the batch is drawn straight onto the surface's pixels once SDL has drawn what came
            // before.
            SDL_RenderFlush(r);
            drawSpritesOnSurface(surface, drawable());
            raster_.clear();
            return;
        }
        // Many in one geometry call: two textured triangles each, colour and alpha per vertex.
        SDL_Texture* texture = sdlTexture();
        if (!texture) {
            raster_.clear();
            return;
        }
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        spriteVertices_.clear();
        spriteIndices_.clear();
        spriteVertices_.reserve(raster_.size() * 4);
        spriteIndices_.reserve(raster_.size() * 6);
        for (const display::RasterSprite& t : raster_) {
            const int base = static_cast<int>(spriteVertices_.size());
            const float w = static_cast<float>(t.bitmap->width()), h = static_cast<float>(t.bitmap->height());
            const float u0 = static_cast<float>(t.srcX) / w, v0 = static_cast<float>(t.srcY) / h;
            const float u1 = static_cast<float>(t.srcX + t.srcW) / w,
                        v1 = static_cast<float>(t.srcY + t.srcH) / h;
            const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
            const SDL_Color color{t.r, t.g, t.b, t.a};
            for (int i = 0; i < 4; ++i) spriteVertices_.push_back(SDL_Vertex{{t.x[i], t.y[i]}, color, uv[i]});
            for (int k : {0, 1, 2, 0, 2, 3}) spriteIndices_.push_back(base + k);
        }
        SDL_RenderGeometry(r, texture, spriteVertices_.data(), static_cast<int>(spriteVertices_.size()),
                           spriteIndices_.data(), static_cast<int>(spriteIndices_.size()));
        raster_.clear();
    }

    // Runs draw(target) on the surface's pixels, locked, inside `clip`.
    template <class Draw>
    static void onSurfacePixels(SDL_Surface* surface, SDL_Rect clip, Draw&& draw) {
        clip = intersect(clip, SDL_Rect{0, 0, surface->w, surface->h});
        if (clip.w <= 0 || clip.h <= 0) return;
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        draw(display::SpriteRaster::Target{static_cast<std::uint8_t*>(surface->pixels), surface->pitch,
                                           clip.x, clip.y, clip.x + clip.w, clip.y + clip.h});
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }

    // The size of what is drawn on now when the canvas writes its pixels itself: the headless
    // surface, or a layer on it; none in a window or on the texture of an object drawn on its own.
    std::optional<SDL_Point> ownTarget() const {
        if (SDL_Surface* s = directSurface()) return SDL_Point{s->w, s->h};
        const SDL_Surface* s = native_->surface;
        if (!s || baseTarget_ || layers_.empty() || s->format->format != SDL_PIXELFORMAT_ARGB8888)
            return std::nullopt;
        return SDL_Point{layers_.back().area.w, layers_.back().area.h};
    }

    // Runs draw(target, dx, dy) on the pixels of what ownTarget() names, inside the clip, once SDL
    // has drawn what came before; what is drawn at (x, y) of the current target goes at
    // (x - dx, y - dy) of `target`. A layer's pixels within `box` (current target pixels) are read,
    // drawn on and written back, so its pictures need no SDL texture. Returns what draw returned
    // (true when nothing of the box shows).
    template <class Draw>
    bool onOwnPixels(const SDL_Rect& box, Draw&& draw) {
        SDL_Renderer* r = native_->renderer;
        SDL_RenderFlush(r);
        if (SDL_Surface* surface = directSurface()) {
            bool drawn = false;
            onSurfacePixels(surface, drawable(),
                            [&](const display::SpriteRaster::Target& target) { drawn = draw(target, 0, 0); });
            return drawn;
        }
        if (layers_.empty()) return false;
        SDL_Rect clip = drawable();
        clip.x -= originX();
        clip.y -= originY();
        const SDL_Rect there = intersect(box, clip);
        if (there.w <= 0 || there.h <= 0) return true;
        const int pitch = there.w * 4;
        pixels_.resize(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(there.h));
        if (SDL_RenderReadPixels(r, &there, SDL_PIXELFORMAT_ARGB8888, pixels_.data(), pitch) != 0)
            return false;
        if (!draw(display::SpriteRaster::Target{pixels_.data(), pitch, 0, 0, there.w, there.h}, there.x,
                  there.y))
            return false;
        return SDL_UpdateTexture(layers_.back().target, &there, pixels_.data(), pitch) == 0;
    }

    // A picture at its size (RGBA bytes, `pitch` from a row to the next) written straight onto the
    // pixels ownTarget() names at (x, y) with the sums SDL's copy of its texture would use.
    void blendOwn(const std::uint8_t* rgba, int pitch, int w, int h, bool targetOrder, int x, int y,
                  Uint8 alpha, BlendMode blend) {
        onOwnPixels({x, y, w, h}, [&](const display::SpriteRaster::Target& target, int dx, int dy) {
            display::blendPicture(target, {rgba, pitch, w, h, targetOrder}, x - dx, y - dy, alpha,
                                  blend == BlendMode::Add);
            return true;
        });
    }

    // The short run written straight onto the surface's pixels, filtered, inside `clip`.
    void drawSmoothOnSurface(SDL_Surface* surface, SDL_Rect clip) {
        onSurfacePixels(surface, clip, [&](const display::SpriteRaster::Target& target) {
            for (const Turned& t : sprites_) {
                queueRaster(t);
                smoothSprites_.draw(target, raster_.back());
                raster_.pop_back();
            }
        });
    }

    // The batch written straight onto the surface's pixels, inside `clip`.
    void drawSpritesOnSurface(SDL_Surface* surface, SDL_Rect clip) {
        onSurfacePixels(surface, clip, [&](const display::SpriteRaster::Target& target) {
            spriteRaster_.draw(target, raster_);
        });
    }

    // The two triangles in buffer_, when they tile an axis-aligned rectangle in one opaque colour,
    // written without blending (SDL fills such a pair as a rectangle anyway; opaque, blending
    // changes nothing but the time).
    bool fillOpaqueRect() {
        if (buffer_[0].color.a != 255) return false;
        const std::optional<SDL_FRect> rect = bufferRectangle();
        if (!rect) return false;
        const SDL_Color c = buffer_[0].color;
        SDL_Renderer* r = native_->renderer;
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &*rect);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        return true;
    }

    // A translucent rectangle in one colour on the headless surface, written straight onto its
    // pixels: SDL blends such a fill a pixel at a time, blendFill does its sums four at a time. SDL
    // truncates the corner and the size (at least a pixel each). It takes two triangles for a
    // rectangle only when they share the diagonal from the top left; the other pair (a mirrored
    // rectangle) it rasterises as triangles over the same pixels, now and then blending one of the
    // diagonal twice: here it is the same single fill.
    bool blendRectOnSurface() {
        SDL_Surface* surface = directSurface();
        if (!surface) return false;
        const std::optional<SDL_FRect> rect = bufferRectangle();
        if (!rect) return false;
        SDL_RenderFlush(native_->renderer);
        const SDL_Rect clip = intersect(drawable(), SDL_Rect{0, 0, surface->w, surface->h});
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
        const SDL_Color c = buffer_[0].color;
        display::blendFill({static_cast<std::uint8_t*>(surface->pixels), surface->pitch, clip.x, clip.y,
                            clip.x + clip.w, clip.y + clip.h},
                           static_cast<int>(rect->x), static_cast<int>(rect->y),
                           std::max(static_cast<int>(rect->w), 1), std::max(static_cast<int>(rect->h), 1),
                           {c.r, c.g, c.b, c.a});
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        return true;
    }

    // The axis-aligned rectangle the buffer's two triangles make in one colour, if they do.
    std::optional<SDL_FRect> bufferRectangle() const {
        if (buffer_.size() != 6) return std::nullopt;
        const SDL_Color c = buffer_[0].color;
        float x0 = buffer_[0].position.x, x1 = x0, y0 = buffer_[0].position.y, y1 = y0;
        for (const SDL_Vertex& v : buffer_) {
            if (v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a)
                return std::nullopt;
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
        }
        if (!(x1 > x0 && y1 > y0)) return std::nullopt;
        auto corner = [&](const SDL_Vertex& v) {
            if ((v.position.x != x0 && v.position.x != x1) || (v.position.y != y0 && v.position.y != y1))
                return -1;
            return (v.position.x == x1 ? 1 : 0) + (v.position.y == y1 ? 2 : 0);
        };
        // Each triangle takes three different corners; together they share one diagonal.
        int seen[2] = {0, 0};
        for (int t = 0; t < 2; ++t)
            for (int i = 0; i < 3; ++i) {
                const int k = corner(buffer_[static_cast<std::size_t>(t * 3 + i)]);
                if (k < 0 || (seen[t] & (1 << k))) return std::nullopt;
                seen[t] |= 1 << k;
            }
        const int shared = seen[0] & seen[1];
        if ((seen[0] | seen[1]) != 15 || (shared != (1 | 8) && shared != (2 | 4))) return std::nullopt;
        return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
    }

    // A shape's triangles as last drawn: the texture they make on a transparent ground, drawn at
    // (x, y) of the target. Made on the second frame the very triangles (relative to that whole
    // pixel, so the rasteriser sees the same fractions) are drawn, so a shape that moves or fades
    // every frame never pays for a texture; kept while it is drawn.
    struct CachedShape {
        std::vector<SDL_Vertex> vertices;  // relative to (x, y)
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
        std::uint64_t lastFrame = 0;
        // When every pixel it covers within its bounding box is opaque (a rectangle's gradient),
        // that box, copied without blending; else empty.
        SDL_Rect opaque{0, 0, 0, 0};
    };

    static std::uint64_t hashBytes(const void* data, std::size_t n,
                                   std::uint64_t h = 1469598103934665603ull) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
        return h;
    }

    bool drawCachedShape() {
        // Below 0 the rasteriser's rounding of a coordinate is not that of the same coordinate moved
        // onto the texture; such shapes draw directly.
        float x0 = buffer_[0].position.x, x1 = x0, y0 = buffer_[0].position.y, y1 = y0;
        bool translucent = false;
        for (const SDL_Vertex& v : buffer_) {
            x0 = std::min(x0, v.position.x);
            x1 = std::max(x1, v.position.x);
            y0 = std::min(y0, v.position.y);
            y1 = std::max(y1, v.position.y);
            translucent = translucent || v.color.a != 255;
        }
        if (!(x0 >= 0 && y0 >= 0 && x1 < 16384 && y1 < 16384)) return false;
        // SDL fills a translucent rectangle directly, as fast as copying it.
        if (translucent && bufferRectangle()) return false;
        const int x = static_cast<int>(std::floor(x0)), y = static_cast<int>(std::floor(y0));
        const int w = static_cast<int>(std::ceil(x1)) - x + 1, h = static_cast<int>(std::ceil(y1)) - y + 1;
        constexpr std::size_t kMostBytes = 64u << 20;
        const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        if (bytes > kMostBytes / 4) return false;
        relative_.resize(buffer_.size());
        for (std::size_t i = 0; i < buffer_.size(); ++i) {
            relative_[i] = buffer_[i];
            relative_[i].position.x -= static_cast<float>(x);
            relative_[i].position.y -= static_cast<float>(y);
        }
        // SDL blends a translucent triangle through a surface of its own as large as its bounding
        // box (a rounded panel's fan costs many times its area), so translucent shapes always go
        // through one texture: the kept one, or a scratch one until the shape has stayed a frame.
        const std::size_t size = relative_.size() * sizeof(SDL_Vertex);
        const std::uint64_t key = hashBytes(
            relative_.data(), size, static_cast<std::uint64_t>(w) << 32 | static_cast<std::uint32_t>(h));
        auto it = shapes_.find(key);
        if (it == shapes_.end() || it->second.vertices.size() != relative_.size() ||
            std::memcmp(it->second.vertices.data(), relative_.data(), size) != 0) {
            // First seen (or a rare clash of keys): drawn directly this time, remembered.
            if (it != shapes_.end()) {
                native_->destroyTexture(it->second.texture, it->second.w, it->second.h);
                shapeBytes_ -=
                    it->second.texture ? static_cast<std::size_t>(it->second.w) * it->second.h * 4 : 0;
            }
            CachedShape& entry = shapes_[key];
            entry = CachedShape{relative_, nullptr, x, y, w, h, frame_};
            return translucent && drawThroughScratch(x, y, w, h);
        }
        CachedShape& entry = it->second;
        if (!entry.texture) {
            if (entry.lastFrame == frame_ || shapeBytes_ + bytes > kMostBytes)
                return translucent && drawThroughScratch(x, y, w, h);
            entry.texture = makeShapeTexture(entry, translucent);
            if (!entry.texture) return translucent && drawThroughScratch(x, y, w, h);
            shapeBytes_ += bytes;
        }
        entry.lastFrame = frame_;
        if (entry.opaque.w > 0) {
            const SDL_Rect dst{x + entry.opaque.x, y + entry.opaque.y, entry.opaque.w, entry.opaque.h};
            SDL_RenderCopy(native_->renderer, entry.texture, &entry.opaque, &dst);
            return true;
        }
        const SDL_Rect dst{x, y, w, h};
        SDL_RenderCopy(native_->renderer, entry.texture, nullptr, &dst);
        return true;
    }

    // relative_'s triangles written unblended onto the scratch texture and blended from there at
    // (x, y): what the cached texture of the same triangles gives.
    bool drawThroughScratch(int x, int y, int w, int h) {
        SDL_Renderer* r = native_->renderer;
        if (!scratch_ || scratchW_ < w || scratchH_ < h) {
            native_->destroyTexture(scratch_, scratchW_, scratchH_);
            // Grown in steps, so that a shape growing by a pixel a frame does not make a texture a frame.
            scratchW_ = std::max(scratchW_, (w + 63) / 64 * 64);
            scratchH_ = std::max(scratchH_, (h + 63) / 64 * 64);
            scratch_ = native_->makeTexture(SDL_TEXTUREACCESS_TARGET, scratchW_, scratchH_);
            if (!scratch_) {
                scratchW_ = scratchH_ = 0;
                return false;
            }
            SDL_SetTextureBlendMode(scratch_, SDL_BLENDMODE_BLEND);
        }
        const SDL_Rect area{0, 0, w, h};
        SDL_SetRenderTarget(r, scratch_);
        SDL_RenderSetClipRect(r, &area);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderFillRect(r, &area);
        SDL_RenderGeometry(r, nullptr, relative_.data(), static_cast<int>(relative_.size()), nullptr, 0);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(r, currentTarget());
        applyClip();
        const SDL_Rect dst{x, y, w, h};
        SDL_RenderCopy(r, scratch_, &area, &dst);
        return true;
    }

    // Makes t (a target texture) what is drawn on, unclipped and cleared to transparent, with `mode`
    // the draw blend mode after; whoever calls it sets the target and clip back.
    void drawOnCleared(SDL_Texture* t, SDL_BlendMode mode = SDL_BLENDMODE_BLEND) {
        SDL_Renderer* r = native_->renderer;
        SDL_SetRenderTarget(r, t);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, mode);
    }

    // The entry's triangles written unblended onto a transparent texture: straight colours with
    // their alpha, as blending them onto the target would have given.
    SDL_Texture* makeShapeTexture(CachedShape& entry, bool translucent) {
        SDL_Renderer* r = native_->renderer;
        SDL_Texture* t = native_->makeTexture(SDL_TEXTUREACCESS_TARGET, entry.w, entry.h);
        if (!t) return nullptr;
        drawOnCleared(t, SDL_BLENDMODE_NONE);  // the triangles written, not blended
        SDL_RenderGeometry(r, nullptr, entry.vertices.data(), static_cast<int>(entry.vertices.size()),
                           nullptr, 0);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        if (!translucent) entry.opaque = opaqueBox(entry.w, entry.h);
        SDL_SetRenderTarget(r, currentTarget());
        applyClip();
        SDL_SetTextureBlendMode(t, entry.opaque.w > 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        return t;
    }

    // The bounding box of what is drawn on the current target (w x h), when everything inside it is
    // opaque: outside it the pixels are transparent, so copying just the box unblended gives what
    // blending the whole would. Empty otherwise.
    SDL_Rect opaqueBox(int w, int h) {
        pixels_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        const SDL_Rect all{0, 0, w, h};
        if (SDL_RenderReadPixels(native_->renderer, &all, SDL_PIXELFORMAT_BGRA32, pixels_.data(), w * 4) != 0)
            return {0, 0, 0, 0};
        int x0 = w, y0 = h, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (pixels_[(static_cast<std::size_t>(y) * w + x) * 4 + 3] != 0) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y);
                }
        if (x1 < x0) return {0, 0, 0, 0};
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (pixels_[(static_cast<std::size_t>(y) * w + x) * 4 + 3] != 255) return {0, 0, 0, 0};
        return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    }

    // A bitmap's source rectangle scaled to w x h pixels, kept from the second frame it is drawn
    // at that size; nothing before, or when it cannot be made. Drawn on the headless surface it is
    // kept as RGBA bytes, elsewhere as a texture (made from the bytes when they exist).
    struct ScaledPicture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        std::uint64_t lastFrame = 0;
        std::vector<std::uint8_t> pixels;
    };

    // The largest scaled copy made for one draw alone (not kept).
    static constexpr std::size_t kMostScaledBytes = 16u << 20;

    ScaledPicture* scaledFor(const Bitmap& bitmap, SdlTexture& kept, bool multiply, const SDL_Rect& src,
                             int w, int h, SDL_Color tint, bool asPixels) {
        const std::int64_t parts[8] = {static_cast<std::int64_t>(bitmap.id()),
                                       multiply,
                                       src.x,
                                       src.y,
                                       src.w,
                                       src.h,
                                       static_cast<std::int64_t>(w) << 32 | h,
                                       tint.r << 16 | tint.g << 8 | tint.b};
        const std::uint64_t key = hashBytes(parts, sizeof parts);
        auto it = scaled_.find(key);
        if (it == scaled_.end()) {
            scaled_[key] = ScaledPicture{nullptr, w, h, frame_, {}};
            return nullptr;
        }
        ScaledPicture& entry = it->second;
        constexpr std::size_t kMostBytes = 64u << 20;
        const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
        if (asPixels ? entry.pixels.empty() : !entry.texture) {
            // A texture made already (drawn in a layer before) still serves until the bytes exist.
            ScaledPicture* fallback = entry.texture ? &entry : nullptr;
            if (entry.lastFrame == frame_ || shapeBytes_ + bytes > kMostBytes) {
                entry.lastFrame = frame_;
                return fallback;
            }
            if (asPixels) {
                // Made here as SDL's scaled copy of it onto a texture samples and tints it (the
                // picture's own bytes are the texture's, red and blue swapped).
                entry.pixels.resize(bytes);
                const int pitch = bitmap.width() * 4;
                display::scalePicture({bitmap.pixels() + static_cast<std::ptrdiff_t>(src.y) * pitch +
                                           static_cast<std::ptrdiff_t>(src.x) * 4,
                                       pitch, src.w, src.h, true},
                                      w, h, {tint.r, tint.g, tint.b, 255}, entry.pixels.data());
                native_->textureBytes += bytes;  // picture memory as a texture's would be
            } else if (!entry.pixels.empty()) {
                SDL_Texture* t = native_->makeTexture(SDL_TEXTUREACCESS_STATIC, w, h, SDL_PIXELFORMAT_RGBA32);
                if (t && SDL_UpdateTexture(t, nullptr, entry.pixels.data(), w * 4) != 0) {
                    native_->destroyTexture(t, w, h);
                    t = nullptr;
                }
                if (!t) return nullptr;
                entry.texture = t;
            } else {
                SDL_Texture* texture = multiply ? premultipliedFor(kept, bitmap) : uploaded(kept, bitmap);
                SDL_Texture* t = texture ? scaleOnTexture(texture, src, w, h, tint) : nullptr;
                if (!t) return nullptr;
                entry.texture = t;
            }
            shapeBytes_ += bytes;
        }
        entry.lastFrame = frame_;
        return &entry;
    }

    // The source rectangle scaled to w x h pixels on a texture of its own, by SDL's scaled copy.
    SDL_Texture* scaleOnTexture(SDL_Texture* texture, const SDL_Rect& src, int w, int h, SDL_Color tint) {
        SDL_Renderer* r = native_->renderer;
        // In RGBA byte order, unlike the output's, so that SDL's copies of it round as its scaled
        // copies do; its sums for either order are in PictureBlend.hpp.
        SDL_Texture* t = native_->makeTexture(SDL_TEXTUREACCESS_TARGET, w, h, SDL_PIXELFORMAT_RGBA32);
        if (!t) return nullptr;
        drawOnCleared(t);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_RenderCopy(r, texture, &src, nullptr);
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetRenderTarget(r, currentTarget());
        applyClip();
        return t;
    }

    // Shapes, scaled pictures and masks not drawn for a while give their textures back; the first two
    // count against the shape budget.
    void forgetUnusedShapes() {
        constexpr std::uint64_t kKeptFrames = 120;
        if (frame_ % 30 != 0) return;
        forgetShapesNotDrawnSince(kKeptFrames);
    }

    // A mask's coverage table, kept while frames use it: a masked object that moves is composed
    // anew every frame, its mask need not be.
    struct KeptCoverage {
        std::unique_ptr<display::MaskCoverage> coverage;
        std::uint64_t lastFrame = 0;
        SDL_Texture* texture = nullptr;  // none; for forgetUnused
        int w = 0, h = 0;
    };

    const display::MaskCoverage& coverageOf(const Bitmap& mask) {
        KeptCoverage& kept = coverages_[mask.id()];
        if (!kept.coverage) kept.coverage = std::make_unique<display::MaskCoverage>(mask);
        kept.lastFrame = frame_;
        return *kept.coverage;
    }

    void forgetShapesNotDrawnSince(std::uint64_t keptFrames) {
        forgetUnused(coverages_, false, keptFrames);
        forgetUnused(shapes_, true, keptFrames);
        forgetUnused(scaled_, true, keptFrames);
        forgetUnused(masks_, false, keptFrames);
    }

    template <typename Kept>
    void forgetUnused(std::unordered_map<std::uint64_t, Kept>& kept, bool budgeted,
                      std::uint64_t keptFrames) {
        for (auto it = kept.begin(); it != kept.end();) {
            if (it->second.lastFrame + keptFrames >= frame_) {
                ++it;
                continue;
            }
            if (it->second.texture) {
                native_->destroyTexture(it->second.texture, it->second.w, it->second.h);
                if (budgeted) shapeBytes_ -= static_cast<std::size_t>(it->second.w) * it->second.h * 4;
            }
            if constexpr (requires { it->second.pixels; }) {
                if (budgeted) shapeBytes_ -= it->second.pixels.size();
                native_->textureBytes -= std::min(native_->textureBytes, it->second.pixels.size());
            }
            it = kept.erase(it);
        }
    }

    // What can be drawn on now, in base pixels: the current target within every clip.
    SDL_Rect drawable() const {
        SDL_Rect area = layers_.empty() ? SDL_Rect{0, 0, baseW_, baseH_} : layers_.back().area;
        for (const auto& c : clips_) area = intersect(area, c);
        return area;
    }

    // The headless output's pixels, when they are what is drawn on now (not a layer, nor the
    // texture of an object drawn on its own): what the canvas may write straight onto.
    SDL_Surface* directSurface() const {
        SDL_Surface* s = native_->surface;
        if (!s || baseTarget_ || !layers_.empty() || s->format->format != SDL_PIXELFORMAT_ARGB8888)
            return nullptr;
        return s;
    }

    SDL_Texture* currentTarget() const { return layers_.empty() ? baseTarget_ : layers_.back().target; }
    int originX() const { return layers_.empty() ? 0 : layers_.back().area.x; }
    int originY() const { return layers_.empty() ? 0 : layers_.back().area.y; }

    void updateMatrix() { toPixels_ = Matrix::translation(-originX(), -originY()) * base_; }

    void applyClip() {
        SDL_Renderer* r = native_->renderer;
        if (!r) return;
        if (clips_.empty()) {
            SDL_RenderSetClipRect(r, nullptr);
            return;
        }
        SDL_Rect area = drawable();
        area.x -= originX();
        area.y -= originY();
        if (area.w <= 0 || area.h <= 0) area = {0, 0, 0, 0};
        // An empty clip rectangle means none to SDL: clip to one pixel off the target instead.
        if (area.w == 0) area = {-2, -2, 1, 1};
        SDL_RenderSetClipRect(r, &area);
    }

    void submitGeometry(BlendMode blend) {
        SDL_Renderer* r = native_->renderer;
        if (blend == BlendMode::Normal) {
            SDL_RenderGeometry(r, nullptr, buffer_.data(), static_cast<int>(buffer_.size()), nullptr, 0);
            return;
        }
        // SDL's software renderer turns two triangles that make a rectangle into a filled rectangle
        // and then loses the blend mode: one triangle at a time keeps it.
        SDL_SetRenderDrawBlendMode(r, sdlBlend(blend));
        for (std::size_t i = 0; i + 3 <= buffer_.size(); i += 3)
            SDL_RenderGeometry(r, nullptr, buffer_.data() + i, 3, nullptr, 0);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }

    Pooled* pooled(std::size_t depth, int w, int h) {
        if (pool_.size() <= depth) pool_.resize(depth + 1);
        Pooled& p = pool_[depth];
        if (p.target && p.w >= w && p.h >= h) return &p;
        native_->destroyTexture(p.target, p.w, p.h);
        native_->destroyTexture(p.upload, p.w, p.h);
        // Grown in steps so that a layer changing size by a pixel does not make new textures.
        const int nw = std::max(p.w, (w + 63) / 64 * 64), nh = std::max(p.h, (h + 63) / 64 * 64);
        p = {native_->makeTexture(SDL_TEXTUREACCESS_TARGET, nw, nh),
             native_->makeTexture(SDL_TEXTUREACCESS_STREAMING, nw, nh), nw, nh};
        if (!p.target || !p.upload) {
            native_->destroyTexture(p.target, nw, nh);
            native_->destroyTexture(p.upload, nw, nh);
            p = {};
            return nullptr;
        }
        return &p;
    }

    bool beginLayer(const SDL_Rect& area) {
        Pooled* p = pooled(layers_.size(), area.w, area.h);
        if (!p) return false;
        Layer layer;
        layer.area = area;
        layer.target = p->target;
        layer.upload = p->upload;
        layers_.push_back(layer);
        drawOnCleared(layer.target);
        updateMatrix();
        applyClip();
        return true;
    }

    bool beginScreen(const DrawState& state, std::span<const Point> vertices) {
        Bounds b;
        const Matrix toBase = base_ * state.matrix;
        for (const Point& v : vertices) b.add(toBase.apply(v));
        SDL_Rect area = intersect(pixelsOf(b), drawable());
        if (area.w <= 0 || area.h <= 0) return false;
        if (!beginLayer(area)) return false;
        layers_.back().screen = true;
        return true;
    }

    // Ends the innermost layer; the result goes through `keep` (a streaming texture of the
    // layer's size) when one is given, which then holds it.
    void endLayer(SDL_Texture* keep = nullptr) {
        if (layers_.empty()) return;
        SDL_Renderer* r = native_->renderer;
        const Layer layer = layers_.back();
        const int w = layer.area.w, h = layer.area.h;
        const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
        pixels_.resize(n * 4);
        const SDL_Rect all{0, 0, w, h};
        const bool read = SDL_RenderReadPixels(r, &all, SDL_PIXELFORMAT_BGRA32, pixels_.data(), w * 4) == 0;
        layers_.pop_back();
        SDL_SetRenderTarget(r, currentTarget());
        updateMatrix();
        applyClip();
        if (!read) return;
        const SDL_Rect there{layer.area.x - originX(), layer.area.y - originY(), w, h};
        if (layer.screen) {
            // s + d - s d on premultiplied colours, alpha alike, written over what lies below.
            below_.resize(n * 4);
            if (SDL_RenderReadPixels(r, &there, SDL_PIXELFORMAT_BGRA32, below_.data(), w * 4) != 0) return;
            for (std::size_t i = 0; i < n * 4; ++i) {
                const unsigned s = pixels_[i], d = below_[i];
                pixels_[i] = static_cast<std::uint8_t>(s + d - (s * d + 127) / 255);
            }
            SDL_UpdateTexture(layer.upload, &all, pixels_.data(), w * 4);
            SDL_SetTextureBlendMode(layer.upload, SDL_BLENDMODE_NONE);
        } else {
            if (layer.mask)
                display::applyMaskCoverage(pixels_.data(), w, h, layer.area.x, layer.area.y,
                                           coverageOf(*layer.mask), *layer.mask, layer.toMask);
            // Blended over what lies below as straight colours.
            unpremultiply(pixels_.data(), n);
            SDL_Texture* out = keep ? keep : layer.upload;
            SDL_UpdateTexture(out, &all, pixels_.data(), w * 4);
            SDL_SetTextureBlendMode(out, SDL_BLENDMODE_BLEND);
            SDL_SetTextureColorMod(out, 255, 255, 255);
            SDL_SetTextureAlphaMod(out, 255);
            SDL_RenderCopy(r, out, &all, &there);
            return;
        }
        SDL_SetTextureColorMod(layer.upload, 255, 255, 255);
        SDL_SetTextureAlphaMod(layer.upload, 255);
        SDL_RenderCopy(r, layer.upload, &all, &there);
    }

    std::shared_ptr<Native> native_;
    std::uint64_t id_;
    double scale_ = 1;
    Matrix base_;
    Matrix toPixels_;
    SDL_Texture* baseTarget_ = nullptr;
    int baseW_ = 0, baseH_ = 0;
    std::vector<Layer> layers_;
    std::vector<SDL_Rect> clips_;
    std::vector<Pooled> pool_;
    std::vector<SDL_Vertex> buffer_;
    std::vector<SDL_Vertex> relative_;
    std::unordered_map<std::uint64_t, CachedShape> shapes_;
    std::size_t shapeBytes_ = 0;
    SDL_Texture* scratch_ = nullptr;
    int scratchW_ = 0, scratchH_ = 0;
    std::uint64_t frame_ = 0;
    std::vector<Turned> sprites_;
    SdlTexture* spriteKept_ = nullptr;
    BlendMode spriteBlend_ = BlendMode::Normal;
    std::vector<SDL_Vertex> spriteVertices_;
    std::vector<int> spriteIndices_;
    std::vector<display::RasterSprite> raster_;
    display::SpriteRaster spriteRaster_;
    display::SmoothSprite smoothSprites_;
    std::optional<Recording> recording_;
    bool orphanedMask_ = false;  // a recorded mask whose layer could not be made (only at the top)
    std::unordered_map<std::uint64_t, CachedMask> masks_;
    std::unordered_map<std::uint64_t, ScaledPicture> scaled_;
    std::unordered_map<std::uint64_t, KeptCoverage> coverages_;
    std::vector<std::uint8_t> pixels_;
    std::vector<std::uint8_t> below_;
};

ContentArea areaFor(const display::Stage& stage, SDL_Renderer* r) {
    ContentArea area = stage.contentArea();
    int w = 0, h = 0;
    if (r && SDL_GetRendererOutputSize(r, &w, &h) == 0) {
        area.pixelWidth = w;
        area.pixelHeight = h;
    }
    return area;
}

// A window of another shape than the content shows bars beside it or above and below it. Screens
// are laid out in the content area; what reaches beyond it (a scene sliding in or out, a backdrop
// sized for a wider phone) reads as a stray piece of the game in a desktop window, so the bars stay
// black.
void coverBars(SDL_Renderer* r, const ContentArea& area) {
    const int left = static_cast<int>(std::floor(area.toPixelX(0)));
    const int right = static_cast<int>(std::ceil(area.toPixelX(area.contentWidth)));
    const int top = static_cast<int>(std::floor(area.toPixelY(0)));
    const int bottom = static_cast<int>(std::ceil(area.toPixelY(area.contentHeight)));
    const int width = static_cast<int>(area.pixelWidth), height = static_cast<int>(area.pixelHeight);
    if (left <= 0 && top <= 0 && right >= width && bottom >= height) return;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    const SDL_Rect bars[] = {{0, 0, left, height},
                             {right, 0, width - right, height},
                             {0, 0, width, top},
                             {0, bottom, width, height - bottom}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(r, &bar);
}

bool saveBitmap(const std::shared_ptr<Bitmap>& bitmap, const std::filesystem::path& file) {
    return bitmap && bitmap->saveFile(file);
}

}  // namespace

struct Renderer::Impl {
    std::shared_ptr<Native> native;
    std::uint64_t id = nextRendererId();
    SdlCanvas canvas;
    explicit Impl(std::shared_ptr<Native> n) : native(n), canvas(n, id) {}

    // Draws into a texture covering a content rectangle at the output's pixels per unit and reads it
    // back; the background is transparent, or opaque black like the screen's.
    template <typename DrawFn>
    std::shared_ptr<Bitmap> offscreen(const display::Stage& stage, const Bounds& content, bool opaque,
                                      DrawFn&& draw) {
        SDL_Renderer* r = native->renderer;
        if (!r || content.empty) return nullptr;
        const ContentArea area = areaFor(stage, r);
        const double s = area.scale();
        const Bounds px = Bounds::of(content.xMin * s, content.yMin * s, content.xMax * s, content.yMax * s);
        const SDL_Rect rect = pixelsOf(px);
        constexpr int kLargest = 8192;
        if (rect.w <= 0 || rect.h <= 0 || rect.w > kLargest || rect.h > kLargest) return nullptr;
        SDL_Texture* target = native->makeTexture(SDL_TEXTUREACCESS_TARGET, rect.w, rect.h);
        if (!target) return nullptr;
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        SDL_SetRenderTarget(r, target);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 0, 0, 0, opaque ? 255 : 0);
        SDL_RenderClear(r);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        canvas.begin(target, rect.w, rect.h,
                     Matrix{s, 0, 0, s, -static_cast<double>(rect.x), -static_cast<double>(rect.y)}, s);
        draw(canvas);
        canvas.finish();
        auto bitmap = std::make_shared<Bitmap>(rect.w, rect.h);
        const bool read =
            SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, bitmap->pixels(), rect.w * 4) == 0;
        SDL_SetRenderTarget(r, previous);
        native->destroyTexture(target, rect.w, rect.h);
        if (!read) return nullptr;
        unpremultiply(bitmap->pixels(), static_cast<std::size_t>(rect.w) * rect.h);
        return bitmap;
    }
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Renderer::~Renderer() {
    release();
}

std::shared_ptr<Renderer> Renderer::createSoftware(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    auto native = std::make_shared<Native>();
    const std::size_t pitch = static_cast<std::size_t>(pixelWidth) * 4;
    if (pitch > static_cast<std::size_t>(std::numeric_limits<int>::max())) return nullptr;
    native->pixels = std::make_shared<SurfacePixels>(pitch * static_cast<std::size_t>(pixelHeight));
    if (!native->pixels->data()) return nullptr;
    native->surface = SDL_CreateRGBSurfaceWithFormatFrom(native->pixels->data(), pixelWidth, pixelHeight, 32,
                                                         static_cast<int>(pitch), SDL_PIXELFORMAT_ARGB8888);
    if (!native->surface) return nullptr;
    runInBackground([pixels = std::weak_ptr<const SurfacePixels>(native->pixels)] {
        if (auto p = pixels.lock()) p->populate();
    });
    native->renderer = SDL_CreateSoftwareRenderer(native->surface);
    if (!native->renderer) return nullptr;
    native->software = true;
    native->name = "software";
    return std::make_shared<Renderer>(std::make_unique<Impl>(native));
}

std::uint64_t Renderer::id() const {
    return impl_->id;
}

int Renderer::pixelWidth() const {
    int w = 0, h = 0;
    if (impl_->native->renderer) SDL_GetRendererOutputSize(impl_->native->renderer, &w, &h);
    return w;
}

int Renderer::pixelHeight() const {
    int w = 0, h = 0;
    if (impl_->native->renderer) SDL_GetRendererOutputSize(impl_->native->renderer, &w, &h);
    return h;
}

bool Renderer::isSoftware() const {
    return impl_->native->software;
}
const char* Renderer::name() const {
    return impl_->native->name.c_str();
}

std::size_t Renderer::textureMemory() const {
    return impl_->native->textureBytes;
}

void Renderer::draw(const display::Stage& stage) {
    SDL_Renderer* r = impl_->native->renderer;
    if (!r) return;
    const ContentArea area = areaFor(stage, r);
    impl_->canvas.begin(nullptr, static_cast<int>(area.pixelWidth), static_cast<int>(area.pixelHeight),
                        SdlCanvas::areaMatrix(area), area.scale());
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // Untextured triangles blend with the draw blend mode.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    stage.draw(impl_->canvas);
    impl_->canvas.finish();
    SDL_RenderSetClipRect(r, nullptr);
    coverBars(r, area);
    SDL_RenderFlush(r);
}

void Renderer::present() {
    if (impl_->native->renderer && !impl_->native->surface) SDL_RenderPresent(impl_->native->renderer);
}

std::shared_ptr<Bitmap> Renderer::readContent(const display::Stage& stage) {
    SDL_Renderer* r = impl_->native->renderer;
    if (!r) return nullptr;
    const ContentArea area = areaFor(stage, r);
    const int outW = static_cast<int>(area.pixelWidth), outH = static_cast<int>(area.pixelHeight);
    int x0 = static_cast<int>(std::lround(area.toPixelX(0)));
    int y0 = static_cast<int>(std::lround(area.toPixelY(0)));
    int x1 = static_cast<int>(std::lround(area.toPixelX(area.contentWidth)));
    int y1 = static_cast<int>(std::lround(area.toPixelY(area.contentHeight)));
    x0 = std::clamp(x0, 0, outW);
    x1 = std::clamp(x1, 0, outW);
    y0 = std::clamp(y0, 0, outH);
    y1 = std::clamp(y1, 0, outH);
    if (x1 <= x0 || y1 <= y0) return nullptr;
    auto bitmap = std::make_shared<Bitmap>(x1 - x0, y1 - y0);
    SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    if (SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_RGBA32, bitmap->pixels(), rect.w * 4) != 0)
        return nullptr;
    return bitmap;
}

bool Renderer::saveContentPng(const display::Stage& stage, const std::filesystem::path& file) {
    auto bitmap = readContent(stage);
    return bitmap && bitmap->savePng(file);
}

std::shared_ptr<Bitmap> Renderer::captureBounds(const display::Stage& stage, const Bounds& content) {
    return impl_->offscreen(stage, content, true, [&](display::Canvas& canvas) { stage.draw(canvas); });
}

std::shared_ptr<Bitmap> Renderer::renderObject(const display::Stage& stage,
                                               const display::DisplayObject& object) {
    auto parent = object.parent();
    const Matrix above = parent ? parent->contentMatrix() : Matrix{};
    return impl_->offscreen(stage, object.drawnBounds(above * object.localMatrix()), false,
                            [&](display::Canvas& canvas) {
                                object.draw(canvas, DrawState{above, 1});
                            });
}

bool Renderer::saveBounds(const display::Stage& stage, const Bounds& content,
                          const std::filesystem::path& file) {
    return saveBitmap(captureBounds(stage, content), file);
}

bool Renderer::saveObject(const display::Stage& stage, const display::DisplayObject& object,
                          const std::filesystem::path& file) {
    return saveBitmap(renderObject(stage, object), file);
}

void Renderer::collectUnusedTextures() {
    if (!impl_ || !impl_->native || !impl_->native->renderer) return;
    impl_->canvas.collectUnused();
}

void Renderer::release() {
    if (!impl_ || !impl_->native) return;
    impl_->canvas.dropPool();
    impl_->native->release();
}

namespace sdl {

std::shared_ptr<Renderer> rendererForWindow(SDL_Window* window) {
    if (!window) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    auto native = std::make_shared<Native>();
    native->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!native->renderer) native->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!native->renderer) return nullptr;
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(native->renderer, &info) == 0) {
        native->software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        native->name = info.name ? info.name : "";
    }
    return std::make_shared<Renderer>(std::make_unique<Renderer::Impl>(native));
}

SDL_Renderer* nativeRenderer(Renderer& renderer) {
    return renderer.impl().native->renderer;
}

SDL_Texture* textureFor(Renderer& renderer, const Bitmap& bitmap) {
    return renderer.impl().canvas.textureFor(bitmap);
}

}  // namespace sdl

}  // namespace platform
