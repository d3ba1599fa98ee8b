/*
 * Plugs the whack game into the shared minigame scene: registration supplies a factory for the
 * scene, the constructor hands the base class the whack row, and buildGame() supplies the game and
 * its HUD.
 */
#include "Screens/ScreenMinigameWhack/ScreenMinigameWhack.hpp"

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameWhack/Game.hpp"
#include "Screens/ScreenMinigameWhack/GameConfiguration.hpp"
#include "Screens/ScreenMinigameWhack/GameConstants.hpp"
#include "Screens/ScreenMinigameWhack/WhackSounds.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/SceneManager.hpp"

namespace Screens::ScreenMinigameWhack {

// The row is built on the first call and lives until the program ends, so the returned reference
// may be kept.
const MinigameVariant& whackVariant() {
    using K = ExperienceRule::Kind;
    using C = CoinsRule::Kind;
    static const MinigameVariant row =
        timedArcadeRow({"kPobblewickHighscoreCategory", {2.2, Rounding::Down, C::SquareRoot}, {K::Fixed, 40}},
                       "Whack A Zuu", "ScreenMinigameWhack", "kMinigameWhackSoundGroup",
                       "kPobblewickGameOverNotification", "kPobblewickGameOverTimer", -280, true);
    return row;
}

ScreenMinigameWhack::ScreenMinigameWhack(::Game::ContextRef context)
    : MinigameScene(std::move(context), whackVariant()) {}

void ScreenMinigameWhack::createScene(const platform::TableRef& event) {
    (void)loadSoundTable(WhackSounds::kTable);
    MinigameScene::createScene(event);
}

// hud() casts to TimedArcadeHud without a check, so the second member must stay of that type.
MinigameScene::Built ScreenMinigameWhack::buildGame() {
    return {Game::create(contextRef(), GameConfiguration::create()),
            TimedArcadeHud::create(contextRef(), GameConstants::names(), variant())};
}

void ScreenMinigameWhack::registerScene(platform::ModuleRegistry& registry,
                                        const ::Game::ContextRef& context) {
    // The context is captured by value because the factory can run after this call has returned.
    platform::scenes::registerScene(registry, kSceneFile,
                                    [context] { return std::make_shared<ScreenMinigameWhack>(context); });
}

}  // namespace Screens::ScreenMinigameWhack
