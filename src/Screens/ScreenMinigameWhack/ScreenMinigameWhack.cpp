#include "Screens/ScreenMinigameWhack/ScreenMinigameWhack.hpp"

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameWhack/Game.hpp"
#include "Screens/ScreenMinigameWhack/GameConfiguration.hpp"
#include "Screens/ScreenMinigameWhack/GameConstants.hpp"
#include "Screens/ScreenMinigameWhack/WhackSounds.hpp"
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

ScreenMinigameWhack::ScreenMinigameWhack(::Game::ContextRef context)
    : TimedArcadeScene(std::move(context), whackVariant()) {}

void ScreenMinigameWhack::createScene(const platform::TableRef& event) {
    (void)loadSoundTable(WhackSounds::kTable);
    TimedArcadeScene::createScene(event);
}

std::shared_ptr<TimedArcadeGame> ScreenMinigameWhack::buildGame() {
    return Game::create(contextRef(), GameConfiguration::create());
}

void ScreenMinigameWhack::registerScene(platform::ModuleRegistry& registry,
                                        const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, kSceneFile,
                                    [context] { return std::make_shared<ScreenMinigameWhack>(context); });
}

}  // namespace Screens::ScreenMinigameWhack
