#pragma once

// The "Basketzuu" scene: the timed arcade frame with the basketball constants, its sound table, the
// backdrop moved up by 60 and the limit area standing on the screen's bottom edge; multitouch stays
// off.

#include <memory>

#include "Game/Context.hpp"
#include "Screens/TimedArcadeFrame.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenMinigameBasketball {

inline constexpr const char* kSceneFile = "Screens.ScreenMinigameBasketball.ScreenMinigameBasketball";

TimedArcadeVariant basketballVariant();

class ScreenMinigameBasketball : public TimedArcadeScene {
  public:
    explicit ScreenMinigameBasketball(::Game::ContextRef context);
    void createScene(const platform::TableRef& event) override;
    static void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

  protected:
    std::shared_ptr<TimedArcadeGame> buildGame() override;
    void decorateBackdrop(platform::display::Group& view) override;
};

}  // namespace Screens::ScreenMinigameBasketball
