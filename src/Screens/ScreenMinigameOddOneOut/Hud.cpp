#include "Screens/ScreenMinigameOddOneOut/Hud.hpp"

#include "Screens/ScreenMinigameOddOneOut/GameConstants.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameStyleSheet.hpp"
#include "Screens/ScreenMinigameOddOneOut/OddOneOutSounds.hpp"

namespace Screens::ScreenMinigameOddOneOut {

Hud::~Hud() = default;

std::shared_ptr<Hud> Hud::create() {
    auto hud = std::make_shared<Hud>(Private{});
    Look look;
    look.gameNotification = kGameNotification;
    look.barStyle = platform::Value(10);
    look.styleSheet = GameStyleSheet::get();
    look.tickSound = OddOneOutSounds::kCountdownEndTick.keyName;
    look.hurrySound = OddOneOutSounds::kCountdownEndHurry.keyName;
    look.scorePauses = true;
    hud->build(std::move(look));
    return hud;
}

}  // namespace Screens::ScreenMinigameOddOneOut
