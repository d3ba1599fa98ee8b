/*
 * Builds one platform and runs its glide and its breaking. create() works in a fixed order,
 * because the body needs the size read from the sheet and the glide needs that width too. The
 * state machine's entry handlers play the sprite's sequences, and touched() adds a listener that
 * leads to breakAway() on a breaking kind. The listener and the glide's completion callback hold
 * weak pointers, so neither keeps a removed platform alive.
 */
#include "Screens/ScreenMinigameJump2/Platform.hpp"

#include <cmath>
#include <stdexcept>

#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameJump/JumpConstants.hpp"
#include "Screens/ScreenMinigameJump2/PlatformKinds.hpp"
#include "Screens/ScreenMinigameJump2/SpritePlatform.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameJump2 {

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace jump = Screens::ScreenMinigameJump;
namespace physics = platform::physics;

namespace {

constexpr const char* kGlide = "glide";

// Builds new tables on each call, so the default holes and enemies of one platform are never the
// tables of another.
TableRef defaults() {
    return Table::record(
        {{"type", kPlatformTypeNormal},
         {"tiles", 50},
         {"holes", Table::make()},
         {"enemies", Table::make()},
         {"groundOffset", Table::record({{"left", 0}, {"right", 0}, {"top", 2}, {"bottom", 0}})},
         {"sensorOffset", Table::record({{"left", 0}, {"right", 0}, {"top", 0}, {"bottom", -2}})},
         {"jump", -650}});
}

// The reference cast throws std::bad_cast if the machine is not a Platform, so these handlers must
// only be attached to one.
Platform& platformOf(vxlibrary::StateMachine& m) {
    return dynamic_cast<Platform&>(m);
}

void show(Platform& p, const char* sequence) {
    if (!p.platformSprite()) return;
    p.platformSprite()->setSequence(sequence);
    p.platformSprite()->play();
}

// Touched frames play on the first catch only: nothing sends kPlatformInputDefault, so a later catch
// finds no transition.
const vxlibrary::MachineDefinitionRef& machine() {
    // One definition serves all platforms, which is why the handlers take the machine as an
    // argument and capture nothing.
    static const vxlibrary::MachineDefinitionRef definition = [] {
        auto d = std::make_shared<vxlibrary::MachineDefinition>();
        d->initialState = Value(jump::kPlatformStateDefault);
        auto& idle = d->states[Value(jump::kPlatformStateDefault)];
        idle.onEnter = [](vxlibrary::StateMachine& m, const Value&) { show(platformOf(m), kSequenceIdle); };
        idle.transitionTable[Value(jump::kPlatformInputTouched)] =
            vxlibrary::Transition(Value(jump::kPlatformStateTouched));
        auto& touched = d->states[Value(jump::kPlatformStateTouched)];
        touched.onEnter = [](vxlibrary::StateMachine& m, const Value&) {
            auto& p = platformOf(m);
            show(p, kSequenceTouched);
            p.touched();
        };
        touched.transitionTable[Value(jump::kPlatformInputDefault)] =
            vxlibrary::Transition(Value(jump::kPlatformStateDefault));
        return vxlibrary::MachineDefinitionRef(d);
    }();
    return definition;
}

}  // namespace

Platform::~Platform() = default;

std::shared_ptr<Platform> Platform::create(::Game::ContextRef context, const TableRef& params) {
    if (!context) throw std::invalid_argument("Platform: no game context");
    auto p = std::make_shared<Platform>(Tag{});
    p->context_ = std::move(context);
    const auto& ctx = *p->context_;
    p->configuration_ = vxlibrary::VXTable::insertDefaultKeys(params ? params : Table::make(), defaults());
    const std::string asked = p->configuration_->get("type").stringOr(kPlatformTypeNormal);
    const PlatformKind* kind = platformKind(asked);
    // kPlatformTypeRandom has no record either, so it must be resolved to a real kind before it
    // gets here; otherwise it ends up as a normal platform too.
    if (!kind) {
        platform::warn("Platform", "new", "no platform kind " + asked + "; a normal platform is built");
        kind = platformKind(kPlatformTypeNormal);
    }
    // Stores the name from the record, not the one asked for, so later platformKind(type_) lookups
    // find a record even after the fallback.
    p->type_ = kind->type;
    p->typeConfiguration_ = Table::record({{"type", kind->type},
                                           {"jump", kind->jump},
                                           {"friction", 1},
                                           {"bounce", 0.2},
                                           {"density", 2},
                                           {"categoryBits", 4},
                                           {"maskBits", 3}});
    p->bodyId_ = jump::kBodyPlatform;
    p->jump_ = kind->jump;
    p->imageGroup_ = platform::display::Group::create();
    p->insert(p->imageGroup_);

    p->platformSprite_ = SpritePlatform::create(ctx, kind->type);
    // The inherited sprite_ and platformSprite_ point to the same object.
    p->sprite_ = p->platformSprite_;
    p->platformSprite_->setPosition(0, 0);
    p->insert(p->platformSprite_);
    // The untrimmed frame of the idle picture is the platform's size.
    const auto& idle = SpritePlatform::sequences(ctx, kind->type).front();
    if (const auto* frame = SpritePlatform::sheet(ctx)->frame(idle.frames.front())) {
        // A trimmed frame carries its full size in source. Without a source, the frame's own size
        // is used.
        p->width_ = frame->source ? frame->source->width : frame->width;
        p->height_ = frame->source ? frame->source->height : frame->height;
    }

    physics::FixtureDef fixture;
    fixture.isSensor = true;
    fixture.density = 2;
    fixture.friction = 1;
    fixture.bounce = 0.2;
    // Two fixtures meet only if each one's mask contains the other's category. Platforms are
    // category 4 and accept only category 2, so two of them never touch: 4 & 2 is 0.
    fixture.categoryBits = 4;
    fixture.maskBits = 2;
    const double hw = p->width_ / 2, hh = p->height_ / 2;
    // The corners are relative to the centre: a frame of 100 by 30 gives a box from (-50, -15) to
    // (50, 15).
    fixture.shape = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    p->body_ =
        Utils::addBody(p, {kind->moving ? physics::BodyType::Dynamic : physics::BodyType::Static, {fixture}});
    // The glide only drives x, so gravity would otherwise pull the dynamic body down.
    if (kind->moving) p->body_->setGravityScale(0);
    vxlibrary::VXStateMachine::addStateMachine(*p, machine());
    if (kind->moving) p->startGlide();
    return p;
}

bool Platform::isMoving() const {
    const PlatformKind* k = platformKind(type_);
    return k && k->moving;
}

// False both when no glide was registered and when the registered one has stopped.
bool Platform::gliding() const {
    auto t = registeredTransition(Value(kGlide));
    return t && !t->hasStopped();
}

// Does nothing for kinds that do not break. For a breaking one it waits for the end of the touched
// sequence, which the state's entry handler has already started.
void Platform::touched() {
    const PlatformKind* k = platformKind(type_);
    if (!k || !k->breaks || !platformSprite_) return;
    std::weak_ptr<Platform> weak = std::static_pointer_cast<Platform>(shared_from_this());
    spriteEvents_ = platformSprite_->addEventListener("sprite", [weak](const TableRef& e) {
        auto p = weak.lock();
        // The same event name reports other phases and sequences too, so both are checked. The
        // breaking kind's touched sequence has two frames of 100 ms, so this comes about 200 ms
        // after the catch.
        if (p && (*e)["phase"] == Value("ended") && (*e)["sequence"] == Value(kSequenceTouched))
            p->breakAway();
        return false;
    });
}

// Only hides the sprite and leaves the body in the world; isIgnoringCollision_ is what marks later
// contacts as void.
void Platform::breakAway() {
    if (platformSprite_) platformSprite_->setVisible(false);
    isIgnoringCollision_ = true;
    spriteEvents_.reset();
}

// Starts at a random x and runs to the nearer end first, then hands over to sweepFrom(). With a
// screen from 0 to 320 and a width of 60, the ends are 42 and 278; a start at 100 is 58 from the
// left and 178 from the right, so it goes left.
void Platform::startGlide() {
    const double w = width_;
    glideLeft_ = screen(*context_, "screenLeft", 0) + w / 2 + kGlideMargin;
    glideRight_ = screen(*context_, "screenRight", 320) - w / 2 - kGlideMargin;
    const auto low = static_cast<std::int64_t>(std::trunc(glideLeft_));
    const auto high = static_cast<std::int64_t>(std::trunc(glideRight_));
    glideStart_ = static_cast<double>(context_->random().range(low, high));
    setX(glideStart_);
    const bool left = glideStart_ - glideLeft_ < glideRight_ - glideStart_;
    const double end = left ? glideLeft_ : glideRight_;
    const double span = glideRight_ - glideLeft_;
    // Scales the first leg by its share of a full sweep: 58 of 236 units takes 1100 * 58 / 236,
    // about 270 ms. An empty or negative span gives 0 instead of a division by zero.
    const double time = span > 0 ? kSweepMs * std::abs(glideStart_ - end) / span : 0;
    std::weak_ptr<Platform> weak = std::static_pointer_cast<Platform>(shared_from_this());
    vxlibrary::TweenParams first;
    first.x = end;
    first.time = time;
    // outSine slows to rest at the end, where the inOutSine sweep starts from rest, so the turn
    // shows no jerk.
    first.transition = "outSine";
    first.onComplete = [weak, end](const Value&) {
        if (auto p = weak.lock()) p->sweepFrom(end);
    };
    // Both legs are registered under kGlide, so gliding() looks up the same key whichever leg is
    // running.
    startTransition(kGlide, context_->transitions()->to(Value(shared_from_this()), first));
}

void Platform::sweepFrom(double end) {
    vxlibrary::TweenParams sweep;
    // The exact comparison of doubles works because end is a copy of one of the two ends, not a
    // computed position.
    sweep.x = end == glideLeft_ ? glideRight_ : glideLeft_;
    sweep.time = kSweepMs;
    sweep.transition = "inOutSine";
    sweep.loopCount = -1;
    sweep.loopDirection = vxlibrary::LoopDirection::Bounce;
    startTransition(kGlide, context_->transitions()->to(Value(shared_from_this()), sweep));
}

// Transitions and timers are cancelled first, so nothing moves the platform or begins a sweep
// while it is taken apart. body_ is cleared so that no later code reaches the removed body.
void Platform::removeFromStage() {
    cancelAllTransitions();
    stopAllTimers();
    spriteEvents_.reset();
    if (platformSprite_) platformSprite_->pause();
    if (body_) body_->removeSelf();
    body_ = nullptr;
    removeSelf();
}

}  // namespace Screens::ScreenMinigameJump2
