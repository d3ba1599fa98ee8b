/*
 * Builds one state table shared by the pugs and drives each pug through it. input() wraps a
 * caller's callback in an object and passes it as the transition's parameter; the idle or bump
 * state then unwraps and runs it on entering. Slides and bumps to the right flip the group on
 * entering and again on leaving, so the facing depends on these hooks staying in pairs. Pausing,
 * resuming and stopping each act on three things together: the group's timers, its transitions and
 * the pet sprite.
 */
#include "Screens/ScreenMinigameSlidePuzzle/Pug.hpp"

#include <array>

namespace Screens::ScreenMinigameSlidePuzzle {

using platform::Value;
using vxlibrary::StateMachine;

namespace {

// A callback carried through the state machine's input parameters.
class Callback final : public platform::Object {
  public:
    explicit Callback(std::function<void()> f) : f_(std::move(f)) {}
    std::string typeName() const override { return "PugCallback"; }
    void call() const {
        if (f_) f_();
    }

  private:
    std::function<void()> f_;
};

// Parameters that hold no Callback are ignored, which is how a transition made without a callback
// passes through the same hook.
void runCallback(const Value& params) {
    if (auto c = params.asObjectOf<Callback>()) c->call();
}

// One row per direction ties the two inputs to the two states they lead to, so the table below is
// built by looping over rows.
struct Direction {
    const char* slideInput;
    const char* slideState;
    const char* bumpInput;
    const char* bumpState;
};
constexpr std::array<Direction, 4> kDirections{{
    {kPugInputSlideUp, kPugStateSlideUp, kPugInputBumpUp, kPugStateBumpUp},
    {kPugInputSlideDown, kPugStateSlideDown, kPugInputBumpDown, kPugStateBumpDown},
    {kPugInputSlideLeft, kPugStateSlideLeft, kPugInputBumpLeft, kPugStateBumpLeft},
    {kPugInputSlideRight, kPugStateSlideRight, kPugInputBumpRight, kPugStateBumpRight},
}};

}  // namespace

// Pug names this struct a friend, which lets the hooks reach mirror() and jumping_.
struct PugStates {
    static Pug* of(StateMachine& m) { return dynamic_cast<Pug*>(&m); }

    static vxlibrary::MachineDefinitionRef machine() {
        // The definition is built on the first call and then shared, so hooks must not capture a
        // pug; they find theirs from the machine they are given.
        static const auto def = [] {
            auto d = std::make_shared<vxlibrary::MachineDefinition>();
            d->initialState = Value(kPugStateIdle);
            // The exclusion compares addresses, not text, which works because the caller passes
            // the pointer held in the same kDirections row. A null pointer excludes nothing, so
            // all four slides are added. Restore to idle is added in either case.
            auto slideInputs = [](vxlibrary::StateDefinition& s, const char* except) {
                for (const auto& dir : kDirections)
                    if (dir.slideInput != except)
                        s.transitionTable[Value(dir.slideInput)] = Value(dir.slideState);
                s.transitionTable[Value(kPugInputRestore)] = Value(kPugStateIdle);
            };
            auto& idle = d->states[Value(kPugStateIdle)];
            idle.onEnter = [](StateMachine&, const Value& params) { runCallback(params); };
            for (const auto& dir : kDirections)
                idle.transitionTable[Value(dir.slideInput)] = Value(dir.slideState);
            idle.transitionTable[Value(kPugInputBreath)] = Value(kPugStateBreathing);

            for (const auto& dir : kDirections) {
                const bool right = dir.slideInput == std::string_view(kPugInputSlideRight);
                auto& slide = d->states[Value(dir.slideState)];
                // The parameters go unused here, so a callback sent with a slide input is not run.
                slide.onEnter = [right](StateMachine& m, const Value&) {
                    playSound(soundKeys().kSFXMovePug);
                    if (right)
                        if (Pug* p = of(m)) p->mirror();
                };
                // Undoes the flip made on entering. Starting from an x scale of 1, a right slide
                // gives -1, leaving it gives 1, the right bump gives -1 again and leaving that
                // restores 1.
                if (right)
                    slide.onExit = [](StateMachine& m, const Value&) {
                        if (Pug* p = of(m)) p->mirror();
                    };
                // A slide takes only the bump of its own direction, and the other three slides.
                slideInputs(slide, dir.slideInput);
                slide.transitionTable[Value(dir.bumpInput)] = Value(dir.bumpState);
                slide.transitionTable[Value(kPugInputHole)] = Value(kPugStateHole);
                slide.transitionTable[Value(kPugInputWin)] = Value(kPugStateWin);
                slide.transitionTable[Value(kPugInputTeleport)] = Value(kPugStateTeleport);
                slide.transitionTable[Value(kPugInputJump)] = Value(kPugStateJump);

                auto& bump = d->states[Value(dir.bumpState)];
                // The callback runs last, when the bump's sound and facing are already set.
                bump.onEnter = [right](StateMachine& m, const Value& params) {
                    playSound(soundKeys().kSFXPugCollide);
                    if (right)
                        if (Pug* p = of(m)) p->mirror();
                    runCallback(params);
                };
                if (right)
                    bump.onExit = [](StateMachine& m, const Value&) {
                        if (Pug* p = of(m)) p->mirror();
                    };
                slideInputs(bump, nullptr);
            }
            slideInputs(d->states[Value(kPugStateBreathing)], nullptr);
            // Indexing creates these two states with empty tables, so no input leads out of them.
            d->states[Value(kPugStateWin)];
            d->states[Value(kPugStateHole)];
            d->states[Value(kPugStateTeleport)].transitionTable[Value(kPugInputRestore)] =
                Value(kPugStateIdle);
            // A jump accepts every slide and every bump, whichever direction it began in. The flag
            // follows the state through both hooks, so each way out clears it.
            auto& jump = d->states[Value(kPugStateJump)];
            jump.onEnter = [](StateMachine& m, const Value&) {
                if (Pug* p = of(m)) p->jumping_ = true;
            };
            jump.onExit = [](StateMachine& m, const Value&) {
                if (Pug* p = of(m)) p->jumping_ = false;
            };
            slideInputs(jump, nullptr);
            for (const auto& dir : kDirections)
                jump.transitionTable[Value(dir.bumpInput)] = Value(dir.bumpState);
            return d;
        }();
        return def;
    }
};

std::shared_ptr<Pug> Pug::create(ColorRef color) {
    auto pug = std::make_shared<Pug>(Private{});
    pug->sprite_ = MiniCharacter::MiniCharacter::create();
    // Without a colour or a body the pet keeps its own look. The tint has to come before the
    // colour is moved into the pug below.
    if (color && pug->sprite_->body()) pug->sprite_->body()->setFillColor(*color);
    pug->insert(pug->sprite_);
    pug->color_ = std::move(color);
    // The machine must be attached before resetState() can put the pug into its initial state.
    vxlibrary::VXStateMachine::addStateMachine(*pug, PugStates::machine());
    pug->resetState();
    return pug;
}

// Jumping is left out although its table takes slide inputs, so a caller that relies on this check
// will not swipe a jumping pug.
bool Pug::canMove() const {
    const Value& s = state();
    return s == Value(kPugStateIdle) || s == Value(kPugStateBreathing) || s == Value(kPugStateBumpUp) ||
           s == Value(kPugStateBumpDown) || s == Value(kPugStateBumpLeft) || s == Value(kPugStateBumpRight);
}

void Pug::input(const char* in, std::function<void()> callback) {
    Value params;
    if (callback) params = Value(std::make_shared<Callback>(std::move(callback)));
    transitionWithInput(Value(in), params);
}

// Negating keeps the size of the scale and is its own inverse, so two calls cancel out.
void Pug::mirror() {
    setXScale(-xScale());
}

void Pug::pause() {
    pauseAllTimers();
    if (sprite_ && !sprite_->gameObject_isDead()) sprite_->gameObject_pause();
    pauseAllTransitions();
}

void Pug::resume() {
    resumeAllTimers();
    if (sprite_ && !sprite_->gameObject_isDead()) sprite_->gameObject_resume();
    resumeAllTransitions();
}

void Pug::stop() {
    stopAllTimers();
    if (sprite_ && !sprite_->gameObject_isDead()) sprite_->gameObject_stop();
    cancelAllTransitions();
    // Gives up the reserved cell, since the cancelled step will not arrive there; column and row
    // keep the last recorded cell.
    target.reset();
}

}  // namespace Screens::ScreenMinigameSlidePuzzle
