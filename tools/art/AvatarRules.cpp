/*
 * Measures the loaded avatar sheets against constant tables of counts, names, places and sizes,
 * and returns each breach as a problem with the module it concerns. checkAvatarCatalogue loads the
 * descriptors and passes them to checkAvatarSheets, which builds a Rules object and runs it once.
 * Its constructor sorts the sheets by family and number; the rule methods then only read these
 * indexes and append to one shared list. Most rules skip a sheet that is absent, because totals()
 * already reports it. Frame indices count from 1, positions in the frame vectors from 0.
 */
#include "art/AvatarRules.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace art {

namespace {

using platform::SheetDescriptor;
using platform::SheetFrame;

// Removed from a module name to get the family and number; with a family's name added it is also
// the key into the catalogue's families.
const std::string kPrefix = "assets.Avatar.";
const std::string kWhole = "assets.Avatar";  // the module named by problems of the whole catalogue

// --- the catalogue's data ---

struct Kind {
    // The family as module names write it, while the stem below is what its frame names begin
    // with. The two can differ by more than case: Dirt has the stem "dirty", Poo has "poop".
    const char* name;
    const char* stem;
    int sheets;
    int frames;
};

// The sheets here add up to kBaseSheets (224) and the frames to kFrameNames (469). Whoever adds a
// sheet must change the family's row and both totals, or totals() reports the catalogue.
const std::vector<Kind> kKinds = {
    {"Body", "body", 9, 10},        {"Cloth", "cloth", 40, 88},       {"Costume", "costume", 5, 12},
    {"Dirt", "dirty", 1, 1},        {"Ears", "ears", 31, 42},         {"Eye", "eye", 1, 24},
    {"Eyelash", "eyelash", 4, 5},   {"Facemark", "facemark", 11, 12}, {"Feet", "feet", 9, 12},
    {"Glasses", "glasses", 14, 36}, {"Hair", "hair", 3, 5},           {"Hands", "hands", 10, 10},
    {"Hat", "hat", 40, 79},         {"Mouth", "mouth", 1, 48},        {"Mustache", "mustache", 11, 11},
    {"Neck", "neck", 8, 13},        {"Nose", "nose", 7, 14},          {"Poo", "poop", 2, 26},
    {"Shadow", "shadow", 1, 1},     {"Tail", "tail", 12, 16},         {"Wings", "wings", 4, 4},
};

constexpr int kBaseSheets = 224;
constexpr int kFrameNames = 469;
// Follows from the number of frames on each sheet, so moving a frame to another sheet can change
// it while the other two totals stay.
constexpr int kSingleFrameSheets = 129;
// Frames on each canvas, and the twin values that are not twice the base's (the odd canvas sides).
const std::map<std::pair<int, int>, int> kFramesOnCanvas = {
    {{275, 300}, 237}, {{206, 225}, 191}, {{56, 50}, 27}, {{97, 101}, 12}, {{68, 68}, 2}};
// Values and frames are counted apart, since one frame can have several such values and a sheet's
// own width and height count as values only.
constexpr int kTwinExceptionValues = 234;
constexpr int kTwinExceptionFrames = 232;

// How many frames each sheet of a wearable family holds: {count, sheet numbers}.
const std::map<std::string, std::vector<std::pair<int, const char*>>> kFramesPerSheet = {
    {"Ears", {{1, "3,5-7,10,12,15-27,31"}, {2, "1,2,4,8,9,11,13,14,28-30"}}},
    {"Eyelash", {{1, "1-3"}, {2, "4"}}},
    {"Facemark", {{1, "1-4,6-11"}, {2, "5"}}},
    {"Hair", {{1, "2"}, {2, "1,3"}}},
    {"Mustache", {{1, "1-11"}}},
    {"Nose", {{1, "2,4"}, {2, "1,3,7"}, {3, "5,6"}}},
    {"Feet", {{1, "1,2,4-7"}, {2, "3,8,9"}}},
    {"Hands", {{1, "1-10"}}},
    {"Tail", {{1, "1,3,4,6,7,10-12"}, {2, "2,5,8,9"}}},
    {"Wings", {{1, "1-4"}}},
    {"Cloth",
     {{1, "1-6,8,10,14-18,25,27,39"},
      {2, "7,11-13,21,28,31,34-36,38"},
      {3, "9,22,30,33"},
      {4, "20,23,24,29,32,37,40"},
      {5, "19,26"}}},
    {"Costume", {{1, "1,2"}, {3, "3,5"}, {4, "4"}}},
    {"Hat",
     {{1, "1,2,4,5,10-14,16-18,25,27,31,35,36,38,39"},
      {2, "15,22,28-30,33,34,37"},
      {3, "3,6-9,19-21,32"},
      {4, "24,26,40"},
      {5, "23"}}},
    {"Neck", {{1, "2,4-7"}, {2, "1"}, {3, "3,8"}}},
};
// Lens frames of glasses sheets 1 to 14; their numbers count on across the sheets.
const std::vector<int> kLensesPerGlassesSheet = {2, 2, 2, 2, 1, 2, 2, 2, 2, 0, 1, 0, 2, 2};

// Where a family's frames lie on the base canvas: columns x0..x1 and rows y0..y1.
struct Region {
    // x1 and y1 are the first column and row beyond the region: a Feet frame at column 10 and 252
    // wide ends at 262 and still fits.
    int x0, y0, x1, y1;
};
// A family without an entry here may lie anywhere on its canvas as far as this table goes.
const std::map<std::string, Region> kRegions = {
    {"Feet", {10, 160, 262, 282}},   {"Hands", {6, 112, 266, 216}},  {"Tail", {14, 122, 274, 230}},
    {"Wings", {8, 80, 266, 228}},    {"Cloth", {16, 104, 188, 200}}, {"Costume", {16, 0, 188, 184}},
    {"Glasses", {62, 96, 222, 178}}, {"Neck", {14, 144, 256, 248}},
};

// A group of families, with its largest and smallest sheets and frames ("" where none is named).
struct Extremes {
    // Every sheet and frame of these families is compared with the named one. A family may stand
    // in several groups, as Neck does, when a record holds over different sets.
    std::vector<std::string> kinds;
    std::string widest, tallest, smallest;  // sheets, by image width, height and area
    std::string smallestFrame, largestFrame;
};
// The records are strict: a second sheet or frame that merely equals the named one is reported by
// extremes().
const std::vector<Extremes> kExtremes = {
    {{"Ears", "Eyelash", "Facemark", "Hair", "Mustache", "Nose"},
     "Hair1",
     "Ears14",
     "Eyelash2",
     "nose6_3_01",
     ""},
    {{"Feet", "Hands", "Tail", "Wings"}, "Hands4", "Feet9", "Tail6", "tail8_1_01", "wings4_1_01"},
    {{"Cloth", "Costume"}, "Cloth19", "Costume4", "", "cloth11_2_01", "costume4_2_01"},
    {{"Hat"}, "Hat7", "Hat24", "", "hat21_3_01", ""},
    {{"Glasses"}, "Glasses13", "Glasses14", "Glasses5", "", ""},
    {{"Glasses", "Neck"}, "", "", "", "lens9_1_01", ""},
    {{"Neck"}, "Neck8", "Neck3", "", "", "neck8_3_01"},
};

// Sheets whose descriptors are the same but for the frame names.
const std::vector<std::pair<std::string, std::string>> kIdentical = {
    {"Cloth1", "Cloth2"}, {"Cloth3", "Cloth4"}, {"Cloth6", "Cloth18"}, {"Cloth15", "Cloth16"},
    {"Hat4", "Hat5"},     {"Hat17", "Hat18"},   {"Neck4", "Neck5"},
};
// Frames that share one trimmed rectangle and canvas offset; within each group of families these
// and the frames of the identical sheets are the only ones that do.
struct Recurring {
    std::vector<std::string> kinds;
    std::vector<std::vector<std::string>> groups;
};
// List only groups that do not follow from kIdentical: recurring() adds the frames of identical
// sheets by itself, so Hat17 and Hat18 need no entry here.
const std::vector<Recurring> kRecurring = {
    {{"Cloth", "Costume"},
     {{"cloth9_1_01", "cloth9_2_01", "cloth9_3_01", "cloth19_1_01", "cloth19_2_01", "cloth19_4_01"},
      {"cloth17_1_01", "cloth20_2_01", "costume5_1_01"},
      {"cloth26_1_01", "cloth26_2_01"}}},
    {{"Hat"},
     {{"hat4_1_01", "hat5_1_01", "hat24_4_01"},
      {"hat6_1_01", "hat26_1_01"},
      {"hat6_2_01", "hat26_2_01"},
      {"hat6_3_01", "hat26_4_01"},
      {"hat19_2_01", "hat20_2_01"},
      {"hat19_3_01", "hat20_3_01"}}},
    {{"Glasses", "Neck"},
     {{"lens1_1_01", "lens2_1_01"},
      {"lens3_1_01", "lens4_1_01"},
      {"lens5_1_01", "lens6_1_01"},
      {"lens7_1_01", "lens8_1_01"},
      {"lens10_1_01", "lens11_1_01"},
      {"lens14_1_01", "lens15_1_01"},
      {"lens19_1_01", "lens20_1_01"}}},
};

// "1,2,4-7" -> {1, 2, 4, 5, 6, 7}
std::set<int> numbers(const std::string& list) {
    std::set<int> out;
    std::size_t i = 0;
    while (i < list.size()) {
        std::size_t end = list.find(',', i);
        // The last item has no comma after it, so it runs to the end of the text; i then moves
        // past the end and the loop stops.
        if (end == std::string::npos) end = list.size();
        const std::string item = list.substr(i, end - i);
        const auto dash = item.find('-');
        // Without a dash the position is npos and substr takes the whole item. "3,5-7" gives 3 to
        // 3, then 5 to 7. An item that does not start with a number makes stoi throw.
        const int a = std::stoi(item.substr(0, dash));
        const int b = dash == std::string::npos ? a : std::stoi(item.substr(dash + 1));
        for (int n = a; n <= b; ++n) out.insert(n);
        i = end + 1;
    }
    return out;
}

// --- geometry on the canvas ---

struct Rect {
    // Half open: x1 and y1 are the first column and row after the rectangle.
    int x0, y0, x1, y1;
};
// Uses the frame's offset on the canvas and its trimmed size, not its x and y in the sheet image.
Rect onCanvas(const SheetFrame& f) {
    return {f.sourceX, f.sourceY, f.sourceX + f.width, f.sourceY + f.height};
}
// Rectangles that only touch do not overlap: one ending at column 20 and one starting at 20 lie
// apart.
bool overlap(const Rect& a, const Rect& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}
// Shared edges are allowed, so two equal rectangles enclose each other.
bool encloses(const Rect& a, const Rect& b) {
    return a.x0 <= b.x0 && a.y0 <= b.y0 && a.x1 >= b.x1 && a.y1 >= b.y1;
}
// Against the canvas's vertical centre line.
enum class Side { Left, Across, Right };
// On a canvas 275 wide the line is at 137.5. A frame ending at column 137 gives 274 <= 275 and
// lies left, one starting at 138 gives 276 >= 275 and lies right, and one from 137 to 138 lies
// across.
Side sideOf(const SheetFrame& f) {
    // Twice the columns, so an odd canvas width keeps its half column.
    const int mid = f.sourceWidth, left = 2 * f.sourceX, right = 2 * (f.sourceX + f.width);
    if (right <= mid) return Side::Left;
    if (left >= mid) return Side::Right;
    return Side::Across;
}
// Worded to fit before "the canvas's centre line" in the message of placesOnCanvas().
const char* sideName(Side s) {
    return s == Side::Left ? "left of" : s == Side::Right ? "right of" : "across";
}

class Rules {
  public:
    // Keeps pointers into the given vector and a reference to the families, so both must outlive
    // the object and the vector must not grow meanwhile. Sheets are indexed by family and number.
    Rules(const std::vector<AvatarSheet>& sheets, const std::map<std::string, FamilyCount>& families)
        : families_(families) {
        for (const auto& s : sheets) {
            // A sheet without a base descriptor has nothing to measure. Left out of the indexes,
            // it later counts as absent.
            if (!s.base || s.module.rfind(kPrefix, 0) != 0) continue;
            std::string name = s.module.substr(kPrefix.size());
            // The length test comes first, so that compare() never starts before the beginning of
            // the name and something is left once the suffix is cut.
            if (name.size() <= 6 || name.compare(name.size() - 6, 6, "-sheet") != 0) continue;
            name.erase(name.size() - 6);
            // Walks back over the digits at the end: "Cloth19" splits into "Cloth" and 19, and
            // "Body", without digits, becomes number 1.
            std::size_t i = name.size();
            while (i > 0 && name[i - 1] >= '0' && name[i - 1] <= '9') --i;
            const std::string kind = name.substr(0, i);
            const int number = i == name.size() ? 1 : std::stoi(name.substr(i));
            // If two modules give the same family and number, the later one stands here, while
            // both stay in sheets_ and count in the totals.
            byKind_[kind][number] = &s;
            kindOf_[&s] = kind;
            sheets_.push_back(&s);
        }
    }

    // The rules do not depend on each other; their order only sets the order of the problems. The
    // list is moved out at the end, so the object serves for one run.
    std::vector<Problem> run() {
        totals();
        frameNames();
        placesOnCanvas();
        relations();
        recurring();
        extremes();
        garmentGrid();
        return std::move(out_);
    }

  private:
    void add(const std::string& module, const std::string& message) { out_.push_back({module, message}); }
    static std::string path(const std::string& kind, int number) {
        // Builds the module name of an absent sheet for its message. These five families write
        // their first sheet without a number: Body 1 is "Body-sheet" and Body 2 "Body2-sheet", but
        // Cloth 1 is "Cloth1-sheet".
        const bool unnumbered = number == 1 && (kind == "Body" || kind == "Poo" || kind == "Eye" ||
                                                kind == "Mouth" || kind == "Shadow");
        return kPrefix + kind + (unnumbered ? "" : std::to_string(number)) + "-sheet";
    }
    // "Cloth19" -> its sheet, or null.
    const AvatarSheet* find(const std::string& short_) const {
        std::size_t i = short_.size();
        while (i > 0 && short_[i - 1] >= '0' && short_[i - 1] <= '9') --i;
        auto k = byKind_.find(short_.substr(0, i));
        // A name without a number finds nothing, even where the module itself has none: the first
        // Body sheet is reached as "Body1".
        if (k == byKind_.end() || i == short_.size()) return nullptr;
        auto s = k->second.find(std::stoi(short_.substr(i)));
        return s == k->second.end() ? nullptr : s->second;
    }
    // The index counts from 1, unlike the positions in frameNames() and getSheet().frames, which
    // count from 0.
    const SheetFrame* frame(const AvatarSheet& s, int index) const { return s.base->frame(index); }
    // The frame of a name anywhere in the catalogue, with its sheet.
    std::pair<const AvatarSheet*, const SheetFrame*> frameNamed(const std::string& name) const {
        // Searches all indexed sheets in the order they were given, and the first one with the
        // name wins; totals() reports names that occur twice.
        for (const auto* s : sheets_)
            if (auto i = s->base->getFrameIndex(name)) return {s, s->base->frame(*i)};
        return {nullptr, nullptr};
    }
    // Calls f with the family, the number and the sheet, by family as listed and by rising number
    // within it. A family without sheets is passed over silently.
    template <typename F>
    void forKinds(const std::vector<std::string>& kinds, F f) const {
        for (const auto& k : kinds) {
            auto it = byKind_.find(k);
            if (it == byKind_.end()) continue;
            for (const auto& [n, s] : it->second) f(k, n, *s);
        }
    }

    // The catalogue as a whole: its sheets, names, one-frame sheets, canvases and twin exceptions,
    // every family with its sheets numbered from 1 without a gap.
    void totals() {
        // A set drops repeated names, so its size falls below the number of frames as soon as two
        // frames share a name.
        std::set<std::string> names;
        int frames = 0, single = 0, oddValues = 0, oddFrames = 0;
        std::map<std::pair<int, int>, int> onCanvas;
        for (const auto* s : sheets_) {
            const auto& d = *s->base;
            frames += static_cast<int>(d.frameCount());
            single += d.frameCount() == 1;
            for (const auto& n : d.frameNames()) names.insert(n);
            for (const auto& f : d.getSheet().frames) ++onCanvas[{f.sourceWidth, f.sourceHeight}];
            // Frames are compared with the twin by index, which needs equal counts. A sheet
            // without such a twin adds nothing to the two twin counts, so those totals then differ
            // from the expected ones.
            if (!s->twin || s->twin->frameCount() != d.frameCount()) continue;
            for (int i = 1; i <= static_cast<int>(d.frameCount()); ++i) {
                const SheetFrame &b = *d.frame(i), &t = *s->twin->frame(i);
                // Counts the values of this frame that break the doubling: a base width of 21 with
                // a twin width of 41 adds 1, as 41 is not 42. The frame itself counts once,
                // however many of its values differ.
                int odd = 0;
                for (auto [tv, bv] : {std::pair{t.x, b.x},
                                      {t.y, b.y},
                                      {t.width, b.width},
                                      {t.height, b.height},
                                      {t.sourceX, b.sourceX},
                                      {t.sourceY, b.sourceY},
                                      {t.sourceWidth, b.sourceWidth},
                                      {t.sourceHeight, b.sourceHeight}})
                    odd += tv != 2 * bv;
                oddValues += odd;
                oddFrames += odd > 0;
            }
            const auto &bs = d.getSheet(), &ts = s->twin->getSheet();
            // The image's own width and height join the count of values but not the count of
            // frames.
            oddValues += (ts.sheetContentWidth != 2 * bs.sheetContentWidth) +
                         (ts.sheetContentHeight != 2 * bs.sheetContentHeight);
        }
        auto expect = [&](const std::string& what, int have, int want) {
            if (have != want)
                add(kWhole, "the catalogue has " + std::to_string(have) + " " + what + ", not " +
                                std::to_string(want));
        };
        expect("base sheets", static_cast<int>(sheets_.size()), kBaseSheets);
        expect("frames", frames, kFrameNames);
        // Expected to equal the number of frames, which together with the line above means that no
        // name is used twice in the catalogue.
        expect("distinct frame names", static_cast<int>(names.size()), kFrameNames);
        expect("sheets of one frame", single, kSingleFrameSheets);
        expect("twin values that are not twice the base's", oddValues, kTwinExceptionValues);
        expect("twin frames with such values", oddFrames, kTwinExceptionFrames);
        // The listed counts add up to 469, the total of frames, so a frame on an unlisted canvas
        // shows as a shortage here or as a wrong total. A canvas that no frame uses counts as 0.
        for (const auto& [canvas, want] : kFramesOnCanvas)
            expect("frames on the " + std::to_string(canvas.first) + " x " + std::to_string(canvas.second) +
                       " canvas",
                   onCanvas[canvas], want);

        for (const auto& k : kKinds) {
            const std::string family = kPrefix + k.name;
            auto it = families_.find(family);
            // Compares what the catalogue says about the family; the loops below look at the
            // sheets actually loaded. The two can fail independently.
            if (it == families_.end() || it->second.sheets != k.sheets || it->second.frames != k.frames)
                add(family, "catalogue.json must list the family with " + std::to_string(k.sheets) +
                                " sheets and " + std::to_string(k.frames) + " frames");
            auto have = byKind_.find(k.name);
            // Each absent number is reported under its own module name. This is the one message
            // for it that the rules further on rely on when they skip the sheet.
            for (int n = 1; n <= k.sheets; ++n)
                if (have == byKind_.end() || !have->second.count(n))
                    add(path(k.name, n), "the sheet is missing");
            // The family may have no sheets at all; all of them are then reported above, and the
            // iterator must not be followed.
            if (have == byKind_.end()) continue;
            for (const auto& [n, s] : have->second)
                if (n > k.sheets)
                    add(s->module,
                        std::string("the ") + k.name + " sheets run from 1 to " + std::to_string(k.sheets));
        }
    }

    // Every sheet of the wearable families holds exactly its frames: stem, sheet number, variants
    // from 1 and the frame number 01; a glasses sheet its glasses frame and the next lens numbers.
    void frameNames() {
        // Each family's sheets are written as number lists by frame count. Cloth has {5, "19,26"},
        // so sheet 19 must hold cloth19_1_01 to cloth19_5_01.
        for (const auto& [kind, counts] : kFramesPerSheet) {
            std::string stem;
            for (const auto& k : kKinds)
                if (kind == k.name) stem = k.stem;
            for (const auto& [count, list] : counts)
                for (int n : numbers(list)) {
                    const AvatarSheet* s = find(kind + std::to_string(n));
                    if (!s) continue;
                    std::vector<std::string> want;
                    for (int v = 1; v <= count; ++v)
                        want.push_back(stem + std::to_string(n) + "_" + std::to_string(v) + "_01");
                    // The single frame of this sheet has variant number 2, which counting from 1
                    // would not give.
                    if (kind == "Cloth" && n == 25) want = {"cloth25_2_01"};
                    expectNames(*s, want);
                }
        }
        // Runs on over the sheets: sheets 1 to 4 take lenses 1 to 8, sheet 5 takes lens 9 and
        // sheet 6 takes 10 and 11.
        int lens = 0;
        for (int n = 1; n <= static_cast<int>(kLensesPerGlassesSheet.size()); ++n) {
            std::vector<std::string> want{"glasses" + std::to_string(n) + "_1_01"};
            for (int k = 0; k < kLensesPerGlassesSheet[static_cast<std::size_t>(n - 1)]; ++k)
                want.push_back("lens" + std::to_string(++lens) + "_1_01");
            // Looked up only after the names are built, so an absent sheet still uses up its lens
            // numbers and the later sheets keep theirs.
            if (const AvatarSheet* s = find("Glasses" + std::to_string(n))) expectNames(*s, want);
        }
    }

    // The names in index order.
    void expectNames(const AvatarSheet& s, const std::vector<std::string>& want) {
        // Compares the whole list, so a wrong order, a frame too many and a frame too few all fail
        // with the same message.
        if (s.base->frameNames() == want) return;
        std::string list;
        for (const auto& w : want) list += (list.empty() ? "" : ", ") + w;
        add(s.module, "its frames in index order must be " + list);
    }

    // Regions of the canvas, the centre line, and which frame stands at the image's origin.
    void placesOnCanvas() {
        for (const auto* s : sheets_) {
            // The constructor fills kindOf_ and sheets_ together, so at() finds an entry for each
            // sheet here.
            const std::string& kind = kindOf_.at(s);
            const auto& d = *s->base;
            auto region = kRegions.find(kind);
            for (int i = 1; i <= static_cast<int>(d.frameCount()); ++i) {
                const SheetFrame& f = *d.frame(i);
                const std::string& name = d.frameName(i);
                if (region != kRegions.end()) {
                    const Region& g = region->second;
                    const Rect r = onCanvas(f);
                    if (r.x0 < g.x0 || r.y0 < g.y0 || r.x1 > g.x1 || r.y1 > g.y1)
                        add(s->module, "frame " + name + " leaves the family's columns " +
                                           std::to_string(g.x0) + " to " + std::to_string(g.x1) +
                                           " and rows " + std::to_string(g.y0) + " to " +
                                           std::to_string(g.y1));
                }
                // Face marks other than those across the face, and the small nostril shine, keep to one side.
                const bool oneSide = (kind == "Facemark" && !sideWanted(kind, name)) || name == "nose6_3_01";
                // Either side will do, but the frame must not cross the line. This covers the
                // frames for which sideWanted() names no side although a rule exists.
                if (oneSide && sideOf(f) == Side::Across)
                    add(s->module, "frame " + name + " must lie on one side of the canvas's centre line");
                if (auto want = sideWanted(kind, name); want && sideOf(f) != *want)
                    add(s->module, "frame " + name + " must lie " + sideName(*want) +
                                       " the canvas's centre line, not " + sideName(sideOf(f)));
            }
            // Called once for each sheet, after its frames, because it judges places in the sheet
            // image and not on the canvas.
            originRule(*s, kind);
        }
        // The tails keep to their columns, and costumes reach the canvas's top edge.
        for (int n : numbers("1-7,9,12"))
            if (const AvatarSheet* s = find("Tail" + std::to_string(n)))
                for (const auto& f : s->base->getSheet().frames)
                    if (f.sourceX < 182)
                        add(s->module, "its tail lies right of the centre line from column 182 on");
        // These two tails mirror the rule above: each frame's right edge must be at column 102 or
        // before.
        for (int n : numbers("8,11"))
            if (const AvatarSheet* s = find("Tail" + std::to_string(n)))
                for (const auto& f : s->base->getSheet().frames)
                    if (f.sourceX + f.width > 102)
                        add(s->module, "its tail lies left of the centre line up to column 102");
        if (const AvatarSheet* s = find("Tail10")) {
            const auto& f = *s->base->frame(1);
            if (f.sourceX != 18 || f.sourceX + f.width != 254)
                add(s->module, "its tail reaches across from column 18 to 254");
        }
        // One frame in the whole family is enough, so the flag is gathered over all costume
        // sheets; relations() asks row 0 of the third frame of Costume4.
        bool top = false;
        forKinds({"Costume"}, [&](const std::string&, int, const AvatarSheet& s) {
            for (const auto& f : s.base->getSheet().frames) top |= f.sourceY == 0;
        });
        // Without any costume sheet this message would only repeat the absences that totals()
        // lists.
        if (byKind_.count("Costume") && !top)
            add(kPrefix + "Costume", "no costume frame reaches the canvas's top edge");
    }

    // The side a frame must keep against the centre line, if the catalogue says.
    std::optional<Side> sideWanted(const std::string& kind, const std::string& name) const {
        // In these families every frame must cross the centre line, whatever its name.
        static const std::set<std::string> across = {"Ears",  "Hair",  "Mustache", "Feet",
                                                     "Hands", "Wings", "Neck"};
        if (across.count(kind)) return Side::Across;
        // The exception returns no side here; placesOnCanvas() tests that frame by name and
        // accepts left or right.
        if (kind == "Nose") return name == "nose6_3_01" ? std::nullopt : std::optional(Side::Across);
        // Splits the leading letters and the first number from a frame name: "lens16_1_01" gives
        // "lens" and 16. The number is 0 when no digit follows the letters.
        const auto parts = [&] {
            std::size_t i = 0;
            while (i < name.size() && name[i] >= 'a' && name[i] <= 'z') ++i;
            std::size_t j = i;
            while (j < name.size() && name[j] >= '0' && name[j] <= '9') ++j;
            return std::pair{name.substr(0, i), j > i ? std::stoi(name.substr(i, j - i)) : 0};
        }();
        if (kind == "Facemark") {
            // These face marks cross the face. For the others the empty result tells
            // placesOnCanvas() to ask for one side, without saying which.
            if (numbers("1,2,4,11").count(parts.second)) return Side::Across;
            return std::nullopt;  // one side or the other
        }
        if (kind == "Glasses") {
            // Glasses frames cross the line except on sheets 5 and 11, which lie wholly to the
            // right.
            if (parts.first == "glasses")
                return parts.second == 5 || parts.second == 11 ? Side::Right : Side::Across;
            // Lenses 9, 16 and 18 lie right and lens 17 left. On a canvas 275 wide, lens 16 from
            // column 142 starts after the middle at 137.5, and lens 17 ends before it at 130.
            // Other lenses have no side rule.
            if (parts.second == 9 || parts.second == 18 || parts.second == 16) return Side::Right;
            if (parts.second == 17) return Side::Left;
        }
        return std::nullopt;
    }

    // Checks which frame stands in the top left corner of the sheet image. Cloth and Hat have one
    // such sheet each; families named in no branch have no rule.
    void originRule(const AvatarSheet& s, const std::string& kind) {
        // Cuts the prefix and the six characters of "-sheet": "assets.Avatar.Cloth19-sheet" gives
        // "Cloth19". The constructor lets only modules of this form in.
        const std::string name = s.module.substr(kPrefix.size(), s.module.size() - kPrefix.size() - 6);
        static const std::set<std::string> headNotFirst = {
            "Ears9", "Ears11", "Eyelash4", "Facemark5", "Hair1", "Hair3", "Nose1", "Nose3", "Nose5"};
        static const std::set<std::string> head = {"Ears", "Eyelash", "Facemark", "Hair", "Mustache", "Nose"};
        static const std::set<std::string> secondFirst = {"Feet8", "Feet9", "Tail2",
                                                          "Tail5", "Tail8", "Tail9"};
        std::optional<int> at;  // the index that must stand at the origin
        bool notFirst = false;
        if (head.count(kind)) {
            if (headNotFirst.count(name))
                notFirst = true;
            else
                at = 1;
        } else if (kind == "Feet" || kind == "Hands" || kind == "Tail" || kind == "Wings") {
            // On the four tail sheets of this set, frame 2 is also the one that relations() wants
            // around frame 1.
            at = secondFirst.count(name) ? 2 : 1;
        } else if (kind == "Glasses") {
            at = 1;
        } else if (kind == "Neck") {
            // On these two sheets frame 3 is the layer that encloses the other two in relations().
            at = name == "Neck3" || name == "Neck8" ? 3 : 1;
        } else if (name == "Cloth19") {
            at = 4;
        } else if (name == "Hat23") {
            at = 5;
        }
        const auto& d = *s.base;
        // An index beyond the last frame counts as not at the origin, so a sheet with too few
        // frames is reported instead of read out of range.
        auto atOrigin = [&](int i) {
            return i <= static_cast<int>(d.frameCount()) && d.frame(i)->x == 0 && d.frame(i)->y == 0;
        };
        if (at && !atOrigin(*at))
            add(s.module, "the frame of index " + std::to_string(*at) + " must stand at the image's origin");
        if (notFirst && atOrigin(1))
            add(s.module, "the frame of index 1 must stand elsewhere than at the image's origin");
        // With frame 2 in the corner, frame 1 must share its top row (y is 0) or its left column
        // (x is 0); a place with both values above 0 is reported.
        if (secondFirst.count(name) && d.frameCount() == 2 && d.frame(1)->x != 0 && d.frame(1)->y != 0)
            add(s.module, "the frame of index 1 stands beside or below the frame of index 2");
    }

    // How the frames of a sheet lie against each other on the canvas.
    void relations() {
        // Gives no rectangle when the sheet is absent or has too few frames. The helpers below
        // treat that as a broken rule, and need() then decides whether to report it.
        auto rect = [&](const std::string& sheet, int i) -> std::optional<Rect> {
            const AvatarSheet* s = find(sheet);
            if (!s || i > static_cast<int>(s->base->frameCount())) return std::nullopt;
            return onCanvas(*s->base->frame(i));
        };
        // Silent for an absent sheet, which totals() reports. A sheet that is there but lacks the
        // frame asked for does fail.
        auto need = [&](const std::string& sheet, bool ok, const std::string& what) {
            if (find(sheet) && !ok) add(find(sheet)->module, what);
        };
        auto inside = [&](const std::string& sheet, int a, int b) {  // a lies inside b
            auto ra = rect(sheet, a), rb = rect(sheet, b);
            // The outer rectangle goes first in encloses(), so b is passed before a. Equal
            // rectangles pass.
            need(sheet, ra && rb && encloses(*rb, *ra),
                 "frame " + std::to_string(a) + " must lie inside frame " + std::to_string(b) +
                     " on the canvas");
        };
        // Frames that touch along an edge still count as apart.
        auto apart = [&](const std::string& sheet, int a, int b) {
            auto ra = rect(sheet, a), rb = rect(sheet, b);
            need(sheet, ra && rb && !overlap(*ra, *rb),
                 "frames " + std::to_string(a) + " and " + std::to_string(b) +
                     " must lie apart on the canvas");
        };
        auto crossing = [&](const std::string& sheet, int a, int b) {  // overlap, neither encloses
            auto ra = rect(sheet, a), rb = rect(sheet, b);
            need(sheet, ra && rb && overlap(*ra, *rb) && !encloses(*ra, *rb) && !encloses(*rb, *ra),
                 "frames " + std::to_string(a) + " and " + std::to_string(b) +
                     " must overlap, each reaching beyond the other");
        };

        // Head features: the variants of a sheet stack into one piece.
        int enclosing = 0, twoVariants = 0;
        forKinds({"Ears", "Eyelash", "Facemark", "Hair", "Mustache", "Nose"},
                 [&](const std::string&, int, const AvatarSheet& s) {
                     everyFrameOverlaps(s, "variant");
                     // Only sheets of exactly two variants enter the count below; the overlap rule
                     // above has already covered the others.
                     if (s.base->frameCount() != 2) return;
                     ++twoVariants;
                     const Rect a = onCanvas(*frame(s, 1)), b = onCanvas(*frame(s, 2));
                     enclosing += encloses(a, b) || encloses(b, a);
                 });
        // Checked only when all 18 such sheets are there, 11 of them Ears, 3 Nose, 2 Hair, 1
        // Eyelash and 1 Facemark. In a partial catalogue the number 13 would mean nothing.
        if (twoVariants == 18 && enclosing != 13)
            add(kWhole, "in " + std::to_string(enclosing) +
                            " of the 18 head feature sheets of two variants one encloses the other, not 13");
        inside("Nose5", 3, 2);
        inside("Nose6", 3, 2);

        // Limbs and tails: layers of one piece.
        forKinds({"Feet", "Hands", "Tail", "Wings"},
                 [&](const std::string&, int, const AvatarSheet& s) { everyFrameOverlaps(s, "variant"); });
        inside("Feet3", 2, 1);
        for (const char* t : {"Tail2", "Tail5", "Tail8", "Tail9"}) inside(t, 1, 2);
        // Unlike the tails above, neither layer of these two feet sheets may hold the other: each
        // must reach beyond it.
        crossing("Feet8", 1, 2);
        crossing("Feet9", 1, 2);

        // Garments and hats.
        for (int i = 1; i <= 4; ++i) inside("Cloth26", i, 5);
        // The number of frames is tested before any is read; a wrong number is reported by
        // frameNames() instead.
        if (const AvatarSheet* s = find("Costume4"); s && s->base->frameCount() == 4) {
            // The first canvas row of frames 1 to 4, in index order. Row 0 of frame 3 also meets
            // the rule that a costume reaches the top edge.
            const int rows[] = {40, 40, 0, 8};
            for (int i = 1; i <= 4; ++i)
                need("Costume4", frame(*s, i)->sourceY == rows[i - 1],
                     "frame " + std::to_string(i) + " must begin at row " + std::to_string(rows[i - 1]));
        }
        if (const AvatarSheet* s = find("Costume5"); s && s->base->frameCount() == 3) {
            const Rect low = onCanvas(*frame(*s, 1));
            // Rows 116 to 180 make the lower piece 64 high. The upper pieces must not overlap it,
            // which the two apart() calls below demand.
            need("Costume5", low.y0 == 116 && low.y1 == 180, "its lower piece spans rows 116 to 180");
            need("Costume5", frame(*s, 2)->sourceY == 4 && frame(*s, 3)->sourceY == 36,
                 "its upper pieces begin at rows 4 and 36");
            apart("Costume5", 1, 2);
            apart("Costume5", 1, 3);
        }
        forKinds({"Hat"},
                 [&](const std::string&, int, const AvatarSheet& s) { everyFrameOverlaps(s, "frame"); });
        for (int i = 1; i <= 3; ++i) inside("Hat26", i, 4);

        // Glasses and their lenses.
        for (int n : numbers("1-4,6,8,13")) {
            // Frame 1 is the glasses frame, 2 and 3 its lenses. Sheets 7, 9 and 14 also have two
            // lenses, but with differing rectangles, so they are handled one by one below.
            const std::string g = "Glasses" + std::to_string(n);
            inside(g, 2, 1);
            inside(g, 3, 1);
            const AvatarSheet* s = find(g);
            if (s && s->base->frameCount() == 3 && !sameShape(*frame(*s, 2), *frame(*s, 3)))
                add(s->module, "its two lens frames must share one rectangle on the canvas");
        }
        inside("Glasses5", 2, 1);
        if (const AvatarSheet* s = find("Glasses7"); s && s->base->frameCount() == 3) {
            inside("Glasses7", 2, 1);
            inside("Glasses7", 3, 1);
            const SheetFrame &a = *frame(*s, 2), &b = *frame(*s, 3);
            // The heights give the rows in the message: 126 + 46 is 172 and 128 + 46 is 174.
            need("Glasses7",
                 a.width == 118 && a.height == 46 && b.width == 118 && b.height == 46 &&
                     b.sourceX == a.sourceX && a.sourceY == 126 && b.sourceY == 128,
                 "its lenses are both 118 x 46, the second two rows lower (rows 128 to 174 against 126 to "
                 "172)");
        }
        if (const AvatarSheet* s = find("Glasses9"); s && s->base->frameCount() == 3) {
            inside("Glasses9", 2, 1);
            inside("Glasses9", 3, 1);
            const Rect a = onCanvas(*frame(*s, 2)), b = onCanvas(*frame(*s, 3));
            // The first lens by index is the right one on the canvas; 12 columns, 130 to 142, lie
            // between the two.
            need("Glasses9", a.x0 == 142 && a.x1 == 190 && b.x0 == 82 && b.x1 == 130,
                 "its lenses stand side by side: lens16 in columns 142 to 190, lens17 in 82 to 130");
        }
        if (const AvatarSheet* s = find("Glasses11"); s && s->base->frameCount() == 2) {
            const Rect g = onCanvas(*frame(*s, 1)), l = onCanvas(*frame(*s, 2));
            // The lens is not inside the glasses frame here, so inside() is not used. The overlap
            // is the lens's end less the frame's start: 190 - 184 = 6.
            need("Glasses11", l.x0 == 140 && l.x1 == 190 && g.x0 == 184 && g.x1 == 222 && l.x1 - g.x0 == 6,
                 "its lens lies left of the glasses frame (columns 140 to 190 against 184 to 222), "
                 "overlapping it by 6 columns");
        }
        if (const AvatarSheet* s = find("Glasses14"); s && s->base->frameCount() == 3) {
            inside("Glasses14", 2, 1);
            inside("Glasses14", 3, 1);
            const SheetFrame &a = *frame(*s, 2), &b = *frame(*s, 3);
            // Both lenses cover columns 68 to 204 and begin at row 100; they end at rows 166 and
            // 164.
            need("Glasses14",
                 a.sourceX == 68 && a.sourceY == 100 && b.sourceX == 68 && b.sourceY == 100 &&
                     a.width == 136 && a.height == 66 && b.width == 136 && b.height == 64,
                 "its lenses begin at column 68 and row 100, 136 x 66 and 136 x 64");
        }

        // Neckwear layers.
        inside("Neck1", 2, 1);
        for (const char* n : {"Neck3", "Neck8"}) {
            // Nested layers: frame 2 lies in frame 1, and both lie in frame 3.
            inside(n, 2, 1);
            inside(n, 1, 3);
            inside(n, 2, 3);
        }
    }

    // Each frame needs one overlapping partner, not a link to all: four frames forming two
    // separate pairs would pass. A sheet of one frame has nothing to compare.
    void everyFrameOverlaps(const AvatarSheet& s, const std::string& what) {
        const auto& d = *s.base;
        if (d.frameCount() < 2) return;
        for (int i = 1; i <= static_cast<int>(d.frameCount()); ++i) {
            bool any = false;
            for (int k = 1; k <= static_cast<int>(d.frameCount()); ++k)
                any |= k != i && overlap(onCanvas(*d.frame(i)), onCanvas(*d.frame(k)));
            if (!any)
                add(s.module, "its " + what + " " + d.frameName(i) + " overlaps no other on the canvas");
        }
    }

    // Compares the trimmed size and the place on the canvas. The place in the sheet image is left
    // out, as two frames cannot share that.
    static bool sameShape(const SheetFrame& a, const SheetFrame& b) {
        return a.width == b.width && a.height == b.height && a.sourceX == b.sourceX && a.sourceY == b.sourceY;
    }

    // Identical sheets and the rectangles that recur.
    void recurring() {
        // Frame names that correspond by position on two identical sheets; they are carried into
        // the expected groups further down.
        std::set<std::pair<std::string, std::string>> pairs;
        for (const auto& [a, b] : kIdentical) {
            const AvatarSheet *sa = find(a), *sb = find(b);
            if (!sa || !sb) continue;
            auto same = [](const SheetDescriptor* x, const SheetDescriptor* y) {
                // Two absent descriptors count as the same, one absent and one present as
                // different. This lets a pair pass when neither sheet has a twin.
                if (!x || !y) return x == y;
                const auto &p = x->getSheet(), &q = y->getSheet();
                return p.sheetContentWidth == q.sheetContentWidth &&
                       p.sheetContentHeight == q.sheetContentHeight && p.frames == q.frames;
            };
            if (!same(sa->base.get(), sb->base.get()) || !same(sa->twin.get(), sb->twin.get()))
                add(sb->module,
                    "its descriptors must equal those of " + sa->module + " apart from the frame names");
            // Stops at the shorter sheet, so sheets of unequal length, which are reported just
            // above, are not read past their end.
            for (std::size_t i = 0; i < sa->base->frameCount() && i < sb->base->frameCount(); ++i)
                pairs.insert({sa->base->frameNames()[i], sb->base->frameNames()[i]});
        }
        for (const auto& r : kRecurring) {
            // The groups that the frames of these families form, against the groups listed.
            std::map<std::tuple<int, int, int, int>, std::set<std::string>> shapes;
            forKinds(r.kinds, [&](const std::string&, int, const AvatarSheet& s) {
                for (int i = 1; i <= static_cast<int>(s.base->frameCount()); ++i) {
                    const SheetFrame& f = *frame(s, i);
                    // Frames with equal size and canvas offset gather under one key, across all
                    // sheets of these families.
                    shapes[{f.width, f.height, f.sourceX, f.sourceY}].insert(s.base->frameName(i));
                }
            });
            std::set<std::set<std::string>> want;
            // Groups are kept as sets of names, so neither the order in a group nor the order of
            // the groups matters in the comparison.
            for (const auto& g : r.groups) want.insert({g.begin(), g.end()});
            for (const auto& [a, b] : pairs) {
                // A frame of an identical sheet joins the group of its twin frame.
                std::set<std::set<std::string>> next;
                bool joined = false;
                // Elements of a set cannot be changed in place, so the groups are copied, extended
                // and put into a new set. The pair hat4_1_01 and hat5_1_01 finds its listed group
                // and leaves it as it is.
                for (auto g : want) {
                    if (g.count(a) || g.count(b)) g.insert(a), g.insert(b), joined = true;
                    next.insert(g);
                }
                want = next;
                if (!joined) {
                    // A pair in no listed group forms its own, but only if its frames belong to
                    // these families: hat17_1_01 and hat18_1_01 are added for hats and passed over
                    // for garments.
                    bool ours = false;
                    for (const auto& [key, names] : shapes) ours |= names.count(a) > 0;
                    if (ours) want.insert({a, b});
                }
            }
            std::set<std::set<std::string>> have;
            // A rectangle used by one frame alone is no recurrence.
            for (const auto& [key, names] : shapes)
                if (names.size() > 1) have.insert(names);
            // Groups must match exactly. If one more frame joins a listed group, the listed one is
            // reported here and the larger one by the next loop.
            for (const auto& g : want)
                if (!have.count(g))
                    add(kWhole,
                        "the frames " + join(g) +
                            " must share one rectangle and canvas offset, and no other frame with them");
            for (const auto& g : have)
                if (!want.count(g))
                    add(kWhole,
                        "the frames " + join(g) +
                            " share one rectangle and canvas offset, which the catalogue does not list");
        }
    }

    static std::string join(const std::set<std::string>& names) {
        std::string s;
        for (const auto& n : names) s += (s.empty() ? "" : ", ") + n;
        return s;
    }

    // The largest and smallest sheets and frames of each group of families.
    void extremes() {
        for (const auto& e : kExtremes) {
            std::vector<const AvatarSheet*> sheets;
            // Gathers the sheets of the group once; both rules below compare against this list. A
            // group without sheets is skipped.
            forKinds(e.kinds, [&](const std::string&, int, const AvatarSheet& s) { sheets.push_back(&s); });
            if (sheets.empty()) continue;
            auto sheetRule = [&](const std::string& named, const std::string& what,
                                 std::function<long(const AvatarSheet&)> key, bool most) {
                // An empty name means the table claims no record of this kind, and an absent sheet
                // is left to totals().
                const AvatarSheet* s = named.empty() ? nullptr : find(named);
                if (!s) return;
                for (const auto* o : sheets)
                    if (o != s && (most ? key(*o) >= key(*s) : key(*o) <= key(*s)))
                        add(s->module, "must be the " + what + " sheet image of its families, but " +
                                           o->module + " is not less");
            };
            auto content = [](const AvatarSheet& s) { return s.base->getSheet(); };
            sheetRule(
                e.widest, "widest", [&](const AvatarSheet& s) { return long(content(s).sheetContentWidth); },
                true);
            sheetRule(
                e.tallest, "tallest",
                [&](const AvatarSheet& s) { return long(content(s).sheetContentHeight); }, true);
            sheetRule(
                e.smallest, "smallest",
                [&](const AvatarSheet& s) {
                    // The area of the whole sheet image; widened to long before multiplying.
                    return long(content(s).sheetContentWidth) * content(s).sheetContentHeight;
                },
                false);
            auto frameRule = [&](const std::string& named, bool most) {
                if (named.empty()) return;
                // The name is looked up in the whole catalogue, and the sheet found with it is the
                // one blamed, not the sheet that holds the rival frame.
                auto [owner, f] = frameNamed(named);
                if (!f) return;
                const long area = long(f->width) * f->height;
                for (const auto* s : sheets)
                    for (int i = 1; i <= static_cast<int>(s->base->frameCount()); ++i) {
                        const SheetFrame& o = *frame(*s, i);
                        // The named frame is recognised by its address, which works because both
                        // pointers lead into the same loaded descriptor. Without this the frame
                        // would tie with itself and always be reported.
                        if (&o == f) continue;
                        const long a = long(o.width) * o.height;
                        // The area is that of the trimmed rectangle, and a tie fails in both
                        // directions.
                        if (most ? a >= area : a <= area)
                            add(owner->module, "frame " + named + " must be the " +
                                                   (most ? "largest" : "smallest") +
                                                   " frame of its families, but " + s->base->frameName(i) +
                                                   " is not " + (most ? "smaller" : "larger"));
                    }
            };
            frameRule(e.smallestFrame, false);
            frameRule(e.largestFrame, true);
        }
    }

    // Garments and hats keep a grid of 4 (8 in the twins) and gaps of 4 (8).
    void garmentGrid() {
        forKinds({"Cloth", "Costume", "Hat"}, [&](const std::string&, int, const AvatarSheet& s) {
            for (const auto& [d, k] : {std::pair{s.base.get(), 4}, std::pair{s.twin.get(), 8}}) {
                // A twin that did not load is passed over, and the base is still checked.
                if (!d) continue;
                const auto& sh = d->getSheet();
                bool grid = sh.sheetContentWidth % k == 0 && sh.sheetContentHeight % k == 0;
                // Only places and trimmed sizes must fit the grid. The canvas sides are left out:
                // a canvas of 206 x 225 is on no grid of 4.
                for (const auto& f : sh.frames)
                    for (int v : {f.x, f.y, f.width, f.height, f.sourceX, f.sourceY}) grid &= v % k == 0;
                if (!grid)
                    add(s.module, (d == s.twin.get() ? "-ipad: " : "") +
                                      std::string("values must be multiples of ") + std::to_string(k));
                for (std::size_t i = 0; i < sh.frames.size(); ++i)
                    for (std::size_t j = i + 1; j < sh.frames.size(); ++j) {
                        const auto &a = sh.frames[i], &b = sh.frames[j];
                        // A gap along one axis is enough. With k = 4, a frame 20 wide at column 0
                        // lets its neighbour on the same rows start at 24 (0 + 20 + 4 <= 24), but
                        // not at 22.
                        const bool ok = a.x + a.width + k <= b.x || b.x + b.width + k <= a.x ||
                                        a.y + a.height + k <= b.y || b.y + b.height + k <= a.y;
                        if (!ok)
                            add(s.module, (d == s.twin.get() ? "-ipad: " : "") + std::string("frames ") +
                                              d->frameName(int(i) + 1) + " and " + d->frameName(int(j) + 1) +
                                              " stand less than " + std::to_string(k) + " apart");
                    }
            }
        });
    }

    const std::map<std::string, FamilyCount>& families_;
    // Family, then sheet number, then sheet. The inner map is ordered, so forKinds() visits the
    // sheets by rising number.
    std::map<std::string, std::map<int, const AvatarSheet*>> byKind_;
    std::map<const AvatarSheet*, std::string> kindOf_;
    // The sheets in the order given, including any that share a family and number.
    std::vector<const AvatarSheet*> sheets_;
    std::vector<Problem> out_;
};

}  // namespace

std::vector<Problem> checkAvatarSheets(const std::vector<AvatarSheet>& sheets,
                                       const std::map<std::string, FamilyCount>& families) {
    // The Rules object lives only within this expression, so its pointers into sheets stay valid
    // for the whole run.
    return Rules(sheets, families).run();
}

// Loads base and twin of each avatar module and leaves the other modules of the catalogue alone.
std::vector<Problem> checkAvatarCatalogue(const Catalogue& catalogue,
                                          const std::filesystem::path& resources) {
    platform::SheetDescriptorLoader loader(resources);
    std::vector<AvatarSheet> sheets;
    for (const auto& def : catalogue.sheets) {
        if (def.module.rfind(kPrefix, 0) != 0) continue;
        AvatarSheet s{def.module, nullptr, nullptr};
        try {
            // The base is loaded first: if only the twin fails, the sheet is still checked without
            // it. If the base fails, the sheet is dropped below and totals() counts it as absent.
            s.base = loader.load(def.module);
            s.twin = loader.load(def.module + "-ipad");
        } catch (const std::exception&) {
            // Reported by the sheet's own check.
        }
        if (s.base) sheets.push_back(std::move(s));
    }
    // Called once the vector is complete, since the rules keep pointers to its elements.
    return checkAvatarSheets(sheets, catalogue.families);
}

}  // namespace art
