#pragma once

// The payload of kGridEvent, which both boards post (the sliding puzzle's: "PugMoved", "Gift"; the
// matching game's: its phases): the board, the event's name and its data. The reader gives nothing
// for any other payload.

#include <string>

#include "vxlibrary/NotificationMessage.hpp"

namespace Screens {

struct GridEvent {
    platform::ObjectRef board;
    std::string name;
    platform::Value data;
};

using GridEventMessage = vxlibrary::NotificationMessage<"GridEventMessage", GridEvent>;

inline constexpr auto gridEventMessage = vxlibrary::makeMessage<GridEventMessage>;
inline constexpr auto gridEvent = vxlibrary::messageData<GridEventMessage>;

}  // namespace Screens
