#pragma once

// Bubble Pop's configuration: one shared record per runtime (not a copy), on which every call sets
// mode, difficulty, levels, gameChronometer, timeIncreases, controlType and gridDimensions again. The
// settings keys "currentGameMode", "currentGameDifficulty" and "currentControlType" are read and never
// written, so their defaults apply. The time increases and the levels are looked up by names that hold
// nothing, so both stay absent.

#include <string>

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameBubble::GameConfiguration {

inline constexpr const char* kGameModeClassic = "kGameModeClassic";
inline constexpr const char* kGameModeTimeAttack = "kGameModeTimeAttack";
inline constexpr const char* kGameDifficultyEasy = "kGameDifficultyEasy";
inline constexpr const char* kGameDifficultyMedium = "kGameDifficultyMedium";
inline constexpr const char* kGameDifficultyHard = "kGameDifficultyHard";

// params: completed with {shouldShowAds = true}, which nothing reads.
platform::TableRef newConfiguration(const platform::TableRef& params = nullptr);

// The high-score category of a mode (no module calls it; the game stores under its own category).
std::string highScoreCategoryForGameMode(const std::string& mode);
// The global names of the time increases and the levels for a mode and difficulty.
std::string timeIncreaseName(const std::string& mode, const std::string& difficulty);
std::string levelsName(const std::string& mode, const std::string& difficulty);

}  // namespace Screens::ScreenMinigameBubble::GameConfiguration
