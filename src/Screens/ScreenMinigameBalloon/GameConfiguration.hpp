#pragma once

// The balloon round's configuration: two balloons to begin with and the level's target, half the
// play area (the screen below the HUD's 50 units) in square content units.

#include <vector>

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameBalloon {

struct GameConfiguration {
    double totalLives = 2;
    double totalScore = 0;

    // From the screen globals: screenWidth * (screenHeight - 50) * 0.5.
    static GameConfiguration create();

    // The 36 body colours of the pets, {r, g, b, 255} each, one list per runtime.
    static const std::vector<platform::TableRef>& characterColors();
    // One of them, each with the same chance: the entry itself.
    static platform::TableRef getCharacterColor();
};

}  // namespace Screens::ScreenMinigameBalloon
