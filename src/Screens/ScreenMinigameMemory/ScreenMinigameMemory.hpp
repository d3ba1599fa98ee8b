#pragma once

// Memory's scene: the minigame frame with the backdrop and floor, the card game and no HUD. The scene
// draws the top bar and its own pause button and shows the game's score holder and label over them.
// Leaving it ends the game through `finish`, which stores and pays only for a completed board; the
// scene posts no kMinigameFinishedNotification. Loading the module loads its sound table and
// publishes kGameModeTimeAttack; the scene publishes its game as the global `game` while it shows.

#include <memory>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/widget/Button.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenMinigameMemory {

class MemoryCardGame;

inline constexpr const char* kSceneFile = "Screens.ScreenMinigameMemory.ScreenMinigameMemory";

class ScreenMinigameMemory : public MinigameScene {
  public:
    explicit ScreenMinigameMemory(::Game::ContextRef context);
    std::string typeName() const override { return "ScreenMinigameMemory"; }

    void createScene(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;

    std::shared_ptr<MemoryCardGame> memoryGame() const;
    const platform::display::DisplayObjectRef& topBar() const { return topBar_; }
    const std::shared_ptr<platform::widget::Button>& pauseButton() const { return pauseButton_; }

  protected:
    Built buildGame() override;

  private:
    platform::display::DisplayObjectRef topBar_;
    std::shared_ptr<platform::widget::Button> pauseButton_;
};

// The minigame's row of minigameVariants.
const MinigameVariant& memoryVariant();

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenMinigameMemory
