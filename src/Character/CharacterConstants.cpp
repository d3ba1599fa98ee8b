/*
 * Answers which class an input belongs to by scanning the header's tables, and publishes the state
 * and input names as globals at load.
 */
#include "Character/CharacterConstants.hpp"

#include <algorithm>

#include "vxlibrary/Globals.hpp"

namespace Character::CharacterConstants {

bool isTemporaryInput(std::string_view input) {
    return std::any_of(kTemporaryInputs.begin(), kTemporaryInputs.end(),
                       [&](const char* name) { return input == name; });
}

const char* cancelledInput(std::string_view input) {
    for (const auto& c : kCancellingInputs)
        if (input == c.input) return c.cancels;
    return nullptr;
}

// A name found in neither table counts as sticky, so a misspelt input or a state name yields true.
bool isStickyInput(std::string_view input) {
    return !cancelledInput(input) && !isTemporaryInput(input);
}

platform::Value load() {
    for (const char* name : kStates) vxlibrary::publish(name, name);
    for (const char* name : kInputs) vxlibrary::publish(name, name);
    return {};
}

}  // namespace Character::CharacterConstants
