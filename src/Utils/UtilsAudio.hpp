#pragma once

// One sound at a time for a key: a new play of it cuts the one before.

#include "platform/Value.hpp"

namespace Utils::UtilsAudio {

// stopSound (key), then playSound (key), on the published VXAudio.
void playSingleSound(const platform::Value& key);

}  // namespace Utils::UtilsAudio
