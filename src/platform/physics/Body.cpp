/*
 * Wraps a Box2D body behind units, degrees and calls that may come at any time. Getters read the
 * engine's body directly and fall back to stored or default values when there is none. Setters
 * that take numbers check them first, so a bad one is reported to the caller and not from a queued
 * change, then pass through change(), because Box2D does not allow changes such as a new transform
 * or type during a step. A getter called before a queued change has run therefore still shows the
 * old value.
 */
#include "platform/physics/Body.hpp"

#include "platform/LibraryError.hpp"
#include "platform/physics/World.hpp"
#include "platform/physics/WorldState.hpp"

namespace platform::physics {

namespace {

// Runs f on the engine's body now, or after the step when the world is locked. Nothing happens once the
// body has gone; the queued change holds the body only weakly.
template <typename F>
void change(Body& self, F f) {
    // The lambda copies f and its captured values, since it may run long after the caller has
    // returned. Reaching the body through weak_from_this() requires that a shared_ptr owns it.
    auto& i = self.impl();
    auto w = i.world.lock();
    if (!w || i.removed) return;
    std::weak_ptr<Body> weak = self.weak_from_this();
    w->run([weak, f]() mutable {
        auto b = weak.lock();
        // Checked again because the body may have been removed between queueing and running. With
        // no engine body at that moment the change is dropped, not kept for later.
        if (!b || b->impl().removed || !b->impl().body) return;
        f(*b->impl().body);
    });
}

b2BodyType toEngine(BodyType t) {
    switch (t) {
        case BodyType::Static:
            return b2_staticBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Dynamic:
            return b2_dynamicBody;
    }
    return b2_dynamicBody;
}

BodyType fromEngine(b2BodyType t) {
    switch (t) {
        case b2_staticBody:
            return BodyType::Static;
        case b2_kinematicBody:
            return BodyType::Kinematic;
        case b2_dynamicBody:
            return BodyType::Dynamic;
    }
    return BodyType::Dynamic;
}

// A non-finite number would spread through the whole simulation.
template <typename... D>
void requireFinite(std::string_view operation, D... values) {
    if (!(std::isfinite(values) && ...))
        raise("Physics", operation, "number expected, got one that is not finite");
}

}  // namespace

Body::Body() : impl_(std::make_unique<Impl>()) {}
Body::~Body() = default;

// Both tests are needed: the body may have been removed from a living world, or the world itself
// may be gone.
bool Body::isInWorld() const {
    return !impl_->removed && !impl_->world.expired();
}

void Body::removeSelf() {
    auto w = impl_->world.lock();
    if (!w || impl_->removed) return;
    std::weak_ptr<Body> weak = weak_from_this();
    // Body and world are both held weakly, so a waiting removal keeps neither alive. The removed
    // flag is read again inside, as two calls during one step can each queue a removal.
    w->run([weak, wk = std::weak_ptr<WorldState>(w)] {
        auto b = weak.lock();
        auto s = wk.lock();
        if (b && s && !b->impl().removed) s->destroyBody(b);
    });
}

std::shared_ptr<Target> Body::target() const {
    return impl_->target.lock();
}

BodyType Body::type() const {
    return impl_->body ? fromEngine(impl_->body->GetType()) : impl_->def.type;
}

void Body::setType(BodyType type) {
    // The definition is updated at once, so type() gives the new value even when no engine body
    // exists.
    impl_->def.type = type;
    change(*this, [type](b2Body& b) { b.SetType(toEngine(type)); });
}

// The pose comes from the engine while its body exists, from the last stored position after
// removal, and from the definition before creation. The removed test must come before the
// definition, which would give the starting place. rotation() follows the same order.
Vec Body::position() const {
    if (impl_->body) return toUnits(impl_->body->GetPosition());
    if (impl_->removed) return impl_->lastPosition;
    return {impl_->def.pose.x, impl_->def.pose.y};
}

double Body::rotation() const {
    if (impl_->body) return toDegrees(impl_->body->GetAngle());
    if (impl_->removed) return impl_->lastRotation;
    return impl_->def.pose.rotation;
}

void Body::setPosition(double x, double y) {
    requireFinite("setPosition", x, y);
    std::weak_ptr<Body> weak = weak_from_this();
    // SetTransform() takes position and angle together, so the current angle is passed back
    // unchanged. It does not wake a sleeping body, hence SetAwake(). The target is updated inside
    // the same change, after the new transform is in place.
    change(*this, [weak, x, y](b2Body& b) {
        b.SetTransform(toMetres(x, y), b.GetAngle());
        b.SetAwake(true);
        if (auto self = weak.lock())
            if (auto w = self->impl().world.lock()) w->pushTarget(*self);
    });
}

void Body::setRotation(double degrees) {
    requireFinite("setRotation", degrees);
    std::weak_ptr<Body> weak = weak_from_this();
    change(*this, [weak, degrees](b2Body& b) {
        b.SetTransform(b.GetPosition(), toRadians(degrees));
        b.SetAwake(true);
        if (auto self = weak.lock())
            if (auto w = self->impl().world.lock()) w->pushTarget(*self);
    });
}

Vec Body::linearVelocity() const {
    return impl_->body ? toUnits(impl_->body->GetLinearVelocity()) : Vec{};
}

// Box2D ignores a velocity set on a static body, and a velocity other than zero wakes a sleeping
// one.
void Body::setLinearVelocity(double vx, double vy) {
    requireFinite("setLinearVelocity", vx, vy);
    change(*this, [vx, vy](b2Body& b) { b.SetLinearVelocity(toMetres(vx, vy)); });
}

double Body::angularVelocity() const {
    return impl_->body ? toDegrees(impl_->body->GetAngularVelocity()) : 0;
}

void Body::setAngularVelocity(double degreesPerSecond) {
    requireFinite("setAngularVelocity", degreesPerSecond);
    change(*this, [degreesPerSecond](b2Body& b) { b.SetAngularVelocity(toRadians(degreesPerSecond)); });
}

double Body::linearDamping() const {
    return impl_->body ? impl_->body->GetLinearDamping() : 0;
}

void Body::setLinearDamping(double damping) {
    requireFinite("setLinearDamping", damping);
    change(*this, [damping](b2Body& b) { b.SetLinearDamping(static_cast<float>(damping)); });
}

double Body::angularDamping() const {
    return impl_->body ? impl_->body->GetAngularDamping() : 0;
}

void Body::setAngularDamping(double damping) {
    requireFinite("setAngularDamping", damping);
    change(*this, [damping](b2Body& b) { b.SetAngularDamping(static_cast<float>(damping)); });
}

double Body::gravityScale() const {
    // 1 is the engine's own default, meaning normal gravity, so a body without an engine
    // counterpart does not read as weightless.
    return impl_->body ? impl_->body->GetGravityScale() : 1;
}

void Body::setGravityScale(double scale) {
    requireFinite("setGravityScale", scale);
    change(*this, [scale](b2Body& b) { b.SetGravityScale(static_cast<float>(scale)); });
}

bool Body::isFixedRotation() const {
    return impl_->body && impl_->body->IsFixedRotation();
}

// Box2D also sets the angular velocity to zero and recomputes the mass data when this setting
// changes.
void Body::setFixedRotation(bool fixed) {
    change(*this, [fixed](b2Body& b) { b.SetFixedRotation(fixed); });
}

// True only if no fixture is solid, so a body without fixtures counts as a sensor. The definition
// answers while there is no engine body.
bool Body::isSensor() const {
    if (!impl_->body) {
        for (const auto& f : impl_->def.fixtures)
            if (!f.isSensor) return false;
        return true;
    }
    for (const b2Fixture* f = impl_->body->GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor()) return false;
    return true;
}

void Body::setSensor(bool sensor) {
    // Written to the definition as well, so that isSensor() agrees when there is no engine body to
    // ask.
    for (auto& f : impl_->def.fixtures) f.isSensor = sensor;
    change(*this, [sensor](b2Body& b) {
        for (b2Fixture* f = b.GetFixtureList(); f; f = f->GetNext()) f->SetSensor(sensor);
        b.SetAwake(true);
    });
}

bool Body::isAwake() const {
    return impl_->body && impl_->body->IsAwake();
}

// Putting a body to sleep makes Box2D clear its velocities and pending forces, so waking it later
// does not resume the old motion.
void Body::setAwake(bool awake) {
    change(*this, [awake](b2Body& b) { b.SetAwake(awake); });
}

bool Body::isActive() const {
    return impl_->body && impl_->body->IsEnabled();
}

// A disabled body is left out of the simulation and of collisions, unlike a sleeping one, which a
// contact can wake.
void Body::setActive(bool active) {
    change(*this, [active](b2Body& b) { b.SetEnabled(active); });
}

// Box2D reports 0 for static and kinematic bodies too, so 0 does not prove that the engine body is
// missing.
double Body::mass() const {
    return impl_->body ? impl_->body->GetMass() : 0;
}

int Body::fixtureCount() const {
    return static_cast<int>(impl_->def.fixtures.size());
}

// Only the point is converted to metres; the force goes to the engine in its own unit. The point
// is in world coordinates, and a force off the centre of mass also turns the body. The final true
// wakes a sleeping body, which would otherwise ignore the force.
void Body::applyForce(double fx, double fy, double x, double y) {
    requireFinite("applyForce", fx, fy, x, y);
    change(*this, [fx, fy, x, y](b2Body& b) {
        b.ApplyForce(b2Vec2(static_cast<float>(fx), static_cast<float>(fy)), toMetres(x, y), true);
    });
}

void Body::applyForceToCenter(double fx, double fy) {
    requireFinite("applyForceToCenter", fx, fy);
    change(*this, [fx, fy](b2Body& b) {
        b.ApplyForceToCenter(b2Vec2(static_cast<float>(fx), static_cast<float>(fy)), true);
    });
}

// An impulse changes the velocity at once, where a force acts over the next step: an impulse of 10
// on a mass of 2 adds 5 metres per second. Bodies that are not dynamic ignore both.
void Body::applyLinearImpulse(double ix, double iy, double x, double y) {
    requireFinite("applyLinearImpulse", ix, iy, x, y);
    change(*this, [ix, iy, x, y](b2Body& b) {
        b.ApplyLinearImpulse(b2Vec2(static_cast<float>(ix), static_cast<float>(iy)), toMetres(x, y), true);
    });
}

void Body::applyTorque(double torque) {
    requireFinite("applyTorque", torque);
    change(*this, [torque](b2Body& b) { b.ApplyTorque(static_cast<float>(torque), true); });
}

// The impulse is divided by the rotational inertia and the result is in radians per second; no
// conversion from degrees takes place here.
void Body::applyAngularImpulse(double impulse) {
    requireFinite("applyAngularImpulse", impulse);
    change(*this, [impulse](b2Body& b) { b.ApplyAngularImpulse(static_cast<float>(impulse), true); });
}

// Listeners live in this object and not in the engine, so adding one bypasses change() and also
// works without an engine body.
Subscription Body::addCollisionListener(CollisionListener listener) {
    return impl_->collision.add(std::move(listener));
}

Subscription Body::addPreCollisionListener(PreCollisionListener listener) {
    return impl_->preCollision.add(std::move(listener));
}

bool Body::hasCollisionListeners() const {
    return !impl_->collision.empty() || !impl_->preCollision.empty();
}

}  // namespace platform::physics
