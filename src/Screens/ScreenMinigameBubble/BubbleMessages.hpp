#pragma once

// The payloads of the grid's and the game's notifications: the blocks a removal took
// (kGridRemovedBlocksNotification, to the game), the chain count after every settled shot
// (kComboChangedNotification) and the message to show (kMessageNotification: a message type, or
// none for the large removals and fever, which show nothing), both to the HUD. Each reader gives
// nothing for any other payload.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "vxlibrary/NotificationMessage.hpp"

namespace Screens::ScreenMinigameBubble {

class Block;
using BlockRef = std::shared_ptr<Block>;

struct RemovedBlocksTag {
    static constexpr const char* kTypeName = "RemovedBlocksMessage";
};
struct ComboTag {
    static constexpr const char* kTypeName = "ComboMessage";
};
struct HudMessageTag {
    static constexpr const char* kTypeName = "HudMessage";
};
using RemovedBlocksMessage = vxlibrary::NotificationMessage<RemovedBlocksTag, std::vector<BlockRef>>;
using ComboMessage = vxlibrary::NotificationMessage<ComboTag, double>;
// Nothing: a message without a picture.
using HudMessage = vxlibrary::NotificationMessage<HudMessageTag, std::optional<std::string>>;

inline platform::Value removedBlocksMessage(std::vector<BlockRef> blocks) {
    return vxlibrary::makeMessage<RemovedBlocksMessage>(std::move(blocks));
}
inline std::optional<std::vector<BlockRef>> removedBlocks(const platform::Values& args) {
    return vxlibrary::messageData<RemovedBlocksMessage>(args);
}
inline platform::Value comboMessage(double chain) {
    return vxlibrary::makeMessage<ComboMessage>(chain);
}
inline std::optional<double> comboChain(const platform::Values& args) {
    return vxlibrary::messageData<ComboMessage>(args);
}
inline platform::Value hudMessage(std::optional<std::string> type = std::nullopt) {
    return vxlibrary::makeMessage<HudMessage>(std::move(type));
}
// The type to show: nothing for a message without one, or for another payload.
inline std::optional<std::string> hudMessageType(const platform::Values& args) {
    return vxlibrary::messageData<HudMessage>(args).value_or(std::nullopt);
}

}  // namespace Screens::ScreenMinigameBubble
