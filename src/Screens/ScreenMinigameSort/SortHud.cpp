/*
 * Creates the HUD and starts it through its base class, so callers get it already started.
 */
#include "Screens/ScreenMinigameSort/SortHud.hpp"

namespace Screens::ScreenMinigameSort {

std::shared_ptr<SortHud> SortHud::create(const platform::TableRef&) {
    auto hud = std::make_shared<SortHud>();
    hud->start({"sortHud", 45, "kSFXCountdownEndTickSort", "kSFXCountdownEndHurrySort"});
    return hud;
}

}  // namespace Screens::ScreenMinigameSort
