#pragma once

// The payload of kSpellCastChangedNotification: how full the spell bar is, from 0 to 1. The reader
// gives nothing for any other payload.

#include "vxlibrary/NotificationMessage.hpp"

namespace Screens::ScreenMinigameMatch3 {

struct SpellCastTag {
    static constexpr const char* kTypeName = "SpellCastMessage";
};
using SpellCastMessage = vxlibrary::NotificationMessage<SpellCastTag, double>;

inline platform::Value spellCastMessage(double fraction) {
    return vxlibrary::makeMessage<SpellCastMessage>(fraction);
}
inline std::optional<double> spellCastFraction(const platform::Values& args) {
    return vxlibrary::messageData<SpellCastMessage>(args);
}

}  // namespace Screens::ScreenMinigameMatch3
