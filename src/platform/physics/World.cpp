/*
 * Runs the physics world behind the handles. World checks arguments and hands changes to
 * WorldState::run, which does them at once or queues them while the engine is stepping. Each body
 * and joint has an id, kept as the engine object's user data, by which callbacks find the handle
 * in the maps. A step copies moved targets into bodies, advances the engine, runs the queue,
 * writes moved bodies back to their targets and lastly rethrows an error kept from a listener.
 * Stopping drops the engine world and marks the handles removed, but the state stays and can be
 * started again.
 */
#include "platform/physics/World.hpp"

#include <algorithm>
#include <utility>

#include "platform/LibraryError.hpp"
#include "platform/physics/WorldState.hpp"

namespace platform::physics {

namespace {

// Solver passes per step: more make stacks and joints stiffer but cost more time.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Content units for x and y, degrees for the rotation. A smaller change of a target does not count
// as a move.
constexpr double kPoseTolerance = 1e-6;

[[noreturn]] void fail(std::string_view operation, std::string_view complaint) {
    raise("Physics", operation, complaint);
}

// Twice the signed area of the triangle o, a, b; the sign tells the direction of the turn and zero
// means a straight line. For (0, 0), (30, 0), (30, 30) it is 900.
double cross(const Vec& o, const Vec& a, const Vec& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The engine silently replaces a polygon it cannot use by a one-metre box, so check first: 3 to 8
// finite points whose convex hull, after welding points closer than the engine does, has an area.
void checkPolygon(const std::vector<Vec>& points) {
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices))
        fail("addBody", "a polygon needs 3 to 8 points, got " + std::to_string(points.size()));
    // Half the engine's slop in content units: a slop of 0.005 m gives 0.075 units.
    const double weld = 0.5 * b2_linearSlop * kUnitsPerMetre;
    std::vector<Vec> welded;
    for (const auto& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            fail("addBody", "a polygon point is not a finite number");
        bool unique = std::none_of(welded.begin(), welded.end(), [&](const Vec& q) {
            return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y) < weld * weld;
        });
        if (unique) welded.push_back(p);
    }
    std::sort(welded.begin(), welded.end(),
              [](const Vec& a, const Vec& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // The hull is built in two sweeps over the points sorted by x, then y: one along one side to
    // the last point, one back along the other. A point that makes no strict turn is dropped, so
    // points on a straight edge go too. The sweeps push at most 2n - 1 entries, which fits.
    std::vector<Vec> hull(2 * welded.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < welded.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
        hull[k++] = welded[i];
    }
    // The bound t keeps this sweep from dropping the last point of the first chain, where the two
    // sides meet.
    for (std::size_t i = welded.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
        hull[k++] = welded[i];
    }
    // The way back ends on the starting point again, so the last entry is a duplicate. A single
    // point left after welding gives an empty hull and two give a hull of two; both are refused
    // below.
    hull.resize(k > 0 ? k - 1 : 0);
    double area = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const Vec& a = hull[i];
        const Vec& b = hull[(i + 1) % hull.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // The sum above is twice the area: a square of 30 by 30 units gives 1800, so 900. The least
    // area allowed is 0.0001 square metres, which is 0.09 square units.
    const double minArea = 1e-4 * kUnitsPerMetre * kUnitsPerMetre;
    if (hull.size() < 3 || std::abs(area) / 2 < minArea) fail("addBody", "the polygon has no area");
}

// Fills in the default box and checks every fixture, so that a bad shape fails at the call.
BodyDef prepare(BodyDef def, const Target* target) {
    if (def.fixtures.empty()) def.fixtures.emplace_back();
    for (auto& f : def.fixtures) {
        // Written as "not at least 0" so that NaN, for which the comparison is false, is refused
        // as well.
        if (!(f.density >= 0) || !(f.friction >= 0) || !(f.bounce >= 0) || !std::isfinite(f.density))
            fail("addBody", "density, friction and bounce must be numbers of 0 or more");
        // A positive radius wins over a shape, which is then neither checked here nor used by
        // createBody.
        if (f.radius > 0) {
            if (!std::isfinite(f.radius)) fail("addBody", "the radius is not a finite number");
            continue;
        }
        if (f.radius < 0 || std::isnan(f.radius)) fail("addBody", "the radius must be positive");
        if (f.shape.empty()) {
            auto bounds = target ? target->physicsBounds() : std::nullopt;
            if (!bounds) fail("addBody", "a fixture needs a radius, a shape or an object with bounds");
            // The corners go round the box in order. Bounds without width or height are refused by
            // checkPolygon, as they have no area.
            f.shape = {{bounds->xMin, bounds->yMin},
                       {bounds->xMax, bounds->yMin},
                       {bounds->xMax, bounds->yMax},
                       {bounds->xMin, bounds->yMax}};
        }
        checkPolygon(f.shape);
    }
    return def;
}

bool differs(const Pose& a, const Pose& b) {
    return std::abs(a.x - b.x) > kPoseTolerance || std::abs(a.y - b.y) > kPoseTolerance ||
           std::abs(a.rotation - b.rotation) > kPoseTolerance;
}

// The direction of the parent's x axis in content coordinates: a = 0 and b = 1 give 90 degrees.
double parentRotation(const ParentTransform& t) {
    return std::atan2(t.b, t.a) * 180.0 / kPi;
}

// The fixture's number, counted from 1, which createBody stored as user data.
int elementOf(b2Fixture* f) {
    return static_cast<int>(f->GetUserData().pointer);
}

// Gathers the hits of one ray cast. The value ReportFixture returns steers the engine: -1 skips
// the fixture, 0 ends the cast, the hit's fraction shortens the ray to that point and 1 lets it go
// on unchanged. Fixtures are not reported in order of distance, so Sorted needs a sort afterwards.
class RayCollector : public b2RayCastCallback {
  public:
    RayCollector(const WorldState& state, RayCastBehaviour behaviour)
        : state_(state), behaviour_(behaviour) {}

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (fixture->IsSensor()) return -1;  // not a solid thing: the ray goes on as if it were not there
        auto body = state_.bodyOf(fixture->GetBody());
        if (!body) return -1;
        RayHit hit{body,     elementOf(fixture), toUnits(point.x), toUnits(point.y),
                   normal.x, normal.y,           fraction};
        switch (behaviour_) {
            // Once the ray is cut at a hit, a later report can only lie within what is left, so
            // replacing the single entry ends with the nearest one.
            case RayCastBehaviour::Closest:
                hits.assign(1, hit);
                return fraction;
            case RayCastBehaviour::Any:
                hits.assign(1, hit);
                return 0;
            case RayCastBehaviour::Unsorted:
            case RayCastBehaviour::Sorted:
                hits.push_back(hit);
                return 1;
        }
        return 1;
    }

    std::vector<RayHit> hits;

  private:
    const WorldState& state_;
    RayCastBehaviour behaviour_;
};

}  // namespace

// ---- WorldState ----

void WorldState::run(std::function<void()> change) {
    // Changes are also queued while the queue itself runs, so that one made by a queued change
    // takes its turn behind those asked for earlier.
    if (locked() || runningPending) {
        pending.push_back(std::move(change));
        return;
    }
    change();
    // A listener that failed while a removal reported its contacts fails this call.
    rethrowListenerError();
}

void WorldState::runPending() {
    if (runningPending || locked()) return;
    runningPending = true;
    // Changes queued by these changes run in the same pass, in order.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        // Moved out before the call, because the work may append to pending and so make the vector
        // move its elements.
        auto work = std::move(pending[i]);
        work();
    }
    pending.clear();
    runningPending = false;
}

void WorldState::rethrowListenerError() {
    // The exchange clears the stored error, so that it is thrown only once.
    if (auto e = std::exchange(listenerError, nullptr)) std::rethrow_exception(e);
}

std::shared_ptr<Body> WorldState::bodyOf(b2Body* b) const {
    if (!b) return nullptr;
    auto it = bodies.find(static_cast<std::uint64_t>(b->GetUserData().pointer));
    return it == bodies.end() ? nullptr : it->second;
}

std::shared_ptr<Joint> WorldState::jointOf(b2Joint* j) const {
    if (!j) return nullptr;
    auto it = joints.find(static_cast<std::uint64_t>(j->GetUserData().pointer));
    return it == joints.end() ? nullptr : it->second;
}

// Applies the parent's transform to the target's own position and adds the parent's rotation. With
// a = d = 2, tx = 100 and ty = 50, a local (10, 5) becomes (120, 60).
Pose WorldState::targetContentPose(const Body::Impl&, const Target& target) const {
    const Pose local = target.physicsLocalPose();
    const ParentTransform t = target.physicsParentTransform();
    return {t.a * local.x + t.c * local.y + t.tx, t.b * local.x + t.d * local.y + t.ty,
            local.rotation + parentRotation(t)};
}

// Makes the engine body for a handle that addBody has already registered. The handle may have been
// removed while this waited in the queue, and then nothing is made.
void WorldState::createBody(const std::shared_ptr<Body>& body) {
    auto& i = body->impl();
    if (i.removed) return;
    if (!world) {
        i.removed = true;
        bodies.erase(i.id);
        std::erase(bodyOrder, i.id);
        return;
    }
    Pose pose = i.def.pose;
    // The target is asked again, as it may have moved since addBody when the creation was queued.
    // If it has gone, the body is removed instead.
    if (i.hasTarget) {
        auto t = i.target.lock();
        if (!t) {
            destroyBody(body);
            return;
        }
        pose = targetContentPose(i, *t);
    }
    b2BodyDef bd;
    bd.type = i.def.type == BodyType::Static      ? b2_staticBody
              : i.def.type == BodyType::Kinematic ? b2_kinematicBody
                                                  : b2_dynamicBody;
    bd.position = toMetres(pose.x, pose.y);
    bd.angle = toRadians(pose.rotation);
    bd.userData.pointer = static_cast<uintptr_t>(i.id);
    i.body = world->CreateBody(&bd);
    int element = 1;
    for (const auto& f : i.def.fixtures) {
        b2FixtureDef fd;
        fd.density = static_cast<float>(f.density);
        fd.friction = static_cast<float>(f.friction);
        fd.restitution = static_cast<float>(f.bounce);
        fd.isSensor = f.isSensor;
        fd.filter.categoryBits = f.categoryBits;
        fd.filter.maskBits = f.maskBits;
        fd.filter.groupIndex = f.groupIndex;
        fd.userData.pointer = static_cast<uintptr_t>(element++);
        // Both shapes must live until CreateFixture below; the engine clones the one fd.shape
        // points to, so locals are enough.
        b2CircleShape circle;
        b2PolygonShape polygon;
        if (f.radius > 0) {
            circle.m_radius = toMetres(f.radius);
            circle.m_p = toMetres(f.centre.x, f.centre.y);
            fd.shape = &circle;
        } else {
            std::vector<b2Vec2> points;
            for (const auto& p : f.shape) points.push_back(toMetres(p.x, p.y));
            polygon.Set(points.data(), static_cast<int32>(points.size()));
            fd.shape = &polygon;
        }
        i.body->CreateFixture(&fd);
    }
    // The pose both sides agree on: syncedContent is compared with the target in pullTargets,
    // syncedPosition and syncedAngle with the engine in pushTarget. Setting all three keeps the
    // creation from looking like a move.
    i.syncedContent = pose;
    i.syncedPosition = i.body->GetPosition();
    i.syncedAngle = i.body->GetAngle();
}

void WorldState::destroyBody(const std::shared_ptr<Body>& body) {
    auto& i = body->impl();
    if (i.removed) return;
    if (i.body) {
        // Saved now for the getters, because the engine body is freed below.
        i.lastPosition = toUnits(i.body->GetPosition());
        i.lastRotation = toDegrees(i.body->GetAngle());
        // Removing reports the ended contacts; what their listeners change waits until it is over.
        ++lockDepth;
        // The handle must still be in the map here: EndContact is called from inside and finds
        // both bodies through bodyOf.
        world->DestroyBody(i.body);
        --lockDepth;
        i.body = nullptr;
    } else {
        i.lastPosition = {i.def.pose.x, i.def.pose.y};
        i.lastRotation = i.def.pose.rotation;
    }
    i.removed = true;
    std::erase(bodyOrder, i.id);
    auto keep = body;  // the map may hold the last other reference
    bodies.erase(i.id);
    // Runs what those listeners queued. Inside a running pass this returns at once, as that pass
    // reaches the new entries itself.
    runPending();
}

void WorldState::destroyJoint(const std::shared_ptr<Joint>& joint) {
    auto& i = joint->impl();
    if (i.removed) return;
    // The engine does not call SayGoodbye for a joint destroyed directly, so the handle is updated
    // here.
    if (i.joint && world) world->DestroyJoint(i.joint);
    i.joint = nullptr;
    i.removed = true;
    joints.erase(i.id);
}

// Dropping the engine world reports neither ended contacts nor lost joints, so every handle is
// marked here, bodies with their last pose. Gravity and the id counter are left as they are for a
// later start.
void WorldState::destroyWorld() {
    for (auto& [id, b] : bodies) {
        auto& i = b->impl();
        if (i.body) {
            i.lastPosition = toUnits(i.body->GetPosition());
            i.lastRotation = toDegrees(i.body->GetAngle());
        }
        i.body = nullptr;
        i.removed = true;
    }
    for (auto& [id, j] : joints) {
        j->impl().joint = nullptr;
        j->impl().removed = true;
    }
    // Holds the handles until the function ends, so that those kept by nobody else die after the
    // engine world. The maps are still cleared, since a map that was moved from has no specified
    // content.
    auto oldBodies = std::move(bodies);
    auto oldJoints = std::move(joints);
    bodies.clear();
    joints.clear();
    bodyOrder.clear();
    ground = nullptr;
    world.reset();
    running = false;
}

void WorldState::pullTargets() {
    // A copy, because destroyBody takes ids out of bodyOrder and may run queued changes that do
    // the same. Ids that have gone meanwhile are skipped.
    const auto order = bodyOrder;
    for (auto id : order) {
        auto it = bodies.find(id);
        if (it == bodies.end()) continue;
        auto body = it->second;
        auto& i = body->impl();
        if (!i.hasTarget || !i.body) continue;
        auto target = i.target.lock();
        if (!target) {
            destroyBody(body);
            continue;
        }
        const Pose pose = targetContentPose(i, *target);
        // Only a target that moved since the last sync moves its body; otherwise every step would
        // put the body back on the target's rounded pose and wake it.
        if (!differs(pose, i.syncedContent)) continue;
        if (!std::isfinite(pose.x) || !std::isfinite(pose.y) || !std::isfinite(pose.rotation)) continue;
        i.body->SetTransform(toMetres(pose.x, pose.y), toRadians(pose.rotation));
        // SetTransform does not wake a body, so one moved while asleep would hang where it was
        // put.
        i.body->SetAwake(true);
        i.syncedContent = pose;
        i.syncedPosition = i.body->GetPosition();
        i.syncedAngle = i.body->GetAngle();
    }
}

void WorldState::pushTarget(Body& body) {
    auto& i = body.impl();
    if (!i.body) return;
    const b2Vec2 p = i.body->GetPosition();
    const float angle = i.body->GetAngle();
    // A resting body keeps exactly the same floats, so plain equality is enough and its target is
    // not written to.
    if (p == i.syncedPosition && angle == i.syncedAngle) return;
    i.syncedPosition = p;
    i.syncedAngle = angle;
    const Pose content{toUnits(p.x), toUnits(p.y), toDegrees(angle)};
    i.syncedContent = content;
    auto target = i.target.lock();
    if (!target) return;
    const ParentTransform t = target->physicsParentTransform();
    const double det = t.a * t.d - t.b * t.c;
    if (std::abs(det) < 1e-12) return;  // a parent scaled to nothing: no local position shows it
    // The inverse of targetContentPose. With a = d = 2, tx = 100 and ty = 50, the content point
    // (120, 60) gives det 4, dx 20 and dy 10, and so the local point (10, 5).
    const double dx = content.x - t.tx;
    const double dy = content.y - t.ty;
    target->setPhysicsLocalPose(
        {(t.d * dx - t.c * dy) / det, (-t.b * dx + t.a * dy) / det, content.rotation - parentRotation(t)});
    // Read back what the target made of it, so that its own rounding does not count as a move.
    i.syncedContent = targetContentPose(i, *target);
}

void WorldState::pushTargets() {
    const auto order = bodyOrder;
    for (auto id : order) {
        auto it = bodies.find(id);
        if (it == bodies.end()) continue;
        auto body = it->second;
        guarded([&] { pushTarget(*body); });
    }
}

void WorldState::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto a = bodyOf(fa->GetBody());
    auto b = bodyOf(fb->GetBody());
    if (!a || !b) return;
    CollisionEvent event;
    event.phase = CollisionPhase::Began;
    if (contact->GetManifold()->pointCount > 0) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // The event carries one point, the mean of the touching points: corners at x = 1 m and x =
        // 2 m give 45 units.
        b2Vec2 sum(0, 0);
        const int n = contact->GetManifold()->pointCount;
        for (int k = 0; k < n; ++k) sum += wm.points[k];
        event.hasPoint = true;
        event.x = toUnits(sum.x / static_cast<float>(n));
        event.y = toUnits(sum.y / static_cast<float>(n));
    }
    // Both bodies' listeners are told, those of fixture A's body first, with self and other
    // swapped for the second side and the point unchanged.
    for (int side = 0; side < 2; ++side) {
        const auto& self = side == 0 ? a : b;
        const auto& other = side == 0 ? b : a;
        auto listeners = self->impl().collision.snapshot();
        if (listeners.empty()) continue;
        event.self = self;
        event.other = other;
        event.selfElement = elementOf(side == 0 ? fa : fb);
        event.otherElement = elementOf(side == 0 ? fb : fa);
        for (auto& l : listeners) guarded([&] { l(event); });
    }
}

// Called in a step and also from DestroyBody while destroyBody removes a body that still touches
// something. Its handle is not yet marked removed then, and changes made by the listeners are
// queued.
void WorldState::EndContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto a = bodyOf(fa->GetBody());
    auto b = bodyOf(fb->GetBody());
    if (!a || !b) return;
    CollisionEvent event;
    event.phase = CollisionPhase::Ended;
    for (int side = 0; side < 2; ++side) {
        const auto& self = side == 0 ? a : b;
        const auto& other = side == 0 ? b : a;
        auto listeners = self->impl().collision.snapshot();
        if (listeners.empty()) continue;
        event.self = self;
        event.other = other;
        event.selfElement = elementOf(side == 0 ? fa : fb);
        event.otherElement = elementOf(side == 0 ? fb : fa);
        for (auto& l : listeners) guarded([&] { l(event); });
    }
}

void WorldState::PreSolve(b2Contact* contact, const b2Manifold*) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto a = bodyOf(fa->GetBody());
    auto b = bodyOf(fb->GetBody());
    if (!a || !b) return;
    bool enabled = true;
    for (int side = 0; side < 2; ++side) {
        const auto& self = side == 0 ? a : b;
        auto listeners = self->impl().preCollision.snapshot();
        if (listeners.empty()) continue;
        PreCollisionEvent event{self, side == 0 ? b : a, elementOf(side == 0 ? fa : fb),
                                elementOf(side == 0 ? fb : fa), true};
        // The listeners of one side share the event, so the value the last of them leaves counts
        // for that side. Between the sides a single false is enough.
        for (auto& l : listeners) guarded([&] { l(event); });
        enabled = enabled && event.enabled;
    }
    // Holds for this step only, as the engine enables the contact again when it next updates it.
    if (!enabled) contact->SetEnabled(false);
}

void WorldState::SayGoodbye(b2Joint* joint) {
    // The engine drops joints with their bodies; ours learn of it here.
    if (auto j = jointOf(joint)) {
        // The pointer j is a reference of its own, so the handle survives being erased from the
        // map here. DestroyBody leads to this call for each joint of the body.
        j->impl().joint = nullptr;
        j->impl().removed = true;
        joints.erase(j->impl().id);
    }
}

// ---- World ----

World::World() : state_(std::make_shared<WorldState>()) {}

World::~World() {
    // The state can outlive the World, as step holds on to it, so queued changes are dropped first
    // and cannot run on a stopped world.
    state_->pending.clear();
    state_->destroyWorld();
}

void World::start() {
    std::weak_ptr<WorldState> weak = state_;
    state_->run([weak] {
        auto s = weak.lock();
        if (!s) return;
        if (!s->world) {
            // Made only when there is none, so a start after pause just sets running again.
            // Gravity set before the start is taken over here.
            s->world = std::make_unique<b2World>(s->gravity);
            s->world->SetContactListener(s.get());
            s->world->SetDestructionListener(s.get());
            b2BodyDef ground;
            // A static body without fixtures: it collides with nothing and is the fixed end of
            // touch joints.
            s->ground = s->world->CreateBody(&ground);
        }
        s->running = true;
    });
}

void World::pause() {
    std::weak_ptr<WorldState> weak = state_;
    state_->run([weak] {
        if (auto s = weak.lock()) s->running = false;
    });
}

void World::stop() {
    std::weak_ptr<WorldState> weak = state_;
    state_->run([weak] {
        if (auto s = weak.lock()) s->destroyWorld();
    });
}

bool World::isStarted() const {
    return state_->world != nullptr;
}
bool World::isRunning() const {
    return state_->world && state_->running;
}

void World::setGravity(double gx, double gy) {
    if (!std::isfinite(gx) || !std::isfinite(gy))
        fail("setGravity", "number expected, got one that is not finite");
    std::weak_ptr<WorldState> weak = state_;
    state_->run([weak, gx, gy] {
        auto s = weak.lock();
        if (!s) return;
        // Kept in the state as well, so that it can be set before start and lasts through stop.
        // The value goes to the engine without conversion from content units.
        s->gravity = b2Vec2(static_cast<float>(gx), static_cast<float>(gy));
        if (s->world) s->world->SetGravity(s->gravity);
    });
}

Vec World::gravity() const {
    return {state_->gravity.x, state_->gravity.y};
}

std::shared_ptr<Body> World::addBody(const std::shared_ptr<Target>& target, const BodyDef& def) {
    if (!state_->world) fail("addBody", "the physics world has not been started");
    // The constructor is private to World, so make_shared cannot reach it.
    auto body = std::shared_ptr<Body>(new Body());
    auto& i = body->impl();
    i.def = prepare(def, target.get());
    i.world = state_;
    i.id = state_->nextId++;
    if (target) {
        i.hasTarget = true;
        i.target = target;
        i.def.pose = state_->targetContentPose(i, *target);
    }
    if (!std::isfinite(i.def.pose.x) || !std::isfinite(i.def.pose.y) || !std::isfinite(i.def.pose.rotation))
        fail("addBody", "the position is not a finite number");
    // Registered before its engine body exists, so a body added inside a step already counts in
    // bodyCount. The checks above throw before this point and leave no entry behind.
    state_->bodies[i.id] = body;
    state_->bodyOrder.push_back(i.id);
    std::weak_ptr<WorldState> weak = state_;
    state_->run([weak, body] {
        if (auto s = weak.lock()) s->createBody(body);
    });
    return body;
}

std::shared_ptr<Body> World::addBody(const BodyDef& def) {
    return addBody(nullptr, def);
}

void World::removeBody(const std::shared_ptr<Body>& body) {
    if (body) body->removeSelf();
}

std::size_t World::bodyCount() const {
    return state_->bodies.size();
}

std::shared_ptr<TouchJoint> World::newTouchJoint(const std::shared_ptr<Body>& body, double x, double y,
                                                 const TouchJointDef& def) {
    if (!state_->world) fail("newJoint", "the physics world has not been started");
    if (!body || !body->isInWorld()) fail("newJoint", "the body is not in the physics world");
    if (!std::isfinite(x) || !std::isfinite(y)) fail("newJoint", "the point is not a finite number");
    auto joint = std::shared_ptr<TouchJoint>(new TouchJoint());
    auto& i = joint->impl();
    i.world = state_;
    i.id = state_->nextId++;
    i.frequency = def.frequency;
    i.dampingRatio = def.dampingRatio;
    state_->joints[i.id] = joint;
    std::weak_ptr<WorldState> weak = state_;
    // Force and spring need the body's mass, so they are worked out when the change runs. A body
    // added earlier in the same step has been created by then, as the queue keeps its order.
    state_->run([weak, joint, body, x, y, def] {
        auto s = weak.lock();
        auto& ji = joint->impl();
        if (!s || ji.removed) return;
        // If the world or the body went while this waited, the joint's handle is marked removed
        // instead of staying without an engine joint.
        if (!s->world || !body->impl().body) {
            s->destroyJoint(joint);
            return;
        }
        b2MouseJointDef md;
        md.bodyA = s->ground;
        md.bodyB = body->impl().body;
        md.target = toMetres(x, y);
        // With the default of -1, a body of 2 kg may be pulled with up to 2000 newtons.
        md.maxForce = static_cast<float>(def.maxForce < 0 ? 1000.0 * md.bodyB->GetMass() : def.maxForce);
        b2LinearStiffness(md.stiffness, md.damping, static_cast<float>(def.frequency),
                          static_cast<float>(def.dampingRatio), md.bodyA, md.bodyB);
        md.userData.pointer = static_cast<uintptr_t>(ji.id);
        ji.joint = s->world->CreateJoint(&md);
        md.bodyB->SetAwake(true);
    });
    return joint;
}

std::shared_ptr<PistonJoint> World::newPistonJoint(const std::shared_ptr<Body>& a,
                                                   const std::shared_ptr<Body>& b, double anchorX,
                                                   double anchorY, double axisX, double axisY) {
    if (!state_->world) fail("newJoint", "the physics world has not been started");
    if (!a || !b || !a->isInWorld() || !b->isInWorld())
        fail("newJoint", "a body is not in the physics world");
    if (a == b) fail("newJoint", "a joint needs two different bodies");
    if (!std::isfinite(anchorX) || !std::isfinite(anchorY))
        fail("newJoint", "the anchor is not a finite number");
    const double length = std::hypot(axisX, axisY);
    // NaN fails the first test and infinity the second. The axis is then scaled to length 1: (3,
    // 4) becomes (0.6, 0.8).
    if (!(length > 0) || !std::isfinite(length)) fail("newJoint", "the axis must have a direction");
    auto joint = std::shared_ptr<PistonJoint>(new PistonJoint());
    auto& i = joint->impl();
    i.world = state_;
    i.id = state_->nextId++;
    state_->joints[i.id] = joint;
    std::weak_ptr<WorldState> weak = state_;
    state_->run([weak, joint, a, b, anchorX, anchorY, ux = axisX / length, uy = axisY / length] {
        auto s = weak.lock();
        auto& ji = joint->impl();
        if (!s || ji.removed) return;
        if (!s->world || !a->impl().body || !b->impl().body) {
            s->destroyJoint(joint);
            return;
        }
        b2PrismaticJointDef pd;
        // Initialize turns the anchor and axis into each body's own coordinates as they stand now,
        // so the translation starts at 0. Limits and motor start switched off.
        pd.Initialize(a->impl().body, b->impl().body, toMetres(anchorX, anchorY),
                      b2Vec2(static_cast<float>(ux), static_cast<float>(uy)));
        pd.userData.pointer = static_cast<uintptr_t>(ji.id);
        ji.joint = s->world->CreateJoint(&pd);
    });
    return joint;
}

void World::removeJoint(const std::shared_ptr<Joint>& joint) {
    if (joint) joint->removeSelf();
}

std::vector<RayHit> World::rayCast(double x1, double y1, double x2, double y2,
                                   RayCastBehaviour behaviour) const {
    if (!state_->world) return {};
    const b2Vec2 p1 = toMetres(x1, y1);
    const b2Vec2 p2 = toMetres(x2, y2);
    // A NaN coordinate passes the length test, as its comparison is false, and is caught by
    // IsValid.
    if ((p2 - p1).LengthSquared() <= 0 || !p1.IsValid() || !p2.IsValid())
        return {};  // the engine asserts on these
    RayCollector collector(*state_, behaviour);
    state_->world->RayCast(&collector, p1, p2);
    if (behaviour == RayCastBehaviour::Sorted)
        std::stable_sort(collector.hits.begin(), collector.hits.end(),
                         [](const RayHit& l, const RayHit& r) { return l.fraction < r.fraction; });
    // As a member, hits would be copied without the move.
    return std::move(collector.hits);
}

void World::step(double seconds) {
    auto& s = *state_;
    // A step asked for by a listener during a step is ignored, and the negated comparison refuses
    // NaN along with 0 and negative times.
    if (!s.world || !s.running || s.locked() || !(seconds > 0) || !std::isfinite(seconds)) return;
    // A queued change may drop the World itself; this keeps the state that s refers to alive to
    // the end.
    auto keep = state_;
    s.pullTargets();
    // Tested again, because removing bodies whose targets have gone can run a stop queued by an
    // ended contact's listener.
    if (s.world) {
        ++s.lockDepth;
        s.world->Step(static_cast<float>(seconds), kVelocityIterations, kPositionIterations);
        --s.lockDepth;
    }
    s.runPending();
    // Comes after the queue, so that targets also show what the queued changes did; a queued stop
    // leaves nothing to write.
    if (s.world) s.pushTargets();
    // Comes last, so that a failing listener keeps neither the queue nor the targets from being
    // brought up to date.
    s.rethrowListenerError();
}

bool World::isLocked() const {
    return state_->locked();
}

}  // namespace platform::physics
