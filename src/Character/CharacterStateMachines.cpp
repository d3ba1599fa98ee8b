/*
 * Defines how a pet's mouth, eyelids, eyes, body, dark circles and dirt react to inputs, as six
 * separate state machines. The three large ones are written as rows of text and lambdas that
 * build() turns into definitions; the three small ones fill their definitions directly. Handlers
 * find their pet through the machine they are called with, play animations and sounds, and start
 * timers or callbacks that later send the pet its next input. The machines share no state here:
 * they keep in step because their tables answer the same input names. definition() builds the six
 * once and hands them out by position.
 */
#include "Character/CharacterStateMachines.hpp"

#include "Character/Character.hpp"
#include "Character/CharacterAnimations.hpp"
#include "Character/CharacterAudio.hpp"
#include "Character/CharacterConstants.hpp"
#include "Character/CharacterNotification.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Character::CharacterStateMachines {

using namespace CharacterConstants;
using vxlibrary::MachineDefinition;
using vxlibrary::StateDefinition;
using vxlibrary::StateHandler;
using vxlibrary::StateMachine;

namespace {

// A handler that calls an operation of the pet, when the pet is still there.
StateHandler onPet(void (Character::*operation)()) {
    // The definitions are shared, so no pet is bound here: it is looked up through the machine at
    // each call. A machine that is not a CharacterStateMachine, or whose pet is gone, makes the
    // handler do nothing. The locked pointer keeps the pet alive until the operation returns.
    return [operation](StateMachine& machine, const platform::Value&) {
        auto* owned = dynamic_cast<CharacterStateMachine*>(&machine);
        if (!owned) return;
        if (auto pet = owned->character.lock()) ((*pet).*operation)();
    };
}

// Overload for free functions. A lambda can be passed too, but only one without captures, since it
// has to convert to a plain function pointer.
StateHandler onPet(void (*operation)(Character&)) {
    return [operation](StateMachine& machine, const platform::Value&) {
        auto* owned = dynamic_cast<CharacterStateMachine*>(&machine);
        if (!owned) return;
        if (auto pet = owned->character.lock()) operation(*pet);
    };
}

using Act = std::function<void(Character& pet, const platform::Value& params)>;

// A handler that acts on the pet, when the pet is still there.
StateHandler act(Act body) {
    // The Act is moved into the handler, which then owns it together with whatever it captured.
    // Unlike onPet, it passes the params of the input on to the body.
    return [body = std::move(body)](StateMachine& machine, const platform::Value& params) {
        auto* owned = dynamic_cast<CharacterStateMachine*>(&machine);
        if (!owned) return;
        if (auto pet = owned->character.lock()) body(*pet, params);
    };
}

// "Hungry, OfferFood>WillEat": a name alone leads to the state of that name.
vxlibrary::TransitionTable rows(std::string_view list) {
    // Traced on "Hungry, OfferFood>WillEat": the first item gives kInputHungry ->
    // kCharacterStateHungry, the second kInputOfferFood -> kCharacterStateWillEat. The prefixes
    // are added here, so the lists must leave them out. Names are not checked: a misspelt one
    // still makes an entry.
    vxlibrary::TransitionTable table;
    while (!list.empty()) {
        const auto comma = list.find(',');
        std::string_view item = list.substr(0, comma);
        // The rest is cut off before the item is looked at, so the continue below cannot loop
        // forever. Without a comma, item already holds the whole remainder and the list becomes
        // empty.
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        // Skips blanks between commas; an empty list, as Picture has, gives an empty table.
        if (item.empty()) continue;
        const auto arrow = item.find('>');
        const std::string input(item.substr(0, arrow));
        // Without an arrow, the find result npos makes the substr above take the whole item as
        // input, and the same text serves as target.
        const std::string target(arrow == std::string_view::npos ? item : item.substr(arrow + 1));
        table[platform::Value("kInput" + input)] = platform::Value("kCharacterState" + target);
    }
    return table;
}

// One state as written in the tables below. state and the targets in transitions carry no
// kCharacterState prefix, and inputs carry no kInput prefix. An empty enter or exit means that
// nothing is done at that moment.
struct Row {
    const char* state;
    Act enter;
    Act exit;
    const char* transitions;
};

// Every table needs an Idle row, because the machine starts there. The transition text is copied
// into Values while building, so the c_str() pointers in the rows need to live only until this
// returns.
vxlibrary::MachineDefinitionRef build(const std::vector<Row>& table) {
    auto d = std::make_shared<MachineDefinition>();
    d->initialState = kCharacterStateIdle;
    for (const auto& row : table)
        d->states[platform::Value(std::string("kCharacterState") + row.state)] = {
            // An empty Act has to become an empty StateHandler. Wrapped by act() it would look
            // like a real handler and throw std::bad_function_call when called.
            row.enter ? act(row.enter) : StateHandler{}, row.exit ? act(row.exit) : StateHandler{},
            rows(row.transitions)};
    return d;
}

namespace A = CharacterAnimations;

// Makes an enter or exit step that plays one mouth sequence. Only the pointer to the end handler
// is stored, so the handler must outlive the definitions; the same object is later given to
// dropMouth to take it off again.
Act mouth(int sequence, const A::EndHandler* handler = nullptr) {
    return [sequence, handler](Character& pet, const platform::Value&) {
        A::playMouthSequence(pet, sequence, handler);
    };
}
// Stores the pointer to the sound name, not a copy, so pass a string literal.
Act mouthVoiced(int sequence, const char* sound) {
    return [sequence, sound](Character& pet, const platform::Value&) {
        A::voices(pet.context(), sound);
        A::playMouthSequence(pet, sequence);
    };
}
Act lids(int sequence, const A::EndHandler* handler = nullptr) {
    return [sequence, handler](Character& pet, const platform::Value&) {
        A::playEyeLidSequence(pet, sequence, handler);
    };
}
// Exit step that pairs with mouth(sequence, &handler). It removes the listener when the state is
// left early, so that an end handler meant for this state does not act on the next one. The
// handler is captured by reference: a temporary would dangle.
Act dropMouth(const A::EndHandler& handler) {
    return [&handler](Character& pet, const platform::Value&) { A::removeMouthListener(pet, handler); };
}
Act dropLids(const A::EndHandler& handler) {
    return [&handler](Character& pet, const platform::Value&) { A::removeEyeLidListener(pet, handler); };
}
// Used as the exit step of states whose enter starts a timer of this name. The two names must
// match, or the timer goes on firing in the next state.
Act stopTimer(const char* name) {
    return [name](Character& pet, const platform::Value&) { pet.stopTimer(platform::Value(name)); };
}
Act call(void (*operation)(Character&)) {
    return [operation](Character& pet, const platform::Value&) { operation(pet); };
}

// The eating sound of the food's category; vegetables when the food gives none.
const char* eatingSound(const platform::Value& params) {
    // Stays in force when params is no table, when it has no food table, or when the category is
    // not a string. Such food therefore sounds like solid food.
    std::string category = "kFoodCategoryVegetable";
    if (params.isTable())
        if (auto food = params.asTable()->get("food"); food.isTable())
            category = food.asTable()->get("category").stringOr(category);
    for (const char* solid : {"kFoodCategoryVegetable", "kFoodCategorySweet", "kFoodCategorySushi",
                              "kFoodCategoryFruit", "kFoodCategoryMeal"})
        if (category == solid) return "kSFXEating";
    if (category == "kFoodCategoryDrink") return "kSFXUsePotion";
    // A category outside the six named ones has no sound, and the caller then plays none.
    return nullptr;
}

// Rows shared by the mouth's condition states (Idle, Hungry, Tired, Yawn, Sad, Sick and Happy), so
// that a shower, food, a trick or play can interrupt any of them.
constexpr const char* kMouthConditionRows =
    "Shower, OfferFood>WillEat, RefuseFood>WontEat, PoopStart, PrepareTrick, Smile, RefusePlay>WontEat, "
    "Play, Picture";

// The order of precedence among conditions lies in which rows are absent. Sick lists no other
// condition, Sad yields to Sick, Sleep to Sick and Sad, Tired also to Sleep, and Hungry also to
// Tired. A NotX input leads to Idle and not to the condition before it: Hungry, Tired, NotTired
// ends in Idle, and the hungry mouth needs another Hungry input.
vxlibrary::MachineDefinitionRef mouthMachine() {
    const std::string common = kMouthConditionRows;
    static const std::string idle = "Hungry, Tired, Sick, Sad, Sleep, Happy, " + common;
    static const std::string hungry = "Tired, Sick, Sad, Sleep, NotHungry>Idle, " + common;
    static const std::string tired = "Sick, Sad, Sleep, NotTired>Idle, Yawn, " + common;
    static const std::string yawn = "Sick, Sad, Sleep, NotTired>Idle, OutOfTemporaryState>Tired, " + common;
    static const std::string sad = "Sick, NotSad>Idle, " + common;
    static const std::string sick = "NotSick>Idle, " + common;
    static const std::string happy = "NotHappy>Idle, " + common;
    auto loopsOnIdle = [](Character& pet, const platform::Value&) {
        A::playMouthSequence(pet, 1);
        std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(pet.shared_from_this());
        // The two callbacks alternate between opening the smile (23, with its sound) and closing
        // it (24). They hold the pet weakly, so a running loop does not keep it alive. The exit
        // step of Idle stops the loop by the name smileMouthTimer.
        A::startRandomTimerLoop(
            pet, "smileMouthTimer", 3000, 12000, 500, 500,
            [weak] {
                if (auto self = weak.lock()) {
                    A::playMouthSequence(*self, 23);
                    A::voices(self->context(), "kSFXHappy");
                }
            },
            [weak] {
                if (auto self = weak.lock()) A::playMouthSequence(*self, 24);
            });
    };
    auto sadEnter = [](Character& pet, const platform::Value&) {
        A::playMouthSequence(pet, 19);
        std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(pet.shared_from_this());
        A::startRandomTimerLoop(
            pet, "sadMouthTimer", 3000, 7000, 750, 750,
            [weak] {
                if (auto self = weak.lock()) {
                    A::voices(self->context(), "kSFXCharacterSad");
                    A::playMouthSequence(*self, 27);
                }
            },
            [weak] {
                if (auto self = weak.lock()) A::playMouthSequence(*self, 28);
            });
    };
    auto tiredEnter = [](Character& pet, const platform::Value&) {
        A::playMouthSequence(pet, 4);
        std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(pet.shared_from_this());
        // First yawn after 3000 to 10000 ms. The input goes to the pet and not just to this
        // machine, and the eyelids have a Yawn row in their Tired state too, so mouth and lids can
        // yawn together.
        pet.startTimer(platform::Value("yawnTimer"), 3000 + 7000 * pet.context().random().uniform(),
                       [weak](const vxlibrary::TimerEvent&) {
                           if (auto self = weak.lock()) self->transitionWithInput(kInputYawn);
                       });
    };
    auto yawnEnter = [](Character& pet, const platform::Value&) {
        A::voices(pet.context(), "kSFXTired");
        A::playMouthSequence(pet, 25);
        std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(pet.shared_from_this());
        // Holds the yawn open for 2000 to 3000 ms, then plays the closing sequence with its end
        // handler. The timer name is the one Tired uses, so the exit of Tired must run before this
        // enter; otherwise it would stop the new timer.
        pet.startTimer(platform::Value("yawnTimer"), 2000 + 1000 * pet.context().random().uniform(),
                       [weak](const vxlibrary::TimerEvent&) {
                           if (auto self = weak.lock()) A::playMouthSequence(*self, 26, &A::mouthYawnClosure);
                       });
    };
    auto eatingEnter = [](Character& pet, const platform::Value& params) {
        A::playMouthSequence(pet, 10, &A::mouthEatingClosure, 3);
        // The params are those of the input that led here, AcceptFood, and may carry the food. A
        // null sound must not reach voices().
        if (const char* sound = eatingSound(params)) A::voices(pet.context(), sound);
    };
    auto happyEnter = [](Character& pet, const platform::Value&) {
        A::startHappyMouth(pet);
        CharacterAudio::startSuperHappySound(pet);
    };
    auto happyExit = [](Character& pet, const platform::Value&) {
        A::stopHappyMouth(pet);
        CharacterAudio::stopSuperHappySound(pet);
    };
    // The second half of Trick2: the tongue comes out only after the first EndTrick, and
    // endTrickClosure is attached to this sequence.
    auto endTrick2 = [](Character& pet, const platform::Value&) {
        A::playMouthSequence(pet, 14, &A::endTrickClosure);
        A::voices(pet.context(), "kSFXCharacterShowTongue");
    };
    const char* play = "NotPlay>Idle, Jump, PrepareJump, Fail, Fail2, Picture";
    // PoopStart has no OutOfTemporaryState row, here as in the lids and the body, so it holds
    // until PoopEnd or Picture. Picture has no transitions, so no input in the tables leads out of
    // it. Play and the states reached from it return to Idle on NotPlay; Jump, Fail and Fail2 go
    // back to Play on OutOfTemporaryState.
    return build({
        {"Idle", loopsOnIdle, stopTimer("smileMouthTimer"), idle.c_str()},
        {"Hungry", mouth(2), {}, hungry.c_str()},
        {"Tired", tiredEnter, stopTimer("yawnTimer"), tired.c_str()},
        {"Yawn", yawnEnter, stopTimer("yawnTimer"), yawn.c_str()},
        {"Sad", sadEnter, stopTimer("sadMouthTimer"), sad.c_str()},
        {"Sick",
         [](Character& pet, const platform::Value&) {
             A::playMouthSequence(pet, 6);
             CharacterAudio::startSickSound(pet);
         },
         call(&CharacterAudio::stopSickSound), sick.c_str()},
        {"Sleep", mouth(20, &A::mouthSleepClosure), dropMouth(A::mouthSleepClosure),
         "Sick, Sad, NotSleep>Idle, Picture"},
        {"Happy", happyEnter, happyExit, happy.c_str()},
        {"WillEat",
         mouthVoiced(9, "kSFXCharacterWillEat"),
         {},
         "CancelFood>Idle, AcceptFood>Eating, Picture"},
        {"Eating", eatingEnter, dropMouth(A::mouthEatingClosure), "OutOfTemporaryState>Idle, Picture"},
        {"Shower", mouth(3), {}, "NotShower>Idle, Picture"},
        {"WontEat", mouth(11), {}, "OutOfTemporaryState>Idle, Picture"},
        {"PoopStart", mouth(12, &A::mouthStartPoopClosure), dropMouth(A::mouthStartPoopClosure),
         "PoopEnd, Picture"},
        {"PoopEnd", mouth(16, &A::mouthEndPoopClosure), dropMouth(A::mouthEndPoopClosure),
         "OutOfTemporaryState>Idle, Picture"},
        {"PrepareTrick",
         mouth(18),
         {},
         "Trick1, Trick2, Trick3, Trick4, Trick5, Trick6, Trick7, OutOfTemporaryState>Idle, Picture"},
        {"Trick1", mouthVoiced(14, "kSFXCharacterShowTongue"), {}, "EndTrick>Idle, Picture"},
        {"Trick2", mouth(1), {}, "EndTrick>EndTrick2, Picture"},
        {"EndTrick2", endTrick2, {}, "EndTrick>Idle, Picture"},
        {"Trick3", mouth(23), {}, "EndTrick>Idle, Picture"},
        {"Trick4", mouth(22), {}, "EndTrick>EndTrick4, Picture"},
        {"EndTrick4", mouth(22), {}, "EndTrick>Idle, Picture"},
        {"Trick5", mouth(22), {}, "EndTrick>Idle, Picture"},
        {"Trick6", mouth(22), {}, "EndTrick>Idle, Picture"},
        {"Trick7", mouth(22), {}, "EndTrick>Trick7Phase2, Picture"},
        {"Trick7Phase2", mouth(18), {}, "EndTrick>Trick7Phase3, Picture"},
        {"Trick7Phase3", mouth(22), {}, "EndTrick>Trick7Phase4, Picture"},
        {"Trick7Phase4", mouth(22), {}, "EndTrick>Idle, Picture"},
        {"Smile", mouth(21, &A::mouthSmileClosure), dropMouth(A::mouthSmileClosure),
         "OutOfTemporaryState>Idle"},
        {"Play", mouth(1), {}, play},
        {"PrepareJump", mouth(18), mouth(1), "NotPlay>Idle, PerformJump>Jump, Fail, Fail2, Picture"},
        {"Jump", mouth(22), mouth(1), "NotPlay>Idle, Fail, Fail2, OutOfTemporaryState>Play, Picture"},
        {"Fail", mouth(11), mouth(1), "NotPlay>Idle, OutOfTemporaryState>Play, Picture"},
        {"Fail2", mouth(14), mouth(1), "NotPlay>Idle, OutOfTemporaryState>Play, Picture"},
        {"Picture", mouth(1), {}, ""},
    });
}

// The A pair of times belongs to the shutting step and the B pair to the opening step. Idle and
// Play shut with sequence 2 and open with 12; Tired uses 5 and 16, so its lids return to the tired
// pose, not to wide open. The states that call this must stop blinkTimer on exit.
void blinkLoop(Character& pet, double baseA, double rangeA, int shut, double baseB, double rangeB, int open) {
    std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(pet.shared_from_this());
    A::startRandomTimerLoop(
        pet, "blinkTimer", baseA, rangeA, baseB, rangeB,
        [weak, shut] {
            if (auto self = weak.lock()) A::playEyeLidSequence(*self, shut);
        },
        [weak, open] {
            if (auto self = weak.lock()) A::playEyeLidSequence(*self, open);
        });
}

// Here Sleep outranks Sick, the reverse of the mouth: for a pet that is both, the lids can show
// Sleep while the mouth shows Sick. OfferFood has a row in Idle alone, so tired or sick lids keep
// their look while food is offered.
vxlibrary::MachineDefinitionRef eyeLidMachine() {
    auto idleEnter = [](Character& pet, const platform::Value&) {
        A::playEyeLidSequence(pet, 1);
        blinkLoop(pet, 700, 2000, 2, 200, 200, 12);
    };
    auto tiredEnter = [](Character& pet, const platform::Value&) {
        A::playEyeLidSequence(pet, 16);
        blinkLoop(pet, 300, 1500, 5, 300, 200, 16);
    };
    // The wink: one eyelid shut, the other open, and after 700 ms the shut one opens again.
    auto wink = [](Character& pet, const platform::Value&) {
        // The second and fourth arguments are the sequences of the two lids. With left true they
        // are 2 and 1, then 12 and 1 after the delay; with left false they are 1 and 2, then 1 and
        // 12. left is captured so that the lid that was shut is the one that opens.
        const bool left = pet.context().random().uniform() > 0.5;
        A::playEyeLidSequence(pet, left ? 2 : 1, nullptr, left ? 1 : 2);
        std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(pet.shared_from_this());
        pet.startTimer(platform::Value("trick2Timer"), 700, [weak, left](const vxlibrary::TimerEvent&) {
            if (auto self = weak.lock()) A::playEyeLidSequence(*self, left ? 12 : 1, nullptr, left ? 1 : 12);
        });
    };
    const std::string common =
        "Shower, RefuseFood>WontEat, PoopStart, PrepareTrick, Smile, RefusePlay>WontEat, Play, Picture";
    static const std::string idle = "Sleep, Tired, Sick, OfferFood>TemporaryLock, " + common;
    static const std::string tired = "Sleep, Sick, NotTired>Idle, Yawn, " + common;
    static const std::string yawn = "Sleep, Sick, NotTired>Idle, OutOfTemporaryState>Tired, " + common;
    static const std::string sick = "Sleep, NotSick>Idle, " + common;
    const char* trick = "EndTrick>Idle, Picture";
    // TemporaryLock has no handlers: leaving Idle stops the blinking, and the lids then rest
    // through the offer and the eating, since AcceptFood has no row. Trick3 is mapped to Trick1
    // because the lids have no Trick3 state. Play has no Jump row, so blinking goes on during
    // jumps.
    return build({
        {"Idle", idleEnter, stopTimer("blinkTimer"), idle.c_str()},
        {"Tired", tiredEnter, stopTimer("blinkTimer"), tired.c_str()},
        {"Yawn", lids(5), {}, yawn.c_str()},
        {"Sick", lids(8), {}, sick.c_str()},
        {"Sleep", lids(6, &A::eyeLidSleepClosure), dropLids(A::eyeLidSleepClosure),
         "Shower, NotSleep>Idle, Smile, Picture"},
        {"Shower", lids(3, &A::eyeLidShowerClosure), dropLids(A::eyeLidShowerClosure),
         "NotShower>Idle, Picture"},
        {"WontEat", lids(9), {}, "OutOfTemporaryState>Idle, Picture"},
        {"PoopStart", lids(2, &A::eyeLidStartPoopClosure), dropLids(A::eyeLidStartPoopClosure),
         "PoopEnd, Picture"},
        {"PoopEnd", lids(1), {}, "OutOfTemporaryState>Idle, Picture"},
        {"PrepareTrick", lids(3, &A::eyeLidPrepareTrick1Closure), dropLids(A::eyeLidPrepareTrick1Closure),
         "Trick1, Trick2, Trick3>Trick1, Trick4, Trick5, Trick6, Trick7, OutOfTemporaryState>Idle, Picture"},
        {"Trick1", lids(1), {}, trick},
        {"Trick2", lids(1), {}, "EndTrick>EndTrick2, Picture"},
        {"EndTrick2", wink, stopTimer("trick2Timer"), trick},
        {"Trick4", lids(1), {}, "EndTrick>EndTrick4, Picture"},
        {"EndTrick4", lids(2), {}, trick},
        {"Trick5", lids(1), {}, trick},
        {"Trick6", lids(1), {}, trick},
        {"Trick7", lids(1), {}, "EndTrick>Trick7Phase2, Picture"},
        {"Trick7Phase2", lids(7), {}, "EndTrick>Trick7Phase3, Picture"},
        {"Trick7Phase3", lids(1), {}, "EndTrick>Trick7Phase4, Picture"},
        {"Trick7Phase4", lids(1), {}, trick},
        {"Smile", lids(21), {}, "OutOfTemporaryState>Idle, Picture"},
        {"TemporaryLock", {}, {}, "CancelFood>Idle, OutOfTemporaryState>Idle, Picture"},
        {"Play", idleEnter, stopTimer("blinkTimer"), "NotPlay>Idle, Fail, Picture"},
        {"Fail", lids(9), lids(1), "NotPlay>Idle, OutOfTemporaryState>Play, Picture"},
        {"Picture", lids(1), {}, ""},
    });
}

// A callback that sends kInputEndTrick (with params) to the pet, when it is still there.
A::Callback endTrick(Character& pet, platform::Value params = {}) {
    // The weak pointer lets an animation finish after the pet is gone without effect. params is
    // copied into the callback now and sent with the later input, which is how one trick phase
    // hands data to the next. shared_from_this() requires the pet to be owned by a shared_ptr.
    std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(pet.shared_from_this());
    return [weak, params] {
        if (auto self = weak.lock()) self->transitionWithInput(kInputEndTrick, params);
    };
}

void didTrick(Character& pet) {
    CharacterNotification::dispatchCharacterDidTrickNotification(
        platform::Value(std::static_pointer_cast<Character>(pet.shared_from_this())));
}

// Enter step for a trick whose first animation also counts as the trick being done. The
// notification goes out as soon as the animation has been started, not when it ends; the end is
// signalled by EndTrick.
Act trick(void (*animation)(Character&, A::Callback)) {
    return [animation](Character& pet, const platform::Value&) {
        animation(pet, endTrick(pet));
        didTrick(pet);
    };
}

// The body sets the pace of the tricks: its animations end by sending EndTrick to the pet, and the
// mouth and lid tables step on the same input. A trick must therefore have the same number of
// EndTrick steps in all three tables: one for Trick1, two for Trick4, four for Trick7. As with the
// lids, Sleep outranks Sick.
vxlibrary::MachineDefinitionRef bodyMachine() {
    auto jumpEnter = [](Character& pet, const platform::Value& params) {
        A::JumpParams defaults;
        defaults.finalY = -40;
        A::JumpParams j = A::JumpParams::fromValue(params, defaults);
        std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(pet.shared_from_this());
        // The capture copies the caller's callback before the assignment replaces it, so the new
        // callback does not call itself. The caller's runs first, even when the pet is gone; then
        // OutOfTemporaryState takes Jump back to Play.
        j.callback = [weak, kept = j.callback] {
            if (kept) kept();
            if (auto self = weak.lock()) self->transitionWithInput(kInputOutOfTemporaryState);
        };
        A::playJump(pet, j);
        if (auto audio = pet.context().loaded<vxlibrary::VXAudio>()) {
            // The sound is looked up as a constant, and the name itself serves as key when no such
            // constant exists.
            const auto key = pet.context().constant("kSFXCharacterJumpRope");
            (void)audio->playSound(key.isNil() ? platform::Value("kSFXCharacterJumpRope") : key);
        }
    };
    auto prepareJump = [](Character& pet, const platform::Value& params) {
        A::Callback onScaleIn;
        // onScaleIn is optional: when params is no table or the entry is no function, the crouch
        // gets an empty callback.
        if (params.isTable())
            if (auto f = params.asTable()->get("onScaleIn"); f.isFunction())
                onScaleIn = [fn = f.asFunction()] { (void)fn->call({}); };
        A::playCrouch(pet, onScaleIn);
    };
    auto wallJump = [](Character& pet, const platform::Value&) {
        // First of the four phases of Trick7. The side reported by the animation travels as
        // orientation in the params of EndTrick, because the handlers are shared between pets and
        // have nowhere to keep it.
        std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(pet.shared_from_this());
        A::playWallJump(pet, [weak](int side) {
            if (auto self = weak.lock())
                self->transitionWithInput(kInputEndTrick,
                                          platform::Value(platform::Table::record({{"orientation", side}})));
        });
    };
    auto wallCling = [](Character& pet, const platform::Value& params) {
        // Passes its params on unchanged. Dropping them here would lose the orientation, and
        // wallLeap would fall back to 1.
        A::playWallCling(pet, endTrick(pet, params));
    };
    auto wallLeap = [](Character& pet, const platform::Value& params) {
        int orientation = 1;
        if (params.isTable())
            orientation = static_cast<int>(params.asTable()->get("orientation").numberOr(1));
        A::playWallLeap(pet, orientation, endTrick(pet, params));
    };
    auto dropIn = [](Character& pet, const platform::Value& params) {
        std::weak_ptr<Character> weak = std::static_pointer_cast<Character>(pet.shared_from_this());
        // Trick7 reports didTrick here, when its last phase ends, because the three earlier phases
        // do not post it. The notification comes before EndTrick, so listeners are told before the
        // pet is sent on to Idle. self is held across both calls, which keeps the pet alive even
        // if a listener lets go of it.
        A::playDropIn(pet, [weak, params] {
            auto self = weak.lock();
            if (!self) return;
            didTrick(*self);
            self->transitionWithInput(kInputEndTrick, params);
        });
    };
    // Written out instead of using trick() because it adds a sound, which stopRolling ends on
    // exit, also when Picture cuts the roll short.
    auto roll = [](Character& pet, const platform::Value&) {
        A::playRoll(pet, endTrick(pet));
        A::voices(pet.context(), "kSFXCharacterRolling");
        didTrick(pet);
    };
    auto stopRolling = [](Character& pet, const platform::Value&) {
        if (auto audio = pet.context().loaded<vxlibrary::VXAudio>()) {
            auto key = pet.context().constant("kSFXCharacterRolling");
            (void)audio->stopSound(key.isNil() ? platform::Value("kSFXCharacterRolling") : key);
        }
    };
    auto sleepEnter = [](Character& pet, const platform::Value&) {
        A::startSleepBreathing(pet);
        CharacterAudio::startSleepSound(pet);
        pet.onSleep();
    };
    // Runs on every way out of Sleep, so a shower, a smile or a picture also wakes the pet, not
    // just NotSleep.
    auto sleepExit = [](Character& pet, const platform::Value&) {
        CharacterAudio::stopSleepSound(pet);
        pet.onWakeUp();
    };
    auto showerEnter = [](Character& pet, const platform::Value&) {
        A::startShowerWobble(pet);
        pet.onStartShower();
    };
    auto prepareTrick = [](Character& pet, const platform::Value&) {
        A::playCrouch(pet);
        CharacterAudio::startHappySound(pet);
    };
    const std::string common =
        "Shower, OfferFood>WillEat, RefuseFood>WontEat, PoopStart, Smile>TemporaryLock, "
        "RefusePlay>WontEat, Play, Picture, PrepareTrick";
    static const std::string idle = "Sick, Sleep, " + common;
    static const std::string sick = "Sleep, NotSick>Idle, " + common;
    const char* trickEnd = "EndTrick>Idle, Picture";
    // EndTrick2 starts no callback of its own, so the body waits there for an EndTrick from
    // elsewhere. EndTrick4 plays the landing without another didTrick, which Trick4 has already
    // posted. TemporaryLock has no handlers: it holds the body during a smile or while food is
    // eaten until OutOfTemporaryState. The shower's exit step runs for Picture as well as for
    // NotShower.
    return build({
        {"Idle", call(&A::startIdleBreathing), {}, idle.c_str()},
        {"Sick", call(&A::startFastBreathing), {}, sick.c_str()},
        {"Sleep", sleepEnter, sleepExit, "NotSleep>Idle, Shower, Smile>TemporaryLock, Picture"},
        {"Shower", showerEnter, [](Character& pet, const platform::Value&) { pet.onStopShower(); },
         "NotShower>Idle, Picture"},
        {"WillEat", call(&A::startFastBreathing), {}, "CancelFood>Idle, AcceptFood>TemporaryLock, Picture"},
        {"WontEat", call(&A::playRefuseShake), call(&A::resetRefuseShake),
         "OutOfTemporaryState>Idle, Picture"},
        {"PoopStart", call(&A::playPoopSqueeze), {}, "PoopEnd, Picture"},
        {"PoopEnd", call(&A::playPoopDrop), {}, "OutOfTemporaryState>Idle, Picture"},
        {"PrepareTrick", prepareTrick, call(&CharacterAudio::stopHappySound),
         "Trick1, Trick2, Trick3, Trick4, Trick5, Trick6, Trick7, OutOfTemporaryState>Idle, Picture"},
        {"Trick1", trick(&A::playHop), {}, trickEnd},
        {"Trick2", trick(&A::playHop), {}, "EndTrick>EndTrick2"},
        {"EndTrick2", call(&A::startIdleBreathing), {}, trickEnd},
        {"Trick3", roll, stopRolling, trickEnd},
        {"Trick4", trick(&A::playHighJump), {}, "EndTrick>EndTrick4, Picture"},
        {"EndTrick4",
         [](Character& pet, const platform::Value&) { A::playFloorLanding(pet, endTrick(pet)); },
         {},
         trickEnd},
        {"Trick5", trick(&A::playJumpAcross), {}, trickEnd},
        {"Trick6", trick(&A::playSideJump), {}, trickEnd},
        {"Trick7", wallJump, {}, "EndTrick>Trick7Phase2, Picture"},
        {"Trick7Phase2", wallCling, {}, "EndTrick>Trick7Phase3, Picture"},
        {"Trick7Phase3", wallLeap, {}, "EndTrick>Trick7Phase4, Picture"},
        {"Trick7Phase4", dropIn, {}, trickEnd},
        {"Play", call(&A::startIdleBreathing), {}, "NotPlay>Idle, Jump, PrepareJump, Fail, Picture"},
        {"Jump", jumpEnter, call(&A::resetJump), "NotPlay>Idle, Fail, OutOfTemporaryState>Play, Picture"},
        {"PrepareJump", prepareJump, {}, "NotPlay>Idle, PerformJump>Jump, Fail, Picture"},
        {"Fail", call(&A::playRefuseShake), call(&A::resetRefuseShake),
         "NotPlay>Idle, OutOfTemporaryState>Play, Picture"},
        {"TemporaryLock", {}, {}, "OutOfTemporaryState>Idle, Picture"},
        {"Picture", [](Character& pet, const platform::Value&) { pet.cancelAllTransitions(); }, {}, ""},
    });
}

// Play and Picture show normal eyes whatever the pet's hunger. NotPlay leads to Idle, so after
// play the hungry eyes come back only with a new Hungry input.
vxlibrary::MachineDefinitionRef eyes() {
    auto d = std::make_shared<MachineDefinition>();
    d->initialState = kCharacterStateIdle;
    auto normal = onPet(&Character::showNormalEyes);
    d->states[kCharacterStateIdle] = {normal,
                                      {},
                                      {{kInputHungry, kCharacterStateHungry},
                                       {kInputPlay, kCharacterStatePlay},
                                       {kInputPicture, kCharacterStatePicture}}};
    // Sound and look belong together: leaving by NotHungry, Play, Reset or Picture runs the exit
    // step that stops the hungry sound. Reset has a row here and not in Idle, which is already its
    // target.
    d->states[kCharacterStateHungry] = {onPet([](Character& pet) {
                                            pet.showHungryEyes();
                                            CharacterAudio::startHungrySound(pet);
                                        }),
                                        onPet(&CharacterAudio::stopHungrySound),
                                        {{kInputNotHungry, kCharacterStateIdle},
                                         {kInputPlay, kCharacterStatePlay},
                                         {kInputReset, kCharacterStateIdle},
                                         {kInputPicture, kCharacterStatePicture}}};
    d->states[kCharacterStatePlay] = {
        normal, {}, {{kInputNotPlay, kCharacterStateIdle}, {kInputPicture, kCharacterStatePicture}}};
    d->states[kCharacterStatePicture] = {normal, {}, {}};
    return d;
}

// Same pattern as eyes(): Play and Picture hide the circles, and after NotPlay a new Tired input
// is needed to show them again.
vxlibrary::MachineDefinitionRef darkCircles() {
    auto d = std::make_shared<MachineDefinition>();
    d->initialState = kCharacterStateIdle;
    auto hide = onPet(&Character::hideDarkCircles);
    d->states[kCharacterStateIdle] = {hide,
                                      {},
                                      {{kInputTired, kCharacterStateTired},
                                       {kInputPlay, kCharacterStatePlay},
                                       {kInputPicture, kCharacterStatePicture}}};
    d->states[kCharacterStateTired] = {onPet(&Character::showDarkCircles),
                                       {},
                                       {{kInputNotTired, kCharacterStateIdle},
                                        {kInputPlay, kCharacterStatePlay},
                                        {kInputPicture, kCharacterStatePicture}}};
    d->states[kCharacterStatePlay] = {
        hide, {}, {{kInputNotPlay, kCharacterStateIdle}, {kInputPicture, kCharacterStatePicture}}};
    d->states[kCharacterStatePicture] = {hide, {}, {}};
    return d;
}

// A Dirty re-applied while dirty changes nothing, so a half-faded overlay keeps its alpha.
vxlibrary::MachineDefinitionRef dirt() {
    auto d = std::make_shared<MachineDefinition>();
    d->initialState = kCharacterStateIdle;
    auto hide = onPet(&Character::hideDirt);
    // No Play row here, unlike in eyes() and darkCircles(), so dirt stays visible while the pet
    // plays.
    d->states[kCharacterStateIdle] = {
        hide, {}, {{kInputDirty, kCharacterStateDirty}, {kInputPicture, kCharacterStatePicture}}};
    d->states[kCharacterStateDirty] = {
        onPet(&Character::showDirt),
        {},
        {{kInputNotDirty, kCharacterStateIdle}, {kInputPicture, kCharacterStatePicture}}};
    d->states[kCharacterStatePicture] = {hide, {}, {}};
    return d;
}

}  // namespace

// Positions are 0 mouth, 1 eyelids, 2 eyes, 3 body, 4 dark circles and 5 dirt. Callers depend on
// this order, so a new machine belongs at the end, with the array size raised.
vxlibrary::MachineDefinitionRef definition(std::size_t position) {
    // Built on the first call and shared from then on, so every pet's machines use the same
    // definitions and handlers must not store anything about one pet in them.
    static const std::array<vxlibrary::MachineDefinitionRef, 6> definitions = {
        mouthMachine(), eyeLidMachine(), eyes(), bodyMachine(), darkCircles(), dirt()};
    // at() throws std::out_of_range for a position of 6 or more.
    return definitions.at(position);
}

}  // namespace Character::CharacterStateMachines
