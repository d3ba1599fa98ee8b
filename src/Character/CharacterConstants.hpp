/*
 * Defines the vocabulary of the pet's state handling as text constants, plus the tables that
 * classify the inputs. The two name arrays feed load, which turns them into globals; the temporary
 * and cancelling tables feed the lookup functions. Stickiness has no table of its own: it is what
 * remains when both lookups fail, so an input's class changes only by editing those two tables.
 * The tables are constant and the lookups keep no state, so the lookups work whether or not load
 * has run.
 */
#pragma once

// The pet's state and input names. Every constant holds its own name as text, and loading the module
// "Character.CharacterConstants" publishes each of them as a global of that name (nothing else).
// The input classes decide what the pet's sticky input set keeps: temporary inputs never enter it,
// a cancelling input removes its partner from it, and every other input is sticky.

#include <array>
#include <string_view>

#include "platform/Value.hpp"

namespace Character::CharacterConstants {

// States (36).
inline constexpr const char* kCharacterStateIdle = "kCharacterStateIdle";
// The text has to equal the identifier, because load passes it both as the global's name and as
// its value. With a differing text the global would appear under that text instead.
inline constexpr const char* kCharacterStateHungry = "kCharacterStateHungry";
inline constexpr const char* kCharacterStateTired = "kCharacterStateTired";
inline constexpr const char* kCharacterStateSad = "kCharacterStateSad";
inline constexpr const char* kCharacterStateSick = "kCharacterStateSick";
inline constexpr const char* kCharacterStateSleep = "kCharacterStateSleep";
inline constexpr const char* kCharacterStateShower = "kCharacterStateShower";
inline constexpr const char* kCharacterStateHappy = "kCharacterStateHappy";
inline constexpr const char* kCharacterStateWillEat = "kCharacterStateWillEat";
inline constexpr const char* kCharacterStateEating = "kCharacterStateEating";
inline constexpr const char* kCharacterStateWontEat = "kCharacterStateWontEat";
inline constexpr const char* kCharacterStatePoopStart = "kCharacterStatePoopStart";
inline constexpr const char* kCharacterStatePoopEnd = "kCharacterStatePoopEnd";
inline constexpr const char* kCharacterStatePrepareTrick = "kCharacterStatePrepareTrick";
inline constexpr const char* kCharacterStateTrick1 = "kCharacterStateTrick1";
inline constexpr const char* kCharacterStateTrick2 = "kCharacterStateTrick2";
// Tricks 2 and 4 each have an end state of their own, while the inputs have a single
// kInputEndTrick for ending.
inline constexpr const char* kCharacterStateEndTrick2 = "kCharacterStateEndTrick2";
inline constexpr const char* kCharacterStateTrick3 = "kCharacterStateTrick3";
inline constexpr const char* kCharacterStateTrick4 = "kCharacterStateTrick4";
inline constexpr const char* kCharacterStateEndTrick4 = "kCharacterStateEndTrick4";
inline constexpr const char* kCharacterStateTrick5 = "kCharacterStateTrick5";
inline constexpr const char* kCharacterStateTrick6 = "kCharacterStateTrick6";
inline constexpr const char* kCharacterStateTrick7 = "kCharacterStateTrick7";
// The later phases of trick 7 exist as states only; no input carries their names, unlike the
// tricks themselves, which have one input each.
inline constexpr const char* kCharacterStateTrick7Phase2 = "kCharacterStateTrick7Phase2";
inline constexpr const char* kCharacterStateTrick7Phase3 = "kCharacterStateTrick7Phase3";
inline constexpr const char* kCharacterStateTrick7Phase4 = "kCharacterStateTrick7Phase4";
inline constexpr const char* kCharacterStateDirty = "kCharacterStateDirty";
inline constexpr const char* kCharacterStateSmile = "kCharacterStateSmile";
inline constexpr const char* kCharacterStateYawn = "kCharacterStateYawn";
inline constexpr const char* kCharacterStateTemporaryLock = "kCharacterStateTemporaryLock";
inline constexpr const char* kCharacterStatePlay = "kCharacterStatePlay";
inline constexpr const char* kCharacterStateJump = "kCharacterStateJump";
inline constexpr const char* kCharacterStatePrepareJump = "kCharacterStatePrepareJump";
inline constexpr const char* kCharacterStateFail = "kCharacterStateFail";
inline constexpr const char* kCharacterStateFail2 = "kCharacterStateFail2";
inline constexpr const char* kCharacterStatePicture = "kCharacterStatePicture";

// Inputs (45).
inline constexpr const char* kInputReset = "kInputReset";
// Sticky until kInputNotHungry cancels it. The tired, sick, sad, sleep, happy, dirty and play
// pairs follow the same scheme.
inline constexpr const char* kInputHungry = "kInputHungry";
inline constexpr const char* kInputNotHungry = "kInputNotHungry";
inline constexpr const char* kInputTired = "kInputTired";
inline constexpr const char* kInputNotTired = "kInputNotTired";
inline constexpr const char* kInputSick = "kInputSick";
inline constexpr const char* kInputNotSick = "kInputNotSick";
inline constexpr const char* kInputSad = "kInputSad";
inline constexpr const char* kInputNotSad = "kInputNotSad";
inline constexpr const char* kInputSleep = "kInputSleep";
inline constexpr const char* kInputNotSleep = "kInputNotSleep";
inline constexpr const char* kInputHappy = "kInputHappy";
inline constexpr const char* kInputNotHappy = "kInputNotHappy";
// This pair breaks the usual scheme: both shower inputs are temporary and neither is in
// kCancellingInputs, so cancelledInput(kInputNotShower) returns nullptr.
inline constexpr const char* kInputShower = "kInputShower";
inline constexpr const char* kInputNotShower = "kInputNotShower";
inline constexpr const char* kInputDirty = "kInputDirty";
inline constexpr const char* kInputNotDirty = "kInputNotDirty";
// kInputLock, kInputPicture and kInputReset stand in neither class table, so isStickyInput is true
// for them, and no entry of kCancellingInputs names them as a partner.
inline constexpr const char* kInputLock = "kInputLock";
inline constexpr const char* kInputPicture = "kInputPicture";
inline constexpr const char* kInputPoopStart = "kInputPoopStart";
inline constexpr const char* kInputPoopEnd = "kInputPoopEnd";
inline constexpr const char* kInputPrepareTrick = "kInputPrepareTrick";
inline constexpr const char* kInputTrick1 = "kInputTrick1";
inline constexpr const char* kInputTrick2 = "kInputTrick2";
inline constexpr const char* kInputTrick3 = "kInputTrick3";
inline constexpr const char* kInputTrick4 = "kInputTrick4";
inline constexpr const char* kInputTrick5 = "kInputTrick5";
inline constexpr const char* kInputTrick6 = "kInputTrick6";
inline constexpr const char* kInputTrick7 = "kInputTrick7";
inline constexpr const char* kInputEndTrick = "kInputEndTrick";
// Temporary, yet also the partner of two cancelling inputs: cancelledInput returns it for both
// kInputCancelFood and kInputAcceptFood.
inline constexpr const char* kInputOfferFood = "kInputOfferFood";
// Cancelling but not temporary, so only its row in kCancellingInputs keeps isStickyInput false for
// it.
inline constexpr const char* kInputCancelFood = "kInputCancelFood";
inline constexpr const char* kInputAcceptFood = "kInputAcceptFood";
inline constexpr const char* kInputRefuseFood = "kInputRefuseFood";
inline constexpr const char* kInputRefusePlay = "kInputRefusePlay";
// Sticky, and only kInputNotPlay cancels it; kInputRefusePlay is temporary and has no partner.
inline constexpr const char* kInputPlay = "kInputPlay";
inline constexpr const char* kInputNotPlay = "kInputNotPlay";
inline constexpr const char* kInputPrepareJump = "kInputPrepareJump";
inline constexpr const char* kInputPerformJump = "kInputPerformJump";
inline constexpr const char* kInputJump = "kInputJump";
inline constexpr const char* kInputFail = "kInputFail";
// Lookups compare the whole text, so kInputFail does not cover this longer name and each needs its
// own entry in kTemporaryInputs.
inline constexpr const char* kInputFail2 = "kInputFail2";
inline constexpr const char* kInputYawn = "kInputYawn";
inline constexpr const char* kInputSmile = "kInputSmile";
// Needs its entry in kTemporaryInputs like the passing looks do; without it, isStickyInput would
// return true for it.
inline constexpr const char* kInputOutOfTemporaryState = "kInputOutOfTemporaryState";

// load walks this array, so a state left out gets no global. The size is fixed: one entry too many
// fails to compile, but one too few leaves a null pointer at the end, which load would hand to
// publish.
inline constexpr std::array<const char*, 36> kStates = {
    kCharacterStateIdle,         kCharacterStateHungry,       kCharacterStateTired,
    kCharacterStateSad,          kCharacterStateSick,         kCharacterStateSleep,
    kCharacterStateShower,       kCharacterStateHappy,        kCharacterStateWillEat,
    kCharacterStateEating,       kCharacterStateWontEat,      kCharacterStatePoopStart,
    kCharacterStatePoopEnd,      kCharacterStatePrepareTrick, kCharacterStateTrick1,
    kCharacterStateTrick2,       kCharacterStateEndTrick2,    kCharacterStateTrick3,
    kCharacterStateTrick4,       kCharacterStateEndTrick4,    kCharacterStateTrick5,
    kCharacterStateTrick6,       kCharacterStateTrick7,       kCharacterStateTrick7Phase2,
    kCharacterStateTrick7Phase3, kCharacterStateTrick7Phase4, kCharacterStateDirty,
    kCharacterStateSmile,        kCharacterStateYawn,         kCharacterStateTemporaryLock,
    kCharacterStatePlay,         kCharacterStateJump,         kCharacterStatePrepareJump,
    kCharacterStateFail,         kCharacterStateFail2,        kCharacterStatePicture,
};

// Of these 45 inputs, 25 are temporary and 10 cancelling, with kInputAcceptFood in both, which
// leaves 45 - 25 - 10 + 1 = 11 sticky ones. A new input needs an entry here for its global, and
// one in a class table unless it is meant to be sticky.
inline constexpr std::array<const char*, 45> kInputs = {
    kInputReset,     kInputHungry,       kInputNotHungry,   kInputTired,       kInputNotTired,
    kInputSick,      kInputNotSick,      kInputSad,         kInputNotSad,      kInputSleep,
    kInputNotSleep,  kInputHappy,        kInputNotHappy,    kInputShower,      kInputNotShower,
    kInputDirty,     kInputNotDirty,     kInputLock,        kInputPicture,     kInputPoopStart,
    kInputPoopEnd,   kInputPrepareTrick, kInputTrick1,      kInputTrick2,      kInputTrick3,
    kInputTrick4,    kInputTrick5,       kInputTrick6,      kInputTrick7,      kInputEndTrick,
    kInputOfferFood, kInputCancelFood,   kInputAcceptFood,  kInputRefuseFood,  kInputRefusePlay,
    kInputPlay,      kInputNotPlay,      kInputPrepareJump, kInputPerformJump, kInputJump,
    kInputFail,      kInputFail2,        kInputYawn,        kInputSmile,       kInputOutOfTemporaryState,
};

// They start a passing look and never enter the sticky set.
inline constexpr std::array<const char*, 25> kTemporaryInputs = {
    kInputPoopStart,
    kInputPoopEnd,
    kInputOfferFood,
    kInputRefuseFood,
    kInputAcceptFood,
    kInputSmile,
    kInputYawn,
    kInputRefusePlay,
    kInputShower,
    kInputNotShower,
    kInputOutOfTemporaryState,
    kInputPrepareTrick,
    kInputEndTrick,
    kInputTrick1,
    kInputTrick2,
    kInputTrick3,
    kInputTrick4,
    kInputTrick5,
    kInputTrick6,
    kInputTrick7,
    kInputJump,
    kInputPrepareJump,
    kInputPerformJump,
    kInputFail,
    kInputFail2,
};

// The relation runs one way: {kInputNotHungry, kInputHungry} lets the first remove the second,
// while cancelledInput(kInputHungry) returns nullptr.
struct CancellingInput {
    // Has to be unique among the rows, since cancelledInput stops at the first match and a second
    // row for the same input would never be reached.
    const char* input;
    // May repeat across rows. cancelledInput returns this pointer itself; the table's rows point
    // to string literals, so the caller has nothing to free.
    const char* cancels;
};

// Each removes its partner from the sticky set and never enters it itself (kInputAcceptFood is also
// temporary; being a cancelling input decides first).
inline constexpr std::array<CancellingInput, 10> kCancellingInputs = {{
    {kInputNotHungry, kInputHungry},
    {kInputNotTired, kInputTired},
    {kInputNotSick, kInputSick},
    {kInputNotSad, kInputSad},
    {kInputNotSleep, kInputSleep},
    {kInputNotHappy, kInputHappy},
    {kInputCancelFood, kInputOfferFood},
    {kInputAcceptFood, kInputOfferFood},
    {kInputNotDirty, kInputDirty},
    {kInputNotPlay, kInputPlay},
}};

// The lookups compare characters, not pointers, so a name built at run time matches too, with case
// mattering. Don't pass a null pointer, such as a nullptr result of cancelledInput: a string_view
// cannot be built from one.
bool isTemporaryInput(std::string_view input);
// The input that this one removes from the sticky set, or nullptr when it cancels nothing.
const char* cancelledInput(std::string_view input);
// Neither temporary nor cancelling: it stays in the sticky set once sent.
bool isStickyInput(std::string_view input);

// The module's load-time code: publishes every state and input constant.
platform::Value load();

}  // namespace Character::CharacterConstants
