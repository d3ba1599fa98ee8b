/*
 * Holds the strings and amounts by which the minigame's parts recognise each other's
 * notifications, timers and target types. The using directive lets code reach the shared arcade
 * names through this namespace too, and two helpers pass the minigame's own names to the shared
 * frame.
 */
#pragma once

// The whack minigame's names and numbers; the app-wide ones come with TimedArcadeConstants.

#include "Screens/TimedArcadeFrame.hpp"

namespace Screens::ScreenMinigameWhack::GameConstants {

inline constexpr const char* kGameOverTimer = "kPobblewickGameOverTimer";
inline constexpr const char* kHighscoreCategory = "kPobblewickHighscoreCategory";
using namespace TimedArcadeConstants;
inline constexpr const char* kFinishNotification = "kPobblewickFinishNotification";
inline constexpr const char* kTeardownNotification = "kPobblewickTeardownNotification";
inline constexpr const char* kGameOverNotification = "kPobblewickGameOverNotification";
inline constexpr const char* kScoreChangedNotification = "kPobblewickScoreChangedNotification";
// Game posts this once for each target to raise; the two names below carry the reports that come
// back.
inline constexpr const char* kShowTargetsNotification = "kPobblewickShowTargetsNotification";
inline constexpr const char* kTargetHitNotification = "kPobblewickTargetHitNotification";
inline constexpr const char* kTargetHiddenNotification = "kPobblewickTargetHiddenNotification";

inline constexpr const char* kBallType1 = "kBallType1";
inline constexpr const char* kBallType2 = "kBallType2";
inline constexpr const char* kBallType3 = "kBallType3";
// Not among the types a wave draws, yet it is the hit that earns kBallType3Score.
inline constexpr const char* kBallType3Half = "kBallType3Half";
inline constexpr const char* kBallTypeTime = "kBallTypeTime";
inline constexpr const char* kBallTypeBomb = "kBallTypeBomb";

inline constexpr double kBallType1Score = 40;
inline constexpr double kBallType2Score = 200;
inline constexpr double kBallType3Score = 100;
// This and the next are amounts for the chronometer, not points; the negative one shortens play.
inline constexpr double kBallTypeTimeTime = 5;
inline constexpr double kBallTypeBombTime = -5;

inline constexpr const char* kNextWaveTimer = "kNextWaveTimer";
inline constexpr const char* kSpawnTimer = "kSpawnTimer";

// The frame's view of these names.
inline TimedArcadeNames names() {
    return timedArcadeNames(kFinishNotification, kTeardownNotification, kScoreChangedNotification);
}

// The pause, resume and teardown names every game object of the minigame takes.
inline vxlibrary::GameObjectNotifications gameObjectNotifications() {
    return timedArcadeObjectNotifications(kTeardownNotification);
}

}  // namespace Screens::ScreenMinigameWhack::GameConstants
