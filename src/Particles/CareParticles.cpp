/*
 * Registers particle types for bubbles and food crumbs with the engine, and creates, starts, stops
 * and deletes emitters under generated names. shared() finds or builds a module and registers its
 * types; newEmitter() then attaches one of those types by name, so the module has to come from
 * shared() first. The names handed out stay in names_, which deleteEmitters() works through, while
 * counter_ supplies the number for the next name. Creating an emitter does not start it here; that
 * is left to startEmitter().
 */
#include "Particles/CareParticles.hpp"

#include "platform/Runtime.hpp"
#include "platform/display/SheetModule.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXParticles.hpp"
#include "vxlibrary/VXParticlesEmitters.hpp"
#include "vxlibrary/VXParticlesTypes.hpp"

namespace Particles {

using platform::Table;
using platform::Value;

namespace {

vxlibrary::VXParticles& engine() {
    return *vxlibrary::VXParticles::load();
}

// Path and name are joined without a separator, so the global has to end in a dot as the fallback
// does: "assets.ScreenRoom4." and "ScreenRoom4-sheet" give "assets.ScreenRoom4.ScreenRoom4-sheet".
Value sheet(const char* pathGlobal, const char* fallback, const char* name) {
    const std::string prefix = vxlibrary::global(pathGlobal).stringOr(fallback);
    return vxlibrary::imageSheetValue(platform::display::loadSheetModule(prefix + name));
}

double screen(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

void registerBubbleType() {
    // A fifth of the life is 400, so the speeds below come to 1000 / 400 = 2.5 and -2.5, and the
    // fade-out waits until 2000 - 400 = 1600. Changing life moves the three together.
    constexpr double life = 2000, fade = life / 5;
    engine().CreateParticleType(
        kBubbleParticle1Id,
        Value(Table::record(
            {{"ImageSheet", sheet("screenRoom4ResourcesPath", "assets.ScreenRoom4.", "ScreenRoom4-sheet")},
             {"frames", Table::list({"particle_bubble1", "particle_bubble2", "particle_bubble3"})},
             {"lifeTime", life},
             {"velocityStart", 0},
             {"velocityVariation", 20},
             {"directionVariation", 360},
             {"weight", 0.01},
             {"rotationStart", 0},
             {"rotationVariation", 360},
             {"rotationChange", 45},
             {"alphaStart", 1},
             {"alphaMax", 1},
             {"alphaMaxVariation", -0.8},
             {"fadeInSpeed", 1000 / fade},
             {"fadeOutSpeed", -1000 / fade},
             {"fadeOutDelay", life - fade},
             {"scaleStart", 0.5},
             {"scaleVariation", 0.5},
             {"emissionRadius", 45},
             {"killOutsideScreen", true},
             {"blendMode", "normal"}})));
}

// Registration and newEmitter() both build the type name here, so they agree: kind 3 is
// "foodParticle3" in both.
std::string foodType(int kind) {
    return "foodParticle" + std::to_string(kind);
}

void registerFoodTypes() {
    const Value image = sheet("screenRoom3ResourcesPath", "assets.ScreenRoom3.", "ScreenRoom3-sheet");
    for (int kind = 1; kind <= 4; ++kind)
        engine().CreateParticleType(
            foodType(kind),
            Value(Table::record({{"ImageSheet", image},
                                 {"frames", Table::list({Value("particle_food" + std::to_string(kind))})},
                                 {"lifeTime", 1500},
                                 {"velocityStart", 100},
                                 {"velocityVariation", 100},
                                 {"directionStart", -30},
                                 {"directionVariation", 60},
                                 {"weight", 0.5},
                                 {"weightVariation", 0.5},
                                 {"rotationStart", 0},
                                 {"rotationVariation", 360},
                                 {"rotationChange", 500},
                                 {"scaleStart", 0.6},
                                 {"scaleVariation", 0.4},
                                 {"fadeOutSpeed", -1.5},
                                 {"fadeOutDelay", 200},
                                 {"emissionShape", 1},
                                 {"emissionRadius", 5},
                                 {"killOutsideScreen", true},
                                 {"blendMode", "normal"}})));
}

template <typename T>
std::shared_ptr<T> module(const char* name, void (*registerTypes)()) {
    // An existing module is returned without registering its types again. A new one is published
    // under name, so later calls in this runtime find it.
    if (auto existing = vxlibrary::global(name).asObjectOf<T>()) return existing;
    auto made = std::make_shared<T>();
    vxlibrary::publish(name, Value(made));
    registerTypes();
    return made;
}

// The emitter is placed at the screen's centre, or at (160, 240) when the globals hold no numbers.
// The name is returned so that callers can store it.
std::string makeEmitter(const std::string& name, const std::string& type, double rate, double duration,
                        bool loop) {
    engine().CreateEmitter(name, screen("centerX", 160), screen("centerY", 240), 0, false, loop, false);
    engine().AttachParticleType(name, type, rate, duration, 0);
    return name;
}

}  // namespace

std::string CareParticles::nextName(const char* prefix) {
    return prefix + std::to_string(++counter_);
}

void CareParticles::startEmitter(const std::string& name, bool oneShot) {
    engine().StartEmitter(name, oneShot);
}
void CareParticles::stopEmitter(const std::string& name) {
    engine().StopEmitter(name);
}

std::shared_ptr<ParticleBubble> ParticleBubble::shared() {
    return module<ParticleBubble>("ParticleBubble", registerBubbleType);
}

std::string ParticleBubble::newEmitter() {
    names_.push_back(makeEmitter(nextName("bubbleEmitterId"), kBubbleParticle1Id, 5, 1500, true));
    return names_.back();
}

std::pair<platform::display::GroupRef, std::string> ParticleBubble::retrieveEmitter() {
    // Makes a new emitter at each call rather than looking up an earlier one. The name comes first
    // because GetEmitter() finds the group by it.
    std::string name = newEmitter();
    return {engine().GetEmitter(name), name};
}

void ParticleBubble::deleteEmitters() {
    while (!names_.empty()) {
        // A copy, since pop_back() destroys the stored string. The engine calls address the
        // emitter by name, so its deletion comes last among them.
        const std::string name = names_.back();
        engine().ClearParticles(name);
        engine().StopEmitter(name);
        engine().DeleteEmitter(name);
        names_.pop_back();
    }
}

std::shared_ptr<ParticleFood> ParticleFood::shared() {
    return module<ParticleFood>("ParticleFood", registerFoodTypes);
}

std::string ParticleFood::newEmitter(int kind) {
    // Only kinds 1 to 4 have a registered type; 0 or 7, say, falls back to "foodParticle1".
    if (kind < 1 || kind > 4) kind = 1;
    const double rate = static_cast<double>(platform::Runtime::current().random().range(1, 2));
    names_.push_back(makeEmitter(nextName("foodEmitterId"), foodType(kind), rate, 1000, false));
    return names_.back();
}

std::pair<platform::display::GroupRef, std::string> ParticleFood::retrieveEmitter(int kind) {
    std::string name = newEmitter(kind);
    return {engine().GetEmitter(name), name};
}

void ParticleFood::deleteEmitters() {
    for (const std::string& name : names_) {
        if (!engine().GetEmitter(name)) continue;
        engine().StopEmitter(name);
        engine().ClearParticles(name);
        engine().DeleteEmitter(name);
    }
    names_.clear();
    // The numbers can start over because the emitters that held them have just been deleted or
    // were already gone.
    counter_ = 0;
}

}  // namespace Particles
