#pragma once

// Font files and text rasterising (SDL2_ttf, opened at run time). Fonts are DejaVu from $ZUU_FONT_DIR, else
// /usr/share/fonts/truetype/dejavu. Texts render white on transparent; display objects colour them.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display/Bitmap.hpp"

namespace platform::display {

enum class TextAlign { Left, Center, Right };

namespace fonts {

std::filesystem::path folder();
// "" or "system": DejaVuSans; "systemBold": DejaVuSans-Bold; a path to an existing file; a file of
// that name in the font folder (".ttf" may be left out). Any other name gives the default font,
// with a warning the first time the name is seen.
std::filesystem::path resolve(std::string_view name);
// Makes a name stand for another one (a font of the game for the face that stands in for it);
// resolve looks the name up here first. Affects texts made or given a font afterwards. Names, like
// open faces and the warnings given, belong to the current runtime; without one nothing is kept.
void setAlias(std::string name, std::string face);
// The text at pixelSize; lines break at "\n" and, when wrapWidth > 0, where a line would grow
// wider than wrapWidth pixels. An empty text gives a bitmap one line high and 0 wide. Nothing when
// the font file cannot be opened. The same text in the same face, size, width and alignment gives
// the same bitmap while something holds it (a text and its shadow, one text drawn at two scales).
std::shared_ptr<const Bitmap> render(const std::filesystem::path& font, std::string_view text, int pixelSize,
                                     int wrapWidth, TextAlign align);
// Opens the face of a font file at a pixel size on a worker thread, for texts to come: the first
// to render in it takes it ready, waits for it, or opens it itself if the worker has not begun.
// Within the current runtime; without one it does nothing.
void openAhead(const std::filesystem::path& font, int pixelSize);
// Opens the font library now, which the first text would otherwise do: the launcher calls it on a
// thread of its own while the game starts. Safe on any thread; opened at most once per process.
void preloadFontLibrary();

}  // namespace fonts
}  // namespace platform::display
