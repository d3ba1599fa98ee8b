/*
 * Gives scenes empty default hooks, so that a scene overrides just the ones it needs, routes an
 * event record to the hook its name stands for, and wraps a scene factory as a registry module.
 */
#include "platform/scenes/Scene.hpp"

#include <stdexcept>

#include "platform/ModuleRegistry.hpp"

namespace platform::scenes {

void Scene::createScene(const TableRef&) {}
void Scene::willEnterScene(const TableRef&) {}
void Scene::enterScene(const TableRef&) {}
void Scene::exitScene(const TableRef&) {}
void Scene::didExitScene(const TableRef&) {}
void Scene::destroyScene(const TableRef&) {}
void Scene::overlayBegan(const TableRef&) {}
void Scene::overlayEnded(const TableRef&) {}

bool Scene::dispatchSceneEvent(const TableRef& event) {
    if (!event) return false;
    // A record without a usable name becomes "" here and ends in the false branch. Being a
    // std::string, name is compared by its characters, not by pointer.
    const std::string name = event->get("name").stringOr("");
    if (name == kCreateScene) {
        createScene(event);
    } else if (name == kWillEnterScene) {
        willEnterScene(event);
    } else if (name == kEnterScene) {
        enterScene(event);
    } else if (name == kExitScene) {
        exitScene(event);
    } else if (name == kDidExitScene) {
        didExitScene(event);
    } else if (name == kDestroyScene) {
        destroyScene(event);
    } else if (name == kOverlayBegan) {
        overlayBegan(event);
    } else if (name == kOverlayEnded) {
        overlayEnded(event);
    } else {
        return false;
    }
    return true;
}

void registerScene(ModuleRegistry& modules, const std::string& path, SceneFactory factory) {
    // An empty factory is refused at registration, not at the first visit to the scene.
    if (!factory) throw std::invalid_argument("registerScene: no factory for " + path);
    modules.registerFactory(path, [path, factory = std::move(factory)]() -> Value {
        SceneRef scene = factory();
        // A null scene is thrown as an error, so Value(scene) never wraps a null one.
        if (!scene) throw std::runtime_error("the factory of scene " + path + " made nothing");
        return Value(scene);
    });
}

}  // namespace platform::scenes
