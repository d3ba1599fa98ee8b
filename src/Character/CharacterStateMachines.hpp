#pragma once

// The definitions of the pet's six machines, in the pet's order: mouth, eyelids, eyes, body, dark
// circles, dirt. Every machine starts in kCharacterStateIdle. The eye, dark-circle and dirt machines are
// complete; the mouth, eyelid and body machines hold only their resting state so far, so they take
// every input without changing.

#include <array>

#include "vxlibrary/VXStateMachine.hpp"

namespace Character::CharacterStateMachines {

inline constexpr std::array<const char*, 6> kMachineNames = {"mouth", "eyeLid",      "eye",
                                                             "body",  "darkCircles", "dirt"};

// position 0 to 5 in the order above.
vxlibrary::MachineDefinitionRef definition(std::size_t position);

}  // namespace Character::CharacterStateMachines
