/*
 * Turns the "images" and "bitmapFonts" lists of a manifest into catalogue entries, and later
 * paints and renders those entries into files. Reading is strict: the first entry that breaks a
 * rule throws through Where::fail, and entries before it stay in the catalogue. Writing goes on
 * after a failure, notes it in the error list and returns the files that succeeded. Writing leans
 * on what reading has checked: known variant suffixes, known picture kinds and paths ending in
 * ".png".
 */
#include "art/ManifestImages.hpp"

#include <cctype>
#include <set>

#include "art/BitmapFonts.hpp"
#include "art/ManifestReading.hpp"
#include "art/Painters.hpp"
#include "platform/Files.hpp"

namespace art {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

using reading::onlyKeys;
using reading::paramsOf;
using reading::Where;
using reading::whole;

std::vector<std::string> variantsOf(const Json& entry, const Where& w) {
    std::vector<std::string> out;
    // An entry without the key gets no variants, so only its base image is made.
    if (!entry.contains("variants")) return out;
    if (!entry["variants"].is_array()) w.fail("variants is not a list");
    for (const auto& v : entry["variants"]) {
        // A factor of 0 marks an unknown suffix. Refusing it here keeps a zero factor from
        // reaching paintImage later.
        if (!v.is_string() || variantFactor(v.get<std::string>()) == 0)
            w.fail("variants holds something other than \"-ipad\" and \"-ipadhd\"");
        out.push_back(v.get<std::string>());
    }
    return out;
}

bool isPngPath(const std::string& f) {
    // The length test asks for at least one character before the extension, and the match is
    // case-sensitive. variantFile relies on this ending when it cuts off four characters.
    return platform::Files::isSafeRelativePath(f) && f.size() > 4 && f.compare(f.size() - 4, 4, ".png") == 0;
}

void addImages(Catalogue& cat, const Json& doc, const fs::path& file) {
    Where w{file.string(), "", ""};
    if (!doc["images"].is_array()) w.fail("images is not a list");
    for (const auto& m : doc["images"]) {
        if (!m.is_object()) w.fail("an image entry is not a record");
        // Set before the checks so that every later complaint names this entry. A missing file
        // becomes an empty text and fails the path check.
        w.sheet = m.value("file", std::string());
        if (!isPngPath(w.sheet)) w.fail("an image's file is not a relative path to a .png");
        onlyKeys(m, {"file", "size", "variants", "kind", "params"}, w);
        ImageSpec def;
        def.file = w.sheet;
        def.manifest = file;
        if (!m.contains("size") || !m["size"].is_array() || m["size"].size() != 2)
            w.fail("size is not [w, h]");
        // Both bounds are allowed. They apply to base units, so a side of 4096 asks for 16384
        // pixels at factor 4.
        def.size = {whole(m["size"][0], "size", w, 1, 4096), whole(m["size"][1], "size", w, 1, 4096)};
        def.variants = variantsOf(m, w);
        def.kind = m.value("kind", std::string());
        if (!findPainter(def.kind)) w.fail("no picture kind \"" + def.kind + "\"");
        if (m.contains("params")) def.params = paramsOf(m["params"], w);
        // The comparison covers the whole catalogue, so two manifests cannot claim the same output
        // file either.
        for (const auto& other : cat.images)
            if (other.file == def.file) w.fail("the image is given twice");
        cat.images.push_back(std::move(def));
    }
}

// Printable ASCII and the Latin-1 letters and signs.
std::string defaultCharacters() {
    std::string s;
    // Starts after the space (32) and stops before the delete character (127).
    for (int c = 33; c < 127; ++c) s += static_cast<char>(c);
    for (int c = 0xA1; c <= 0xFF; ++c) {
        if (c == 0xAD) continue;  // the soft hyphen draws nothing
        // These code points take two bytes in UTF-8: 0xE9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29
        // = 0xA9.
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// The name becomes part of file names, hence the narrow set of characters. The cast matters
// because isalnum is undefined for negative char values.
bool plainName(const std::string& n) {
    if (n.empty() || n.size() > 64) return false;
    for (char c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
    return true;
}

void addFonts(Catalogue& cat, const Json& doc, const fs::path& file) {
    Where w{file.string(), "", ""};
    if (!doc["bitmapFonts"].is_array()) w.fail("bitmapFonts is not a list");
    for (const auto& m : doc["bitmapFonts"]) {
        if (!m.is_object()) w.fail("a bitmap font entry is not a record");
        w.sheet = m.value("name", std::string());
        if (!plainName(w.sheet))
            w.fail("a bitmap font's name is not a plain name (letters, digits, _ and -)");
        onlyKeys(m, {"name", "face", "size", "variants", "characters"}, w);
        BitmapFontSpec def;
        def.name = w.sheet;
        def.manifest = file;
        def.face = m.value("face", std::string());
        // stem and extension look only at the last path component, so "sub/A.ttf" would pass both;
        // the search for a slash is what refuses it.
        if (!plainName(fs::path(def.face).stem().string()) || fs::path(def.face).extension() != ".ttf" ||
            def.face.find('/') != std::string::npos)
            w.fail("face is not the file name of a .ttf in the font folder");
        if (!m.contains("size")) w.fail("no size");
        def.size = whole(m["size"], "size", w, 4, 256);
        def.variants = variantsOf(m, w);
        if (m.contains("characters")) {
            if (!m["characters"].is_string() || m["characters"].get<std::string>().empty())
                w.fail("characters is not a text");
            // A given list replaces the default characters rather than adding to them.
            def.characters = m["characters"].get<std::string>();
        } else {
            def.characters = defaultCharacters();
        }
        for (const auto& other : cat.bitmapFonts)
            if (other.name == def.name) w.fail("the bitmap font is given twice");
        cat.bitmapFonts.push_back(std::move(def));
    }
}

}  // namespace

void addImagesAndFonts(Catalogue& cat, const Json& doc, const fs::path& file) {
    // The contains tests must come first: indexing a const JSON object with a missing key is
    // undefined.
    if (doc.contains("images")) addImages(cat, doc, file);
    if (doc.contains("bitmapFonts")) addFonts(cat, doc, file);
}

std::string variantFile(const std::string& file, const std::string& suffix) {
    if (suffix.empty()) return file;
    return file.substr(0, file.size() - 4) + suffix + ".png";
}

// Wraps the picture in a temporary frame so that the sheet painters can be reused. Canvas and
// offset stay unset, which makes it an untrimmed frame.
Image paintImage(const ImageSpec& image, int factor) {
    FrameSpec frame;
    frame.name = image.file;
    frame.size = image.size;
    frame.kind = image.kind;
    frame.params = image.params;
    Raster raster = paintFrame(frame, 1, factor);
    Image img;
    img.width = raster.width();
    img.height = raster.height();
    img.rgba = raster.rgba8();
    return img;
}

std::vector<std::string> writeImagesAndFonts(const Catalogue& catalogue, const fs::path& out,
                                             std::vector<std::string>& errors) {
    std::vector<std::string> files;
    for (const auto& image : catalogue.images) {
        // The empty suffix stands for the base image. It is given factor 1 below because
        // variantFactor would return 0 for it.
        std::vector<std::string> suffixes{""};
        suffixes.insert(suffixes.end(), image.variants.begin(), image.variants.end());
        for (const auto& suffix : suffixes) {
            const std::string f = variantFile(image.file, suffix);
            std::string error;
            try {
                // A false return and an exception both end at the push into errors; only success
                // skips it. One failed variant does not stop the others.
                if (writePng(out / f, paintImage(image, suffix.empty() ? 1 : variantFactor(suffix)), error)) {
                    files.push_back(f);
                    continue;
                }
            } catch (const std::exception& e) {
                error = e.what();
            }
            errors.push_back(f + ": " + error);
        }
    }
    for (const auto& font : catalogue.bitmapFonts) {
        // A font succeeds or fails as a whole here: if rendering throws, none of its files are
        // listed and one error stands for all its variants.
        try {
            auto written = writeBitmapFont(font, out);
            files.insert(files.end(), written.begin(), written.end());
        } catch (const std::exception& e) {
            errors.push_back(bitmapFontFile(font.name, ".json") + ": " + e.what());
        }
    }
    return files;
}

}  // namespace art
