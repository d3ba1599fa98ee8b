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

using ShowTargetMessage = vxlibrary::NotificationMessage<"ShowTargetMessage", TargetShow>;
using TargetHitMessage = vxlibrary::NotificationMessage<"TargetHitMessage", std::string>;  // the ball type
using TargetHiddenMessage = vxlibrary::NotificationMessage<"TargetHiddenMessage", TargetCell>;

inline constexpr auto showTargetMessage = vxlibrary::makeMessage<ShowTargetMessage>;
inline constexpr auto shownTarget = vxlibrary::messageData<ShowTargetMessage>;
inline constexpr auto targetHitMessage = vxlibrary::makeMessage<TargetHitMessage>;
inline constexpr auto hitTargetType = vxlibrary::messageData<TargetHitMessage>;
inline constexpr auto targetHiddenMessage = vxlibrary::makeMessage<TargetHiddenMessage>;
inline constexpr auto hiddenTarget = vxlibrary::messageData<TargetHiddenMessage>;

}  // namespace Screens::ScreenMinigameWhack
