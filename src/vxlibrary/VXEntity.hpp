#pragma once

// The entity mix-in: the life cycle of an object of a minigame. An object derives Entity (which
// gives it timer and transition controls) and is extended with its hooks; from init to finish it
// hears, on the shared VXNotification with itself as owner, the pause, resume, restart, game-over
// and exit notifications (each named by a global whose value is its own name):
//
//   new --init--> initialised and listening --pause/resume...--> --game over/exit--> finished
//
// A restart is finish, both flags cleared, init. A finished object ignores init and, no longer
// registered, stays finished. doPause and resume are not guarded by the flags. The centre holds its
// owners weakly, so an object that goes without finish is never called again; its timers and tweens
// stop with it (the controls' destructors).

#include <functional>
#include <memory>

#include "platform/Value.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace vxlibrary {

struct EntityHooks {
    std::function<void()> onInit = {}, onPause = {}, onResume = {}, onFinish = {};
};

class Entity : public TimerControls, public ImprovedTransitionControls {
  public:
    Entity() = default;
    ~Entity() override = default;

    // Nothing when finished or initialised; else registers the five notifications, onInit, and
    // initialised.
    void init();
    // All timers and transitions paused (resumed), then the hook.
    void doPause();
    void resume();
    // Nothing when finished; else timers stopped, transitions cancelled, the registrations removed,
    // onFinish, and finished.
    void finish();

    bool initialized() const { return initialized_; }
    bool finished() const { return finished_; }
    const EntityHooks& hooks() const { return hooks_; }

  private:
    friend struct VXEntity;
    void restart();
    // The object as the owner of its registrations (set by extend).
    std::weak_ptr<platform::Object> self_;
    EntityHooks hooks_;
    bool initialized_ = false, finished_ = false;
};

struct VXEntity {
    // The notifications an entity listens to, in registration order.
    static const char* const kNotifications[5];

    // The same object with the hooks and both flags false.
    template <typename T>
    requires(std::is_base_of_v<Entity, T>&& std::is_base_of_v<platform::Object, T>) static std::shared_ptr<
        T> extend(std::shared_ptr<T> object, EntityHooks hooks = {}) {
        if (object) attach(*object, object, std::move(hooks));
        return object;
    }

  private:
    friend class Entity;
    static void attach(Entity& entity, const std::shared_ptr<platform::Object>& self, EntityHooks hooks);
    // The handler of each notification, shared by every entity; it reaches the owner it is called for.
    static const platform::FunctionRef& handler(int notification);
};

}  // namespace vxlibrary
