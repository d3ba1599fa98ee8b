/*
 * Builds and flies a bee: a sprite with a gravity-free body that enters fast, slows to a cruise
 * and bounces off walls, balloons and other bees. launch() stores a direction and starts the game
 * object; onStart() then sets the body moving and subscribes to its contacts. A contact that
 * passes contactGate() yields a new direction, which applyLater() hands to setDirection() from a
 * timer. setDirection() is the one place where velocity, picture and `vector` change together, and
 * the next bounce off a wall is worked out from that `vector`.
 */
#include "Screens/ScreenMinigameBalloon/Enemy.hpp"

#include <cmath>

#include "Screens/ScreenMinigameBalloon/GameConstants.hpp"
#include "Screens/ScreenMinigameBalloon/Pieces.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "assets/Minigames/MinigameBalloon/GameShapes.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/SheetModule.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace Screens::ScreenMinigameBalloon {

using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::physics::Vec;

namespace {

constexpr double kPi = 3.14159265358979323846;

// Reads the global at each call, so contactGate() follows a change of the screen edges; the
// fallback serves when it holds no number.
double g(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

const platform::FunctionRef& pingHandler() {
    static const auto f =
        platform::makeFunction([](const Values& args) -> Value { return args.empty() ? Value() : args[0]; });
    return f;
}

// The list is indexed from 1, as script tables are. If a level of the data is missing the result
// is empty, and a fixture without a positive density gets one worked out from its radius.
std::vector<platform::physics::FixtureDef> beeFixtures() {
    std::vector<platform::physics::FixtureDef> out;
    TableRef shapes =
        assets::PhysicsShapes::physicsData(assets::Minigames::MinigameBalloon::GameShapes::stored(), 0.25);
    TableRef data = shapes ? (*shapes)["data"].tableOr() : nullptr;
    TableRef bee = data ? (*data)["bee"].tableOr() : nullptr;
    if (bee)
        for (std::size_t i = 1; i <= bee->length(); ++i)
            if (TableRef f = bee->at(i).tableOr()) {
                out.push_back(assets::PhysicsShapes::fixtureDef(f));
                if (out.back().density <= 0) out.back().density = unitMassDensity(out.back().radius);
            }
    return out;
}

}  // namespace

Enemy::~Enemy() {
    // Pieces outliving their runtime (its teardown) find no world to leave.
    if (body_ && platform::Runtime::hasCurrent()) {
        BodyIds::forget(body_);
        body_->removeSelf();
    }
}

std::shared_ptr<Enemy> Enemy::create(const Params& params) {
    auto e = std::make_shared<Enemy>(Private{});
    e->setName("enemy");
    e->offset_ = params.offset;
    const std::string path =
        vxlibrary::global("minigameBalloonResourcesPath").stringOr("assets.Minigames.MinigameBalloon.");
    auto sheet = platform::display::loadSheetModule(path + "Game-sheet");
    e->sprite_ = platform::display::Sprite::create(
        sheet,
        {platform::display::SpriteSequence{
            kSequence, {}, {"bee1", "bee2", "bee3"}, 300, 0, platform::display::LoopDirection::Bounce}});
    e->insert(e->sprite_);
    auto& world = platform::Runtime::current().physics();
    if (world.isStarted()) {
        e->body_ = Utils::addBody(e, {platform::physics::BodyType::Dynamic, beeFixtures()});
        // Without gravity the bee keeps a straight line between bounces, and with rotation fixed a
        // hit cannot turn it, so setDirection() alone decides its angle.
        e->body_->setGravityScale(0);
        e->body_->setFixedRotation(true);
        // onCollision() tells bodies apart by this id and finds the other bee through the owner
        // stored with it.
        BodyIds::set(e->body_, kBodyIdEnemy, e);
    }
    vxlibrary::GameObjectCallbacks cbs;
    cbs.onStart = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Enemy&>(o).onStart(); };
    cbs.onStop = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Enemy&>(o).onStop(); };
    cbs.onPause = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Enemy&>(o).sprite_->pause(); };
    cbs.onResume = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Enemy&>(o).sprite_->play(); };
    vxlibrary::GameObjectNotifications names;
    names.pause = kPauseNotification;
    names.resume = kResumeNotification;
    names.teardown = kMinigameFinishedNotification;
    e->setGameObjectFeatures(std::move(cbs), std::move(names));
    return e;
}

void Enemy::initCache() {
    Pool<Enemy>::init();
}
std::shared_ptr<Enemy> Enemy::newEnemy(const Params& params) {
    if (auto e = Pool<Enemy>::take()) return e;
    return create(params);
}
bool Enemy::addToCache(const std::shared_ptr<Enemy>& enemy) {
    return Pool<Enemy>::park(enemy);
}
void Enemy::cleanupCache() {
    Pool<Enemy>::cleanup();
}
std::size_t Enemy::parkedCount() {
    return Pool<Enemy>::parkedCount();
}

// The body is kept, unlike a parked balloon's, and onStart() switches it on again.
void Enemy::parked() {
    if (!body_) return;
    body_->setLinearVelocity(0, 0);
    body_->setActive(false);
}

void Enemy::discard() {
    if (body_) {
        BodyIds::forget(body_);
        body_->removeSelf();
        body_.reset();
    }
    removeSelf();
}

// The direction is stored first because onStart() reads it.
void Enemy::launch(double vx, double vy) {
    launchVector_ = {vx, vy};
    gameObject_start();
}

// v is not normalised here, so the real speed is s only for a unit vector. Without a body the
// picture still turns.
void Enemy::setDirection(double s, Vec v) {
    if (body_) body_->setLinearVelocity(v.x * s, v.y * s);
    // atan2 gives -180 to 180, so rotation lies in 0 to 360. Flying right, (1, 0) gives 180 and is
    // flipped upright; flying left, (-1, 0) gives 360 and is not. Straight up and down, 90 and
    // 270, stay unflipped.
    const double rotation = 180 + std::atan2(v.y, v.x) * 180 / kPi;
    setRotation(rotation);
    setYScale(rotation > 90 && rotation < 270 ? -1 : 1);
    vector = v;
}

void Enemy::setSpeed(double s) {
    speed = s;
    setDirection(s, vector);
}

// Each offset is added to its edge, so a positive left or top moves that edge inwards, while right
// and bottom need a negative value for it. With screenLeft 0 and a left offset of 30, xMin must be
// above 10.
bool Enemy::contactGate() const {
    if (!enabledContact) return false;
    const auto b = contentBounds();
    return b.xMin > g("screenLeft", 0) - 20 + offset_.left &&
           b.xMax < g("screenRight", 320) + 20 + offset_.right &&
           b.yMin > g("screenTop", 0) - 20 + offset_.top &&
           b.yMax < g("screenBottom", 480) + 20 + offset_.bottom;
}

// Uses the line between the two centres, not the flight direction. Each case without a usable ray,
// hit or length returns the present direction, so the bee flies on.
Vec Enemy::reflectionOff(const std::shared_ptr<platform::physics::Body>& other) const {
    if (!body_ || !other) return vector;
    const Vec a = body_->position(), b = other->position();
    const auto hits = platform::Runtime::current().physics().rayCast(a.x, a.y, b.x, b.y);
    if (hits.empty()) return vector;
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    if (len <= 0) return vector;
    const Vec d{dx / len, dy / len};
    const Vec n{hits.front().normalX, hits.front().normalY};
    const double dot = d.x * n.x + d.y * n.y;
    // Mirrors d about the surface: d (0.6, 0.8) on normal (0, -1) has dot -0.8 and gives (0.6,
    // -0.8). The result is then scaled back to length 1, as setDirection() expects.
    Vec r{d.x - 2 * dot * n.x, d.y - 2 * dot * n.y};
    const double rl = std::hypot(r.x, r.y);
    return rl > 0 ? Vec{r.x / rl, r.y / rl} : vector;
}

// The direction is fixed now but `speed` is read when the timer fires. Launching does not set
// `speed`, so a bounce in the first second uses its stored value, 50 on a new bee, and not the
// launch speed.
void Enemy::applyLater(Vec direction) {
    std::weak_ptr<Enemy> weak = std::static_pointer_cast<Enemy>(shared_from_this());
    startTimer(0, [weak, direction](const vxlibrary::TimerEvent&) {
        if (auto e = weak.lock()) e->setDirection(e->speed, direction);
    });
}

void Enemy::onCollision(const platform::physics::CollisionEvent& event) {
    // The gate comes first, so a bee still outside passes the walls without turning.
    if (!contactGate() || event.phase != platform::physics::CollisionPhase::Began) return;
    const std::string id = BodyIds::idOf(event.other);
    if (id == kBodyIdEnemy) {
        applyLater(reflectionOff(event.other));
        // Both bees hear the contact; each bounce is worked out from the bodies alone, so hearing it
        // twice changes nothing.
        if (auto other = std::dynamic_pointer_cast<Enemy>(BodyIds::ownerOf(event.other)))
            other->applyLater(other->reflectionOff(body_));
    } else if (id == kBodyIdBalloon) {
        applyLater(reflectionOff(event.other));
    } else if (id == kBodyIdWallLeft || id == kBodyIdWallRight) {
        // A side wall turns (0.6, 0.8) into (-0.6, 0.8); the top and bottom walls below flip y
        // instead.
        applyLater({-vector.x, vector.y});
    } else if (id == kBodyIdWallTop || id == kBodyIdWallBottom) {
        applyLater({vector.x, -vector.y});
    }
}

void Enemy::onStart() {
    enabledContact = true;
    // Undoes parked() before setDirection() gives the body its velocity.
    if (body_) body_->setActive(true);
    sprite_->setSequence(kSequence);
    sprite_->play();
    setDirection(initialSpeed, launchVector_);
    std::weak_ptr<Enemy> weak = std::static_pointer_cast<Enemy>(shared_from_this());
    // The bee covers about 240 units in this first second if nothing is hit, then 80 in each later
    // one. restSpeed is read when the timer fires, so a change made before then counts.
    startTimer(1000, [weak](const vxlibrary::TimerEvent&) {
        if (auto e = weak.lock()) e->setSpeed(e->restSpeed);
    });
    if (body_) {
        // The bee owns the body and the subscriptions, so the listeners hold it weakly; a strong
        // reference would form a cycle.
        collisions_ = body_->addCollisionListener([weak](const platform::physics::CollisionEvent& ev) {
            if (auto e = weak.lock()) e->onCollision(ev);
        });
        preCollisions_ = body_->addPreCollisionListener([weak](platform::physics::PreCollisionEvent& ev) {
            // Can only switch a contact off, never back on after another listener has disabled it.
            if (auto e = weak.lock()) ev.enabled = ev.enabled && e->contactGate();
        });
    }
    if (!pinging_) {
        vxlibrary::VXNotification::shared()->registerHandler(kPingEnemyNotification,
                                                             Value(shared_from_this()), pingHandler());
        pinging_ = true;
    }
}

void Enemy::onStop() {
    // Dropping the subscriptions ends the collision reports; onStart() makes new ones.
    collisions_.reset();
    preCollisions_.reset();
    if (pinging_) {
        vxlibrary::VXNotification::shared()->deregister(kPingEnemyNotification, Value(shared_from_this()));
        pinging_ = false;
    }
    sprite_->pause();
}

}  // namespace Screens::ScreenMinigameBalloon
