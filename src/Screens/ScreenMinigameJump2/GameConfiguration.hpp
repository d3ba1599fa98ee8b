#pragma once

// The tuning of "ZUU HOP" (`GameConfiguration`): Jumping's record with this folder's waves, kept as
// one table per runtime of its own (every call fills it again). Of the jump table only the floor's
// entry is read: each platform carries its own jump.

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameJump2::GameConfiguration {

// `new` of the module.
platform::TableRef create();

}  // namespace Screens::ScreenMinigameJump2::GameConfiguration
