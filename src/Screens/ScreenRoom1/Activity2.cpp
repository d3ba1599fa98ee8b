#include "Screens/ScreenRoom1/Activity2.hpp"

#include <algorithm>

#include "Character/CharacterConstants.hpp"
#include "Screens/ScreenRoom1/ActivityNotifications.hpp"
#include "Screens/ScreenRoom1/ActivitySounds.hpp"
#include "Screens/ScreenRoom1/AudioConfigActivity.hpp"
#include "platform/Clock.hpp"
#include "platform/Random.hpp"
#include "platform/display/Rect.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenRoom1 {

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace CC = Character::CharacterConstants;

namespace {

constexpr const char* kMoveTransition = "ropeMoveTransition";
constexpr const char* kScaleTransition = "ropeScaleTransition";
// From the pet's feet (it stands at centerY + 30) to as far above the middle.
constexpr double kRopeReach = 79;

const std::string kGroup(ActivitySounds::kActivity2SoundGroup);

void play(const ::Game::Context& context, const char* list) {
    if (auto audio = context.loaded<vxlibrary::VXAudio>()) (void)audio->playSound(context.constant(list));
}

}  // namespace

Activity2::Activity2(Private, ::Game::ContextRef context, Character::CharacterRef character)
    : Activity(std::move(context), std::move(character)) {}

std::shared_ptr<Activity2> Activity2::create(::Game::ContextRef context, Character::CharacterRef character) {
    auto a = std::make_shared<Activity2>(Private{}, std::move(context), std::move(character));
    if (a->character_) a->insert(a->character_);
    const std::string folder =
        a->context().constant("screenRoom1ResourcesFolder").stringOr("assets/ScreenRoom1/");
    const std::string path =
        a->context().constant("screenRoom1ResourcesPath").stringOr("assets.ScreenRoom1.");
    a->rope_ = a->context().style()->newImage({.name = "rope",
                                               .imageSheet = folder + "ScreenRoom1-sheet.png",
                                               .sheetInfo = path + "ScreenRoom1-sheet"});
    if (!a->rope_) a->rope_ = platform::display::Rect::create(-80, -4, 160, 8);
    a->rope_->setPosition(a->screen("centerX", 160), a->screen("centerY", 240) + kRopeReach);
    a->insert(a->rope_);
    a->foreground_ = a->newTouchArea();
    a->insert(a->foreground_);
    a->ropeBehindPet();
    return a;
}

double Activity2::now() const {
    return context().clock().nowMs();
}

void Activity2::ropeBehindPet() {
    if (!character_ || character_->parent().get() != this) return;
    // Directly under the pet.
    remove(*rope_);
    insert(indexOf(*character_).value_or(0), rope_);
}

void Activity2::ropeInFrontOfPet() {
    // Directly under the touch area.
    remove(*rope_);
    insert(indexOf(*foreground_).value_or(numChildren()), rope_);
}

void Activity2::init() {
    AudioConfigActivity2::load();
    if (auto audio = context().loaded<vxlibrary::VXAudio>()) audio->loadSoundGroup(kGroup);
}

void Activity2::start() {
    input(CC::kInputPlay);
    initialTime_ = now();
    currentRopePeriod_ = ropePeriod;
    currentJumpDuration_ = jumpDuration;
    currentJumpDelay_ = jumpDelay;
    rope_->setPosition(screen("centerX", 160), screen("centerY", 240) + kRopeReach);
    rope_->setScale(restRopeScale, restRopeScale);
    ropeBehindPet();
    lastJumpTime_.reset();
    swingStart_ = 0;
    swingPeriod_ = 0;
    std::weak_ptr<Activity2> weak = std::static_pointer_cast<Activity2>(shared_from_this());
    touches_ = foreground_->addEventListener("touch", [weak](const TableRef& e) {
        auto self = weak.lock();
        return self ? self->touch(e) : false;
    });
    startTimer(initialDelay, [weak](const vxlibrary::TimerEvent&) {
        if (auto self = weak.lock()) self->swing();
    });
    ActivityNotifications::notifyActivityDidStartNotification(context(), selfValue());
}

void Activity2::finish() {
    input(CC::kInputNotPlay);
    stopAllTimers();
    cancelAllTransitions();
    touches_.reset();
    ActivityNotifications::notifyActivityDidFinishNotification(context(), selfValue());
}

void Activity2::restart() {
    finish();
    start();
    ActivityNotifications::notifyActivityDidRestartNotification(context(), selfValue());
}

void Activity2::destroy() {
    finish();
    if (auto audio = context().loaded<vxlibrary::VXAudio>()) audio->stopGroup(kGroup, true);
}

bool Activity2::touch(const TableRef& event) {
    if ((*event)["phase"].stringOr("") == "began") jump();
    return true;
}

void Activity2::jump() {
    const double t = now();
    if (lastJumpTime_ && t - *lastJumpTime_ <= currentJumpDelay_) return;
    input(CC::kInputJump, Value(Table::record({{"time", currentJumpDuration_}})));
    lastJumpTime_ = t;
}

void Activity2::swing() {
    const double r = context().random().uniform();
    swingPeriod_ = currentRopePeriod_ + r * ropePeriodVariation * ropePeriod;
    swingStart_ = now();
    quarter(0);
}

void Activity2::quarter(int k) {
    const double cy = screen("centerY", 240);
    struct Step {
        double y;
        const char* moveEasing;
        double scale;
        const char* scaleEasing;
    };
    // Up behind the pet, then down in front of it.
    const Step steps[4] = {{cy, "inSine", minRopeScale, "outSine"},
                           {cy - kRopeReach, "outSine", restRopeScale, "inSine"},
                           {cy, "inSine", maxRopeScale, "outSine"},
                           {cy + kRopeReach, "outSine", restRopeScale, "inSine"}};
    if (k == 0) {
        ropeBehindPet();
        play(context(), "kSFXRopeHitGround");
    } else if (k == 2) {
        ropeInFrontOfPet();
        play(context(), "kSFXRopeAir");
    }
    const double time = std::max(1.0, swingStart_ + (k + 1) * swingPeriod_ / 4 - now());
    auto engine = context().transitions();
    std::weak_ptr<Activity2> weak = std::static_pointer_cast<Activity2>(shared_from_this());

    vxlibrary::TweenParams move;
    move.y = steps[k].y;
    move.time = time;
    move.transition = steps[k].moveEasing;
    move.onComplete = [weak, k](const Value&) {
        auto self = weak.lock();
        if (!self) return;
        if (k < 3)
            self->quarter(k + 1);
        else
            self->judgePass();
    };
    vxlibrary::TweenParams scale;
    scale.xScale = steps[k].scale;
    scale.yScale = steps[k].scale;
    scale.time = time;
    scale.transition = steps[k].scaleEasing;
    startTransition(kMoveTransition, engine->to(Value(rope_), std::move(move)));
    startTransition(kScaleTransition, engine->to(Value(rope_), std::move(scale)));
}

void Activity2::judgePass() {
    ropeBehindPet();
    const double t = now();
    const bool inAir = lastJumpTime_ && t - *lastJumpTime_ < currentJumpDuration_;
    if (inAir) {
        updateTimes();
        swing();
        ActivityNotifications::notifyActivityDidActionNotification(context(), selfValue());
        return;
    }
    input(CC::kInputFail);
    std::weak_ptr<Activity2> weak = std::static_pointer_cast<Activity2>(shared_from_this());
    startTimer(kRestartDelay, [weak](const vxlibrary::TimerEvent&) {
        if (auto self = weak.lock()) self->restart();
    });
}

void Activity2::updateTimes() {
    const double t = (now() - initialTime_) / 1000;
    currentRopePeriod_ = std::max(minRopePeriod, ropePeriod + ropeProgressionTime * t);
    currentJumpDuration_ = std::max(minJumpDuration, jumpDuration + jumpProgressionTime * t);
    currentJumpDelay_ = std::max(minJumpDelay, jumpDelay + jumpProgressionTime * t);
}

}  // namespace Screens::ScreenRoom1
