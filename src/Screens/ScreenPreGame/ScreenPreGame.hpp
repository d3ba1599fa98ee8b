#pragma once

// The screen before every minigame: its title and tutorial picture, a copy of the pet at the pet's
// level with a "LET'S PLAY!" balloon, and PLAY!, which opens the minigame. It starts the minigame's
// music (the record's bgm, else kBGMMinigame), which goes on into the minigame. Every button blocks
// the screen's touches before it changes the scene; PLAY! into a minigame that is not built says so
// in a pop-up and unblocks the screen.
//
// Params (PreGameParams, each optional): nextScreenFile (default Memory), nextScreenOptions (the
// options of the change PLAY! makes; absent: no effect).

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "platform/Value.hpp"
#include "platform/scenes/Scene.hpp"
#include "platform/widget/Button.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Character {
class Character;
}

namespace Screens {
class MinigamesBackground;
}

namespace Screens::ScreenPreGame {

class ScreenPreGame : public platform::scenes::Scene, public Game::WithContext {
  public:
    explicit ScreenPreGame(::Game::ContextRef context) : WithContext(std::move(context)) {}
    void createScene(const platform::TableRef& event) override;
    void willEnterScene(const platform::TableRef& event) override;
    void enterScene(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;

    void closeButtonEvent();
    void backButtonEvent();
    void playButtonEvent();

    const std::string& nextScreenFile() const { return nextScreenFile_; }
    const platform::TableRef& nextScreenOptions() const { return nextScreenOptions_; }
    const std::shared_ptr<Character::Character>& character() const { return character_; }
    const platform::display::DisplayObjectRef& balloon() const { return balloon_; }
    const std::shared_ptr<MinigamesBackground>& background() const { return background_; }
    const std::shared_ptr<platform::widget::Button>& playButton() const { return play_; }
    const std::shared_ptr<platform::widget::Button>& closeButton() const { return close_; }
    const std::shared_ptr<platform::widget::Button>& backButton() const { return back_; }
    // The sound key played on entering.
    const platform::Value& music() const { return music_; }

  private:
    void makeCharacter();

    std::string nextScreenFile_, gameTitle_, bgm_;
    platform::TableRef nextScreenOptions_;
    std::shared_ptr<MinigamesBackground> background_;
    std::shared_ptr<Character::Character> character_;
    platform::display::DisplayObjectRef balloon_;
    std::shared_ptr<platform::widget::Button> play_, close_, back_;
    platform::FunctionRef backKeyListener_;
    platform::Value music_;
};

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenPreGame
