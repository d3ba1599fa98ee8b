#include "Screens/ScreenMinigameSlidePuzzle/Hud.hpp"

#include "Screens/ScreenMinigameBalloon/GameStyleSheet.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameConstants.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameStyleSheet.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/SlidePuzzleSounds.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

Hud::~Hud() = default;

std::shared_ptr<Hud> Hud::create() {
    auto hud = std::make_shared<Hud>(Private{});
    Look look;
    look.gameNotification = kGameNotification;
    look.barStyle = platform::Value("hudBorder");
    look.barStyleSheet = GameStyleSheet::get();
    // The score text and the pause button are the balloon minigame's.
    look.styleSheet = ScreenMinigameBalloon::GameStyleSheet::get();
    look.tickSound = SlidePuzzleSounds::kCountdownEndTick.keyName;
    look.hurrySound = SlidePuzzleSounds::kCountdownEndHurry.keyName;
    hud->build(std::move(look));
    return hud;
}

}  // namespace Screens::ScreenMinigameSlidePuzzle
