#pragma once

// The scene of "Matching": the minigame frame's scene with the backdrop and its floor, the game,
// the HUD and a top layer (frontmostGroup) for the game's banners. Leaving it ends a round still
// running, so EXIT and RESTART through the pause overlay store the score and pay the coins.

#include <memory>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameMatch3/GameRush.hpp"
#include "Screens/ScreenMinigameMatch3/Hud.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenMinigameMatch3 {

inline constexpr const char* kSceneFile = "Screens.ScreenMinigameMatch3.ScreenMinigameMatch3";

// The folder's shared globals (figure types, kEmpty, kGridEvent, the notifications, the penalty,
// the buffs); published once per runtime, before the folder's other modules load.
void publishMatch3Globals();

class ScreenMinigameMatch3 : public MinigameScene {
  public:
    explicit ScreenMinigameMatch3(::Game::ContextRef context);

    void createScene(const platform::TableRef& event) override;
    void enterScene(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;

    std::shared_ptr<GameRush> gameRush() const { return std::dynamic_pointer_cast<GameRush>(game()); }
    std::shared_ptr<Hud> match3Hud() const { return std::dynamic_pointer_cast<Hud>(hud()); }
    const std::shared_ptr<platform::display::Group>& frontmostGroup() const { return frontmostGroup_; }

  protected:
    Built buildGame() override;

  private:
    std::shared_ptr<platform::display::Group> frontmostGroup_;
};

// The minigame's row of minigameVariants.
const MinigameVariant& match3Variant();

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenMinigameMatch3
