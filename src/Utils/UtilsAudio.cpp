/*
 * Restarts a key's sound: the stop goes first, or it would end the new play.
 */
#include "Utils/UtilsAudio.hpp"

#include "vxlibrary/VXAudio.hpp"

namespace Utils::UtilsAudio {

void playSingleSound(const platform::Value& key) {
    auto audio = vxlibrary::VXAudio::current();
    (void)audio->stopSound(key);
    (void)audio->playSound(key);
}

}  // namespace Utils::UtilsAudio
