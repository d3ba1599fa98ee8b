/*
 * Plugs the balloon round into the shared minigame scene. buildGame gives the base class one game
 * and one HUD made from the same configuration, and the two accessors cast the base's objects back
 * to their own types. Entering starts both before the base's own entry runs; leaving lets the base
 * run first, because its notification stops the round's pieces, and only then releases the game.
 */
#include "Screens/ScreenMinigameBalloon/ScreenMinigameBalloon.hpp"

#include "Screens/ScreenMinigameBalloon/AudioConfig.hpp"
#include "Screens/ScreenMinigameBalloon/Game.hpp"
#include "Screens/ScreenMinigameBalloon/GameConfiguration.hpp"
#include "Screens/ScreenMinigameBalloon/GameConstants.hpp"
#include "Screens/ScreenMinigameBalloon/Hud.hpp"
#include "platform/scenes/SceneManager.hpp"

namespace Screens::ScreenMinigameBalloon {

using platform::TableRef;

ScreenMinigameBalloon::ScreenMinigameBalloon(::Game::ContextRef context)
    : MinigameScene(std::move(context), balloonVariant()) {}

ScreenMinigameBalloon::~ScreenMinigameBalloon() = default;

// Null when the base holds no game or one of another type, so callers test the result.
std::shared_ptr<Game> ScreenMinigameBalloon::balloonGame() const {
    return std::dynamic_pointer_cast<Game>(game());
}

std::shared_ptr<Hud> ScreenMinigameBalloon::balloonHud() const {
    return std::dynamic_pointer_cast<Hud>(hud());
}

MinigameScene::Built ScreenMinigameBalloon::buildGame() {
    const GameConfiguration configuration = GameConfiguration::create();
    auto game = Game::create(contextRef(), configuration);
    auto hud = Hud::create(contextRef(), configuration);
    return {game, hud};
}

void ScreenMinigameBalloon::enterScene(const TableRef& event) {
    if (auto h = balloonHud()) h->gameObject_start();
    if (auto g = balloonGame()) g->gameObject_start();
    MinigameScene::enterScene(event);
}

void ScreenMinigameBalloon::exitScene(const TableRef& event) {
    // Posts kMinigameFinishedNotification: the game, the HUD, the balloons, bees and pets stop.
    MinigameScene::exitScene(event);
    if (auto g = balloonGame()) g->release();
}

void ScreenMinigameBalloon::registerScene(platform::ModuleRegistry& registry,
                                          const ::Game::ContextRef& context) {
    // The factory keeps its own copy of the context and loads the sounds before it builds a scene.
    platform::scenes::registerScene(registry, kSceneFile, [context] {
        (void)AudioConfig::load();
        return std::make_shared<ScreenMinigameBalloon>(context);
    });
}

}  // namespace Screens::ScreenMinigameBalloon
