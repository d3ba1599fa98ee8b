#pragma once

// The sound configurations of the three activities (AudioConfigActivity1 to 3): each adds its
// entries to configVXAudio and publishes its sound lists and its group under their names the
// first time it loads; a later load finds them and does nothing.

#include "platform/Value.hpp"

namespace Screens::ScreenRoom1 {

namespace AudioConfigActivity1 {
// kSFXKeepieUppie, kActivity1SoundGroup.
platform::Value load();
}  // namespace AudioConfigActivity1

namespace AudioConfigActivity2 {
// kSFXRopeHitGround, kSFXRopeAir, kActivity2SoundGroup.
platform::Value load();
}  // namespace AudioConfigActivity2

namespace AudioConfigActivity3 {
// kSFXBounce, kActivity3SoundGroup.
platform::Value load();
}  // namespace AudioConfigActivity3

}  // namespace Screens::ScreenRoom1
