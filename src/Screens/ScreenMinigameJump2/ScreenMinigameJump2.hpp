#pragma once

// The scene of "ZUU HOP" (`ScreenMinigameJump2`, scene file
// "Screens.ScreenMinigameJump2.ScreenMinigameJump2"): Jumping's scene with the frame's "Zuu Hop"
// row (its analytics name, category, pay-out, restart and hand-over back to this scene), this
// folder's configuration and game, and no food set. Loading the module publishes Jumping's
// constants and the platform kinds, and registers Jumping's sounds, which this game shares.

#include <memory>

#include "Game/Context.hpp"
#include "Screens/ScreenMinigameJump/ScreenMinigameJump.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenMinigameJump2 {

class Game;

inline constexpr const char* kSceneFile = "Screens.ScreenMinigameJump2.ScreenMinigameJump2";

class ScreenMinigameJump2 : public Screens::ScreenMinigameJump::ScreenMinigameJump {
  public:
    explicit ScreenMinigameJump2(::Game::ContextRef context);

    std::shared_ptr<Game> hopGame() const;

  protected:
    Built buildGame() override;
};

// What loading the scene module does before a scene is made.
void loadModule();
// The minigame's row of minigameVariants.
const MinigameVariant& hopVariant();

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenMinigameJump2
