/*
 * Builds the style sheet that the screens draw from: tables for texts, backgrounds, borders,
 * buttons, boxes and more, each published as a global of its own and gathered under a category
 * name in configVXStyle. Styles mostly hold descriptions, not pictures: a frame is a name plus its
 * sheet, and mirrored or drawn images are functions that make the image when called. Styles refer
 * to one another by key, a number or a name, so a key and its users must change together. load()
 * installs the fonts first, reads the resource paths and screen edges from globals, starts the
 * slow image and font work early and then builds and publishes the tables.
 */
#include "config/VXStyleConfig.hpp"

#include <string>
#include <utility>
#include <vector>

#include "platform/display/Circle.hpp"
#include "platform/display/Font.hpp"
#include "platform/display/RoundedRect.hpp"
#include "platform/display/Text.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace config::VXStyleConfig {

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::publish;
using vxlibrary::requireGlobal;

namespace {

// An alias, not a file name: installFonts ties it to a real font file, and until that has run the
// name stands for nothing this code has set up.
constexpr const char* kFont = "kronika";
// The size of sheet buttons that ask for no other. load() opens the font at this same size ahead
// of time, which is why both places share the constant.
constexpr double kButtonFontSize = 16;

// A list read by position from 1: red, green, blue, alpha, on a scale up to 255. Without a fourth
// argument the colour is opaque. Each call makes a new table, so a style can have its colour
// edited without changing another's.
TableRef rgba(double r, double g, double b, double a = 255) {
    return Table::list({r, g, b, a});
}

TableRef offset(double x, double y) {
    return Table::record({{"x", x}, {"y", y}});
}

// The two shadow fields are left out altogether when not given, so their presence tells whether a
// text has a shadow. shadowStyle is the key of another text style, as a number or a name, and not
// a style table.
TableRef text(double size, TableRef color, Value shadowStyle = {}, TableRef shadowOffset = nullptr) {
    auto t = Table::record({{"font", kFont}, {"size", size}, {"color", std::move(color)}});
    if (!shadowStyle.isNil()) t->set("shadowStyle", std::move(shadowStyle));
    if (shadowOffset) t->set("shadowOffset", std::move(shadowOffset));
    return t;
}

// Locations of the two shared sheets. For each, the image is a file path and the info is the name
// of the module describing its frames; they belong together and have to be passed as a pair.
struct Sheets {
    std::string generalImage, generalInfo, tilesImage, tilesInfo;
};

// A description that costs no image work. The picture is made later, from these three fields.
TableRef frame(const std::string& image, const std::string& info, const char* name) {
    return Table::record({{"name", name}, {"imageSheet", image}, {"sheetInfo", info}});
}

// The alpha in the colour counts: with 0 the background can't be seen but still has its size.
TableRef colourBackground(TableRef color, double w, double h) {
    return Table::record({{"color", std::move(color)}, {"width", w}, {"height", h}});
}

// An image operation: the frame through VXStyle, mirrored by the scales given.
Value mirrored(TableRef descriptor, double xScale, double yScale) {
    // Captures the descriptor and scales and does the work when the style is used.
    // VXStyle::current() is thus asked at that moment, not while the sheet is being built. A scale
    // of -1 flips that axis: (1, -1) turns a top edge into a bottom edge, (-1, 1) a left edge into
    // a right one.
    return Value(platform::makeFunction([descriptor, xScale, yScale](const platform::Values&) -> Value {
        auto image = vxlibrary::VXStyle::current()->newImage(Value(descriptor));
        // Without an image there is nothing to scale, and the null result is handed on to the
        // caller.
        if (image) image->setScale(xScale, yScale);
        return Value(image);
    }));
}

// A drawn image: the page dots and the level bar's strips have no frame of their own.
Value dot(double radius, TableRef fill) {
    // Each call creates a new circle, so one style value can supply several dots on the screen at
    // once. The fill table is captured by reference, and its alpha is not used.
    return Value(platform::makeFunction([radius, fill](const platform::Values&) -> Value {
        auto c = platform::display::Circle::create(0, 0, radius);
        c->setFillColor(fill->at(1).asNumber(), fill->at(2).asNumber(), fill->at(3).asNumber());
        c->setStrokeColor(255, 255, 255);
        c->setStrokeWidth(1);
        return Value(c);
    }));
}

Value strip(double w, double h, TableRef fill, TableRef stroke) {
    // Like the dot, a function that makes a new shape per call.
    return Value(platform::makeFunction([w, h, fill, stroke](const platform::Values&) -> Value {
        // Starting at minus half the size puts the centre at the origin, and a corner radius of
        // half the height makes the ends round: 124 by 16 starts at (-62, -8) with a radius of 8.
        auto r = platform::display::RoundedRect::create(-w / 2, -h / 2, w, h, h / 2);
        r->setFillColor(fill->at(1).asNumber(), fill->at(2).asNumber(), fill->at(3).asNumber());
        // A null stroke leaves the outline out, as for the level bar's fill.
        if (stroke) {
            r->setStrokeColor(stroke->at(1).asNumber(), stroke->at(2).asNumber(), stroke->at(3).asNumber());
            r->setStrokeWidth(2);
        }
        return Value(r);
    }));
}

// A shadow drawn at another size than its text does not lie under it: it smears the text with a
// second, offset copy. Each text whose shadow style has another size gets a shadow style of its own,
// the shared shadow's colour at the text's size.
void sizeShadows(Table& styles) {
    // New shadow styles are held back here until the loop is over, so the table doesn't grow while
    // its styles are being visited.
    std::vector<std::pair<Value, TableRef>> made;
    for (const Value& key : styles.keys()) {
        TableRef style = styles.get(key).tableOr();
        if (!style || !style->has("shadowStyle")) continue;
        TableRef shadow = styles.get(style->get("shadowStyle")).tableOr();
        // Nothing to do when the named shadow style doesn't exist or already has the text's size.
        // giftPopUpTitle at 24 names a shadow of 25 and gets its own; style 5 at 25 names the same
        // shadow and keeps it.
        if (!shadow || shadow->get("size").numberOr(0) == style->get("size").numberOr(0)) continue;
        // The key decides the name: "levelUpTitle" gives "levelUpTitleShadow", while a number key
        // such as 3 would give "text3Shadow". A style that already has such a name would be
        // replaced by the final loop.
        const std::string name =
            (key.isString() ? key.asString() : "text" + std::to_string(static_cast<int>(key.numberOr(0)))) +
            "Shadow";
        // The colour is the shared shadow's own table, not a copy, so a later edit of that table
        // shows in both shadows.
        auto own = text(style->get("size").numberOr(0), shadow->get("color").tableOr());
        // text() has filled in the default font; the shared shadow's font replaces it so that a
        // shadow set in another face keeps that face.
        own->set("font", shadow->get("font"));
        // From here on the text names its own shadow. The shared style is left as it was for the
        // others that use it.
        style->set("shadowStyle", name);
        made.emplace_back(Value(name), own);
    }
    for (auto& [name, style] : made) styles.set(name, Value(style));
}

// Keys are partly numbers and partly names because the screens ask for styles both ways. The
// entries can be set in any order, since shadow keys are not resolved until sizeShadows runs at
// the end.
TableRef textStyles() {
    // A function and not one shared table, so the styles using this brown each get a colour list
    // of their own.
    const auto dark = [] { return rgba(45, 23, 7); };
    auto t = Table::make();
    t->set(1, text(20, rgba(0, 0, 0)));
    t->set("hudLevelBar", text(15, rgba(176, 51, 0)));
    // The third argument is the key of the shadow, style 4 on the next line, and not a size. Both
    // are at 17, so sizeShadows leaves the pair alone.
    t->set(3, text(17, dark(), 4, offset(2, 1)));
    t->set(4, text(17, rgba(205, 127, 55)));
    t->set(5, text(25, dark(), "hudTitleHeaderTextShadow", offset(2, 1)));
    // Has the values of style 5 under a name, in a separate table. A change meant for both has to
    // be made twice.
    t->set("hudTitleHeaderText", text(25, dark(), "hudTitleHeaderTextShadow", offset(2, 1)));
    // Keep this at the size of hudTitleHeaderText. If they differed, sizeShadows would make a
    // style for that text under this very name and so replace the shadow that style 5 and
    // giftPopUpTitle also refer to.
    t->set("hudTitleHeaderTextShadow", text(25, rgba(206, 127, 56)));
    // Style 7 is the shadow of this one, at the same size of 15.
    t->set(6, text(15, rgba(0, 0, 0), 7, offset(1, 1)));
    t->set(7, text(15, rgba(251, 79, 79)));
    t->set(8, text(18, rgba(55, 26, 12)));
    t->set(9, text(15, rgba(84, 47, 20)));
    t->set(10, text(19, rgba(255, 227, 13)));
    t->set(11, text(15, rgba(176, 51, 0)));
    t->set(12, text(15, rgba(55, 26, 12)));
    t->set(13, text(23, rgba(0, 0, 0)));
    t->set(14, text(13, rgba(176, 51, 0)));
    t->set(15, text(26, rgba(0, 0, 0)));
    t->set(16, text(23, rgba(105, 52, 18)));
    t->set(17, text(18, rgba(0, 0, 0)));
    t->set(18, text(15, rgba(0, 0, 0)));
    t->set(19, text(18, rgba(0, 0, 0)));
    t->set(20, text(24, rgba(255, 229, 74)));
    t->set(21, text(14, rgba(200, 0, 50)));

    // The styles the screens name whose values are ours.
    t->set("basketLabelTime", text(24, rgba(255, 229, 74), "darkOutline", offset(1, 1)));
    t->set("whackLabelTime", text(24, rgba(255, 229, 74), "darkOutline", offset(1, 1)));
    t->set("whackLabelScoreBig", text(30, rgba(255, 255, 255), "darkOutline", offset(2, 2)));
    t->set("whackLabelScoreNormal", text(20, rgba(255, 255, 255), "darkOutline", offset(1, 1)));
    // At 24 this fits the two time labels as it is. The users at 30, 20, 22, 26 and 40 each
    // receive their own copy from sizeShadows, so changing the size here matters to the time
    // labels, while a change of colour reaches them all.
    t->set("darkOutline", text(24, rgba(45, 23, 7)));
    t->set("giftPopUpTitle", text(24, dark(), "hudTitleHeaderTextShadow", offset(2, 1)));
    t->set("giftPopUpCoins", text(22, rgba(255, 229, 74), "darkOutline", offset(1, 1)));
    t->set("giftPopUpDescription", text(15, rgba(55, 26, 12)));
    t->set("giftShareFacebookTitleLabel", text(20, rgba(255, 255, 255)));
    t->set("giftShareFacebookLabel", text(14, rgba(255, 255, 255)));
    t->set("identificationBalloonText", text(14, rgba(55, 26, 12)));
    t->set("identificationInfoFieldTitle", text(13, rgba(176, 51, 0)));
    t->set("identificationInfoFieldValue", text(16, rgba(35, 190, 255)));
    t->set("identificationTagText", text(14, rgba(55, 26, 12)));
    t->set("levelUpTitle", text(26, rgba(255, 229, 74), "darkOutline", offset(2, 2)));
    t->set("levelUpLevel", text(40, rgba(255, 255, 255), "darkOutline", offset(2, 2)));
    t->set("levelUpDescription", text(15, rgba(55, 26, 12)));
    t->set("levelUpUnlockedItems", text(14, rgba(176, 51, 0)));
    t->set("photoFrameTitle", text(20, rgba(55, 26, 12)));
    t->set("photoFrameCaption", text(14, rgba(84, 47, 20)));
    t->set("pictureFrameLevel", text(16, rgba(176, 51, 0)));
    t->set("picturePopUpMessage", text(16, rgba(55, 26, 12)));
    t->set("skinTitleText", text(18, rgba(55, 26, 12)));
    t->set("warningPopUpTitle", text(22, rgba(200, 0, 50)));
    t->set("warningPopUpDescription", text(15, rgba(55, 26, 12)));
    // Has to follow the last entry, because it looks up texts and shadows in the finished table.
    // With the sizes above it adds six styles: five from darkOutline and giftPopUpTitleShadow.
    sizeShadows(*t);
    return t;
}

// sw and sh are the screen's size, so these backgrounds cover the screen; the gift share
// background is the exception with a fixed square of 240.
TableRef backgroundStyles(const Sheets& s, double sw, double sh) {
    auto b = Table::make();
    // An alpha of 200 lets the screen behind show through darkly, whereas the next three are fully
    // transparent and keep just their size.
    b->set(2, colourBackground(rgba(0, 0, 0, 200), sw, sh));
    b->set(3, colourBackground(rgba(0, 0, 0, 0), sw, sh));
    b->set("cellItemsBackground", colourBackground(rgba(0, 0, 0, 0), sw, sh));
    b->set("listItemsBackground", colourBackground(rgba(0, 0, 0, 0), sw, sh));
    b->set("minigameColorBackground", colourBackground(rgba(80, 212, 255), sw, sh));
    b->set("minigameColorBottomBackground", colourBackground(rgba(40, 126, 15), sw, sh));
    // Has a tiled flag and an image instead of a colour, so code that reads backgrounds can't
    // count on a color field. The snow version differs in its frame alone.
    b->set("minigameTiledBackground",
           Table::record({{"tiled", true},
                          {"image", frame(s.tilesImage, s.tilesInfo, "bg_bot_minigame")},
                          {"width", sw},
                          {"height", 0}}));
    b->set("minigameSnowColorBackground", colourBackground(rgba(102, 234, 255), sw, sh));
    b->set("minigameSnowColorBottomBackground", colourBackground(rgba(164, 223, 247), sw, sh));
    b->set("minigameSnowTiledBackground",
           Table::record({{"tiled", true},
                          {"image", frame(s.tilesImage, s.tilesInfo, "bg_xmas1")},
                          {"width", sw},
                          {"height", 0}}));
    b->set("giftShareBackground", colourBackground(rgba(206, 14, 14), 240, 240));
    return b;
}

// Four gradients of one red, from opaque to fully transparent, that differ in orientation alone.
// The top one runs down and the bottom one up, while left and right carry their own side's name.
TableRef gradientStyles() {
    auto g = Table::make();
    for (auto [key, orientation] :
         {std::pair{"giftShareGradientTop", "down"}, std::pair{"giftShareGradientBottom", "up"},
          std::pair{"giftShareGradientLeft", "left"}, std::pair{"giftShareGradientRight", "right"}})
        g->set(key, Table::record({{"initialColor", rgba(163, 0, 0, 255)},
                                   {"finalColor", rgba(163, 0, 0, 0)},
                                   {"orientation", orientation}}));
    return g;
}

// One edge or corner of a border. The image is set last and would win over an "image" among the
// extra fields. It may be a frame description or a function that makes the image, so users of a
// part must accept both.
TableRef part(Value image, std::initializer_list<std::pair<Value, Value>> more = {}) {
    auto p = Table::record(more);
    p->set("image", std::move(image));
    return p;
}

// A border style names the edges and corners it has; parts that are not drawn are absent instead
// of empty. Boxes refer to these styles by key, so 6, 8 and "pictureInnerFrame" must stay in step
// with boxStyles.
TableRef borderStyles(const Sheets& s) {
    // Border art comes from the Tiles sheet, so a frame name is enough here.
    auto tile = [&](const char* name) { return Value(frame(s.tilesImage, s.tilesInfo, name)); };
    auto b = Table::make();
    b->set(1, Table::record({{"topBorder", part(tile("hud_topmid"),
                                                {{"tiled", true}, {"insetLeft", 86}, {"insetRight", 86}})},
                             {"topLeftCorner", part(tile("hud_topleft"))},
                             {"topRightCorner", part(tile("hud_topright"))}}));
    // Five bottom edges that differ in their frame alone. The keys mix numbers and names, hence
    // the Value in the pair; the first pair spells out its types and the braced ones after it take
    // them over.
    for (auto [key, name] : {std::pair<Value, const char*>{2, "hud_botmid_kitchen"},
                             {3, "hud_botmid_standard"},
                             {"bathroomBottom", "hud_botmid_bathroom"},
                             {"gameRoomBottom", "hud_botmid_gameroom"},
                             {"laboratoryBottom", "hud_botmid_laboratory"}})
        b->set(key, Table::record({{"bottomBorder", part(tile(name), {{"tiled", true}})}}));
    b->set(4, Table::record({{"topBorder", part(tile("box_list_mid"),
                                                {{"tiled", true}, {"insetLeft", 86}, {"insetRight", 86}})},
                             {"topLeftCorner", part(tile("box_list_left"))},
                             {"topRightCorner", part(tile("box_list_right"))}}));
    b->set(5, Table::record({{"topBorder", part(tile("hud_slide_topmid"),
                                                {{"tiled", true}, {"insetLeft", 128}, {"insetRight", 128}})},
                             {"topLeftCorner", part(tile("hud_slide_topleft"))},
                             {"topRightCorner", part(tile("hud_slide_topright"))}}));

    // Three frames make the whole box border: the top edge, the left edge and the top left corner.
    // The opposite sides are the same frames mirrored, so new art for one side changes the other
    // as well.
    auto edgeTop = frame(s.tilesImage, s.tilesInfo, "box_border_top");
    auto edgeLeft = frame(s.tilesImage, s.tilesInfo, "box_border_left");
    auto corner = frame(s.tilesImage, s.tilesInfo, "box_corner_topleft");
    // The sides are scaled, not tiled, with the same insets on both ends. The scales follow the
    // position: -1 across for what stands on the right, -1 down for what stands at the bottom, and
    // both for the bottom right corner.
    b->set(
        6,
        Table::record({
            {"topBorder", part(Value(edgeTop), {{"scaled", true}, {"insetLeft", 86}, {"insetRight", 86}})},
            {"bottomBorder",
             part(mirrored(edgeTop, 1, -1), {{"scaled", true}, {"insetLeft", 86}, {"insetRight", 86}})},
            {"leftBorder", part(Value(edgeLeft), {{"scaled", true}, {"insetTop", 86}, {"insetBottom", 86}})},
            {"rightBorder",
             part(mirrored(edgeLeft, -1, 1), {{"scaled", true}, {"insetTop", 86}, {"insetBottom", 86}})},
            {"topLeftCorner", part(Value(corner))},
            {"topRightCorner", part(mirrored(corner, -1, 1))},
            {"bottomLeftCorner", part(mirrored(corner, 1, -1))},
            {"bottomRightCorner", part(mirrored(corner, -1, -1))},
        }));
    // Grass at the two sides, with no top, bottom or corners; the insets of 0 therefore leave no
    // room at the ends.
    b->set(7, Table::record({{"leftBorder", part(tile("minigame_grassleft"),
                                                 {{"tiled", true}, {"insetTop", 0}, {"insetBottom", 0}})},
                             {"rightBorder", part(tile("minigame_grassright"),
                                                  {{"tiled", true}, {"insetTop", 0}, {"insetBottom", 0}})}}));
    // Same layout as border 6, but with a frame for each of the eight parts, so nothing is
    // mirrored here and each side can have its own drawing.
    b->set(8, Table::record({
                  {"topBorder",
                   part(tile("minigame_ice_top"), {{"scaled", true}, {"insetLeft", 64}, {"insetRight", 64}})},
                  {"bottomBorder",
                   part(tile("minigame_ice_bot"), {{"scaled", true}, {"insetLeft", 64}, {"insetRight", 64}})},
                  {"leftBorder", part(tile("minigame_ice_left"),
                                      {{"scaled", true}, {"insetTop", 64}, {"insetBottom", 64}})},
                  {"rightBorder", part(tile("minigame_ice_right"),
                                       {{"scaled", true}, {"insetTop", 64}, {"insetBottom", 64}})},
                  {"topLeftCorner", part(tile("minigame_ice_bordertopleft"))},
                  {"topRightCorner", part(tile("minigame_ice_bordertopright"))},
                  {"bottomLeftCorner", part(tile("minigame_ice_borderbotleft"))},
                  {"bottomRightCorner", part(tile("minigame_ice_borderbotright"))},
              }));
    // Open at the top: the sides have an inset at the bottom alone, where the two corners are.
    b->set(9, Table::record({
                  {"bottomBorder",
                   part(tile("hud_border_bot"), {{"tiled", true}, {"insetLeft", 104}, {"insetRight", 104}})},
                  {"leftBorder", part(tile("hud_border_left"), {{"tiled", true}, {"insetBottom", 84}})},
                  {"rightBorder", part(tile("hud_border_right"), {{"tiled", true}, {"insetBottom", 84}})},
                  {"bottomLeftCorner", part(tile("hud_corner_botleft"))},
                  {"bottomRightCorner", part(tile("hud_corner_botright"))},
              }));
    // The minigame HUDs' top bar across the screen: the screen frame's bottom edge turned over.
    b->set(10, Table::record(
                   {{"topBorder", part(mirrored(frame(s.tilesImage, s.tilesInfo, "hud_border_bot"), 1, -1),
                                       {{"tiled", true}, {"insetLeft", 86}, {"insetRight", 86}})},
                    {"topLeftCorner", part(tile("hud_minigame_topleft"))},
                    {"topRightCorner", part(tile("hud_minigame_topright"))}}));
    // The frame around a picture, reached by name from the pictureFrameBox style.
    b->set(
        "pictureInnerFrame",
        Table::record({
            {"topBorder",
             part(tile("photoframe_border_top"), {{"tiled", true}, {"insetLeft", 86}, {"insetRight", 86}})},
            {"bottomBorder",
             part(tile("photoframe_border_bot"), {{"tiled", true}, {"insetLeft", 86}, {"insetRight", 86}})},
            {"leftBorder",
             part(tile("photoframe_border_left"), {{"tiled", true}, {"insetTop", 86}, {"insetBottom", 86}})},
            {"rightBorder",
             part(tile("photoframe_border_right"), {{"tiled", true}, {"insetTop", 86}, {"insetBottom", 86}})},
            {"topLeftCorner", part(tile("photoframe_corner_topleft"))},
            {"topRightCorner", part(tile("photoframe_corner_topright"))},
            {"bottomLeftCorner", part(tile("photoframe_corner_botleft"))},
            {"bottomRightCorner", part(tile("photoframe_corner_botright"))},
        }));
    return b;
}

// Two families of buttons share this table: sheet buttons name two frames of a sheet, drawn ones
// give two colours and a size. Later lines take a finished style and overwrite single fields, so
// those lines have to stay after the call that makes the style.
TableRef buttonStyles(const Sheets& s) {
    // The label's colours at rest and while pressed.
    auto label = [](TableRef rest, TableRef down) {
        return Table::record({{"default", std::move(rest)}, {"over", std::move(down)}});
    };
    // The frames come from the General sheet unless the caller replaces the sheet afterwards, as
    // roomButton does.
    auto sheetButton = [&](const char* rest, const char* down, double fontSize = kButtonFontSize) {
        return Table::record({{"imageSheet", s.generalImage},
                              {"sheetInfo", s.generalInfo},
                              {"defaultImage", rest},
                              {"overImage", down},
                              {"font", kFont},
                              {"fontSize", fontSize},
                              {"labelColor", label(rgba(255, 255, 255), rgba(235, 235, 235))},
                              {"emboss", true}});
    };
    // For art that follows the naming rule: "bt_style1" gives the frames bt_style1_notpressed and
    // bt_style1_pressed. Frames named otherwise, such as the arrows, go to sheetButton directly.
    auto pair = [&](const std::string& stem, double fontSize = kButtonFontSize) {
        const std::string rest = stem + "_notpressed", down = stem + "_pressed";
        return sheetButton(rest.c_str(), down.c_str(), fontSize);
    };
    // Starts with a transparent outline and without label fields; price and share buttons put
    // their own outline and font on top.
    auto drawn = [](double w, double h, TableRef rest, TableRef down) {
        return Table::record({{"defaultColor", std::move(rest)},
                              {"overColor", std::move(down)},
                              {"strokeColor", rgba(0, 0, 0, 0)},
                              {"width", w},
                              {"height", h}});
    };
    auto b = Table::make();
    b->set(1, pair("bt_style1"));
    b->set(2, pair("bt_style2", 18));
    b->set(3, sheetButton("bt_checkbox_pressed", "bt_checkbox_notpressed"));  // a switch that is on
    b->set(4, sheetButton("bt_checkbox_notpressed", "bt_checkbox_pressed"));  // and off
    b->set(5, pair("bt_getit"));
    b->set(6, pair("bt_close"));
    // The label gets a small font, one brown for both states and an offset of 28. The style is
    // changed before it is stored, which works because pair() returned a table of its own.
    auto category = pair("box_category", 12);
    category->set("labelColor", label(rgba(55, 26, 12), rgba(55, 26, 12)));
    category->set("emboss", false);
    category->set("yOffset", 28);
    b->set(7, category);
    b->set(8, sheetButton("arrowleft", "arrowleft_pressed"));
    b->set(9, sheetButton("arrowright", "arrowright_pressed"));
    b->set(10, sheetButton("arrowleft_food", "arrowleft_food_pressed"));
    b->set(11, sheetButton("arrowright_food", "arrowright_food_pressed"));
    b->set(12, pair("bt_buyfood"));
    b->set(13, pair("bt_back"));
    // The purchase buttons are drawn, sized to stand inside a shop row or the screen's edge with a
    // coin and the price (the screens set the coin beside the label): the shop rows' unlock button
    // purple (the screens lay the key over its left), their buy button green; the catalogue's buy
    // button green, grey while the item is locked.
    auto priceButton = [&](double w, double h, TableRef rest, TableRef down, TableRef rim) {
        auto made = drawn(w, h, std::move(rest), std::move(down));
        // Just under half the height: a radius of exactly half leaves spurs of the rim at the ends.
        made->set("cornerRadius", h * 0.45);
        // Replaces the transparent outline that drawn() set, so the rim becomes visible.
        made->set("strokeColor", std::move(rim));
        made->set("strokeWidth", 2);
        made->set("font", kFont);
        made->set("fontSize", 16);
        made->set("labelColor", label(rgba(255, 255, 255), rgba(235, 235, 235)));
        made->set("emboss", true);
        return made;
    };
    // At 40 high the corner radius comes to 18, a little under the 20 that would be half the
    // height; the taller buttons of 48 further down get 21.6 instead of 24.
    b->set(14, priceButton(112, 40, rgba(154, 106, 216), rgba(120, 80, 180), rgba(86, 52, 138)));
    b->set(15, priceButton(96, 40, rgba(92, 196, 92), rgba(64, 158, 64), rgba(40, 110, 40)));
    b->set(16, pair("bt_pause"));
    // The rooms' own buttons and selector arrows come from each room's own sheet.
    auto roomButton = [&](int room, const std::string& rest, const std::string& down) {
        // Takes the common style and then points it at the room's own sheet. Room 4 gives the file
        // assets/ScreenRoom4/ScreenRoom4-sheet.png and the module
        // assets.ScreenRoom4.ScreenRoom4-sheet. Both fields must be replaced together, or the
        // frame names would be looked up in the wrong sheet.
        auto made = sheetButton(rest.c_str(), down.c_str());
        const std::string name = "ScreenRoom" + std::to_string(room);
        made->set("imageSheet", "assets/" + name + "/" + name + "-sheet.png");
        made->set("sheetInfo", "assets." + name + "." + name + "-sheet");
        return made;
    };
    // pair() for a room's sheet, with the same naming rule for the two frames.
    auto roomPair = [&](int room, const std::string& stem) {
        return roomButton(room, stem + "_notpressed", stem + "_pressed");
    };
    b->set(17, roomPair(4, "bt_potion"));
    b->set(18, roomPair(2, "bt_closet"));
    b->set(19, roomPair(2, "bt_light"));
    b->set(20, roomPair(2, "bt_menu"));
    // Made from the same frames as style 24, but by a call of its own: the loop below edits 22 in
    // place, and 24 must keep the standard label.
    b->set(22, pair("box_item"));
    // The same frame for both states, so a locked cell doesn't change its look when pressed.
    b->set(23, sheetButton("box_item_locked", "box_item_locked"));
    b->set(24, pair("box_item"));
    b->set(25, pair("box_item_selected"));
    // The catalogue's category cells: the label under the category's icon, in the panel's brown.
    for (double cell : {22.0, 23.0}) {
        // Fetches the stored table itself, so the settings below change the style in place. Styles
        // 22 and 23 have to be set before this loop; a missing one would leave no table to edit.
        TableRef style = b->get(cell).asTable();
        style->set("fontSize", 11);
        style->set("yOffset", 31);
        style->set("emboss", false);
        style->set("labelColor", label(rgba(55, 26, 12), rgba(55, 26, 12)));
    }
    b->set(26, priceButton(112, 48, rgba(92, 196, 92), rgba(64, 158, 64), rgba(40, 110, 40)));
    // A fractional key next to its unlocked partner 26, in the same size so that one can take the
    // other's place. It has to be asked for as 26.1 exactly. Rest and pressed colours are equal,
    // so the button shows no reaction.
    b->set(26.1, priceButton(112, 48, rgba(154, 164, 174), rgba(154, 164, 174), rgba(98, 106, 116)));
    b->set(27, pair("bt_getit2"));
    // Fully transparent in both states but still 60 by 60, which gives a touch area without a
    // picture.
    b->set("invisibleButton", drawn(60, 60, rgba(0, 0, 0, 0), rgba(0, 0, 0, 0)));
    b->set("hiddenButton", drawn(60, 60, rgba(0, 0, 0, 0), rgba(0, 0, 0, 0)));
    b->set("cameraButton", pair("bt_camera"));
    b->set("editBackgroundButton", pair("bt_editback"));
    // Drawn: the sheet has no blank button small enough to stand beside a centred OK or RETRY inside
    // a 312-wide box's frame; as tall as they are and lettered as they are.
    auto share = drawn(68, 44, rgba(90, 180, 70), rgba(60, 140, 50));
    // A fixed radius, well under half of the height of 44, so the corners are round but the sides
    // stay straight, unlike the price buttons.
    share->set("cornerRadius", 12);
    share->set("strokeColor", rgba(40, 100, 30));
    share->set("strokeWidth", 2);
    share->set("font", kFont);
    share->set("fontSize", 15);
    share->set("labelColor", label(rgba(255, 255, 255), rgba(235, 235, 235)));
    b->set("shareButton", share);
    // Shares its frames with style 1 but is a separate table, as are the other named buttons built
    // from bt_style1, so a popup's button can be restyled alone.
    b->set("giftPopUpButton", pair("bt_style1"));
    b->set("changeNameButton", pair("bt_style1", 14));
    b->set("mailPictureButton", pair("bt_style1", 14));
    b->set("savePictureButton", pair("bt_style1", 14));
    b->set("minigamesButton", roomPair(1, "bt_minigames"));
    b->set("newCharacter", roomPair(5, "bt_newzuu"));
    b->set("idButton", roomPair(5, "bt_zuuid"));
    b->set("warningConfirmButton", pair("bt_style1"));
    b->set("warningCancelButton", pair("bt_warning"));
    b->set("warningBuyButton", pair("bt_style1"));
    // Ties the name used in the style key to the room number whose sheet holds the arrows and to
    // the ending of the arrow frames. The number is that of the sheet, so the bathroom's arrows
    // come from ScreenRoom4.
    const struct {
        const char* style;
        int room;
        const char* arrows;
    } selectors[] = {{"gameRoom", 1, "games"}, {"bathroom", 4, "remedy"}, {"laboratory", 5, "zuus"}};
    for (const auto& sel : selectors) {
        // The first row gives gameRoomSelectorLeft with the frames arrowleft_games and
        // arrowleft_games_pressed from ScreenRoom1. The frame at rest has no ending of its own, so
        // roomPair with its "_notpressed" would not find it.
        const std::string left = std::string("arrowleft_") + sel.arrows,
                          right = std::string("arrowright_") + sel.arrows;
        b->set(std::string(sel.style) + "SelectorLeft", roomButton(sel.room, left, left + "_pressed"));
        b->set(std::string(sel.style) + "SelectorRight", roomButton(sel.room, right, right + "_pressed"));
    }
    // Activity numbers in the style names start at 1 and the array at 0, hence the i - 1 below. A
    // fourth activity needs both a new name here and a higher loop bound.
    const char* activities[] = {"bt_ball", "bt_rope", "bt_elastic"};
    for (int i = 1; i <= 3; ++i) {
        // For i = 2 this gives gameRoomActivity2Enabled with the bt_rope frames of ScreenRoom1.
        b->set("gameRoomActivity" + std::to_string(i) + "Enabled", roomPair(1, activities[i - 1]));
        // The disabled look is the same for the three activities and comes from the General sheet,
        // not the room's.
        b->set("gameRoomActivity" + std::to_string(i) + "Disabled",
               sheetButton("box_item_locked", "box_item_locked"));
    }
    return b;
}

// The border field is a key into the border styles, so a box's fill and its frame are defined
// apart and joined by that key.
TableRef boxStyles() {
    // The same distance on all four sides.
    auto inset = [](double v) {
        return Table::record({{"left", v}, {"top", v}, {"right", v}, {"bottom", v}});
    };
    auto b = Table::make();
    b->set(1, Table::record({{"color", rgba(255, 244, 214)}, {"inset", inset(12)}, {"border", 6}}));
    b->set(2, Table::record({{"color", rgba(255, 250, 236)}, {"inset", inset(12)}, {"border", 6}}));
    // Has the ice frame, border 8, and a wider inset than the two boxes with border 6.
    b->set(3, Table::record({{"color", rgba(205, 240, 255)}, {"inset", inset(16)}, {"border", 8}}));
    b->set("pictureFrameBox",
           Table::record(
               {{"color", rgba(255, 255, 255)}, {"inset", inset(18)}, {"border", "pictureInnerFrame"}}));
    return b;
}

// The vertical lists take the screen's top and bottom and move both inwards, since y grows
// downwards here. With a screen from 0 to 480, style 2 would run from 70 to 410 and style 3 from
// 60 to 420.
TableRef tableViewStyles(double top, double bottom, double left, double right) {
    auto t = Table::make();
    t->set(2, Table::record({{"orientation", "vertical"},
                             {"yOffset", 6},
                             {"topBorder", top + 70},
                             {"bottomBorder", bottom - 70}}));
    t->set(3, Table::record({{"orientation", "vertical"},
                             {"yOffset", 10},
                             {"topBorder", top + 60},
                             {"bottomBorder", bottom - 60}}));
    // The horizontal list gives left and right borders instead, at the screen's edges without a
    // margin, and spaces along x.
    t->set(
        4,
        Table::record(
            {{"orientation", "horizontal"}, {"xOffset", 10}, {"leftBorder", left}, {"rightBorder", right}}));
    return t;
}

// The position in the list is the page order. Each page has a sheet of its own with a frame named
// after it.
TableRef tutorialPages() {
    auto pages = Table::make();
    for (int i = 1; i <= 8; ++i) {
        // Padded to two digits to match the file names: page 3 becomes "03", with the frame
        // tutorial03 in the sheet Tutorial03-sheet.png.
        const std::string n = (i < 10 ? "0" : "") + std::to_string(i);
        pages->append(Table::record({{"name", "tutorial" + n},
                                     {"imageSheet", "assets/Tutorial/Tutorial" + n + "-sheet.png"},
                                     {"sheetInfo", "assets.Tutorial.Tutorial" + n + "-sheet"}}));
    }
    return pages;
}

}  // namespace

// Ties the font names used in the styles to the font files that stand in for them. It can also be
// called apart from load(), and needs none of the globals that load() asks for.
void installFonts() {
    platform::display::fonts::setAlias(kFont, "DejaVuSansCondensed-Bold.ttf");
    platform::display::fonts::setAlias("Helvetica", "DejaVuSans.ttf");
    platform::display::fonts::setAlias("Helvetica-Bold", "DejaVuSans-Bold.ttf");
}

// Needs the resource and screen globals to be set. Returns the same sheet that it publishes as
// configVXStyle.
Value load() {
    // Comes first because the faces opened ahead further down are asked for by alias.
    installFonts();
    // The sheet names are added straight behind both texts, so the folder must end in its path
    // separator and the module path in its dot.
    const std::string folder = requireGlobal("generalResourcesFolder").asString();
    const std::string path = requireGlobal("generalResourcesPath").asString();
    const Sheets s{folder + "General-sheet.png", path + "General-sheet", folder + "Tiles-sheet.png",
                   path + "Tiles-sheet"};
    // Every screen's bar draws from these two, the first frame's too: their decodes begin now.
    for (const auto& image : {s.generalImage, s.tilesImage}) vxlibrary::VXUtil::readImageSheetAhead(image);
    // The screen's measures are read as plain numbers at this moment and built into the styles; a
    // later change of these globals doesn't reach a sheet that is already built.
    const double sw = requireGlobal("screenWidth").asNumber(), sh = requireGlobal("screenHeight").asNumber();
    const double top = requireGlobal("screenTop").asNumber(),
                 bottom = requireGlobal("screenBottom").asNumber();
    const double left = requireGlobal("screenLeft").asNumber(),
                 right = requireGlobal("screenRight").asNumber();
    // The counterpart of the tile helper for borders, for frames on the General sheet.
    auto general = [&](const char* name) { return frame(s.generalImage, s.generalInfo, name); };

    // Refers to the title's text and shadow by their keys in the text styles. The shadow offset is
    // given here as well as in the text style, so moving the shadow means changing both.
    auto header = Table::make();
    header->set("hudTitleHeader", Table::record({{"image", general("hud_title")},
                                                 {"text", "hudTitleHeaderText"},
                                                 {"shadowText", "hudTitleHeaderTextShadow"},
                                                 {"shadowOffset", offset(2, 1)},
                                                 {"xOffset", 0},
                                                 {"yOffset", 2},
                                                 // The ribbon's middle, between its folded ends.
                                                 {"labelWidth", 160}}));
    auto scrollView = Table::make();
    scrollView->set(1, Table::record({{"hideBackground", true}, {"bgColor", rgba(255, 255, 255)}}));
    auto cell = Table::make();
    cell->set(2, Table::record({{"backgroundImage", general("box_item_notpressed")},
                                {"completedImage", general("box_item_selected_notpressed")}}));
    // Two dots of the same size in different colours, so marking another page doesn't shift the
    // row.
    auto pageMarker = Table::make();
    pageMarker->set(1, Table::record({{"defaultImage", dot(4, rgba(150, 120, 90))},
                                      {"overImage", dot(4, rgba(255, 159, 46))}}));
    // As in the header and the level bar, text is a key of the text styles: 12 is the brown style
    // at size 15, not a font size.
    auto holder = Table::make();
    holder->set(1, Table::record({{"image", general("box_holder")},
                                  {"text", 12},
                                  {"referencePoint", "centerRight"},
                                  {"xOffset", 24},
                                  {"yOffset", 0}}));
    // The fill is 4 smaller than the background both ways, which leaves a margin of 2 on each side
    // when they share a centre. Resize the two together to keep it.
    auto levelBar = Table::make();
    levelBar->set(1, Table::record({{"text", "hudLevelBar"},
                                    {"background", strip(124, 16, rgba(120, 80, 50), rgba(70, 40, 20))},
                                    {"fill", strip(120, 12, rgba(126, 217, 87), nullptr)}}));

    // Every screen's bar writes in these too (its title, level, coins and buttons), the first
    // frame's bar as well: their faces open now, beside the rest of the start.
    const TableRef texts = textStyles();
    // The styles of the bar by key: sizes 25, 15 and 17. Together with the button size opened
    // after the loop these are the sizes prepared in advance; a text at another size is left out
    // of this head start.
    const Value barStyles[] = {Value("hudTitleHeaderText"), Value("hudLevelBar"), Value(3)};
    for (const Value& style : barStyles) {
        // A key that is no longer among the text styles is passed over. Opening ahead saves time
        // and isn't a condition for the styles to work.
        const TableRef t = texts->get(style).tableOr();
        if (t)
            platform::display::Text::openFacesAhead(t->get("font").stringOr(""), t->get("size").numberOr(0));
    }
    platform::display::Text::openFacesAhead(kFont, kButtonFontSize);

    // Joins the category name in the sheet to the global and the table published under it. Tables
    // still empty are listed too, so their globals exist and can be looked into. Filling this
    // array is what builds most of the tables, so it has to stay below the values and font setup
    // it relies on.
    const std::pair<const char*, std::pair<const char*, TableRef>> categories[] = {
        {"text", {"configVXTextStyle", texts}},
        {"background", {"configVXBackgroundStyle", backgroundStyles(s, sw, sh)}},
        {"gradient", {"configVXGradientStyle", gradientStyles()}},
        {"border", {"configVXBorderStyle", borderStyles(s)}},
        {"header", {"configVXHeaderStyle", header}},
        {"scrollView", {"configVXScrollViewStyle", scrollView}},
        {"buttons", {"configVXButtonsStyle", buttonStyles(s)}},
        {"box", {"configVXBoxStyle", boxStyles()}},
        {"tableView", {"configVXTableView", tableViewStyles(top, bottom, left, right)}},
        {"cell", {"configVXCellStyle", cell}},
        {"pageMarker", {"configVXPageMarker", pageMarker}},
        {"holder", {"configVXHolderStyle", holder}},
        {"levelBar", {"configVXLevelBar", levelBar}},
        {"gameTitle", {"configVXGameTitle", Table::make()}},
        {"logo", {"configVXLogo", Table::make()}},
        {"tutorial", {"configVXTutorial", tutorialPages()}},
        {"achievements", {"configVXAchievements", Table::make()}},
        {"achievementsDisplay", {"configVXAchievementsDisplay", Table::make()}},
        {"newHighScore", {"configVXNewHighScore", Table::make()}},
    };
    auto sheet = Table::make();
    for (const auto& [category, entry] : categories) {
        // The global and the sheet's category hold the same table, so an entry added through one
        // can be seen through the other.
        publish(entry.first, entry.second);
        sheet->set(category, entry.second);
    }
    // Published once the loop has filled it, so whoever finds this global finds all the categories
    // in place.
    publish("configVXStyle", sheet);
    return Value(sheet);
}

}  // namespace config::VXStyleConfig
