#pragma once

// Bubble Pop's scene (the scene file of minigameBubbleScreenLuaFile): the minigame backdrop with its
// floor, the game and the HUD over it, and the frame's protocol. Creating it publishes the folder's
// vocabulary and registers its sounds before anything else of the folder is made; leaving it empties
// the grid before the round is finished (a round still running stores its score and pays its coins).

#include <memory>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenMinigameBubble {

class Game;
class Hud;

class ScreenMinigameBubble : public MinigameScene {
  public:
    static constexpr const char* kSceneFile = "Screens.ScreenMinigameBubble.ScreenMinigameBubble";

    explicit ScreenMinigameBubble(::Game::ContextRef context);

    void createScene(const platform::TableRef& event) override;

    std::shared_ptr<Game> bubbleGame() const;
    std::shared_ptr<Hud> bubbleHud() const;
    const platform::TableRef& configuration() const { return configuration_; }

  protected:
    Built buildGame() override;
    void clearGame() override;

  private:
    platform::TableRef configuration_;
};

// The minigame's row of minigameVariants.
const MinigameVariant& bubbleVariant();

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenMinigameBubble
