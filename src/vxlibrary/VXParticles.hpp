#pragma once

// The particle engine, published as the global VXParticles: named particle types, named emitters
// and the live particles, all advanced once per frame by Update (on the platform's "enterFrame"
// once StartAutoUpdate is called, and by any caller that wants it).
//
// Time, "now" below, is the platform's millisecond clock less the time spent frozen; every time
// kept on types, emitters and particles is in that base, so a freeze neither moves nor ages a
// particle. Positions of emitters and particles are in the coordinates of the emitter's parent,
// where each particle is inserted at its birth.
//
// The engine never raises: a call that cannot be carried out prints one "!!! " message and changes
// nothing; "--> " traces print only while debug is on. Listeners it calls (kill events, field
// events, tap listeners) may call back into it; a nested Update inside one does nothing.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/EventDispatcher.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Group.hpp"
#include "platform/physics/Body.hpp"
#include "vxlibrary/VXParticlesEmitters.hpp"
#include "vxlibrary/VXParticlesFields.hpp"
#include "vxlibrary/VXParticlesTypes.hpp"

namespace platform {
class Runtime;
}

namespace vxlibrary {

inline constexpr const char* kParticleKilledEvent = "particleKilled";

// One live particle in its slot. Speeds are units per millisecond, weight units per millisecond
// squared, times in the engine's time base.
struct Particle {
    platform::display::DisplayObjectRef object;
    std::shared_ptr<ParticleType> PType;
    std::string emitterName;
    double alfa = 1, alphaMax = 1, alphaMin = 0;
    double scale = 1;
    double emitterAlpha = 1, emitterScale = 1;
    double xSpeed = 0, ySpeed = 0, weight = 0;
    double startTime = 0, killTime = 0, fadeOutTime = 0, scaleOutTime = 0;
    double lastX = 0, lastY = 0;
    std::array<double, 3> currColor{255, 255, 255};
    bool takesTint = false;
    bool Listener = false;  // born while its emitter had a kill listener
    double currFXField = 0;
    bool isPhysicsParticle = false;
    std::shared_ptr<platform::physics::Body> body;
    std::shared_ptr<platform::physics::Target> bodyTarget;  // the world holds its target weakly
    double lastRandomMotion = 0, nextRandomDir = 0, currRandomDir = 0;
    platform::Subscription tap;
    bool used = false;
};

class VXParticles : public platform::Object {
  public:
    // Creates the service on the current runtime, listening to its system and orientation events,
    // and publishes it as the global VXParticles; a second load gives the one published.
    static std::shared_ptr<VXParticles> load();
    ~VXParticles() override;
    std::string typeName() const override { return "VXParticles"; }

    // ------------------------------------------------------------------ types
    // properties: a record of type fields; every key is copied over the defaults.
    void CreateParticleType(const std::string& name, const platform::Value& properties);
    // Only a field that already has a value can be set; the type is prepared again.
    void SetParticleProperty(const std::string& typeName, const std::string& field,
                             const platform::Value& value);
    // Detaches the type from every emitter and removes it; its living particles go with it.
    void DeleteParticleType(const std::string& name);
    void PrepareParticleSettings(const std::string& name);

    // ------------------------------------------------------------------ emitters
    void CreateEmitter(const std::string& name, double x, double y, double rotation = 0, bool visible = false,
                       bool loop = false, bool autoDestroy = false);
    // rate: particles per second; duration and delay: milliseconds.
    void AttachParticleType(const std::string& emitterName, const std::string& typeName, double rate,
                            double duration, double delay);
    void StartEmitter(const std::string& name, bool oneShot = false);
    // Living particles go on.
    void StopEmitter(const std::string& name);
    // Living particles go on.
    void DeleteEmitter(const std::string& name);
    std::shared_ptr<ParticleEmitter> GetEmitter(const std::string& name) const;
    // Nothing, with a message, for an unknown emitter.
    std::optional<bool> EmitterIsActive(const std::string& name);
    void ChangeEmissionRate(const std::string& emitterName, const std::string& typeName, double rate);
    // No object ends following. Offsets are not turned with the object.
    void SetEmitterTarget(const std::string& emitterName, const platform::display::DisplayObjectRef& object,
                          bool followRotation = false, double rotationOffset = 0, double xOffset = 0,
                          double yOffset = 0);

    // ------------------------------------------------------------------ emitter options
    // lengthsAndAngles: length, angle (degrees clockwise from the emitter's x axis), length, ...
    void DefineEmissionShape(const std::string& emitterName, const std::vector<double>& lengthsAndAngles,
                             bool useEmitterRotation = false, bool cornersOnly = false,
                             bool showLines = false);
    void DeleteEmissionShape(const std::string& emitterName);
    void SetEmitterScale(const std::string& emitterName, double scale);
    std::optional<double> GetEmitterScale(const std::string& emitterName);
    // Nothing (an empty listener) removes the kill listener.
    void SetEmitterListener(const std::string& emitterName, platform::EventDispatcher::Listener listener);
    // With sound, autoStop and properties all absent the sound is removed. properties: channel (0 for
    // any), loops, fadeIn (ms), duration (ms); default channel 1, loops 1, fadeIn 1000.
    void SetEmitterSound(const std::string& emitterName,
                         std::shared_ptr<platform::audio::Sound> sound = nullptr, double delay = 0,
                         std::optional<bool> autoStop = std::nullopt,
                         platform::TableRef properties = nullptr);
    // Stops the emitter and detaches the named type, or every type for "".
    void DetachParticleTypes(const std::string& emitterName, const std::string& typeName = "",
                             bool keepSound = false);
    void ListEmitters();
    void SetEmitterColor(double r, double g, double b);

    // ------------------------------------------------------------------ particle kinds
    void UseSpriteAPI(SpriteFactory factory);

    // ------------------------------------------------------------------ force fields
    void CreateFXField(const std::string& name, std::optional<int> mode, double x, double y,
                       std::optional<double> strength = std::nullopt,
                       std::optional<double> radius = std::nullopt,
                       std::optional<bool> visible = std::nullopt, std::optional<double> fxID = std::nullopt);
    std::shared_ptr<FXField> GetFXField(const std::string& name) const;
    void EnableFXField(const std::string& name, bool flag);
    void DeleteFXField(const std::string& name);
    void AddFXListener(const std::string& name, platform::EventDispatcher::Listener listener);
    void RemoveFXListener(const std::string& name);

    // ------------------------------------------------------------------ the system
    void Update();
    void StartAutoUpdate();
    void StopAutoUpdate();
    bool autoUpdating() const { return autoUpdate_.active(); }
    void Freeze(bool bySystem = false);
    void WakeUp(bool bySystem = false);
    // The system's suspend freezes, its resume wakes; other system events do nothing.
    void onSuspend(const platform::TableRef& event);
    void onRotate(const platform::TableRef&) {}
    // Removes at once every living particle, or those of one emitter.
    void ClearParticles();
    void ClearParticles(const std::string& emitterName);
    // Slots count from 1; an empty slot is left alone.
    void DeleteParticle(int slot);
    void CleanUp();
    int CountParticles() const { return gParticlesRendered_; }
    int GetMaxParticles() const { return gMaxParticles_; }
    const Particle* GetParticle(int slot) const;
    void EnableDebug(bool flag) { debug_ = flag; }

    bool debug() const { return debug_; }
    double gGravity() const { return gGravity_; }
    void setGravity(double g) { gGravity_ = g; }
    double timeScale() const { return timeScale_; }
    void setTimeScale(double s) { timeScale_ = s; }
    double gLastTime() const { return gLastTime_; }
    double gLostTime() const { return gLostTime_; }
    double gSuspTime() const { return gSuspTime_; }
    int gSystemFrozen() const { return gSystemFrozen_; }
    bool gCleanUpCalled() const { return gCleanUpCalled_; }
    double gScrW() const { return gScrW_; }
    double gScrH() const { return gScrH_; }
    const std::vector<std::string>& ParticleTypeIndex() const { return typeIndex_; }
    const std::vector<std::string>& EmitterIndex() const { return emitterIndex_; }
    const std::vector<std::string>& FXFieldIndex() const { return fieldIndex_; }
    // The engine's time now: the clock less the frozen time.
    double now() const;

    struct Key {};
    explicit VXParticles(Key);

  private:
    void listen();
    void trace(const std::string& line) const;
    static void say(const std::string& line);
    ParticleEmitter* findEmitter(const std::string& name) const;

    // Update's passes.
    void emitterPass(platform::Runtime& rt, double now, double dt);
    void startEmitter(ParticleEmitter& e, double now);
    void stopEmitter(ParticleEmitter& e);
    void deleteEmitter(const std::string& name);
    void playEmitterSound(ParticleEmitter& e, double now);
    void removeEmitterSound(ParticleEmitter& e);
    struct BirthContext {
        ParticleEmitter* emitter = nullptr;
        platform::display::GroupRef parent;
        double x = 0, y = 0, rotation = 0, scale = 1, alpha = 1;
        double now = 0;
    };
    void birth(platform::Runtime& rt, const std::shared_ptr<ParticleType>& type, const BirthContext& c);
    platform::display::DisplayObjectRef makeParticleObject(platform::Runtime& rt, const ParticleType& type);
    void makePhysicsParticle(platform::Runtime& rt, Particle& p);
    void particlePass(platform::Runtime& rt, double now, double dt);
    void randomMotion(Particle& p, const PreparedParticleType& t, double now, platform::Runtime& rt);
    void applyFields(Particle& p, double now, double dt);
    void sendKillEvent(platform::Runtime& rt, const Particle& p, int slot);
    void lowerMaxParticles();
    void removeParticle(Particle& p);
    // Display objects of particles removed in a batch (an update's pass, a clearing) leave their
    // groups together at its end: one pass over a group's children in place of one search and
    // shift for each. Batches nest; the outermost removes.
    struct RemovalBatch {
        VXParticles& self;
        bool outer;
        explicit RemovalBatch(VXParticles& s);
        ~RemovalBatch();
        RemovalBatch(const RemovalBatch&) = delete;
        RemovalBatch& operator=(const RemovalBatch&) = delete;
    };
    void removeDying();
    std::size_t takeSlot();
    void drawMarker(ParticleEmitter& e) const;

    bool debug_ = false;
    double gGravity_ = 0.98;
    double timeScale_ = 1;
    double gLastTime_ = 0;
    double gLostTime_ = 0;
    double gSuspTime_ = 0;
    int gSystemFrozen_ = 0;
    std::unordered_map<std::string, std::shared_ptr<ParticleType>> types_;
    std::vector<std::string> typeIndex_;
    std::unordered_map<std::string, std::shared_ptr<ParticleEmitter>> emitters_;
    std::vector<std::string> emitterIndex_;
    std::unordered_map<std::string, std::shared_ptr<FXField>> fields_;
    std::vector<std::string> fieldIndex_;
    // Slot n is slots_[n - 1]; slots past gMaxParticles are empty.
    std::vector<Particle> slots_;
    // No slot below this one is empty: births scan from here, which finds the lowest empty slot.
    std::size_t freeFrom_ = 0;
    int gMaxParticles_ = 0;
    int gParticlesRendered_ = 0;
    bool gCleanUpCalled_ = false;
    double gScrW_ = 0, gScrH_ = 0;
    SpriteFactory gSpriteAPI_;
    double gEmitterColorR_ = 255, gEmitterColorG_ = 255, gEmitterColorB_ = 255;
    double gFXFieldColorR_ = 0, gFXFieldColorG_ = 255, gFXFieldColorB_ = 255;
    platform::Subscription autoUpdate_, system_, orientation_;
    bool updating_ = false;
    bool batching_ = false;
    std::vector<std::pair<platform::display::GroupRef, platform::display::DisplayObjectRef>> dying_;
    std::vector<const platform::display::DisplayObject*> dyingObjects_;
    // Reused by every update so that a pass allocates nothing.
    std::vector<std::shared_ptr<ParticleEmitter>> passEmitters_;
    std::vector<std::shared_ptr<FXField>> passFields_;
};

}  // namespace vxlibrary
