#pragma once

// The pause overlay a minigame scene shows over itself: a darkened screen, "PAUSED" and RESUME,
// RESTART and EXIT, each turned into one frame notification (kResumeNotification,
// kRestartNotification, kExitGameNotification); the back key is RESUME. After the first choice every
// touch on it is blocked while it fades out. It knows nothing of the minigame under it.

#include <memory>

#include "Game/Context.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/scenes/Scene.hpp"
#include "platform/widget/Button.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenPause {

class ScreenPause : public platform::scenes::Scene, public Game::WithContext {
  public:
    explicit ScreenPause(::Game::ContextRef context) : WithContext(std::move(context)) {}
    void createScene(const platform::TableRef& event) override;
    void enterScene(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;

    void resumeButtonEvent();
    void restartButtonEvent();
    void backButtonEvent();  // EXIT
    void disableUI();
    void enableUI();
    bool blocked() const;

    const std::shared_ptr<platform::widget::Button>& button(int i) const { return buttons_[i]; }

  private:
    void choose(const char* notification);

    platform::FunctionRef backKeyListener_;
    platform::Subscription touchBlock_, tapBlock_;
    std::shared_ptr<platform::widget::Button> buttons_[3];
};

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenPause
