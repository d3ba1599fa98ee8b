/*
 * Compares each sheet of a catalogue with its descriptors and PNG images and collects the
 * disagreements as Problems instead of stopping at the first. validate() makes one SheetCheck per
 * sheet, whose run() loads the base descriptor and holds it against the manifest, the layout
 * rules, the avatar rules where they apply, and its image. The base must come first, because the
 * variants are then measured as multiples of it. validate() uses the returned descriptors to find
 * avatar frame names that occur in two sheets, and at the end compares the sheet and frame counts
 * with the catalogue's families.
 */
#include "art/Validator.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>

#include "art/Generator.hpp"
#include "art/Png.hpp"
#include "platform/Files.hpp"
#include "platform/LibraryError.hpp"
#include "platform/SheetDescriptor.hpp"

namespace art {

namespace fs = std::filesystem;
using platform::SheetDescriptor;
using platform::SheetFrame;

namespace {

// --- the avatar catalogue's own rules ---

const std::string kAvatarPrefix = "assets.Avatar.";

// What the sheets of one kind share. The stem begins their frame names and can differ from the
// kind, as with Dirt and "dirty" or Poo and "poop".
struct AvatarKind {
    std::string stem;
    Size canvas;
    bool firstUnnumbered;  // sheet 1 carries no number
    bool onlySheet;        // the kind has one sheet, without a number
};

// The table is built on the first call and lives until the program ends, so checkAvatar can hold a
// reference to an entry. A kind that is not a key here makes a module path invalid.
const std::map<std::string, AvatarKind>& avatarKinds() {
    static const Size pet{275, 300}, garment{206, 225}, eye{56, 50};
    static const std::map<std::string, AvatarKind> kinds = {
        {"Body", {"body", pet, true, false}},
        {"Cloth", {"cloth", garment, false, false}},
        {"Costume", {"costume", garment, false, false}},
        {"Dirt", {"dirty", pet, false, false}},
        {"Ears", {"ears", pet, false, false}},
        {"Eye", {"eye", eye, true, true}},
        {"Eyelash", {"eyelash", eye, false, false}},
        {"Facemark", {"facemark", garment, false, false}},
        {"Feet", {"feet", pet, false, false}},
        {"Glasses", {"glasses", pet, false, false}},
        {"Hair", {"hair", pet, false, false}},
        {"Hands", {"hands", pet, false, false}},
        {"Hat", {"hat", garment, false, false}},
        {"Mouth", {"mouth", pet, true, true}},
        {"Mustache", {"mustache", pet, false, false}},
        {"Neck", {"neck", pet, false, false}},
        {"Nose", {"nose", pet, false, false}},
        {"Poo", {"poop", pet, true, false}},
        {"Shadow", {"shadow", pet, true, true}},
        {"Tail", {"tail", pet, false, false}},
        {"Wings", {"wings", pet, false, false}},
    };
    return kinds;
}

// The canvas a sheet's frames are drawn on (Eyelash 4 and Poo2 have canvases of their own).
Size avatarCanvas(const std::string& kind, int number) {
    // The exceptions are tested before the table. Otherwise kind must be a key of avatarKinds(),
    // since at() throws for an unknown one; checkAvatar makes sure of that first.
    if (kind == "Eyelash" && number == 4) return {68, 68};
    if (kind == "Poo" && number == 2) return {97, 101};
    return avatarKinds().at(kind).canvas;
}

// The twin's canvas side: twice the base, except the odd sides of the twins' own canvases.
int twinSide(int base) {
    // The side is looked up without regard to width or height. A 206 x 225 canvas becomes 413 x
    // 450, one more than twice the width, and 68 x 68 becomes 135 x 135, one less than twice.
    switch (base) {
        case 206:
            return 413;
        case 56:
            return 113;
        case 68:
            return 135;
        case 101:
            return 203;
        default:
            return base * 2;
    }
}

// The only sheets with an image at four times the base resolution.
const std::set<std::string> kFourfold = {
    "assets.Minigames.MinigameBalloon.Game-sheet",     "assets.Minigames.MinigameBalloon.HandSprite-sheet",
    "assets.Minigames.MinigameBasketball.Game-sheet",  "assets.Minigames.MinigameJump2.Game-sheet",
    "assets.Minigames.MinigameOddOneOut.Game-sheet",   "assets.Minigames.MinigameSlidePuzzle.Game-sheet",
    "assets.Minigames.MinigameSlidePuzzle.Tile-sheet", "assets.Minigames.MinigameWhack.Game-sheet",
};

// checkAvatar uses this set both ways: these frames must be marked "empty" in the manifest, and an
// avatar frame marked so must be one of them.
const std::set<std::string> kEmptyFrames = {"eye1_5_13", "poop1_2_06", "poop2_2_06"};
const std::string kPoo2 = "assets.Avatar.Poo2-sheet";

// Variants a sheet holds where they do not run from 1.
std::optional<std::set<int>> variantException(const std::string& module) {
    // Body holds variants 1 and 3, while Cloth25 and Body2 to Body9 hold variant 2 alone. For
    // other modules nullopt stands for the usual run from 1.
    if (module == "assets.Avatar.Body-sheet") return std::set<int>{1, 3};
    if (module == "assets.Avatar.Cloth25-sheet") return std::set<int>{2};
    for (char n = '2'; n <= '9'; ++n)
        if (module == std::string("assets.Avatar.Body") + n + "-sheet") return std::set<int>{2};
    return std::nullopt;
}

// Comparing with 0 and not with 1 keeps this right for negative values, where the remainder of an
// odd number is -1.
bool even(int v) {
    return v % 2 == 0;
}

bool lower(char c) {
    return c >= 'a' && c <= 'z';
}
bool digit(char c) {
    return c >= '0' && c <= '9';
}

// "Cloth19-sheet" -> kind "Cloth", number "19" (empty when unnumbered).
bool splitSheetName(const std::string& name, std::string& kind, std::string& number) {
    const std::string suffix = "-sheet";
    // The size test comes first, so the subtraction cannot wrap below zero, and its <= turns away
    // a bare "-sheet" that has no stem.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
        return false;
    std::string stem = name.substr(0, name.size() - suffix.size());
    std::size_t i = 0;
    if (stem.empty() || stem[0] < 'A' || stem[0] > 'Z') return false;
    // Starts at 1 because the capital was tested above. Whatever stops the loop begins the number,
    // so a second capital, as in "BodyTop", lands in number and fails the digit test below.
    for (i = 1; i < stem.size() && lower(stem[i]); ++i) {
    }
    kind = stem.substr(0, i);
    number = stem.substr(i);
    if (kind.size() < 2) return false;
    // A leading zero is refused, which leaves one spelling for each sheet number: "Cloth1" and not
    // "Cloth01". kind and number are already written at this point, so they are of use only after
    // a true result.
    if (!number.empty() && number[0] == '0') return false;
    for (char c : number)
        if (!digit(c)) return false;
    return true;
}

struct FrameNameParts {
    std::string stem;
    int number = 0, variant = 0, frame = 0;
};

// stem, number, "_", one-digit variant 1 to 6, "_", two-digit frame number.
std::optional<FrameNameParts> splitFrameName(const std::string& name) {
    std::size_t i = 0;
    while (i < name.size() && lower(name[i])) ++i;
    std::size_t j = i;
    while (j < name.size() && digit(name[j])) ++j;
    // Once the digits end at j, the length fixes every later position. In "cloth19_2_07" i is 5
    // and j is 7, and the size must be 7 + 5 = 12, which keeps the reads up to j + 4 within the
    // name. The result is "cloth", 19, 2 and 7.
    if (i == 0 || j == i || j + 5 != name.size() || name[j] != '_' || name[j + 2] != '_') return std::nullopt;
    char v = name[j + 1];
    if (v < '1' || v > '6' || !digit(name[j + 3]) || !digit(name[j + 4])) return std::nullopt;
    return FrameNameParts{name.substr(0, i), std::stoi(name.substr(i, j - i)), v - '0',
                          std::stoi(name.substr(j + 3))};
}

struct Rect {
    int x, y, w, h;
};

// Room on one axis is enough, whatever the other does. With a gap of 2, a frame at x 0 that is 10
// wide and one at x 12 are apart, since 0 + 10 + 2 <= 12; at x 11 they are apart only if their y
// ranges leave the gap.
bool apart(const Rect& a, const Rect& b, int gap) {
    return a.x + a.w + gap <= b.x || b.x + b.w + gap <= a.x || a.y + a.h + gap <= b.y ||
           b.y + b.h + gap <= a.y;
}

// Checks one sheet at all its resolutions. It keeps references to the spec, the resource path and
// the problem list, so it must not outlive them. avatar_ is settled from the module's prefix at
// construction and chooses between the avatar's exact rules and the looser ones of the other
// sheets.
class SheetCheck {
  public:
    SheetCheck(const SheetSpec& def, const fs::path& resources, std::vector<Problem>& out)
        : spec_(def), resources_(resources), out_(out), avatar_(def.module.rfind(kAvatarPrefix, 0) == 0) {}

    // Returns the base descriptor when it could be read.
    std::shared_ptr<const SheetDescriptor> run() {
        if (!avatar_) {
            // Avatar sheets are left out because checkAvatar asks them for exactly one "-ipad"
            // twin. These tests read only the manifest, so they run even when no descriptor can be
            // loaded.
            const auto& v = spec_.variants;
            const bool fourfold = std::find(v.begin(), v.end(), "-ipadhd") != v.end();
            if (std::find(v.begin(), v.end(), "-ipad") == v.end()) add("every sheet has an \"-ipad\" image");
            // The test works both ways: a sheet in kFourfold must list "-ipadhd", and a sheet
            // outside that set must not.
            if (fourfold != (kFourfold.count(spec_.module) == 1))
                add(fourfold ? "has no \"-ipadhd\" image in the catalogue" : "lacks its \"-ipadhd\" image");
        }
        auto base = load("");
        // Without the base there is nothing to measure the variants against, so the sheet ends
        // here. A variant that fails to load skips only itself.
        if (!base) return nullptr;
        checkManifest(*base);
        checkLayout(*base);
        if (avatar_) checkAvatar(*base);
        checkPicture(*base, "");
        for (const auto& suffix : spec_.variants) {
            auto v = load(suffix);
            if (!v) continue;
            checkVariant(*base, *v, suffix);
            checkPicture(*v, suffix);
        }
        return base;
    }

  private:
    void add(const std::string& message) { out_.push_back({spec_.module, message}); }

    // Each way to fail adds a problem and gives nullptr, so callers test only the pointer.
    // Standard exceptions are caught here as well, so one broken descriptor does not end the run
    // over the whole catalogue.
    std::shared_ptr<const SheetDescriptor> load(const std::string& suffix) {
        try {
            std::string file = descriptorFile(spec_, suffix);
            auto text = platform::Files::read(resources_ / file);
            if (!text) {
                add("no descriptor " + file);
                return nullptr;
            }
            return std::make_shared<SheetDescriptor>(SheetDescriptor::decode(*text, spec_.module + suffix));
        } catch (const std::exception& e) {
            add(e.what());
            return nullptr;
        }
    }

    // The pointer leads into spec_.frames and is null for a name that the manifest lacks, so
    // callers test it before use.
    const FrameSpec* manifestFrame(const std::string& name) const {
        for (const auto& f : spec_.frames)
            if (f.name == name) return &f;
        return nullptr;
    }

    std::string frameLabel(const SheetDescriptor& d, int index) const {
        return "frame " + d.frameName(index) + " (" + std::to_string(index) + ")";
    }

    // Every value the manifest gives must stand in the descriptor exactly.
    void checkManifest(const SheetDescriptor& d) {
        // The count shows frames that only the descriptor has, since the loop below walks the
        // manifest's. A renamed frame leaves the counts equal and is found by its name instead.
        if (d.frameCount() != spec_.frames.size())
            add("holds " + std::to_string(d.frameCount()) + " frames, the manifest " +
                std::to_string(spec_.frames.size()));
        for (const auto& f : spec_.frames) {
            auto index = d.getFrameIndex(f.name);
            if (!index) {
                add("frame " + f.name + " of the manifest is missing");
                continue;
            }
            const SheetFrame& r = *d.frame(*index);
            const std::string at = frameLabel(d, *index);
            if (r.width != f.size.width || r.height != f.size.height)
                add(at + " is " + std::to_string(r.width) + " x " + std::to_string(r.height) + ", not " +
                    std::to_string(f.size.width) + " x " + std::to_string(f.size.height));
            if (f.at && (r.x != f.at->x || r.y != f.at->y))
                add(at + " stands at " + std::to_string(r.x) + ", " + std::to_string(r.y) + ", not at " +
                    std::to_string(f.at->x) + ", " + std::to_string(f.at->y));
            // A canvas in the manifest and source fields in the descriptor must come together. If
            // only one is there, nothing is left to compare and the frame is done; a frame with
            // neither ends at the next test.
            if (f.canvas.has_value() != r.hasSource) {
                add(at + (r.hasSource ? " has source fields that the manifest does not give"
                                      : " lacks its source fields"));
                continue;
            }
            if (!f.canvas) continue;
            if (r.sourceWidth != f.canvas->base.width || r.sourceHeight != f.canvas->base.height)
                add(at + " has the canvas " + std::to_string(r.sourceWidth) + " x " +
                    std::to_string(r.sourceHeight) + ", not " + std::to_string(f.canvas->base.width) + " x " +
                    std::to_string(f.canvas->base.height));
            Point o = f.offsetOnCanvas(spec_.grid);
            if (r.sourceX != o.x || r.sourceY != o.y)
                add(at + " lies at " + std::to_string(r.sourceX) + ", " + std::to_string(r.sourceY) +
                    " on its canvas, not " + std::to_string(o.x) + ", " + std::to_string(o.y));
        }
        const auto& s = d.getSheet();
        if (spec_.content &&
            (s.sheetContentWidth != spec_.content->width || s.sheetContentHeight != spec_.content->height))
            add("content is " + std::to_string(s.sheetContentWidth) + " x " +
                std::to_string(s.sheetContentHeight) + ", not " + std::to_string(spec_.content->width) +
                " x " + std::to_string(spec_.content->height));
    }

    // The rules of every descriptor: order, names, rectangles inside the image, gaps, margins.
    void checkLayout(const SheetDescriptor& d) {
        const auto& s = d.getSheet();
        for (int i = 1; i <= static_cast<int>(d.frameCount()); ++i) {
            const auto& name = d.frameName(i);
            if (!std::all_of(name.begin(), name.end(),
                             [](char c) { return lower(c) || digit(c) || c == '_'; }))
                add("frame name " + name + " holds characters other than a-z, 0-9 and _");
            // Strictly less also refuses equal names. In byte order digits come before the
            // underscore, so "rug10_1_01" stands before "rug1_1_01".
            if (i > 1 && !(d.frameName(i - 1) < name))
                add("frames " + d.frameName(i - 1) + " and " + name + " are out of byte order");
            const SheetFrame& r = *d.frame(i);
            if (r.x + r.width > s.sheetContentWidth || r.y + r.height > s.sheetContentHeight)
                add(frameLabel(d, i) + " reaches outside the " + std::to_string(s.sheetContentWidth) + " x " +
                    std::to_string(s.sheetContentHeight) + " image");
            // These frames may run up to 2 pixels past their canvas: offset 3 and width 92 on a
            // canvas 93 wide end at 95 and pass, while width 93 ends at 96 and is reported. Avatar
            // frames get the strict test in checkAvatar.
            if (!avatar_ && r.hasSource &&
                (r.sourceX + r.width > r.sourceWidth + 2 || r.sourceY + r.height > r.sourceHeight + 2))
                add(frameLabel(d, i) + " passes its untrimmed picture's edge by more than 2");
            if (spec_.grid > 1) {
                for (int v : {r.x, r.y, r.width, r.height, r.sourceX, r.sourceY})
                    if (v % spec_.grid != 0) {
                        add(frameLabel(d, i) + " has a value that is not a multiple of " +
                            std::to_string(spec_.grid));
                        break;
                    }
            }
        }
        // Every sheet needs at least 2 pixels between its frames; the manifest can raise that but
        // not lower it.
        const int gap = std::max(2, spec_.gap);
        int minX = s.sheetContentWidth, minY = s.sheetContentHeight;
        for (int i = 1; i <= static_cast<int>(d.frameCount()); ++i) {
            const SheetFrame& a = *d.frame(i);
            minX = std::min(minX, a.x), minY = std::min(minY, a.y);
            // k starts behind i, so each pair is tested once and no frame is compared with itself.
            for (int k = i + 1; k <= static_cast<int>(d.frameCount()); ++k) {
                const SheetFrame& b = *d.frame(k);
                if (!apart({a.x, a.y, a.width, a.height}, {b.x, b.y, b.width, b.height}, gap))
                    add("frames " + d.frameName(i) + " and " + d.frameName(k) + " stand less than " +
                        std::to_string(gap) + " apart");
            }
        }
        // The two least values are taken separately, so one frame near the left edge and another
        // near the top are enough. Avatar sheets must touch both edges, which checkAvatar tests.
        if (!avatar_ && (minX > 4 || minY > 4))
            add("the frames keep a margin of more than 4 from the top or left edge");
    }

    void checkAvatar(const SheetDescriptor& d) {
        const auto& s = d.getSheet();
        std::string kind, digits;
        // splitSheetName has to run before the search in avatarKinds(), because it fills kind. A
        // path that fails gives no kind to compare with, so the remaining avatar rules are
        // skipped.
        if (spec_.folderPath() != "assets/Avatar" || !splitSheetName(spec_.sheetName(), kind, digits) ||
            !avatarKinds().count(kind)) {
            add("is not an avatar module path (kind, number, \"-sheet\")");
            return;
        }
        const AvatarKind& k = avatarKinds().at(kind);
        // An unnumbered sheet counts as number 1, so the frames of Poo-sheet must begin with
        // "poop1_".
        const int number = digits.empty() ? 1 : std::stoi(digits);
        if (digits.empty() && !k.firstUnnumbered) add("a " + kind + " sheet carries its number");
        // Where the first sheet is unnumbered, "Body1-sheet" is refused and "Body2-sheet"
        // accepted; a kind with a single sheet may not carry any number.
        if (!digits.empty() && (k.onlySheet || (k.firstUnnumbered && number == 1)))
            add(kind + (k.onlySheet ? " has one sheet, without a number" : " sheet 1 carries no number"));
        if (spec_.variants != std::vector<std::string>{"-ipad"})
            add("an avatar sheet has exactly the \"-ipad\" twin");

        int maxX = 0, maxY = 0;
        std::map<int, std::set<int>> variants;  // V -> frame numbers
        const Size canvas = avatarCanvas(kind, number);
        for (int i = 1; i <= static_cast<int>(d.frameCount()); ++i) {
            const SheetFrame& r = *d.frame(i);
            const std::string& name = d.frameName(i);
            const std::string at = frameLabel(d, i);
            // Grows to the right and bottom ends of the frames. The content size must equal it
            // after the loop, so an avatar image has no spare columns at its right or rows at its
            // bottom.
            maxX = std::max(maxX, r.x + r.width), maxY = std::max(maxY, r.y + r.height);
            if (!r.hasSource) add(at + " is not trimmed: it lacks its source fields");
            for (int v : {r.x, r.y, r.width, r.height, r.sourceX, r.sourceY})
                if (!even(v)) {
                    add(at + " has an odd value (" + std::to_string(v) + ")");
                    break;
                }
            const bool ownCanvas = spec_.module == kPoo2 && name == "poop2_2_06";
            const Size want = ownCanvas ? Size{275, 300} : canvas;
            if (r.sourceWidth != want.width || r.sourceHeight != want.height)
                add(at + " is on a " + std::to_string(r.sourceWidth) + " x " +
                    std::to_string(r.sourceHeight) + " canvas, not the family's " +
                    std::to_string(want.width) + " x " + std::to_string(want.height));
            // This one frame may be larger than its canvas, so the edge test is waived for it here
            // and again for its twin in checkVariant.
            const bool larger = spec_.module == kPoo2 && name == "poop2_1_07";
            if (!larger && (r.sourceX + r.width > r.sourceWidth || r.sourceY + r.height > r.sourceHeight))
                add(at + " reaches outside its canvas");
            if (kEmptyFrames.count(name) &&
                (r.width != 2 || r.height != 2 || r.sourceX != 0 || r.sourceY != 0))
                add(at + " is an empty picture: 2 x 2 at offset 0, 0");
            const FrameSpec* f = manifestFrame(name);
            if (f && f->kind == "empty" && !kEmptyFrames.count(name))
                add(at + " is empty but not one of the three empty frames");
            if (f && kEmptyFrames.count(name) && f->kind != "empty") add(at + " must be an empty picture");

            auto parts = splitFrameName(name);
            if (!parts) {
                add("frame name " + name + " is not stem, number, _variant and _frame number");
                continue;
            }
            // A glasses sheet may also hold frames with the stem "lens", whose number is free.
            // Their variant and frame numbers go into the same sets, so "lens1_1_01" beside
            // "glasses1_1_01" adds nothing new.
            const bool lens = kind == "Glasses" && parts->stem == "lens";
            if (parts->stem != k.stem && !lens) add("frame name " + name + " lacks the stem " + k.stem);
            if (!lens && parts->number != number)
                add("frame name " + name + " lacks the sheet's number " + std::to_string(number));
            variants[parts->variant].insert(parts->frame);
        }
        if (s.sheetContentWidth != maxX || s.sheetContentHeight != maxY)
            add("content " + std::to_string(s.sheetContentWidth) + " x " +
                std::to_string(s.sheetContentHeight) + " is not the frames' bounding box " +
                std::to_string(maxX) + " x " + std::to_string(maxY));
        if (!even(s.sheetContentWidth) || !even(s.sheetContentHeight)) add("content size is odd");
        if (spec_.grid > 1 && (s.sheetContentWidth % spec_.grid || s.sheetContentHeight % spec_.grid))
            add("content size is not a multiple of " + std::to_string(spec_.grid));
        bool touchesLeft = false, touchesTop = false;
        for (const auto& r : s.frames) touchesLeft |= r.x == 0, touchesTop |= r.y == 0;
        if (!touchesLeft || !touchesTop) add("no frame touches the image's left or top edge");
        if (d.frameCount() == 1 && (s.frames[0].x != 0 || s.frames[0].y != 0))
            add("its one frame does not stand at 0, 0");

        // Variants from 1 and frames from 01 without gaps, but for the named exceptions.
        std::set<int> have;
        for (const auto& [v, frames] : variants) have.insert(v);
        std::set<int> want;
        if (auto ex = variantException(spec_.module)) {
            want = *ex;
        } else {
            // The expected run is as long as the set that was found: variants 1, 2 and 4 are held
            // against 1, 2 and 3, so the gap shows as a difference. Frame numbers are tested in
            // the same way below.
            for (int v = 1; v <= static_cast<int>(have.size()); ++v) want.insert(v);
        }
        if (have != want) add("its variants do not run from 1 without a gap");
        for (const auto& [v, frames] : variants) {
            std::set<int> run;
            // Variant 6 of Eye holds frame 14 alone instead of starting again at 1.
            if (kind == "Eye" && v == 6) {
                run = {14};
            } else {
                for (int n = 1; n <= static_cast<int>(frames.size()); ++n) run.insert(n);
            }
            if (frames != run)
                add("variant " + std::to_string(v) + " has frame numbers that do not run from 01");
        }
    }

    void checkVariant(const SheetDescriptor& base, const SheetDescriptor& v, const std::string& suffix) {
        // Positions, sizes, offsets and content must be exactly k times the base, so a frame at 2,
        // 2 stands at 4, 4 when k is 2. Only the untrimmed canvas has bounds of its own.
        const int k = variantFactor(suffix);
        const std::string label = suffix + ": ";
        if (avatar_ && suffix != "-ipad") add(label + "an avatar sheet has no such twin");
        // Equal name lists make index i mean the same frame in both descriptors, which the loop
        // below relies on.
        if (v.frameNames() != base.frameNames()) {
            add(label + "the frame names or their order differ from the base's");
            return;
        }
        const auto& bs = base.getSheet();
        const auto& vs = v.getSheet();
        if (vs.sheetContentWidth != bs.sheetContentWidth * k ||
            vs.sheetContentHeight != bs.sheetContentHeight * k)
            add(label + "content is not " + std::to_string(k) + " times the base's");
        const platform::SheetDescriptor* ipad = nullptr;
        std::shared_ptr<const SheetDescriptor> ipadHeld;
        if (suffix == "-ipadhd") {
            // The fourfold canvases are also compared with the "-ipad" ones. ipadHeld owns that
            // descriptor and ipad merely points to it, so ipadHeld must live as long as the loop.
            ipadHeld = load("-ipad");
            ipad = ipadHeld.get();
        }
        for (int i = 1; i <= static_cast<int>(base.frameCount()); ++i) {
            const SheetFrame& b = *base.frame(i);
            const SheetFrame& r = *v.frame(i);
            const std::string at = label + frameLabel(v, i);
            if (r.x != b.x * k || r.y != b.y * k || r.width != b.width * k || r.height != b.height * k ||
                r.sourceX != b.sourceX * k || r.sourceY != b.sourceY * k)
                add(at + " is not " + std::to_string(k) + " times the base frame");
            if (r.hasSource != b.hasSource) {
                add(at + " differs from the base in carrying source fields");
                continue;
            }
            if (!r.hasSource) continue;
            if (avatar_) {
                // Avatar canvases have one exact size each and no tolerance: 56 x 50 must become
                // 113 x 100. The continue below keeps the other sheets' bounds from being applied
                // to them.
                if (r.sourceWidth != twinSide(b.sourceWidth) || r.sourceHeight != twinSide(b.sourceHeight))
                    add(at + " has the canvas " + std::to_string(r.sourceWidth) + " x " +
                        std::to_string(r.sourceHeight) + ", not " + std::to_string(twinSide(b.sourceWidth)) +
                        " x " + std::to_string(twinSide(b.sourceHeight)));
                const bool larger = spec_.module == kPoo2 && v.frameName(i) == "poop2_1_07";
                if (!larger && (r.sourceX + r.width > r.sourceWidth || r.sourceY + r.height > r.sourceHeight))
                    add(at + " reaches outside its canvas");
                continue;
            }
            auto within = [&](int value, int lo, int hi) { return value >= lo && value <= hi; };
            for (auto [value, bv] :
                 {std::pair{r.sourceWidth, b.sourceWidth}, std::pair{r.sourceHeight, b.sourceHeight}}) {
                // Canvas sizes may be off the exact multiple: a base side of 93 permits 185 to 187
                // at twice the size and 370 to 373 at four times.
                bool ok =
                    k == 2 ? within(value, 2 * bv - 1, 2 * bv + 1) : within(value, 4 * bv - 2, 4 * bv + 1);
                if (!ok) add(at + " has an untrimmed size outside the bounds of its variant");
            }
            // The fourfold canvas must fit the "-ipad" one as well as the bounds above. For a base
            // side of 93 with 185 in "-ipad", 370 and 369 pass this test, but 369 already fails
            // the bounds, so only 370 is left.
            if (ipad && ipad->frameCount() == base.frameCount()) {
                const SheetFrame& p = *ipad->frame(i);
                for (auto [hd, pv] :
                     {std::pair{r.sourceWidth, p.sourceWidth}, std::pair{r.sourceHeight, p.sourceHeight}})
                    if (hd != 2 * pv && hd != 2 * pv - 1)
                        add(at + " has an untrimmed size that is not twice the \"-ipad\" one or one less");
            }
            // The allowance grows by less than the scale: 2 pixels in the base become 3 at twice
            // the size and 7 at four times, not 4 and 8.
            const int past = k == 2 ? 3 : 7;
            if (r.sourceX + r.width > r.sourceWidth + past || r.sourceY + r.height > r.sourceHeight + past)
                add(at + " passes its untrimmed picture's edge by more than " + std::to_string(past));
        }
    }

    // The image: its size is the content size, nothing stands outside the frames, an empty frame is
    // clear, every other has a picture, and a trimmed frame's picture touches all four sides.
    void checkPicture(const SheetDescriptor& d, const std::string& suffix) {
        std::string error;
        const std::string file = imageFile(spec_, suffix);
        auto img = readPng(resources_ / file, error);
        const std::string label = suffix.empty() ? "" : suffix + ": ";
        if (!img) {
            add(label + "no image " + file + " (" + error + ")");
            return;
        }
        const auto& s = d.getSheet();
        // The rectangles of the descriptor would point at the wrong pixels in an image of another
        // size, so nothing more is compared.
        if (img->width != s.sheetContentWidth || img->height != s.sheetContentHeight) {
            add(label + "image " + file + " is " + std::to_string(img->width) + " x " +
                std::to_string(img->height) + ", the descriptor " + std::to_string(s.sheetContentWidth) +
                " x " + std::to_string(s.sheetContentHeight));
            return;
        }
        std::vector<std::uint8_t> inFrame(
            static_cast<std::size_t>(img->width) * static_cast<std::size_t>(img->height), 0);
        for (int i = 1; i <= static_cast<int>(d.frameCount()); ++i) {
            const SheetFrame& r = *d.frame(i);
            const FrameSpec* f = manifestFrame(d.frameName(i));
            // The bounding box starts inside out, with its minimum past the frame and its maximum
            // at -1, so x1 is still -1 when no visible pixel was met. Coordinates are relative to
            // the frame: a full picture runs from 0, 0 to width - 1, height - 1.
            int x0 = r.width, y0 = r.height, x1 = -1, y1 = -1;
            for (int y = r.y; y < r.y + r.height; ++y)
                for (int x = r.x; x < r.x + r.width; ++x) {
                    inFrame[static_cast<std::size_t>(y) * static_cast<std::size_t>(img->width) +
                            static_cast<std::size_t>(x)] = 1;
                    if (img->alpha(x, y) == 0) continue;
                    x0 = std::min(x0, x - r.x), y0 = std::min(y0, y - r.y), x1 = std::max(x1, x - r.x),
                    y1 = std::max(y1, y - r.y);
                }
            const std::string at = label + frameLabel(d, i);
            const bool empty = x1 < 0;
            // A frame marked empty must be clear and leaves here, before the tests that ask for a
            // picture. f is null for a frame that the manifest does not know, which is then judged
            // like a normal one.
            if (f && f->kind == "empty") {
                if (!empty) add(at + " is an empty frame but its picture is not clear");
                continue;
            }
            if (empty) {
                add(at + " has no picture");
                continue;
            }
            // Source fields alone do not make a frame trimmed: one at offset 0, 0 on a canvas of
            // its own size lost nothing, so it may keep a clear border.
            const bool trimmed = r.hasSource && !(r.sourceX == 0 && r.sourceY == 0 &&
                                                  r.sourceWidth == r.width && r.sourceHeight == r.height);
            if (trimmed && (x0 != 0 || y0 != 0 || x1 != r.width - 1 || y1 != r.height - 1))
                add(at + " is trimmed but its picture covers only " + std::to_string(x0) + ".." +
                    std::to_string(x1) + " x " + std::to_string(y0) + ".." + std::to_string(y1) + " of its " +
                    std::to_string(r.width) + " x " + std::to_string(r.height));
        }
        // Visible pixels that no frame covers are counted over the whole image and reported once
        // with their number. This must follow the loop above, which fills inFrame.
        long stray = 0;
        for (int y = 0; y < img->height; ++y)
            for (int x = 0; x < img->width; ++x)
                if (!inFrame[static_cast<std::size_t>(y) * static_cast<std::size_t>(img->width) +
                             static_cast<std::size_t>(x)] &&
                    img->alpha(x, y) != 0)
                    ++stray;
        if (stray)
            add(label + "image " + file + " has " + std::to_string(stray) +
                " visible pixels outside every frame");
    }

    const SheetSpec& spec_;
    const fs::path& resources_;
    std::vector<Problem>& out_;
    bool avatar_;
};

}  // namespace

std::vector<Problem> validate(const Catalogue& catalogue, const fs::path& resources) {
    std::vector<Problem> problems;
    std::map<std::string, std::string> avatarNames;  // frame name -> module
    std::map<std::string, FamilyCount> counted;
    for (const auto& def : catalogue.sheets) {
        auto base = SheetCheck(def, resources, problems).run();
        // The counts come from the manifest and are taken before the test for a missing base, so
        // an unreadable descriptor does not upset the family totals.
        auto& c = counted[def.family()];
        ++c.sheets;
        c.frames += static_cast<int>(def.frames.size());
        if (!base || def.module.rfind(kAvatarPrefix, 0) != 0) continue;
        for (const auto& name : base->frameNames()) {
            // emplace leaves an existing entry alone, so each repeat is reported with the module
            // that held the name first.
            auto [it, fresh] = avatarNames.emplace(name, def.module);
            if (!fresh) problems.push_back({def.module, "frame " + name + " is also in " + it->second});
        }
    }
    // The sums over the sheet list are held against the figures stated for each family, so adding
    // a sheet or a frame to the list means changing its family's figures too.
    for (const auto& [family, c] : counted) {
        auto it = catalogue.families.find(family);
        if (it == catalogue.families.end()) {
            problems.push_back({family, "no family of that name in the catalogue"});
            continue;
        }
        if (it->second.sheets != c.sheets || it->second.frames != c.frames)
            problems.push_back({family, "the family has " + std::to_string(c.sheets) + " sheets with " +
                                            std::to_string(c.frames) + " frames, the catalogue " +
                                            std::to_string(it->second.sheets) + " with " +
                                            std::to_string(it->second.frames)});
    }
    return problems;
}

}  // namespace art
