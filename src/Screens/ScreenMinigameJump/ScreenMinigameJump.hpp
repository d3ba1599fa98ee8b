#pragma once

// The scene of "JUMPING" (`ScreenMinigameJump`, scene file "Screens.ScreenMinigameJump.ScreenMinigameJump"):
// the minigame frame's scene with this game's configuration, a new food set, the game and the HUD.
// Loading the module publishes the folder's constants and registers its sounds. Multi-touch is on
// while the scene shows.

#include <memory>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenMinigameJump {

class Game;
class Hud;

inline constexpr const char* kSceneFile = "Screens.ScreenMinigameJump.ScreenMinigameJump";

class ScreenMinigameJump : public Screens::MinigameScene {
  public:
    explicit ScreenMinigameJump(::Game::ContextRef context);

    void enterScene(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;

    std::shared_ptr<Game> jumpGame() const;
    std::shared_ptr<Hud> jumpHud() const;

  protected:
    // For "ZUU HOP", whose scene is this one with its own variant row and game.
    ScreenMinigameJump(::Game::ContextRef context, Screens::MinigameVariant variant);
    Built buildGame() override;
};

// What loading the scene module does before a scene is made: the constants, then the sounds.
void loadModule();
// The minigame's row of minigameVariants.
const MinigameVariant& jumpVariant();

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenMinigameJump
