/*
 * Runs a ball-juggling game on the physics world: a tap near the ball knocks it upwards, and the
 * floor ends the round. create builds the walls, the ball and their bodies; init scatters the ball
 * and loads the sounds; start turns on gravity and connects the listeners, and finish undoes that.
 * Two flags steer a round: active_ is set by the first hit, ended_ by the floor contact that loses
 * it. A lost round restarts itself after a delay, through finish and start.
 */
#include "Screens/ScreenRoom1/Activity1.hpp"

#include <algorithm>
#include <cmath>

#include "Character/CharacterConstants.hpp"
#include "Screens/ScreenRoom1/ActivityNotifications.hpp"
#include "Screens/ScreenRoom1/ActivitySounds.hpp"
#include "Screens/ScreenRoom1/AudioConfigActivity.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "assets/ApplicationShapes.hpp"
#include "platform/Random.hpp"
#include "platform/display/Rect.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenRoom1 {

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace physics = platform::physics;
namespace CC = Character::CharacterConstants;

namespace {

constexpr std::uint16_t kWallCategory = 16;
constexpr std::uint16_t kWallMask = 8;
constexpr double kBallScale = 0.25;
constexpr double kBallDamping = 0.5;
// A bounce slower than 100 units a second is silent; from 100 to 388 the pitch falls from 1.5 to 1.
constexpr double kSilentSpeedSquared = 10000;
// This is 375 squared. Added to the silent limit it makes 150625, the square of about 388, the
// speed at which the pitch reaches 1.
constexpr double kPitchSpan = 140625;

const std::string kGroup(ActivitySounds::kActivity1SoundGroup);

// Silent when the audio module is not loaded.
void playKeepieUppie(const ::Game::Context& context, double volume, double pitch) {
    if (auto audio = context.loaded<vxlibrary::VXAudio>())
        (void)audio->playSound(context.constant("kSFXKeepieUppie"), volume, pitch);
}

// An invisible static block of the room's edges: it stops only the ball.
std::shared_ptr<physics::Body> addWall(const platform::display::DisplayObjectRef& block) {
    physics::FixtureDef fixture;
    fixture.friction = 1;
    fixture.bounce = 0;
    fixture.categoryBits = kWallCategory;
    // The walls meet only fixtures of category 8. The ball's own bits come from the shape data, so
    // the two must be kept in agreement or the ball falls through.
    fixture.maskBits = kWallMask;
    fixture.groupIndex = 0;
    return Utils::addBody(block, {physics::BodyType::Static, {fixture}});
}

}  // namespace

Activity1::Activity1(Private, ::Game::ContextRef context, Character::CharacterRef character)
    : Activity(std::move(context), std::move(character)) {}

// Covers an activity dropped without destroy; after destroy this finds nothing left to remove.
Activity1::~Activity1() {
    removeBodies();
}

std::shared_ptr<Activity1> Activity1::create(::Game::ContextRef context, Character::CharacterRef character) {
    auto a = std::make_shared<Activity1>(Private{}, std::move(context), std::move(character));
    const auto screen = [&a](const char* name, double fallback) { return a->screen(name, fallback); };
    auto& world = a->context().physics();
    // The world is shared through the context and may be running already; it is started before any
    // body is added.
    if (!world.isStarted()) world.start();

    // A touch anywhere in the room's picture reaches the group.
    a->insert(a->newTouchArea());

    const double left = screen("screenLeft", 0), top = screen("screenTop", 0);
    const double width = screen("screenWidth", 320), height = screen("screenHeight", 480);
    const double right = left + width, bottom = top + height;
    auto block = [&](double x, double y, double w, double h) {
        auto r = platform::display::Rect::create(x, y, w, h);
        r->setVisible(false);
        a->insert(r);
        return platform::display::DisplayObjectRef(r);
    };
    // Inner faces 40 units inside the side edges; the walls reach one screen above the top.
    a->leftWall_ = block(left + 40 - 100, bottom - 2 * height, 100, 2 * height);
    a->rightWall_ = block(right - 40, bottom - 2 * height, 100, 2 * height);
    a->floor_ = block(left, bottom - 100, width, 100);
    // Straddles the walls' upper ends, 50 above and 50 below, which leaves no gap in the corners.
    // On a 480 screen it spans -530 to -430.
    a->ceiling_ = block(left, bottom - 2 * height - 50, width, 100);
    a->leftWallBody_ = addWall(a->leftWall_);
    a->rightWallBody_ = addWall(a->rightWall_);
    a->floorBody_ = addWall(a->floor_);
    a->ceilingBody_ = addWall(a->ceiling_);

    const std::string folder =
        a->context().constant("screenRoom1ResourcesFolder").stringOr("assets/ScreenRoom1/");
    const std::string path =
        a->context().constant("screenRoom1ResourcesPath").stringOr("assets.ScreenRoom1.");
    a->ball_ = a->context().style()->newImage({.name = "bt_ball_notpressed",
                                               .imageSheet = folder + "ScreenRoom1-sheet.png",
                                               .sheetInfo = path + "ScreenRoom1-sheet"});
    // If there is no picture, a rectangle centred on its own origin takes its place, so the code
    // below can rely on ball_.
    if (!a->ball_) a->ball_ = platform::display::Rect::create(-23, -22, 46, 44);
    a->ball_->setName("ball");
    a->ball_->setPosition(screen("centerX", 160), screen("centerY", 240));
    a->insert(a->ball_);
    auto shapes = assets::PhysicsShapes::physicsData(assets::ApplicationShapes::stored(), kBallScale);
    auto fixtures = (*(*shapes)["data"].asTable())["ball"].asTable();
    physics::BodyDef def{physics::BodyType::Dynamic, {}};
    // The ball's outline may consist of several fixtures, in a list numbered from 1; all of them
    // go into the one body.
    for (std::size_t i = 1; i <= fixtures->length(); ++i)
        def.fixtures.push_back(
            assets::PhysicsShapes::fixtureDef(fixtures->at(static_cast<std::int64_t>(i)).asTable()));
    a->ballBody_ = Utils::addBody(a->ball_, def);
    a->ballBody_->setLinearDamping(kBallDamping);
    return a;
}

void Activity1::init() {
    auto& random = context().random();
    const double r = random.uniform(), r2 = random.uniform();
    // Up to 100 units either side of the centre, and 50 above or below it. With centerX 160, a
    // draw of 0.25 gives x 110.
    const double x = screen("centerX", 160) - 100 + 200 * r;
    const double y = screen("centerY", 240) - 50 + 100 * r2;
    ball_->setPosition(x, y);
    // Picture and body are both moved, so that what is drawn and what is simulated start from the
    // same place.
    if (ballBody_) ballBody_->setPosition(x, y);
    AudioConfigActivity1::load();
    if (auto audio = context().loaded<vxlibrary::VXAudio>()) audio->loadSoundGroup(kGroup);
}

// Begins a round. Both flags are cleared here, so a restart needs no reset of its own. The
// listeners hold the activity weakly and do not keep it alive.
void Activity1::start() {
    context().physics().setGravity(0, kGravity);
    input(CC::kInputPlay);
    ended_ = false;
    active_ = false;
    std::weak_ptr<Activity1> weak = std::static_pointer_cast<Activity1>(shared_from_this());
    floorCollisions_ = floorBody_->addCollisionListener([weak](const physics::CollisionEvent& e) {
        if (auto self = weak.lock()) self->onFloorCollision(e);
    });
    auto wall = [weak](const physics::CollisionEvent& e) {
        if (auto self = weak.lock()) self->onWallCollision(e);
    };
    // Both side walls share one handler. The ceiling gets none, so a bounce there makes no sound.
    leftCollisions_ = leftWallBody_->addCollisionListener(wall);
    rightCollisions_ = rightWallBody_->addCollisionListener(wall);
    touches_ = addEventListener("touch", [weak](const TableRef& e) {
        auto self = weak.lock();
        return self ? self->touch(e) : false;
    });
    startTimer(
        Value(kUpdateTimer), 1,
        [weak](const vxlibrary::TimerEvent&) {
            auto self = weak.lock();
            if (!self || !self->ball_) return;
            // The ball's drawn centre in content coordinates is sent on as the eye focus, so the
            // gaze can follow the ball.
            const auto at = self->ball_->localToContent({0, 0});
            (void)self->context().notifications()->notify("kSetEyeFocusNotification",
                                                          {Value(Table::record({{"x", at.x}, {"y", at.y}}))});
        },
        0);
    ActivityNotifications::notifyActivityDidStartNotification(context(), selfValue());
}

// Ends the round but leaves the bodies in the world, since restart uses them again. Stopping the
// timers also cancels a pending restart, so a round that was lost just before cannot come back
// after destroy.
void Activity1::finish() {
    context().physics().setGravity(0, 0);
    stopAllTimers();
    input(CC::kInputNotPlay);
    floorCollisions_.reset();
    leftCollisions_.reset();
    rightCollisions_.reset();
    touches_.reset();
    // Sent last, when gravity, timers and listeners are already off.
    ActivityNotifications::notifyActivityDidFinishNotification(context(), selfValue());
}

// Observers therefore get didFinish, didStart and didRestart, in that order.
void Activity1::restart() {
    finish();
    start();
    ActivityNotifications::notifyActivityDidRestartNotification(context(), selfValue());
}

void Activity1::destroy() {
    // Comes first, so the timer that sends the eye focus is stopped before the focus is reset.
    finish();
    (void)context().notifications()->notify("kResetEyeFocusNotification");
    if (auto audio = context().loaded<vxlibrary::VXAudio>()) audio->stopGroup(kGroup, true);
    // Nothing of the ball may go on in the next scene, whoever still holds the group.
    removeBodies();
}

void Activity1::removeBodies() {
    for (auto* body : {&ballBody_, &leftWallBody_, &rightWallBody_, &floorBody_, &ceilingBody_}) {
        // The world check makes a second call harmless: both destroy and the destructor come here.
        if (*body && (*body)->isInWorld()) (*body)->removeSelf();
    }
}

// Only the beginning of a touch can hit the ball, so dragging or holding adds no further push.
// Each path returns true, whether or not the ball was hit.
bool Activity1::touch(const TableRef& event) {
    if ((*event)["phase"].stringOr("") != "began") return true;
    if (!ballBody_ || !ballBody_->isInWorld()) return true;
    const double tx = (*event)["x"].numberOr(0), ty = (*event)["y"].numberOr(0);
    // The centre as drawn (the body's place after the last step).
    const auto ball = ball_->localToContent({0, 0});
    const double dx = tx - ball.x, dy = ty - ball.y;
    // Compares squares, which needs no root. A touch exactly kRange away still counts.
    if (dx * dx + dy * dy > kRange * kRange) return true;
    // From now on the floor can end the round.
    active_ = true;
    // Towards the point `range` above the centre: straight up from below, sideways from beside.
    ballBody_->applyLinearImpulse(kImpulseScale * (ball.x - tx), kImpulseScale * (ball.y - kRange - ty),
                                  ball.x, ball.y);
    playKeepieUppie(context(), 1, 1);
    auto& random = context().random();
    // About half of the hits make the pet jump, for a time of 600 to 800: a draw of 0.25 gives
    // 650. Only these hits are reported as an action.
    if (random.uniform() > 0.5) {
        input(CC::kInputJump, Value(Table::record({{"time", 600 + 200 * random.uniform()}})));
        ActivityNotifications::notifyActivityDidActionNotification(context(), selfValue());
    }
    return true;
}

void Activity1::bounceSound() {
    const auto v = ballBody_->linearVelocity();
    const double s2 = v.x * v.x + v.y * v.y;
    if (s2 <= kSilentSpeedSquared) return;
    // Speed 200 gives t = (40000 - 10000) / 140625, about 0.21, and a pitch near 1.39. The clamp
    // holds the pitch at 1 for anything faster than the span.
    const double t = std::clamp((s2 - kSilentSpeedSquared) / kPitchSpan, 0.0, 1.0);
    playKeepieUppie(context(), 1, 1.5 - 0.5 * t);
}

void Activity1::onWallCollision(const physics::CollisionEvent& event) {
    // Contacts with other bodies and the end of a contact are ignored, so one bounce sounds once.
    if (event.phase != physics::CollisionPhase::Began || event.other != ballBody_) return;
    bounceSound();
}

void Activity1::onFloorCollision(const physics::CollisionEvent& event) {
    if (event.phase != physics::CollisionPhase::Began || event.other != ballBody_) return;
    bounceSound();
    // A ball that drops before the first hit just bounces and costs nothing. After a loss, further
    // bounces still sound but do not fail the pet again or start a second timer.
    if (ended_ || !active_) return;
    ended_ = true;
    input(CC::kInputFail2);
    std::weak_ptr<Activity1> weak = std::static_pointer_cast<Activity1>(shared_from_this());
    // The delay leaves the failed pet on show for a while; start clears ended_ for the new round.
    startTimer(kRestartDelay, [weak](const vxlibrary::TimerEvent&) {
        if (auto self = weak.lock()) self->restart();
    });
}

}  // namespace Screens::ScreenRoom1
