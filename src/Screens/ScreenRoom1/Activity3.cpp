#include "Screens/ScreenRoom1/Activity3.hpp"

#include <algorithm>
#include <cmath>

#include "Character/CharacterConstants.hpp"
#include "Screens/ScreenRoom1/ActivityNotifications.hpp"
#include "Screens/ScreenRoom1/ActivitySounds.hpp"
#include "Screens/ScreenRoom1/AudioConfigActivity.hpp"
#include "platform/Clock.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXAudio.hpp"

namespace Screens::ScreenRoom1 {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
namespace CC = Character::CharacterConstants;

namespace {

constexpr double kBedY = 80;  // inside the pet's Auxiliar element
// A bounce lasts this long plus this much per unit of height.
constexpr double kBounceBase = 700;
constexpr double kBouncePerUnit = 1.2;

const std::string kGroup(ActivitySounds::kActivity3SoundGroup);

Activity3* activityOf(vxlibrary::StateMachine& machine) {
    return dynamic_cast<Activity3*>(&machine);
}

}  // namespace

Activity3::Activity3(Private, ::Game::ContextRef context, Character::CharacterRef character)
    : Activity(std::move(context), std::move(character)) {}

std::weak_ptr<Activity3> Activity3::weakSelf() {
    return std::static_pointer_cast<Activity3>(shared_from_this());
}

double Activity3::now() const {
    return context().clock().nowMs();
}

std::shared_ptr<Activity3> Activity3::create(::Game::ContextRef context, Character::CharacterRef character) {
    auto a = std::make_shared<Activity3>(Private{}, std::move(context), std::move(character));
    if (a->character_) a->insert(a->character_);
    a->foreground_ = a->newTouchArea();
    a->insert(a->foreground_);

    auto def = std::make_shared<vxlibrary::MachineDefinition>();
    const Value gameStart(kStateGameStart), gameOver(kStateGameOver);
    def->initialState = gameStart;
    def->states[gameStart].transitionTable[gameOver] = gameOver;
    def->states[gameStart].onEnter = [](vxlibrary::StateMachine& m, const Value&) {
        auto* self = activityOf(m);
        if (!self) return;
        self->lastJumpTime_.reset();
        self->currentJumpHeight_ = jumpHeight;
        self->nextJumpHeight_ = jumpHeight;
        ActivityNotifications::notifyActivityDidStartNotification(self->context(), self->selfValue());
    };
    def->states[gameOver].onEnter = [](vxlibrary::StateMachine& m, const Value&) {
        auto* self = activityOf(m);
        if (!self) return;
        self->input(CC::kInputFail);
        auto weak = self->weakSelf();
        self->startTimer(kRestartDelay, [weak](const vxlibrary::TimerEvent&) {
            if (auto a = weak.lock()) a->restart();
        });
    };
    vxlibrary::VXStateMachine::addStateMachine(*a, def);
    a->addBed();
    return a;
}

void Activity3::addBed() {
    if (bouncingBed_ || !character_) return;
    auto auxiliar = std::dynamic_pointer_cast<platform::display::Group>(character_->elementAt("Auxiliar"));
    if (!auxiliar) return;
    bouncingBed_ = BouncingBed::create(context());
    bouncingBed_->setPosition(0, kBedY);
    auxiliar->insert(bouncingBed_);
    bouncingBed_->gameObject_start();
    // Droppings lie behind the bed.
    if (auto poop = character_->elementAt("Poop")) poop->toBack();
}

void Activity3::removeBed() {
    if (!bouncingBed_) return;
    bouncingBed_->removeSelf();
    if (character_)
        if (auto poop = character_->elementAt("Poop")) poop->toFront();
    bouncingBed_->gameObject_stop();
    bouncingBed_.reset();
}

void Activity3::init() {
    AudioConfigActivity3::load();
    if (auto audio = context().loaded<vxlibrary::VXAudio>()) audio->loadSoundGroup(kGroup);
}

void Activity3::start() {
    input(CC::kInputPlay);
    preparedJump_ = false;
    didHit_ = false;
    resetState();
    auto weak = weakSelf();
    touches_ = foreground_->addEventListener("touch", [weak](const TableRef& e) {
        auto self = weak.lock();
        return self ? self->touch(e) : false;
    });
}

void Activity3::finish() {
    input(CC::kInputNotPlay);
    stopAllTimers();
    cancelAllTransitions();
    touches_.reset();
    if (touchFocus_) {
        context().input().setFocus(nullptr, touchId_);
        touchFocus_ = false;
    }
    ActivityNotifications::notifyActivityDidFinishNotification(context(), selfValue());
}

void Activity3::restart() {
    finish();
    start();
    ActivityNotifications::notifyActivityDidRestartNotification(context(), selfValue());
}

void Activity3::destroy() {
    finish();
    removeBed();
    if (auto audio = context().loaded<vxlibrary::VXAudio>()) audio->stopGroup(kGroup, true);
}

bool Activity3::touch(const TableRef& event) {
    if (state() != Value(kStateGameStart)) return true;
    const std::string phase = (*event)["phase"].stringOr("");
    auto& input = context().input();
    if (phase == "began") {
        touchId_ = static_cast<int>((*event)["id"].numberOr(0));
        input.setFocus(foreground_, touchId_);
        touchFocus_ = true;
        prepare();
    } else if (phase == "ended") {
        judgeRelease(false);
        bounce();
        input.setFocus(nullptr, static_cast<int>((*event)["id"].numberOr(0)));
        touchFocus_ = false;
    } else if (phase == "cancelled") {
        input.setFocus(nullptr, static_cast<int>((*event)["id"].numberOr(0)));
        touchFocus_ = false;
    }
    return true;
}

void Activity3::prepare() {
    preparedJump_ = true;
    input(CC::kInputPrepareJump);
    if (bouncingBed_) bouncingBed_->transitionWithInput(Value(BouncingBed::kStatePrepare));
}

Activity3::Timing Activity3::releaseTiming() const {
    if (!lastJumpTime_) return Timing::Good;
    const double expected = *lastJumpTime_ + currentJumpDuration_;
    const double t = now();
    if (t > expected + jumpTimeWindow) return Timing::Late;
    if (t >= expected - jumpTimeWindowBefore) return Timing::Good;
    return Timing::Early;
}

void Activity3::judgeRelease(bool forced) {
    if (didHit_) return;
    const Timing timing = forced ? Timing::Late : releaseTiming();
    if (timing == Timing::Late) {
        nextJumpHeight_ = currentJumpHeight_ / 2;
    } else if (timing == Timing::Good) {
        nextJumpHeight_ = std::max(currentJumpHeight_ + jumpHeightProgression, minJumpHeight);
        didHit_ = true;
    }
}

void Activity3::bounce() {
    stopTimer(Value(kJumpTimer));
    currentJumpDuration_ = kBounceBase + kBouncePerUnit * std::abs(nextJumpHeight_);
    currentJumpHeight_ = nextJumpHeight_;
    auto weak = weakSelf();
    auto onStart = platform::makeFunction([weak](const Values&) {
        if (auto self = weak.lock()) self->onLeaveBed();
        return Values{};
    });
    auto landing = platform::makeFunction([weak](const Values&) {
        auto self = weak.lock();
        // On the next frame: the pet's jump is still finishing its own call.
        if (self)
            self->startTimer(1, [weak](const vxlibrary::TimerEvent&) {
                if (auto a = weak.lock()) a->onLanding();
            });
        return Values{};
    });
    input(CC::kInputPerformJump, Value(Table::record({{"time", currentJumpDuration_},
                                                      {"finalY", currentJumpHeight_},
                                                      {"onStart1", onStart},
                                                      {"callback", landing}})));
    if (bouncingBed_) {
        auto bedDone = platform::makeFunction([weak](const Values&) {
            if (auto self = weak.lock())
                self->startTimer(1, [weak](const vxlibrary::TimerEvent&) {
                    if (auto a = weak.lock()) a->onBedBounced();
                });
            return Values{};
        });
        bouncingBed_->transitionWithInput(Value(BouncingBed::kStateBounce),
                                          Value(Table::record({{"callback", bedDone}})));
    }
}

void Activity3::onLeaveBed() {
    if (auto audio = context().loaded<vxlibrary::VXAudio>())
        (void)audio->playSound(context().constant("kSFXBounce"));
    if (didHit_) ActivityNotifications::notifyActivityDidActionNotification(context(), selfValue());
    preparedJump_ = false;
    didHit_ = false;
    lastJumpTime_ = now();
}

void Activity3::onLanding() {
    if (state() != Value(kStateGameStart)) return;
    if (nextJumpHeight_ > maxJumpHeight) {
        transitionWithInput(Value(kStateGameOver));
        return;
    }
    prepare();
    auto weak = weakSelf();
    startTimer(Value(kJumpTimer), jumpTimeWindow, [weak](const vxlibrary::TimerEvent&) {
        auto self = weak.lock();
        if (!self) return;
        self->judgeRelease(true);
        self->bounce();
    });
}

void Activity3::onBedBounced() {
    if (preparedJump_ && bouncingBed_) bouncingBed_->transitionWithInput(Value(BouncingBed::kStatePrepare));
}

}  // namespace Screens::ScreenRoom1
