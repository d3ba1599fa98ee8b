#pragma once

// The "Basketzuu" scene: the minigame scene on the basketball row (a timed round, the backdrop moved
// up by 60), the basketball constants and sound table, and the limit area standing on the screen's
// bottom edge; multitouch stays off.

#include <memory>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/TimedArcadeFrame.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenMinigameBasketball {

inline constexpr const char* kSceneFile = "Screens.ScreenMinigameBasketball.ScreenMinigameBasketball";

// The basketball row of minigameVariants.
const MinigameVariant& basketballVariant();

class ScreenMinigameBasketball : public MinigameScene {
  public:
    explicit ScreenMinigameBasketball(::Game::ContextRef context);
    void createScene(const platform::TableRef& event) override;
    static void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

    std::shared_ptr<TimedArcadeHud> hud() const {
        return std::static_pointer_cast<TimedArcadeHud>(MinigameScene::hud());
    }

  protected:
    Built buildGame() override;
    void decorateBackdrop(platform::display::Group& view) override;
};

}  // namespace Screens::ScreenMinigameBasketball
