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

using RemovedBlocksMessage = vxlibrary::NotificationMessage<"RemovedBlocksMessage", std::vector<BlockRef>>;
using ComboMessage = vxlibrary::NotificationMessage<"ComboMessage", double>;
// Nothing: a message without a picture.
using HudMessage = vxlibrary::NotificationMessage<"HudMessage", std::optional<std::string>>;

inline constexpr auto removedBlocksMessage = vxlibrary::makeMessage<RemovedBlocksMessage>;
inline constexpr auto removedBlocks = vxlibrary::messageData<RemovedBlocksMessage>;
inline constexpr auto comboMessage = vxlibrary::makeMessage<ComboMessage>;
inline constexpr auto comboChain = vxlibrary::messageData<ComboMessage>;
inline platform::Value hudMessage(std::optional<std::string> type = std::nullopt) {
    return vxlibrary::makeMessage<HudMessage>(std::move(type));
}
// The type to show: nothing for a message without one, or for another payload.
inline std::optional<std::string> hudMessageType(const platform::Values& args) {
    return vxlibrary::messageData<HudMessage>(args).value_or(std::nullopt);
}

}  // namespace Screens::ScreenMinigameBubble
