/*
 * Checks sheet descriptors, the records that tell where each named frame lies in a sheet picture
 * and where it belongs on its canvas. Most tests load a descriptor by its dotted module path, turn
 * a frame name into an index and compare that frame with numbers written out here. Indices count
 * from 1 throughout, and a name or index that is not there gives an empty result instead of an
 * error. The two tests without the fixture encode and decode text directly. Sheets with an "-ipad"
 * twin are checked for doubling, with odd canvas sides as the exception.
 */
#include "platform/SheetDescriptor.hpp"

#include <gtest/gtest.h>

#include <optional>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "support/TestRuntime.hpp"

using platform::loadSheetDescriptor;
using platform::SheetDescriptor;
using platform::SheetFrame;

namespace {

class SheetDescriptorTest : public test::RuntimeFixture {};

// Builds a frame with hasSource set. The first four numbers are the rectangle in the sheet, the
// next two its offset on the canvas, the last two the canvas size: (174, 0, 164, 152, 54, 78, 275,
// 300) is a 164 by 152 cut placed at 54, 78 on a canvas of 275 by 300.
SheetFrame trimmed(int x, int y, int w, int h, int sx, int sy, int sw, int sh) {
    return SheetFrame{x, y, w, h, true, sx, sy, sw, sh};
}

}  // namespace

TEST_F(SheetDescriptorTest, FindsFramesByNameCountingFromOneAndNothingForOtherNames) {
    struct Case {
        const char* module;
        const char* name;
        // An empty index means that the lookup must find nothing in that module, even where
        // another sheet has the name.
        std::optional<int> index;
    };
    // Names do not reveal their index, so the table spells both out: "body1_3_01" is frame 2
    // because the sheet has no "body1_2_01", and "eye1_6_14" is frame 24. Sheet and frame names
    // can differ too, as with "dirty1_1_01" in Dirt1-sheet.
    const Case cases[] = {
        {"assets.Avatar.Body-sheet", "body1_1_01", 1},
        {"assets.Avatar.Body-sheet", "body1_3_01", 2},
        {"assets.Avatar.Body-sheet", "body1_2_01", std::nullopt},  // the base body has no variant 2
        {"assets.Avatar.Body5-sheet", "body5_2_01", 1},
        {"assets.Avatar.Body5-sheet", "body5_1_01", std::nullopt},
        {"assets.Avatar.Dirt1-sheet", "dirty1_1_01", 1},
        {"assets.Avatar.Dirt1-sheet", "dirt1_1_01", std::nullopt},
        {"assets.Avatar.Mouth-sheet", "mouth1_1_01", 1},
        {"assets.Avatar.Mouth-sheet", "mouth1_1_48", 48},
        {"assets.Avatar.Mouth-sheet", "body1_1_01", std::nullopt},  // a frame of another sheet
        {"assets.Avatar.Eye-sheet", "eye1_5_13", 23},
        {"assets.Avatar.Eye-sheet", "eye1_6_14", 24},
        {"assets.Avatar.Eye-sheet", "eye1_6_01", std::nullopt},
        {"assets.Avatar.Poo-sheet", "poop1_1_01", 1},
        {"assets.Avatar.Poo-sheet", "poop1_2_06", 13},
        {"assets.Avatar.Poo2-sheet", "poop2_2_06", 13},
        {"assets.General.General-sheet", "arrowleft", 1},
        {"assets.General.General-sheet", "bt_style1_pressed", 43},
        {"assets.General.General-sheet", "empty", 61},
        {"assets.General.General-sheet", "text_balloon", 88},
        {"assets.General.General-sheet", "ARROWLEFT", std::nullopt},  // no folding of case
        {"assets.General.Tiles-sheet", "bg_bot_minigame", 1},
        {"assets.General.Tiles-sheet", "photoframe_corner_topright", 54},
        {"assets.General.Tiles-sheet", "arrowleft", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.module) + " " + c.name);
        auto d = loadSheetDescriptor(c.module);
        EXPECT_EQ(d->getFrameIndex(c.name), c.index);
        // For a name that exists, the way back must agree as well: its index leads to the same
        // name and to a frame.
        if (c.index) {
            EXPECT_EQ(d->frameName(*c.index), c.name);
            EXPECT_NE(d->frame(*c.index), nullptr);
        }
    }
}

TEST_F(SheetDescriptorTest, MouthSheetHoldsItsFortyEightFramesInOrder) {
    auto mouth = loadSheetDescriptor("assets.Avatar.Mouth-sheet");
    // Must hold before the rest runs, since frames such as 42 are followed below without a null
    // check.
    ASSERT_EQ(mouth->frameCount(), 48u);
    for (int k = 1; k <= 48; ++k) {
        char name[16];
        // Pads the number to two digits, so 7 gives "mouth1_1_07". That is 11 characters and the
        // closing zero, which fits the 16 bytes.
        std::snprintf(name, sizeof name, "mouth1_1_%02d", k);
        EXPECT_EQ(mouth->frameName(k), name);
    }
    EXPECT_EQ(mouth->getSheet().sheetContentWidth, 256);
    EXPECT_EQ(mouth->getSheet().sheetContentHeight, 130);
    // 0 and 49 lie just outside 1 to 48; both give null, so an index that counts from 0 by mistake
    // does not quietly hit a neighbour.
    EXPECT_EQ(mouth->frame(0), nullptr);
    EXPECT_EQ(mouth->frame(49), nullptr);
    // Telling rows of the mouth: size and place on the canvas.
    EXPECT_EQ(mouth->frame(1)->width, 28);
    EXPECT_EQ(mouth->frame(1)->sourceX, 122);
    EXPECT_EQ(mouth->frame(42)->height, 34);
    EXPECT_EQ(mouth->frame(42)->sourceY, 166);
}

// A frame with nothing to show still has a rectangle, because the decoder refuses one of zero
// size. Its 2 by 2 cut says nothing about the canvas, whose real size stands in the source fields:
// 56 by 50 for the eye.
TEST_F(SheetDescriptorTest, EmptyFramesAreTwoByTwoAtTheCanvasOrigin) {
    struct Case {
        const char* module;
        const char* name;
        int canvasWidth, canvasHeight;
    };
    for (const Case& c : {Case{"assets.Avatar.Eye-sheet", "eye1_5_13", 56, 50},
                          Case{"assets.Avatar.Poo-sheet", "poop1_2_06", 275, 300},
                          Case{"assets.Avatar.Poo2-sheet", "poop2_2_06", 275, 300}}) {
        SCOPED_TRACE(c.name);
        auto d = loadSheetDescriptor(c.module);
        // Each name in the list has to exist in its sheet, because the index is used here without
        // a check.
        const SheetFrame* f = d->frame(*d->getFrameIndex(c.name));
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->width, 2);
        EXPECT_EQ(f->height, 2);
        EXPECT_TRUE(f->hasSource);
        EXPECT_EQ(f->sourceX, 0);
        EXPECT_EQ(f->sourceY, 0);
        EXPECT_EQ(f->sourceWidth, c.canvasWidth);
        EXPECT_EQ(f->sourceHeight, c.canvasHeight);
    }
}

TEST_F(SheetDescriptorTest, TrimmedFramesCarryTheirPlaceOnTheCanvasAndTwinsDoubleItButTheOddCanvasSides) {
    auto body = loadSheetDescriptor("assets.Avatar.Body-sheet");
    auto twin = loadSheetDescriptor("assets.Avatar.Body-sheet-ipad");
    // The numbers fit together: frame 2 starts at 0 and is 172 wide, frame 1 follows after a gap
    // of 2 at 174, and 174 + 164 gives the content width of 338.
    EXPECT_EQ(*body->frame(1), trimmed(174, 0, 164, 152, 54, 78, 275, 300));
    EXPECT_EQ(*body->frame(2), trimmed(0, 0, 172, 160, 50, 74, 275, 300));
    // Every number is twice that of the base frame, canvas included, since 275 and 300 double
    // evenly to 550 and 600.
    EXPECT_EQ(*twin->frame(1), trimmed(348, 0, 328, 304, 108, 156, 550, 600));
    EXPECT_EQ(body->getSheet().sheetContentWidth, 338);
    // The tallest of the two body frames is 160 high, which doubles to 320.
    EXPECT_EQ(twin->getSheet().sheetContentHeight, 320);

    // The larger-than-canvas dropping frame and the twins' canvases.
    auto poo2 = loadSheetDescriptor("assets.Avatar.Poo2-sheet");
    auto poo2Twin = loadSheetDescriptor("assets.Avatar.Poo2-sheet-ipad");
    // This cut is one larger than its canvas each way, 98 against 97 and 102 against 101. Code
    // that places frames must not assume that a cut fits inside its source size.
    const SheetFrame* big = poo2->frame(*poo2->getFrameIndex("poop2_1_07"));
    EXPECT_EQ(big->width, 98);
    EXPECT_EQ(big->height, 102);
    EXPECT_EQ(big->sourceWidth, 97);
    EXPECT_EQ(big->sourceHeight, 101);
    // The cut doubles exactly, 98 to 196 and 102 to 204, but the canvas height does not. A twin's
    // canvas size therefore has to be read from its own descriptor and cannot be worked out from
    // the base one.
    const SheetFrame* bigTwin = poo2Twin->frame(*poo2Twin->getFrameIndex("poop2_1_07"));
    EXPECT_EQ(bigTwin->width, 196);
    EXPECT_EQ(bigTwin->height, 204);
    EXPECT_EQ(bigTwin->sourceWidth, 194);
    EXPECT_EQ(bigTwin->sourceHeight, 203);  // 101 becomes 203, not 202
    const SheetFrame* emptyTwin = poo2Twin->frame(*poo2Twin->getFrameIndex("poop2_2_06"));
    // Even the empty frame's small cut doubles, from 2 to 4.
    EXPECT_EQ(emptyTwin->width, 4);
    EXPECT_EQ(emptyTwin->sourceWidth, 550);
    EXPECT_EQ(emptyTwin->sourceHeight, 600);

    auto eyeTwin = loadSheetDescriptor("assets.Avatar.Eye-sheet-ipad");
    EXPECT_EQ(eyeTwin->frame(1)->sourceWidth, 113);  // 56 becomes 113, not 112
    EXPECT_EQ(eyeTwin->frame(1)->sourceHeight, 100);
    // The sheet's own size doubles exactly, 136 by 256 to 272 by 512, although the eye's canvas
    // width does not.
    EXPECT_EQ(eyeTwin->getSheet().sheetContentWidth, 272);
    EXPECT_EQ(eyeTwin->getSheet().sheetContentHeight, 512);
    EXPECT_EQ(loadSheetDescriptor("assets.Avatar.Mouth-sheet-ipad")->frame(48)->sourceWidth, 550);
}

TEST_F(SheetDescriptorTest, UntrimmedFramesHaveNoSourceFields) {
    auto general = loadSheetDescriptor("assets.General.General-sheet");
    const SheetFrame* star = general->frame(*general->getFrameIndex("star_popup"));
    // hasSource tells the two kinds of frame apart. Without it the cut is the whole picture, so
    // 196 by 184 is the full size of the star.
    EXPECT_FALSE(star->hasSource);
    EXPECT_EQ(star->width, 196);
    EXPECT_EQ(star->height, 184);
    EXPECT_EQ(general->getSheet().sheetContentWidth, 626);
    EXPECT_EQ(general->getSheet().sheetContentHeight, 1019);
}

TEST_F(SheetDescriptorTest, AModuleLoadsOnceAndGivesTheSameRecordEveryTime) {
    auto a = loadSheetDescriptor("assets.Avatar.Eye-sheet");
    auto b = loadSheetDescriptor("assets.Avatar.Eye-sheet");
    // Compares addresses, not contents: the second call hands out the record that the first one
    // made.
    EXPECT_EQ(a.get(), b.get());
    // Follows from the shared record: getSheet gives a reference into it, so code may compare
    // sheets by address.
    EXPECT_EQ(&a->getSheet(), &b->getSheet());
    EXPECT_EQ(a->modulePath(), "assets.Avatar.Eye-sheet");
}

TEST_F(SheetDescriptorTest, PathsThatNameNoDescriptorFailAsMissingModules) {
    // The list mixes a well-formed path that has no file with paths of the wrong shape: an empty
    // part between dots or after the last one, a slash, a space, a step to a parent folder. They
    // fail alike, so a caller sees one kind of error for all of them.
    for (const char* path :
         {"assets.Avatar.Nothing-sheet", "assets..Avatar.Body-sheet", "../assets.Avatar.Body-sheet",
          "/etc/passwd", "assets/Avatar/Body-sheet", "assets.Avatar.Body sheet", "", "assets.Avatar."}) {
        SCOPED_TRACE(path);
        try {
            (void)loadSheetDescriptor(path);
            // Reached only when the load did not throw, which is the failure this test looks for.
            ADD_FAILURE() << "loaded";
        } catch (const platform::LibraryError& e) {
            // The whole message is compared, with the path quoted exactly as it was asked for.
            EXPECT_EQ(std::string(e.what()), "module '" + std::string(path) + "' not found");
        }
    }
    // Dots become folder separators and ".json" is added at the end, with the "-ipad" part kept as
    // it is.
    EXPECT_EQ(platform::sheetDescriptorFile("assets.Avatar.Body-sheet-ipad"),
              "assets/Avatar/Body-sheet-ipad.json");
    // A path of the wrong shape gives no file name at all, so a slash or an empty part cannot slip
    // into the result.
    EXPECT_EQ(platform::sheetDescriptorFile("assets..Avatar"), std::nullopt);
    EXPECT_EQ(platform::sheetDescriptorFile("assets.Avatar/x"), std::nullopt);
}

TEST(SheetDescriptorFile, EncodesAndDecodesTheSameDescriptor) {
    platform::Sheet sheet;
    // One frame without source fields and one with them, so both forms go through the round trip.
    // They lie side by side: 12 + 4 gives the width of 16, and the taller one gives the height of
    // 12.
    sheet.frames = {SheetFrame{0, 0, 10, 12}, trimmed(12, 0, 4, 6, 1, 2, 8, 9)};
    sheet.sheetContentWidth = 16;
    sheet.sheetContentHeight = 12;
    // The names are listed in frame order, so "a_1" belongs to frame 1 and "b_2" to frame 2.
    SheetDescriptor d("assets.Test.A-sheet", {"a_1", "b_2"}, sheet);
    // The module path is handed to decode as an argument of its own, the same one the descriptor
    // was built with.
    SheetDescriptor back = SheetDescriptor::decode(d.encode(), "assets.Test.A-sheet");
    EXPECT_EQ(back.frameNames(), d.frameNames());
    // Compares the frames field by field, which also covers hasSource, so the plain frame must not
    // come back with source fields.
    EXPECT_EQ(back.getSheet().frames, d.getSheet().frames);
    EXPECT_EQ(back.getSheet().sheetContentWidth, 16);
    EXPECT_EQ(back.getFrameIndex("b_2"), 2);
}

TEST(SheetDescriptorFile, RejectsTextThatIsNotAWellFormedDescriptorNamingTheModule) {
    // A valid frame, used wherever a case is meant to fail for its index and not for its
    // rectangle.
    const std::string frame = R"({"x":0,"y":0,"width":2,"height":2})";
    // Wraps the given frames and index in an otherwise valid document, so that just the part under
    // test can cause the rejection.
    auto doc = [&](const std::string& frames, const std::string& index) {
        return R"({"sheet":{"frames":[)" + frames +
               R"(],"sheetContentWidth":2,"sheetContentHeight":2},"frameIndex":)" + index + "}";
    };
    // Pairs a text with a piece of the expected message. The index cases show that names and
    // frames must match one to one: with one frame, 2 lies outside the list; two names may not
    // share frame 1; and a second frame that no name points to is refused as well. The rectangle
    // cases cover a negative place, a zero width, a fraction and a source field standing alone.
    const std::pair<std::string, std::string> cases[] = {
        {"{", "not JSON"},
        {doc(frame, R"({"a":2})"), "outside the frame list"},
        {doc(frame + "," + frame, R"({"a":1,"b":1})"), "gives 1 twice"},
        {doc(frame + "," + frame, R"({"a":1})"), "frame 2 has no name"},
        {doc(R"({"x":0,"y":0,"width":2,"height":2,"sourceX":0})", R"({"a":1})"),
         "some source fields but not all"},
        {doc(R"({"x":-1,"y":0,"width":2,"height":2})", R"({"a":1})"), "out of range"},
        {doc(R"({"x":0,"y":0,"width":0,"height":2})", R"({"a":1})"), "empty or negative rectangle"},
        {doc(R"({"x":0.5,"y":0,"width":2,"height":2})", R"({"a":1})"), "not a whole number"},
        {R"({"frameIndex":{}})", "no sheet record"},
    };
    for (const auto& [text, why] : cases) {
        SCOPED_TRACE(text);
        try {
            (void)SheetDescriptor::decode(text, "assets.Test.Broken-sheet");
            ADD_FAILURE() << "decoded";
        } catch (const platform::LibraryError& e) {
            std::string message = e.what();
            // The module has to be named in the error, since decode sees only text and the reader
            // needs to know which descriptor is broken.
            EXPECT_NE(message.find("error loading module 'assets.Test.Broken-sheet'"), std::string::npos)
                << message;
            // Searches for the reason anywhere in the message, so the words around it may change
            // without breaking the test.
            EXPECT_NE(message.find(why), std::string::npos) << message;
        }
    }
}

// Every size and canvas place that the catalogue gives for the body, droppings, eye and mouth sheets.
TEST_F(SheetDescriptorTest, AvatarFramesHoldTheCataloguesSizesAndPlaces) {
    // w and h are the size of the cut, sx and sy its offset on the canvas. Its place in the sheet
    // is left out, so repacking a sheet without changing its frames does not break these rows.
    struct Row {
        const char* module;
        const char* name;
        int w, h, sx, sy;
    };
    // Module names stand here without "assets.Avatar.", which the loop puts in front. Neighbouring
    // frames may differ by a few units in size or place, as "poop1_1_02" at 70 wide and
    // "poop1_1_03" at 72, so one row cannot stand for its whole series.
    const Row rows[] = {
        {"Body-sheet", "body1_1_01", 164, 152, 54, 78},     {"Body-sheet", "body1_3_01", 172, 160, 50, 74},
        {"Body2-sheet", "body2_2_01", 70, 70, 66, 98},      {"Body3-sheet", "body3_2_01", 134, 66, 70, 104},
        {"Body4-sheet", "body4_2_01", 48, 32, 112, 152},    {"Body5-sheet", "body5_2_01", 166, 50, 54, 150},
        {"Body6-sheet", "body6_2_01", 88, 40, 92, 184},     {"Body7-sheet", "body7_2_01", 84, 44, 94, 144},
        {"Body8-sheet", "body8_2_01", 166, 74, 54, 136},    {"Body9-sheet", "body9_2_01", 168, 152, 52, 78},
        {"Shadow-sheet", "shadow1_1_01", 164, 52, 56, 196}, {"Dirt1-sheet", "dirty1_1_01", 174, 158, 48, 76},
        {"Poo-sheet", "poop1_1_01", 70, 62, 102, 114},      {"Poo-sheet", "poop1_1_02", 70, 62, 102, 114},
        {"Poo-sheet", "poop1_1_03", 72, 62, 102, 114},      {"Poo-sheet", "poop1_1_04", 72, 62, 102, 114},
        {"Poo-sheet", "poop1_1_05", 68, 70, 106, 110},      {"Poo-sheet", "poop1_1_06", 78, 76, 98, 108},
        {"Poo-sheet", "poop1_1_07", 120, 124, 78, 84},      {"Poo-sheet", "poop1_2_01", 38, 12, 118, 144},
        {"Poo-sheet", "poop1_2_02", 38, 16, 118, 142},      {"Poo-sheet", "poop1_2_03", 38, 20, 118, 140},
        {"Poo-sheet", "poop1_2_04", 38, 20, 118, 140},      {"Poo-sheet", "poop1_2_05", 36, 20, 120, 138},
        {"Poo2-sheet", "poop2_1_01", 80, 68, 8, 14},        {"Poo2-sheet", "poop2_1_02", 82, 66, 6, 16},
        {"Poo2-sheet", "poop2_1_03", 84, 64, 6, 18},        {"Poo2-sheet", "poop2_1_04", 84, 64, 6, 20},
        {"Poo2-sheet", "poop2_1_05", 66, 68, 16, 16},       {"Poo2-sheet", "poop2_1_06", 64, 62, 16, 22},
        {"Poo2-sheet", "poop2_1_07", 98, 102, 0, 0},        {"Poo2-sheet", "poop2_2_01", 36, 12, 30, 48},
        {"Poo2-sheet", "poop2_2_02", 36, 16, 30, 48},       {"Poo2-sheet", "poop2_2_03", 36, 18, 30, 48},
        {"Poo2-sheet", "poop2_2_04", 36, 18, 30, 50},       {"Poo2-sheet", "poop2_2_05", 32, 20, 32, 46},
        {"Eye-sheet", "eye1_1_01", 44, 42, 2, 8},           {"Eye-sheet", "eye1_2_01", 44, 40, 2, 4},
        {"Eye-sheet", "eye1_3_01", 26, 24, 6, 14},          {"Eye-sheet", "eye1_3_02", 26, 26, 6, 12},
        {"Eye-sheet", "eye1_3_03", 28, 26, 6, 12},          {"Eye-sheet", "eye1_3_04", 26, 26, 6, 12},
        {"Eye-sheet", "eye1_4_01", 10, 8, 10, 18},          {"Eye-sheet", "eye1_4_02", 22, 18, 8, 14},
        {"Eye-sheet", "eye1_4_03", 24, 20, 8, 14},          {"Eye-sheet", "eye1_4_04", 22, 18, 8, 14},
        {"Eye-sheet", "eye1_5_01", 40, 40, 4, 4},           {"Eye-sheet", "eye1_6_14", 44, 40, 2, 4},
        {"Mouth-sheet", "mouth1_1_01", 28, 8, 122, 170},    {"Mouth-sheet", "mouth1_1_07", 26, 4, 124, 170},
        {"Mouth-sheet", "mouth1_1_17", 50, 28, 110, 166},   {"Mouth-sheet", "mouth1_1_42", 40, 34, 118, 166},
        {"Mouth-sheet", "mouth1_1_48", 30, 28, 122, 160},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.module) + " " + r.name);
        auto d = loadSheetDescriptor(std::string("assets.Avatar.") + r.module);
        auto index = d->getFrameIndex(r.name);
        // Ends the test at the first missing name, because the index is followed on the next line.
        ASSERT_TRUE(index);
        const SheetFrame* f = d->frame(*index);
        EXPECT_EQ(f->width, r.w);
        EXPECT_EQ(f->height, r.h);
        EXPECT_EQ(f->sourceX, r.sx);
        EXPECT_EQ(f->sourceY, r.sy);
    }
    auto eye = loadSheetDescriptor("assets.Avatar.Eye-sheet");
    // These eleven frames share the size and place of "eye1_6_14", 44 by 40 at 2, 4, so going from
    // one to another shifts nothing on the canvas.
    for (int k = 12; k <= 22; ++k) {
        EXPECT_EQ(eye->frame(k)->width, 44);
        EXPECT_EQ(eye->frame(k)->height, 40);
        EXPECT_EQ(eye->frame(k)->sourceX, 2);
        EXPECT_EQ(eye->frame(k)->sourceY, 4);
    }
    // Frames 12 to 14 of the mouth stand right of the others, which are centred on the middle column.
    auto mouth = loadSheetDescriptor("assets.Avatar.Mouth-sheet");
    for (int k = 1; k <= 48; ++k) {
        SCOPED_TRACE(k);
        const SheetFrame* f = mouth->frame(k);
        // The mouths stay inside one box on the canvas, from 110 to 198 across and 158 to 200
        // down. Some touch its edges: frame 17 starts at 110, and frame 42 ends at 166 + 34 = 200.
        EXPECT_GE(f->sourceX, 110);
        EXPECT_LE(f->sourceX + f->width, 198);
        EXPECT_GE(f->sourceY, 158);
        EXPECT_LE(f->sourceY + f->height, 200);
        if (k >= 12 && k <= 14) {
            // The canvas is 275 wide with its middle at 137.5, so starting at 138 or later puts
            // the whole cut in the right half.
            EXPECT_GE(f->sourceX, 138);
            EXPECT_EQ(f->sourceY, 158);
        } else {
            // Takes the centre of the cut; dividing by 2.0 keeps the half of an odd width. Frame
            // 17 gives 110 + 25 = 135, which is 2.5 from the middle and within the 3 allowed.
            EXPECT_NEAR(f->sourceX + f->width / 2.0, 137.5, 3);
        }
    }
    // Pairs of frames that match in size and canvas place, so one can replace the other without a
    // shift. Their x and y are not compared, since each may have its own cut in the sheet.
    for (auto [a, b] : {std::pair{3, 4}, {18, 21}, {25, 34}, {26, 29}, {27, 30}}) {
        const SheetFrame *p = mouth->frame(a), *q = mouth->frame(b);
        EXPECT_TRUE(p->width == q->width && p->height == q->height && p->sourceX == q->sourceX &&
                    p->sourceY == q->sourceY)
            << a;
    }
    // The size of the whole sheet picture as the descriptor states it, not the size of a canvas.
    struct Content {
        const char* module;
        int w, h;
    };
    // For the shadow and the dirt this equals the size of their frame in the table above, 164 by
    // 52 and 174 by 158: there the frame fills the sheet.
    for (const Content& c : {Content{"Poo-sheet", 224, 252}, Content{"Poo2-sheet", 252, 196},
                             Content{"Eye-sheet", 136, 256}, Content{"Mouth-sheet", 256, 130},
                             Content{"Shadow-sheet", 164, 52}, Content{"Dirt1-sheet", 174, 158}}) {
        auto d = loadSheetDescriptor(std::string("assets.Avatar.") + c.module);
        EXPECT_EQ(d->getSheet().sheetContentWidth, c.w) << c.module;
        EXPECT_EQ(d->getSheet().sheetContentHeight, c.h) << c.module;
    }
}

// The interface sheets' frames in index order with the sizes by which screens lay them out.
TEST_F(SheetDescriptorTest, InterfaceSheetsHoldTheirFramesInIndexOrderWithTheirSizes) {
    // Has no index field, because a row's position in its table stands for it.
    struct Frame {
        const char* name;
        int w, h;
    };
    // The order matters: row 1 is frame 1, so "bt_style1_pressed" in row 43 must have index 43. A
    // row added in the middle moves every later frame by one. The names run in byte order, where a
    // digit comes before an underscore and an underscore before a small letter:
    // "bt_getit2_pressed" precedes "bt_getit_lock", and "bt_unlock_pressed" precedes
    // "bt_unlocknow_notpressed".
    const Frame general[] = {
        {"arrowleft", 58, 58},
        {"arrowleft_food", 50, 50},
        {"arrowleft_food_pressed", 50, 50},
        {"arrowleft_pressed", 58, 58},
        {"arrowright", 58, 58},
        {"arrowright_food", 50, 50},
        {"arrowright_food_pressed", 50, 50},
        {"arrowright_pressed", 58, 58},
        {"box_big_notpressed", 128, 113},
        {"box_big_pressed", 128, 113},
        {"box_category_notpressed", 101, 82},
        {"box_category_pressed", 101, 82},
        {"box_holder", 65, 44},
        {"box_item_buy", 103, 84},
        {"box_item_locked", 103, 84},
        {"box_item_new", 105, 87},
        {"box_item_notpressed", 103, 84},
        {"box_item_pressed", 103, 84},
        {"box_item_selected_notpressed", 103, 84},
        {"box_item_selected_pressed", 103, 84},
        {"bt_back_notpressed", 51, 50},
        {"bt_back_pressed", 51, 50},
        {"bt_buy_notpressed", 86, 44},
        {"bt_buy_pressed", 86, 44},
        {"bt_buyfood_notpressed", 102, 89},
        {"bt_buyfood_pressed", 102, 89},
        {"bt_camera_notpressed", 57, 48},
        {"bt_camera_pressed", 57, 48},
        {"bt_checkbox_notpressed", 63, 58},
        {"bt_checkbox_pressed", 63, 58},
        {"bt_close_notpressed", 51, 50},
        {"bt_close_pressed", 51, 50},
        {"bt_editback_notpressed", 49, 42},
        {"bt_editback_pressed", 49, 42},
        {"bt_getit2_notpressed", 122, 70},
        {"bt_getit2_pressed", 122, 70},
        {"bt_getit_lock", 150, 88},
        {"bt_getit_notpressed", 122, 70},
        {"bt_getit_pressed", 122, 70},
        {"bt_pause_notpressed", 55, 49},
        {"bt_pause_pressed", 55, 49},
        {"bt_style1_notpressed", 118, 51},
        {"bt_style1_pressed", 118, 51},
        {"bt_style2_notpressed", 170, 56},
        {"bt_style2_pressed", 170, 56},
        {"bt_unlock_key", 150, 88},
        {"bt_unlock_notpressed", 122, 70},
        {"bt_unlock_pressed", 122, 70},
        {"bt_unlocknow_notpressed", 136, 82},
        {"bt_unlocknow_pressed", 136, 82},
        {"bt_wait_notpressed", 64, 58},
        {"bt_wait_pressed", 64, 58},
        {"bt_warning_notpressed", 118, 51},
        {"bt_warning_pressed", 118, 51},
        {"coin1", 63, 58},
        {"coin2", 63, 58},
        {"coin3", 63, 58},
        {"coin4", 63, 58},
        {"coin5", 63, 58},
        {"coin6", 63, 58},
        {"empty", 68, 65},
        {"energy_back", 60, 47},
        {"energy_color", 60, 47},
        {"energy_line", 60, 47},
        {"hud_title", 209, 75},
        {"hungry_back", 60, 47},
        {"hungry_color", 60, 47},
        {"hungry_line", 60, 47},
        {"icon_mini_energy", 30, 21},
        {"icon_mini_hungry", 30, 21},
        {"icon_mini_level", 39, 38},
        {"icon_mini_love", 30, 21},
        {"level_back", 60, 47},
        {"level_color", 60, 47},
        {"level_line", 60, 47},
        {"level_max", 60, 47},
        {"level_max2", 60, 47},
        {"love_back", 60, 47},
        {"love_color", 60, 47},
        {"love_line", 60, 47},
        {"particle_potion1", 80, 56},
        {"particle_potion2", 80, 56},
        {"particle_potion3", 80, 56},
        {"particle_potion4", 80, 56},
        {"particle_potion5", 80, 56},
        {"redo", 93, 90},
        {"star_popup", 196, 184},
        {"text_balloon", 170, 106},
    };
    // Ordered by the same rule as the table above, and its last row is frame 54. Sizes vary within
    // a family, as with "hud_border_bot" at 84 wide next to "hud_border_left" at 104, so rows
    // cannot be filled in from their neighbours.
    const Frame tiles[] = {
        {"bg_bot_minigame", 128, 128},
        {"bg_menus", 384, 2},
        {"bg_xmas1", 128, 128},
        {"box_border_left", 86, 86},
        {"box_border_top", 86, 86},
        {"box_corner_topleft", 86, 86},
        {"box_list_left", 86, 96},
        {"box_list_mid", 86, 96},
        {"box_list_right", 86, 96},
        {"frame_border_bot", 60, 60},
        {"frame_border_left", 60, 60},
        {"frame_border_right", 60, 60},
        {"frame_border_top", 60, 60},
        {"frame_corner_botleft", 60, 60},
        {"frame_corner_botright", 60, 60},
        {"frame_corner_topleft", 60, 60},
        {"frame_corner_topright", 60, 60},
        {"hud_border_bot", 84, 84},
        {"hud_border_left", 104, 84},
        {"hud_border_right", 104, 84},
        {"hud_botmid_bathroom", 86, 86},
        {"hud_botmid_gameroom", 86, 86},
        {"hud_botmid_kitchen", 86, 86},
        {"hud_botmid_laboratory", 86, 86},
        {"hud_botmid_standard", 86, 86},
        {"hud_corner_botleft", 104, 84},
        {"hud_corner_botright", 104, 84},
        {"hud_minigame_topleft", 86, 86},
        {"hud_minigame_topright", 86, 86},
        {"hud_slide_topleft", 128, 42},
        {"hud_slide_topmid", 70, 42},
        {"hud_slide_topright", 128, 42},
        {"hud_topleft", 86, 86},
        {"hud_topmid", 86, 86},
        {"hud_topright", 86, 86},
        {"minigame_grassleft", 94, 96},
        {"minigame_grassright", 94, 96},
        {"minigame_ice_back", 132, 132},
        {"minigame_ice_borderbotleft", 64, 64},
        {"minigame_ice_borderbotright", 64, 64},
        {"minigame_ice_bordertopleft", 64, 64},
        {"minigame_ice_bordertopright", 64, 64},
        {"minigame_ice_bot", 64, 64},
        {"minigame_ice_left", 64, 64},
        {"minigame_ice_right", 64, 64},
        {"minigame_ice_top", 64, 64},
        {"photoframe_border_bot", 86, 86},
        {"photoframe_border_left", 86, 86},
        {"photoframe_border_right", 86, 86},
        {"photoframe_border_top", 86, 86},
        {"photoframe_corner_botleft", 86, 86},
        {"photoframe_corner_botright", 86, 86},
        {"photoframe_corner_topleft", 86, 86},
        {"photoframe_corner_topright", 86, 86},
    };
    // Takes a pointer and a count because the two tables are arrays of different lengths, and with
    // them as parameters one check serves both sheets.
    auto check = [](const char* module, const Frame* frames, std::size_t count) {
        SCOPED_TRACE(module);
        auto d = loadSheetDescriptor(module);
        // A wrong count leaves just this lambda, so the other sheet is still checked. It also
        // keeps the loops below from following a null frame when the descriptor is shorter than
        // the table.
        ASSERT_EQ(d->frameCount(), count);
        for (std::size_t i = 0; i < count; ++i) {
            // The table counts from 0 and the descriptor from 1.
            const int index = static_cast<int>(i + 1);
            EXPECT_EQ(d->frameName(index), frames[i].name);
            EXPECT_EQ(d->frame(index)->width, frames[i].w) << frames[i].name;
            EXPECT_EQ(d->frame(index)->height, frames[i].h) << frames[i].name;
        }
        // The "-ipad" variant: the same frames at exactly twice every value.
        auto ipad = loadSheetDescriptor(std::string(module) + "-ipad");
        // Equal name lists mean that an index found in one sheet is valid for the other, which the
        // pairwise comparison below relies on.
        EXPECT_EQ(ipad->frameNames(), d->frameNames());
        // Runs over descriptor indices directly, hence from 1 up to and including count.
        for (std::size_t i = 1; i <= count; ++i) {
            const SheetFrame *b = d->frame(static_cast<int>(i)), *v = ipad->frame(static_cast<int>(i));
            // Place and size are compared as one condition, so "star_popup" at 196 by 184 must be
            // 392 by 368 in the twin and start at twice its x and y.
            EXPECT_TRUE(v->x == 2 * b->x && v->y == 2 * b->y && v->width == 2 * b->width &&
                        v->height == 2 * b->height);
        }
    };
    // std::size takes the count from the array itself, so a row added to a table is checked
    // without a number to keep in step.
    check("assets.General.General-sheet", general, std::size(general));
    check("assets.General.Tiles-sheet", tiles, std::size(tiles));
    // The tables hold just frame sizes, so the size of the tile sheet as a whole is checked
    // separately.
    EXPECT_EQ(loadSheetDescriptor("assets.General.Tiles-sheet")->getSheet().sheetContentWidth, 454);
    EXPECT_EQ(loadSheetDescriptor("assets.General.Tiles-sheet")->getSheet().sheetContentHeight, 996);
}
