#pragma once

// The names the odd-one-out game, its figures, HUD and scene share; the app-wide ones come with
// FrameNames. The sound keys are made
// by AudioConfig when the scene's module loads and kept per runtime in soundKeys().

#include "Screens/MinigameFrame.hpp"
#include "platform/Value.hpp"

namespace Screens::ScreenMinigameOddOneOut {

using namespace FrameNames;

inline constexpr const char* kGameNotification = "kMinigameOddOneOutGameNotification";
inline constexpr const char* kPingElementsNotification = "kMinigameOddOneOutPingElementsNotification";
inline constexpr const char* kFinishElementsNotification = "kMinigameOddOneOutFinishElementsNotification";
inline constexpr const char* kGameStateInitial = "kGameStateInitial";
inline constexpr const char* kGameStateFinal = "kGameStateFinal";
inline constexpr const char* kHighScoreCategory = "kHighScoreCategoryMinigameOddOneOut";
inline constexpr const char* kMinigameSoundGroup = "kMinigameOddOneOutSoundGroup";
inline constexpr const char* kGameOverTimerId = "gameOverTimerId";

// The catalogue keys of the folder's sounds (a list of three for the answers); nil until AudioConfig
// has loaded in this runtime.
struct SoundKeys {
    platform::Value kSFXCorrect, kSFXIncorrect, kSFXCountdownEndTick, kSFXCountdownEndHurry, kSFXGameOver;
};
SoundKeys& soundKeys();
// Plays a key or list of keys of the catalogue; nothing without the audio module.
void playSound(const platform::Value& keyOrList);

}  // namespace Screens::ScreenMinigameOddOneOut
