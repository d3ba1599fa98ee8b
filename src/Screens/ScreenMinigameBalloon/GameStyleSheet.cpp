/*
 * Builds a new style sheet table on each call, from two fixed text styles and a pause button style
 * taken from the app's global button styles.
 */
#include "Screens/ScreenMinigameBalloon/GameStyleSheet.hpp"

#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Screens::ScreenMinigameBalloon::GameStyleSheet {

using platform::Table;
using platform::TableRef;
using platform::Value;

TableRef get() {
    auto kronika = [](int size, int r, int g, int b) {
        return Table::record({{"font", "kronika"}, {"size", size}, {"color", Table::list({r, g, b, 255})}});
    };
    auto text = Table::record(
        {{"hudLivesText", kronika(20, 255, 255, 255)}, {"hudScoreText", kronika(24, 255, 229, 74)}});
    // The pause button is the app's button style 16, the General-sheet's pause images.
    Value pause = vxlibrary::requireGlobalTable("configVXButtonsStyle")->get(Value(16));
    // The sheet gets its own copy of the style instead of the app's table; if style 16 is no
    // table, the entry is nil.
    auto buttons = Table::record(
        {{"hudPauseButton", pause.isTable() ? Value(vxlibrary::VXTable::copy(pause.asTable())) : Value()}});
    return Table::record({{"text", text}, {"buttons", buttons}});
}

}  // namespace Screens::ScreenMinigameBalloon::GameStyleSheet
