/*
 * Runs one chimney through its cycle. A show notification for its cell leads through rise() and
 * show() to an upward move, at whose end touches begin to count; the show timer later calls
 * hide(), which ends with the hidden notification. An accepted touch starts a short timer that
 * leads to explode(), which plays the effects and posts the hit without stopping the show timer.
 * ballType_ carries what is up, hasTouchEventListener_ says whether touches count, and finished_
 * bars new risings. Timer and move callbacks hold the target weakly, so they do nothing once it is
 * gone.
 */
#include "Screens/ScreenMinigameWhack/Target.hpp"

#include "Screens/MiniCharacter/MiniCharacter.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameWhack/Effects.hpp"
#include "Screens/ScreenMinigameWhack/GameConstants.hpp"
#include "Screens/ScreenMinigameWhack/Pieces.hpp"
#include "Screens/ScreenMinigameWhack/TargetMessages.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "platform/Files.hpp"
#include "platform/Runtime.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameWhack {

using platform::TableRef;
using platform::Value;
using platform::Values;
namespace C = GameConstants;

namespace {

// Notification handlers find their target in the first argument, the owner they were registered
// with, so they need not capture it.
std::shared_ptr<Target> targetOf(const Values& a) {
    return a.empty() ? nullptr : a[0].asObjectOf<Target>();
}

}  // namespace

// build() calls shared_from_this(), so it can't move into a constructor; the shared pointer has to
// exist first.
std::shared_ptr<Target> Target::create(int j, int i) {
    auto t = std::make_shared<Target>();
    t->j_ = j;
    t->i_ = i;
    t->setName("target" + std::to_string(j) + std::to_string(i));
    t->build();
    t->setGameObjectFeatures({}, C::gameObjectNotifications());
    t->gameObject_start();
    return t;
}

// Insertion order is drawing order here, both among the parts and inside `movable`, where the
// bubble goes in last to cover the pet.
void Target::build() {
    lid_ = Lid::create();
    lid_->setPosition(0, 1);
    insert(lid_);

    rails_ = platform::display::Group::create();
    rails_->setName("rails");
    rails_->setPosition(0, kRailsY);
    auto square = platform::display::Rect::create(-36, -36, 72, 72);
    square->setFillColor(0, 0, 0, 0);
    rails_->insert(square);
    movable_ = platform::display::Group::create();
    movable_->setName("movable");
    rails_->insert(movable_);
    inside_ = Character::create();
    movable_->insert(inside_);
    clock_ = gameImage("clocktime");
    clock_->setVisible(false);
    movable_->insert(clock_);
    bomb_ = Bomb::create();
    bomb_->setVisible(false);
    movable_->insert(bomb_);
    outside_ = Ball::create();
    movable_->insert(outside_);
    const std::string folder =
        vxlibrary::global("minigameWhackResourcesFolder").stringOr("assets/Minigames/MinigameWhack/");
    (void)rails_->setMaskFile(platform::Runtime::current().files().folder(platform::Folder::Resource) /
                              (folder + "hole_mask.png"));
    insert(rails_);

    frontHole_ = gameImage("chimney2_front");
    frontHole_->setPosition(0, 3);
    insert(frontHole_);

    // The area is fixed to the chimney and does not travel with the content. With kRailsY at -85
    // it spans y from -117 to -53, centred on the rails.
    touchArea_ = platform::display::Rect::create(-40, kRailsY - 32, 80, 64);
    touchArea_->setName("touchArea");
    touchArea_->setFillColor(0, 0, 0, 0);
    insert(touchArea_);
    // The target owns this subscription, so a strong capture would keep the target alive through
    // its own listener.
    std::weak_ptr<Target> weak = std::static_pointer_cast<Target>(shared_from_this());
    touches_ = touchArea_->addEventListener("touch", [weak](const TableRef& e) {
        if (auto t = weak.lock()) t->touchEventListener(e);
        return false;  // the touch goes on: the hammer has already been placed above
    });

    ballType_ = C::kBallType1;
    Ball::setBallType(*outside_, C::kBallType1);
    inside_->setCharacter(C::kBallType1);
    movable_->setPosition(0, kDownY);

    auto& world = platform::Runtime::current().physics();
    // Without a running physics world there is no body, and setRotationActive() does nothing. The
    // body exists to turn the bubble: a mask of 0 lets it collide with nothing, and its radius, 34
    // * 1.4 = 47.6, follows the picture's scale.
    if (world.isStarted()) {
        platform::physics::FixtureDef fixture;
        fixture.isSensor = true;
        fixture.categoryBits = 255;
        fixture.maskBits = 0;
        fixture.radius = 34 * 1.4;
        bubbleBody_ = Utils::addBody(outside_, {platform::physics::BodyType::Dynamic, {fixture}, {}});
    }
    setRotationActive(true);

    auto centre = vxlibrary::VXNotification::shared();
    const Value owner(shared_from_this());
    listening_ = true;
    // The notification reaches the other listening targets too, so the cell decides which one
    // rises.
    centre->registerHandler(C::kShowTargetsNotification, owner, platform::makeFunction([](const Values& a) {
                                auto t = targetOf(a);
                                const auto show = shownTarget(a);
                                if (t && show && show->cell == TargetCell{t->j_, t->i_})
                                    t->rise(show->type, show->showTime);
                            }));
    centre->registerHandler(C::kFinishNotification, owner, platform::makeFunction([](const Values& a) {
                                if (auto t = targetOf(a)) t->endOfPlay();
                            }));
}

// Sets up the content before it moves. kBallType3 shows pet and bubble together, while a clock or
// bomb hides the pet but still gives it kBallType1, a type it has sequences for.
void Target::rise(const std::string& type, double showTime) {
    if (finished_) return;
    ballType_ = type;
    const bool pet = type == C::kBallType1 || type == C::kBallType2 || type == C::kBallType3;
    inside_->setVisible(pet);
    clock_->setVisible(type == C::kBallTypeTime);
    bomb_->setVisible(type == C::kBallTypeBomb);
    Ball::setBallType(*outside_, type == C::kBallType2 || type == C::kBallType3 ? type : C::kBallType1);
    inside_->setCharacter(type == C::kBallType2 ? C::kBallType2
                                                : (type == C::kBallType3 ? C::kBallType3 : C::kBallType1));
    setRotationActive(pet);
    show(showTime);
}

// The show time counts from this call, not from the top of the rise. The move waits 100 ms and
// takes 100 ms, so with a showTime of 1000 touches count from about 200 ms until hide() begins at
// 1000, some 800 ms.
void Target::show(double showTime) {
    movable_->setVisible(true);
    // A hit in the previous rising may have left this timer running; it would shut the lid under
    // the new content.
    stopTimer(Value(kLidCloseTimer));
    lid_->open();
    frontHole_->setPosition(0, 0);
    vxlibrary::TweenParams up;
    up.y = 0;
    up.delay = 100;
    up.time = 100;
    std::weak_ptr<Target> weak = std::static_pointer_cast<Target>(shared_from_this());
    up.onComplete = [weak](const Value&) {
        if (auto t = weak.lock()) {
            t->activate();
            // The rails move in front of the rim so that risen content overlaps it, and the touch
            // area must then return to the top. It is null once play has ended.
            t->rails_->toFront();
            if (t->touchArea_) t->touchArea_->toFront();
        }
    };
    startTransition(kMoveTransition,
                    vxlibrary::VXTransitionImproved::shared()->to(Value(movable_), std::move(up)));
    startTimer(Value(kShowTimer), showTime, [weak](const vxlibrary::TimerEvent&) {
        if (auto t = weak.lock()) t->hide();
    });
}

void Target::hide() {
    // Rails first, lid second: the lid ends up rearmost and the rails just before it, behind the
    // rim again.
    rails_->toBack();
    lid_->toBack();
    vxlibrary::TweenParams down;
    down.y = kDownY;
    down.time = 100;
    std::weak_ptr<Target> weak = std::static_pointer_cast<Target>(shared_from_this());
    down.onStart = [weak](const Value&) {
        if (auto t = weak.lock()) t->deactivate();
    };
    // The lid shuts at 0.6 of the move, before the content is fully down.
    down.onFrac.push_back({0.6, [weak](const Value&, double) {
                               if (auto t = weak.lock()) t->closeLid();
                           }});
    // This is also reached after a hit, since explode() leaves the show timer alone; the hidden
    // notification then still comes at the end of the show time.
    down.onComplete = [weak](const Value&) {
        if (auto t = weak.lock()) post(C::kTargetHiddenNotification, {targetHiddenMessage({t->j_, t->i_})});
    };
    startTransition(kMoveTransition,
                    vxlibrary::VXTransitionImproved::shared()->to(Value(movable_), std::move(down)));
}

void Target::closeLid() {
    lid_->close();
    frontHole_->setPosition(0, 3);
}

void Target::activate() {
    if (finished_ || !touchArea_) return;
    hasTouchEventListener_ = true;
}

void Target::deactivate() {
    // After a hit the content already stands at kDownY (100), so it is hidden for the second
    // descent. Unhit content is still near 0 and stays visible while it sinks. show() makes it
    // visible again.
    if (movable_->y() >= 60) movable_->setVisible(false);
    hasTouchEventListener_ = false;
}

void Target::touchEventListener(const TableRef& event) {
    if ((*event)["phase"] != Value("began") || !hasTouchEventListener_ || gameObject_isPaused()) return;
    // Glass takes two touches. The first breaks the bubble and leaves touches on; ballType_ is now
    // kBallType3Half, so the next touch goes on to the hit below, which reports that type.
    if (ballType_ == C::kBallType3) {
        playSoundNamed("kSFXGlassBallHit");
        // The visibility has to be read before setBallType(), which hides the bubble.
        if (outside_->isVisible()) ballExplosionAnimation();
        Ball::setBallType(*outside_, C::kBallType3Half);
        ballType_ = C::kBallType3Half;
        return;
    }
    // Touches are shut off now, not when the timer fires, so a second touch within the 50 ms can't
    // count as another hit.
    hasTouchEventListener_ = false;
    std::weak_ptr<Target> weak = std::static_pointer_cast<Target>(shared_from_this());
    startTimer(Value(kHitTimer), 50, [weak](const vxlibrary::TimerEvent&) {
        if (auto t = weak.lock()) t->explode();
    });
}

// Adds plain offsets, which holds while target and rails are neither turned nor scaled. A target
// at y 400 gives 400 - 85 + 0 = 315 when up and 415 when down.
std::pair<double, double> Target::contentPosition() const {
    return {x() + rails_->x() + movable_->x(), y() + rails_->y() + movable_->y()};
}

// The effects read the content's position, so they must start before it jumps to kDownY; otherwise
// they would appear up to 100 too low.
void Target::explode() {
    hitAnimation();
    labelAnimation();
    movable_->setY(kDownY);
    std::weak_ptr<Target> weak = std::static_pointer_cast<Target>(shared_from_this());
    startTimer(Value(kLidCloseTimer), 300, [weak](const vxlibrary::TimerEvent&) {
        if (auto t = weak.lock()) t->closeLid();
    });
    post(C::kTargetHitNotification, {targetHitMessage(ballType_)});
}

void Target::hitAnimation() {
    const auto [cx, cy] = contentPosition();
    auto layer = parent();
    if (inside_->isVisible()) {
        const bool golden = ballType_ == C::kBallType2;
        auto burst = MiniCharacter::newExplosion(golden ? std::vector<double>{255, 245, 25, 255}
                                                        : std::vector<double>{33, 186, 255, 255});
        if (burst) {
            // The burst is a child of the target, so the target's own position is taken off again:
            // with the content up this gives (0, -85). The clock and bomb effect goes into the
            // parent layer and uses the position as it is.
            burst->setPosition(cx - x(), cy - y());
            insert(burst);
            bursts_.push_back(burst);
        }
    } else if (layer && (clock_->isVisible() || bomb_->isVisible())) {
        DisappearingClock::create(bomb_->isVisible())->startIn(*layer, cx, cy);
    }
}

void Target::labelAnimation() {
    auto layer = parent();
    auto label = WhackLabel::create(ballType_);
    // Both can be null: the target may have no parent, and a type may yield no label.
    if (!layer || !label) return;
    const auto [cx, cy] = contentPosition();
    label->startIn(*layer, cx, cy - 20);
}

void Target::ballExplosionAnimation() {
    auto layer = parent();
    if (!layer) return;
    const auto [cx, cy] = contentPosition();
    BallExplosion::create()->startIn(*layer, cx, cy);
}

void Target::setRotationActive(bool on) {
    if (bubbleBody_) bubbleBody_->setAngularVelocity(on ? 180 : 0);
}

// Reached from the finish notification or from Stop, whichever comes first; finished_ makes the
// later call do nothing. A hit timer already running is left alone, so a touch just before the end
// still posts its hit.
void Target::endOfPlay() {
    if (finished_) return;
    finished_ = true;
    if (listening_) {
        auto centre = vxlibrary::VXNotification::shared();
        const Value owner(shared_from_this());
        centre->deregister(C::kShowTargetsNotification, owner);
        centre->deregister(C::kFinishNotification, owner);
        listening_ = false;
    }
    hasTouchEventListener_ = false;
    touches_.reset();
    if (touchArea_) touchArea_->removeSelf();
    touchArea_.reset();
}

void Target::gameObject_callback(Step step, const Values& arguments) {
    GameObject::gameObject_callback(step, arguments);
    switch (step) {
        case Step::Start:
            break;
        case Step::Pause:
            setRotationActive(false);
            lid_->sprite()->pause();
            inside_->sprite()->pause();
            bomb_->sprite()->pause();
            // Remembers whether touches counted, so that resuming does not open a target that was
            // down or already hit.
            touchesBeforePause_ = hasTouchEventListener_;
            hasTouchEventListener_ = false;
            break;
        case Step::Resume:
            // Follows the same rule as rise(): the body turns when a pet is up, not for a clock or
            // bomb.
            setRotationActive(inside_->isVisible());
            lid_->sprite()->play();
            inside_->sprite()->play();
            bomb_->sprite()->play();
            // If play ended during the pause, the touch area is gone and touches stay off.
            if (touchesBeforePause_ && touchArea_) hasTouchEventListener_ = true;
            touchesBeforePause_ = false;
            break;
        case Step::Stop: {
            // removeSelf() may drop the last other reference to the target, so this one keeps it
            // alive to the end of the step.
            auto keep = shared_from_this();
            endOfPlay();
            lid_->sprite()->pause();
            inside_->sprite()->pause();
            setRotationActive(false);
            if (bubbleBody_) {
                auto& world = platform::Runtime::current().physics();
                if (bubbleBody_->isInWorld()) world.removeBody(bubbleBody_);
                bubbleBody_.reset();
            }
            // Bursts that have already gone fail the lock and are skipped. The rest are stopped as
            // game objects, then removed from the display through a cast, as bursts_ holds them by
            // their GameObject side.
            for (const auto& weakBurst : bursts_)
                if (auto burst = weakBurst.lock()) {
                    burst->gameObject_stop();
                    if (auto d = std::dynamic_pointer_cast<platform::display::DisplayObject>(burst))
                        d->removeSelf();
                }
            bursts_.clear();
            removeSelf();
            break;
        }
    }
}

}  // namespace Screens::ScreenMinigameWhack
