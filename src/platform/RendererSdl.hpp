#pragma once

// Private to the platform's SDL code (the renderer, the window, the benchmarks): the native side
// of a Renderer. Nothing outside them includes this header.

#include <SDL.h>

#include <memory>

#include "platform/Renderer.hpp"

namespace platform::sdl {

// A renderer for a window: accelerated when SDL offers one, else software. Nothing when neither
// can be made.
std::shared_ptr<Renderer> rendererForWindow(SDL_Window* window);
// The native renderer, or nothing after release().
SDL_Renderer* nativeRenderer(Renderer& renderer);
// The renderer's texture for a bitmap, made on first use.
SDL_Texture* textureFor(Renderer& renderer, const display::Bitmap& bitmap);

}  // namespace platform::sdl
