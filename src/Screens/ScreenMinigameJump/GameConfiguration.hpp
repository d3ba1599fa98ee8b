#pragma once

// The tuning of "JUMPING" (`GameConfiguration`): screen limits, the 1 ms game chronometer, the waves,
// the pet body's record (type, maximumVelocity, accelerationFactor, jumpHeight) and gravity 38.
// The record is one table kept per runtime: every call fills it again and returns the same table.

#include <string>

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameJump::GameConfiguration {

// kCurrentCharacter of the settings document when it names one of the six types, else
// kCharacterTypeHigherJump (no part of the game writes the key).
std::string characterType();

// The jump table (the same for every type): kDoubleJump -725, kTripleJump 0,
// kPlatformTypeNormal -725, kPlatformTypeTable -1200 (px/s, negative is upward).
platform::TableRef jumpTable(const std::string& type);

// `new` of the module.
platform::TableRef create();

// Fills the record with the values above and the waves given ("ZUU HOP" fills its own record with
// its own waves); returns the record.
platform::TableRef fill(const platform::TableRef& record, platform::TableRef waves);

}  // namespace Screens::ScreenMinigameJump::GameConfiguration
