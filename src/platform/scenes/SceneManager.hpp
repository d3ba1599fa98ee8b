#pragma once

// The scene manager: one full scene at a time, and over it at most one overlay (modal or not).
// Scenes are found by their module path in the runtime's module registry (see Scene.hpp).
//
// Every request (gotoScene, showOverlay, hideOverlay) is carried out after the callback that asks
// for it has returned (through Runtime::defer), one at a time and in the order asked; a request made
// while a transition runs waits for its end. While a transition runs, touches that begin are
// ignored. A scene change first takes an overlay away at once.
//
// Scene change, old scene A to new scene B (a fresh object, even when B is A's module again):
//   A exitScene; B createScene, willEnterScene; the transition; A didExitScene, A destroyScene (A is
//   purged: its view leaves the display and its module is dropped); B enterScene.
// Overlay O over scene S:
//   show: O createScene, willEnterScene; the transition in; O enterScene; S overlayBegan.
//   hide: O exitScene; the transition out; O didExitScene, O destroyScene (purged); S overlayEnded.
//   A modal overlay lies over a touch blocker that covers the screen.
//
// Effects, each over `time` ms (500 by default): "fade" (out, then in, half the time each),
// "crossFade", "slideLeft", "slideRight", "slideUp", "slideDown" (both scenes move; for an overlay
// only the overlay), "fromBottom", "fromTop", "fromLeft", "fromRight" (the new one comes in over
// the old), "zoomOutIn" (the old shrinks away, then the new grows in) and "" for none. Hiding an
// overlay plays its effect backwards: the overlay leaves the way the effect names ("slideDown":
// downwards; "fromBottom": back to the bottom). An unknown name changes without an effect.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Value.hpp"
#include "platform/scenes/Scene.hpp"

namespace platform {
class Runtime;
}

namespace platform::scenes {

struct SceneOptions {
    std::string effect;  // "" for none
    double time = 500;   // ms
    TableRef params;     // handed to the new scene's events; may be null
    bool isModal = false;

    // {effect, time, params, isModal}, each optional; a null table gives the defaults.
    static SceneOptions fromTable(const TableRef& options);
};

// Whether the name is one of the effects above ("" included).
bool isEffect(std::string_view name);

class SceneManager {
  public:
    explicit SceneManager(Runtime& runtime);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // A path without a registered factory is refused with a warning.
    void gotoScene(const std::string& sceneName, SceneOptions options = {});
    void gotoScene(const std::string& sceneName, const TableRef& options);
    void showOverlay(const std::string& sceneName, SceneOptions options = {});
    void showOverlay(const std::string& sceneName, const TableRef& options);
    // Nothing when no overlay shows by the time the request is carried out.
    void hideOverlay(const std::string& effect = "", double time = 500);

    // The scene shown (during a change, the one coming in), or nothing.
    SceneRef currentScene() const;
    std::string currentSceneName() const;
    SceneRef overlay() const;
    // The group "scenes" that holds the views, put at the bottom of the stage root when it is not
    // on the stage (what lies below it, such as a full-screen touch layer, goes there after this).
    const display::GroupRef& layer();
    std::string overlayName() const;
    bool isTransitioning() const;
    // Requests asked for and not yet carried out.
    std::size_t pendingRequests() const;

    // Makes the scene of that path ahead, without its view and without scene events; the next
    // gotoScene to the path shows this very scene. False, with a warning, when it gives no scene.
    bool loadScene(const std::string& sceneName);

    // Operations that libraries add to the scene manager, by name (a new one replaces the old).
    void addOperation(const std::string& name, FunctionRef operation);
    // Null for a name without an operation.
    FunctionRef operation(std::string_view name) const;

  private:
    struct State;
    std::shared_ptr<State> state_;
    std::map<std::string, FunctionRef, std::less<>> operations_;
};

}  // namespace platform::scenes
