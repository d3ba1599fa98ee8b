#include "Screens/ScreenMinigameOddOneOut/ScreenMinigameOddOneOut.hpp"

#include "Screens/ScreenMinigameOddOneOut/AudioConfig.hpp"
#include "Screens/ScreenMinigameOddOneOut/Element.hpp"
#include "Screens/ScreenMinigameOddOneOut/Game.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameConfiguration.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameConstants.hpp"
#include "Screens/ScreenMinigameOddOneOut/Hud.hpp"
#include "platform/scenes/SceneManager.hpp"

namespace Screens::ScreenMinigameOddOneOut {

using platform::TableRef;

ScreenMinigameOddOneOut::ScreenMinigameOddOneOut(::Game::ContextRef context)
    : MinigameScene(std::move(context), oddOneOutVariant()) {}

ScreenMinigameOddOneOut::~ScreenMinigameOddOneOut() = default;

std::shared_ptr<Game> ScreenMinigameOddOneOut::oddGame() const {
    return std::dynamic_pointer_cast<Game>(game());
}

std::shared_ptr<CountingScoreHud> ScreenMinigameOddOneOut::oddHud() const {
    return std::dynamic_pointer_cast<CountingScoreHud>(hud());
}

MinigameScene::Built ScreenMinigameOddOneOut::buildGame() {
    const GameConfiguration configuration;
    auto game = Game::create(contextRef(), configuration);
    auto hud = CountingScoreHud::create(hudLook());
    // The 16 figures are built now, before the first board, and recycled from board to board.
    Element::initCache();
    return {game, hud};
}

void ScreenMinigameOddOneOut::enterScene(const TableRef& event) {
    // The HUD first, so that the clock's first post after the game's start sets it to 1:00.
    if (auto h = oddHud()) h->gameObject_start();
    if (auto g = oddGame()) g->gameObject_start();
    MinigameScene::enterScene(event);
}

void ScreenMinigameOddOneOut::exitScene(const TableRef& event) {
    // Posts kMinigameFinishedNotification: the game, the HUD and the board's figures stop.
    MinigameScene::exitScene(event);
    Element::cleanupCache();
}

void ScreenMinigameOddOneOut::registerScene(platform::ModuleRegistry& registry,
                                            const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, kSceneFile, [context] {
        (void)AudioConfig::load();
        return std::make_shared<ScreenMinigameOddOneOut>(context);
    });
}

}  // namespace Screens::ScreenMinigameOddOneOut
