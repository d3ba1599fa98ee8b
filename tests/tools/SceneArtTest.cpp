/*
 * Checks the scene art, such as backgrounds, food, gifts, tutorials and minigames, at three
 * stages. The SceneCatalogue tests read the finished descriptors of the test build and compare
 * them with fixed counts, sizes and tiling results. The ScenePacker test runs just the layout step
 * on two crowded sheets. The SceneRules tests write small manifests, generate them into a fresh
 * folder and run the checkers on what was generated. Most size checks go through reportedSize,
 * which prefers the untrimmed size to the stored one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "art/Generator.hpp"
#include "art/Manifest.hpp"
#include "art/Png.hpp"
#include "art/SceneRules.hpp"
#include "art/Validator.hpp"
#include "platform/Files.hpp"
#include "platform/SheetDescriptor.hpp"
#include "platform/support/TestRuntime.hpp"

namespace fs = std::filesystem;

namespace {

const fs::path kResources = ZUU_TEST_RESOURCE_DIR;

// Reads the manifests anew at each call, so a caller may change the catalogue it gets.
art::Catalogue realCatalogue() {
    return art::loadCatalogue(fs::path(ZUU_SOURCE_DIR) / "assets" / "art");
}

platform::SheetDescriptorLoader& loader() {
    static platform::SheetDescriptorLoader l(kResources);
    return l;
}

// The reference points into the descriptor, so it depends on the loader keeping that descriptor
// after the local d is gone. A missing name throws, since ASSERT works only in functions that
// return nothing; GoogleTest reports the exception as a failure of the running test.
const platform::SheetFrame& frameOf(const std::string& module, const std::string& name) {
    auto d = loader().load(module);
    auto index = d->getFrameIndex(name);
    if (!index) throw std::runtime_error(module + " has no " + name);
    return *d->frame(*index);
}

// The size a picture counts as for layout: the untrimmed size where the frame has one.
std::pair<int, int> reportedSize(const platform::SheetFrame& f) {
    return f.hasSource ? std::pair{f.sourceWidth, f.sourceHeight} : std::pair{f.width, f.height};
}

std::string dump(const std::vector<art::Problem>& problems) {
    std::string s;
    for (const auto& p : problems) s += p.text() + "\n";
    return s;
}

fs::path freshFolder() {
    return test::freshFolder("scene");
}

// The real canvases with only the sheets (and masks) of one test manifest; no loose images or bitmap
// fonts, which every generate would paint again.
art::Catalogue catalogueWith(const std::string& manifest) {
    // Starting from the real catalogue keeps whatever else it holds, such as the canvases. The
    // lists are cleared before the manifest is added, or the test's own sheet would go too. A
    // manifest that breaks the format throws art::ManifestError from here, which the mask test
    // relies on.
    art::Catalogue cat = realCatalogue();
    cat.sheets.clear();
    cat.masks.clear();
    cat.images.clear();
    cat.bitmapFonts.clear();
    art::addManifest(cat, manifest, "test.json");
    return cat;
}

// Looks for one expected problem and ignores others, as a catalogue cut down to one sheet may
// raise more than the problem wanted.
bool anyProblem(const std::vector<art::Problem>& problems, const std::string& module,
                const std::string& fragment) {
    return std::any_of(problems.begin(), problems.end(), [&](const art::Problem& p) {
        return p.module == module && p.message.find(fragment) != std::string::npos;
    });
}

}  // namespace

TEST(SceneCatalogue, HoldsItsSheetsModulesAndFramesInFull) {
    art::Catalogue cat = realCatalogue();
    art::SceneTotals t = art::countScene(cat, kResources);
    // The counts fit together: 151 sheets with only trimmed frames, 27 with only untrimmed ones
    // and the 5 mixed ones make 183. The 374 modules are 183 base sheets, as many "-ipad" variants
    // and the 8 "-ipadhd" variants counted in a later test.
    EXPECT_EQ(t.sheets, 183);
    EXPECT_EQ(t.modules, 374);
    EXPECT_EQ(t.frames, 646);
    EXPECT_EQ(t.trimmed, 401);
    EXPECT_EQ(t.onlyTrimmed, 151);
    EXPECT_EQ(t.onlyUntrimmed, 27);
    EXPECT_EQ(t.mixed,
              (std::vector<std::string>{"assets.Background.Floor5-sheet", "assets.Background.Wall2-sheet",
                                        "assets.Minigames.MinigameBalloon.Game-sheet",
                                        "assets.Minigames.MinigameBasketball.Game-sheet",
                                        "assets.Minigames.MinigameWhack.Game-sheet"}));
    EXPECT_EQ(t.folders["assets.Background"], 61);
    EXPECT_EQ(t.folders["assets.BackgroundIcons"], 19);
    EXPECT_EQ(t.folders["assets.Food"], 54);
    EXPECT_EQ(t.folders["assets.Tutorial"], 8);
    // The real scene must pass without a single problem, which gives the SceneRules tests their
    // ground.
    auto problems = art::validateScene(cat, kResources);
    EXPECT_TRUE(problems.empty()) << dump(problems);
}

TEST(SceneCatalogue, TrimmedFramesReportTheirUntrimmedSize) {
    // The stored size is the rectangle in the image, the reported size the one that layout uses.
    // The stored size can be the larger: particle_food1 is stored 11 high but reports 10, and
    // sparkles_puffpop06 is stored 98 x 86 but reports 96 x 97. Code must not take trimming to
    // mean smaller on both sides.
    struct Case {
        const char* module;
        const char* frame;
        int stored[2];
        int reported[2];
    };
    const Case cases[] = {
        {"assets.Background.Furniturebot1-sheet", "furniturebot1_1_01", {46, 18}, {107, 130}},
        {"assets.Background.Furniturebot1-sheet", "furniturebot1_3_01", {44, 8}, {107, 130}},
        {"assets.Background.Furniturebot10-sheet", "furniturebot10_1_01", {146, 200}, {150, 275}},
        {"assets.Background.Furnituretop8-sheet", "furnituretop8_2_01", {44, 72}, {98, 130}},
        {"assets.Background.Floor5-sheet", "floor5_2_01", {172, 20}, {172, 248}},
        {"assets.Background.Floor5-sheet", "floor5_1_01", {4, 226}, {4, 226}},
        {"assets.Background.Floor1-sheet", "floor1_2_01", {2, 226}, {2, 226}},
        {"assets.Background.Wall1-sheet", "wall1_2_01", {84, 340}, {86, 342}},
        {"assets.ScreenIdentification.ScreenIdentification-sheet", "underscore_gray", {116, 2}, {116, 2}},
        {"assets.ScreenIdentification.ScreenIdentification-sheet", "shadowtag", {112, 116}, {114, 115}},
        {"assets.ScreenRoom3.ScreenRoom3-sheet", "particle_food1", {11, 11}, {11, 10}},
        {"assets.Minigames.Minigames-sheet", "sparkles_puffpop06", {98, 86}, {96, 97}},
        {"assets.Minigames.Minigames-sheet", "hud_time", {130, 50}, {130, 48}},
        {"assets.Food.RollAvocado-sheet", "roll_avocado", {40, 48}, {93, 89}},
        {"assets.Food.Pizza-sheet", "pizza", {88, 46}, {93, 89}},
        {"assets.Food.PotionPanacea-sheet", "potion_panacea", {62, 40}, {61, 67}},
        {"assets.Gift.Gift-sheet", "giftbox5", {88, 134}, {89, 135}},
        {"assets.Minigames.TutorialOddZuuOut-sheet", "tutorial_minigame10", {292, 172}, {292, 172}},
        {"assets.Minigames.TutorialBalloon-sheet", "tutorial_minigame08", {271, 151}, {292, 172}},
        {"assets.Tutorial.Tutorial03-sheet", "tutorial03", {210, 212}, {292, 277}},
        {"assets.BackgroundIcons.IconWall3-sheet", "icon_wall3_1", {54, 52}, {58, 52}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.module) + " " + c.frame);
        const auto& f = frameOf(c.module, c.frame);
        EXPECT_EQ(f.width, c.stored[0]);
        EXPECT_EQ(f.height, c.stored[1]);
        EXPECT_EQ(reportedSize(f), (std::pair{c.reported[0], c.reported[1]}));
    }
    // Every rug piece counts as 240 x 98, every piece of a furniture sheet as its sheet's box.
    for (int n = 1; n <= 16; ++n) {
        // A new descriptor is loaded for each rug number, and the number is added to the message
        // so that a failure names the rug.
        auto d = loader().load("assets.Background.Rug" + std::to_string(n) + "-sheet");
        for (const auto& f : d->getSheet().frames) EXPECT_EQ(reportedSize(f), (std::pair{240, 98})) << n;
    }
    // Offsets as the catalogue fixes them.
    const auto& piece = frameOf("assets.Background.Furniturebot1-sheet", "furniturebot1_1_01");
    // The piece is stored as 46 x 18, so it covers columns 32 to 78 and rows 102 to 120 of its 107
    // x 130 canvas.
    EXPECT_EQ(piece.sourceX, 32);
    EXPECT_EQ(piece.sourceY, 102);
    // The two pieces of wall icon 10, drawn at one point, overlap in a band 22 wide and 8 high.
    const auto& a = frameOf("assets.BackgroundIcons.IconWall10-sheet", "icon_wall10_2");
    const auto& b = frameOf("assets.BackgroundIcons.IconWall10-sheet", "icon_wall10_3");
    // The overlap runs from the larger left edge to the smaller right edge, and would be negative
    // if the pieces lay apart. Offsets can be compared directly because both pieces are measured
    // from the corner of the same canvas.
    const int ox = std::min(a.sourceX + a.width, b.sourceX + b.width) - std::max(a.sourceX, b.sourceX);
    const int oy = std::min(a.sourceY + a.height, b.sourceY + b.height) - std::max(a.sourceY, b.sourceY);
    EXPECT_EQ(ox, 22);
    EXPECT_EQ(oy, 8);
    // The joint extent runs from the smaller left edge to the larger right edge. Overlap and
    // extent add up to the two pieces' sizes: 22 + 42 = 64 for the widths and 8 + 36 = 44 for the
    // heights.
    EXPECT_EQ(std::max(a.sourceX + a.width, b.sourceX + b.width) - std::min(a.sourceX, b.sourceX), 42);
    EXPECT_EQ(std::max(a.sourceY + a.height, b.sourceY + b.height) - std::min(a.sourceY, b.sourceY), 36);
    // Index order is byte order: the tenth body frame is frame 2.
    EXPECT_EQ(loader().load("assets.Minigames.MiniCharacter-sheet")->getFrameIndex("minigame_zuubody10"), 2);
    EXPECT_EQ(loader().load("assets.Background.Furniturebot6-sheet")->getFrameIndex("furniturebot6_5_01"), 5);
    // A name that the sheet lacks gives an empty index, even when a near relative is there: Floor1
    // holds floor1_2_01 but no floor1_1_01.
    EXPECT_FALSE(loader().load("assets.Background.Floor1-sheet")->getFrameIndex("floor1_1_01"));
    EXPECT_FALSE(loader().load("assets.Food.AppleGreen-sheet")->getFrameIndex("banana"));
}

// Stored rectangles and offsets must scale exactly, while untrimmed sizes may be off by a little.
// They are rounded for each variant by itself, so a variant's canvas cannot be worked out from the
// base alone.
TEST(SceneCatalogue, VariantsScaleExactlyAndRoundTheirUntrimmedSizesWithinBounds) {
    art::Catalogue cat = realCatalogue();
    int hd = 0;
    for (const auto& def : cat.sheets) {
        // Avatar sheets are left out here; their twins have tests of their own.
        if (def.module.rfind("assets.Avatar.", 0) == 0) continue;
        auto base = loader().load(def.module);
        // Kept from one variant to the next, because the fourfold variant is compared with it. A
        // sheet must therefore list "-ipad" before "-ipadhd".
        std::shared_ptr<const platform::SheetDescriptor> ipad;
        for (const auto& suffix : def.variants) {
            SCOPED_TRACE(def.module + suffix);
            const int k = art::variantFactor(suffix);
            auto v = loader().load(def.module + suffix);
            if (suffix == "-ipad") ipad = v;
            hd += suffix == "-ipadhd";
            // Frames are compared by index below, so a differing name list has to stop the test.
            ASSERT_EQ(v->frameNames(), base->frameNames());
            EXPECT_EQ(v->getSheet().sheetContentWidth, k * base->getSheet().sheetContentWidth);
            for (std::size_t i = 0; i < base->frameCount(); ++i) {
                const auto& b = base->getSheet().frames[i];
                const auto& f = v->getSheet().frames[i];
                EXPECT_EQ(f.x, k * b.x);
                EXPECT_EQ(f.height, k * b.height);
                EXPECT_EQ(f.sourceY, k * b.sourceY);
                ASSERT_EQ(f.hasSource, b.hasSource);
                // An untrimmed frame has no canvas size, so the remaining checks do not apply to
                // it.
                if (!b.hasSource) continue;
                for (auto [value, bv] :
                     {std::pair{f.sourceWidth, b.sourceWidth}, std::pair{f.sourceHeight, b.sourceHeight}}) {
                    // A doubled side may miss by one either way: 107 becomes 215, one above 214,
                    // and 98 becomes 195 in the rugs, one below 196.
                    if (k == 2) {
                        EXPECT_GE(value, 2 * bv - 1);
                        EXPECT_LE(value, 2 * bv + 1);
                    } else {
                        // The fourfold range is uneven, two below and one above: a side of 107 may
                        // become 426 to 429.
                        EXPECT_GE(value, 4 * bv - 2);
                        EXPECT_LE(value, 4 * bv + 1);
                    }
                }
                if (k == 4) {
                    const auto& p = ipad->getSheet().frames[i];
                    // The fourfold width must also be twice the "-ipad" width or one less. For a
                    // base of 107 with an "-ipad" width of 215 that allows 430 or 429, and the
                    // range above rules out 430.
                    EXPECT_TRUE(f.sourceWidth == 2 * p.sourceWidth || f.sourceWidth == 2 * p.sourceWidth - 1);
                    // A stored rectangle may pass its canvas edge, and scaling enlarges the
                    // excess. The puff of 98 in a canvas of 96 is 2 over. Doubled it is 196, which
                    // keeps to the limit of 3 only with a canvas of 193; at four times it is 392,
                    // which keeps to 7 only with a canvas of 385.
                    EXPECT_LE(f.sourceX + f.width, f.sourceWidth + 7);
                } else {
                    EXPECT_LE(f.sourceX + f.width, f.sourceWidth + 3);
                }
            }
        }
    }
    EXPECT_EQ(hd, 8);
    // The catalogue's own roundings: lower furniture 107 x 130 -> 215 x 260, rugs 240 x 98 -> 480 x 195.
    struct Case {
        // Each case gives a base canvas and the "-ipad" canvas that every frame on it must have.
        // The pair is fixed exactly here, where the loop above allows a range.
        const char* module;
        int base[2];
        int ipad[2];
    };
    for (const Case& c : {Case{"assets.Background.Furniturebot1-sheet", {107, 130}, {215, 260}},
                          Case{"assets.Background.Furniturebot12-sheet", {159, 163}, {319, 325}},
                          Case{"assets.Background.Furnituretop8-sheet", {98, 130}, {197, 261}},
                          Case{"assets.Background.Rug1-sheet", {240, 98}, {480, 195}},
                          Case{"assets.Background.Floor5-sheet", {172, 248}, {344, 496}},
                          Case{"assets.Minigames.MinigameWhack.Game-sheet", {141, 141}, {282, 282}}}) {
        SCOPED_TRACE(c.module);
        auto b = loader().load(c.module);
        auto v = loader().load(std::string(c.module) + "-ipad");
        // Shows that at least one frame had the base canvas; otherwise a wrong size in the table
        // would skip them all and pass unnoticed.
        bool seen = false;
        for (std::size_t i = 0; i < b->frameCount(); ++i) {
            const auto& f = b->getSheet().frames[i];
            // Sheets can mix canvases and untrimmed frames, as Floor5 does, so frames of another
            // size are passed over.
            if (!f.hasSource || f.sourceWidth != c.base[0] || f.sourceHeight != c.base[1]) continue;
            seen = true;
            EXPECT_EQ(v->getSheet().frames[i].sourceWidth, c.ipad[0]);
            EXPECT_EQ(v->getSheet().frames[i].sourceHeight, c.ipad[1]);
        }
        EXPECT_TRUE(seen);
    }
    // A stored rectangle that passes its edge by 2 keeps within 3 and 7 in the variants.
    const auto& puff = frameOf("assets.Minigames.MinigameWhack.Game-sheet-ipadhd", "sparkles_puffpop06");
    EXPECT_LE(puff.sourceX + puff.width - puff.sourceWidth, 7);
}

namespace {

// A tiled line as the style sheet lays it: copies from x = 0, each at the previous one's place plus
// its reported width and the offset, until the line reaches the width; then the line is stretched
// or squeezed to exactly that width.
struct TiledLine {
    // The length is measured before scaling, from 0 to the end of the last copy; a scale below 1
    // squeezes the line and 1 leaves it alone.
    int copies;
    int length;
    double scale;
};

// A floor tile of 172 over 320 gives copies at 0 and 172. The next would start at 344, past the
// end, so there are 2 copies, a length of 344 and a scale of 320 / 344. The width must be above 0,
// or the division below has a length of 0, and the step plus the offset must be above 0, or the
// loop does not end.
TiledLine tile(const platform::SheetFrame& f, int width, int offset = 0) {
    const int step = reportedSize(f).first;
    TiledLine line{0, 0, 1};
    for (int x = 0; x < width; x += step + offset) {
        ++line.copies;
        // The offset lies between copies, so the one after the last copy does not count towards
        // the length.
        line.length = x + step;
    }
    // One side is turned into a double first, as an integer division would cut the scale down to a
    // whole number.
    line.scale = double(width) / line.length;
    return line;
}

}  // namespace

TEST(SceneCatalogue, FloorsAndWallsTileAcrossTheScreen) {
    struct Case {
        const char* module;
        const char* frame;
        int width;
        int copies;
        int length;
    };
    // A copy is laid wherever its start is still inside the width. Wall7's tile of 320 fills a 320
    // screen alone, since a second would start at 320 itself, but at 427 a second copy is needed
    // and the length becomes 640.
    const Case cases[] = {
        {"assets.Background.Floor1-sheet", "floor1_2_01", 320, 160, 320},
        {"assets.Background.Floor2-sheet", "floor2_2_01", 320, 2, 344},
        {"assets.Background.Floor4-sheet", "floor4_2_01", 320, 3, 420},
        {"assets.Background.Floor5-sheet", "floor5_1_01", 320, 80, 320},
        {"assets.Background.Wall7-sheet", "wall7_2_01", 320, 1, 320},
        // The trimmed pieces of Wall1 step by their untrimmed 86, not their stored 84.
        {"assets.Background.Wall1-sheet", "wall1_2_01", 320, 4, 344},
        {"assets.Background.Wall3-sheet", "wall3_2_01", 320, 2, 344},
        {"assets.Background.Wall6-sheet", "wall6_2_01", 320, 4, 344},
        // A wider screen still gets spanned.
        {"assets.Background.Floor2-sheet", "floor2_2_01", 427, 3, 516},
        {"assets.Background.Wall7-sheet", "wall7_2_01", 427, 2, 640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.frame) + " over " + std::to_string(c.width));
        auto line = tile(frameOf(c.module, c.frame), c.width);
        EXPECT_EQ(line.copies, c.copies);
        EXPECT_EQ(line.length, c.length);
        EXPECT_NEAR(line.length * line.scale, c.width, 1e-9);
    }
    EXPECT_NEAR(tile(frameOf("assets.Background.Floor2-sheet", "floor2_2_01"), 320).scale, 320.0 / 344,
                1e-12);
    // A wall tile and a floor tile together are 568 high.
    EXPECT_EQ(reportedSize(frameOf("assets.Background.Wall3-sheet", "wall3_2_01")).second +
                  reportedSize(frameOf("assets.Background.Floor2-sheet", "floor2_2_01")).second,
              568);
}

// These two sheets have a fixed image size and little room to spare, so a packer that wastes space
// fails here first. The layout is worked out alone, without painting any image.
TEST(ScenePacker, FitsTheNearlyFullSheetsAtTheirFixedSizes) {
    art::Catalogue cat = realCatalogue();
    for (const char* module :
         {"assets.Minigames.Minigames-sheet", "assets.Minigames.MinigameWhack.Game-sheet"}) {
        SCOPED_TRACE(module);
        const art::SheetSpec* def = cat.find(module);
        // Both the sheet and its fixed size are read through below, so either one missing has to
        // stop the test.
        ASSERT_TRUE(def && def->content);
        art::SheetLayout layout = art::layoutSheet(*def);
        EXPECT_EQ(layout.content, *def->content);
        long area = 0;
        // Each frame counts with a gap of 2 to its right and below it. The image is enlarged by 2
        // each way to match, because frames at its far edges need no gap there. A layout without
        // overlaps can thus not exceed 1, and the 0.94 shows that the case is still a tight one.
        for (const auto& f : layout.base) area += long(f.width + 2) * (f.height + 2);
        EXPECT_GT(double(area) / ((def->content->width + 2) * (def->content->height + 2)), 0.94);
        for (std::size_t i = 0; i < layout.base.size(); ++i) {
            const auto& a = layout.base[i];
            EXPECT_LE(a.x + a.width, def->content->width);
            EXPECT_LE(a.y + a.height, def->content->height);
            // Starting at i + 1 checks each pair once and keeps a frame from being compared with
            // itself.
            for (std::size_t k = i + 1; k < layout.base.size(); ++k) {
                const auto& b = layout.base[k];
                // Two frames are far enough apart when at least one of the four directions leaves
                // a gap of 2; they may share rows or columns as long as the other axis parts them.
                EXPECT_TRUE(a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x ||
                            a.y + a.height + 2 <= b.y || b.y + b.height + 2 <= a.y)
                    << layout.names[i] << " and " << layout.names[k];
            }
        }
    }
}

// The manifests are well formed and must generate without error. What they break is a family's
// rule, which checkSceneSheets finds later in the generated sheets.
TEST(SceneRules, RejectSheetsThatBreakTheirFamilysRules) {
    struct Case {
        const char* what;
        std::string manifest;
        std::string module;
        std::string fragment;
    };
    // Holds the defaults that the cases share, without the outer braces, so each manifest adds its
    // own around it.
    const std::string d = R"("defaults": {"variants": ["-ipad"], "gap": 2})";
    // A canvas given as one plain size is simply doubled for "-ipad": the second rug gets 480 x
    // 196 where the family has 480 x 195. The furniture case states its "-ipad" canvas of 215 x
    // 260 outright, so that the jump from piece 1 to piece 3 is what gets reported.
    const Case cases[] = {
        {"a rug of another box",
         "{" + d + R"(, "sheets": [{"module": "assets.Background.Rug1-sheet", "frames": [
             {"name": "rug1_1_01", "size": [184, 80], "canvas": [240, 100], "offset": [28, 4], "kind": "rug"}]}]})",
         "assets.Background.Rug1-sheet", "not the family's 240 x 98"},
        {"a rug's variant rounded otherwise",
         "{" + d + R"(, "sheets": [{"module": "assets.Background.Rug1-sheet", "frames": [
             {"name": "rug1_1_01", "size": [184, 80], "canvas": [240, 98], "offset": [28, 4], "kind": "rug"}]}]})",
         "assets.Background.Rug1-sheet", "-ipad: frame rug1_1_01 is drawn in 480 x 196, not 480 x 195"},
        {"furniture pieces with a gap",
         "{" + d + R"(, "sheets": [{"module": "assets.Background.Furniturebot2-sheet", "frames": [
             {"name": "furniturebot2_1_01", "size": [20, 20], "canvas": {"size": [107, 130], "-ipad": [215, 260]}, "offset": [10, 10], "kind": "piece"},
             {"name": "furniturebot2_3_01", "size": [20, 20], "canvas": {"size": [107, 130], "-ipad": [215, 260]}, "offset": [10, 10], "kind": "piece"}]}]})",
         "assets.Background.Furniturebot2-sheet", "do not run from 1"},
        {"a food frame named after another stem",
         "{" + d + R"(, "sheets": [{"module": "assets.Food.AppleGreen-sheet", "frames": [
             {"name": "apple", "size": [56, 60], "canvas": [93, 89], "offset": [18, 18], "at": [0, 0], "kind": "food"}]}]})",
         "assets.Food.AppleGreen-sheet", "is not named apple_green"},
        {"a potion off its canvas",
         "{" + d + R"(, "sheets": [{"module": "assets.Food.PotionEnergy-sheet", "frames": [
             {"name": "potion_energy", "size": [38, 68], "canvas": [93, 89], "offset": [10, 0], "at": [0, 0], "kind": "potion"}]}]})",
         "assets.Food.PotionEnergy-sheet", "not the family's 61 x 67"},
        {"a food picture off the image's corner",
         "{" + d + R"(, "sheets": [{"module": "assets.Food.Banana-sheet", "content": [60, 60], "frames": [
             {"name": "banana", "size": [56, 56], "canvas": [93, 89], "offset": [18, 20], "at": [2, 2], "kind": "food", "params": {"item": "banana"}}]}]})",
         "assets.Food.Banana-sheet", "does not fill the image"},
        {"a wall icon on the floor icons' canvas",
         "{" + d + R"(, "sheets": [{"module": "assets.BackgroundIcons.IconWall3-sheet", "frames": [
             {"name": "icon_wall3_1", "size": [54, 36], "canvas": [64, 37], "offset": [2, 0], "kind": "swatch"}]}]})",
         "assets.BackgroundIcons.IconWall3-sheet", "not the family's 58 x 52"},
        {"a tutorial picture of another size",
         "{" + d + R"(, "sheets": [{"module": "assets.Minigames.TutorialMemory-sheet", "frames": [
             {"name": "tutorial_minigame01", "size": [208, 158], "canvas": [290, 172], "offset": [42, 4], "at": [0, 0], "kind": "tutorialScene", "params": {"scene": "memory"}}]}]})",
         "assets.Minigames.TutorialMemory-sheet", "not the minigame pictures' 292 x 172"},
        {"an untrimmed tutorial picture in the wrong image",
         "{" + d +
             R"(, "sheets": [{"module": "assets.Minigames.TutorialOddZuuOut-sheet", "content": [300, 180], "frames": [
             {"name": "tutorial_minigame10", "size": [292, 172], "canvas": null, "at": [2, 2], "kind": "tutorialScene", "params": {"scene": "odd"}}]}]})",
         "assets.Minigames.TutorialOddZuuOut-sheet", "lies in a 296 x 177 image"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        art::Catalogue cat = catalogueWith(c.manifest);
        const fs::path out = freshFolder();
        auto report = art::generate(cat, out, 2);
        // If generating failed, the check below would read sheets that are not there, so the first
        // error is shown and the test stops.
        ASSERT_TRUE(report.ok()) << report.errors.at(0);
        auto problems = art::checkSceneSheets(cat, out);
        EXPECT_TRUE(anyProblem(problems, c.module, c.fragment)) << dump(problems);
    }
}

// Follows one mask through its whole course: generated and accepted, read back and sampled, then
// spoiled and rejected. The order matters, as the spoiled image is written over the good one in
// the same folder.
TEST(SceneRules, MasksAreWhiteInTheirWindowAndBlackAround) {
    art::Catalogue cat = catalogueWith(
        R"({"masks": [{"file": "assets/Minigames/bonusbar_mask.png", "size": [172, 52], "window": [10, 10, 164, 42], "radius": 16}]})");
    ASSERT_EQ(cat.masks.size(), 1u);
    const fs::path out = freshFolder();
    ASSERT_TRUE(art::generate(cat, out, 1).ok());
    EXPECT_TRUE(art::checkMasks(cat, out).empty()) << dump(art::checkMasks(cat, out));
    std::string error;
    auto img = art::readPng(out / "assets/Minigames/bonusbar_mask.png", error);
    ASSERT_TRUE(img) << error;
    // Pixels are stored row by row with four bytes each, so row 26 and column 86 of the 172-wide
    // image start at (26 * 172 + 86) * 4 = 18232. The byte read there is the red one.
    EXPECT_EQ(img->rgba[(26 * 172 + 86) * 4], 255);  // the window's middle
    EXPECT_EQ(img->rgba[(1 * 172 + 1) * 4], 0);      // a corner
    // One byte changed outside the window is enough. The image has to be written back, because
    // checkMasks is given the folder and not the image in memory.
    img->rgba[(1 * 172 + 1) * 4] = 255;
    ASSERT_TRUE(art::writePng(out / "assets/Minigames/bonusbar_mask.png", *img, error));
    EXPECT_TRUE(
        anyProblem(art::checkMasks(cat, out), "assets/Minigames/bonusbar_mask.png", "not opaque white"));
    // The real masks are all there.
    for (const char* f :
         {"assets/General/level_mask.png", "assets/General/love_mask.png",
          "assets/Minigames/MinigameBalloon/mask_hud_sizebar.png", "assets/Minigames/bonusbar_mask.png"})
        EXPECT_TRUE(fs::exists(kResources / f)) << f;

    // The window fits its image here, so the path that climbs out of the output folder is what
    // gets refused. The exception comes while the manifest is being added, before anything is
    // generated.
    EXPECT_THROW(
        catalogueWith(R"({"masks": [{"file": "../outside.png", "size": [4, 4], "window": [0, 0, 2, 2]}]})"),
        art::ManifestError);
    // Here the path is in order, but the window reaches to column 6 of an image 4 wide.
    EXPECT_THROW(catalogueWith(R"({"masks": [{"file": "a/m.png", "size": [4, 4], "window": [0, 0, 6, 2]}]})"),
                 art::ManifestError);
}
