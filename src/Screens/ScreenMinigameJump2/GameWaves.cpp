/*
 * Lists the waves in playing order, with goals that grow while the weight moves from easy patterns
 * through medium to hard.
 */
#include "Screens/ScreenMinigameJump2/GameWaves.hpp"

#include "Screens/ScreenMinigameJump/GameWaves.hpp"

namespace Screens::ScreenMinigameJump2::GameWaves {

platform::TableRef waves() {
    namespace jump = Screens::ScreenMinigameJump::GameWaves;
    auto list = platform::Table::make();
    list->append(jump::wave(1000, 1, 0, 0, 0));
    list->append(jump::wave(2000, 3, 0, 0, 1));
    // The weights add up to 12: easy holds 8 of them, medium 3 and reward 1.
    list->append(jump::wave(4000, 8, 3, 0, 1));
    list->append(jump::wave(7000, 0, 6, 2, 1));
    list->append(jump::wave(10000, 0, 0, 8, 2));
    return list;
}

}  // namespace Screens::ScreenMinigameJump2::GameWaves
