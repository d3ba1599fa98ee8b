#pragma once

// The game-object frame: an object in the states dead, alive and paused, moved by gameObject_start,
// gameObject_stop, gameObject_pause and gameObject_resume, or by the pause, resume and teardown
// notifications it is given. Every change runs the object's callback and pauses, resumes or ends all
// of its timers and tweens together.
//
// An object derives from GameObject, which gives it its timer and tween controls, or owns one and
// starts its timers and tweens through it; a table gets the frame from VXGameObject::addFeaturesTo.
//
// While alive an object listens to its pause name, while paused to its resume name, and from its start
// to its stop to its teardown name. The owner of these registrations is the object's machine, which
// the centre holds weakly, so other listeners of the same names are never touched and an object that
// has gone is never called. Destroying a game object stops its timers and tweens without a callback.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Value.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace vxlibrary {

class GameObject;
class VXGameObject;
class VXNotification;

// gameObject_machine: the state machine of one game object, and the owner of its registrations.
class GameObjectMachine final : public platform::Object, public StateMachine {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit GameObjectMachine(Private) {}
    std::string typeName() const override { return "gameObject_machine"; }

    // The game object, or null once it has gone.
    GameObject* owner() const { return owner_; }

  private:
    friend class GameObject;
    friend class VXGameObject;

    GameObject* owner_ = nullptr;  // cleared by the game object's destructor
    std::shared_ptr<VXNotification> centre_;
    std::optional<std::string> pause_, resume_, teardown_;
};

// Receives the object and the arguments of the operation that made the change (none from a
// notification).
using GameObjectCallback = std::function<void(GameObject& object, const platform::Values& arguments)>;
struct GameObjectCallbacks {
    GameObjectCallback onStart = {}, onStop = {}, onPause = {}, onResume = {};
};
// A pause name goes with a resume name; without a resume name a pause is undone only by
// gameObject_resume.
struct GameObjectNotifications {
    std::shared_ptr<VXNotification> notificationsObserver = {};  // null: the published VXNotification
    std::optional<std::string> pause = {}, resume = {}, teardown = {};
};

class GameObject : public TimerControls, public ImprovedTransitionControls {
  public:
    using Callback = GameObjectCallback;
    using Callbacks = GameObjectCallbacks;
    using Notifications = GameObjectNotifications;

    // Dead. Raises when VXGameObject is not loaded, and when a name is given but no centre is
    // given or published.
    explicit GameObject(Callbacks callbacks = {}, Notifications notifications = {});
    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    // An operation called during a change (from a callback, or through a notification a callback
    // posts) runs after that change, first in, first out. Inputs the state does not take are ignored.
    // During a callback the object still reports the state it is leaving.
    void gameObject_start(const platform::Values& arguments = {});
    void gameObject_stop(const platform::Values& arguments = {});
    void gameObject_pause(const platform::Values& arguments = {});
    void gameObject_resume(const platform::Values& arguments = {});

    // kStateDead, kStateAlive or kStatePaused of VXGameObject.
    const platform::Value& gameObject_state() const;
    bool gameObject_isDead() const;
    bool gameObject_isAlive() const;
    bool gameObject_isPaused() const;

    const Callbacks& gameObject_callbacks() const { return callbacks_; }
    const Notifications& gameObject_notifications() const { return notifications_; }
    const std::shared_ptr<GameObjectMachine>& gameObject_machine() const { return machine_; }

    // New callbacks and names, and a new machine, dead. The registrations of the old machine go with
    // it; timers and tweens run on.
    void setGameObjectFeatures(Callbacks callbacks, Notifications notifications);

  protected:
    enum class Step { Start, Stop, Pause, Resume };

    // The object's part of the steps. A table's frame reaches the table's own operations instead.
    virtual void gameObject_callback(Step step, const platform::Values& arguments);
    virtual void gameObject_pauseAll();
    virtual void gameObject_resumeAll();
    virtual void gameObject_endAll();

  private:
    friend class VXGameObject;
    void send(const platform::Value& input, const platform::Values& arguments);

    std::shared_ptr<const VXGameObject> module_;
    Callbacks callbacks_;
    Notifications notifications_;
    std::shared_ptr<GameObjectMachine> machine_;
};

// The module, published as the global VXGameObject: the keys of the states and inputs, the machine
// definition and the three handlers every game object registers.
class VXGameObject : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit VXGameObject(Private) {}

    // Makes the keys (VXUtil must be loaded) and publishes the module; a second call returns the one
    // published.
    static std::shared_ptr<VXGameObject> load();
    // Raises when it is not loaded.
    static std::shared_ptr<VXGameObject> shared();
    std::string typeName() const override { return "VXGameObject"; }

    // object: a table, or an object that derives GameObject. callbacks: nil or a table of onStart,
    // onStop, onPause, onResume (functions called with the object first); notifications: nil or a
    // table of notificationsObserver, pause, resume, teardown. Other keys are ignored. A table
    // receives timer controls, tween controls, gameObject_machine, the four operations (taking the
    // object first), gameObject_onStart ... and the names. Returns the object.
    static platform::Value addFeaturesTo(const platform::Value& object, const platform::Value& callbacks = {},
                                         const platform::Value& notifications = {});

    const platform::Value& kStateDead() const { return kStateDead_; }
    const platform::Value& kStateAlive() const { return kStateAlive_; }
    const platform::Value& kStatePaused() const { return kStatePaused_; }
    const platform::Value& kInputStart() const { return kInputStart_; }
    const platform::Value& kInputStop() const { return kInputStop_; }
    const platform::Value& kInputPause() const { return kInputPause_; }
    const platform::Value& kInputResume() const { return kInputResume_; }

  private:
    friend class GameObject;
    void build();

    platform::Value kStatesKeyGroup_, kInputsKeyGroup_;
    platform::Value kStateDead_, kStateAlive_, kStatePaused_;
    platform::Value kInputStart_, kInputStop_, kInputPause_, kInputResume_;
    MachineDefinitionRef definition_;
    platform::FunctionRef pauseHandler_, resumeHandler_, stopHandler_;
};

}  // namespace vxlibrary
