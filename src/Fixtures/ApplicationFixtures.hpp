#pragma once

// Data version 7: the single-pet data of earlier versions becomes the pet-slot format.

#include "platform/Value.hpp"

namespace Fixtures::ApplicationFixtures {

// The pet-slot manager's settings key (its value is its own name).
inline constexpr const char* kCharacterManagerSaveKey = "kCharacterManagerSaveKey";
// Slot 1's level record keeps its old settings key.
inline constexpr const char* kLevelRecordKey = "playerLevelManager";
inline constexpr const char* kApplicationDataFile = "ApplicationData.json";
inline constexpr const char* kApplicationDataDefault = "assets/Data/Defaults/ApplicationData.json";

// Copies the product database (false when that fails, so the migration is tried again), lifts a
// stored level 50 to one point short of level 51, and stores the slots record {currentSlot 1,
// highestLevel 1, slots = {one slot of the current need credits and statuses}, usedSlots = {}}.
[[nodiscard]] bool fixture7();

// The module's record of operations for the module loader ("Fixtures.ApplicationFixtures"): {fixture7}.
platform::TableRef module();

}  // namespace Fixtures::ApplicationFixtures
