#pragma once

// The "Whack A Zuu" scene: the minigame scene on the whack row (a timed round, the backdrop 280 above
// the screen top), the whack constants and sound table, and multitouch switched on by the game while
// it runs.

#include <memory>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/TimedArcadeFrame.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenMinigameWhack {

inline constexpr const char* kSceneFile = "Screens.ScreenMinigameWhack.ScreenMinigameWhack";

// The whack row of minigameVariants.
const MinigameVariant& whackVariant();

class ScreenMinigameWhack : public MinigameScene {
  public:
    explicit ScreenMinigameWhack(::Game::ContextRef context);
    void createScene(const platform::TableRef& event) override;
    static void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

    std::shared_ptr<TimedArcadeHud> hud() const {
        return std::static_pointer_cast<TimedArcadeHud>(MinigameScene::hud());
    }

  protected:
    Built buildGame() override;
};

}  // namespace Screens::ScreenMinigameWhack
