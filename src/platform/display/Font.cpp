#include "platform/display/Font.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/RuntimeLibrary.hpp"
#include "platform/WorkAhead.hpp"

namespace platform::display::fonts {

namespace {

namespace fs = std::filesystem;

// SDL_ttf is opened at run time, not linked: with what it brings (FreeType, HarfBuzz, GLib and
// theirs) it was a tenth of the libraries loaded before main. The launcher opens it on a thread of
// its own while the game starts (preloadFontLibrary), before the first text needs it.
struct TtfApi {
    decltype(&::TTF_WasInit) wasInit = nullptr;
    decltype(&::TTF_Init) init = nullptr;
    decltype(&::TTF_OpenFontRW) openFontRw = nullptr;
    decltype(&::TTF_CloseFont) closeFont = nullptr;
    decltype(&::TTF_FontLineSkip) fontLineSkip = nullptr;
    decltype(&::TTF_SetFontWrappedAlign) setFontWrappedAlign = nullptr;
    decltype(&::TTF_RenderUTF8_Blended_Wrapped) renderBlendedWrapped = nullptr;
    std::string missing;  // why it cannot be used; empty when it can

    static TtfApi open() {
        TtfApi api;
        RuntimeLibrary lib({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"}, "the font library");
        lib.bind(api.wasInit, "TTF_WasInit");
        lib.bind(api.init, "TTF_Init");
        lib.bind(api.openFontRw, "TTF_OpenFontRW");
        lib.bind(api.closeFont, "TTF_CloseFont");
        lib.bind(api.fontLineSkip, "TTF_FontLineSkip");
        lib.bind(api.setFontWrappedAlign, "TTF_SetFontWrappedAlign");
        lib.bind(api.renderBlendedWrapped, "TTF_RenderUTF8_Blended_Wrapped");
        api.missing = lib.missing();
        return api;
    }
};

// Opened once, by the first caller (thread-safe); the calls below are made only when it opened.
const TtfApi& ttf() {
    static const TtfApi api = TtfApi::open();
    return api;
}

// Without the library no text renders; that is said once.
bool ensureTtf() {
    static const bool ready = [] {
        const TtfApi& api = ttf();
        if (!api.missing.empty()) {
            warn("Font", "render", api.missing + "; texts are not drawn");
            return false;
        }
        return api.wasInit() || api.init() == 0;
    }();
    return ready;
}

// FreeType's faces share one library: they are opened and closed one at a time, whatever the thread.
// Each face is used by one thread at a time (a worker opens it ahead, then hands it over).
std::mutex& faceLock() {
    static std::mutex lock;
    return lock;
}

struct FontCloser {
    void operator()(TTF_Font* f) const {
        std::lock_guard lock(faceLock());
        ttf().closeFont(f);
    }
};

// A font file's bytes, read by whoever needs them first, on any thread (one that could not be read
// is tried again next time). FreeType reads faces from them in memory; from the file it would seek
// and read for every table and glyph.
class FontFile {
  public:
    explicit FontFile(fs::path file) : file_(std::move(file)) {}
    std::shared_ptr<const std::string> bytes() {
        std::lock_guard lock(mutex_);
        if (!bytes_)
            if (auto read = Files::read(file_); read && !read->empty())
                bytes_ = std::make_shared<const std::string>(std::move(*read));
        return bytes_;
    }

  private:
    const fs::path file_;
    std::mutex mutex_;
    std::shared_ptr<const std::string> bytes_;
};

// A face at one pixel size, with the bytes it reads.
struct Face {
    std::shared_ptr<const std::string> bytes;
    std::unique_ptr<TTF_Font, FontCloser> font;  // last: closed before the bytes go
};

std::shared_ptr<Face> openFace(FontFile& file, int pixelSize) {
    auto bytes = file.bytes();
    if (!bytes || !ensureTtf()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    if (!rw) return nullptr;
    auto face = std::make_shared<Face>();
    face->bytes = std::move(bytes);
    std::lock_guard lock(faceLock());
    face->font.reset(ttf().openFontRw(rw, 1, pixelSize));
    return face->font ? face : nullptr;
}

// What the current runtime knows of fonts: the font files it read, the faces it opened (by file
// and pixel size; opening a face is slow next to rendering a line, so a few stay open while the
// runtime lives) or is opening ahead, the names it gave faces and resolved, the names it has warned
// about and the texts it rendered.
struct FontState {
    std::map<std::string, std::shared_ptr<FontFile>, std::less<>> files;
    std::map<std::pair<std::string, int>, std::shared_ptr<Face>> open;
    // Faces a worker opens ahead; the first text to want one takes it.
    std::map<std::pair<std::string, int>, std::shared_ptr<WorkAhead<std::shared_ptr<Face>>>> ahead;
    std::map<std::string, std::string, std::less<>> aliases;
    std::map<std::string, fs::path, std::less<>> resolved;
    std::set<std::string, std::less<>> warned;
    // What render gave, by everything that decides it, while something holds it.
    std::unordered_map<std::string, std::weak_ptr<const Bitmap>> rendered;

    FontState() = default;
    FontState(const FontState&) = delete;
    FontState& operator=(const FontState&) = delete;
    // No worker still renders with the font library once its runtime has gone (the process may be
    // ending): one not begun never begins, one begun is waited for.
    ~FontState() {
        for (auto& [key, work] : ahead) work->cancel();
    }
};

// Without a runtime: a state for the one call, so nothing is kept.
std::shared_ptr<FontState> state() {
    return Runtime::hasCurrent() ? Runtime::current().cache<FontState>() : std::make_shared<FontState>();
}

std::shared_ptr<FontFile> fontFile(FontState& fonts, const fs::path& file) {
    auto& known = fonts.files[file.string()];
    if (!known) known = std::make_shared<FontFile>(file);
    return known;
}

TTF_Font* openFont(FontState& fonts, const fs::path& file, int pixelSize) {
    auto& open = fonts.open;
    auto key = std::make_pair(file.string(), pixelSize);
    if (auto it = open.find(key); it != open.end()) return it->second->font.get();
    if (!ensureTtf()) return nullptr;
    std::shared_ptr<Face> face;
    if (auto it = fonts.ahead.find(key); it != fonts.ahead.end()) {
        face = it->second->take();
        fonts.ahead.erase(it);
    } else {
        face = openFace(*fontFile(fonts, file), pixelSize);
    }
    if (!face) return nullptr;
    if (open.size() >= 64) open.clear();
    return (open[key] = std::move(face))->font.get();
}

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

std::shared_ptr<Bitmap> renderNow(FontState& fonts, const fs::path& font, std::string_view text,
                                  int pixelSize, int wrapWidth, TextAlign align) {
    TTF_Font* f = openFont(fonts, font, std::max(1, pixelSize));
    if (!f) return nullptr;
    const TtfApi& api = ttf();
    if (text.empty()) return std::make_shared<Bitmap>(0, api.fontLineSkip(f));
    api.setFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    std::string line(text);
    std::unique_ptr<SDL_Surface, SurfaceDeleter> rendered(api.renderBlendedWrapped(
        f, line.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(std::max(0, wrapWidth))));
    if (!rendered) return std::make_shared<Bitmap>(0, api.fontLineSkip(f));
    std::unique_ptr<SDL_Surface, SurfaceDeleter> rgba(
        SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return nullptr;
    auto bitmap = std::make_shared<Bitmap>(rgba->w, rgba->h);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) std::memcpy(bitmap->pixels() + y * row, src + y * rgba->pitch, row);
    return bitmap;
}

}  // namespace

fs::path folder() {
    if (const char* env = std::getenv("ZUU_FONT_DIR"); env && *env) return env;
    return "/usr/share/fonts/truetype/dejavu";
}

namespace {

fs::path resolveNow(FontState& fonts, std::string_view name) {
    if (auto it = fonts.aliases.find(name); it != fonts.aliases.end() && it->second != name)
        name = it->second;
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
    if (!fonts.warned.contains(name)) {
        fonts.warned.emplace(name);
        warn("Text", "font", "no font \"" + std::string(name) + "\"; using the default font");
    }
    return dir / "DejaVuSans.ttf";
}

}  // namespace

void setAlias(std::string name, std::string face) {
    auto fonts = state();
    fonts->aliases[std::move(name)] = std::move(face);
    fonts->resolved.clear();
}

fs::path resolve(std::string_view name) {
    auto fonts = state();
    if (auto it = fonts->resolved.find(name); it != fonts->resolved.end()) return it->second;
    fs::path file = resolveNow(*fonts, name);
    fonts->resolved.emplace(std::string(name), file);
    return file;
}

std::shared_ptr<const Bitmap> render(const fs::path& font, std::string_view text, int pixelSize,
                                     int wrapWidth, TextAlign align) {
    auto fonts = state();
    std::string key = font.string();
    for (int n : {pixelSize, wrapWidth, static_cast<int>(align)}) {
        key += '\0';
        key += std::to_string(n);
    }
    key += '\0';
    key += text;
    if (auto it = fonts->rendered.find(key); it != fonts->rendered.end())
        if (auto alive = it->second.lock()) return alive;
    std::shared_ptr<const Bitmap> bitmap = renderNow(*fonts, font, text, pixelSize, wrapWidth, align);
    // Nothing is kept for a face that did not open: it may open later.
    if (!bitmap) return nullptr;
    auto& rendered = fonts->rendered;
    if (rendered.size() > 256) std::erase_if(rendered, [](const auto& e) { return e.second.expired(); });
    rendered[std::move(key)] = bitmap;
    return bitmap;
}

void openAhead(const fs::path& font, int pixelSize) {
    if (!Runtime::hasCurrent() || pixelSize < 1) return;
    auto fonts = state();
    auto key = std::make_pair(font.string(), pixelSize);
    if (fonts->open.contains(key) || fonts->ahead.contains(key)) return;
    // The library may still be loading (the launcher opens it beside the start): the worker waits
    // for it. Without it the worker opens nothing, and the first text says why.
    // It only opens the face: a worker rendering a warm-up text in it beside the main thread's texts
    // crashed inside the font library, which its faces share.
    auto work = [file = fontFile(*fonts, font), pixelSize](bool onWorker) {
        return onWorker && !ttf().missing.empty() ? nullptr : openFace(*file, pixelSize);
    };
    fonts->ahead.emplace(std::move(key), WorkAhead<std::shared_ptr<Face>>::begin(std::move(work)));
}

void preloadFontLibrary() {
    (void)ttf();
}

}  // namespace platform::display::fonts
