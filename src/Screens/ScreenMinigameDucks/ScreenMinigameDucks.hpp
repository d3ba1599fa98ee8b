#pragma once

// Bowling's scene (the scene file of minigameDucksScreenLuaFile): the ice floor of whole tiles, the
// ice frame (border style 8) that leaves the top 52 units to the HUD bar, the game and the HUD over
// them, and the frame's protocol with this minigame's particulars: RESTART is the game's own (a new
// game in place) and leaving finishes the game (score stored, coins paid, no game-over screen).

#include <memory>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenMinigameDucks {

class Game;
class Hud;

class ScreenMinigameDucks : public MinigameScene {
  public:
    static constexpr const char* kSceneFile = "Screens.ScreenMinigameDucks.ScreenMinigameDucks";

    explicit ScreenMinigameDucks(::Game::ContextRef context);

    void createScene(const platform::TableRef& event) override;

    std::shared_ptr<Game> ducksGame() const;
    std::shared_ptr<Hud> ducksHud() const;
    const platform::display::DisplayObjectRef& iceFloor() const { return iceFloor_; }
    const platform::display::DisplayObjectRef& iceFrame() const { return iceFrame_; }

  protected:
    Built buildGame() override;

  private:
    platform::display::DisplayObjectRef iceFloor_, iceFrame_;
};

// The minigame's row of minigameVariants.
const MinigameVariant& ducksVariant();

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenMinigameDucks
