// The style sheet: lookups, completion of the caller's records, images, buttons and the composite
// elements, on the game's own style configuration.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Bitmap.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXScrollList.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObjectRef;

// Only LibraryError is caught; another exception escapes and fails the test. The fixed text for a
// call that succeeds makes a missing error show up as a plain mismatch of messages.
std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const platform::LibraryError& e) {
        return e.what();
    }
    return "(no error)";
}

// An image operation making a w x h rectangle, counting its calls.
Value rectangles(double w, double h, int* calls = nullptr) {
    // The rectangle is centred on its own origin: 10 x 10 starts at (-5, -5). The counter is held
    // by pointer, so it must outlive the function.
    return Value(platform::makeFunction([w, h, calls](const platform::Values&) -> Value {
        if (calls) ++*calls;
        return Value(platform::display::Rect::create(-w / 2, -h / 2, w, h));
    }));
}

struct VXStyleTest : test::StyleFixture {
    // Gives the live table of the default sheet, not a copy: what a test sets in it changes what
    // the style resolves afterwards.
    TableRef category(const char* name) { return style_->defaultStyleSheet()->get(name).asTable(); }
};

TEST_F(VXStyleTest, StylesResolveByNumberTextRecordAndBuilder) {
    auto buttons = category("buttons");
    EXPECT_EQ(style_->resolveStyle(Value(1), category("text"), "t"), category("text")->get(1).asTable());
    // The key is the number 26.1. The text "26.1" is a different key and finds nothing, as the
    // error cases below show.
    EXPECT_EQ(style_->resolveStyle(Value(26.1), buttons, "t"), buttons->get(26.1).asTable());
    EXPECT_EQ(style_->resolveStyle(Value("hudTitleHeader"), category("header"), "t"),
              category("header")->get("hudTitleHeader").asTable());
    auto record = Table::record({{"font", "kronika"}});
    EXPECT_EQ(style_->resolveStyle(Value(record), buttons, "t"), record) << "a record is used unchanged";
    int built = 0;
    auto builder = platform::makeFunction([&](const platform::Values&) {
        ++built;
        return Value(record);
    });
    EXPECT_EQ(style_->resolveStyle(Value(builder), buttons, "t"), record);
    EXPECT_EQ(style_->resolveStyle(Value(builder), buttons, "t"), record);
    EXPECT_EQ(built, 2) << "a builder runs at every resolution";
}

TEST_F(VXStyleTest, StyleErrorsNameTheCallerTheKeyAndWhatWasFound) {
    // A value that is present but no table, so the message has something other than nil to report.
    category("buttons")->set(99, 5);
    auto five = platform::makeFunction([](const platform::Values&) { return Value(5); });
    // The call is stored and run later inside errorOf, where its exception can be caught.
    struct Case {
        std::function<void()> call;
        std::string message;
    };
    // Text keys appear in quotes and numbers bare, which tells a "1" that finds nothing from the 1
    // that names a style. A nil ID is refused with a message of its own, before any lookup result
    // is reported.
    const Case cases[] = {
        {[&] { style_->getButtonParamsForStyle(Value("26.1"), {}); },
         "ERROR : VXStyle : getButtonParamsForStyle - Style ID \"26.1\" gave rise to non-table style nil"},
        {[&] { style_->getButtonParamsForStyle(Value("1"), {}); },
         "ERROR : VXStyle : getButtonParamsForStyle - Style ID \"1\" gave rise to non-table style nil"},
        {[&] { style_->getButtonParamsForStyle(Value(99), {}); },
         "ERROR : VXStyle : getButtonParamsForStyle - Style ID 99 gave rise to non-table style 5"},
        {[&] { style_->getButtonParamsForStyle({}, {}); },
         "ERROR : VXStyle : getButtonParamsForStyle - Trying to apply a style with ID nil"},
        {[&] { style_->getCellStyle({}, {}); },
         "ERROR : VXStyle : getCellStyle - Trying to apply a style with ID nil"},
        {[&] {
             style_->newText(Table::record({{"style", five}}));
         },
         "ERROR : VXStyle : newText - Style builder " + Value(five).toString() +
             " returned 5 instead of a table!"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.call), c.message);
}

TEST_F(VXStyleTest, StyleSheetsComeFromModulesRecordsOrTheDefault) {
    rt().modules().registerFactory("Sheets.Number", [] { return Value(5); });
    // This sheet has the category "text" alone, so asking it for "buttons" or "box" reaches the
    // missing-field errors.
    auto own =
        Table::record({{"text", Table::record({{1, Table::record({{"font", "kronika"}, {"size", 9}})}})}});
    // The factory hands out the same table each time, which is what lets the checks below compare
    // tables by identity.
    rt().modules().registerFactory("Sheets.Own", [own] { return Value(own); });
    EXPECT_EQ(style_->getStyleSheet(Value("Sheets.Own"), "text"), own->get("text").asTable());
    EXPECT_EQ(
        errorOf([&] { style_->getStyleSheet(Value("Sheets.Number"), "text"); }),
        "ERROR : VXStyle : getStyleSheet - module path \"Sheets.Number\" returned 5 instead of a table");
    EXPECT_EQ(errorOf([&] { style_->getStyleSheet(Value("Sheets.Own"), "buttons"); }),
              "ERROR : VXStyle : getStyleSheet - style sheet loaded from module \"Sheets.Own\" has no field "
              "\"buttons\"");
    // A sheet passed as a record is named by its printed form, as it has no module path to show.
    EXPECT_EQ(
        errorOf([&] { style_->getStyleSheet(Value(own), "box"); }),
        "ERROR : VXStyle : getStyleSheet - style sheet " + Value(own).toString() + " has no field \"box\"");
    // The category must exist even when the style comes as a record.
    EXPECT_EQ(errorOf([&] {
                  // The style here is a complete record and needs no lookup, yet the default sheet
                  // is still asked for "parallax" and the call fails.
                  style_->newParallax(Table::record({{"style", Table::make()}}));
              }),
              "ERROR : VXStyle : getStyleSheet - default style sheet " +
                  Value(style_->defaultStyleSheet()).toString() +
                  " has the value nil in the field \"parallax\", expected a table instead");

    // No style is named, so style 1 of the given sheet applies; its size of 9 shows that the
    // default sheet was not used.
    auto text = style_->newText(Table::record({{"styleSheet", "Sheets.Own"}, {"label", "x"}}));
    EXPECT_EQ(text->mainText()->size(), 9);
    EXPECT_EQ(errorOf([&] { style_->configureDefaultStyleSheet(Value(3)); }),
              "ERROR : VXStyle : configureDefaultStyleSheet - expected a table or a path, got 3 instead");
    // Done last, because it replaces the default sheet for all later calls on this style object.
    style_->configureDefaultStyleSheet(Value("Sheets.Own"));
    EXPECT_EQ(style_->defaultStyleSheet(), own);
}

TEST_F(VXStyleTest, ShadowsComeFromTheStyleOrTheParametersAndAMissingOneOnlyWarns) {
    // The concrete type tells whether a shadow was made: ShadowText when its style resolved,
    // PlainText otherwise.
    auto st = std::dynamic_pointer_cast<vxlibrary::VXText::ShadowText>(
        style_->newText(Table::record({{"style", 3}, {"label", "Zuu"}})));
    ASSERT_TRUE(st) << "text style 3 has the shadow of style 4";
    EXPECT_EQ(st->shadow()->fillColor(), platform::display::Color::rgba(205, 127, 55));
    EXPECT_EQ(st->mainText()->fillColor(), platform::display::Color::rgba(45, 23, 7));
    EXPECT_DOUBLE_EQ(st->shadow()->x() - st->mainText()->x(), 2);
    EXPECT_DOUBLE_EQ(st->shadow()->y() - st->mainText()->y(), 1);

    // The caller's shadowStyle and shadowOffset give a shadow to a text whose own style is not
    // relied on for one.
    auto overridden = std::dynamic_pointer_cast<vxlibrary::VXText::ShadowText>(
        style_->newText(Table::record({{"style", 1},
                                       {"label", "Zuu"},
                                       {"shadowStyle", 7},
                                       {"shadowOffset", Table::record({{"x", 3}, {"y", 4}})}})));
    ASSERT_TRUE(overridden);
    EXPECT_EQ(overridden->shadow()->fillColor(), platform::display::Color::rgba(251, 79, 79));
    EXPECT_EQ(overridden->shadow()->size(), 15) << "in the shadow style's size";
    // Main text and shadow differ in size here, so their centres are not 4 apart. Taking half the
    // height from y gives the top edge, where the offset does hold.
    auto top = [](const auto& t) { return t->y() - t->height() / 2; };
    EXPECT_DOUBLE_EQ(top(overridden->shadow()) - top(overridden->mainText()), 4)
        << "the top-left corners 4 apart";

    // Style 1 now points at a shadow style that does not exist. The next text names no style, so
    // it picks up this one.
    category("text")->get(1).asTable()->set("shadowStyle", 404);
    // Has to exist before the text is built, or the warning would be logged outside the capture.
    platform::log::Capture log;
    auto plain = style_->newText(Table::record({{"label", "Zuu"}}));
    EXPECT_TRUE(std::dynamic_pointer_cast<vxlibrary::VXText::PlainText>(plain));
    EXPECT_TRUE(
        log.contains("WARNING : VXStyle : newText (shadow) - Style Id 404 gave rise to non-table style nil"))
        << log.text();
}

TEST_F(VXStyleTest, TheCallersRecordsAndTheStyleRecordsKeepTheirCompletion) {
    // An empty record that the factory fills in. The caller can read the defaults back from it,
    // and reusing the record would carry them into the next call.
    auto params = Table::make();
    auto button = style_->newButton(params);
    EXPECT_EQ(params->get("id"), Value("bt"));
    EXPECT_EQ(params->get("x"), vxlibrary::global("centerX"));
    EXPECT_EQ(params->get("y"), vxlibrary::global("centerY"));
    EXPECT_DOUBLE_EQ(button->x(), vxlibrary::global("centerX").asNumber());

    // Has no inset, so newBox must supply one. It writes it into this shared style record, where
    // the next box of the same style finds it.
    auto bare = Table::record({{"color", Table::list({1, 2, 3, 255})}});
    category("box")->set("bare", bare);
    style_->newBox(Table::record({{"style", "bare"}, {"width", 100}, {"height", 50}}));
    ASSERT_TRUE(bare->get("inset").isTable()) << "the style record holds the default inset";
    EXPECT_EQ(bare->get("inset").asTable()->get("left"), Value(0));

    auto header = category("header")->get("hudTitleHeader").asTable();
    // Setting nil clears the field, so the 0 read back below must come from newHeader.
    header->set("xOffset", Value());
    style_->newHeader(Table::record({{"style", "hudTitleHeader"}}));
    EXPECT_EQ(header->get("xOffset"), Value(0));
}

TEST_F(VXStyleTest, AButtonFromASheetTakesTheUntrimmedSizeOfItsDefaultFrame) {
    auto close = category("buttons")->get(6).asTable();
    // A width that must lose: the frame's 51 replaces the 500 written in the style.
    close->set("width", 500);
    auto params = style_->getButtonParamsForStyle(Value(6), {});
    EXPECT_EQ(params->get("width"), Value(51));
    EXPECT_EQ(params->get("height"), Value(50));
    auto info = vxlibrary::VXUtil::scaledImageSheet("assets.General.General-sheet");
    // The style's frame names end up as indices into the sheet, looked up through the same sheet
    // info the test uses.
    EXPECT_EQ(params->get("defaultIndex"), Value(*info->getFrameIndex("bt_close_notpressed")));
    EXPECT_EQ(params->get("overIndex"), Value(*info->getFrameIndex("bt_close_pressed")));
    auto button = style_->newButton(Table::record({{"style", 6}, {"label", "X"}}));
    EXPECT_DOUBLE_EQ(button->label()->x(), 0) << "the centred label stays at the button's centre";
}

TEST_F(VXStyleTest, ImagesFromOperationsRecordsSheetsAndFiles) {
    int calls = 0;
    Value op = rectangles(10, 10, &calls);
    auto a = style_->newImage(op), b = style_->newImage(op);
    // The operation runs once per image and nothing is reused, so the two images are separate
    // objects that can be placed and coloured independently.
    EXPECT_EQ(calls, 2);
    EXPECT_NE(a, b);
    // A name without a sheet or a size describes no image at all and gives null. The two error
    // cases below do describe a source, which then cannot be found, and they throw.
    EXPECT_EQ(style_->newImage(Value(Table::record({{"name", "x"}}))), nullptr);
    auto coin = style_->newImage(Value(Table::record({{"name", "coin1"},
                                                      {"imageSheet", "assets/General/General-sheet.png"},
                                                      {"sheetInfo", "assets.General.General-sheet"},
                                                      {"color", Table::list({255, 0, 0, 255})}})));
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->fillColor(), platform::display::Color::rgba(255, 0, 0));
    EXPECT_EQ(errorOf([&] {
                  style_->newImage(Value(Table::record({{"name", "nothing"},
                                                        {"imageSheet", "assets/General/General-sheet.png"},
                                                        {"sheetInfo", "assets.General.General-sheet"}})));
              }),
              "ERROR : VXStyle : newImage - cant find image nothing");
    EXPECT_EQ(errorOf([&] {
                  // Width and height make this an image file rather than a sheet frame; the file
                  // does not exist.
                  style_->newImage(Value(Table::record({{"name", "none.png"}, {"width", 4}, {"height", 4}})));
              }),
              "ERROR : VXStyle : newImage - cant find image none.png");
    // The sheet info alone is enough to answer; no image sheet is passed and no image is made.
    auto size = style_->getImageSize(
        Value(Table::record({{"name", "coin1"}, {"sheetInfo", "assets.General.General-sheet"}})));
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, (std::pair<double, double>{63, 58}));
}

TEST_F(VXStyleTest, TiledImagesPlaceTilesUntilTheExtentAndTheCountAreMet) {
    // xs holds the x of each tile, and shownWidth the width of the whole element after any
    // squeezing.
    struct Case {
        const char* what;
        TableRef params;
        std::vector<double> xs;
        double shownWidth;
    };
    // Adds the same 40 x 20 tile to each parameter record, so the numbers in the cases follow from
    // a tile width of 40.
    auto tiling = [](std::initializer_list<std::pair<Value, Value>> more) {
        auto p = Table::record(more);
        p->set("image", rectangles(40, 20));
        return p;
    };
    // Tiles are added until the width and the count are both reached. For width 100 that takes
    // three tiles, 120 wide, which are squeezed to 100 unless constrainScale is set. With an
    // offset of -10 each tile advances by 30: three advance 90, short of 100, so a fourth follows
    // at 90 and the row ends at 90 + 40 = 130.
    const Case cases[] = {
        {"width 100: three tiles squeezed", tiling({{"width", 100}}), {0, 40, 80}, 100},
        {"kept at their size", tiling({{"width", 100}, {"constrainScale", true}}), {0, 40, 80}, 120},
        {"five by count",
         tiling({{"horizontalTiles", 5}, {"constrainScale", true}}),
         {0, 40, 80, 120, 160},
         200},
        {"width and count both met",
         tiling({{"width", 50}, {"horizontalTiles", 3}, {"constrainScale", true}}),
         {0, 40, 80},
         120},
        {"overlapping",
         tiling({{"width", 100}, {"tileOffsetX", -10}, {"constrainScale", true}}),
         {0, 30, 60, 90},
         130},
        {"nothing", tiling({}), {}, 0},
    };
    for (const auto& c : cases) {
        auto t = style_->newTiledImage(c.params);
        std::vector<double> xs;
        // The tile positions stay 40 apart even in the squeezed case, so the squeeze shows in the
        // bounds and not in these values.
        for (const auto& tile : t->images()) xs.push_back(tile->x());
        EXPECT_EQ(xs, c.xs) << c.what;
        EXPECT_NEAR(t->localBounds().width(), c.shownWidth, 1e-9) << c.what;
    }

    // 80 / 40 gives two columns and 40 / 20 two rows, hence four tiles.
    auto block = style_->newTiledImage(tiling({{"width", 80}, {"height", 40}}));
    EXPECT_EQ(block->images().size(), 4u);
    block->setFillColor(platform::display::Color::rgba(1, 2, 3));
    for (const auto& tile : block->images())
        EXPECT_EQ(tile->fillColor(), platform::display::Color::rgba(1, 2, 3));

    // The advance would be 40 - 40 = 0, so the row could not grow towards its width. Zero is
    // refused just like a negative advance.
    EXPECT_EQ(errorOf([&] {
                  style_->newTiledImage(tiling({{"width", 100}, {"tileOffsetX", -40}}));
              }),
              "ERROR: Style : addNewHorizontalLine - tileOffsetX + tile width is negative");
    // The same rule for rows: 20 - 20 = 0.
    EXPECT_EQ(errorOf([&] {
                  style_->newTiledImage(tiling({{"height", 100}, {"tileOffsetY", -20}}));
              }),
              "ERROR: Style : addNewVerticalLine - tileOffsetY + tile height is negative");
    // rfind with position 0 matches only at the start of the text, so this checks the first line
    // of the message and leaves what follows it open.
    EXPECT_EQ(errorOf([&] {
                  style_->newTiledImage(Table::record({{"width", 10}, {"image", Table::make()}}));
              }).rfind("ERROR : Style : addNewHorizontalLine - invalid tile image\n", 0),
              0u);
}

TEST_F(VXStyleTest, BorderEdgesTakeTheirLengthAndPlaceFromTheInsets) {
    // Builds a border with a single part and returns that part; children count from 1. The border
    // is 320 x 480 around (0, 0), so its left edge is at -160 and its top at -240.
    auto border = [&](TableRef part) {
        auto style = Table::record({{"topBorder", part}});
        auto b = style_->newBorder(
            Table::record({{"style", style}, {"x", 0}, {"y", 0}, {"width", 320}, {"height", 480}}));
        return b->child(1);
    };
    auto both = border(Table::record(
        {{"image", rectangles(10, 10)}, {"scaled", true}, {"insetLeft", 86}, {"insetRight", 86}}));
    // 320 - 86 - 86 = 148. Equal insets leave the part centred.
    EXPECT_DOUBLE_EQ(both->width(), 148);
    EXPECT_DOUBLE_EQ(both->x(), 0);
    // The part lies inside the border: half its height of 10 below the top edge.
    EXPECT_DOUBLE_EQ(both->y(), -240 + 5);
    auto left = border(Table::record({{"image", rectangles(10, 10)}, {"scaled", true}, {"insetLeft", 20}}));
    // 320 - 20 = 300, and the missing right inset counts as 0. The part then starts 20 in from the
    // left edge, at -140.
    EXPECT_DOUBLE_EQ(left->width(), 300);
    EXPECT_DOUBLE_EQ(left->x() - left->width() / 2, -160 + 20);
    auto plain = border(Table::record({{"image", rectangles(10, 10)}, {"insetLeft", 20}}));
    EXPECT_DOUBLE_EQ(plain->width(), 10) << "a part without a mode keeps its own size";

    // Style 6 builds its eight parts from two edge frames and a corner, mirrored where needed.
    auto six = style_->newBorder(Table::record({{"style", 6}}));
    // The eight parts come first; the ninth child is counted here but not looked at below.
    ASSERT_EQ(six->numChildren(), 9u);
    // A scale of -1 mirrors the part along that axis, so {1, -1} is the same frame turned upside
    // down. The pairs are in child order.
    const std::pair<double, double> scales[] = {{1, 1}, {1, -1}, {1, 1},   {-1, 1},
                                                {1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(six->child(i + 1)->xScale(), scales[i].first) << "part " << i;
        EXPECT_EQ(six->child(i + 1)->yScale(), scales[i].second) << "part " << i;
    }

    // The border puts its own line before the image's error, so both the place and the cause can
    // be read from one message.
    EXPECT_EQ(errorOf([&] {
                  border(Table::record(
                      {{"image", Table::record({{"name", "none.png"}, {"width", 1}, {"height", 1}})}}));
              }),
              "ERROR : VXStyle : newBorder - cant find border image\nERROR : VXStyle : newImage - cant find "
              "image none.png");
}

TEST_F(VXStyleTest, ABoxKeepsItsBackgroundInsideItsInsets) {
    // Only left and right are given; top and bottom are left for newBox to fill.
    auto style = Table::record(
        {{"color", Table::list({10, 20, 30, 255})}, {"inset", Table::record({{"left", 10}, {"right", 30}})}});
    auto box = style_->newBox(
        Table::record({{"style", style}, {"x", 5}, {"y", 6}, {"width", 200}, {"height", 100}}));
    // The background is 200 - 10 - 30 = 160 wide. The larger right inset moves its centre to (10 -
    // 30) / 2 = -10.
    EXPECT_DOUBLE_EQ(box->background()->x(), -10);
    EXPECT_DOUBLE_EQ(box->background()->width(), 160);
    EXPECT_EQ(style->get("inset").asTable()->get("top"), Value(0)) << "missing sides are filled in place";
    // The insets move the background within the box; the box itself stays where the caller put it.
    EXPECT_DOUBLE_EQ(box->x(), 5);
}

TEST_F(VXStyleTest, PageMarkersHoldersAndStateImages) {
    auto marker = style_->newPageMarker(Table::record({{"pageNumber", 3}}));
    ASSERT_EQ(marker->markers().size(), 3u);
    EXPECT_EQ(marker->markers()[2]->x(), 20);
    marker->setIndex(3);
    EXPECT_EQ(marker->currentMarker()->x(), 20);
    // Pages run from 1 to 3. An index of 0 or 4 is ignored, and the current marker stays on page
    // 3.
    marker->setIndex(0);
    marker->setIndex(4);
    EXPECT_EQ(marker->currentMarker()->x(), 20);
    EXPECT_EQ(style_->newPageMarker({})->numChildren(), 1u) << "no pages: the current dot alone";

    auto holder = style_->newHolder(Table::record({{"label", "1"}}));
    // The label's right edge in the holder's coordinates: its own bounds taken through its matrix.
    // It is measured before the text grows, to be compared afterwards.
    const double right = holder->label()->localBounds().transformed(holder->label()->localMatrix()).xMax;
    holder->setValue("1,234,567");
    EXPECT_NEAR(holder->label()->localBounds().transformed(holder->label()->localMatrix()).xMax, right, 1e-9)
        << "a label anchored at its centre-right grows to the left";

    // Maps each state's name to the name of a frame. setImageState takes the state name, which is
    // why the checks look up "coin4" for "exploded".
    auto states = Table::make();
    states->set("default", "coin1");
    states->set("exploded", "coin4");
    auto image = style_->newStateImage(Table::record({{"imageSheet", "assets/General/General-sheet.png"},
                                                      {"sheetInfo", "assets.General.General-sheet"},
                                                      {"states", states},
                                                      {"initialState", "default"}}));
    auto info = vxlibrary::VXUtil::scaledImageSheet("assets.General.General-sheet");
    EXPECT_EQ(image->sprite()->sheetFrame(), *info->getFrameIndex("coin1"));
    image->setImageState(Value("exploded"));
    EXPECT_EQ(image->sprite()->sheetFrame(), *info->getFrameIndex("coin4"));
    EXPECT_EQ(image->imageState(), Value("exploded"));
}

TEST_F(VXStyleTest, ListsAndParallaxLayersGoThroughTheirBuilders) {
    // Start-up loaded the list module, which made the table views real scroll lists.
    auto cells = platform::makeFunction([](const platform::Values&) {
        // The rectangle is cast to its base Object before it is put into a Value.
        return Value(
            std::static_pointer_cast<platform::Object>(platform::display::Rect::create(0, 0, 40, 40)));
    });
    auto view = style_->newTableView(
        Table::record({{"style", 4}, {"x", 160}, {"y", 240}, {"numItems", 5}, {"itemCallback", cells}}));
    EXPECT_TRUE(std::dynamic_pointer_cast<vxlibrary::ScrollList>(view));

    // A null builder stands for a list module that was not loaded; the call then fails with a
    // clear error instead of calling it.
    style_->setScrollListBuilder(nullptr);
    EXPECT_EQ(errorOf([&] {
                  style_->newTableView(Table::record({{"style", 2}}));
              }),
              "ERROR : VXStyle : newTableView - VXScrollList is not loaded");
    TableRef seen;
    // Stands in for the real list: it keeps the record it was given, notes the orientation and
    // returns an empty group. It writes to a local by reference, so it may only be called while
    // this test runs.
    style_->setScrollListBuilder([&](const std::string& orientation, const TableRef& p) -> DisplayObjectRef {
        seen = p;
        p->set("orientationSeen", orientation);
        return platform::display::Group::create();
    });
    // x and y are the caller's and are passed on as centerX and centerY, while xOffset is also set
    // by style 4 and loses to it.
    auto params = Table::record({{"style", 4}, {"xOffset", 99}, {"x", -260}, {"y", -265}});
    style_->newTableView(params);
    // The builder gets the caller's own record, completed in place, so the fields can be read from
    // params below.
    ASSERT_EQ(seen, params);
    EXPECT_EQ(params->get("orientationSeen"), Value("horizontal"));
    EXPECT_EQ(params->get("xOffset"), Value(10)) << "the style's value replaces the caller's";
    EXPECT_TRUE(params->get("topBorder").isNil()) << "absent when the style has none";
    EXPECT_EQ(params->get("centerX"), Value(-260));
    EXPECT_EQ(params->get("centerY"), Value(-265));
}

TEST_F(VXStyleTest, TheLevelBarGlidesQueuesAndLevelsUp) {
    // The bar's x runs from 0 to 200, so one percent is 2 units: 30 % rests at 60 and 50 % at 100.
    auto bar = style_->newLevelBar(Table::record({{"minX", 0}, {"maxX", 200}}));
    EXPECT_EQ(bar->levelString(7), "LEVEL 07");
    bar->setPercentComplete(30);
    // Half of the 360 ms that the glide to 30 % takes, so the bar must be strictly between its
    // ends.
    advance(180);
    EXPECT_GT(bar->fill()->x(), 0);
    EXPECT_LT(bar->fill()->x(), 60);
    bool second = false;
    bar->setPercentComplete(50, [&] { second = true; });
    EXPECT_EQ(bar->queued(), 1u) << "a request during a glide waits";
    // 30 % lands at 360 ms, then the queued request glides on from there.
    std::vector<double> xs;
    // Stepping single frames records each position on the way, which a single long advance would
    // hide.
    for (int i = 0; i < 40; ++i) {
        rt().stepFrame();
        xs.push_back(bar->fill()->x());
    }
    // The exact 60 must appear: the first glide lands on its target before the queued one starts.
    EXPECT_NE(std::find(xs.begin(), xs.end(), 60.0), xs.end());
    EXPECT_TRUE(second);
    EXPECT_DOUBLE_EQ(bar->fill()->x(), 100);
    bar->setPercentComplete(10);
    advance(17);
    EXPECT_DOUBLE_EQ(bar->fill()->x(), 20) << "a falling percent lands on the next frame";

    // From 10 to 40 % is 30 percent again, 360 ms, so 400 ms is enough to land.
    bar->setPercentComplete(40);
    advance(400);
    bool done = false;
    // The bar first fills the missing 60 percent. At 12 ms a percent that is 720 ms, so the
    // callback has not run after 700 ms and has after 740.
    bar->levelUp(5, [&] { done = true; });
    advance(700);
    EXPECT_FALSE(done);
    advance(40);
    EXPECT_TRUE(done);
    EXPECT_EQ(bar->levelTextLabel()->text(), "LEVEL 05");
    // One more frame is needed for the bar to return to its start for the new level.
    advance(17);
    EXPECT_DOUBLE_EQ(bar->fill()->x(), 0);

    // A full glide takes 1200 ms. It is held after 300, so about 900 remain and the 1000 ms after
    // resume() complete it.
    bar->setPercentComplete(100);
    advance(300);
    const double held = bar->fill()->x();
    bar->pause();
    // Time that passes while paused must not count, or the bar would jump ahead on resume.
    advance(500);
    EXPECT_DOUBLE_EQ(bar->fill()->x(), held);
    bar->resume();
    advance(1000);
    EXPECT_DOUBLE_EQ(bar->fill()->x(), 200);
}

}  // namespace

namespace {

// The stage drawn at scale 1 over a white floor.
std::shared_ptr<platform::display::Bitmap> drawn(platform::Runtime& rt) {
    // Larger than the 320 x 480 picture on all sides, so each pixel has a defined colour behind
    // the objects. It stays on the stage afterwards; a caller that draws again has to clear it.
    auto floor = platform::display::Rect::create(-100, -100, 600, 800);
    floor->setFillColor(255, 255, 255);
    rt.stage().root()->insert(floor);
    // The floor is inserted last and would otherwise cover the objects to be drawn.
    floor->toBack();
    auto renderer = platform::Renderer::createSoftware(320, 480);
    // Callers must check for null, which means that no software renderer could be made.
    if (!renderer) return nullptr;
    renderer->draw(rt.stage());
    return renderer->readContent(rt.stage());
}

// Compares red, green and blue, each within the tolerance inclusive; alpha is ignored.
bool near(platform::display::Bitmap::Rgba a, platform::display::Bitmap::Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

}  // namespace

TEST_F(VXStyleTest, GradientsFillTheirRectangleFromTheStylesFirstColourToItsLast) {
    using platform::display::Color;
    using platform::display::GradientDirection;
    struct Case {
        const char* style;
        GradientDirection direction;
    } cases[] = {{"giftShareGradientTop", GradientDirection::Down},
                 {"giftShareGradientBottom", GradientDirection::Up},
                 {"giftShareGradientLeft", GradientDirection::Left},
                 {"giftShareGradientRight", GradientDirection::Right}};
    for (const auto& c : cases) {
        auto g = style_->newGradient(Table::record({{"style", c.style}, {"width", 100}, {"height", 40}}));
        ASSERT_TRUE(g) << c.style;
        ASSERT_TRUE(g->fillGradient()) << c.style;
        // Both ends have the same red and differ in alpha alone, so the gradient fades out instead
        // of changing its hue.
        EXPECT_EQ(g->fillGradient()->from, Color::rgba(163, 0, 0, 255)) << c.style;
        EXPECT_EQ(g->fillGradient()->to, Color::rgba(163, 0, 0, 0)) << c.style;
        EXPECT_EQ(g->fillGradient()->direction, c.direction) << c.style;
        // Its top-left corner at the parent's origin, its position its centre.
        EXPECT_DOUBLE_EQ(g->width(), 100);
        EXPECT_DOUBLE_EQ(g->height(), 40);
        EXPECT_DOUBLE_EQ(g->x(), 50);
        EXPECT_DOUBLE_EQ(g->y(), 20);
    }
    // Without a size: the visible screen's.
    auto full = style_->newGradient(Table::record({{"style", "giftShareGradientTop"}}));
    EXPECT_DOUBLE_EQ(full->width(), vxlibrary::global("screenWidth").asNumber());
    EXPECT_DOUBLE_EQ(full->height(), vxlibrary::global("screenHeight").asNumber());
    // Asks only that an unknown style raises a LibraryError; its wording is left open.
    EXPECT_NE(errorOf([&] {
                  (void)style_->newGradient(Table::record({{"style", "noSuchGradient"}}));
              }),
              "(no error)");

    // Drawn: opaque red at the top fading into the white floor at the bottom.
    auto top = style_->newGradient(
        Table::record({{"style", "giftShareGradientTop"}, {"width", 100}, {"height", 100}}));
    // Centred at 240 with a height of 100, it covers y 190 to 290. The pixels at 191 and 288 are
    // therefore just inside its two ends.
    top->setPosition(160, 240);
    rt().stage().root()->insert(top);
    auto out = drawn(rt());
    ASSERT_TRUE(out);
    EXPECT_TRUE(near(out->pixel(160, 191), {163, 0, 0, 255}, 12));
    EXPECT_TRUE(near(out->pixel(160, 288), {255, 255, 255, 255}, 12));
    const auto middle = out->pixel(160, 240);
    // Green runs from 0 in the opaque red to 255 in the floor, so half cover gives about 128. The
    // wide limits leave room for how the renderer blends.
    EXPECT_GT(middle.g, 60);
    EXPECT_LT(middle.g, 200) << "half way between";
}

TEST_F(VXStyleTest, TheShippedShadowedTextStyleDrawsItsShadowTwoRightAndOneDown) {
    // Text style 3: dark brown over style 4's orange, displaced by (2, 1).
    auto text = style_->newText(Table::record({{"style", 3}, {"label", "ZUU"}}));
    text->setPosition(100, 200);
    rt().stage().root()->insert(text);
    auto out = drawn(rt());
    ASSERT_TRUE(out);
    // The bounding box of the pixels added to it. The minima start above any coordinate of the
    // picture and the maxima below, so the first pixel sets all four.
    struct Box {
        int xMin = 1 << 20, yMin = 1 << 20, xMax = -1, yMax = -1, count = 0;
        void add(int x, int y) {
            xMin = std::min(xMin, x), yMin = std::min(yMin, y), xMax = std::max(xMax, x),
            yMax = std::max(yMax, y);
            ++count;
        }
    } main, shadow;
    for (int y = 0; y < out->height(); ++y)
        for (int x = 0; x < out->width(); ++x) {
            const auto p = out->pixel(x, y);
            // The tolerance is small enough that blended pixels at the glyph edges mostly match
            // neither colour; the two colours are too far apart for one pixel to count as both.
            if (near(p, {45, 23, 7, 255}, 6)) main.add(x, y);
            if (near(p, {205, 127, 55, 255}, 6)) shadow.add(x, y);
        }
    // Without matches both boxes would keep their starting values and the differences below would
    // say nothing, so enough pixels are required first.
    ASSERT_GT(main.count, 20);
    ASSERT_GT(shadow.count, 5) << "the shadow shows beside the text";
    // The shadow is the same glyphs shifted: its right and bottom edges stick out by the offset.
    EXPECT_EQ(shadow.xMax - main.xMax, 2);
    EXPECT_EQ(shadow.yMax - main.yMax, 1);
}

namespace {

using vxlibrary::BorderParams;
using vxlibrary::ButtonParams;
using vxlibrary::ImageParams;
using vxlibrary::TextParams;
using vxlibrary::VXStyle;

// What the tree and a player see of one object alone on the stage: its dump and its pixels.
struct Look {
    std::string tree;
    // Four bytes per pixel, row after row; empty when there was no object or no renderer.
    std::vector<std::uint8_t> pixels;
};

Look lookOf(platform::Runtime& rt, const DisplayObjectRef& object) {
    // The empty pixels make expectSame stop at its first check, so two factories that both return
    // null do not pass as equal.
    if (!object) return {"(none)", {}};
    rt.stage().root()->insert(object);
    // The tree is dumped before drawn() adds the floor, so it describes the object alone.
    Look look{rt.stage().dumpTree(), {}};
    if (auto out = drawn(rt))
        look.pixels.assign(out->pixels(),
                           out->pixels() + static_cast<std::size_t>(out->width()) * out->height() * 4);
    // Removes the object and the floor, so the next look starts from an empty stage.
    rt.stage().root()->removeAll();
    return look;
}

struct VXStyleParamsTest : VXStyleTest {
    // Each struct case beside the record it stands for, built both ways.
    template <typename Params, typename Build>
    void expectSame(const std::vector<std::pair<Params, TableRef>>& cases, Build build) {
        // build is called with a Params and with a TableRef, so it has to accept both. Each look
        // is finished and cleared before the next begins.
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const Look fromStruct = lookOf(rt(), build(cases[i].first));
            const Look fromRecord = lookOf(rt(), build(cases[i].second));
            // Must come before the comparison: two empty pixel arrays are equal and would hide
            // that nothing was drawn.
            ASSERT_FALSE(fromStruct.pixels.empty()) << "case " << i << " draws";
            EXPECT_EQ(fromStruct.tree, fromRecord.tree) << "case " << i;
            EXPECT_TRUE(fromStruct.pixels == fromRecord.pixels) << "case " << i << ": the pixels differ";
        }
    }
};

TEST_F(VXStyleParamsTest, TextsFromParamsAndFromRecordsAreTheSame) {
    // Each pair spells the same text twice. Designated initialisers must follow the order in which
    // the struct declares its fields, while the records are free in theirs. The shadow offset is a
    // separate table on each side, so completing one cannot affect the other.
    const std::vector<std::pair<TextParams, TableRef>> cases = {
        {{}, Table::make()},
        {{.style = 12, .label = "BUY"}, Table::record({{"style", 12}, {"label", "BUY"}})},
        {{.style = 13,
          .label = "Sound",
          .width = 200,
          .align = "left",
          .referencePoint = "topLeft",
          .x = 10,
          .y = 30},
         Table::record({{"style", 13},
                        {"label", "Sound"},
                        {"width", 200},
                        {"align", "left"},
                        {"referencePoint", "topLeft"},
                        {"x", 10},
                        {"y", 30}})},
        {{.style = 10, .label = "0", .width = 50, .align = "center", .x = 160, .y = 240},
         Table::record(
             {{"style", 10}, {"label", "0"}, {"width", 50}, {"align", "center"}, {"x", 160}, {"y", 240}})},
        {{.style = 3, .label = "ZUU", .x = 100, .y = 100},
         Table::record({{"style", 3}, {"label", "ZUU"}, {"x", 100}, {"y", 100}})},
        {{.style = 1,
          .label = "shade",
          .shadowStyle = 4,
          .shadowOffset = Table::record({{"x", 3}, {"y", 3}}),
          .x = 90,
          .y = 90},
         Table::record({{"style", 1},
                        {"label", "shade"},
                        {"shadowStyle", 4},
                        {"shadowOffset", Table::record({{"x", 3}, {"y", 3}})},
                        {"x", 90},
                        {"y", 90}})},
    };
    // The generic lambda is compiled once for each argument type and so reaches both overloads of
    // newText.
    expectSame(cases, [&](const auto& p) { return style_->newText(p); });
}

TEST_F(VXStyleParamsTest, ButtonsFromParamsAndFromRecordsAreTheSame) {
    // One function value serves both forms, so the handler cannot be a source of difference.
    auto onEvent = Value(platform::makeFunction([](const platform::Values&) { return Value(true); }));
    const std::vector<std::pair<ButtonParams, TableRef>> cases = {
        {{}, Table::make()},
        {{.style = 12, .onEvent = onEvent}, Table::record({{"style", 12}, {"onEvent", onEvent}})},
        {{.id = "btPlay", .style = 1, .label = "PLAY!", .x = 100, .y = 400},
         Table::record({{"id", "btPlay"}, {"style", 1}, {"label", "PLAY!"}, {"x", 100}, {"y", 400}})},
        {{.style = 7, .label = "A LONG LABEL", .labelWidth = 60, .labelHeight = 20, .x = 80},
         Table::record(
             {{"style", 7}, {"label", "A LONG LABEL"}, {"labelWidth", 60}, {"labelHeight", 20}, {"x", 80}})},
        {{.style = 6, .y = 30}, Table::record({{"style", 6}, {"y", 30}})},
    };
    expectSame(cases, [&](const auto& p) { return style_->newButton(p); });
    // Giving only onRelease leaves the other fields at their defaults, and the id must still be
    // "bt".
    auto button = style_->newButton(ButtonParams{.style = 12, .onRelease = onEvent});
    EXPECT_EQ(button->id(), Value("bt"));
}

TEST_F(VXStyleParamsTest, BordersFromParamsAndFromRecordsAreTheSame) {
    // The cases leave out position, size or both, so the values that each form fills in are
    // compared along with those given.
    const std::vector<std::pair<BorderParams, TableRef>> cases = {
        {{}, Table::make()},
        {{.style = 4, .width = 280, .height = 90},
         Table::record({{"style", 4}, {"width", 280}, {"height", 90}})},
        {{.style = 8, .width = 320, .height = 420, .x = 160, .y = 270},
         Table::record({{"style", 8}, {"width", 320}, {"height", 420}, {"x", 160}, {"y", 270}})},
        {{.style = 10, .width = 320}, Table::record({{"style", 10}, {"width", 320}})},
    };
    expectSame(cases, [&](const auto& p) { return style_->newBorder(p); });
}

TEST_F(VXStyleParamsTest, ImagesFromParamsAndFromRecordsAreTheSame) {
    const Value sheet = "assets/General/General-sheet.png", info = "assets.General.General-sheet";
    const std::vector<std::pair<ImageParams, TableRef>> cases = {
        {{.name = "coin1", .imageSheet = sheet, .sheetInfo = info},
         Table::record({{"name", "coin1"}, {"imageSheet", sheet}, {"sheetInfo", info}})},
        {{.name = "coin1", .imageSheet = sheet, .sheetInfo = info, .color = Table::list({255, 0, 0, 255})},
         Table::record({{"name", "coin1"},
                        {"imageSheet", sheet},
                        {"sheetInfo", info},
                        {"color", Table::list({255, 0, 0, 255})}})},
        {{.name = "box_holder", .imageSheet = sheet, .sheetInfo = info, .useNimboMetatable = true},
         Table::record({{"name", "box_holder"},
                        {"imageSheet", sheet},
                        {"sheetInfo", info},
                        {"useNimboMetatable", true}})},
    };
    expectSame(cases, [&](const auto& p) {
        DisplayObjectRef image;
        // The record form takes a Value and the struct form the struct itself. In a generic lambda
        // the branch not chosen is not compiled for that type, so each call only has to fit its
        // own argument.
        if constexpr (std::is_same_v<std::decay_t<decltype(p)>, TableRef>)
            image = style_->newImage(Value(p));
        else
            image = style_->newImage(p);
        // Moved into the middle of the picture, as neither form is given a position. A null image
        // is passed on for expectSame to report.
        if (image) image->setPosition(160, 240);
        return image;
    });
    EXPECT_EQ(style_->newImage(ImageParams{.name = "x"}), nullptr) << "neither a frame nor a file";
}

TEST_F(VXStyleParamsTest, TheDefaultParamsAreTheRecordFormsDefaults) {
    const double cx = vxlibrary::global("centerX").asNumber(), cy = vxlibrary::global("centerY").asNumber();
    auto text = VXStyle::recordOf(TextParams{});
    EXPECT_EQ(text->get("style"), Value(1));
    EXPECT_EQ(text->get("label"), Value(""));
    EXPECT_EQ(text->get("referencePoint"), Value("center"));
    EXPECT_EQ(text->get("x"), Value(0));
    EXPECT_EQ(text->get("y"), Value(0));
    // has() tells an absent field from one holding an empty value. The three are joined, so one
    // present field is enough to fail.
    EXPECT_FALSE(text->has("align") || text->has("width") || text->has("shadowStyle")) << "absent, not empty";
    auto button = VXStyle::recordOf(ButtonParams{});
    EXPECT_EQ(button->get("id"), Value("bt"));
    EXPECT_EQ(button->get("style"), Value(1));
    // The record leaves x out because its default depends on the screen; the factory fills it in,
    // as checked below.
    EXPECT_FALSE(button->has("x") || button->has("onEvent"));
    EXPECT_EQ(VXStyle::recordOf(BorderParams{})->get("style"), Value(1));
    EXPECT_FALSE(VXStyle::recordOf(ImageParams{})->has("useNimboMetatable"));

    // The factories place what the struct leaves open where their record forms do.
    EXPECT_DOUBLE_EQ(style_->newButton(ButtonParams{})->x(), cx);
    EXPECT_DOUBLE_EQ(style_->newButton(ButtonParams{})->y(), cy);
    auto border = style_->newBorder(BorderParams{});
    EXPECT_DOUBLE_EQ(border->x(), cx);
    EXPECT_DOUBLE_EQ(border->width(), vxlibrary::global("screenWidth").asNumber());
    // Unlike a button or a border, a text without a position goes to 0 and not to the screen's
    // centre.
    EXPECT_DOUBLE_EQ(style_->newText(TextParams{.label = "a"})->x(), 0);
}

}  // namespace
