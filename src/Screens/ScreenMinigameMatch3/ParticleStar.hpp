#pragma once

// Matching's star particles (loaded by no screen): short bursts of cloud particles from the
// minigame sheet, through the particle engine. Emitters are named "drainEmitter" + count; the
// module remembers the names it made (per runtime) so deleteEmitters removes them, last first.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Group.hpp"

namespace Screens::ScreenMinigameMatch3::ParticleStar {

inline constexpr const char* kParticleType = "drainParticle";

std::string newEmitter();
// A new emitter's group and name.
std::pair<std::shared_ptr<platform::display::Group>, std::string> retrieveEmitter();
void startEmitter(const std::string& name, bool oneShot = false);
void stopEmitter(const std::string& name);
void deleteEmitters();
// Emitters made so far (0 before the first) and the names still remembered.
int currentCount();
const std::vector<std::string>& emitterNames();

}  // namespace Screens::ScreenMinigameMatch3::ParticleStar
