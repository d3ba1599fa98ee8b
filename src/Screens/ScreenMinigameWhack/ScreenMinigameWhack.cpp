#include "Screens/ScreenMinigameWhack/ScreenMinigameWhack.hpp"

#include "Screens/ScreenMinigameWhack/AudioConfig.hpp"
#include "Screens/ScreenMinigameWhack/Game.hpp"
#include "Screens/ScreenMinigameWhack/GameConfiguration.hpp"
#include "Screens/ScreenMinigameWhack/GameConstants.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/SceneManager.hpp"

namespace Screens::ScreenMinigameWhack {

TimedArcadeVariant whackVariant() {
    TimedArcadeVariant v =
        timedArcadeVariant({GameConstants::kHighscoreCategory,
                            {2.2, Rounding::Down, CoinsRule::Kind::SquareRoot},
                            {ExperienceRule::Kind::Fixed, 40}},
                           "Whack A Zuu", "ScreenMinigameWhack", "kMinigameWhackSoundGroup",
                           GameConstants::names(), GameConstants::kGameOverTimer);
    v.backdropOffset = -280;
    v.backdropFromScreenTop = true;
    v.tickSound = "kSFXCountdownEndTickWhack";
    v.hurrySound = "kSFXCountdownEndHurryWhack";
    return v;
}

ScreenMinigameWhack::ScreenMinigameWhack() : TimedArcadeScene(whackVariant()) {}

void ScreenMinigameWhack::createScene(const platform::TableRef& event) {
    (void)AudioConfig::load();
    TimedArcadeScene::createScene(event);
}

std::shared_ptr<TimedArcadeGame> ScreenMinigameWhack::buildGame() {
    return Game::create(GameConfiguration::create());
}

void ScreenMinigameWhack::registerScene(platform::ModuleRegistry& registry) {
    platform::scenes::registerScene(registry, kSceneFile,
                                    [] { return std::make_shared<ScreenMinigameWhack>(); });
}

}  // namespace Screens::ScreenMinigameWhack
