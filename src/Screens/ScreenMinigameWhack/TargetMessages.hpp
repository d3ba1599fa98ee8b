#pragma once

// The payloads of the whack notifications between the game and its targets: the game asks a chimney
// to show a target (kShowTargetsNotification), a target reports its hit (kTargetHitNotification) and
// its return below the chimney (kTargetHiddenNotification). Each reader gives nothing for any other
// payload.

#include <string>

#include "vxlibrary/NotificationMessage.hpp"

namespace Screens::ScreenMinigameWhack {

// A chimney: column j and row i, from 1.
struct TargetCell {
    int column = 0;
    int row = 0;
    bool operator==(const TargetCell&) const = default;
};

struct TargetShow {
    TargetCell cell;
    std::string type;     // the ball type
    double showTime = 0;  // ms up
};

struct ShowTargetTag {
    static constexpr const char* kTypeName = "ShowTargetMessage";
};
struct TargetHitTag {
    static constexpr const char* kTypeName = "TargetHitMessage";
};
struct TargetHiddenTag {
    static constexpr const char* kTypeName = "TargetHiddenMessage";
};
using ShowTargetMessage = vxlibrary::NotificationMessage<ShowTargetTag, TargetShow>;
using TargetHitMessage = vxlibrary::NotificationMessage<TargetHitTag, std::string>;  // the ball type
using TargetHiddenMessage = vxlibrary::NotificationMessage<TargetHiddenTag, TargetCell>;

inline platform::Value showTargetMessage(TargetShow show) {
    return vxlibrary::makeMessage<ShowTargetMessage>(std::move(show));
}
inline std::optional<TargetShow> shownTarget(const platform::Values& args) {
    return vxlibrary::messageData<ShowTargetMessage>(args);
}
inline platform::Value targetHitMessage(std::string type) {
    return vxlibrary::makeMessage<TargetHitMessage>(std::move(type));
}
inline std::optional<std::string> hitTargetType(const platform::Values& args) {
    return vxlibrary::messageData<TargetHitMessage>(args);
}
inline platform::Value targetHiddenMessage(TargetCell cell) {
    return vxlibrary::makeMessage<TargetHiddenMessage>(cell);
}
inline std::optional<TargetCell> hiddenTarget(const platform::Values& args) {
    return vxlibrary::messageData<TargetHiddenMessage>(args);
}

}  // namespace Screens::ScreenMinigameWhack
