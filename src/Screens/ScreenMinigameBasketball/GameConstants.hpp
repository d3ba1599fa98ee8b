#pragma once

// The basketball minigame's names and numbers; the app-wide ones come with TimedArcadeConstants.
// Positions are content units, speeds content units per second, times milliseconds.

#include <cstdint>

#include "Screens/TimedArcadeFrame.hpp"

namespace Screens::ScreenMinigameBasketball::GameConstants {

using namespace TimedArcadeConstants;
inline constexpr const char* kFinishNotification = "kMinigameBasketballFinishNotification";
inline constexpr const char* kTeardownNotification = "kMinigameBasketballTeardownNotification";
inline constexpr const char* kGameOverNotification = "kMinigameBasketballGameOverNotification";
inline constexpr const char* kScoreChangedNotification = "kMinigameBasketballScoreChangedNotification";

inline constexpr const char* kGameOverTimer = "kMinigameBasketballGameOverTimer";
inline constexpr const char* kHighscoreCategory = "kMinigameBasketballHighscoreCategory";

// Metres per second squared, downwards.
inline constexpr double kGravity = 40;
inline constexpr double kVelocity = 1200;
// Newtons.
inline constexpr double kCharacterJointForce = 5;
// The turn-solid delay is this times the upward speed over the gravity.
inline constexpr double kPhysicsCorrectionFactor = 31;
inline constexpr double kPlayAreaMarginTop = 70;
inline constexpr double kPlayAreaMarginBottom = 170;

// Collision categories.
inline constexpr std::uint16_t kMaskBasketSensor = 1;
inline constexpr std::uint16_t kMaskHoopCollision = 2;
inline constexpr std::uint16_t kMaskCharacter = 4;
inline constexpr std::uint16_t kMaskWall = 16;
inline constexpr std::uint16_t kMaskCollectable = 32;
inline constexpr std::uint16_t kMaskCeil = 64;

// Body ids.
inline constexpr const char* kBodyCharacter = "kBodyCharacter";
inline constexpr const char* kBodyCeil = "kBodyCeil";
inline constexpr const char* kBodyWall = "kBodyWall";
inline constexpr const char* kBodyFloor = "kBodyFloor";
inline constexpr const char* kBodyBackboard = "kBodyBackboard";
inline constexpr const char* kBodyHoop = "kBodyHoop";
inline constexpr const char* kBodyExtraTime = "kBodyExtraTime";

// The frame's view of these names.
inline TimedArcadeNames names() {
    return timedArcadeNames(kFinishNotification, kTeardownNotification, kScoreChangedNotification);
}

// The pause, resume and teardown names every game object of the minigame takes.
inline vxlibrary::GameObjectNotifications gameObjectNotifications() {
    return timedArcadeObjectNotifications(kTeardownNotification);
}

}  // namespace Screens::ScreenMinigameBasketball::GameConstants
