#pragma once

// A scene of the scene manager: a full screen or an overlay over one. The manager makes its view (a
// display group) before createScene and removes it after destroyScene; the scene builds into it.
//
// Scene events reach the scene as calls of its hooks with the event record: {name, params} for
// createScene, willEnterScene and enterScene (params only when the change gave some); {name} for
// exitScene, didExitScene and destroyScene; an overlay's own events also carry `parent`, the scene
// under it. The scene under an overlay gets {name = "overlayBegan", sceneName, params} once the
// overlay has come in and {name = "overlayEnded", sceneName} once it has gone, sceneName being the
// overlay's module path.
//
// A scene module is a factory registered in the module registry under the scene's path
// (registerScene): loading the module makes a fresh scene object. Scenes are purged on every change,
// so each visit builds a new one.

#include <functional>
#include <memory>
#include <string>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"

namespace platform {
class ModuleRegistry;
}

namespace platform::scenes {

// Scene event names.
inline constexpr const char* kCreateScene = "createScene";
inline constexpr const char* kWillEnterScene = "willEnterScene";
inline constexpr const char* kEnterScene = "enterScene";
inline constexpr const char* kExitScene = "exitScene";
inline constexpr const char* kDidExitScene = "didExitScene";
inline constexpr const char* kDestroyScene = "destroyScene";
inline constexpr const char* kOverlayBegan = "overlayBegan";
inline constexpr const char* kOverlayEnded = "overlayEnded";

class Scene : public Object {
  public:
    std::string typeName() const override { return "scene"; }

    // The scene's display group from just before createScene until destroyScene has run.
    const display::GroupRef& view() const { return view_; }
    // The module path it was shown under ("Screens.ScreenRoom1.ScreenRoom1").
    const std::string& sceneName() const { return sceneName_; }
    bool isOverlay() const { return overlay_; }

    virtual void createScene(const TableRef& event);
    virtual void willEnterScene(const TableRef& event);
    virtual void enterScene(const TableRef& event);
    virtual void exitScene(const TableRef& event);
    virtual void didExitScene(const TableRef& event);
    virtual void destroyScene(const TableRef& event);
    virtual void overlayBegan(const TableRef& event);
    virtual void overlayEnded(const TableRef& event);

    // Calls the hook that the event's name names; false for a name that is not a scene event.
    bool dispatchSceneEvent(const TableRef& event);

    std::shared_ptr<Scene> selfScene() { return std::static_pointer_cast<Scene>(shared_from_this()); }

  protected:
    Scene() = default;

  private:
    friend class SceneManager;
    display::GroupRef view_;
    std::string sceneName_;
    bool overlay_ = false;
};

using SceneRef = std::shared_ptr<Scene>;
using SceneFactory = std::function<SceneRef()>;

// Registers the scene module of path: every load of it makes a new scene with factory.
void registerScene(ModuleRegistry& modules, const std::string& path, SceneFactory factory);

}  // namespace platform::scenes
