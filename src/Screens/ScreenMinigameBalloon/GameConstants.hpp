#pragma once

// The names every module of the balloon minigame shares; the app-wide ones come with FrameNames.
// The sound keys are made by AudioConfig when the scene's module loads and kept per runtime in
// soundKeys().

#include "Screens/MinigameFrame.hpp"
#include "platform/Value.hpp"

namespace Screens::ScreenMinigameBalloon {

using namespace FrameNames;

inline constexpr const char* kGameNotification = "kMinigameBalloonGameNotification";
inline constexpr const char* kBalloonNotification = "kMinigameBalloonBalloonNotification";
inline constexpr const char* kPingEnemyNotification = "kMinigameBalloonPingEnemyNotification";
inline constexpr const char* kPingBalloonNotification = "kMinigameBalloonPingBalloonNotification";
inline constexpr const char* kGameStateInitial = "kBalloonGameStateInitial";
inline constexpr const char* kGameStateComplete = "kBalloonGameStateComplete";
inline constexpr const char* kGameStateFinal = "kBalloonGameStateFinal";
inline constexpr const char* kBalloonStateInitial = "kBalloonStateInitial";
inline constexpr const char* kBalloonStateComplete = "kBalloonStateComplete";
inline constexpr const char* kBalloonStateExplode = "kBalloonStateExplode";
inline constexpr const char* kBodyIdWallLeft = "kBodyIdWallLeft";
inline constexpr const char* kBodyIdWallRight = "kBodyIdWallRight";
inline constexpr const char* kBodyIdWallTop = "kBodyIdWallTop";
inline constexpr const char* kBodyIdWallBottom = "kBodyIdWallBottom";
inline constexpr const char* kBodyIdEnemy = "kBodyIdEnemy";
inline constexpr const char* kBodyIdBalloon = "kBodyIdBalloon";

inline constexpr const char* kInflateSoundGroup = "kBalloonInflateSoundGroup";
inline constexpr const char* kMinigameBalloonSoundGroup = "kMinigameBalloonSoundGroup";
inline constexpr const char* kBeeSoundGroup = "kBeeSoundGroup";

inline constexpr const char* kHighScoreCategory = "kHighScoreCategoryMinigameBalloon";
inline constexpr const char* kRestartTimerId = "restartTimerId";
inline constexpr const char* kGameOverTimerId = "gameOverTimerId";
inline constexpr const char* kBeeSoundTimerId = "beeSoundTimerId";

// The catalogue keys of the folder's sounds (lists where one of several plays); nil until
// AudioConfig has loaded in this runtime.
struct SoundKeys {
    platform::Value kSFXCompleteBalloon, kSFXPopBalloon, kSFXInflate, kSFXGameOver, kSFXCompleteBar,
        kSFXFillBar, kSFXRescue, kSFXBee;
};
SoundKeys& soundKeys();
// Plays a key or list of keys of the catalogue; nothing without the audio module.
void playSound(const platform::Value& keyOrList);

}  // namespace Screens::ScreenMinigameBalloon
