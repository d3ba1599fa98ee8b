#pragma once

// The "Odd Zuu Out" scene: builds the configuration, the game and the HUD and fills the figure cache
// when created; starts the HUD and the game when entered; turns pause requests into the pause
// overlay and goes to the game-over screen on the round's game-over message (the minigame frame). Leaving
// posts kMinigameFinishedNotification and empties the figure cache, so no figure stays on the stage.

#include <memory>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/ModuleRegistry.hpp"

namespace Screens {
class CountingScoreHud;
}

namespace Screens::ScreenMinigameOddOneOut {

class Game;

inline constexpr const char* kSceneFile = "Screens.ScreenMinigameOddOneOut.ScreenMinigameOddOneOut";

class ScreenMinigameOddOneOut : public MinigameScene {
  public:
    explicit ScreenMinigameOddOneOut(::Game::ContextRef context);
    ~ScreenMinigameOddOneOut() override;

    void enterScene(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;

    std::shared_ptr<Game> oddGame() const;
    std::shared_ptr<CountingScoreHud> oddHud() const;

    // Loads the folder's sounds, then registers the scene under kSceneFile.
    static void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

  protected:
    Built buildGame() override;
};

}  // namespace Screens::ScreenMinigameOddOneOut
