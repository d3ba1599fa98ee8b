#pragma once

// What the house's overlays share: every scene event is reported as kScreenNotification under the
// scene's own file before the screen's own work for it, and the few drawing and service helpers
// each of them needs (the menus' backdrop, a sound of the catalogue, the "Navigation" event, the
// outside services that may be absent).

#include <string>

#include "Game/Context.hpp"
#include "Screens/OverlaySupport.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/scenes/Scene.hpp"

namespace Screens {

class ScreenScene : public platform::scenes::Scene, public Game::WithContext {
  public:
    explicit ScreenScene(::Game::ContextRef context) : WithContext(std::move(context)) {}
    void createScene(const platform::TableRef& event) override;
    void willEnterScene(const platform::TableRef& event) override;
    void enterScene(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;
    void didExitScene(const platform::TableRef& event) override;
    void destroyScene(const platform::TableRef& event) override;
    void overlayBegan(const platform::TableRef& event) override;
    void overlayEnded(const platform::TableRef& event) override;

  protected:
    // The screen's own work; enter and exit say where the screen notification falls in it.
    virtual void onCreate(const platform::TableRef& /*params*/) {}
    virtual void onEnter() { post("enterScene", nullptr); }
    virtual void onExit() { post("exitScene", nullptr); }
    void post(const std::string& phase, const platform::TableRef& event);

  private:
    platform::TableRef lastEvent_;
};

// The scene's params, or an empty record.
platform::TableRef paramsOf(const platform::TableRef& event);

// The sound of the catalogue that the global name (kSFXButton1, ...) stands for.
void playSound(const ::Game::Context& context, const char* name);

// Calls operation of the outside-service module published as global name (a record of
// operations); false when there is none, with "WARNING : caller : operation - name is not loaded"
// unless quiet (a native plug-in that is absent does nothing).
bool callService(const ::Game::Context& context, const char* caller, const char* name, const char* operation,
                 const platform::Values& args, bool quiet = false);

// A shipped JSON document of the resource folder ("assets/Data/X.json"), or null with
// "WARNING : caller : read - File NAME does not exist." (or "... does not decode.").
platform::TableRef readResource(const ::Game::Context& context, const char* caller, const std::string& name);

// The same for callers that are not handed the context yet: each asks the runtime for it.
void playSound(const char* name);
bool callService(const char* caller, const char* name, const char* operation, const platform::Values& args,
                 bool quiet = false);
platform::TableRef readResource(const char* caller, const std::string& name);

}  // namespace Screens
