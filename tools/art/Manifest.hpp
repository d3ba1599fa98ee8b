#pragma once

// The art manifests: one entry per sheet (module path, variants, content size where the data fixes
// it, layout rules) and one per frame (name, stored size, canvas and offset for a trimmed frame,
// fixed place where the data fixes it, the picture kind and its parameters). docs/ART.md
// describes the file format.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace art {

class ManifestError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct Size {
    int width = 0;
    int height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A painter's parameters: numbers, texts, flags and lists of numbers (colours, points).
class Params {
  public:
    using Item = std::variant<double, std::string, bool, std::vector<double>>;

    double number(const std::string& key, double fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    bool flag(const std::string& key, bool fallback) const;
    std::vector<double> numbers(const std::string& key) const;  // empty when absent
    bool has(const std::string& key) const { return items_.count(key) != 0; }
    void set(const std::string& key, Item item) { items_[key] = std::move(item); }
    // Keys of other take precedence.
    void merge(const Params& other);
    const std::map<std::string, Item>& items() const { return items_; }

  private:
    std::map<std::string, Item> items_;
};

// A canvas (untrimmed picture size) at base resolution and, where it is not the factor times the
// base size, in a variant image.
struct Canvas {
    std::string name;  // empty for a canvas given inline
    Size base;
    std::map<std::string, Size> variants;  // suffix -> size
    Size forVariant(const std::string& suffix, int factor) const;
};

struct FrameSpec {
    std::string name;
    Size size;                     // the stored (trimmed) rectangle, base units
    std::optional<Canvas> canvas;  // absent: an untrimmed frame without source fields
    std::optional<Point> offset;   // on the canvas; absent: centred, on the sheet's grid
    std::optional<Point> at;       // fixed place in the sheet image
    std::string kind;              // selects the painter
    Params params;

    Point offsetOnCanvas(int grid) const;
};

struct SheetSpec {
    std::string module;                 // base module path, "assets.Avatar.Body-sheet"
    std::vector<std::string> variants;  // "-ipad", "-ipadhd"
    std::optional<Size> content;        // fixed image size
    bool contentIsBounds = false;       // the content size is exactly the frames' bounding box
    int grid = 1;                       // every place and size a multiple of this
    int gap = 2;                        // least distance between two frames
    std::vector<FrameSpec> frames;      // in manifest order
    std::filesystem::path manifest;     // the file it came from

    // "assets.Avatar.Body-sheet" -> {"assets", "Avatar"} and "Body-sheet".
    std::string folderPath() const;  // "assets/Avatar"
    std::string sheetName() const;   // "Body-sheet"
    // The module path without "-sheet" and its trailing number: "assets.Avatar.Body".
    std::string family() const;
};

// A mask image of its own (no descriptor): opaque white inside the window, opaque black around it.
struct MaskSpec {
    std::string file;                // below the resource folder: "assets/General/level_mask.png"
    Size size;                       // base units
    int window[4] = {0, 0, 0, 0};    // x0, y0, x1, y1
    double radius = 0;               // of the window's corners
    std::filesystem::path manifest;  // the file it came from
};

// A picture of its own (no descriptor): painted by a painter like an untrimmed frame of its size,
// in the base image and in each variant (docs/ART.md, "Images").
struct ImageSpec {
    std::string file;  // below the resource folder: "assets/Widget/picker_bg.png"
    Size size;         // base units
    std::vector<std::string> variants;
    std::string kind;
    Params params;
    std::filesystem::path manifest;
};

// A bitmap font: the glyphs of a font face rendered into one image per variant and a descriptor of
// their places and advances (docs/ART.md, "Bitmap fonts").
struct BitmapFontSpec {
    std::string name;  // the font name texts give; names the files "assets/Fonts/NAME.*"
    std::string face;  // a file in the font folder: "DejaVuSans-Bold.ttf"
    int size = 0;      // pixels of the base image
    std::vector<std::string> variants;
    std::string characters;  // UTF-8, each once
    std::filesystem::path manifest;
};

struct FamilyCount {
    int sheets = 0;
    int frames = 0;
};

struct Catalogue {
    std::map<std::string, Canvas> canvases;
    std::map<std::string, FamilyCount> families;
    std::vector<SheetSpec> sheets;  // in module order
    std::vector<MaskSpec> masks;    // in file order
    std::vector<ImageSpec> images;  // in file order
    std::vector<BitmapFontSpec> bitmapFonts;
    const SheetSpec* find(const std::string& module) const;
};

// Image factor of a variant suffix: 2 for "-ipad", 4 for "-ipadhd"; 0 for anything else.
int variantFactor(const std::string& suffix);

// Reads "catalogue.json" (canvases and family counts) and every other "*.json" below the folder as
// a manifest. Throws ManifestError naming the file and the sheet for data it cannot use.
Catalogue loadCatalogue(const std::filesystem::path& folder);
// One manifest's text (for tests), against the canvases of an already loaded catalogue.
void addManifest(Catalogue& catalogue, const std::string& text, const std::filesystem::path& file);

}  // namespace art
