/*
 * Checks the avatar part of the art catalogue from two sides: the sheets of the test build against
 * fixed numbers, and the rule checker against sheets spoiled on purpose. The tests share one
 * Generated object, built on first use, which pairs each avatar sheet's base descriptor with its
 * "-ipad" twin. The AvatarCatalogue tests read that object's sheets or load single modules through
 * its loader. The AvatarRules tests copy the sheet list, change the copy and search the problems
 * from art::checkAvatarSheets for the expected one. The shared object has to stay unchanged, as an
 * edit to it would reach the tests that run later in the same process.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <set>
#include <tuple>

#include "art/AvatarRules.hpp"
#include "art/Manifest.hpp"
#include "platform/Files.hpp"
#include "platform/SheetDescriptor.hpp"

namespace fs = std::filesystem;
using platform::SheetDescriptor;
using platform::SheetFrame;

namespace {

// The generated catalogue of the test build, read once.
struct Generated {
    art::Catalogue catalogue = art::loadCatalogue(fs::path(ZUU_SOURCE_DIR) / "assets" / "art");
    platform::SheetDescriptorLoader loader{ZUU_TEST_RESOURCE_DIR};
    std::vector<art::AvatarSheet> sheets;

    // The catalogue and the loader are declared above the body's work and so are ready when it
    // starts. Calling rfind with position 0 tests for a prefix without searching the rest of the
    // name. For "assets.Avatar.Hat1-sheet" the loop loads that module and
    // "assets.Avatar.Hat1-sheet-ipad".
    Generated() {
        for (const auto& def : catalogue.sheets)
            if (def.module.rfind("assets.Avatar.", 0) == 0)
                sheets.push_back({def.module, loader.load(def.module), loader.load(def.module + "-ipad")});
    }
    // The static inside the function is built at the first call, so loading costs its time once
    // per process. If the constructor throws, nothing is kept and the next call tries again.
    static Generated& get() {
        static Generated g;
        return g;
    }
};

// Gives one line per problem for failure messages, and an empty string when there is none.
std::string dump(const std::vector<art::Problem>& problems) {
    std::string s;
    for (const auto& p : problems) s += p.text() + "\n";
    return s;
}

// The module must match exactly, but the message need only contain the fragment. Further problems
// in the list do no harm, so a change that breaks several rules at once still counts.
bool anyProblem(const std::vector<art::Problem>& problems, const std::string& module,
                const std::string& fragment) {
    return std::any_of(problems.begin(), problems.end(), [&](const art::Problem& p) {
        return p.module == module && p.message.find(fragment) != std::string::npos;
    });
}

// The real sheets with one base descriptor changed.
std::vector<art::AvatarSheet> withChange(
    const std::string& module,
    const std::function<void(std::vector<std::string>&, platform::Sheet&)>& change) {
    // This copies the list but not the descriptors, which the copies still share with Generated.
    // That is why a changed sheet gets a new descriptor below and the old one is not edited. A
    // module name that matches nothing leaves the list as it was, and the calling test then fails
    // for want of a problem.
    auto sheets = Generated::get().sheets;
    for (auto& s : sheets) {
        if (s.module != module) continue;
        // Plain auto makes copies here, so the change may edit both freely. The twin is left
        // alone, so base and twin no longer agree after most changes.
        auto names = s.base->frameNames();
        auto sheet = s.base->getSheet();
        change(names, sheet);
        s.base = std::make_shared<SheetDescriptor>(module, names, sheet);
    }
    return sheets;
}

}  // namespace

// Totals are summed over the base descriptors; the twins must repeat their frame names in the same
// order. The closing check that the real sheets raise no problem is the ground for the AvatarRules
// tests: a problem found there comes from their own change.
TEST(AvatarCatalogue, HoldsItsSheetsFramesAndFamiliesAndPassesEveryRule) {
    auto& g = Generated::get();
    std::set<std::string> names;
    int frames = 0, single = 0;
    std::map<std::string, std::pair<int, int>> families;  // family -> sheets, frames
    for (const auto& s : g.sheets) {
        // This has to stop the test, since the lines below read through both pointers.
        ASSERT_TRUE(s.base && s.twin) << s.module;
        EXPECT_EQ(s.twin->frameNames(), s.base->frameNames()) << s.module;
        frames += static_cast<int>(s.base->frameCount());
        // The comparison adds 1 for a sheet with a single frame and 0 otherwise.
        single += s.base->frameCount() == 1;
        names.insert(s.base->frameNames().begin(), s.base->frameNames().end());
        const auto* def = g.catalogue.find(s.module);
        // A family met for the first time starts at {0, 0}. The definition is read without a null
        // check because the sheet list was made from this same catalogue.
        ++families[def->family()].first;
        families[def->family()].second += static_cast<int>(s.base->frameCount());
    }
    EXPECT_EQ(g.sheets.size(), 224u);  // and as many twins: 448 modules
    EXPECT_EQ(frames, 469);
    // A set drops duplicates, so a size equal to the frame total shows that no two frames share a
    // name, even across sheets.
    EXPECT_EQ(names.size(), 469u);
    EXPECT_EQ(single, 129);
    const std::map<std::string, std::pair<int, int>> some = {
        {"assets.Avatar.Ears", {31, 42}},  {"assets.Avatar.Eyelash", {4, 5}},
        {"assets.Avatar.Nose", {7, 14}},   {"assets.Avatar.Tail", {12, 16}},
        {"assets.Avatar.Cloth", {40, 88}}, {"assets.Avatar.Costume", {5, 12}},
        {"assets.Avatar.Hat", {40, 79}},   {"assets.Avatar.Glasses", {14, 36}},
        {"assets.Avatar.Neck", {8, 13}},
    };
    // A family that is missing altogether is created here as {0, 0} and fails the comparison. The
    // pairs are sheets and frames: Eyelash has 4 sheets with 5 frames between them.
    for (const auto& [family, counts] : some) EXPECT_EQ(families[family], counts) << family;

    auto problems = art::checkAvatarSheets(g.sheets, g.catalogue.families);
    EXPECT_TRUE(problems.empty()) << dump(problems);
}

TEST(AvatarCatalogue, KeepsTheRectanglesTheCatalogueGives) {
    // The numbers x to h give the stored rectangle in the image, sx to sh its offset and size on
    // the untrimmed canvas, and the last two the size of the image. In the first row the frame
    // starts at row 204 and is 64 high, so it ends at 268, the image's height.
    struct Case {
        const char* module;
        const char* frame;
        int x, y, w, h, sx, sy, sw, sh;
        int contentW, contentH;
    };
    // Rows with "-ipad" carry the twin's own numbers, such as a 550 x 600 canvas where the base
    // has 275 x 300.
    const Case cases[] = {
        // head features
        {"assets.Avatar.Ears1-sheet-ipad", "ears1_2_01", 0, 204, 200, 64, 172, 140, 550, 600, 316, 268},
        {"assets.Avatar.Eyelash4-sheet-ipad", "eyelash4_1_01", 0, 48, 84, 48, 16, 8, 135, 135, 116, 96},
        {"assets.Avatar.Facemark5-sheet-ipad", "facemark5_1_01", 48, 0, 40, 32, 88, 240, 413, 450, 88, 32},
        {"assets.Avatar.Hair1-sheet", "hair1_1_01", 210, 0, 200, 188, 36, 66, 275, 300, 410, 190},
        {"assets.Avatar.Nose5-sheet", "nose5_3_01", 34, 22, 8, 6, 136, 160, 275, 300, 64, 28},
        // limbs, tails and wings
        {"assets.Avatar.Feet1-sheet-ipad", "feet1_1_01", 0, 0, 292, 104, 124, 392, 550, 600, 292, 104},
        {"assets.Avatar.Feet9-sheet", "feet9_1_01", 0, 118, 248, 116, 12, 160, 275, 300, 252, 234},
        {"assets.Avatar.Tail8-sheet", "tail8_1_01", 86, 0, 36, 20, 22, 192, 275, 300, 122, 38},
        {"assets.Avatar.Wings4-sheet", "wings4_1_01", 0, 0, 210, 148, 32, 80, 275, 300, 210, 148},
        // clothes and costumes
        {"assets.Avatar.Cloth19-sheet", "cloth19_5_01", 432, 28, 36, 28, 84, 140, 206, 225, 500, 60},
        {"assets.Avatar.Cloth25-sheet-ipad", "cloth25_2_01", 0, 0, 88, 40, 160, 280, 413, 450, 88, 40},
        {"assets.Avatar.Costume4-sheet", "costume4_3_01", 0, 148, 140, 100, 32, 0, 206, 225, 340, 248},
        // hats
        {"assets.Avatar.Hat1-sheet-ipad", "hat1_1_01", 0, 0, 168, 56, 120, 64, 413, 450, 168, 56},
        {"assets.Avatar.Hat23-sheet", "hat23_4_01", 164, 0, 156, 32, 24, 104, 206, 225, 448, 96},
        {"assets.Avatar.Hat24-sheet", "hat24_3_01", 0, 216, 72, 32, 76, 44, 206, 225, 104, 248},
        // glasses and neckwear
        {"assets.Avatar.Glasses1-sheet-ipad", "lens1_1_01", 244, 108, 240, 100, 152, 252, 550, 600, 484, 208},
        {"assets.Avatar.Glasses11-sheet", "lens18_1_01", 40, 0, 50, 48, 140, 126, 275, 300, 90, 50},
        {"assets.Avatar.Neck3-sheet", "neck3_3_01", 0, 0, 186, 94, 44, 146, 275, 300, 346, 186},
        {"assets.Avatar.Neck8-sheet", "neck8_2_01", 190, 96, 152, 64, 60, 156, 275, 300, 372, 160},
    };
    auto& loader = Generated::get().loader;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.module) + " " + c.frame);
        auto d = loader.load(c.module);
        auto index = d->getFrameIndex(c.frame);
        ASSERT_TRUE(index);
        // The order follows SheetFrame's fields; the true in the middle says that the frame has an
        // untrimmed canvas. Comparing whole frames catches a wrong value in any of the nine.
        const SheetFrame want{c.x, c.y, c.w, c.h, true, c.sx, c.sy, c.sw, c.sh};
        EXPECT_EQ(*d->frame(*index), want);
        EXPECT_EQ(d->getSheet().sheetContentWidth, c.contentW);
        EXPECT_EQ(d->getSheet().sheetContentHeight, c.contentH);
    }
}

// Canvas sides need a table because a twin's side can miss the double by one in either direction:
// 206 becomes 413, one more than 412, while 68 becomes 135, one less than 136. Image sizes,
// rectangles and offsets have no such leeway.
TEST(AvatarCatalogue, TwinsDoubleEverythingButTheOddCanvasSides) {
    // The twin canvas by the base canvas; every other value is exactly twice the base's.
    const std::map<std::pair<int, int>, std::pair<int, int>> twinCanvas = {{{275, 300}, {550, 600}},
                                                                           {{206, 225}, {413, 450}},
                                                                           {{56, 50}, {113, 100}},
                                                                           {{68, 68}, {135, 135}},
                                                                           {{97, 101}, {194, 203}}};
    int garmentFrames = 0;
    for (const auto& s : Generated::get().sheets) {
        SCOPED_TRACE(s.module);
        const auto &b = s.base->getSheet(), &t = s.twin->getSheet();
        EXPECT_EQ(t.sheetContentWidth, 2 * b.sheetContentWidth);
        EXPECT_EQ(t.sheetContentHeight, 2 * b.sheetContentHeight);
        // Frames are paired by index, so both descriptors need the same frames in the same order;
        // the first test compares their name lists.
        for (std::size_t i = 0; i < b.frames.size(); ++i) {
            const auto &f = b.frames[i], &g = t.frames[i];
            // The parentheses keep the commas inside the braces from splitting the macro's
            // arguments. One comparison covers place, size and offset.
            EXPECT_EQ(
                (std::array{g.x, g.y, g.width, g.height, g.sourceX, g.sourceY}),
                (std::array{2 * f.x, 2 * f.y, 2 * f.width, 2 * f.height, 2 * f.sourceX, 2 * f.sourceY}));
            // A canvas size that the table lacks stops the test, because the next line reads the
            // entry found. A new canvas therefore needs a row above.
            auto it = twinCanvas.find({f.sourceWidth, f.sourceHeight});
            ASSERT_NE(it, twinCanvas.end());
            EXPECT_EQ(std::pair(g.sourceWidth, g.sourceHeight), it->second);
            // Adds 1 for a frame on the 206-wide canvas. The 88 cloth, 12 costume and 79 hat
            // frames of the first test make 179 of the 191, which leaves 12 for the face marks.
            garmentFrames += f.sourceWidth == 206;
        }
    }
    EXPECT_EQ(garmentFrames, 191);  // cloth, costume, face-mark and hat frames
}

// The number in a lens name is not its sheet's number. It runs on from sheet to sheet, and sheets
// without a lens use none up: sheet 11 holds lens 18, sheet 12 has no lens, and sheet 13 goes on
// with 19 and 20.
TEST(AvatarCatalogue, LensNumbersCountAcrossTheGlassesSheets) {
    auto& loader = Generated::get().loader;
    // The found list pairs frame names with their indices, which count from 1; the absent list
    // holds names that must have no index in that sheet.
    struct Case {
        const char* module;
        std::vector<std::pair<const char*, int>> found;
        std::vector<const char*> absent;
    };
    const Case cases[] = {
        {"assets.Avatar.Glasses1-sheet",
         {{"glasses1_1_01", 1}, {"lens1_1_01", 2}, {"lens2_1_01", 3}},
         {"lens3_1_01"}},
        {"assets.Avatar.Glasses5-sheet", {{"glasses5_1_01", 1}, {"lens9_1_01", 2}}, {"lens10_1_01"}},
        {"assets.Avatar.Glasses10-sheet", {{"glasses10_1_01", 1}}, {"lens18_1_01", "lens10_1_01"}},
        {"assets.Avatar.Glasses11-sheet", {{"glasses11_1_01", 1}, {"lens18_1_01", 2}}, {"lens17_1_01"}},
        {"assets.Avatar.Glasses12-sheet", {{"glasses12_1_01", 1}}, {"lens19_1_01"}},
        {"assets.Avatar.Glasses13-sheet",
         {{"lens19_1_01", 2}, {"lens20_1_01", 3}},
         {"lens21_1_01", "lens22_1_01"}},
        {"assets.Avatar.Glasses14-sheet",
         {{"lens21_1_01", 2}, {"lens22_1_01", 3}},
         {"lens23_1_01", "lens21_1_02"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        for (const std::string suffix : {"", "-ipad"}) {
            auto d = loader.load(c.module + suffix);
            // A list that starts at index 1 names all the sheet's frames, so its length is the
            // frame count. The lists for sheets 13 and 14 start at 2 and leave the first frame
            // out, so their count is not checked.
            if (c.found.front().second == 1) {
                EXPECT_EQ(d->frameCount(), c.found.size());
            }
            for (auto [name, index] : c.found) EXPECT_EQ(d->getFrameIndex(name), index) << name;
            for (const char* name : c.absent) EXPECT_FALSE(d->getFrameIndex(name)) << name;
        }
    }
    // In the image "lens2_1_01" stands left of "lens1_1_01".
    auto g1 = loader.load("assets.Avatar.Glasses1-sheet");
    // Frames 3 and 2 are those two lenses by the indices checked above, so index order says
    // nothing about the place in the image.
    EXPECT_LT(g1->frame(3)->x, g1->frame(2)->x);
}

TEST(AvatarCatalogue, RepeatedShapesStayTwoModulesWithTwoImages) {
    auto& loader = Generated::get().loader;
    for (auto [a, b] :
         {std::pair{"Neck4", "Neck5"}, std::pair{"Cloth6", "Cloth18"}, std::pair{"Hat17", "Hat18"}}) {
        SCOPED_TRACE(std::string(a) + " " + b);
        for (const std::string suffix : {"", "-ipad"}) {
            auto da = loader.load(std::string("assets.Avatar.") + a + "-sheet" + suffix);
            auto db = loader.load(std::string("assets.Avatar.") + b + "-sheet" + suffix);
            // This compares the pointers: equal shapes must still give two descriptors. Below, the
            // frame values agree while the frame names differ.
            EXPECT_NE(da, db);
            EXPECT_EQ(da->getSheet().frames, db->getSheet().frames);
            EXPECT_EQ(da->getSheet().sheetContentWidth, db->getSheet().sheetContentWidth);
            EXPECT_NE(da->frameNames(), db->frameNames());
            // The dots of a module name become folders on disk, so "assets.Avatar.Neck4-sheet" has
            // its image at assets/Avatar/Neck4-sheet.png.
            const fs::path res = ZUU_TEST_RESOURCE_DIR;
            EXPECT_TRUE(fs::exists(res / (std::string("assets/Avatar/") + a + "-sheet" + suffix + ".png")));
            EXPECT_TRUE(fs::exists(res / (std::string("assets/Avatar/") + b + "-sheet" + suffix + ".png")));
        }
    }
    // One rectangle across sheets: the cowboy hat's whole outline in sheets 6 and 26.
    auto h6 = loader.load("assets.Avatar.Hat6-sheet"), h26 = loader.load("assets.Avatar.Hat26-sheet");
    const auto &a = *h6->frame(*h6->getFrameIndex("hat6_3_01")),
               &b = *h26->frame(*h26->getFrameIndex("hat26_4_01"));
    // Only size and canvas offset are compared. The places in the two images are left out, since
    // each sheet may put the hat elsewhere.
    EXPECT_EQ(std::tie(a.width, a.height, a.sourceX, a.sourceY),
              std::tie(b.width, b.height, b.sourceX, b.sourceY));
}

// Each case spoils one base descriptor in memory, so no image or file is touched. The rest of the
// list stays real, which lets rules that compare several sheets do their work.
TEST(AvatarRules, ReportTheRuleThatADescriptorBreaks) {
    struct Case {
        const char* what;
        std::string module;
        std::function<void(std::vector<std::string>&, platform::Sheet&)> change;
        // This can differ from the changed module where a rule compares sheets. Widening Neck6 to
        // 380 is reported against Neck8, which at 372 is then no longer the widest.
        std::string reported;  // the module the problem names
        std::string fragment;
    };
    const std::string A = "assets.Avatar.";
    // The vectors count from 0 and frame indices from 1, so n[1] and s.frames[1] belong to the
    // frame with index 2. The face marks' canvas is 206 wide with its centre line at 103, which is
    // why a mark moved to 96 soon reaches across it.
    const Case cases[] = {
        {"a lens numbered out of turn", A + "Glasses11-sheet", [](auto& n, auto&) { n[1] = "lens19_1_01"; },
         A + "Glasses11-sheet", "glasses11_1_01, lens18_1_01"},
        {"a variant beyond the sheet's count", A + "Ears3-sheet",
         [](auto& n, auto& s) {
             // The name and the frame are added together so that both lists keep one length.
             n.push_back("ears3_2_01");
             s.frames.push_back(s.frames[0]);
             s.frames.back().x = 200;
         },
         A + "Ears3-sheet", "its frames in index order must be ears3_1_01"},
        {"a tail crossing to the wrong side", A + "Tail3-sheet",
         [](auto&, auto& s) { s.frames[0].sourceX = 120; }, A + "Tail3-sheet",
         "right of the centre line from column 182 on"},
        {"a face mark that should straddle", A + "Facemark11-sheet",
         [](auto&, auto& s) { s.frames[0].sourceX = 20; }, A + "Facemark11-sheet",
         "across the canvas's centre line"},
        {"a cheek mark across the face", A + "Facemark3-sheet",
         [](auto&, auto& s) { s.frames[0].sourceX = 96; }, A + "Facemark3-sheet",
         "one side of the canvas's centre line"},
        {"a shine outside its nose", A + "Nose5-sheet", [](auto&, auto& s) { s.frames[2].sourceY = 190; },
         A + "Nose5-sheet", "frame 3 must lie inside frame 2"},
        {"the first frame at the origin where it must not be", A + "Hair3-sheet",
         [](auto&, auto& s) {
             // Swapping just x and y exchanges the two places in the image, while both frames keep
             // their size and canvas offset.
             std::swap(s.frames[0].x, s.frames[1].x);
             std::swap(s.frames[0].y, s.frames[1].y);
         },
         A + "Hair3-sheet", "index 1 must stand elsewhere"},
        {"an identical pair that differs", A + "Hat5-sheet", [](auto&, auto& s) { s.frames[0].sourceX += 4; },
         A + "Hat5-sheet", "must equal those of assets.Avatar.Hat4-sheet"},
        {"a recurring rectangle broken", A + "Cloth26-sheet",
         [](auto&, auto& s) { s.frames[1].sourceY += 4; }, "assets.Avatar",
         "cloth26_1_01, cloth26_2_01 must share"},
        {"a garment off its grid", A + "Cloth1-sheet", [](auto&, auto& s) { s.frames[0].sourceX = 30; },
         A + "Cloth1-sheet", "multiples of 4"},
        {"a frame smaller than the smallest", A + "Cloth25-sheet",
         [](auto&, auto& s) {
             // Cloth25's frame becomes smaller than cloth11_2_01, so the problem names Cloth11,
             // whose sheet was not touched.
             s.frames[0].width = 16;
             s.frames[0].height = 16;
         },
         A + "Cloth11-sheet", "cloth11_2_01 must be the smallest"},
        {"a sheet wider than the widest", A + "Neck6-sheet",
         [](auto&, auto& s) { s.sheetContentWidth = 380; }, A + "Neck8-sheet", "widest"},
        {"a neckwear frame out of its region", A + "Neck2-sheet",
         [](auto&, auto& s) { s.frames[0].sourceY = 250; }, A + "Neck2-sheet", "rows 144 to 248"},
        {"a glasses frame that moved off the origin", A + "Glasses2-sheet",
         [](auto&, auto& s) { s.frames[0].x = 2; }, A + "Glasses2-sheet",
         "index 1 must stand at the image's origin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts again from the real sheets, so changes do not add up from one case to
        // the next.
        auto problems =
            art::checkAvatarSheets(withChange(c.module, c.change), Generated::get().catalogue.families);
        EXPECT_TRUE(anyProblem(problems, c.reported, c.fragment)) << dump(problems);
    }
}

// Taking out Ears31, a sheet of one frame, lowers two totals at once: 223 sheets for 224 and 128
// single-frame sheets for 129.
TEST(AvatarRules, ReportMissingSheetsAndWrongTotals) {
    auto sheets = Generated::get().sheets;
    sheets.erase(
        std::remove_if(sheets.begin(), sheets.end(),
                       [](const art::AvatarSheet& s) { return s.module == "assets.Avatar.Ears31-sheet"; }),
        sheets.end());
    auto families = Generated::get().catalogue.families;
    // The Hat sheets hold 79 frames, so 78 makes the stated total wrong while the sheets stay
    // right. The expected message gives the counted 79.
    families["assets.Avatar.Hat"].frames = 78;
    auto problems = art::checkAvatarSheets(sheets, families);
    EXPECT_TRUE(anyProblem(problems, "assets.Avatar.Ears31-sheet", "the sheet is missing")) << dump(problems);
    EXPECT_TRUE(anyProblem(problems, "assets.Avatar", "223 base sheets, not 224")) << dump(problems);
    EXPECT_TRUE(anyProblem(problems, "assets.Avatar", "128 sheets of one frame, not 129")) << dump(problems);
    EXPECT_TRUE(anyProblem(problems, "assets.Avatar.Hat", "40 sheets and 79 frames")) << dump(problems);
}
