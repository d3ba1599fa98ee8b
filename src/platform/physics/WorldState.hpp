#pragma once

// Private to the back end's physics: the engine behind the wrapper and the one place where content
// units become metres. Every change goes through WorldState::run, which queues it while the world is
// locked (during a step, or while a removal reports its ended contacts).

#include <box2d/box2d.h>

#include <cmath>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/Body.hpp"
#include "platform/physics/Joint.hpp"
#include "platform/physics/World.hpp"

namespace platform::physics {

inline constexpr double kPi = 3.14159265358979323846;

inline b2Vec2 toMetres(double x, double y) {
    return b2Vec2(static_cast<float>(x / kUnitsPerMetre), static_cast<float>(y / kUnitsPerMetre));
}
inline float toMetres(double units) {
    return static_cast<float>(units / kUnitsPerMetre);
}
inline double toUnits(float metres) {
    return static_cast<double>(metres) * kUnitsPerMetre;
}
inline Vec toUnits(const b2Vec2& v) {
    return {toUnits(v.x), toUnits(v.y)};
}
// In a y-down frame the engine's positive angle turns clockwise on screen, as our rotations do.
inline float toRadians(double degrees) {
    return static_cast<float>(degrees * kPi / 180.0);
}
inline double toDegrees(float radians) {
    return static_cast<double>(radians) * 180.0 / kPi;
}

template <typename Fn>
struct ListenerList {
    struct Entry {
        std::uint64_t id;
        Fn fn;
    };
    std::shared_ptr<std::vector<Entry>> entries = std::make_shared<std::vector<Entry>>();
    std::uint64_t nextId = 1;

    Subscription add(Fn fn) {
        std::uint64_t id = nextId++;
        entries->push_back({id, std::move(fn)});
        std::weak_ptr<std::vector<Entry>> weak = entries;
        return Subscription([weak, id] {
            if (auto e = weak.lock()) std::erase_if(*e, [id](const Entry& x) { return x.id == id; });
        });
    }
    bool empty() const { return entries->empty(); }
    // A copy, so listeners may add and remove listeners while being called.
    std::vector<Fn> snapshot() const {
        std::vector<Fn> out;
        for (const auto& e : *entries) out.push_back(e.fn);
        return out;
    }
};

struct WorldState;

struct Body::Impl {
    std::weak_ptr<WorldState> world;
    std::uint64_t id = 0;
    b2Body* body = nullptr;
    bool removed = false;
    bool hasTarget = false;
    std::weak_ptr<Target> target;
    BodyDef def;
    // What the last synchronisation saw, to tell a moved target from a moved body.
    Pose syncedContent;
    b2Vec2 syncedPosition{0, 0};
    float syncedAngle = 0;
    // Last values, kept for the getters once the body has gone.
    Vec lastPosition;
    double lastRotation = 0;
    ListenerList<CollisionListener> collision;
    ListenerList<PreCollisionListener> preCollision;
};

struct Joint::Impl {
    std::weak_ptr<WorldState> world;
    std::uint64_t id = 0;
    b2Joint* joint = nullptr;
    bool removed = false;
    // Touch joints keep their spring so that a change of one value recomputes the engine's stiffness.
    double frequency = 5;
    double dampingRatio = 0.7;
};

struct WorldState : std::enable_shared_from_this<WorldState>, b2ContactListener, b2DestructionListener {
    std::unique_ptr<b2World> world;
    b2Body* ground = nullptr;  // the fixed end of touch joints
    b2Vec2 gravity{0, 9.8f};
    bool running = false;
    int lockDepth = 0;
    bool runningPending = false;
    std::vector<std::function<void()>> pending;
    std::exception_ptr listenerError;
    std::uint64_t nextId = 1;
    // The world owns its bodies and joints; the engine's user data holds only these ids.
    std::unordered_map<std::uint64_t, std::shared_ptr<Body>> bodies;
    std::unordered_map<std::uint64_t, std::shared_ptr<Joint>> joints;
    std::vector<std::uint64_t> bodyOrder;  // creation order, for a stable synchronisation

    bool locked() const { return lockDepth > 0; }
    // Runs the change now, or after the step when the world is locked.
    void run(std::function<void()> change);
    void runPending();
    void rethrowListenerError();

    std::shared_ptr<Body> bodyOf(b2Body* b) const;
    std::shared_ptr<Joint> jointOf(b2Joint* j) const;

    void createBody(const std::shared_ptr<Body>& body);
    void destroyBody(const std::shared_ptr<Body>& body);
    void destroyJoint(const std::shared_ptr<Joint>& joint);
    void destroyWorld();

    Pose targetContentPose(const Body::Impl& impl, const Target& target) const;
    void pullTargets();
    void pushTargets();
    // Moves the body's target to the body when the body has moved since the last synchronisation.
    void pushTarget(Body& body);

    template <typename F>
    void guarded(F&& call) {
        try {
            call();
        } catch (...) {
            // The engine cannot unwind through a step; the first error is raised once the step is over.
            if (!listenerError) listenerError = std::current_exception();
        }
    }

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}
};

}  // namespace platform::physics
