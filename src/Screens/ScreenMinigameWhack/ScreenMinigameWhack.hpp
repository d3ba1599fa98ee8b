#pragma once

// The "Whack A Zuu" scene: the timed arcade frame with the whack constants, its sound table, the
// backdrop 280 above the screen top and multitouch switched on by the game while it runs.

#include <memory>

#include "Game/Context.hpp"
#include "Screens/TimedArcadeFrame.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenMinigameWhack {

inline constexpr const char* kSceneFile = "Screens.ScreenMinigameWhack.ScreenMinigameWhack";

TimedArcadeVariant whackVariant();

class ScreenMinigameWhack : public TimedArcadeScene {
  public:
    explicit ScreenMinigameWhack(::Game::ContextRef context);
    void createScene(const platform::TableRef& event) override;
    static void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

  protected:
    std::shared_ptr<TimedArcadeGame> buildGame() override;
};

}  // namespace Screens::ScreenMinigameWhack
