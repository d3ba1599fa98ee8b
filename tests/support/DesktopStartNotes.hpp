#pragma once

// What every start of the game prints on the desktop, whatever its documents: no registration
// address is set, and there is no +1 plug-in.

#include <algorithm>
#include <string>
#include <vector>

namespace test {

inline const std::vector<std::string>& desktopStartNotes() {
    static const std::vector<std::string> notes = {"WARNING : VXRegister : register - no url found!",
                                                   "Nimbo Enterprise: VXNGooglePlus missing."};
    return notes;
}

// The lines but those notes.
inline std::vector<std::string> withoutDesktopStartNotes(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    const auto& notes = desktopStartNotes();
    for (const auto& l : lines)
        if (std::find(notes.begin(), notes.end(), l) == notes.end()) out.push_back(l);
    return out;
}

}  // namespace test
