/*
 * Creates particle emitters in the shared engine and remembers their names, so that they can be
 * removed together. newEmitter loads the sheet, offers the particle type, creates an emitter,
 * attaches the type and records the name. The emitter is started separately by that name. The
 * engine owns the emitters; this code holds only names and a counter.
 */
#include "Screens/ScreenMinigameMatch3/ParticleStar.hpp"

#include "platform/Runtime.hpp"
#include "platform/display/SheetModule.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXParticles.hpp"
#include "vxlibrary/VXParticlesTypes.hpp"

namespace Screens::ScreenMinigameMatch3::ParticleStar {

using platform::Table;
using platform::Value;

namespace {

// The counter only grows, while the list shrinks when emitters are deleted. After three emitters
// have been made and deleted, the next is still drainEmitter4, so no name is used twice in one
// runtime.
struct State {
    int count = 0;
    std::vector<std::string> names;
};

State& state() {
    // Looked up at each call instead of being held in a static variable, so the count and names
    // belong to the current runtime.
    return *platform::Runtime::current().cache<State>();
}

vxlibrary::VXParticles& engine() {
    return *vxlibrary::VXParticles::load();
}

}  // namespace

std::string newEmitter() {
    auto sheet = platform::display::loadSheetModule(
        vxlibrary::global("minigamesResourcesPath").stringOr("assets.Minigames.") + "Minigames-sheet");
    // From the second call on the engine refuses the taken name and keeps the first type.
    engine().CreateParticleType(kParticleType,
                                Value(Table::record({{"ImageSheet", vxlibrary::imageSheetValue(sheet)},
                                                     {"frames", Table::list({Value("cloud")})},
                                                     {"imageWidth", 22},
                                                     {"imageHeight", 21},
                                                     {"velocityStart", 250},
                                                     {"velocityVariation", 50},
                                                     {"directionVariation", 360},
                                                     {"alphaStart", 0.25},
                                                     {"alphaVariation", 1},
                                                     {"fadeInSpeed", 2},
                                                     {"fadeOutSpeed", -0.5},
                                                     {"fadeOutDelay", 100},
                                                     {"scaleStart", 1},
                                                     {"scaleVariation", 0.5},
                                                     {"weight", 0.5},
                                                     {"emissionShape", 1},
                                                     {"emissionRadius", 18},
                                                     {"killOutsideScreen", true},
                                                     {"lifeTime", 300},
                                                     {"useEmitterRotation", false},
                                                     {"blendMode", "normal"}})));
    State& s = state();
    // Raised before the name is built, so the first emitter is drainEmitter1.
    ++s.count;
    const std::string name = "drainEmitter" + std::to_string(s.count);
    engine().CreateEmitter(name, vxlibrary::global("centerX").numberOr(160),
                           vxlibrary::global("centerY").numberOr(240), 0, false, false, false);
    engine().AttachParticleType(name, kParticleType, 30, 500, 0);
    // Recorded only after creation and attachment; deleteEmitters reaches just the names in this
    // list.
    s.names.push_back(name);
    return name;
}

std::pair<std::shared_ptr<platform::display::Group>, std::string> retrieveEmitter() {
    const std::string name = newEmitter();
    // The group is null if the engine's emitter is missing or is not a Group. The name is returned
    // and remembered even then.
    return {std::dynamic_pointer_cast<platform::display::Group>(engine().GetEmitter(name)), name};
}

void startEmitter(const std::string& name, bool oneShot) {
    engine().StartEmitter(name, oneShot);
}

void stopEmitter(const std::string& name) {
    engine().StopEmitter(name);
}

void deleteEmitters() {
    State& s = state();
    while (!s.names.empty()) {
        // The last name is stopped, deleted and only then dropped from the list, until the list is
        // empty. With nothing remembered the call does nothing.
        const std::string name = s.names.back();
        engine().StopEmitter(name);
        engine().DeleteEmitter(name);
        s.names.pop_back();
    }
}

int currentCount() {
    return state().count;
}

// Returns the live list, not a copy. Calls to newEmitter and deleteEmitters change it, so copy it
// before looping over it if the loop makes or deletes emitters.
const std::vector<std::string>& emitterNames() {
    return state().names;
}

}  // namespace Screens::ScreenMinigameMatch3::ParticleStar
