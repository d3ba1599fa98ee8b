#pragma once

// The payload of kSpellCastChangedNotification: how full the spell bar is, from 0 to 1. The reader
// gives nothing for any other payload.

#include "vxlibrary/NotificationMessage.hpp"

namespace Screens::ScreenMinigameMatch3 {

using SpellCastMessage = vxlibrary::NotificationMessage<"SpellCastMessage", double>;

inline constexpr auto spellCastMessage = vxlibrary::makeMessage<SpellCastMessage>;
inline constexpr auto spellCastFraction = vxlibrary::messageData<SpellCastMessage>;

}  // namespace Screens::ScreenMinigameMatch3
