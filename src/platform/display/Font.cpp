#include "platform/display/Font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"

namespace platform::display::fonts {

namespace {

namespace fs = std::filesystem;

bool ensureTtf() {
    static bool ready = TTF_WasInit() || TTF_Init() == 0;
    return ready;
}

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

// What the current runtime knows of fonts: the faces it opened (by file and pixel size; opening a
// face is slow next to rendering a line, so a few stay open while the runtime lives), the names it
// gave faces and the names it has warned about.
struct FontState {
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontCloser>> open;
    std::map<std::string, std::string, std::less<>> aliases;
    std::set<std::string, std::less<>> warned;
};

// Without a runtime: a state for the one call, so nothing is kept.
std::shared_ptr<FontState> state() {
    return Runtime::hasCurrent() ? Runtime::current().cache<FontState>() : std::make_shared<FontState>();
}

TTF_Font* openFont(FontState& fonts, const fs::path& file, int pixelSize) {
    auto& open = fonts.open;
    auto key = std::make_pair(file.string(), pixelSize);
    if (auto it = open.find(key); it != open.end()) return it->second.get();
    if (!ensureTtf()) return nullptr;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) return nullptr;
    if (open.size() >= 64) open.clear();
    open[key].reset(font);
    return font;
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

}  // namespace

fs::path folder() {
    if (const char* env = std::getenv("ZUU_FONT_DIR"); env && *env) return env;
    return "/usr/share/fonts/truetype/dejavu";
}

void setAlias(std::string name, std::string face) {
    state()->aliases[std::move(name)] = std::move(face);
}

fs::path resolve(std::string_view name) {
    auto fonts = state();
    const auto& aliases = fonts->aliases;
    if (auto it = aliases.find(name); it != aliases.end() && it->second != name) name = it->second;
    const fs::path dir = folder();
    if (name.empty() || name == "system") return dir / "DejaVuSans.ttf";
    if (name == "systemBold") return dir / "DejaVuSans-Bold.ttf";
    std::error_code ec;
    // Font names come from data: only a plain file name is looked up in the font folder.
    if (name.find('/') == std::string_view::npos && name != "." && name != "..") {
        for (const std::string& candidate : {std::string(name), std::string(name) + ".ttf"}) {
            if (fs::is_regular_file(dir / candidate, ec)) return dir / candidate;
        }
    } else if (fs::is_regular_file(fs::path(name), ec)) {
        return fs::path(name);
    }
    if (!fonts->warned.contains(name)) {
        fonts->warned.emplace(name);
        warn("Text", "font", "no font \"" + std::string(name) + "\"; using the default font");
    }
    return dir / "DejaVuSans.ttf";
}

std::shared_ptr<Bitmap> render(const fs::path& font, std::string_view text, int pixelSize, int wrapWidth,
                               TextAlign align) {
    auto fonts = state();
    TTF_Font* f = openFont(*fonts, font, std::max(1, pixelSize));
    if (!f) return nullptr;
    if (text.empty()) return std::make_shared<Bitmap>(0, TTF_FontLineSkip(f));
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    std::string line(text);
    std::unique_ptr<SDL_Surface, SurfaceDeleter> rendered(TTF_RenderUTF8_Blended_Wrapped(
        f, line.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(std::max(0, wrapWidth))));
    if (!rendered) return std::make_shared<Bitmap>(0, TTF_FontLineSkip(f));
    std::unique_ptr<SDL_Surface, SurfaceDeleter> rgba(
        SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return nullptr;
    auto bitmap = std::make_shared<Bitmap>(rgba->w, rgba->h);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) std::memcpy(bitmap->pixels() + y * row, src + y * rgba->pitch, row);
    return bitmap;
}

}  // namespace platform::display::fonts
