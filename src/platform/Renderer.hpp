#pragma once

// Draws the stage through SDL2's renderer: into a window (accelerated, or software when no
// accelerated renderer can be had) or, headless, onto a software surface of its own. The content
// area is letterboxed and centred in the output; outside it the output is black.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/display/Bitmap.hpp"
#include "platform/display/Geometry.hpp"

namespace platform {

namespace display {
class Stage;
class Canvas;
class DisplayObject;
}  // namespace display

class Renderer {
  public:
    // A software surface of that many pixels; needs no video driver. Nothing when SDL cannot make it.
    static std::shared_ptr<Renderer> createSoftware(int pixelWidth, int pixelHeight);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Unique for the process; bitmaps keep their textures under it.
    std::uint64_t id() const;
    int pixelWidth() const;
    int pixelHeight() const;
    bool isSoftware() const;
    // A short description, as "software" or "opengl".
    const char* name() const;

    // Clears the output and draws the stage at the content area's place in it.
    void draw(const display::Stage& stage);
    // Shows what was drawn (a window); a surface needs nothing.
    void present();
    // The content area's pixels as last drawn.
    std::shared_ptr<display::Bitmap> readContent(const display::Stage& stage);
    // readContent written as a PNG; false when it cannot be read or written.
    [[nodiscard]] bool saveContentPng(const display::Stage& stage, const std::filesystem::path& file);

    // A rectangle of the screen in content units as the stage draws now, at the output's pixels per
    // content unit; black where nothing is drawn. Nothing when it is empty or cannot be made.
    std::shared_ptr<display::Bitmap> captureBounds(const display::Stage& stage,
                                                   const display::Bounds& content);
    // The object alone, as it stands on the screen, over a transparent background: its drawn
    // content bounds at the output's pixels per content unit (the stage gives the content area).
    std::shared_ptr<display::Bitmap> renderObject(const display::Stage& stage,
                                                  const display::DisplayObject& object);
    // Those written to a file: a JPEG when its name ends in ".jpg" or ".jpeg", else a PNG.
    [[nodiscard]] bool saveBounds(const display::Stage& stage, const display::Bounds& content,
                                  const std::filesystem::path& file);
    [[nodiscard]] bool saveObject(const display::Stage& stage, const display::DisplayObject& object,
                                  const std::filesystem::path& file);

    // Bytes of the textures the renderer holds now (pictures, texts, their multiply forms, layers).
    std::size_t textureMemory() const;
    // Frees the cached textures that the last frame did not draw and the idle layer textures; the
    // pictures' own textures stay while their bitmaps live. Call it between frames.
    void collectUnusedTextures();

    // Drops the native renderer (its textures with it); afterwards drawing does nothing. The window
    // calls this before it closes.
    void release();

    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    Impl& impl() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
