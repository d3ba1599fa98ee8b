/*
 * Builds a new style table on each call from small helpers for fonts, tiles, sides and corners.
 * The screen size and asset paths are read from app globals, with fallbacks, at the time of the
 * call; the border styles have no fallback here.
 */
#include "Screens/ScreenMinigameSlidePuzzle/GameStyleSheet.hpp"

#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Screens::ScreenMinigameSlidePuzzle::GameStyleSheet {

using platform::Table;
using platform::TableRef;
using platform::Value;

TableRef get() {
    auto kronika = [](int size, int r, int g, int b) {
        return Table::record({{"font", "kronika"}, {"size", size}, {"color", Table::list({r, g, b, 255})}});
    };
    auto label = kronika(30, 255, 255, 255);
    // The shadow is found by name, so this text must match the key given to the black style in the
    // text table below.
    label->set("shadowStyle", "gamePointsLabelShadow");
    label->set("shadowOffset", Table::record({{"x", 1}, {"y", 1}}));
    auto text = Table::record({{"gamePointsLabel", label}, {"gamePointsLabelShadow", kronika(30, 0, 0, 0)}});

    auto background = Table::record(
        {{"gameBackground", Table::record({{"color", Table::list({71, 221, 255, 255})},
                                           {"width", vxlibrary::global("screenWidth").numberOr(320)},
                                           {"height", vxlibrary::global("screenHeight").numberOr(480)}})}});

    // The folder uses slashes for the image file and the path uses dots for the sheet's module.
    // Names are appended directly, so both must end in their separator, also when a global
    // supplies them.
    const std::string folder = vxlibrary::global("minigameSlidePuzzleResourcesFolder")
                                   .stringOr("assets/Minigames/MinigameSlidePuzzle/");
    const std::string path = vxlibrary::global("minigameSlidePuzzleResourcesPath")
                                 .stringOr("assets.Minigames.MinigameSlidePuzzle.");
    auto tile = [&](const char* name) {
        return Table::record(
            {{"name", name}, {"imageSheet", folder + "Tile-sheet.png"}, {"sheetInfo", path + "Tile-sheet"}});
    };
    // All four sides share the same insets; only the tile's name differs.
    auto side = [&](const char* name) {
        return Table::record({{"image", tile(name)}, {"tiled", true}, {"insetLeft", 58}, {"insetRight", 58}});
    };
    auto corner = [&](const char* name) { return Table::record({{"image", tile(name)}}); };
    auto ice = Table::record({{"leftBorder", side("ice_border_left")},
                              {"topBorder", side("ice_border_top")},
                              {"rightBorder", side("ice_border_right")},
                              {"bottomBorder", side("ice_border_bot")},
                              {"topLeftCorner", corner("ice_corner_topleft")},
                              {"topRightCorner", corner("ice_corner_topright")},
                              {"bottomLeftCorner", corner("ice_corner_botleft")},
                              {"bottomRightCorner", corner("ice_corner_botright")}});
    // The style is looked up under the number 10, not the text "10".
    Value hud = vxlibrary::requireGlobalTable("configVXBorderStyle")->get(Value(10));
    // hudBorder gets a copy, so setting a key in it leaves the app's own table alone. If entry 10
    // is no table, an empty Value goes in instead.
    auto border = Table::record(
        {{"gameAreaBorder", ice},
         {"hudBorder", hud.isTable() ? Value(vxlibrary::VXTable::copy(hud.asTable())) : Value()}});
    return Table::record({{"text", text}, {"background", background}, {"border", border}});
}

}  // namespace Screens::ScreenMinigameSlidePuzzle::GameStyleSheet
