/*
 * Keeps the engine's emitters by name and turns their emission rates into particle births.
 * CreateEmitter registers an emitter, AttachParticleType gives it types with a rate, delay and
 * duration, and starting it computes the time window of each attached type from the engine's time.
 * From then on emitterPass carries it: it moves the emitter to its followed object, plays its
 * sound when due, calls birth for the particles owed, and then restarts, stops or deletes it when
 * no type is still active. Births can run the caller's code, so the pass works on shared copies
 * and looks settings up again instead of holding pointers across a birth.
 */
#include "vxlibrary/VXParticlesEmitters.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/VXParticles.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::Table;
using platform::TableRef;
using platform::Value;
namespace display = platform::display;

namespace {

// make_shared constructs this derived struct in place of T, because a derived class can reach a
// protected constructor of its base while make_shared itself cannot.
template <typename T>
struct Make : T {};

std::string inQuotes(const std::string& name) {
    return "'" + name + "'";
}

// Goes through an integer because to_string of a double prints decimals: 3 would come out as
// 3.000000. A fraction is cut off, not rounded.
std::string count(double n) {
    return std::to_string(static_cast<long long>(n));
}

}  // namespace

// Only stores the length and the angle. Position and rotation are set by DefineEmissionShape,
// since they depend on the segment before.
std::shared_ptr<ShapeSegment> ShapeSegment::create(double width, double angle) {
    auto s = std::make_shared<Make<ShapeSegment>>();
    s->myWidth_ = width;
    s->myAngle_ = angle;
    return s;
}

std::shared_ptr<EmissionShape> EmissionShape::create(bool useEmitterRotation, bool cornersOnly) {
    auto s = std::make_shared<Make<EmissionShape>>();
    s->useEmitterRotation_ = useEmitterRotation;
    s->cornersOnly_ = cornersOnly;
    return s;
}

// The result is not yet known to the engine: CreateEmitter places it on the stage and enters it in
// the map and the index.
std::shared_ptr<ParticleEmitter> ParticleEmitter::create(const std::string& name) {
    auto e = std::make_shared<Make<ParticleEmitter>>();
    e->emitterName_ = name;
    e->setName(name);
    return e;
}

// A linear search that gives null when the type is not attached. The pointer goes into a vector,
// so attaching or detaching a type may leave it dangling; do not keep it across such a call or
// across a birth.
const EmissionSettings* ParticleEmitter::settingsOf(const std::string& typeName) const {
    for (const auto& s : settings_)
        if (s.name == typeName) return &s;
    return nullptr;
}

EmissionSettings* ParticleEmitter::settingsOf(const std::string& typeName) {
    for (auto& s : settings_)
        if (s.name == typeName) return &s;
    return nullptr;
}

// ---------------------------------------------------------------------- emitters

ParticleEmitter* VXParticles::findEmitter(const std::string& name) const {
    // The raw pointer is owned by the map and is good only until the emitter is deleted. Code that
    // may run a deletion in between has to hold a shared pointer, as emitterPass does.
    auto it = emitters_.find(name);
    return it == emitters_.end() ? nullptr : it->second.get();
}

// Shares ownership, so a caller can still hold an emitter after its deletion; by then it has left
// the map and has deleted_ set.
std::shared_ptr<ParticleEmitter> VXParticles::GetEmitter(const std::string& name) const {
    auto it = emitters_.find(name);
    return it == emitters_.end() ? nullptr : it->second;
}

void VXParticles::drawMarker(ParticleEmitter& e) const {
    // The arrow is built once, as a closed outline through (-8, 0), (8, 0) and (0, -24), so at
    // rotation 0 its tip points up. Later calls only set its colour and alpha again.
    if (!e.arrow_) {
        e.arrow_ = display::Line::create(-8, 0, 8, 0);
        e.arrow_->append(0, -24);
        e.arrow_->append(-8, 0);
        e.arrow_->setName("Arrow");
        e.insert(e.arrow_);
    }
    e.arrow_->setStrokeColor(gEmitterColorR_, gEmitterColorG_, gEmitterColorB_);
    e.arrow_->setAlpha(1);
}

void VXParticles::CreateEmitter(const std::string& name, double x, double y, double rotation, bool visible,
                                bool loop, bool autoDestroy) {
    if (emitters_.count(name)) {
        say("!!! Particles.CreateEmitter(): EMITTER " + inQuotes(name) +
            " NOT CREATED - (ALREADY EXISTS)! NAME MUST BE UNIQUE.");
        return;
    }
    auto& rt = Runtime::current();
    if (gCleanUpCalled_) {
        gLastTime_ = rt.clock().nowMs();
        gCleanUpCalled_ = false;
    }
    auto e = ParticleEmitter::create(name);
    e->setPosition(x, y);
    e->setRotation(rotation);
    e->setVisible(visible);
    e->loop_ = loop;
    e->autoDestroy_ = autoDestroy;
    drawMarker(*e);
    // The position given to CreateEmitter therefore counts in the coordinates of the stage's root,
    // until a caller moves the emitter into another group.
    rt.stage().root()->insert(e);
    // The map and the index must change together: the map serves lookups by name, while the index
    // keeps the order of creation in which emitterPass and ListEmitters go through the emitters.
    emitters_[name] = e;
    emitterIndex_.push_back(name);
    trace("--> Particles.CreateEmitter(): ADDED EMITTER " + inQuotes(name));
}

void VXParticles::AttachParticleType(const std::string& emitterName, const std::string& typeName, double rate,
                                     double duration, double delay) {
    ParticleEmitter* e = findEmitter(emitterName);
    if (!e) {
        say("!!! Particles.AddParticleType(): EMITTER " + inQuotes(emitterName) + " NOT FOUND.");
        return;
    }
    if (!types_.count(typeName)) {
        say("!!! Particles.AddParticleType(): PARTICLE TYPE " + inQuotes(typeName) + " NOT FOUND.");
        return;
    }
    if (e->settingsOf(typeName)) {
        say("!!! Particles.AddParticleType(): PARTICLE TYPE " + inQuotes(typeName) +
            " ALREADY ATTACHED TO EMITTER " + inQuotes(emitterName) + ".");
        return;
    }
    EmissionSettings s;
    s.name = typeName;
    // Kept per millisecond, so that the pass can multiply it by the elapsed time: a rate of 50 per
    // second is stored as 0.05.
    s.emissionRate = rate / 1000;
    s.delay = delay;
    s.duration = duration;
    e->settings_.push_back(s);
    trace("--> Particles.AddParticleType(): ADDED PARTICLE TYPE " + inQuotes(typeName) + " TO EMITTER " +
          inQuotes(emitterName) + ".");
}

// Shared by StartEmitter and by the restart of a looping emitter, which skips the checks for a
// frozen system and an unknown name. With t at 1000, a delay of 200 and a duration of 500, a type
// emits from 1200 to 1700.
void VXParticles::startEmitter(ParticleEmitter& e, double t) {
    e.active_ = true;
    e.startTime_ = t;
    // Zero means that no sound has been played in this run, which lets playEmitterSound play it
    // again.
    e.soundChannel_ = 0;
    for (auto& s : e.settings_) {
        s.startTime = t + s.delay;
        s.endTime = t + s.delay + s.duration;
        // Drops the fraction of a particle left from an earlier run, so each run begins its count
        // at nothing.
        s.particlesToEmit = 0;
        s.active = true;
    }
    trace("--> Particles.StartEmitter(): EMITTER " + inQuotes(e.emitterName_) + " STARTED.");
}

void VXParticles::StartEmitter(const std::string& name, bool oneShot) {
    if (gSystemFrozen_ > 0) {
        say("!!! Particles.StartEmitter(): CANNOT START EMITTER WHILE SYSTEM IS FROZEN. RESUME FIRST!");
        return;
    }
    ParticleEmitter* e = findEmitter(name);
    if (!e) {
        say("!!! Particles.StartEmitter(): EMITTER " + inQuotes(name) + " NOT FOUND!");
        return;
    }
    // Set here and not in startEmitter, so a looping one-shot emitter stays one-shot at each
    // restart.
    e->oneShot_ = oneShot;
    startEmitter(*e, now());
}

void VXParticles::stopEmitter(ParticleEmitter& e) {
    // Without auto-stop the channel is left playing after the emitter has stopped.
    if (e.soundAutoStop_ && e.soundChannel_ > 0) {
        Runtime::current().audio().stop(e.soundChannel_);
        e.soundChannel_ = 0;
    }
    for (auto& s : e.settings_) s.active = false;
    e.active_ = false;
    trace("--> Particles.StopEmitter(): EMITTER " + inQuotes(e.emitterName_) + " STOPPED.");
}

void VXParticles::StopEmitter(const std::string& name) {
    ParticleEmitter* e = findEmitter(name);
    if (!e) {
        say("!!! Particles.StopEmitter(): EMITTER " + inQuotes(name) + " NOT FOUND!");
        return;
    }
    stopEmitter(*e);
}

void VXParticles::deleteEmitter(const std::string& name) {
    auto it = emitters_.find(name);
    if (it == emitters_.end()) return;
    // This share keeps the emitter alive past the erase below. The name passed in may be the
    // emitter's own emitterName_, as it is from emitterPass, and it is still read by the trace at
    // the end.
    std::shared_ptr<ParticleEmitter> e = it->second;
    emitterIndex_.erase(std::remove(emitterIndex_.begin(), emitterIndex_.end(), name), emitterIndex_.end());
    e->listener_.reset();
    e->sound_.reset();  // dropped, not stopped
    e->soundProperties_.reset();
    e->follow_.reset();
    e->following_ = false;
    if (e->arrow_) e->arrow_->removeSelf();
    e->arrow_.reset();
    if (e->shape_) e->shape_->removeSelf();
    e->shape_.reset();
    // Without settings, a pass that is in the middle of this emitter's births finds nothing more
    // to emit.
    e->settings_.clear();
    e->active_ = false;
    // emitterPass may still hold this emitter in its copied list; the flag makes it skip the
    // emitter or break off its births.
    e->deleted_ = true;
    e->removeSelf();
    emitters_.erase(it);
    trace("--> Particles.DeleteEmitter(): DELETED EMITTER " + inQuotes(name));
}

void VXParticles::DeleteEmitter(const std::string& name) {
    if (!findEmitter(name)) {
        say("!!! Particles.DeleteEmitter(): COULD NOT DELETE EMITTER " + inQuotes(name) + " (NOT FOUND)");
        return;
    }
    deleteEmitter(name);
}

std::optional<bool> VXParticles::EmitterIsActive(const std::string& name) {
    ParticleEmitter* e = findEmitter(name);
    if (!e) {
        say("!!! Particles.EmitterIsActive(): COULD NOT FIND EMITTER " + inQuotes(name));
        return std::nullopt;
    }
    return e->active_;
}

void VXParticles::ChangeEmissionRate(const std::string& emitterName, const std::string& typeName,
                                     double rate) {
    ParticleEmitter* e = findEmitter(emitterName);
    if (!e) {
        say("!!! Particles.SetEmissionRate(): EMITTER " + inQuotes(emitterName) + " NOT FOUND.");
        return;
    }
    EmissionSettings* s = e->settingsOf(typeName);
    if (!s) {
        trace("!!! Particles.SetEmissionRate(): PARTICLE TYPE " + inQuotes(typeName) +
              " NOT ATTACHED TO EMITTER " + inQuotes(emitterName) + ".");
        return;
    }
    // Takes effect at the next pass. The fraction already gathered in particlesToEmit is kept, and
    // neither start nor end time moves.
    s->emissionRate = rate / 1000;
}

void VXParticles::SetEmitterTarget(const std::string& emitterName, const display::DisplayObjectRef& object,
                                   bool followRotation, double rotationOffset, double xOffset,
                                   double yOffset) {
    ParticleEmitter* e = findEmitter(emitterName);
    if (!e) {
        say("!!! Particles.FollowTarget(): EMITTER " + inQuotes(emitterName) + " NOT FOUND.");
        return;
    }
    // The emitter stays where the last pass put it. The two position offsets need no reset, as
    // they are read only while following and are set anew with the next object.
    if (!object) {
        e->follow_.reset();
        e->following_ = false;
        e->followRotation_ = false;
        e->followRotationOffset_ = 0;
        return;
    }
    // Held weakly: following does not keep the object alive, and emitterPass notices when it has
    // gone.
    e->follow_ = object;
    e->following_ = true;
    e->followRotation_ = followRotation;
    e->followRotationOffset_ = rotationOffset;
    e->followXOff_ = xOffset;
    e->followYOff_ = yOffset;
}

// ---------------------------------------------------------------------- the emitter pass

void VXParticles::emitterPass(Runtime& rt, double t, double dt) {
    // The pass goes over a copy, because code called during a birth may create or delete emitters
    // and so change the index and the map. An emitter created meanwhile waits for the next update.
    passEmitters_.clear();
    for (const auto& name : emitterIndex_)
        if (auto it = emitters_.find(name); it != emitters_.end()) passEmitters_.push_back(it->second);

    for (std::size_t k = 0; k < passEmitters_.size(); ++k) {
        const std::shared_ptr<ParticleEmitter> e = passEmitters_[k];
        if (e->deleted_ || !e->active_) continue;
        // Filled once for each emitter and update, so particles born together share one origin;
        // anything that moves the emitter below must update the context too.
        BirthContext c;
        c.emitter = e.get();
        c.x = e->x();
        c.y = e->y();
        c.scale = e->scale_;
        c.alpha = e->alpha();
        c.rotation = e->rotation();
        c.parent = e->parent();
        c.now = t;

        if (e->following_) {
            if (auto object = e->follow_.lock()) {
                // The offsets are added in the coordinates of the object's parent, then the point
                // goes through content coordinates into those of the emitter's parent. With
                // unturned, unscaled groups, an object at (100, 50) with offset (10, 0) in a group
                // at (200, 0) is at (310, 50) in content; for an emitter in a group at (300, 0)
                // that is (10, 50).
                display::Point at{object->x() + e->followXOff_, object->y() + e->followYOff_};
                if (auto parent = object->parent()) at = parent->localToContent(at);
                std::optional<display::Point> local = at;
                if (c.parent) local = c.parent->contentToLocal(at);
                // When the conversion gives no point, the emitter keeps its position for this
                // update.
                if (local) {
                    e->setPosition(local->x, local->y);
                    c.x = local->x;
                    c.y = local->y;
                }
                // An object at 30 degrees with an offset of 90 turns the emitter to 120. The
                // context needs the new value as well, since its rotation was read before.
                if (e->followRotation_) {
                    c.rotation = object->rotation() + e->followRotationOffset_;
                    e->setRotation(c.rotation);
                }
            } else {
                // The emitter goes on emitting from its last position, and later passes no longer
                // look for the object.
                e->following_ = false;  // the followed object has gone
            }
        }

        playEmitterSound(*e, t);

        // Goes by index, since a birth can change settings_ and would invalidate an iterator or
        // reference.
        for (std::size_t i = 0; i < e->settings_.size(); ++i) {
            // The comparison is strict: a type without delay, started at time t, first emits in an
            // update later than t. A loop restart at the end of this pass thus emits from the next
            // update on.
            if (!e->settings_[i].active || !(e->settings_[i].startTime < t)) continue;
            const std::string name = e->settings_[i].name;
            auto type = types_.find(name);
            if (type == types_.end()) continue;
            // This share keeps the type alive through its births even if called code deletes it.
            const std::shared_ptr<ParticleType> T = type->second;
            // The settings are looked up again after every birth: a sprite factory is the caller's code.
            auto settings = [&]() -> EmissionSettings* {
                // Both index and name must match. If the entry has been removed or has shifted,
                // the result is null and emission of this type ends for this update.
                return i < e->settings_.size() && e->settings_[i].name == name ? &e->settings_[i] : nullptr;
            };
            EmissionSettings* s = settings();
            // A one-shot emitter releases one second's worth at once: a rate of 20 gives 20
            // births. Otherwise fractions carry over: at 100 per second and a dt of 16 the count
            // reaches 1.6, giving one birth, and the remaining 0.6 makes 2.2 in the next update,
            // giving two.
            if (e->oneShot_)
                s->particlesToEmit = s->emissionRate * 1000;
            else
                s->particlesToEmit += dt * s->emissionRate;
            // NaN has to go as well, since every later sum with it would be NaN and the type would
            // never emit again.
            if (!std::isfinite(s->particlesToEmit)) s->particlesToEmit = 0;  // an endless count would hang
            while ((s = settings()) && s->particlesToEmit >= 1 && !e->deleted_) {
                // Counted down before the birth, because s may no longer be valid after it.
                s->particlesToEmit -= 1;
                birth(rt, T, c);
            }
            // Checked after the births, so the update that passes the end still emits for its
            // whole dt. A one-shot type is done after its single burst, whatever its duration.
            if ((s = settings()) && (s->endTime < t || e->oneShot_)) s->active = false;
        }
        // A deleted emitter has no settings left and would look finished below, where a looping
        // one would be started again.
        if (e->deleted_) continue;

        // A type still waiting for its delay counts as active and keeps the emitter running. With
        // no types attached the answer is false, so such an emitter stops in its first pass unless
        // it loops.
        const bool anyActive = std::any_of(e->settings_.begin(), e->settings_.end(),
                                           [](const EmissionSettings& s) { return s.active; });
        if (!anyActive) {
            // Looping comes first: autoDestroy_ has no effect while loop_ is set.
            if (e->loop_) {
                startEmitter(*e, t);
            } else {
                stopEmitter(*e);
                if (e->autoDestroy_) deleteEmitter(e->emitterName_);
            }
        }
    }
}

// ---------------------------------------------------------------------- emitter options

void VXParticles::DefineEmissionShape(const std::string& emitterName, const std::vector<double>& list,
                                      bool useEmitterRotation, bool cornersOnly, bool showLines) {
    ParticleEmitter* e = findEmitter(emitterName);
    if (!e) {
        say("!!! Particles.AddCustomEmissionShape(): EMITTER " + inQuotes(emitterName) + " NOT FOUND!");
        return;
    }
    // A second definition replaces the first; the old shape's display objects leave the emitter
    // with it.
    if (e->shape_) e->shape_->removeSelf();
    auto shape = EmissionShape::create(useEmitterRotation, cornersOnly);
    shape->setName("Shape");
    e->insert(shape);
    display::GroupRef holder = shape;
    double before = 0;
    // Reads pairs and ignores a length without an angle at the end. A list with fewer than two
    // numbers gives a shape without segments.
    for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
        auto segment = ShapeSegment::create(list[i], list[i + 1]);
        // Each starts where the one before ends, turned relative to it so that every angle counts
        // from the emitter's x axis.
        if (!shape->segments_.empty()) segment->setPosition(shape->segments_.back()->myWidth(), 0);
        // The segments are nested, each a child of the one before, so rotations add up and the
        // difference is what remains to turn. The list 100, 0, 50, 90, 100, 180 gives rotations of
        // 0, 90 and 90, and segments ending at (100, 0), (100, 50) and (0, 50).
        segment->setRotation(segment->myAngle() - before);
        before = segment->myAngle();
        if (showLines) {
            // Drawn along the segment's own x axis, so the nesting alone brings it into place.
            // Without lines, the segments are empty groups that only carry position and rotation.
            auto line = display::Line::create(0, 0, segment->myWidth(), 0);
            line->setStrokeColor(255, 255, 0);
            segment->insert(line);
        }
        holder->insert(segment);
        shape->segments_.push_back(segment);
        holder = segment;
    }
    e->shape_ = shape;
    trace("--> Particles.AddCustomEmissionShape(): ADDED EMISSION SHAPE TO EMITTER " + inQuotes(emitterName));
}

void VXParticles::DeleteEmissionShape(const std::string& emitterName) {
    ParticleEmitter* e = findEmitter(emitterName);
    if (!e) {
        say("!!! Particles.DeleteEmissionShape(): EMITTER " + inQuotes(emitterName) + " NOT FOUND!");
        return;
    }
    if (!e->shape_) return;
    e->shape_->removeSelf();
    e->shape_.reset();
    trace("--> Particles.DeleteEmissionShape(): REMOVED EMISSION SHAPE FROM EMITTER " +
          inQuotes(emitterName));
}

void VXParticles::SetEmitterScale(const std::string& emitterName, double scale) {
    ParticleEmitter* e = findEmitter(emitterName);
    if (!e) {
        say("!!! Particles.SetEmitterScale(): COULD NOT FIND EMITTER " + inQuotes(emitterName));
        return;
    }
    // Stored apart from the display scale: births take scale_ from here, while setScale resizes
    // what is inside the emitter, such as its marker and shape.
    e->scale_ = scale;
    e->setScale(scale, scale);
}

std::optional<double> VXParticles::GetEmitterScale(const std::string& emitterName) {
    ParticleEmitter* e = findEmitter(emitterName);
    if (!e) {
        say("!!! Particles.GetEmitterScale(): COULD NOT FIND EMITTER " + inQuotes(emitterName));
        return std::nullopt;
    }
    return e->scale_;
}

void VXParticles::SetEmitterListener(const std::string& emitterName,
                                     platform::EventDispatcher::Listener listener) {
    ParticleEmitter* e = findEmitter(emitterName);
    if (!e) {
        say("!!! Particles.SetEmitterListener(): COULD NOT FIND EMITTER " + inQuotes(emitterName));
        return;
    }
    // Ends the earlier subscription first, so an emitter has at most one kill listener and an
    // empty listener simply leaves none.
    e->listener_.reset();
    if (listener)
        e->listener_ =
            Runtime::current().events().addEventListener(kParticleKilledEvent, std::move(listener));
}

// Forgets the sound but does not stop a channel already playing; that is up to stopEmitter, and
// only while soundAutoStop_ is still set.
void VXParticles::removeEmitterSound(ParticleEmitter& e) {
    e.sound_.reset();
    e.soundProperties_.reset();
    e.soundAutoStop_ = false;
    e.soundDelay_ = 0;
    trace("--> Particles.SetEmitterSound(): REMOVED SOUND FROM EMITTER " + inQuotes(e.emitterName_) + ".");
}

void VXParticles::SetEmitterSound(const std::string& emitterName,
                                  std::shared_ptr<platform::audio::Sound> sound, double delay,
                                  std::optional<bool> autoStop, TableRef properties) {
    ParticleEmitter* e = findEmitter(emitterName);
    // One message covers both cases. A delay passed alone, without a sound, does not count as a
    // missing sound and goes on to the removal below.
    if (!e || (!sound && (autoStop.has_value() || properties))) {
        say("!!! Particles.SetEmitterSound(): COULD NOT FIND EMITTER " + inQuotes(emitterName) +
            " OR MISSING SOUND ID.");
        return;
    }
    if (!sound) {
        removeEmitterSound(*e);
        return;
    }
    e->sound_ = std::move(sound);
    // The defaults stand in for a missing table, not for missing keys: with a table that holds
    // only duration, playEmitterSound uses 0 for channel, loops and fadeIn.
    e->soundProperties_ =
        properties ? properties : Table::record({{"channel", 1}, {"loops", 1}, {"fadeIn", 1000}});
    // soundChannel_ is not reset here, so a sound set after one has been played in this run waits
    // for the next start.
    e->soundDelay_ = delay;
    e->soundAutoStop_ = autoStop.value_or(false);
    trace("--> Particles.SetEmitterSound(): ATTACHED SOUND TO EMITTER " + inQuotes(emitterName) + ".");
}

void VXParticles::playEmitterSound(ParticleEmitter& e, double t) {
    // Plays once per run, in the first active pass after the delay: started at 1000 with a delay
    // of 500, the sound begins at the first update later than 1500. The delay counts from the
    // emitter's start, not from that of its types.
    if (!e.sound_ || e.soundChannel_ != 0 || !(t - e.startTime_ > e.soundDelay_)) return;
    auto& audio = Runtime::current().audio();
    const TableRef& props = e.soundProperties_;
    platform::audio::PlayOptions options;
    options.channel = static_cast<int>(props->get("channel").numberOr(0));
    options.loops = static_cast<int>(props->get("loops").numberOr(0));
    options.fadeInMs = props->get("fadeIn").numberOr(0);
    options.durationMs = props->get("duration").numberOr(-1);
    // A fixed channel is cut off first, even if another emitter's sound is playing on it.
    if (options.channel > 0) audio.stop(options.channel);
    e.soundChannel_ = audio.play(e.sound_, options);
}

void VXParticles::DetachParticleTypes(const std::string& emitterName, const std::string& typeName,
                                      bool keepSound) {
    ParticleEmitter* e = findEmitter(emitterName);
    if (!e) {
        say("!!! Particles.RemoveParticleType(): EMITTER " + inQuotes(emitterName) + " NOT FOUND.");
        return;
    }
    // Stops the whole emitter even if other types stay attached. It must come before the sound is
    // removed, since removal clears the soundAutoStop_ flag by which stopEmitter decides whether
    // to silence the channel.
    stopEmitter(*e);
    if (!keepSound) removeEmitterSound(*e);
    std::size_t detached = 0;
    if (typeName.empty()) {
        // Counted before the clear, for the trace below.
        detached = e->settings_.size();
        e->settings_.clear();
    } else {
        auto& v = e->settings_;
        auto it =
            std::remove_if(v.begin(), v.end(), [&](const EmissionSettings& s) { return s.name == typeName; });
        detached = static_cast<std::size_t>(v.end() - it);
        v.erase(it, v.end());
    }
    trace("--> Particles.RemoveParticleType(): REMOVED " + count(static_cast<double>(detached)) +
          " PARTICLE TYPE(S) FROM EMITTER " + inQuotes(emitterName) + ".");
}

// Prints through say and not trace, so the list appears with debug off too.
void VXParticles::ListEmitters() {
    const std::string rule(27, '-');
    say("");
    say(rule);
    say(count(static_cast<double>(typeIndex_.size())) + " PARTICLE TYPES:");
    for (const auto& name : typeIndex_) say("- " + inQuotes(name));
    say("");
    say(count(static_cast<double>(emitterIndex_.size())) + " EMITTERS:");
    for (const auto& name : emitterIndex_) {
        say("");
        say("EMITTER: " + inQuotes(name));
        if (const ParticleEmitter* e = findEmitter(name))
            for (const auto& s : e->settings_) say("|-" + s.name);
    }
    say(rule);
    say("");
}

void VXParticles::SetEmitterColor(double r, double g, double b) {
    gEmitterColorR_ = r;
    gEmitterColorG_ = g;
    gEmitterColorB_ = b;
    // Repaints the markers that exist; emitters created later take the stored colour when
    // CreateEmitter draws theirs.
    for (const auto& name : emitterIndex_)
        if (ParticleEmitter* e = findEmitter(name)) drawMarker(*e);
}

}  // namespace vxlibrary
