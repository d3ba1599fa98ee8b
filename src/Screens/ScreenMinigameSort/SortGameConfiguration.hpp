#pragma once

// Sorting's configuration: one table per runtime, the same on every call, with scoreToHarder (a box
// comes up whenever the score reaches a multiple of it) and gameChronometer (the settings of the
// round's clock: a 45 s countdown ticking every 100 ms). The scene's params are not read.

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameSort::SortGameConfiguration {

inline constexpr double kScoreToHarder = 6;
inline constexpr double kRoundSeconds = 45;

platform::TableRef newConfiguration(const platform::TableRef& params = nullptr);

}  // namespace Screens::ScreenMinigameSort::SortGameConfiguration
