#pragma once

// The "Zuu Slide" scene: builds the configuration, the game and the HUD when created (the board is
// filled at once, the clock starts 100 ms later); starts the HUD and the game's listeners when
// entered; turns pause requests into the pause overlay and goes to the game-over screen on the game's
// "gameOver" (the minigame frame). Leaving posts kMinigameFinishedNotification and tears the game
// down, so no pug, star or timer of the board outlives the scene.

#include <memory>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/ModuleRegistry.hpp"

namespace Screens {
class CountingScoreHud;
}

namespace Screens::ScreenMinigameSlidePuzzle {

class Game;

inline constexpr const char* kSceneFile = "Screens.ScreenMinigameSlidePuzzle.ScreenMinigameSlidePuzzle";

class ScreenMinigameSlidePuzzle : public MinigameScene {
  public:
    explicit ScreenMinigameSlidePuzzle(::Game::ContextRef context);
    ~ScreenMinigameSlidePuzzle() override;

    void enterScene(const platform::TableRef& event) override;

    std::shared_ptr<Game> slideGame() const;
    std::shared_ptr<CountingScoreHud> slideHud() const;
    // The round's game-over message: no more pause requests, then the game-over screen.
    void gameOverHandler(const RoundResult& result) override;

    // Loads the folder's sounds, then registers the scene under kSceneFile.
    static void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

  protected:
    Built buildGame() override;
};

}  // namespace Screens::ScreenMinigameSlidePuzzle
