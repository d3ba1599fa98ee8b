/*
 * Drives an animated sprite through a state machine in which entering a state plays its sequence.
 * One definition is built on first use and shared by the characters, so its handlers find the
 * character through the machine they are passed. While savedState_ is filled, a temporary state is
 * showing and setState only stores its request for restoreState to apply. Two named timers run
 * beside this: one ends a temporary state, the other triggers the next blink.
 */
#include "Screens/ScreenMinigameMatch3/Character.hpp"

#include <array>

#include "Sprites/SpriteCharacter.hpp"
#include "platform/Runtime.hpp"

namespace Screens::ScreenMinigameMatch3 {

using platform::Value;
using vxlibrary::StateMachine;
namespace Seq = Sprites::SpriteCharacter;

namespace {

constexpr const char* kTemporaryStateTimer = "temporaryStateTimerId";
constexpr const char* kBlinkTimer = "blinkTimerId";

// One state, the input that leads to it from the other states, and the sequence played on entry.
struct StateRow {
    const char* state;
    const char* input;
    const char* sequence;
};
constexpr std::array<StateRow, 5> kStates{
    {{kCharacterStateIdle, kCharacterInputIdle, Seq::kCharacterSequenceIdle},
     {kCharacterStateHappy, kCharacterInputHappy, Seq::kCharacterSequenceHappy},
     {kCharacterStateCast, kCharacterInputCast, Seq::kCharacterSequenceCasting},
     {kCharacterStateDistress, kCharacterInputDistress, Seq::kCharacterSequenceDistress},
     {kCharacterStateBlink, kCharacterInputBlink, Seq::kCharacterSequenceBlink}}};

}  // namespace

struct CharacterStates {
    static Character* of(StateMachine& m) { return dynamic_cast<Character*>(&m); }

    static vxlibrary::MachineDefinitionRef machine() {
        static const auto def = [] {
            auto d = std::make_shared<vxlibrary::MachineDefinition>();
            d->initialState = Value(kCharacterStateIdle);
            for (const auto& row : kStates) {
                auto& s = d->states[Value(row.state)];
                const std::string sequence = row.sequence;
                s.onEnter = [sequence](StateMachine& m, const Value&) {
                    if (Character* c = of(m)) c->playCharacterSequence(sequence);
                };
                // Links each state to the four others and gives it no entry for its own input.
                // Comparing pointers is enough, as both sides come from the same table.
                for (const auto& other : kStates)
                    if (other.state != row.state) s.transitionTable[Value(other.input)] = Value(other.state);
            }
            auto& blink = d->states[Value(kCharacterStateBlink)];
            // Replaces the handler set in the loop, so it has to play the sequence itself; the
            // transitions filled in above stay.
            blink.onEnter = [](StateMachine& m, const Value&) {
                Character* c = of(m);
                if (!c) return;
                c->playCharacterSequence(Seq::kCharacterSequenceBlink);
                // The listener is stored in the character, so a strong pointer here would make the
                // character own itself.
                std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(c->shared_from_this());
                c->spriteEventListener_ = [weak](const platform::TableRef& e) {
                    auto ch = weak.lock();
                    if (ch && (*e)["phase"] == Value("loop"))
                        ch->transitionWithInput(Value(kCharacterInputIdle));
                };
            };
            blink.onExit = [](StateMachine& m, const Value&) {
                if (Character* c = of(m)) c->spriteEventListener_ = {};
            };
            return d;
        }();
        return def;
    }
};

std::shared_ptr<Character> Character::create(const std::string& id) {
    auto c = std::make_shared<Character>(Private{});
    c->sprite_ = Seq::create(id);
    if (c->sprite_) {
        c->insert(c->sprite_);
        std::weak_ptr<Character> weak = c;
        c->spriteEvents_ = c->sprite_->addEventListener("sprite", [weak](const platform::TableRef& e) {
            auto ch = weak.lock();
            if (ch && ch->spriteEventListener_) {
                // Works on a copy, since the listener's idle transition leaves the blink state and
                // clears spriteEventListener_ while the call is still running.
                auto listener = ch->spriteEventListener_;
                listener(e);
            }
            return false;
        });
    }
    // The one character with an entry; any other id takes no offset, specials or sounds.
    if (id == kGameCharacter6) {
        c->offset_ = {-10, 0};
        c->specials_ = Value(platform::Table::make());
    }
    vxlibrary::VXStateMachine::addStateMachine(*c, CharacterStates::machine());
    c->resetState();
    return c;
}

void Character::playCharacterSequence(const std::string& name) {
    if (!sprite_) return;
    sprite_->setSequence(name);
    sprite_->play();
}

void Character::oldSetState(const std::string& state) {
    StateMachine::setState(Value(state));
}

void Character::setState(const std::string& state) {
    if (savedState_) {
        savedState_ = state;
        return;
    }
    // Asking for the current state again doesn't restart its sequence.
    if (this->state() != Value(state)) oldSetState(state);
}

void Character::setTemporaryState(const std::string& state, double duration, bool force) {
    if (savedState_ && !force) return;
    // Goes back to the base state first, so a forced call doesn't save another temporary state:
    // idle, then happy, then a forced cast still returns to idle.
    restoreState();
    std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(shared_from_this());
    startTimer(Value(kTemporaryStateTimer), duration, [weak](const vxlibrary::TimerEvent&) {
        if (auto c = weak.lock()) c->restoreState();
    });
    const std::string left = this->state().stringOr(kCharacterStateIdle);
    oldSetState(state);
    savedState_ = left;
}

// Serves as the timer's callback and as an early end; stopping the timer keeps an old one from
// cutting short a later temporary state.
void Character::restoreState() {
    stopTimer(Value(kTemporaryStateTimer));
    if (!savedState_) return;
    const std::string back = *savedState_;
    savedState_.reset();
    if (state() != Value(back)) oldSetState(back);
}

void Character::startBlink() {
    stopBlink();
    // A draw of 0.5 gives 1000 + 7000 = 8000 ms, so blinks come at irregular intervals.
    const double delay = 1000 + platform::Runtime::current().random().uniform() * 14000;
    std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(shared_from_this());
    startTimer(Value(kBlinkTimer), delay, [weak](const vxlibrary::TimerEvent&) {
        auto c = weak.lock();
        if (!c) return;
        c->setState(kCharacterStateBlink);
        // Arms the next blink with a fresh delay, so one startBlink call keeps blinking going.
        c->startBlink();
    });
}

void Character::stopBlink() {
    stopTimer(Value(kBlinkTimer));
}

void Character::pause() {
    pauseAllTimers();
    if (sprite_) sprite_->pause();
}

void Character::resume() {
    resumeAllTimers();
    if (sprite_) sprite_->play();
}

void Character::stop() {
    stopAllTimers();
    if (sprite_) sprite_->pause();
}

}  // namespace Screens::ScreenMinigameMatch3
