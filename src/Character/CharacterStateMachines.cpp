#include "Character/CharacterStateMachines.hpp"

#include "Character/Character.hpp"
#include "Character/CharacterAudio.hpp"
#include "Character/CharacterConstants.hpp"

namespace Character::CharacterStateMachines {

using namespace CharacterConstants;
using vxlibrary::MachineDefinition;
using vxlibrary::StateDefinition;
using vxlibrary::StateHandler;
using vxlibrary::StateMachine;

namespace {

// A handler that calls an operation of the pet, when the pet is still there.
StateHandler onPet(void (Character::*operation)()) {
    return [operation](StateMachine& machine, const platform::Value&) {
        auto* owned = dynamic_cast<CharacterStateMachine*>(&machine);
        if (!owned) return;
        if (auto pet = owned->character.lock()) ((*pet).*operation)();
    };
}

StateHandler onPet(void (*operation)(Character&)) {
    return [operation](StateMachine& machine, const platform::Value&) {
        auto* owned = dynamic_cast<CharacterStateMachine*>(&machine);
        if (!owned) return;
        if (auto pet = owned->character.lock()) operation(*pet);
    };
}

vxlibrary::MachineDefinitionRef restingOnly() {
    auto d = std::make_shared<MachineDefinition>();
    d->initialState = kCharacterStateIdle;
    d->states[kCharacterStateIdle] = StateDefinition{};
    return d;
}

vxlibrary::MachineDefinitionRef eyes() {
    auto d = std::make_shared<MachineDefinition>();
    d->initialState = kCharacterStateIdle;
    auto normal = onPet(&Character::showNormalEyes);
    d->states[kCharacterStateIdle] = {normal,
                                      {},
                                      {{kInputHungry, kCharacterStateHungry},
                                       {kInputPlay, kCharacterStatePlay},
                                       {kInputPicture, kCharacterStatePicture}}};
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

vxlibrary::MachineDefinitionRef definition(std::size_t position) {
    static const std::array<vxlibrary::MachineDefinitionRef, 6> definitions = {
        restingOnly(), restingOnly(), eyes(), restingOnly(), darkCircles(), dirt()};
    return definitions.at(position);
}

}  // namespace Character::CharacterStateMachines
