/*
 * Holds the sheets outside the avatar and gallery modules to the fixed rules of their families,
 * tests the mask images pixel by pixel, and compares the catalogue's totals with numbers written
 * here. checkSceneSheets makes one short-lived SceneSheet per sheet, whose run() loads the base
 * descriptor and picks the rule by the module's prefix. countScene reads the descriptors again to
 * fill the SceneTotals that checkSceneTotals judges. Findings are appended to a list and the work
 * goes on after each. An unreadable descriptor is passed over in silence, so these rules
 * complement validate() and do not replace it.
 */
#include "art/SceneRules.hpp"

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <set>

#include "art/Generator.hpp"
#include "art/Png.hpp"
#include "platform/Files.hpp"
#include "platform/SheetDescriptor.hpp"

namespace art {

namespace fs = std::filesystem;
using platform::SheetDescriptor;
using platform::SheetFrame;

namespace {

const std::string kAvatar = "assets.Avatar.";
// The review galleries' own sheets are not part of the game's catalogue.
const std::string kGalleries = "assets.WidgetGallery.";

// Sheets the game carries that the art catalogue does not describe (the dormant Memory HUD's coin
// holder): checked like the others but left out of the catalogue's totals.
bool isOutsideCatalogue(const SheetSpec& s) {
    return s.module == "assets.Minigames.MinigameMemory.Game-sheet" ||
           // The slide puzzle's hint arrows: authored for the game, not part of the shipped catalogue.
           s.module == "assets.Minigames.MinigameSlidePuzzle.Hud-sheet" ||
           // The desktop's house adverts are the platform's, not the game's scene art.
           s.module == "assets.HouseAdverts.HouseAdverts-sheet";
}

// The sheets named in isOutsideCatalogue still pass this test, so checkSceneSheets looks at them,
// while countScene drops them with a second test.
bool isScene(const SheetSpec& s) {
    return s.module.rfind(kAvatar, 0) != 0 && s.module.rfind(kGalleries, 0) != 0;
}

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// Gives nullptr both when no text can be read and when the text does not decode, and callers treat
// the two alike. The suffix is "" for the base or a variant's, such as "-ipad"; it goes into the
// file name and into the module name given to decode.
std::shared_ptr<const SheetDescriptor> loadDescriptor(const SheetSpec& def, const std::string& suffix,
                                                      const fs::path& resources) {
    try {
        auto text = platform::Files::read(resources / descriptorFile(def, suffix));
        if (!text) return nullptr;
        return std::make_shared<SheetDescriptor>(SheetDescriptor::decode(*text, def.module + suffix));
    } catch (const std::exception&) {
        return nullptr;  // the sheet rules of Validator report it
    }
}

std::string sizeText(int w, int h) {
    return std::to_string(w) + " x " + std::to_string(h);
}

// "Cloth19-sheet" -> {"Cloth", 19}; number -1 when there is none.
std::pair<std::string, int> stemAndNumber(const std::string& sheetName) {
    // The name is expected to end in "-sheet": its six characters are cut by length and not
    // compared.
    std::string stem = sheetName.substr(0, sheetName.size() - std::string("-sheet").size());
    std::size_t i = stem.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(stem[i - 1]))) --i;
    if (i == stem.size()) return {stem, -1};
    // stoi drops leading zeros, so "Tutorial01" gives the number 1 just as "Tutorial1" would.
    // tutorial() compares the name's length as well to tell the two apart.
    return {stem.substr(0, i), std::stoi(stem.substr(i))};
}

// "AppleGreen" -> "apple_green".
std::string frameNameOf(const std::string& stem) {
    std::string out;
    for (std::size_t i = 0; i < stem.size(); ++i) {
        char c = stem[i];
        // The casts to unsigned char are needed because isupper and tolower are undefined for
        // negative char values.
        if (std::isupper(static_cast<unsigned char>(c))) {
            if (i > 0) out += '_';
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            out += c;
        }
    }
    return out;
}

struct Box2 {
    int w, h;
};

// The rooms' decoration boxes by family and sheet number, and their "-ipad" sizes.
std::optional<Box2> decorationBox(const std::string& kind, int n) {
    // Walls and floors fall through to nullopt, which sends background() to its tile rules
    // instead. For furniture the number picks the size: Furniturebot10 uses 150 x 275,
    // Furniturebot12 to 16 use 159 x 163, and Furniturebot3 uses 107 x 130.
    if (kind == "Rug") return Box2{240, 98};
    if (kind == "Furniturebot") {
        if (n == 10) return Box2{150, 275};
        if (n >= 12 && n <= 16) return Box2{159, 163};
        return Box2{107, 130};
    }
    if (kind == "Furnituretop") return (n == 8 || n == 11) ? Box2{98, 130} : Box2{98, 105};
    return std::nullopt;
}

// The sizes are looked up and not doubled, because some sides are a pixel off twice the base: 107
// x 130 becomes 215 x 260 and 240 x 98 becomes 480 x 195, while 86 x 342 becomes exactly 172 x
// 684.
std::optional<Box2> ipadBox(const std::string& kind, Box2 b) {
    struct Row {
        const char* kind;
        Box2 base, ipad;
    };
    static const Row rows[] = {
        {"Furniturebot", {107, 130}, {215, 260}}, {"Furniturebot", {159, 163}, {319, 325}},
        {"Furniturebot", {150, 275}, {300, 550}}, {"Furnituretop", {98, 105}, {197, 211}},
        {"Furnituretop", {98, 130}, {197, 261}},  {"Rug", {240, 98}, {480, 195}},
        {"Wall", {86, 342}, {172, 684}},          {"Wall", {86, 86}, {172, 172}},
        {"Floor", {172, 248}, {344, 496}},
    };
    // Kind and both sides must match, so a new canvas size needs a row here as well as in the size
    // tests of background(). Without one the frame is reported as having a size that the
    // decorations do not use.
    for (const auto& r : rows)
        if (kind == r.kind && r.base.w == b.w && r.base.h == b.h) return r.ipad;
    return std::nullopt;
}

// Applies the family rules to one sheet. It keeps references to the spec, the resource path and
// the problem list, so it must not outlive them; checkSceneSheets uses it as a temporary within
// one statement. run() sets base_ first, and the other methods use it without a null test. Frame
// indices count from 1 to count().
class SceneSheet {
  public:
    SceneSheet(const SheetSpec& def, const fs::path& resources, std::vector<Problem>& out)
        : spec_(def), resources_(resources), out_(out) {}

    void run() {
        base_ = loadDescriptor(spec_, "", resources_);
        if (!base_) return;
        const std::string& m = spec_.module;
        // The dot after Background matters: without it the sheets of assets.BackgroundIcons would
        // also be judged as decorations. A module that matches none of these tests has no family
        // rule and adds no finding.
        if (startsWith(m, "assets.Background.")) background();
        if (startsWith(m, "assets.BackgroundIcons.")) icons();
        if (startsWith(m, "assets.Food.")) food();
        if (startsWith(m, "assets.Minigames.Tutorial") || startsWith(m, "assets.Tutorial.")) tutorial();
        if (m == "assets.Gift.Gift-sheet") gift();
        if (m == "assets.Minigames.MiniCharacter-sheet") sameCanvas(94, 94, true);
    }

  private:
    void add(const std::string& message) { out_.push_back({spec_.module, message}); }
    const SheetFrame& frame(int i) const { return *base_->frame(i); }
    int count() const { return static_cast<int>(base_->frameCount()); }
    std::string label(int i) const { return "frame " + base_->frameName(i); }

    // Every frame trimmed (when asked) in one untrimmed size.
    void sameCanvas(int w, int h, bool allTrimmed) {
        for (int i = 1; i <= count(); ++i) {
            const auto& f = frame(i);
            if (!f.hasSource) {
                if (allTrimmed) add(label(i) + " is not trimmed");
                continue;
            }
            if (f.sourceWidth != w || f.sourceHeight != h)
                add(label(i) + " is drawn in " + sizeText(f.sourceWidth, f.sourceHeight) +
                    ", not the family's " + sizeText(w, h));
        }
    }

    void background() {
        auto [kind, n] = stemAndNumber(spec_.sheetName());
        static const std::set<std::string> kinds = {"Floor", "Wall", "Rug", "Furniturebot", "Furnituretop"};
        // A name without a number comes back as -1 and is turned away together with 0. The method
        // stops here because the frame names and sizes below are derived from kind and n.
        if (!kinds.count(kind) || n < 1) {
            add("is not a decoration module path (Floor, Wall, Rug, Furniturebot or Furnituretop, a number, "
                "\"-sheet\")");
            return;
        }
        std::string word = kind;
        word[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
        const std::string prefix = word + std::to_string(n) + "_";
        std::vector<int> pieces;
        for (int i = 1; i <= count(); ++i) {
            const std::string& name = base_->frameName(i);
            // The length is settled before the character at prefix.size() is read, so the order of
            // the tests matters. For Rug3-sheet the prefix is "rug3_" and a fitting name is
            // "rug3_1_01".
            const bool ok = startsWith(name, prefix) && name.size() == prefix.size() + 4 &&
                            std::isdigit(static_cast<unsigned char>(name[prefix.size()])) &&
                            name.compare(prefix.size() + 1, 3, "_01") == 0;
            if (!ok) {
                add("frame name " + name + " is not " + prefix + "PIECE_01");
                continue;
            }
            pieces.push_back(name[prefix.size()] - '0');
        }
        if (auto box = decorationBox(kind, n)) {
            sameCanvas(box->w, box->h, true);
            // Pieces are compared in descriptor order. With 1, 2, 4 the third entry has k = 2 and
            // is expected to be 3, so the gap is reported.
            for (std::size_t k = 0; k < pieces.size(); ++k)
                if (pieces[k] != static_cast<int>(k) + 1 || pieces[k] > 5)
                    add("its pieces do not run from 1 without a gap (up to 5)");
        } else if (kind == "Floor") {
            for (int i = 1; i <= count(); ++i) {
                const auto& f = frame(i);
                // Trimmed floor frames are not held to the tile sizes. Their untrimmed size is
                // tested against ipadBox further down, where 172 x 248 is the one floor entry.
                if (f.hasSource) continue;
                if (f.height != 226 || (f.width != 2 && f.width != 4 && f.width != 140 && f.width != 172))
                    add(label(i) + " is not a floor tile (226 high; 2, 4, 140 or 172 wide)");
            }
        } else {
            for (int i = 1; i <= count(); ++i) {
                const auto& f = frame(i);
                const int w = f.hasSource ? f.sourceWidth : f.width,
                          h = f.hasSource ? f.sourceHeight : f.height;
                const bool tall = h == 342 && (w == 86 || w == 172 || w == 320);
                const bool square = (w == 86 && h == 86) || (w == 130 && h == 130);
                if (!tall && !square) add(label(i) + " is not a wall tile (342 high, or square 86 or 130)");
            }
        }
        // The "-ipad" untrimmed sizes of the decorations.
        auto ipad = loadDescriptor(spec_, "-ipad", resources_);
        // Frames are paired by index from here on, which needs equal counts. A missing twin or a
        // different frame list is left to Validator to report.
        if (!ipad || ipad->frameCount() != base_->frameCount()) return;
        for (int i = 1; i <= count(); ++i) {
            const auto& b = frame(i);
            if (!b.hasSource) continue;
            auto want = ipadBox(kind, {b.sourceWidth, b.sourceHeight});
            const auto& v = *ipad->frame(i);
            if (!want)
                add(label(i) + " has an untrimmed size " + sizeText(b.sourceWidth, b.sourceHeight) +
                    " that the decorations do not use");
            else if (v.sourceWidth != want->w || v.sourceHeight != want->h)
                add("-ipad: " + label(i) + " is drawn in " + sizeText(v.sourceWidth, v.sourceHeight) +
                    ", not " + sizeText(want->w, want->h));
        }
    }

    void icons() {
        auto [stem, n] = stemAndNumber(spec_.sheetName());
        const bool wall = stem == "IconWall", floor = stem == "IconFloor";
        // n < 0 catches a name without a number; 0 is a valid number for icons, unlike for
        // decorations.
        if ((!wall && !floor) || n < 0 || n > (wall ? 12 : 5)) {
            add("is not an icon module path (IconWall0 to IconWall12, IconFloor0 to IconFloor5)");
            return;
        }
        if (count() > 3) add("holds more than three pieces");
        const std::string prefix = std::string(wall ? "icon_wall" : "icon_floor") + std::to_string(n) + "_";
        for (int i = 1; i <= count(); ++i) {
            const std::string& name = base_->frameName(i);
            if (!startsWith(name, prefix) || name.size() != prefix.size() + 1 ||
                !std::isdigit(static_cast<unsigned char>(name.back())))
                add("frame name " + name + " is not " + prefix + "PIECE");
        }
        sameCanvas(wall ? 58 : 64, wall ? 52 : 37, true);
    }

    void food() {
        const std::string stem = stemAndNumber(spec_.sheetName()).first;
        if (count() != 1) {
            add("a food or potion sheet holds one frame");
            return;
        }
        if (base_->frameName(1) != frameNameOf(stem))
            add("frame " + base_->frameName(1) + " is not named " + frameNameOf(stem));
        const auto& f = frame(1);
        const auto& s = base_->getSheet();
        if (f.x != 0 || f.y != 0 || s.sheetContentWidth != f.width || s.sheetContentHeight != f.height)
            add("its frame does not fill the image from its top-left corner");
        const bool potion = startsWith(stem, "Potion");
        sameCanvas(potion ? 61 : 93, potion ? 67 : 89, true);
    }

    void tutorial() {
        const bool page = startsWith(spec_.module, "assets.Tutorial.");
        if (count() != 1) {
            add("a tutorial sheet holds one picture");
            return;
        }
        const std::string& name = base_->frameName(1);
        const auto [stem, n] = stemAndNumber(spec_.sheetName());
        if (page) {
            // The length test asks for the two-digit form of the sheet name. A valid n is at most
            // 8, so "tutorial0" plus n is the whole frame name, as in "tutorial03".
            if (stem != "Tutorial" || n < 1 || n > 8 ||
                spec_.sheetName().size() != std::string("Tutorial01-sheet").size() ||
                name != "tutorial0" + std::to_string(n))
                add("is not a tutorial page (Tutorial01 to Tutorial08, frame tutorial01 to tutorial08)");
            sameCanvas(292, 277, true);
            const auto& f = frame(1);
            if (f.x != 0 || f.y != 0 || base_->getSheet().sheetContentWidth != f.width)
                add("its picture does not fill the image from its top-left corner");
            return;
        }
        if (!startsWith(name, "tutorial_minigame") ||
            name.size() != std::string("tutorial_minigame01").size())
            add("frame " + name + " is not tutorial_minigame01 to tutorial_minigame12");
        const auto& f = frame(1);
        const int w = f.hasSource ? f.sourceWidth : f.width, h = f.hasSource ? f.sourceHeight : f.height;
        if (w != 292 || h != 172)
            add("its picture is " + sizeText(w, h) + ", not the minigame pictures' 292 x 172");
        // Stored at the top left of an image of its size; the balloon picture and the two untrimmed
        // ones at 2, 2 of a slightly larger image.
        const auto& sheet = base_->getSheet();
        // This flag and hasSource give three layouts. A trimmed picture other than the balloon's
        // stands at 0, 0 in an image of its own size. The balloon's, when trimmed, is tested only
        // for the offset 2, 2. An untrimmed one needs that offset and a 296 x 177 image, which
        // leaves 2 pixels left, right and above its 292 x 172, and 3 below.
        const bool inset = spec_.module == "assets.Minigames.TutorialBalloon-sheet" || !f.hasSource;
        const int at = inset ? 2 : 0;
        if (f.x != at || f.y != at)
            add("its picture does not stand at " + std::to_string(at) + ", " + std::to_string(at));
        if (!inset && (sheet.sheetContentWidth != f.width || sheet.sheetContentHeight != f.height))
            add("its image is not the size of its picture");
        if (!f.hasSource && (sheet.sheetContentWidth != 296 || sheet.sheetContentHeight != 177))
            add("an untrimmed picture lies in a 296 x 177 image");
    }

    void gift() {
        // Every frame trimmed, each in a canvas of its own but the boxes.
        for (int i = 1; i <= count(); ++i)
            if (!frame(i).hasSource) add(label(i) + " is not trimmed");
        for (int i = 1; i <= count(); ++i) {
            if (!startsWith(base_->frameName(i), "giftbox")) continue;
            const auto& f = frame(i);
            if (f.sourceWidth != 89 || f.sourceHeight != 135)
                add(label(i) + " is not drawn in the boxes' 89 x 135");
            // The picture may end one row short of the canvas height of 135: one 94 high at offset
            // 40 ends at 134 and passes, at offset 39 it ends at 133 and is reported.
            if (f.sourceY + f.height < 134) add(label(i) + " does not reach the bottom of its frame");
        }
    }

    const SheetSpec& spec_;
    const fs::path& resources_;
    std::vector<Problem>& out_;
    std::shared_ptr<const SheetDescriptor> base_;
};

}  // namespace

std::vector<Problem> checkSceneSheets(const Catalogue& catalogue, const fs::path& resources) {
    std::vector<Problem> problems;
    for (const auto& def : catalogue.sheets)
        if (isScene(def)) SceneSheet(def, resources, problems).run();
    return problems;
}

std::vector<Problem> checkMasks(const Catalogue& catalogue, const fs::path& resources) {
    std::vector<Problem> problems;
    for (const auto& m : catalogue.masks) {
        std::string error;
        auto img = readPng(resources / m.file, error);
        if (!img) {
            problems.push_back({m.file, "no mask image (" + error + ")"});
            continue;
        }
        // The window's coordinates belong to the declared size, so the pixels of an image of
        // another size are not compared.
        if (img->width != m.size.width || img->height != m.size.height) {
            problems.push_back({m.file, "is " + sizeText(img->width, img->height) + ", not " +
                                            sizeText(m.size.width, m.size.height)});
            continue;
        }
        // The red channel stands for the grey value. Pixels lie row by row in four bytes each: in
        // an image 10 wide, x 3 and y 2 start at byte (2 * 10 + 3) * 4 = 92.
        auto grey = [&](int x, int y) {
            const auto* p = &img->rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(img->width) +
                                        static_cast<std::size_t>(x)) *
                                       4];
            return std::make_pair(int(p[0]), int(p[3]));
        };
        bool ok = true;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x) {
                auto [value, alpha] = grey(x, y);
                // The sides are pulled in by the radius, which leaves the rounded ends untested,
                // and a band of one pixel around the window may hold any grey. With the window 10,
                // 4, 50, 12 and radius 4, x 14 to 45 with y 4 to 11 must be 255, while x below 9
                // or above 50, or y below 3 or above 12, must be 0. Alpha must be 255 everywhere.
                const bool inside = x >= m.window[0] + m.radius && x < m.window[2] - m.radius &&
                                    y >= m.window[1] && y < m.window[3];
                const bool outside =
                    x < m.window[0] - 1 || x > m.window[2] || y < m.window[1] - 1 || y > m.window[3];
                if (alpha != 255 || (inside && value != 255) || (outside && value != 0)) ok = false;
            }
        if (!ok) problems.push_back({m.file, "is not opaque white inside its window and black around it"});
    }
    return problems;
}

// Counts what can be read from disk and not what the catalogue lists: a sheet whose base does not
// load adds to none of the totals, and a variant counts as a module only if its descriptor
// decodes.
SceneTotals countScene(const Catalogue& catalogue, const fs::path& resources) {
    SceneTotals t;
    for (const auto& def : catalogue.sheets) {
        if (!isScene(def) || isOutsideCatalogue(def)) continue;
        auto base = loadDescriptor(def, "", resources);
        if (!base) continue;
        ++t.sheets;
        ++t.modules;
        for (const auto& v : def.variants)
            if (loadDescriptor(def, v, resources)) ++t.modules;
        int trimmed = 0;
        for (const auto& f : base->getSheet().frames) trimmed += f.hasSource;
        const int frames = static_cast<int>(base->frameCount());
        t.frames += frames;
        t.trimmed += trimmed;
        if (trimmed == frames)
            ++t.onlyTrimmed;
        else if (trimmed == 0)
            ++t.onlyUntrimmed;
        else
            t.mixed.push_back(def.module);
        // Cutting at the last dot gives the folder, so "assets.Background.Rug3-sheet" counts under
        // "assets.Background".
        auto dot = def.module.rfind('.');
        ++t.folders[def.module.substr(0, dot)];
        ++t.families[def.family()];
    }
    return t;
}

std::vector<Problem> checkSceneTotals(const Catalogue& catalogue, const fs::path& resources) {
    std::vector<Problem> problems;
    const SceneTotals t = countScene(catalogue, resources);
    // The comparison is exact, so an added sheet or frame fails just as a lost one does, and the
    // numbers below must change together with the catalogue.
    auto expect = [&](const std::string& what, int have, int want) {
        if (have != want)
            problems.push_back(
                {"catalogue", what + ": " + std::to_string(have) + ", not " + std::to_string(want)});
    };
    // The numbers hang together: 151 trimmed, 27 untrimmed and 5 mixed sheets make 183, and 183
    // base descriptors, 183 "-ipad" ones and 8 "-ipadhd" ones make 374.
    expect("sheets", t.sheets, 183);
    expect("descriptor modules", t.modules, 374);
    expect("frames", t.frames, 646);
    expect("trimmed frames", t.trimmed, 401);
    expect("sheets of trimmed frames only", t.onlyTrimmed, 151);
    expect("sheets of untrimmed frames only", t.onlyUntrimmed, 27);
    const std::vector<std::string> mixed = {"assets.Background.Floor5-sheet", "assets.Background.Wall2-sheet",
                                            "assets.Minigames.MinigameBalloon.Game-sheet",
                                            "assets.Minigames.MinigameBasketball.Game-sheet",
                                            "assets.Minigames.MinigameWhack.Game-sheet"};
    // Vectors compare element by element, and t.mixed is filled in the catalogue's order, so the
    // five sheets must also come in the order of this list.
    if (t.mixed != mixed)
        problems.push_back(
            {"catalogue", "the sheets that mix trimmed and untrimmed frames are not the five"});
    // A name that is not found gives 0, so a folder that has vanished is reported as a wrong
    // count. t is const, which rules out operator[].
    auto folder = [&](const std::string& f) {
        auto it = t.folders.find(f);
        return it == t.folders.end() ? 0 : it->second;
    };
    auto family = [&](const std::string& f) {
        auto it = t.families.find(f);
        return it == t.families.end() ? 0 : it->second;
    };
    // The five kinds that follow make up this count: 5 + 17 + 11 + 16 + 12 = 61.
    expect("room decoration sheets", folder("assets.Background"), 61);
    expect("floors", family("assets.Background.Floor"), 5);
    expect("lower furniture", family("assets.Background.Furniturebot"), 17);
    expect("upper furniture", family("assets.Background.Furnituretop"), 11);
    expect("rugs", family("assets.Background.Rug"), 16);
    expect("walls", family("assets.Background.Wall"), 12);
    expect("decoration icon sheets", folder("assets.BackgroundIcons"), 19);
    expect("food and potion sheets", folder("assets.Food"), 54);
    int potions = 0;
    // Potions lie in the same folder as the foods and are already within the 54, so they are
    // picked out by the start of their family name.
    for (const auto& [f, n] : t.families) potions += startsWith(f, "assets.Food.Potion") ? n : 0;
    expect("potion sheets", potions, 8);
    expect("shared interface sheets", folder("assets.General"), 2);
    expect("gift sheets", folder("assets.Gift"), 1);
    int screens = 0, minigames = 0, tutorials = folder("assets.Tutorial");
    for (const auto& [f, n] : t.folders)
        if (startsWith(f, "assets.Screen") || f == "assets.Sponge" || f == "assets.Shop") screens += n;
    for (const auto& [f, n] : t.families) {
        // A further dot after "assets.Minigames." marks a sheet in a minigame's own folder, such
        // as assets.Minigames.MinigameWhack.Game. The family assets.Minigames.Minigames also
        // begins with this prefix but has no such dot, so it is left out here and added after the
        // loop.
        if (startsWith(f, "assets.Minigames.Minigame") &&
            f.find('.', std::string("assets.Minigames.").size()) != std::string::npos)
            minigames += n;
        if (startsWith(f, "assets.Minigames.Tutorial")) tutorials += n;
    }
    minigames += family("assets.Minigames.Minigames");
    // Together with the folder counts above and the small pet these reach the total: 61 + 19 + 54
    // + 2 + 1 + 16 + 9 + 20 + 1 = 183.
    expect("screen sheets", screens, 16);
    expect("minigame sheets", minigames, 9);
    expect("tutorial pictures", tutorials, 20);
    expect("small-pet sheets", family("assets.Minigames.MiniCharacter"), 1);
    // Paths are compared as whole strings, so they must be spelled as in the catalogue's mask
    // list. Only their presence in that list is tested here; checkMasks looks at the images.
    for (const char* f :
         {"assets/General/level_mask.png", "assets/General/hungry_mask.png", "assets/General/energy_mask.png",
          "assets/General/love_mask.png", "assets/Minigames/MinigameBalloon/mask_hud_sizebar.png",
          "assets/Minigames/bonusbar_mask.png", "assets/General/mask_life_bar",
          "assets/General/mask_loading_bar", "assets/Minigames/MinigameWhack/hole_mask.png"}) {
        bool listed = std::any_of(catalogue.masks.begin(), catalogue.masks.end(),
                                  [&](const MaskSpec& m) { return m.file == f; });
        if (!listed) problems.push_back({"catalogue", std::string("no mask ") + f});
    }
    return problems;
}

// The three checks do not depend on one another, so their order decides only the order of the
// report.
std::vector<Problem> validateScene(const Catalogue& catalogue, const fs::path& resources) {
    auto problems = checkSceneSheets(catalogue, resources);
    for (auto& p : checkMasks(catalogue, resources)) problems.push_back(std::move(p));
    for (auto& p : checkSceneTotals(catalogue, resources)) problems.push_back(std::move(p));
    return problems;
}

}  // namespace art
