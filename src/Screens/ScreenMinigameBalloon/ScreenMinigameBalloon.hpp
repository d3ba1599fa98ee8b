#pragma once

// The "Zuubblegum" scene: builds the configuration, the game and the HUD when created, starts the
// HUD and then the game when entered, turns pause requests into the pause overlay, leaves for the
// game room on EXIT (the tired check) and goes to the game-over screen on the round's game-over message
// (the minigame frame). Leaving posts kMinigameFinishedNotification, on which every piece of the
// round stops, and takes the walls out of the physics world.

#include <memory>

#include "Game/Context.hpp"
#include "Screens/MinigameFrame.hpp"
#include "platform/ModuleRegistry.hpp"

namespace Screens::ScreenMinigameBalloon {

class Game;
class Hud;

inline constexpr const char* kSceneFile = "Screens.ScreenMinigameBalloon.ScreenMinigameBalloon";

class ScreenMinigameBalloon : public MinigameScene {
  public:
    explicit ScreenMinigameBalloon(::Game::ContextRef context);
    ~ScreenMinigameBalloon() override;

    void enterScene(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;

    std::shared_ptr<Game> balloonGame() const;
    std::shared_ptr<Hud> balloonHud() const;

    // Loads the folder's sounds, then registers the scene under kSceneFile.
    static void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

  protected:
    Built buildGame() override;
};

}  // namespace Screens::ScreenMinigameBalloon
