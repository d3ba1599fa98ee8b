/*
 * Reads the JSON manifests into a Catalogue and derives paths, families, variant sizes and offsets
 * from its records. loadCatalogue takes catalogue.json first, because manifests may refer to its
 * canvases by name, then adds the other files in sorted order. Within a manifest, settings narrow
 * from the defaults to the sheet to the frame, and parameters are merged key by key along that
 * way. Input that breaks a rule ends the reading with an exception; a Where record carries the
 * file, sheet and frame being read for its message.
 */
#include "art/Manifest.hpp"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "art/ManifestImages.hpp"
#include "art/ManifestReading.hpp"
#include "platform/Files.hpp"

namespace art {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The fallback stands in only for a missing key. A value of another type throws, so a mistake in a
// manifest is not hidden by the default. The text and flag readers follow the same rule.
double Params::number(const std::string& key, double fallback) const {
    auto it = items_.find(key);
    if (it == items_.end()) return fallback;
    if (auto* d = std::get_if<double>(&it->second)) return *d;
    throw ManifestError("parameter " + key + " is not a number");
}

std::string Params::text(const std::string& key, const std::string& fallback) const {
    auto it = items_.find(key);
    if (it == items_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    throw ManifestError("parameter " + key + " is not a text");
}

bool Params::flag(const std::string& key, bool fallback) const {
    auto it = items_.find(key);
    if (it == items_.end()) return fallback;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    throw ManifestError("parameter " + key + " is not true or false");
}

// A single number counts as a list of one, so a manifest may give 3 for [3]. There is no fallback:
// a missing key gives an empty list, which callers must be ready for.
std::vector<double> Params::numbers(const std::string& key) const {
    auto it = items_.find(key);
    if (it == items_.end()) return {};
    if (auto* v = std::get_if<std::vector<double>>(&it->second)) return *v;
    if (auto* d = std::get_if<double>(&it->second)) return {*d};
    throw ManifestError("parameter " + key + " is not a list of numbers");
}

// The other side wins where both have a key, and keys found only here stay: {a: 1, b: 2} merged
// with {b: 3} gives {a: 1, b: 3}. A list is replaced as a whole, not extended.
void Params::merge(const Params& other) {
    for (const auto& [k, v] : other.items_) items_[k] = v;
}

// A size listed for the variant wins over the scaled one. A 101 x 57 canvas gives 202 x 114 at 2x
// unless it names its own "-ipad" size, such as 201 x 113.
Size Canvas::forVariant(const std::string& suffix, int factor) const {
    if (auto it = variants.find(suffix); it != variants.end()) return it->second;
    return {base.width * factor, base.height * factor};
}

// An offset from the manifest is returned as it stands, without rounding to the grid. Only the
// centred default is brought onto the grid.
Point FrameSpec::offsetOnCanvas(int grid) const {
    if (offset) return *offset;
    if (!canvas) return {};
    auto centred = [grid](int outer, int inner) {
        // Rounds down to a multiple of the grid: a frame 45 wide on a canvas 100 wide with grid 4
        // gives 55 / 2 = 27, then 27 - 3 = 24. A frame larger than its canvas gets 0. The grid
        // must be at least 1, which addSheets checks.
        int v = std::max(0, (outer - inner) / 2);
        return v - v % grid;
    };
    return {centred(canvas->base.width, size.width), centred(canvas->base.height, size.height)};
}

// Only the part before the last dot becomes the folder, so "assets.Avatar.Body-sheet" gives
// "assets/Avatar". A module without a dot gives an empty folder.
std::string SheetSpec::folderPath() const {
    auto dot = module.rfind('.');
    std::string folder = dot == std::string::npos ? "" : module.substr(0, dot);
    std::replace(folder.begin(), folder.end(), '.', '/');
    return folder;
}

std::string SheetSpec::sheetName() const {
    auto dot = module.rfind('.');
    return dot == std::string::npos ? module : module.substr(dot + 1);
}

// The suffix has to go before the digits, which are not at the end until then:
// "assets.Avatar.Hat12-sheet" becomes "assets.Avatar.Hat12" and then "assets.Avatar.Hat". Numbered
// sheets of one kind thus share a family.
std::string SheetSpec::family() const {
    std::string f = module;
    const std::string suffix = "-sheet";
    if (f.size() > suffix.size() && f.compare(f.size() - suffix.size(), suffix.size(), suffix) == 0)
        f.erase(f.size() - suffix.size());
    while (!f.empty() && f.back() >= '0' && f.back() <= '9') f.pop_back();
    return f;
}

// A linear search, because addSheets calls it while the list is still unsorted. The pointer leads
// into the vector, so adding or sorting sheets afterwards can leave it invalid or on another
// sheet.
const SheetSpec* Catalogue::find(const std::string& module) const {
    for (const auto& s : sheets)
        if (s.module == module) return &s;
    return nullptr;
}

// 0 means that the suffix is no variant, and the manifest checks rely on that. The empty suffix of
// the base image also gives 0, so callers deal with it themselves.
int variantFactor(const std::string& suffix) {
    if (suffix == "-ipad") return 2;
    if (suffix == "-ipadhd") return 4;
    return 0;
}

namespace {

using reading::onlyKeys;
using reading::paramsOf;
using reading::Where;
using reading::whole;

std::pair<int, int> pair(const Json& j, const std::string& what, const Where& w) {
    if (!j.is_array() || j.size() != 2) w.fail(what + " is not a pair [a, b]");
    return {whole(j[0], what, w), whole(j[1], what, w)};
}

Size sizeOf(const Json& j, const std::string& what, const Where& w) {
    auto [a, b] = pair(j, what, w);
    if (a == 0 || b == 0) w.fail(what + " is empty");
    return {a, b};
}

// Accepts a name, a plain size or a record with a size for the base and for single variants.
// {"size": [100, 50], "-ipad": [201, 101]} is 201 x 101 at 2x but 400 x 200 at 4x, where no size
// is listed.
Canvas canvasOf(const Json& j, const std::map<std::string, Canvas>& named, const Where& w) {
    if (j.is_string()) {
        auto it = named.find(j.get<std::string>());
        if (it == named.end()) w.fail("unknown canvas \"" + j.get<std::string>() + "\"");
        return it->second;
    }
    if (j.is_array()) return Canvas{"", sizeOf(j, "canvas", w), {}};
    if (!j.is_object() || !j.contains("size")) w.fail("canvas is neither a name, a size nor {\"size\": ...}");
    Canvas c;
    c.base = sizeOf(j["size"], "canvas size", w);
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() == "size") continue;
        if (variantFactor(it.key()) == 0) w.fail("canvas names an unknown variant \"" + it.key() + "\"");
        c.variants[it.key()] = sizeOf(it.value(), "canvas " + it.key(), w);
    }
    return c;
}

Json readJson(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ManifestError(file.string() + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        return Json::parse(ss.str());
    } catch (const Json::exception& e) {  // a syntax error or a number beyond a double
        throw ManifestError(file.string() + ": " + e.what());
    }
}

void addMasks(Catalogue& cat, const Json& doc, const fs::path& file) {
    if (!doc.contains("masks")) return;
    Where w{file.string(), "", ""};
    if (!doc["masks"].is_array()) w.fail("masks is not a list");
    for (const auto& m : doc["masks"]) {
        if (!m.is_object()) w.fail("a mask entry is not a record");
        // The mask's file takes the place of the sheet name, so the messages that follow point at
        // the right entry.
        w.sheet = m.value("file", std::string());
        // The bars' default masks are named without an extension; the image is a PNG either way.
        const fs::path maskPath(w.sheet);
        if (!platform::Files::isSafeRelativePath(w.sheet) || maskPath.stem().empty() ||
            (maskPath.extension() != ".png" && !maskPath.extension().empty()))
            w.fail("a mask's file is not a relative path to a .png or to a name without extension");
        onlyKeys(m, {"file", "size", "window", "radius"}, w);
        MaskSpec def;
        def.file = w.sheet;
        def.manifest = file;
        if (!m.contains("size")) w.fail("no size");
        def.size = sizeOf(m["size"], "size", w);
        if (!m.contains("window") || !m["window"].is_array() || m["window"].size() != 4)
            w.fail("window is not [x0, y0, x1, y1]");
        for (int i = 0; i < 4; ++i)
            def.window[i] = whole(m["window"][static_cast<std::size_t>(i)], "window", w);
        // The four numbers are edges, not pixel indexes: [2, 2, 8, 8] is 6 wide, and the far edges
        // may equal the mask's size. An empty or reversed window is refused.
        if (def.window[0] >= def.window[2] || def.window[1] >= def.window[3] ||
            def.window[2] > def.size.width || def.window[3] > def.size.height)
            w.fail("the window does not lie inside the mask");
        if (m.contains("radius")) {
            if (!m["radius"].is_number() || m["radius"].get<double>() < 0) w.fail("radius is not a number");
            def.radius = m["radius"].get<double>();
        }
        // The list holds the masks of the manifests read before as well, so a repeat in another
        // file is found too.
        for (const auto& other : cat.masks)
            if (other.file == def.file) w.fail("the mask is given twice");
        cat.masks.push_back(std::move(def));
    }
}

// Sheet-level keys that a manifest's "defaults" may also give.
constexpr std::initializer_list<const char*> kSheetKeys = {
    "module", "variants", "content", "contentIsBounds", "grid", "gap", "canvas", "kind", "params", "frames"};

void addSheets(Catalogue& cat, const Json& doc, const fs::path& file) {
    Where w{file.string(), "", ""};
    if (!doc.is_object()) w.fail("not a JSON object");
    onlyKeys(doc, {"defaults", "sheets", "masks", "images", "bitmapFonts"}, w);
    addMasks(cat, doc, file);
    addImagesAndFonts(cat, doc, file);
    // A manifest may hold only masks, images or fonts and then ends here. One with none of these
    // lists goes on and fails for want of sheets.
    if (!doc.contains("sheets") &&
        (doc.contains("masks") || doc.contains("images") || doc.contains("bitmapFonts")))
        return;
    Json defaults = doc.value("defaults", Json::object());
    if (!defaults.is_object()) w.fail("defaults is not a record");
    onlyKeys(defaults, kSheetKeys, w);
    if (defaults.contains("module") || defaults.contains("frames"))
        w.fail("defaults cannot give a module or frames");
    if (!doc.contains("sheets") || !doc["sheets"].is_array()) w.fail("no list of sheets");

    for (const auto& entry : doc["sheets"]) {
        if (!entry.is_object()) w.fail("a sheet entry is not a record");
        Json s = defaults;
        Params sheetParams;
        // Parameters are kept apart from the other settings because the next line replaces values
        // whole. Through s alone, a sheet with one parameter of its own would lose all the default
        // ones.
        if (defaults.contains("params")) sheetParams = paramsOf(defaults["params"], w);
        for (auto it = entry.begin(); it != entry.end(); ++it) s[it.key()] = it.value();
        w.sheet = s.value("module", std::string());
        w.frame.clear();
        if (w.sheet.empty()) w.fail("a sheet entry has no module");
        onlyKeys(entry, kSheetKeys, w);
        if (entry.contains("params")) sheetParams.merge(paramsOf(entry["params"], w));

        SheetSpec def;
        def.module = w.sheet;
        def.manifest = file;
        for (const auto& v : s.value("variants", Json::array())) {
            if (!v.is_string() || variantFactor(v.get<std::string>()) == 0)
                w.fail("variants holds something other than \"-ipad\" and \"-ipadhd\"");
            def.variants.push_back(v.get<std::string>());
        }
        // Without a content size the field stays unset, and the packer gets a request with no
        // fixed size.
        if (s.contains("content")) def.content = sizeOf(s["content"], "content", w);
        def.contentIsBounds = s.value("contentIsBounds", false);
        if (s.contains("grid")) def.grid = whole(s["grid"], "grid", w);
        if (s.contains("gap")) def.gap = whole(s["gap"], "gap", w);
        // Tested outside the condition so that the value in force is checked wherever it came
        // from; offsetOnCanvas takes a remainder by it.
        if (def.grid < 1) w.fail("grid is below 1");
        std::optional<Canvas> sheetCanvas;
        // A sheet can write null to drop the canvas that the defaults give.
        if (s.contains("canvas") && !s["canvas"].is_null())
            sheetCanvas = canvasOf(s["canvas"], cat.canvases, w);
        std::string sheetKind = s.value("kind", std::string());

        if (!s.contains("frames") || !s["frames"].is_array() || s["frames"].empty()) w.fail("no frames");
        std::set<std::string> names;
        for (const auto& fj : s["frames"]) {
            if (!fj.is_object()) w.fail("a frame entry is not a record");
            w.frame = fj.value("name", std::string());
            if (w.frame.empty()) w.fail("a frame has no name");
            onlyKeys(fj, {"name", "size", "canvas", "offset", "at", "kind", "params"}, w);
            // Names need to be unique within one sheet only. This also leaves layoutSheet's sort
            // by name a single possible order.
            if (!names.insert(w.frame).second) w.fail("the name is given twice");
            FrameSpec f;
            f.name = w.frame;
            if (!fj.contains("size")) w.fail("no size");
            f.size = sizeOf(fj["size"], "size", w);
            // Three cases: no key takes the sheet's canvas, null means no canvas even if the sheet
            // has one, and any other value is the frame's own.
            if (fj.contains("canvas")) {
                if (!fj["canvas"].is_null()) f.canvas = canvasOf(fj["canvas"], cat.canvases, w);
            } else {
                f.canvas = sheetCanvas;
            }
            if (fj.contains("offset")) {
                // Tested after the canvas is settled, so an offset may also refer to a canvas that
                // comes from the sheet or the defaults.
                if (!f.canvas) w.fail("an offset without a canvas");
                auto [x, y] = pair(fj["offset"], "offset", w);
                f.offset = Point{x, y};
            }
            if (fj.contains("at")) {
                auto [x, y] = pair(fj["at"], "at", w);
                f.at = Point{x, y};
            }
            f.kind = fj.value("kind", sheetKind);
            if (f.kind.empty()) w.fail("no picture kind");
            // Each frame starts from a copy of the sheet's merged parameters, so its own values do
            // not reach the frames after it.
            f.params = sheetParams;
            if (fj.contains("params")) f.params.merge(paramsOf(fj["params"], w));
            def.frames.push_back(std::move(f));
        }
        // Cleared so that an error about the whole sheet does not name its last frame.
        w.frame.clear();
        // Searches the sheets of the manifests read so far, so a module given in two files is
        // caught as well.
        if (cat.find(def.module)) w.fail("the module is given twice");
        cat.sheets.push_back(std::move(def));
    }
}

}  // namespace

void addManifest(Catalogue& catalogue, const std::string& text, const fs::path& file) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {  // a syntax error or a number beyond a double
        throw ManifestError(file.string() + ": " + e.what());
    }
    // Sheets are appended one at a time, so if a later entry throws, the earlier ones of this text
    // stay in the catalogue, not yet sorted.
    addSheets(catalogue, doc, file);
    std::sort(catalogue.sheets.begin(), catalogue.sheets.end(),
              [](const SheetSpec& a, const SheetSpec& b) { return a.module < b.module; });
}

Catalogue loadCatalogue(const fs::path& folder) {
    Catalogue cat;
    const fs::path catalogueFile = folder / "catalogue.json";
    Json doc = readJson(catalogueFile);
    Where w{catalogueFile.string(), "", ""};
    onlyKeys(doc, {"canvases", "families"}, w);
    const Json canvases = doc.value("canvases", Json::object());
    for (auto it = canvases.begin(); it != canvases.end(); ++it) {
        // No named canvases are passed, so an entry here has to give its sizes itself and cannot
        // refer to another canvas.
        Canvas c = canvasOf(it.value(), {}, w);
        c.name = it.key();
        cat.canvases[it.key()] = c;
    }
    const Json families = doc.value("families", Json::object());
    for (auto it = families.begin(); it != families.end(); ++it) {
        // A copy, so that the family's name appears in its own messages without staying in the
        // record used for the file.
        Where fw = w;
        fw.sheet = it.key();
        onlyKeys(it.value(), {"sheets", "frames"}, fw);
        cat.families[it.key()] = {whole(it.value().value("sheets", Json()), "sheets", fw),
                                  whole(it.value().value("frames", Json()), "frames", fw)};
    }

    std::vector<fs::path> files;
    // Subfolders are searched too. Only the catalogue.json at the top is left out, as its keys are
    // not those of a manifest.
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file() && e.path().extension() == ".json" && e.path() != catalogueFile)
            files.push_back(e.path());
    // Directory order is unspecified; sorting fixes which of two files with the same module is
    // read first and which one is reported.
    std::sort(files.begin(), files.end());
    for (const auto& f : files) addSheets(cat, readJson(f), f);
    // Modules are unique by now, so the order is the same however the sheets are spread over the
    // files.
    std::sort(cat.sheets.begin(), cat.sheets.end(),
              [](const SheetSpec& a, const SheetSpec& b) { return a.module < b.module; });
    return cat;
}

}  // namespace art
