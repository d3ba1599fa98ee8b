#include "Screens/ScreenMinigameWhack/ScreenMinigameWhack.hpp"

#include "Screens/ScreenMinigameWhack/AudioConfig.hpp"
#include "Screens/ScreenMinigameWhack/Game.hpp"
#include "Screens/ScreenMinigameWhack/GameConfiguration.hpp"
#include "Screens/ScreenMinigameWhack/GameConstants.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/SceneManager.hpp"

namespace Screens::ScreenMinigameWhack {

const MinigameVariant& whackVariant() {
    return *variantOf("ScreenMinigameWhack");
}

ScreenMinigameWhack::ScreenMinigameWhack(::Game::ContextRef context)
    : MinigameScene(std::move(context), whackVariant()) {}

void ScreenMinigameWhack::createScene(const platform::TableRef& event) {
    (void)AudioConfig::load();
    MinigameScene::createScene(event);
}

MinigameScene::Built ScreenMinigameWhack::buildGame() {
    return {Game::create(contextRef(), GameConfiguration::create()),
            TimedArcadeHud::create(contextRef(), GameConstants::names(), variant())};
}

void ScreenMinigameWhack::registerScene(platform::ModuleRegistry& registry,
                                        const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, kSceneFile,
                                    [context] { return std::make_shared<ScreenMinigameWhack>(context); });
}

}  // namespace Screens::ScreenMinigameWhack
