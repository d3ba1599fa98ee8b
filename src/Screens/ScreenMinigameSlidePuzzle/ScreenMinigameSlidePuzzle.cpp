/*
 * Joins the slide puzzle's game and HUD to the shared minigame scene: buildGame() makes both, and
 * the base class hands them back through game() and hud(), which the two accessors cast to their
 * concrete types. Entering starts the HUD and connects the game before the base class does its own
 * entering.
 */
#include "Screens/ScreenMinigameSlidePuzzle/ScreenMinigameSlidePuzzle.hpp"

#include "Screens/ScreenMinigameSlidePuzzle/AudioConfig.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/Game.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameConfiguration.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameConstants.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/Hud.hpp"
#include "platform/scenes/SceneManager.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

using platform::TableRef;

ScreenMinigameSlidePuzzle::ScreenMinigameSlidePuzzle(::Game::ContextRef context)
    : MinigameScene(std::move(context), slidePuzzleVariant()) {}

ScreenMinigameSlidePuzzle::~ScreenMinigameSlidePuzzle() = default;

// Gives null when there is no game or it is of another type, so callers test the result.
std::shared_ptr<Game> ScreenMinigameSlidePuzzle::slideGame() const {
    return std::dynamic_pointer_cast<Game>(game());
}

std::shared_ptr<CountingScoreHud> ScreenMinigameSlidePuzzle::slideHud() const {
    return std::dynamic_pointer_cast<CountingScoreHud>(hud());
}

MinigameScene::Built ScreenMinigameSlidePuzzle::buildGame() {
    const GameConfiguration configuration;
    auto game = Game::create(contextRef(), configuration);
    auto hud = CountingScoreHud::create(hudLook());
    // The game is initialised here, before the base class receives the pair.
    game->init();
    return {game, hud};
}

void ScreenMinigameSlidePuzzle::enterScene(const TableRef& event) {
    if (auto h = slideHud()) h->gameObject_start();
    // Before the scene's own pause handler, so that the game has paused when the overlay is asked for.
    if (auto g = slideGame()) g->addEventListeners();
    MinigameScene::enterScene(event);
}

void ScreenMinigameSlidePuzzle::gameOverHandler(const RoundResult& result) {
    // A pause after the end shows nothing: the back key no longer asks for one.
    removeBackKeyListener();
    MinigameScene::gameOverHandler(result);
}

void ScreenMinigameSlidePuzzle::registerScene(platform::ModuleRegistry& registry,
                                              const ::Game::ContextRef& context) {
    // The sounds load when this factory runs, not at registration, and before the scene is
    // constructed. The lambda holds its own copy of the context reference, so it can run after
    // this function returns.
    platform::scenes::registerScene(registry, kSceneFile, [context] {
        (void)AudioConfig::load();
        return std::make_shared<ScreenMinigameSlidePuzzle>(context);
    });
}

}  // namespace Screens::ScreenMinigameSlidePuzzle
