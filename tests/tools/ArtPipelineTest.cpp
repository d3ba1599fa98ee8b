/*
 * Takes test manifests through the art tools: the text is added to a catalogue, generate() writes
 * its sheets into a folder, and validate() compares that folder with the catalogue and lists the
 * problems. Some tests break the manifest and one damages the files in between, then they look for
 * the problem by sheet and message. The packer and the manifest reader are also tested alone, and
 * the last test looks at the pixels of a ready resource folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "art/Generator.hpp"
#include "art/Manifest.hpp"
#include "art/Packer.hpp"
#include "art/Png.hpp"
#include "art/Validator.hpp"
#include "platform/Files.hpp"
#include "platform/SheetDescriptor.hpp"
#include "platform/support/TestRuntime.hpp"

namespace fs = std::filesystem;

namespace {

fs::path freshFolder() {
    return test::freshFolder("art");
}

// The real canvases with only the sheets of one test manifest: none of the real catalogue's sheets,
// masks, loose images or bitmap fonts, which would all be painted again by every generate.
art::Catalogue catalogueWith(const std::string& manifest) {
    // Loaded once and then copied on every call, so a test may change its own catalogue without
    // touching the next one's.
    static const art::Catalogue real = art::loadCatalogue(fs::path(ZUU_SOURCE_DIR) / "assets" / "art");
    art::Catalogue cat = real;
    cat.sheets.clear();
    cat.masks.clear();
    cat.images.clear();
    cat.bitmapFonts.clear();
    art::addManifest(cat, manifest, "test.json");
    // The copied family totals describe the real sheets, so they are counted again from the test's
    // own; otherwise validate() would find that the two differ. A family gathers numbered sheets:
    // assets.Avatar.Dirt1-sheet counts towards assets.Avatar.Dirt.
    cat.families.clear();
    for (const auto& s : cat.sheets) {
        auto& f = cat.families[s.family()];
        ++f.sheets;
        f.frames += static_cast<int>(s.frames.size());
    }
    return cat;
}

// Gives each sheet of an avatar manifest one double-size twin, positions on a grid of 2 and 2
// pixels between frames, unless the sheet sets its own, as the garment sheet does with 4.
const char* kAvatarDefaults =
    R"("defaults": {"variants": ["-ipad"], "grid": 2, "gap": 2, "contentIsBounds": true})";

// sheets is the inside of the JSON array: two or more sheets need their own commas, and the
// brackets are added here.
std::string avatarManifest(const std::string& sheets) {
    return std::string("{") + kAvatarDefaults + R"(, "sheets": [)" + sheets + "]}";
}

// A body sheet as the real one, with one frame changed.
std::string bodySheet(const std::string& firstFrame) {
    // The fixed second frame is pinned at 0, 0 and is 172 wide, so with the gap of 2 a first frame
    // beside it can start at x 174.
    return R"({"module": "assets.Avatar.Body-sheet", "canvas": "pet", "frames": [)" + firstFrame +
           R"(, {"name": "body1_3_01", "size": [172, 160], "offset": [50, 74], "at": [0, 0], "kind": "bodyOutline"}]})";
}

std::vector<art::Problem> generateAndValidate(const art::Catalogue& cat, const fs::path& out) {
    auto report = art::generate(cat, out, 4);
    // Not an ASSERT, so validation still runs after a failed generate. The broken manifests of the
    // validator tests must pass this step too: objecting to them is left to validate().
    EXPECT_TRUE(report.ok()) << (report.errors.empty() ? "" : report.errors[0]);
    return art::validate(cat, out);
}

bool anyProblem(const std::vector<art::Problem>& problems, const std::string& module,
                const std::string& fragment) {
    return std::any_of(problems.begin(), problems.end(), [&](const art::Problem& p) {
        return p.module == module && p.message.find(fragment) != std::string::npos;
    });
}

std::string dump(const std::vector<art::Problem>& problems) {
    std::string s;
    for (const auto& p : problems) s += p.text() + "\n";
    return s;
}

std::string fileText(const fs::path& p) {
    // Binary mode keeps the PNG bytes as they are for the comparison. A file that cannot be opened
    // gives an empty string.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(ArtPacker, PacksTheNearlyFullEyeSheetTheSameWayEveryTime) {
    // The eye sheet's 24 frames fill 95% of its fixed 136 x 256 image, gaps included.
    const std::vector<art::Size> sizes = {{44, 42}, {44, 40}, {26, 24}, {26, 26}, {28, 26}, {26, 26},
                                          {10, 8},  {22, 18}, {24, 20}, {22, 18}, {40, 40}, {44, 40},
                                          {44, 40}, {44, 40}, {44, 40}, {44, 40}, {44, 40}, {44, 40},
                                          {44, 40}, {44, 40}, {44, 40}, {44, 40}, {2, 2},   {44, 40}};
    art::PackRequest req;
    for (auto s : sizes) req.items.push_back({s, std::nullopt});
    // With a gap of 2 added to its right and bottom, each frame takes (w + 2) x (h + 2). The 24
    // add up to 33708 of the 138 x 258 = 35604 available, which leaves little room for a bad
    // placement.
    req.content = art::Size{136, 256};
    req.tight = true;
    req.seed = 7;
    auto a = art::pack(req);
    auto b = art::pack(req);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->places, b->places);
    int right = 0, bottom = 0;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        right = std::max(right, a->places[i].x + sizes[i].width);
        bottom = std::max(bottom, a->places[i].y + sizes[i].height);
        for (std::size_t k = i + 1; k < sizes.size(); ++k) {
            const auto &p = a->places[i], &q = a->places[k];
            // One clear side is enough: a frame 44 wide at x 0 is apart from one that starts at x
            // 46 or further right, whatever their heights.
            bool apart = p.x + sizes[i].width + 2 <= q.x || q.x + sizes[k].width + 2 <= p.x ||
                         p.y + sizes[i].height + 2 <= q.y || q.y + sizes[k].height + 2 <= p.y;
            EXPECT_TRUE(apart) << i << " and " << k;
        }
    }
    EXPECT_EQ(right, 136);  // the content is exactly the bounding box
    EXPECT_EQ(bottom, 256);

    // 138 x 242 is 33396, less than the 33708 the frames and gaps need, so no arrangement exists
    // and pack() must give nothing instead of a partial result.
    req.content = art::Size{136, 240};
    EXPECT_FALSE(art::pack(req));
}

TEST(ArtPacker, KeepsPinnedFramesAndTheGrid) {
    // Only the first frame is pinned. The sizes and the gap are multiples of 4, so frames can
    // stand exactly one gap apart and still be on the grid.
    art::PackRequest req;
    req.items = {{{40, 20}, art::Point{0, 0}},
                 {{20, 36}, std::nullopt},
                 {{28, 12}, std::nullopt},
                 {{12, 8}, std::nullopt}};
    req.gap = 4;
    req.grid = 4;
    req.tight = true;
    auto r = art::pack(req);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->places[0], (art::Point{0, 0}));
    for (const auto& p : r->places) {
        EXPECT_EQ(p.x % 4, 0);
        EXPECT_EQ(p.y % 4, 0);
    }
}

TEST(ArtGenerator, TwinCanvasesFollowTheTableOfOddSides) {
    // 206 -> 413 (garments), 56 -> 113 (eyes), 68 -> 135 (eyelash sheet 4), 101 -> 203 (second droppings).
    const std::string sheets = R"(
        {"module": "assets.Avatar.Cloth1-sheet", "grid": 4, "gap": 4, "canvas": "garment",
         "frames": [{"name": "cloth1_1_01", "size": [148, 76], "offset": [28, 104], "kind": "shadow"}]},
        {"module": "assets.Avatar.Eyelash1-sheet", "canvas": "eye",
         "frames": [{"name": "eyelash1_1_01", "size": [40, 12], "kind": "shadow"}]},
        {"module": "assets.Avatar.Eyelash4-sheet", "canvas": "lash",
         "frames": [{"name": "eyelash4_1_01", "size": [44, 20], "kind": "shadow"}]},
        {"module": "assets.Avatar.Poo2-sheet", "canvas": "poo2",
         "frames": [{"name": "poop2_1_01", "size": [80, 68], "offset": [8, 14], "kind": "shadow"}]})";
    art::Catalogue cat = catalogueWith(avatarManifest(sheets));
    const fs::path out = freshFolder();
    ASSERT_TRUE(art::generate(cat, out, 2).ok());
    platform::SheetDescriptorLoader loader(out);
    struct Case {
        const char* module;
        int base[2];
        int twin[2];
    };
    // The twin's canvas cannot be had by doubling: 206 gives 413 and not 412, 68 gives 135 and not
    // 136, while 225 gives a plain 450. Hence both sizes are written out for each sheet.
    for (const Case& c : {Case{"assets.Avatar.Cloth1-sheet", {206, 225}, {413, 450}},
                          Case{"assets.Avatar.Eyelash1-sheet", {56, 50}, {113, 100}},
                          Case{"assets.Avatar.Eyelash4-sheet", {68, 68}, {135, 135}},
                          Case{"assets.Avatar.Poo2-sheet", {97, 101}, {194, 203}}}) {
        SCOPED_TRACE(c.module);
        const auto& b = loader.load(c.module)->getSheet().frames.at(0);
        const auto& t = loader.load(std::string(c.module) + "-ipad")->getSheet().frames.at(0);
        EXPECT_EQ(b.sourceWidth, c.base[0]);
        EXPECT_EQ(b.sourceHeight, c.base[1]);
        EXPECT_EQ(t.sourceWidth, c.twin[0]);
        EXPECT_EQ(t.sourceHeight, c.twin[1]);
        // The odd canvas sides do not carry over to the frame: its x offset and width are doubled
        // exactly, so the garment's 28 becomes 56.
        EXPECT_EQ(t.sourceX, b.sourceX * 2);
        EXPECT_EQ(t.width, b.width * 2);
    }
    // A frame without an offset is centred on its canvas, on the sheet's grid.
    const auto& lash = loader.load("assets.Avatar.Eyelash1-sheet")->getSheet().frames.at(0);
    // (56 - 40) / 2 is 8, already on the grid of 2. For the height, (50 - 12) / 2 is 19, which
    // goes down to 18.
    EXPECT_EQ(lash.sourceX, 8);
    EXPECT_EQ(lash.sourceY, 18);
    // The garment sheet keeps its grid of 4 (twins 8).
    EXPECT_TRUE(art::validate(cat, out).empty()) << dump(art::validate(cat, out));
}

TEST(ArtGenerator, GivesTheSameFilesOnEveryRunAndRemovesThoseOfDroppedSheets) {
    const std::string two = avatarManifest(
        bodySheet(R"({"name": "body1_1_01", "size": [164, 152], "offset": [54, 78], "kind": "body"})") +
        R"(, {"module": "assets.Avatar.Shadow-sheet", "canvas": "pet",
                                                 "frames": [{"name": "shadow1_1_01", "size": [164, 52], "offset": [56, 196], "kind": "shadow"}]})");
    const fs::path a = freshFolder() / "a", b = a.parent_path() / "b";
    art::Catalogue cat = catalogueWith(two);
    ASSERT_TRUE(art::generate(cat, a, 3).ok());
    // The third argument differs between the runs, 3 and 1, and must leave no trace in the files.
    ASSERT_TRUE(art::generate(cat, b, 1).ok());
    for (const char* f : {"assets/Avatar/Body-sheet.png", "assets/Avatar/Body-sheet-ipad.png",
                          "assets/Avatar/Body-sheet.json", "assets/Avatar/Shadow-sheet-ipad.json"})
        EXPECT_EQ(fileText(a / f), fileText(b / f)) << f;

    art::Catalogue one = catalogueWith(avatarManifest(
        bodySheet(R"({"name": "body1_1_01", "size": [164, 152], "offset": [54, 78], "kind": "body"})")));
    // Written over the folder that holds both sheets: the body sheet must stay, and the shadow
    // sheet's image and its twin's descriptor must go.
    ASSERT_TRUE(art::generate(one, a, 2).ok());
    EXPECT_TRUE(fs::exists(a / "assets/Avatar/Body-sheet.png"));
    EXPECT_FALSE(fs::exists(a / "assets/Avatar/Shadow-sheet.png"));
    EXPECT_FALSE(fs::exists(a / "assets/Avatar/Shadow-sheet-ipad.json"));
}

TEST(ArtGenerator, ReportsFramesThatDoNotFitWithTheSheetsName) {
    // The content is fixed at 100 x 40 but the only frame is 164 x 52, so packing must fail.
    art::Catalogue cat = catalogueWith(avatarManifest(
        R"({"module": "assets.Avatar.Shadow-sheet", "canvas": "pet", "content": [100, 40],
            "frames": [{"name": "shadow1_1_01", "size": [164, 52], "offset": [56, 196], "kind": "shadow"}]})"));
    auto report = art::generate(cat, freshFolder(), 1);
    ASSERT_EQ(report.errors.size(), 1u);
    // rfind with position 0 only matches at the start, so the message has to begin with the
    // sheet's name.
    EXPECT_EQ(report.errors[0].rfind("assets.Avatar.Shadow-sheet: ", 0), 0u) << report.errors[0];
}

TEST(ArtValidator, RejectsBrokenManifestsNamingTheSheet) {
    const std::string body = "assets.Avatar.Body-sheet";
    // module is where the problem must be filed and fragment is a piece of its message. Other
    // problems may come with it, since one slip can break several rules.
    struct Case {
        const char* what;
        std::string manifest;
        std::string module;
        std::string fragment;
    };
    // Some of the numbers: an offset of 154 plus a width of 164 ends at 318, past the canvas width
    // of 275, where 54 would end at 218. body1_2_01 beside body1_3_01 leaves out variant 1. The
    // eye canvas of 56 doubles to 112, but its twin has to be 113, and the tile canvas of 90 is
    // given a twin of 183 where doubling gives 180.
    const Case cases[] = {
        {"an odd size",
         avatarManifest(
             bodySheet(R"({"name": "body1_1_01", "size": [163, 152], "offset": [54, 78], "kind": "body"})")),
         body, "odd value"},
        {"an odd offset",
         avatarManifest(
             bodySheet(R"({"name": "body1_1_01", "size": [164, 152], "offset": [55, 78], "kind": "body"})")),
         body, "odd value"},
        {"a frame outside its canvas",
         avatarManifest(
             bodySheet(R"({"name": "body1_1_01", "size": [164, 152], "offset": [154, 78], "kind": "body"})")),
         body, "outside its canvas"},
        {"a frame of the wrong stem",
         avatarManifest(
             bodySheet(R"({"name": "bod1_1_01", "size": [164, 152], "offset": [54, 78], "kind": "body"})")),
         body, "stem body"},
        {"a variant gap",
         avatarManifest(
             bodySheet(R"({"name": "body1_2_01", "size": [164, 152], "offset": [54, 78], "kind": "body"})")),
         body, "variants"},
        {"a missing source",
         avatarManifest(
             bodySheet(R"({"name": "body1_1_01", "size": [164, 152], "canvas": null, "kind": "body"})")),
         body, "not trimmed"},
        {"the wrong family canvas",
         avatarManifest(
             bodySheet(R"({"name": "body1_1_01", "size": [40, 40], "canvas": "eye", "kind": "body"})")),
         body, "family's 275 x 300"},
        {"an empty picture that is not one",
         avatarManifest(
             bodySheet(R"({"name": "body1_1_01", "size": [164, 152], "offset": [54, 78], "kind": "empty"})")),
         body, "not one of the three"},
        {"a picture that does not reach its frame's sides",
         avatarManifest(bodySheet(
             R"({"name": "body1_1_01", "size": [164, 152], "offset": [54, 78], "kind": "eyeRing", "params": {"colour": "#00000000"}})")),
         body, "has no picture"},
        {"content larger than the frames",
         avatarManifest(
             R"({"module": "assets.Avatar.Shadow-sheet", "canvas": "pet", "contentIsBounds": false, "content": [170, 60],
                            "frames": [{"name": "shadow1_1_01", "size": [164, 52], "offset": [56, 196], "kind": "shadow"}]})"),
         "assets.Avatar.Shadow-sheet", "bounding box"},
        {"an avatar sheet with a second twin",
         R"({"defaults": {"variants": ["-ipad", "-ipadhd"], "contentIsBounds": true},
             "sheets": [{"module": "assets.Avatar.Shadow-sheet", "canvas": "pet",
                         "frames": [{"name": "shadow1_1_01", "size": [164, 52], "offset": [56, 196], "kind": "shadow"}]}]})",
         "assets.Avatar.Shadow-sheet", "exactly the \"-ipad\" twin"},
        {"a twin canvas off the table",
         avatarManifest(
             R"({"module": "assets.Avatar.Eye-sheet", "canvas": {"size": [56, 50], "-ipad": [112, 100]},
                            "frames": [{"name": "eye1_1_01", "size": [44, 42], "offset": [2, 8], "kind": "eyeRing"}]})"),
         "assets.Avatar.Eye-sheet", "not 113 x 100"},
        {"a fourfold image the catalogue does not give",
         R"({"defaults": {"variants": ["-ipad", "-ipadhd"]},
             "sheets": [{"module": "assets.General.Tiles-sheet",
                         "frames": [{"name": "bg_bot_minigame", "size": [128, 128], "kind": "ground"}]}]})",
         "assets.General.Tiles-sheet", "no \"-ipadhd\" image in the catalogue"},
        {"a variant canvas out of bounds",
         R"({"defaults": {"variants": ["-ipad"]},
             "sheets": [{"module": "assets.General.Tiles-sheet",
                         "frames": [{"name": "hud_topmid", "size": [86, 86], "canvas": {"size": [90, 90], "-ipad": [183, 180]},
                                     "kind": "framePiece", "params": {"style": "hud", "part": "edge"}}]}]})",
         "assets.General.Tiles-sheet", "outside the bounds of its variant"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        art::Catalogue cat = catalogueWith(c.manifest);
        auto problems = generateAndValidate(cat, freshFolder());
        EXPECT_TRUE(anyProblem(problems, c.module, c.fragment)) << dump(problems);
    }
}

TEST(ArtValidator, RejectsDescriptorsAndPicturesThatDisagreeWithTheManifest) {
    // The frame is pinned at x 174 to make both edits below predictable: the gap is columns 172
    // and 173, and the twin's x is 2 x 174 = 348.
    art::Catalogue cat = catalogueWith(avatarManifest(bodySheet(
        R"({"name": "body1_1_01", "size": [164, 152], "offset": [54, 78], "at": [174, 0], "kind": "body"})")));
    const fs::path out = freshFolder();
    ASSERT_TRUE(art::generate(cat, out, 2).ok());
    // Must give no problems first, or those found later could not be put down to the two edits.
    ASSERT_TRUE(art::validate(cat, out).empty()) << dump(art::validate(cat, out));

    // A stray pixel between the frames.
    std::string error;
    auto img = art::readPng(out / "assets/Avatar/Body-sheet.png", error);
    ASSERT_TRUE(img) << error;
    // Row 5, column 173, in the gap. A pixel has four bytes and + 3 is its alpha, so this one
    // turns opaque.
    img->rgba[(5 * static_cast<std::size_t>(img->width) + 173) * 4 + 3] = 255;
    ASSERT_TRUE(art::writePng(out / "assets/Avatar/Body-sheet.png", *img, error));
    // A twin whose frame is not twice the base's.
    auto text = platform::Files::read(out / "assets/Avatar/Body-sheet-ipad.json");
    ASSERT_TRUE(text);
    // Depends on how the descriptor is written: one space after the colon, and the first x of 348
    // being this frame's. The new text is as long as the old, 8 characters.
    auto at = text->find("\"x\": 348");
    ASSERT_NE(at, std::string::npos);
    text->replace(at, 8, "\"x\": 350");
    ASSERT_TRUE(platform::Files::writeAtomic(out / "assets/Avatar/Body-sheet-ipad.json", *text));

    auto problems = art::validate(cat, out);
    EXPECT_TRUE(anyProblem(problems, "assets.Avatar.Body-sheet", "1 visible pixels outside every frame"))
        << dump(problems);
    // A twin's problem is filed under the base sheet's module, with the twin's suffix in the
    // message.
    EXPECT_TRUE(
        anyProblem(problems, "assets.Avatar.Body-sheet", "-ipad: frame body1_1_01 (1) is not 2 times"))
        << dump(problems);
}

TEST(ArtValidator, ChecksFamilyCountsAndNamesAcrossSheets) {
    // shadow1_1_01 stands in both sheets, which breaks two rules: a frame name may not be used
    // again in another sheet, and a frame of the Dirt1 sheet must have the stem dirty.
    art::Catalogue cat = catalogueWith(avatarManifest(
        R"({"module": "assets.Avatar.Shadow-sheet", "canvas": "pet",
            "frames": [{"name": "shadow1_1_01", "size": [164, 52], "offset": [56, 196], "kind": "shadow"}]},
           {"module": "assets.Avatar.Dirt1-sheet", "canvas": "pet",
            "frames": [{"name": "dirty1_1_01", "size": [174, 158], "offset": [48, 76], "kind": "dirt"},
                       {"name": "shadow1_1_01", "size": [16, 10], "offset": [56, 196], "kind": "shadow"}]})"));
    // The sheet has 2 frames, so a recorded total of 1 must be reported for the family, whose name
    // has neither the number nor "-sheet".
    cat.families["assets.Avatar.Dirt"].frames = 1;
    auto problems = generateAndValidate(cat, freshFolder());
    EXPECT_TRUE(anyProblem(problems, "assets.Avatar.Shadow-sheet", "also in assets.Avatar.Dirt1-sheet") ||
                anyProblem(problems, "assets.Avatar.Dirt1-sheet", "also in assets.Avatar.Shadow-sheet"))
        << dump(problems);
    EXPECT_TRUE(anyProblem(problems, "assets.Avatar.Dirt1-sheet", "lacks the stem dirty")) << dump(problems);
    EXPECT_TRUE(anyProblem(problems, "assets.Avatar.Dirt", "1 sheets with 2 frames, the catalogue 1 with 1"))
        << dump(problems);
}

TEST(ArtManifest, RejectsUnusableDataNamingTheFileAndTheSheet) {
    art::Catalogue cat = art::loadCatalogue(fs::path(ZUU_SOURCE_DIR) / "assets" / "art");
    // Each message is only the start of what is expected: the file, the sheet and, where one is to
    // blame, the frame. 1e+9999 is beyond the range of a double, and for it just the file has to
    // be named.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"sheets": [{"module": "assets.X.A-sheet", "frames": [{"name": "a", "size": [2, 2], "kind": "body", "colour": 1}]}]})",
         "test.json: assets.X.A-sheet: frame a: unknown key \"colour\""},
        {R"({"sheets": [{"module": "assets.X.A-sheet", "canvas": "nowhere", "frames": [{"name": "a", "size": [2, 2], "kind": "body"}]}]})",
         "test.json: assets.X.A-sheet: unknown canvas \"nowhere\""},
        {R"({"sheets": [{"module": "assets.X.A-sheet", "frames": [{"name": "a", "size": [2, 2], "kind": "body"}, {"name": "a", "size": [2, 2], "kind": "body"}]}]})",
         "test.json: assets.X.A-sheet: frame a: the name is given twice"},
        {R"({"sheets": [{"module": "assets.X.A-sheet", "frames": [{"name": "a", "size": [2, 0], "kind": "body"}]}]})",
         "test.json: assets.X.A-sheet: frame a: size is empty"},
        {R"({"sheets": [{"module": "assets.X.A-sheet", "variants": ["-ipadx"], "frames": [{"name": "a", "size": [2, 2], "kind": "body"}]}]})",
         "test.json: assets.X.A-sheet: variants holds"},
        {R"({"sheets": [{"module": "assets.X.A-sheet", "frames": [{"name": "a", "size": [2, 2]}]}]})",
         "test.json: assets.X.A-sheet: frame a: no picture kind"},
        {R"({"sheets": [{"module": "assets.X.A-sheet", "frames": [{"name": "a", "size": [1e+9999, 2]}]}]})",
         "test.json: "},
    };
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        try {
            art::addManifest(cat, text, "test.json");
            ADD_FAILURE() << "accepted";
        } catch (const art::ManifestError& e) {
            EXPECT_EQ(std::string(e.what()).rfind(message, 0), 0u) << e.what();
        }
    }
}

TEST(ArtSheets, EmptyFramesAreClearAndOtherFramesHaveAPicture) {
    // Reads a ready resource folder rather than one generated here, so no catalogue or manifest
    // takes part.
    const fs::path resources = ZUU_TEST_RESOURCE_DIR;
    platform::SheetDescriptorLoader loader(resources);
    struct Case {
        const char* module;
        const char* image;
        const char* frame;
        bool clear;
    };
    // eye1_5_12 is the neighbour of the clear eye1_5_13 and must have a picture, so an eye sheet
    // that is blank throughout cannot pass.
    for (const Case& c :
         {Case{"assets.Avatar.Eye-sheet", "assets/Avatar/Eye-sheet", "eye1_5_13", true},
          Case{"assets.Avatar.Eye-sheet", "assets/Avatar/Eye-sheet", "eye1_5_12", false},
          Case{"assets.Avatar.Poo-sheet", "assets/Avatar/Poo-sheet", "poop1_2_06", true},
          Case{"assets.Avatar.Poo2-sheet", "assets/Avatar/Poo2-sheet", "poop2_2_06", true},
          Case{"assets.Avatar.Poo2-sheet", "assets/Avatar/Poo2-sheet", "poop2_1_07", false}}) {
        for (const std::string suffix : {"", "-ipad"}) {
            SCOPED_TRACE(std::string(c.frame) + suffix);
            auto d = loader.load(c.module + suffix);
            const auto* f = d->frame(*d->getFrameIndex(c.frame));
            std::string error;
            auto img = art::readPng(resources / (std::string(c.image) + suffix + ".png"), error);
            ASSERT_TRUE(img) << error;
            int visible = 0;
            for (int y = f->y; y < f->y + f->height; ++y)
                for (int x = f->x; x < f->x + f->width; ++x) visible += img->alpha(x, y) != 0;
            // A clear frame may not have one visible pixel. Another must show more than a third,
            // rounded down: for a frame of 44 x 40 that is over 586 of 1760.
            if (c.clear)
                EXPECT_EQ(visible, 0);
            else
                EXPECT_GT(visible, f->width * f->height / 3);
        }
    }
}
