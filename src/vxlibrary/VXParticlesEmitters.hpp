#pragma once

// Emitters of the particle engine: display groups that give birth to particles of the types
// attached to them. The group's position is the emission point in its parent's coordinates, its
// rotation the emitter's direction, its opacity a factor each particle takes at birth, and its
// visibility shows the marker and the lines of a custom shape (particles show either way; they
// live in the emitter's parent, not in the emitter).

#include <memory>
#include <string>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Line.hpp"

namespace vxlibrary {

// How one attached type is emitted. Times are the engine's (clock less the frozen time), rates
// particles per millisecond.
struct EmissionSettings {
    std::string name;
    double emissionRate = 0;
    double delay = 0;
    double duration = 0;
    double startTime = 0;
    double endTime = 0;
    double particlesToEmit = 0;  // a fractional count carried from update to update
    bool active = false;
};

// One segment of a custom emission shape: a group that starts where the segment before it ends,
// turned so that its x axis runs along the segment.
class ShapeSegment : public platform::display::Group {
  public:
    static std::shared_ptr<ShapeSegment> create(double width, double angle);
    double myWidth() const { return myWidth_; }
    // Degrees clockwise from the emitter's x axis.
    double myAngle() const { return myAngle_; }

  protected:
    ShapeSegment() = default;

  private:
    double myWidth_ = 0;
    double myAngle_ = 0;
};

// A custom emission shape: segments in order, nested each inside the one before.
class EmissionShape : public platform::display::Group {
  public:
    static std::shared_ptr<EmissionShape> create(bool useEmitterRotation, bool cornersOnly);
    const std::vector<std::shared_ptr<ShapeSegment>>& Segments() const { return segments_; }
    bool useEmitterRotation() const { return useEmitterRotation_; }
    bool cornersOnly() const { return cornersOnly_; }

  protected:
    EmissionShape() = default;

  private:
    friend class VXParticles;
    std::vector<std::shared_ptr<ShapeSegment>> segments_;
    bool useEmitterRotation_ = false;
    bool cornersOnly_ = false;
};

class ParticleEmitter : public platform::display::Group {
  public:
    static std::shared_ptr<ParticleEmitter> create(const std::string& name);

    const std::string& emitterName() const { return emitterName_; }
    bool active() const { return active_; }
    double startTime() const { return startTime_; }
    bool oneShot() const { return oneShot_; }
    bool loop() const { return loop_; }
    bool autoDestroy() const { return autoDestroy_; }
    double scale() const { return scale_; }
    // The attached types in order of attaching, with their settings.
    const std::vector<EmissionSettings>& PTypeSettings() const { return settings_; }
    const EmissionSettings* settingsOf(const std::string& typeName) const;
    std::shared_ptr<platform::display::DisplayObject> FollowObject() const { return follow_.lock(); }
    bool followRotation() const { return followRotation_; }
    double followRotationOffset() const { return followRotationOffset_; }
    double followXOff() const { return followXOff_; }
    double followYOff() const { return followYOff_; }
    bool hasListener() const { return listener_.active(); }
    const std::shared_ptr<platform::audio::Sound>& Sound() const { return sound_; }
    const platform::TableRef& SoundProperties() const { return soundProperties_; }
    double soundDelay() const { return soundDelay_; }
    bool soundAutoStop() const { return soundAutoStop_; }
    int soundChannel() const { return soundChannel_; }
    const std::shared_ptr<EmissionShape>& Shape() const { return shape_; }
    const std::shared_ptr<platform::display::Line>& Arrow() const { return arrow_; }

  protected:
    ParticleEmitter() = default;

  private:
    friend class VXParticles;
    EmissionSettings* settingsOf(const std::string& typeName);

    std::string emitterName_;
    bool active_ = false;
    double startTime_ = 0;
    bool oneShot_ = false;
    bool loop_ = false;
    bool autoDestroy_ = false;
    double scale_ = 1;
    std::vector<EmissionSettings> settings_;
    // The caller keeps a followed object on the display while it is followed; a weak link
    // still ends the following safely when it does not.
    std::weak_ptr<platform::display::DisplayObject> follow_;
    bool following_ = false;
    bool followRotation_ = false;
    double followRotationOffset_ = 0, followXOff_ = 0, followYOff_ = 0;
    // The kill listener's registration on the platform-global "particleKilled" events.
    platform::Subscription listener_;
    std::shared_ptr<platform::audio::Sound> sound_;
    platform::TableRef soundProperties_;
    double soundDelay_ = 0;
    bool soundAutoStop_ = false;
    int soundChannel_ = 0;
    std::shared_ptr<EmissionShape> shape_;
    std::shared_ptr<platform::display::Line> arrow_;
    bool deleted_ = false;
};

}  // namespace vxlibrary
