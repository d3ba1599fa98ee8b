#include "platform/Renderer.hpp"

#include <SDL.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/ContentArea.hpp"
#include "platform/RendererSdl.hpp"
#include "platform/display/Canvas.hpp"
#include "platform/display/Stage.hpp"

namespace platform {

using display::Bitmap;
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

// The native renderer, shared with the textures it made so that a texture outliving its renderer
// knows not to free what the renderer already freed.
struct Native {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // headless: the surface drawn on, owned here
    bool software = false;
    std::string name;

    void release() {
        if (renderer) SDL_DestroyRenderer(renderer);  // frees its textures too
        renderer = nullptr;
        if (surface) SDL_FreeSurface(surface);
        surface = nullptr;
    }
    ~Native() { release(); }
};

struct SdlTexture : display::Texture {
    SDL_Texture* texture = nullptr;
    std::weak_ptr<Native> owner;
    ~SdlTexture() override {
        auto o = owner.lock();
        if (o && o->renderer && texture) SDL_DestroyTexture(texture);
    }
};

Uint8 byte(double v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 255.0)));
}

class SdlCanvas : public display::Canvas {
  public:
    SdlCanvas(std::shared_ptr<Native> native, std::uint64_t id) : native_(std::move(native)), id_(id) {}

    void setArea(const ContentArea& area) {
        const double s = area.scale();
        scale_ = s;
        toPixels_ = Matrix{s, 0, 0, s, -area.screenOriginX() * s, -area.screenOriginY() * s};
    }

    double pixelScale() const override { return scale_; }

    void fillTriangles(const DrawState& state, std::span<const Point> vertices, const Color& color) override {
        SDL_Renderer* r = native_->renderer;
        const Uint8 alpha = byte(color.a * state.alpha);
        if (!r || vertices.size() < 3 || alpha == 0) return;
        const Matrix m = toPixels_ * state.matrix;
        const SDL_Color c{byte(color.r), byte(color.g), byte(color.b), alpha};
        buffer_.clear();
        const std::size_t count = vertices.size() - vertices.size() % 3;
        buffer_.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            Point p = m.apply(vertices[i]);
            buffer_.push_back(SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {0, 0}});
        }
        SDL_RenderGeometry(r, nullptr, buffer_.data(), static_cast<int>(buffer_.size()), nullptr, 0);
    }

    void drawBitmap(const DrawState& state, const Bitmap& bitmap, const Bounds& dest,
                    const Color& modulate) override {
        SDL_Renderer* r = native_->renderer;
        const Uint8 alpha = byte(modulate.a * state.alpha);
        if (!r || dest.empty || alpha == 0) return;
        SDL_Texture* texture = textureFor(bitmap);
        if (!texture) return;
        const Matrix m = toPixels_ * state.matrix;
        const Uint8 red = byte(modulate.r), green = byte(modulate.g), blue = byte(modulate.b);
        constexpr double eps = 1e-9;
        const double w = dest.width(), h = dest.height();
        if (std::abs(m.b) < eps && std::abs(m.c) < eps && m.a > 0 && m.d > 0) {
            SDL_SetTextureColorMod(texture, red, green, blue);
            SDL_SetTextureAlphaMod(texture, alpha);
            SDL_FRect dst{static_cast<float>(m.a * dest.xMin + m.tx),
                          static_cast<float>(m.d * dest.yMin + m.ty), static_cast<float>(m.a * w),
                          static_cast<float>(m.d * h)};
            SDL_RenderCopyF(r, texture, nullptr, &dst);
            return;
        }
        const double sx = std::hypot(m.a, m.b), sy = std::hypot(m.c, m.d);
        if (std::abs(m.a * m.c + m.b * m.d) <= 1e-6 * std::max(1.0, sx * sy) && sx > eps && sy > eps) {
            // Rotation and scale (and a mirror) without shear: SDL's rotated copy does it.
            SDL_SetTextureColorMod(texture, red, green, blue);
            SDL_SetTextureAlphaMod(texture, alpha);
            const Point centre = m.apply({(dest.xMin + dest.xMax) / 2, (dest.yMin + dest.yMax) / 2});
            const double dw = sx * w, dh = sy * h;
            SDL_FRect dst{static_cast<float>(centre.x - dw / 2), static_cast<float>(centre.y - dh / 2),
                          static_cast<float>(dw), static_cast<float>(dh)};
            const double angle = std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
            const SDL_RendererFlip flip = m.determinant() < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
            SDL_RenderCopyExF(r, texture, nullptr, &dst, angle, nullptr, flip);
            return;
        }
        // Sheared by a non-uniformly scaled parent: two textured triangles.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        const SDL_Color c{red, green, blue, alpha};
        const Point corners[4] = {m.apply({dest.xMin, dest.yMin}), m.apply({dest.xMax, dest.yMin}),
                                  m.apply({dest.xMax, dest.yMax}), m.apply({dest.xMin, dest.yMax})};
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = SDL_Vertex{{static_cast<float>(corners[i].x), static_cast<float>(corners[i].y)}, c, uv[i]};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(r, texture, v, 4, indices, 6);
    }

    SDL_Texture* textureFor(const Bitmap& bitmap) {
        if (auto* t = bitmap.texture(id_)) return static_cast<SdlTexture*>(t)->texture;
        SDL_Renderer* r = native_->renderer;
        if (!r || bitmap.width() <= 0 || bitmap.height() <= 0) return nullptr;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(bitmap.pixels()),
                                                                  bitmap.width(), bitmap.height(), 32,
                                                                  bitmap.width() * 4, SDL_PIXELFORMAT_RGBA32);
        if (!surface) return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(r, surface);
        SDL_FreeSurface(surface);
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        auto kept = std::make_shared<SdlTexture>();
        kept->texture = texture;
        kept->owner = native_;
        bitmap.keepTexture(id_, kept);
        return texture;
    }

  private:
    std::shared_ptr<Native> native_;
    std::uint64_t id_;
    double scale_ = 1;
    Matrix toPixels_;
    std::vector<SDL_Vertex> buffer_;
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

}  // namespace

struct Renderer::Impl {
    std::shared_ptr<Native> native;
    std::uint64_t id = nextRendererId();
    SdlCanvas canvas;
    explicit Impl(std::shared_ptr<Native> n) : native(n), canvas(n, id) {}
};

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

Renderer::~Renderer() {
    release();
}

std::shared_ptr<Renderer> Renderer::createSoftware(int pixelWidth, int pixelHeight) {
    if (pixelWidth <= 0 || pixelHeight <= 0) return nullptr;
    auto native = std::make_shared<Native>();
    native->surface =
        SDL_CreateRGBSurfaceWithFormat(0, pixelWidth, pixelHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!native->surface) return nullptr;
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

void Renderer::draw(const display::Stage& stage) {
    SDL_Renderer* r = impl_->native->renderer;
    if (!r) return;
    impl_->canvas.setArea(areaFor(stage, r));
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    // Untextured triangles blend with the draw blend mode.
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    stage.draw(impl_->canvas);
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

void Renderer::release() {
    if (impl_ && impl_->native) impl_->native->release();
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
