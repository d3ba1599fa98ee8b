/*
 * Ties an entity's life cycle to the shared notification centre. attach must come before init,
 * because it supplies the weak reference under which init registers the five handlers and finish
 * removes them. The handlers belong to no single entity: each finds its entity in the first
 * argument and calls the matching step on it.
 */
#include "vxlibrary/VXEntity.hpp"

#include <array>
#include <string>

#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace vxlibrary {

using platform::Value;
using platform::Values;

const char* const VXEntity::kNotifications[5] = {"kPauseNotification", "kResumeNotification",
                                                 "kRestartNotification", "kGameOverNotification",
                                                 "kExitGameNotification"};

namespace {

// These values index kNotifications, so both must keep the same order.
enum Step { kPause, kResume, kRestart, kGameOver, kExit };

// The notification's name: its global, which holds its own name in the game.
std::string nameOf(int notification) {
    const char* own = VXEntity::kNotifications[notification];
    return global(own).stringOr(own);
}

Entity* entityOf(const Value& owner) {
    // Entity does not derive from Object, so this is a cast across to a sibling base; it gives
    // null for an owner that is not an entity.
    return dynamic_cast<Entity*>(owner.asObjectOf<platform::Object>().get());
}

}  // namespace

const platform::FunctionRef& VXEntity::handler(int notification) {
    // Built once and kept, so finish hands deregister the very function that init registered.
    static const std::array<platform::FunctionRef, 5> handlers = [] {
        std::array<platform::FunctionRef, 5> h;
        for (int n = 0; n < 5; ++n)
            h[static_cast<std::size_t>(n)] = platform::makeFunction([n](const Values& args) {
                // The owner comes first; keep it alive for the step.
                auto keep = args.empty() ? nullptr : args[0].asObjectOf<platform::Object>();
                Entity* e = args.empty() ? nullptr : entityOf(args[0]);
                if (!e) return;
                switch (n) {
                    case kPause:
                        e->doPause();
                        break;
                    case kResume:
                        e->resume();
                        break;
                    case kRestart:
                        e->restart();
                        break;
                    // Game over and exit both end the entity.
                    default:
                        e->finish();
                        break;
                }
            });
        return h;
    }();
    return handlers[static_cast<std::size_t>(notification)];
}

void VXEntity::attach(Entity& entity, const std::shared_ptr<platform::Object>& self, EntityHooks hooks) {
    // Kept weakly, since a strong reference here would make the object own itself and never go.
    entity.self_ = self;
    entity.hooks_ = std::move(hooks);
    entity.initialized_ = false;
    entity.finished_ = false;
}

void Entity::init() {
    if (finished_ || initialized_) return;
    if (auto self = self_.lock()) {
        auto centre = VXNotification::shared();
        for (int n = 0; n < 5; ++n) centre->registerHandler(nameOf(n), Value(self), VXEntity::handler(n));
    }
    if (hooks_.onInit) hooks_.onInit();
    // Set after the hook, so onInit still sees initialized() as false.
    initialized_ = true;
}

void Entity::doPause() {
    // Timers and transitions are halted before the hook, so whatever onPause starts is not touched
    // by this pause.
    pauseAllTimers();
    pauseAllTransitions();
    if (hooks_.onPause) hooks_.onPause();
}

void Entity::resume() {
    resumeAllTimers();
    resumeAllTransitions();
    if (hooks_.onResume) hooks_.onResume();
}

void Entity::finish() {
    if (finished_) return;
    stopAllTimers();
    cancelAllTransitions();
    // When the owner or the VXNotification global is gone, only the removal is skipped; the hook
    // and the flag still follow.
    if (auto self = self_.lock())
        if (hasGlobal("VXNotification")) {
            auto centre = VXNotification::shared();
            for (int n = 0; n < 5; ++n) centre->deregister(nameOf(n), Value(self), VXEntity::handler(n));
        }
    if (hooks_.onFinish) hooks_.onFinish();
    finished_ = true;
}

void Entity::restart() {
    // On an already finished entity this does nothing, so onFinish does not run twice. Both flags
    // must be cleared before init, which returns at once if either is set.
    finish();
    initialized_ = false;
    finished_ = false;
    init();
}

}  // namespace vxlibrary
