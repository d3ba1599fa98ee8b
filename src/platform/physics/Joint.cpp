/*
 * Carries calls on joint handles to the engine's joints. Setters that take numbers refuse ones
 * that are not finite, then pass a small function through change, which hands it to
 * WorldState::run and looks the joint up by id when it runs. Getters read the engine's joint
 * directly through engine, so a queued change shows only once it has run. Frequency and damping
 * ratio are the exception: the handle keeps them, as the engine holds only the stiffness and
 * damping worked out from them.
 */
#include "platform/physics/Joint.hpp"

#include "platform/LibraryError.hpp"
#include "platform/physics/World.hpp"
#include "platform/physics/WorldState.hpp"

namespace platform::physics {

namespace {

// Runs f on the engine's joint now, or after the step when the world is locked; nothing once it has gone.
template <typename J, typename F>
void change(Joint& self, F f) {
    auto& i = self.impl();
    auto w = i.world.lock();
    if (!w || i.removed) return;
    // The queue belongs to the state, so the closure holds the state weakly; a strong pointer
    // would form a cycle. The id is looked up when the change runs, because one queued earlier may
    // have destroyed the joint.
    w->run([weak = std::weak_ptr<WorldState>(w), id = i.id, f]() mutable {
        auto s = weak.lock();
        if (!s) return;
        auto it = s->joints.find(id);
        if (it == s->joints.end() || !it->second->impl().joint) return;
        // The cast is unchecked: J must be b2MouseJoint for a TouchJoint and b2PrismaticJoint for
        // a PistonJoint.
        f(*static_cast<J*>(it->second->impl().joint));
    });
}

// Null for a joint that has gone and also for one whose creation is still queued; the getters then
// answer zero or false.
template <typename J>
const J* engine(const Joint::Impl& i) {
    return i.removed ? nullptr : static_cast<const J*>(i.joint);
}

}  // namespace

// Defined here, where Impl is complete, as unique_ptr needs the full type to delete it.
Joint::Joint() : impl_(std::make_unique<Impl>()) {}
Joint::~Joint() = default;

// Already true for a joint made inside a step, before its engine joint exists.
bool Joint::isActive() const {
    return !impl_->removed && !impl_->world.expired();
}

void Joint::removeSelf() {
    auto w = impl_->world.lock();
    if (!w || impl_->removed) return;
    w->run([weak = std::weak_ptr<WorldState>(w), id = impl_->id] {
        auto s = weak.lock();
        if (!s) return;
        auto it = s->joints.find(id);
        if (it != s->joints.end()) s->destroyJoint(it->second);
    });
}

Vec TouchJoint::target() const {
    auto j = engine<b2MouseJoint>(*impl_);
    return j ? toUnits(j->GetTarget()) : Vec{};
}

void TouchJoint::setTarget(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y))
        raise("Physics", "setTarget", "number expected, got one that is not finite");
    change<b2MouseJoint>(*this, [x, y](b2MouseJoint& j) { j.SetTarget(toMetres(x, y)); });
}

double TouchJoint::maxForce() const {
    auto j = engine<b2MouseJoint>(*impl_);
    return j ? j->GetMaxForce() : 0;
}

void TouchJoint::setMaxForce(double newtons) {
    if (!std::isfinite(newtons))
        raise("Physics", "setMaxForce", "number expected, got one that is not finite");
    change<b2MouseJoint>(*this, [newtons](b2MouseJoint& j) { j.SetMaxForce(static_cast<float>(newtons)); });
}

double TouchJoint::frequency() const {
    return impl_->frequency;
}
double TouchJoint::dampingRatio() const {
    return impl_->dampingRatio;
}

namespace {

// The spring depends on the masses, so both values are always worked out together. For a 1 kg body
// on the massless ground, 5 Hz and a ratio of 0.7 give a stiffness of about 987 and a damping of
// about 44.
void respring(b2MouseJoint& j, double frequency, double ratio) {
    float stiffness = 0, damping = 0;
    b2LinearStiffness(stiffness, damping, static_cast<float>(frequency), static_cast<float>(ratio),
                      j.GetBodyA(), j.GetBodyB());
    j.SetStiffness(stiffness);
    j.SetDamping(damping);
}

}  // namespace

void TouchJoint::setFrequency(double hertz) {
    if (!std::isfinite(hertz))
        raise("Physics", "setFrequency", "number expected, got one that is not finite");
    // Stored before queueing, so that a setDampingRatio later in the same step already combines
    // with the new frequency.
    impl_->frequency = hertz;
    change<b2MouseJoint>(
        *this, [hertz, ratio = impl_->dampingRatio](b2MouseJoint& j) { respring(j, hertz, ratio); });
}

void TouchJoint::setDampingRatio(double ratio) {
    if (!std::isfinite(ratio))
        raise("Physics", "setDampingRatio", "number expected, got one that is not finite");
    impl_->dampingRatio = ratio;
    change<b2MouseJoint>(*this,
                         [ratio, hertz = impl_->frequency](b2MouseJoint& j) { respring(j, hertz, ratio); });
}

double PistonJoint::translation() const {
    auto j = engine<b2PrismaticJoint>(*impl_);
    return j ? toUnits(j->GetJointTranslation()) : 0;
}

void PistonJoint::setLimits(double lower, double upper) {
    if (!std::isfinite(lower) || !std::isfinite(upper))
        raise("Physics", "setLimits", "number expected, got one that is not finite");
    // The engine asserts that lower is not above upper, so the two are sorted: (60, -30) becomes
    // -1 to 2 metres. The limits act only while setLimitEnabled is on.
    change<b2PrismaticJoint>(*this, [lower, upper](b2PrismaticJoint& j) {
        j.SetLimits(toMetres(std::min(lower, upper)), toMetres(std::max(lower, upper)));
    });
}

void PistonJoint::setLimitEnabled(bool enabled) {
    change<b2PrismaticJoint>(*this, [enabled](b2PrismaticJoint& j) { j.EnableLimit(enabled); });
}

bool PistonJoint::isLimitEnabled() const {
    auto j = engine<b2PrismaticJoint>(*impl_);
    return j && j->IsLimitEnabled();
}

void PistonJoint::setMotorEnabled(bool enabled) {
    change<b2PrismaticJoint>(*this, [enabled](b2PrismaticJoint& j) { j.EnableMotor(enabled); });
}

bool PistonJoint::isMotorEnabled() const {
    auto j = engine<b2PrismaticJoint>(*impl_);
    return j && j->IsMotorEnabled();
}

void PistonJoint::setMotorSpeed(double speed) {
    if (!std::isfinite(speed))
        raise("Physics", "setMotorSpeed", "number expected, got one that is not finite");
    change<b2PrismaticJoint>(*this, [speed](b2PrismaticJoint& j) { j.SetMotorSpeed(toMetres(speed)); });
}

double PistonJoint::motorSpeed() const {
    auto j = engine<b2PrismaticJoint>(*impl_);
    return j ? toUnits(j->GetMotorSpeed()) : 0;
}

void PistonJoint::setMaxMotorForce(double newtons) {
    if (!std::isfinite(newtons))
        raise("Physics", "setMaxMotorForce", "number expected, got one that is not finite");
    change<b2PrismaticJoint>(
        *this, [newtons](b2PrismaticJoint& j) { j.SetMaxMotorForce(static_cast<float>(newtons)); });
}

double PistonJoint::maxMotorForce() const {
    auto j = engine<b2PrismaticJoint>(*impl_);
    return j ? j->GetMaxMotorForce() : 0;
}

}  // namespace platform::physics
