#include "Utils/DisplayObjectTarget.hpp"

#include <algorithm>
#include <unordered_map>

#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"

namespace Utils {

using platform::display::DisplayObject;
using platform::display::DisplayObjectRef;
namespace physics = platform::physics;

namespace {

struct Coupling {
    std::weak_ptr<DisplayObject> object;
    std::weak_ptr<physics::Body> body;
};

// Objects to their bodies. Only weak links: an entry whose object has gone is stale (another object
// may have its address now) and is swept on the next add.
std::unordered_map<const DisplayObject*, Coupling>& couplings() {
    static std::unordered_map<const DisplayObject*, Coupling> map;
    return map;
}

}  // namespace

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
    auto target = std::make_shared<DisplayObjectTarget>(object);
    auto body = world.addBody(target, def);
    // The world holds the target weakly; a listener that is never called keeps it in the object's own
    // dispatcher, so it lives exactly as long as the object.
    object->addEventListener("physicsTarget", [target](const platform::TableRef&) { return false; })
        .release();
    auto& map = couplings();
    std::erase_if(map, [](const auto& entry) { return entry.second.object.expired(); });
    map[object.get()] = {object, body};
    return body;
}

std::shared_ptr<physics::Body> bodyOf(const DisplayObject& object) {
    auto& map = couplings();
    auto it = map.find(&object);
    if (it == map.end() || it->second.object.lock().get() != &object) return nullptr;
    auto body = it->second.body.lock();
    return body && body->isInWorld() ? body : nullptr;
}

}  // namespace Utils
