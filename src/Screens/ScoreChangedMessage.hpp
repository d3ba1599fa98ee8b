#pragma once

// The payload of every minigame's score-changed notification (the shared kScoreChangedNotification
// and the timed games' own names): the score now. Games post scoreChangedMessage; HUDs read it with
// changedScore, which gives nothing for any other payload.

#include "vxlibrary/NotificationMessage.hpp"

namespace Screens {

using ScoreChangedMessage = vxlibrary::NotificationMessage<"ScoreChangedMessage", double>;

inline constexpr auto scoreChangedMessage = vxlibrary::makeMessage<ScoreChangedMessage>;
inline constexpr auto changedScore = vxlibrary::messageData<ScoreChangedMessage>;

}  // namespace Screens
