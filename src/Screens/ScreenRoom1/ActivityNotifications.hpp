#pragma once

// How the game room's activities report their progress: one notification, kActivityNotification,
// whose payload is {phase, target = the activity}. "didStart" at every start, "didFinish" at every
// finish (also inside a restart and a destroy), "didRestart" after a restart's finish and start, and
// "didAction" when the player has done something that may earn a reward.

#include "Game/Context.hpp"
#include "platform/Value.hpp"

namespace Screens::ScreenRoom1::ActivityNotifications {

inline constexpr const char* kActivityNotification = "kActivityNotification";
inline constexpr const char* kDidStart = "didStart";
inline constexpr const char* kDidFinish = "didFinish";
inline constexpr const char* kDidRestart = "didRestart";
inline constexpr const char* kDidAction = "didAction";

// Posts payload (a new table when null) with its target set to the activity.
void notifyActivityNotification(const ::Game::Context& context, const platform::Value& activity,
                                platform::TableRef payload = nullptr);
void notifyActivityDidStartNotification(const ::Game::Context& context, const platform::Value& activity);
void notifyActivityDidFinishNotification(const ::Game::Context& context, const platform::Value& activity);
void notifyActivityDidRestartNotification(const ::Game::Context& context, const platform::Value& activity);
void notifyActivityDidActionNotification(const ::Game::Context& context, const platform::Value& activity);

}  // namespace Screens::ScreenRoom1::ActivityNotifications
