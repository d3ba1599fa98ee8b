#pragma once

// The payload of every minigame's score-changed notification (the shared kScoreChangedNotification
// and the timed games' own names): the score now. Games post scoreChangedMessage; HUDs read it with
// changedScore, which gives nothing for any other payload.

#include "vxlibrary/NotificationMessage.hpp"

namespace Screens {

struct ScoreChangedTag {
    static constexpr const char* kTypeName = "ScoreChangedMessage";
};
using ScoreChangedMessage = vxlibrary::NotificationMessage<ScoreChangedTag, double>;

inline platform::Value scoreChangedMessage(double score) {
    return vxlibrary::makeMessage<ScoreChangedMessage>(score);
}
inline std::optional<double> changedScore(const platform::Values& args) {
    return vxlibrary::messageData<ScoreChangedMessage>(args);
}

}  // namespace Screens
