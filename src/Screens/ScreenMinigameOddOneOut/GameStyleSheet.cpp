/*
 * Builds a new style sheet on each call, with the score text written out here and the button and
 * background taken from the app's global style tables.
 */
#include "Screens/ScreenMinigameOddOneOut/GameStyleSheet.hpp"

#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Screens::ScreenMinigameOddOneOut::GameStyleSheet {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

// Hands out a copy, so that changes to the sheet's entry do not write into the app's shared table.
// An entry that is absent or not a table gives an empty Value instead of an error.
Value copyOf(const char* table, const Value& key) {
    Value entry = vxlibrary::requireGlobalTable(table)->get(key);
    return entry.isTable() ? Value(vxlibrary::VXTable::copy(entry.asTable())) : Value();
}

}  // namespace

TableRef get() {
    auto text = Table::record(
        {{"hudScoreText",
          Table::record({{"font", "kronika"}, {"size", 24}, {"color", Table::list({255, 229, 74, 255})}})}});
    // The pause button is the app's button style 16, the General-sheet's pause images.
    auto buttons = Table::record({{"hudPauseButton", copyOf("configVXButtonsStyle", Value(16))}});
    auto background = Table::record(
        {{"colorBackground", copyOf("configVXBackgroundStyle", Value("minigameColorBottomBackground"))}});
    return Table::record({{"text", text}, {"buttons", buttons}, {"background", background}});
}

}  // namespace Screens::ScreenMinigameOddOneOut::GameStyleSheet
