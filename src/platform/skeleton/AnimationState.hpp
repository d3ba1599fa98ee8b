#pragma once

// Playing animations on a skeleton: numbered tracks, each with a current entry and a queue.
//
// - setAnimation plays at once: the queue is dropped (those entries never start), the current entry
//   ends and is faded out over the pair's mix duration while the new one fades in.
// - addAnimation queues. A delay above 0 counts from the start of the entry before it (on an empty
//   track: from now); a delay of 0 or less is added to the moment the entry before it ends (a
//   looping one: the end of the loop it is in), less the pair's mix duration, and never lies before
//   it started.
// - update(seconds) moves every track on and reports, in order: events and completions of the
//   time passed, then an entry's end and the next one's start. Completion comes at every loop's end
//   (its count from 1), once for an entry that does not loop.
// - apply(skeleton, weight) poses the skeleton, tracks in order (a higher track over a lower). Each
//   keyed value goes the weight's part of the way from the skeleton's current value to the
//   animation's; a cross-fade applies the old entry, then the new one with the weight times the
//   part of the mix done, and takes what only the old one keyed back towards the setup pose. An
//   attachment key takes effect where that weight is at least one half. Angles mix the short way.
//   Before a timeline's first key its first key's value holds; after the last, the last.
//
// Reports are delivered after the operation that caused them, one at a time, so a listener may set,
// add and clear animations (what it causes is reported after the reports already waiting).

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Value.hpp"
#include "platform/skeleton/Skeleton.hpp"
#include "platform/skeleton/SkeletonData.hpp"

namespace platform::skeleton {

class AnimationStateData {
  public:
    explicit AnimationStateData(SkeletonDataRef data);
    const SkeletonDataRef& skeletonData() const { return data_; }
    // Seconds; a negative or non-finite duration counts as 0. Raises for an unknown animation.
    void setMix(const std::string& from, const std::string& to, double seconds);
    double mix(const AnimationData* from, const AnimationData* to) const;
    double defaultMix = 0;

  private:
    SkeletonDataRef data_;
    std::map<std::pair<const AnimationData*, const AnimationData*>, double> mixes_;
};

class TrackEntry final : public Object {
  public:
    std::string typeName() const override { return "trackEntry"; }
    const AnimationData& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    int trackIndex() const { return track_; }
    bool loop() const { return loop_; }
    // Seconds since the entry started (negative never: queued entries have not started).
    double trackTime() const { return time_; }
    // Where in the animation it is: the loop's place, or the time held at the end.
    double animationTime() const;
    // The start, relative to the entry before it (or, on an empty track, to the time of queueing).
    double delay() const { return startAt_; }
    double mixDuration() const { return mixDuration_; }
    double mixTime() const { return mixTime_; }
    // The entry being faded out under this one, or null.
    const std::shared_ptr<TrackEntry>& mixingFrom() const { return mixingFrom_; }

  private:
    friend class AnimationState;
    const AnimationData* animation_ = nullptr;
    int track_ = 0;
    bool loop_ = false;
    double startAt_ = 0;
    double time_ = 0;
    double eventTime_ = 0;
    bool eventsBegun_ = false;
    bool completed_ = false;
    double mixDuration_ = 0, mixTime_ = 0;
    bool mixDone_ = false;  // applied once at the full mix: the old entry may go
    std::shared_ptr<TrackEntry> mixingFrom_;
};

struct Event {
    const EventData* data = nullptr;
    double time = 0;  // in the animation
    int intValue = 0;
    double floatValue = 0;
    std::string stringValue;
};

struct AnimationStateListener {
    std::function<void(TrackEntry&entry, int track)> onStart, onEnd;
    std::function<void(TrackEntry& entry, int track, int loopCount)> onComplete;
    std::function<void(TrackEntry& entry, int track, const Event& event)> onEvent;
};

class AnimationState : public std::enable_shared_from_this<AnimationState> {
  public:
    static constexpr int kMaxTracks = 64;

    explicit AnimationState(std::shared_ptr<const AnimationStateData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const std::shared_ptr<const AnimationStateData>& data() const { return data_; }
    void setListener(AnimationStateListener listener) { listener_ = std::move(listener); }

    // Raise for an unknown animation or a track outside 0 .. kMaxTracks - 1.
    std::shared_ptr<TrackEntry> setAnimation(int track, const std::string& animation, bool loop);
    std::shared_ptr<TrackEntry> addAnimation(int track, const std::string& animation, bool loop,
                                             double delay);
    // Ends the current entries (reported) and drops the queues.
    void clearTracks();
    void clearTrack(int track);

    // A negative or non-finite time counts as 0.
    void update(double seconds);
    void apply(Skeleton& skeleton, double weight = 1);

    // The current entry of a track, or null.
    std::shared_ptr<TrackEntry> current(int track) const;
    std::size_t queued(int track) const;

  private:
    struct Track {
        std::shared_ptr<TrackEntry> current;
        std::deque<std::shared_ptr<TrackEntry>> queue;
        double waited = 0;  // on an empty track, since the first entry was queued
    };
    struct Report {
        enum class Kind { Start, End, Complete, Event } kind;
        std::shared_ptr<TrackEntry> entry;
        int track = 0;
        int loopCount = 0;
        Event event;
    };

    Track& track(int index, const char* operation);
    std::shared_ptr<TrackEntry> make(int track, const std::string& animation, bool loop,
                                     const char* operation);
    void begin(int index, std::shared_ptr<TrackEntry> entry);
    void advance(int index, double seconds);
    void reportUpTo(TrackEntry& entry, double to);
    void applyEntry(Skeleton& skeleton, TrackEntry& entry, double alpha, int depth);
    void deliver();

    std::shared_ptr<const AnimationStateData> data_;
    std::vector<Track> tracks_;
    AnimationStateListener listener_;
    std::deque<Report> reports_;
    bool delivering_ = false;
};

// The value of a timeline at a time (exposed for tests).
double rotateAt(const std::vector<RotateKey>& keys, double time);
std::pair<double, double> pairAt(const std::vector<PairKey>& keys, double time);
display::Color colorAt(const std::vector<ColorKey>& keys, double time);

}  // namespace platform::skeleton
