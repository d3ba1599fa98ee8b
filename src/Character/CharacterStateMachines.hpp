#pragma once

// The definitions of the pet's six machines, in the pet's order: mouth, eyelids, eyes, body, dark
// circles, dirt. Every machine starts in kCharacterStateIdle and ignores every input its current state
// does not list.

#include <array>

#include "vxlibrary/VXStateMachine.hpp"

namespace Character::CharacterStateMachines {

inline constexpr std::array<const char*, 6> kMachineNames = {"mouth", "eyeLid",      "eye",
                                                             "body",  "darkCircles", "dirt"};

// position 0 to 5 in the order above.
vxlibrary::MachineDefinitionRef definition(std::size_t position);

}  // namespace Character::CharacterStateMachines
