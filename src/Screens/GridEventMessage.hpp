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

struct GridEventTag {
    static constexpr const char* kTypeName = "GridEventMessage";
};
using GridEventMessage = vxlibrary::NotificationMessage<GridEventTag, GridEvent>;

inline platform::Value gridEventMessage(GridEvent event) {
    return vxlibrary::makeMessage<GridEventMessage>(std::move(event));
}
inline std::optional<GridEvent> gridEvent(const platform::Values& args) {
    return vxlibrary::messageData<GridEventMessage>(args);
}

}  // namespace Screens
