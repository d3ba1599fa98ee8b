#pragma once

// Sorting's scene (the scene file of minigameSortScreenLuaFile): the box-style-3 backdrop, the game
// and the HUD over it, and the frame's protocol with this minigame's particulars: the back key comes
// back after any overlay (the system events only after the pause overlay), RESTART is the game's
// own (a new round in place), and leaving stops the chronometer and stores nothing.

#include <memory>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenMinigameSort {

class SortGame;
class SortHud;

class ScreenMinigameSort : public MinigameScene {
  public:
    static constexpr const char* kSceneFile = "Screens.ScreenMinigameSort.ScreenMinigameSort";

    explicit ScreenMinigameSort(::Game::ContextRef context);

    void createScene(const platform::TableRef& event) override;
    void overlayEnded(const platform::TableRef& event) override;

    std::shared_ptr<SortGame> sortGame() const;
    std::shared_ptr<SortHud> sortHud() const;
    const platform::display::DisplayObjectRef& backdrop() const { return background_; }

  protected:
    Built buildGame() override;

  private:
    platform::display::DisplayObjectRef background_;
};

// The minigame's row of minigameVariants.
const MinigameVariant& sortVariant();

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenMinigameSort
