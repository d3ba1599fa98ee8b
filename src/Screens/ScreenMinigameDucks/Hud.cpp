/*
 * Starts the shared score and clock display with this minigame's settings.
 */
#include "Screens/ScreenMinigameDucks/Hud.hpp"

namespace Screens::ScreenMinigameDucks {

std::shared_ptr<Hud> Hud::create(const platform::TableRef&) {
    auto hud = std::make_shared<Hud>();
    // Called once the shared pointer exists, not from a constructor.
    hud->start({"ducksHud", 60, "kSFXCountdownEndTickDucks", "kSFXCountdownEndHurryDucks"});
    return hud;
}

void Hud::alphaChangedListener(double alpha) {
    // A part that is null is skipped.
    for (const auto& o : {scoreHolder_, platform::display::DisplayObjectRef(scoreTextGroup()), timeHolder_,
                          platform::display::DisplayObjectRef(timeText())})
        if (o) o->setAlpha(alpha);
}

}  // namespace Screens::ScreenMinigameDucks
