#include "Utils/DisplayObjectTarget.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"

namespace Utils {

using platform::display::DisplayObject;
using platform::display::DisplayObjectRef;
namespace physics = platform::physics;

// Objects to their bodies, one map per runtime. An object's target is owned by the object itself and
// takes the object's entry with it when the object goes, so no entry outlives its object (nor can a
// new object at the same address find it).
struct DisplayObjectTarget::Couplings {
    struct Coupling {
        std::weak_ptr<DisplayObject> object;
        std::weak_ptr<DisplayObjectTarget> target;
        std::weak_ptr<physics::Body> body;
    };
    std::unordered_map<const DisplayObject*, Coupling> map;
};

namespace {

std::shared_ptr<DisplayObjectTarget::Couplings> couplings() {
    return platform::Runtime::current().cache<DisplayObjectTarget::Couplings>();
}

}  // namespace

DisplayObjectTarget::DisplayObjectTarget(const DisplayObjectRef& object, std::weak_ptr<Couplings> couplings)
    : object_(object), key_(object.get()), couplings_(std::move(couplings)) {}

DisplayObjectTarget::~DisplayObjectTarget() {
    auto all = couplings_.lock();
    if (!all) return;
    auto it = all->map.find(key_);
    // Only its own entry: the key is an address, never followed.
    if (it != all->map.end() && it->second.target.expired()) all->map.erase(it);
}

physics::Pose DisplayObjectTarget::physicsLocalPose() const {
    auto o = object_.lock();
    if (!o) return {};
    return {o->x(), o->y(), o->rotation()};
}

void DisplayObjectTarget::setPhysicsLocalPose(const physics::Pose& pose) {
    auto o = object_.lock();
    if (!o) return;
    o->setPosition(pose.x, pose.y);
    o->setRotation(pose.rotation);
}

physics::ParentTransform DisplayObjectTarget::physicsParentTransform() const {
    auto o = object_.lock();
    auto parent = o ? o->parent() : nullptr;
    if (!parent) return {};
    const auto m = parent->contentMatrix();
    return {m.a, m.b, m.c, m.d, m.tx, m.ty};
}

std::optional<physics::Bounds> DisplayObjectTarget::physicsBounds() const {
    auto o = object_.lock();
    if (!o) return std::nullopt;
    const auto b = o->localBounds();
    if (b.empty) return std::nullopt;
    const double x1 = (b.xMin - o->xReference()) * o->xScale(), x2 = (b.xMax - o->xReference()) * o->xScale();
    const double y1 = (b.yMin - o->yReference()) * o->yScale(), y2 = (b.yMax - o->yReference()) * o->yScale();
    return physics::Bounds{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

std::shared_ptr<physics::Body> addBody(const DisplayObjectRef& object, const physics::BodyDef& def) {
    auto& world = platform::Runtime::current().physics();
    if (auto old = bodyOf(*object)) world.removeBody(old);
    auto all = couplings();
    // An object coupled before keeps its target, and with it the one listener that holds it.
    std::shared_ptr<DisplayObjectTarget> target;
    if (auto it = all->map.find(object.get()); it != all->map.end() && it->second.object.lock() == object)
        target = it->second.target.lock();
    const bool fresh = !target;
    if (fresh) target = std::make_shared<DisplayObjectTarget>(object, all);
    auto body = world.addBody(target, def);
    if (fresh) {
        // The world holds the target weakly; a listener that is never called keeps it in the object's
        // own dispatcher, so it lives exactly as long as the object.
        object->addEventListener("physicsTarget", [target](const platform::TableRef&) { return false; })
            .release();
    }
    all->map[object.get()] = {object, target, body};
    return body;
}

std::shared_ptr<physics::Body> bodyOf(const DisplayObject& object) {
    if (!platform::Runtime::hasCurrent()) return nullptr;
    auto all = couplings();
    auto it = all->map.find(&object);
    if (it == all->map.end() || it->second.object.lock().get() != &object) return nullptr;
    auto body = it->second.body.lock();
    return body && body->isInWorld() ? body : nullptr;
}

DisplayObjectRef objectOf(const physics::Body& body) {
    auto target = std::dynamic_pointer_cast<DisplayObjectTarget>(body.target());
    return target ? target->object() : nullptr;
}

std::size_t couplingCount() {
    return couplings()->map.size();
}

}  // namespace Utils
