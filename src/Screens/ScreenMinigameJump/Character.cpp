/*
 * Builds the player's body for the jump games and the state machine that follows its movement.
 * create assembles the group, pet copy and physics body before it attaches and resets the machine,
 * because entering Idle already touches the pet. From then on the game sends inputs, and the
 * transitions keep the pet's rotation and the jumping flag in step with the state. Velocities are
 * not set here: the game reads the limits and the jump table and drives the body itself.
 */
#include "Screens/ScreenMinigameJump/Character.hpp"

#include "Character/Character.hpp"
#include "Screens/MinigamePetCopy.hpp"
#include "Screens/ScreenMinigameJump/GameShapes.hpp"
#include "Screens/ScreenMinigameJump/JumpConstants.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Screens::ScreenMinigameJump {

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace physics = platform::physics;

namespace {

// Falls back for each coordinate on its own: {x = 5} with the fallback {10, 0} gives {5, 0}.
physics::Vec vec(const TableRef& t, physics::Vec fallback) {
    if (!t) return fallback;
    return {t->get("x").numberOr(fallback.x), t->get("y").numberOr(fallback.y)};
}

// The cast is to a reference, so a machine that is not a Character throws std::bad_cast.
Character& body(vxlibrary::StateMachine& m) {
    return dynamic_cast<Character&>(m);
}

// Has the signature of a state hook, so it serves as Idle's onEnter and is also called from the
// jump's exit and from landing. A missing pet is passed over.
void straighten(vxlibrary::StateMachine& m, const Value&) {
    if (auto& pet = body(m).sprite()) pet->setRotation(0);
}

// "rotation 0, jumping false" on the way.
vxlibrary::Transition landing(const char* state) {
    return vxlibrary::Transition(Value(state), [](vxlibrary::StateMachine& m, const Value& p) {
        straighten(m, p);
        body(m).jumping = false;
    });
}

// The counterpart of landing: it raises the flag on the way into a state and leaves the rotation
// alone.
vxlibrary::Transition jumpingTo(const char* state) {
    return vxlibrary::Transition(Value(state),
                                 [](vxlibrary::StateMachine& m, const Value&) { body(m).jumping = true; });
}

const vxlibrary::MachineDefinitionRef& machine() {
    // One definition serves all characters. Its hooks therefore hold no state and reach the
    // character through the machine passed to them.
    static const vxlibrary::MachineDefinitionRef definition = [] {
        auto d = std::make_shared<vxlibrary::MachineDefinition>();
        d->initialState = Value(kCharacterStateIdle);
        auto& idle = d->states[Value(kCharacterStateIdle)];
        idle.onEnter = straighten;
        // A transform input leads back to the current state, here and in the other states, so a
        // change of type does not interrupt the movement.
        idle.transitionTable = {
            {Value(kCharacterInputRunRight), landing(kCharacterStateRunRight)},
            {Value(kCharacterInputFall), vxlibrary::Transition(Value(kCharacterStateFallRight))},
            {Value(kCharacterInputJump), vxlibrary::Transition(Value(kCharacterStateJumpRight))},
            {Value(kCharacterInputJumpRight), jumpingTo(kCharacterStateJumpRight)},
            {Value(kCharacterInputHit), landing(kCharacterStateHitRight)},
            {Value(kCharacterInputTransform), vxlibrary::Transition(Value(kCharacterStateIdle))}};
        auto& run = d->states[Value(kCharacterStateRunRight)];
        run.transitionTable = {
            {Value(kCharacterInputIdle), vxlibrary::Transition(Value(kCharacterStateIdle))},
            {Value(kCharacterInputFall), vxlibrary::Transition(Value(kCharacterStateFallRight))},
            {Value(kCharacterInputJump), jumpingTo(kCharacterStateJumpRight)},
            {Value(kCharacterInputHit), landing(kCharacterStateHitRight)},
            {Value(kCharacterInputTransform), vxlibrary::Transition(Value(kCharacterStateRunRight))}};
        auto& fall = d->states[Value(kCharacterStateFallRight)];
        // Clears the flag on entry, so the plain transitions into Fall need no action of their
        // own.
        fall.onEnter = [](vxlibrary::StateMachine& m, const Value&) { body(m).jumping = false; };
        fall.transitionTable = {
            {Value(kCharacterInputIdle), vxlibrary::Transition(Value(kCharacterStateIdle))},
            {Value(kCharacterInputRunRight), landing(kCharacterStateRunRight)},
            {Value(kCharacterInputJump), jumpingTo(kCharacterStateJumpRight)},
            {Value(kCharacterInputHit), landing(kCharacterStateHitRight)},
            {Value(kCharacterInputTransform), vxlibrary::Transition(Value(kCharacterStateFallRight))}};
        auto& jump = d->states[Value(kCharacterStateJumpRight)];
        // Belongs to leaving the state, so it covers all ways out of a jump, whether by fall, idle
        // or hit.
        jump.onExit = [](vxlibrary::StateMachine& m, const Value& p) {
            // Cancelled before the rotation is reset, so a tween under this name is not left to
            // act on the pet afterwards.
            body(m).cancelTransition(Value("doubleJump"));
            straighten(m, p);
        };
        jump.transitionTable = {
            {Value(kCharacterInputFall), vxlibrary::Transition(Value(kCharacterStateFallRight))},
            {Value(kCharacterInputJump), vxlibrary::Transition(Value(kCharacterStateJumpRight))},
            {Value(kCharacterInputIdle), vxlibrary::Transition(Value(kCharacterStateIdle))},
            {Value(kCharacterInputHit), landing(kCharacterStateHitRight)},
            {Value(kCharacterInputTransform), vxlibrary::Transition(Value(kCharacterStateJumpRight))}};
        auto& hit = d->states[Value(kCharacterStateHitRight)];
        // A hit character does not answer to run, fall, jump or idle inputs; only Restore leads
        // out, to Idle.
        hit.transitionTable = {
            {Value(kCharacterInputRestore), vxlibrary::Transition(Value(kCharacterStateIdle))},
            {Value(kCharacterInputTransform), vxlibrary::Transition(Value(kCharacterStateHitRight))}};
        return vxlibrary::MachineDefinitionRef(d);
    }();
    return definition;
}

}  // namespace

Character::~Character() = default;

// A factory instead of constructor work, because attaching the physics body needs a shared pointer
// to the finished object.
std::shared_ptr<Character> Character::create(const ::Game::Context& context, const TableRef& params) {
    auto defaults = Table::record({{"type", kCharacterTypeHigherJump},
                                   {"maximumVelocity", Table::record({{"x", 1380}, {"y", 1000}})},
                                   {"accelerationFactor", Table::record({{"x", 10}, {"y", 0}})}});
    // A record that gives only the type still ends up with both velocity tables. jumpHeight has no
    // default.
    TableRef p = vxlibrary::VXTable::insertDefaultKeys(params ? params : Table::make(), defaults);
    auto c = std::make_shared<Character>(Private{});
    // Inserted before the pet, so it lies beneath it in the group.
    c->rocketPaticleGroup_ = platform::display::Group::create();
    c->insert(c->rocketPaticleGroup_);
    c->sprite_ = newMinigamePetCopy(context, Character::kPetScale);
    c->insert(c->sprite_);
    physics::BodyDef def{physics::BodyType::Dynamic, GameShapes::fixtures("character")};
    c->body_ = Utils::addBody(c, def);
    // Keeps collisions from tipping the body over; straighten deals only with the pet's own
    // rotation.
    c->body_->setFixedRotation(true);
    // An absent jumpHeight becomes an empty table, for which jumpVelocity answers 0 whatever the
    // key.
    c->jumpTable_ = p->get("jumpHeight").tableOr(Table::make());
    vxlibrary::VXStateMachine::addStateMachine(*c, machine());
    // Puts the machine into Idle, whose entry hook straightens the pet inserted above.
    c->resetState();
    c->type_ = p->get("type").stringOr(kCharacterTypeHigherJump);
    c->maximumVelocity_ = vec(p->get("maximumVelocity").tableOr(), {1380, 1000});
    c->accelerationFactor_ = vec(p->get("accelerationFactor").tableOr(), {10, 0});
    return c;
}

// The velocities are used as they stand, and negative ones point up. The game looks them up by
// platform type.
double Character::jumpVelocity(const std::string& key) const {
    return jumpTable_ ? jumpTable_->get(key).numberOr(0) : 0;
}

// The pet runs timers and tweens of its own, so stopping the group's alone would leave its
// animations going.
void Character::stopAll() {
    stopAllTimers();
    cancelAllTransitions();
    if (sprite_) {
        sprite_->stopAllTimers();
        sprite_->cancelAllTransitions();
    }
}

// Matches the type exactly. Only the title and the locked text differ between rows; the subtitle
// and the icon are common to all.
TableRef Character::newInfo(const std::string& type) {
    struct Row {
        const char* type;
        const char* title;
        const char* locked;
    };
    static const Row rows[] = {{kCharacterTypeHigherJump, "SUNDAY'S CEREAL", "ONLY ON\n SUNDAYS"},
                               {kCharacterTypeBigSize, "MONDAY'S CEREAL", " ONLY ON\n MONDAYS"},
                               {kCharacterTypeRocket, "TUESDAY'S CEREAL", " ONLY ON\n TUESDAYS"},
                               {kCharacterTypeRainCoins, "WEDNESDAY'S CEREAL", "   ONLY ON\nWEDNESDAYS"},
                               {kCharacterTypeInvencible, "THURSDAY'S CEREAL", " ONLY ON\n THURSDAYS"},
                               {kCharacterTypeSlowFall, "FRIDAY'S CEREAL", " ONLY ON\n  FRIDAYS"}};
    for (const auto& r : rows)
        if (type == r.type)
            return Table::record({{"type", r.type},
                                  {"title", r.title},
                                  {"subTitle", "ALL CEREALS AVAILABLE ON SATURDAYS!"},
                                  {"descriptionLocked", r.locked},
                                  {"icon", Table::record({{"name", "cloud"}})}});
    // An unknown type yields null, so callers have to test the result.
    return nullptr;
}

}  // namespace Screens::ScreenMinigameJump
