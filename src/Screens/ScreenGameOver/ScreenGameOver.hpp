#pragma once

// The screen after every round: the score, the best score with the new-record mark (ties count),
// the coins already paid; it grants the round's experience and the care effects of playing through
// the controller's minigame action once per visit, reports the round to analytics, and offers RETRY
// (straight into a new round unless the pet is tired), share, and the ways back to the game room.
//
// Params (gameOverParams, each optional): previousScreenFile (the minigame just played; default
// Memory) and round, the game-over message (without one: score 2444401, best 2444400, no coins, no
// experience).

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "platform/Value.hpp"
#include "platform/scenes/Scene.hpp"
#include "platform/widget/Button.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens {
class MinigamesBackground;
}

namespace Screens::ScreenGameOver {

// The score reported to analytics for a minigame of that name.
double roundedScore(const std::string& minigameName, double score);
// The share text's minigame name: each word capitalised ("BUBBLE POP" gives "Bubble Pop").
std::string capitalizedName(const std::string& name);

class ScreenGameOver : public platform::scenes::Scene, public Game::WithContext {
  public:
    explicit ScreenGameOver(::Game::ContextRef context) : WithContext(std::move(context)) {}
    void createScene(const platform::TableRef& event) override;
    void enterScene(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;

    void closeButtonEvent();
    void backButtonEvent();
    void retryButtonEvent();
    void shareButtonEvent();

    const std::string& previousScreenFile() const { return previousScreenFile_; }
    const std::string& minigameName() const { return minigameName_; }
    bool showsNewRecord() const { return newRecord_ != nullptr; }
    const std::shared_ptr<platform::widget::Button>& retryButton() const { return retry_; }
    const std::shared_ptr<platform::widget::Button>& shareButton() const { return share_; }
    const std::shared_ptr<platform::widget::Button>& closeButton() const { return close_; }
    const std::shared_ptr<platform::widget::Button>& backButton() const { return back_; }
    const std::shared_ptr<MinigamesBackground>& background() const { return background_; }

  private:
    void log(const char* event);

    std::string previousScreenFile_, minigameName_;
    double score_ = 0;
    std::shared_ptr<MinigamesBackground> background_;
    platform::display::DisplayObjectRef newRecord_;
    std::shared_ptr<platform::widget::Button> retry_, share_, close_, back_;
    platform::FunctionRef backKeyListener_;
};

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenGameOver
