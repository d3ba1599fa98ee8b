/*
 * Plays a skeleton's animations on numbered tracks and turns their keys into bone and slot values.
 * setAnimation() and addAnimation() put entries on a track, update() moves their times on and
 * starts queued ones, and apply() writes the pose, with a replaced entry fading out under its
 * successor through mixingFrom_. Starts, ends, completions and keyed events collect in reports_,
 * and deliver() passes them to the listener after the track work. Ending a cross-fade takes both
 * calls: apply() marks it done, and a later update() drops the old entry.
 */
#include "platform/skeleton/AnimationState.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/LibraryError.hpp"

namespace platform::skeleton {

namespace {

constexpr const char* kModule = "AnimationState";
// Loops reported in one update at most (a huge step reports only its last loops).
constexpr double kMaxLoopsReported = 1000;
// Cross-fades kept under one another; older ones are let go.
constexpr int kMaxMixDepth = 8;

// The span a time lies in: the index of the last key at or before it (0 before the first).
template <class Key>
std::size_t spanOf(const std::vector<Key>& keys, double time) {
    // The binary search needs the keys sorted by time. With keys at 0, 0.5 and 1, time 0.2 gives
    // index 0 and time 0.5 gives index 1.
    auto it =
        std::upper_bound(keys.begin(), keys.end(), time, [](double t, const Key& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

// The eased fraction of the way from key i to key i + 1, or nothing at or past the last key.
template <class Key>
std::optional<double> fraction(const std::vector<Key>& keys, std::size_t i, double time) {
    // A time before the first key also yields nothing, so callers hold the first key's value there
    // just as they hold the last key's at the end.
    if (i + 1 >= keys.size() || time < keys[i].time) return std::nullopt;
    const double span = keys[i + 1].time - keys[i].time;
    if (span <= 0) return std::nullopt;
    return keys[i].curve.at((time - keys[i].time) / span);
}

double lerp(double a, double b, double f) {
    return a + (b - a) * f;
}

double mixAngle(double from, double to, double alpha) {
    // Returns the target itself, so a full-weight rotation keeps its whole turns and is not
    // reduced to the nearest equivalent angle.
    if (alpha >= 1) return to;
    // The remainder lies between -180 and 180, so the blend takes the shorter way round: from 350
    // to 10 the difference is 20, and halfway gives 360.
    double diff = std::remainder(to - from, 360.0);
    return from + diff * alpha;
}

display::Color mixColor(const display::Color& a, const display::Color& b, double f) {
    return display::Color::rgba(lerp(a.r, b.r, f), lerp(a.g, b.g, f), lerp(a.b, b.b, f), lerp(a.a, b.a, f));
}

const std::optional<std::string>& attachmentAt(const std::vector<AttachmentKey>& keys, double time) {
    // Indexes without a check, so keys must not be empty; applyAnimation() tests that first.
    return keys[spanOf(keys, time)].key;
}

// Keys are relative to the setup pose: rotation and translation add to it, scale multiplies it.
// The result is blended from what the skeleton holds now, so earlier applications show through
// when alpha is below 1. With setup x 10, key 4, current x 20 and alpha 0.25, the target is 14 and
// x becomes 18.5.
void applyAnimation(Skeleton& skeleton, const AnimationData& anim, double time, double alpha) {
    if (alpha <= 0) return;
    auto& bones = skeleton.bones();
    for (const auto& tl : anim.bones) {
        Bone& b = bones[static_cast<std::size_t>(tl.bone)];
        const BoneData& setup = *b.data;
        if (!tl.rotate.empty())
            b.rotation = mixAngle(b.rotation, setup.rotation + rotateAt(tl.rotate, time), alpha);
        if (!tl.translate.empty()) {
            auto [x, y] = pairAt(tl.translate, time);
            b.x = alpha >= 1 ? setup.x + x : lerp(b.x, setup.x + x, alpha);
            b.y = alpha >= 1 ? setup.y + y : lerp(b.y, setup.y + y, alpha);
        }
        if (!tl.scale.empty()) {
            auto [x, y] = pairAt(tl.scale, time);
            b.scaleX = alpha >= 1 ? setup.scaleX * x : lerp(b.scaleX, setup.scaleX * x, alpha);
            b.scaleY = alpha >= 1 ? setup.scaleY * y : lerp(b.scaleY, setup.scaleY * y, alpha);
        }
    }
    auto& slots = skeleton.slots();
    for (const auto& tl : anim.slots) {
        Slot& s = slots[static_cast<std::size_t>(tl.slot)];
        // An attachment cannot be blended, so it switches once the weight reaches one half.
        if (!tl.attachment.empty() && alpha >= 0.5)
            skeleton.setAttachment(tl.slot, attachmentAt(tl.attachment, time));
        if (!tl.color.empty()) s.color = mixColor(s.color, colorAt(tl.color, time), std::min(alpha, 1.0));
    }
}

// What the old animation of a cross-fade keys and the new one does not goes back to the setup pose.
void fadeToSetup(Skeleton& skeleton, const AnimationData& from, const AnimationData& to, double alpha) {
    // Runs after the new animation has been applied, and handles each channel separately: if both
    // animations rotate a bone but only the old one moves it, just the position returns to setup.
    if (alpha <= 0) return;
    auto& bones = skeleton.bones();
    for (const auto& tl : from.bones) {
        auto other =
            std::find_if(to.bones.begin(), to.bones.end(), [&](const auto& o) { return o.bone == tl.bone; });
        const bool rotate = other == to.bones.end() || other->rotate.empty();
        const bool translate = other == to.bones.end() || other->translate.empty();
        const bool scale = other == to.bones.end() || other->scale.empty();
        Bone& b = bones[static_cast<std::size_t>(tl.bone)];
        const BoneData& setup = *b.data;
        if (rotate && !tl.rotate.empty()) b.rotation = mixAngle(b.rotation, setup.rotation, alpha);
        if (translate && !tl.translate.empty()) {
            b.x = lerp(b.x, setup.x, std::min(alpha, 1.0));
            b.y = lerp(b.y, setup.y, std::min(alpha, 1.0));
        }
        if (scale && !tl.scale.empty()) {
            b.scaleX = lerp(b.scaleX, setup.scaleX, std::min(alpha, 1.0));
            b.scaleY = lerp(b.scaleY, setup.scaleY, std::min(alpha, 1.0));
        }
    }
    auto& slots = skeleton.slots();
    for (const auto& tl : from.slots) {
        auto other =
            std::find_if(to.slots.begin(), to.slots.end(), [&](const auto& o) { return o.slot == tl.slot; });
        Slot& s = slots[static_cast<std::size_t>(tl.slot)];
        // The same one-half threshold as in applyAnimation(), here restoring the setup attachment.
        if ((other == to.slots.end() || other->attachment.empty()) && !tl.attachment.empty() && alpha >= 0.5)
            skeleton.setAttachment(tl.slot, s.data->attachment);
        if ((other == to.slots.end() || other->color.empty()) && !tl.color.empty())
            s.color = mixColor(s.color, s.data->color, std::min(alpha, 1.0));
    }
}

}  // namespace

// ---------------------------------------------------------------- timelines

double rotateAt(const std::vector<RotateKey>& keys, double time) {
    if (keys.empty()) return 0;
    const std::size_t i = spanOf(keys, time);
    auto f = fraction(keys, i, time);
    // Angles between keys are interpolated plainly, not by the shorter way, so keys of 0 and 720
    // make two full turns.
    return f ? lerp(keys[i].angle, keys[i + 1].angle, *f) : keys[i].angle;
}

std::pair<double, double> pairAt(const std::vector<PairKey>& keys, double time) {
    if (keys.empty()) return {0, 0};
    const std::size_t i = spanOf(keys, time);
    auto f = fraction(keys, i, time);
    if (!f) return {keys[i].x, keys[i].y};
    return {lerp(keys[i].x, keys[i + 1].x, *f), lerp(keys[i].y, keys[i + 1].y, *f)};
}

display::Color colorAt(const std::vector<ColorKey>& keys, double time) {
    if (keys.empty()) return {};
    const std::size_t i = spanOf(keys, time);
    auto f = fraction(keys, i, time);
    return f ? mixColor(keys[i].color, keys[i + 1].color, *f) : keys[i].color;
}

// ---------------------------------------------------------------- mixes

AnimationStateData::AnimationStateData(SkeletonDataRef data) : data_(std::move(data)) {
    if (!data_) raise("AnimationStateData", "new", "no skeleton data");
}

void AnimationStateData::setMix(const std::string& from, const std::string& to, double seconds) {
    const AnimationData* a = data_->findAnimation(from);
    const AnimationData* b = data_->findAnimation(to);
    if (!a) raise("AnimationStateData", "setMix", "unknown animation '" + from + "'");
    if (!b) raise("AnimationStateData", "setMix", "unknown animation '" + to + "'");
    // The pair is ordered, so a mix from a to b says nothing about b to a. A negative or
    // non-finite time is stored as 0, which still overrides defaultMix and makes the change a cut.
    mixes_[{a, b}] = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

double AnimationStateData::mix(const AnimationData* from, const AnimationData* to) const {
    auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix : it->second;
}

// ---------------------------------------------------------------- entries

double TrackEntry::animationTime() const {
    const double d = animation_->duration;
    // A looping entry wraps: with duration 2, track time 5 gives 1, and exactly 2 gives 0. The
    // zero-duration case avoids fmod by zero.
    if (loop_) return d > 0 ? std::fmod(time_, d) : 0;
    // Without looping, the last pose is held once the time passes the duration.
    return std::min(time_, d);
}

// ---------------------------------------------------------------- the state

AnimationState::AnimationState(std::shared_ptr<const AnimationStateData> data) : data_(std::move(data)) {
    if (!data_) raise(kModule, "new", "no animation-state data");
}

AnimationState::Track& AnimationState::track(int index, const char* operation) {
    if (index < 0 || index >= kMaxTracks)
        raise(kModule, operation,
              "track " + std::to_string(index) + " is not between 0 and " + std::to_string(kMaxTracks - 1));
    // Tracks are created on first use, so using index 3 also creates empty tracks below it.
    if (static_cast<std::size_t>(index) >= tracks_.size())
        tracks_.resize(static_cast<std::size_t>(index) + 1);
    return tracks_[static_cast<std::size_t>(index)];
}

std::shared_ptr<TrackEntry> AnimationState::make(int index, const std::string& animation, bool loop,
                                                 const char* operation) {
    const AnimationData* anim = data_->skeletonData()->findAnimation(animation);
    if (!anim) raise(kModule, operation, "unknown animation '" + animation + "'");
    auto entry = std::make_shared<TrackEntry>();
    entry->animation_ = anim;
    entry->track_ = index;
    entry->loop_ = loop;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::current(int index) const {
    // Looking at a track that does not exist yet neither creates it nor raises an error.
    if (index < 0 || static_cast<std::size_t>(index) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<std::size_t>(index)].current;
}

std::size_t AnimationState::queued(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= tracks_.size()) return 0;
    return tracks_[static_cast<std::size_t>(index)].queue.size();
}

// The entry takes the track over; the one it replaces ends and fades out under it.
void AnimationState::begin(int index, std::shared_ptr<TrackEntry> entry) {
    Track& t = tracks_[static_cast<std::size_t>(index)];
    if (auto old = std::move(t.current)) {
        // The end of the old entry is queued before the start of the new one, and the report
        // shares ownership, so the entry survives until the listener has heard of it. Callers of
        // begin() are responsible for deliver().
        reports_.push_back({Report::Kind::End, old, index, 0, {}});
        entry->mixDuration_ = data_->mix(old->animation_, entry->animation_);
        // Fades under fades: the oldest are let go past a depth.
        int depth = 0;
        // Counts from the replaced entry, which is depth 1; the eighth loses whatever lies below
        // it, which frees the rest of the chain.
        for (TrackEntry* e = old.get(); e; e = e->mixingFrom_.get())
            if (++depth >= kMaxMixDepth) e->mixingFrom_.reset();
        entry->mixingFrom_ = std::move(old);
    }
    entry->time_ = 0;
    t.current = entry;
    t.waited = 0;
    reports_.push_back({Report::Kind::Start, entry, index, 0, {}});
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int index, const std::string& animation, bool loop) {
    track(index, "setAnimation");
    // The name is looked up before the queue is cleared, so an unknown animation does not cost the
    // track what it had lined up.
    auto entry = make(index, animation, loop, "setAnimation");
    tracks_[static_cast<std::size_t>(index)].queue.clear();
    begin(index, entry);
    deliver();
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::addAnimation(int index, const std::string& animation, bool loop,
                                                         double delay) {
    Track& t = track(index, "addAnimation");
    auto entry = make(index, animation, loop, "addAnimation");
    if (!std::isfinite(delay)) delay = 0;
    // The new entry is timed against the one it will follow: the last queued, or the playing one
    // when nothing is queued.
    const TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    if (!last) {
        // With nothing to follow, startAt_ is a wait on the empty track, counted by waited; a wait
        // of 0 starts the entry at once.
        entry->startAt_ = std::max(delay, 0.0);
        t.waited = 0;
        t.queue.push_back(entry);
        if (entry->startAt_ == 0) {
            t.queue.pop_front();
            begin(index, entry);
        }
        deliver();
        return entry;
    }
    // A positive delay counts from the start of the entry before. Zero or less counts from its
    // end, less the mix time, so the cross-fade finishes as that entry does.
    if (delay <= 0) {
        const double d = last->animation_->duration;
        // Where the entry before ends, in its own time: the end of the loop it is in when it loops.
        double end = d;
        // Only the playing entry has a position to respect. Looping with duration 2 at time 5, its
        // current loop ends at 2 * (2 + 1) = 6; with a mix of 0.5 and delay 0, the next entry
        // starts at 5.5. A queued entry counts as one pass.
        if (last == t.current.get())
            end = last->loop_ && d > 0 ? d * (std::floor(last->time_ / d) + 1) : std::max(d, last->time_);
        delay += end - data_->mix(last->animation_, entry->animation_);
    }
    entry->startAt_ = std::max(delay, 0.0);
    t.queue.push_back(entry);
    deliver();
    return entry;
}

void AnimationState::clearTrack(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<std::size_t>(index)];
    t.queue.clear();
    t.waited = 0;
    if (auto old = std::move(t.current)) {
        // The fades below go too, without reports of their own: each had its end reported when it
        // was replaced. Queued entries vanish silently, as they never started.
        old->mixingFrom_.reset();
        reports_.push_back({Report::Kind::End, old, index, 0, {}});
    }
    deliver();
}

void AnimationState::clearTracks() {
    // When a listener calls this during a delivery, the flag is already set and must stay set; the
    // delivery under way then takes the new reports.
    const bool outer = !delivering_;
    delivering_ = true;  // one delivery after every track is clear
    for (std::size_t i = 0; i < tracks_.size(); ++i) clearTrack(static_cast<int>(i));
    if (outer) {
        delivering_ = false;
        deliver();
    }
}

void AnimationState::update(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    // A step of 0 is still worth passing on: it reports events keyed at time 0 of an entry that
    // has just begun. Delivery waits until all tracks have moved.
    for (std::size_t i = 0; i < tracks_.size(); ++i) advance(static_cast<int>(i), seconds);
    deliver();
}

void AnimationState::advance(int index, double seconds) {
    Track& t = tracks_[static_cast<std::size_t>(index)];
    if (!t.current) {
        if (t.queue.empty()) return;
        t.waited += seconds;
        if (t.waited < t.queue.front()->startAt_) return;
        // Time beyond the wait goes to the new entry: waiting 1.1 for a start at 1.0 leaves 0.1.
        // It is computed before begin(), which resets waited.
        seconds = t.waited - t.queue.front()->startAt_;
        auto next = t.queue.front();
        t.queue.pop_front();
        begin(index, next);
    }
    // The fading entries move on with the track, and go once faded out and applied so.
    for (TrackEntry* e = t.current.get(); e && e->mixingFrom_; e = e->mixingFrom_.get()) {
        e->mixingFrom_->time_ += seconds;
        e->mixTime_ += seconds;
        // Time alone is not enough. With a mix of 0.2 and a step from 0.15 to 0.3, the last
        // applied pose was three quarters faded, and dropping the old entry now would skip the
        // final return to setup.
        if (e->mixTime_ >= e->mixDuration_ && e->mixDone_) {
            e->mixingFrom_.reset();
            break;
        }
    }
    // Loops because one long step can pass the starts of several queued entries.
    for (;;) {
        TrackEntry& e = *t.current;
        const double to = e.time_ + seconds;
        const double startNext =
            t.queue.empty() ? std::numeric_limits<double>::infinity() : t.queue.front()->startAt_;
        if (to < startNext) {
            reportUpTo(e, to);
            e.time_ = to;
            return;
        }
        // The step is split at the start of the next entry. From 0.9 with a step of 0.3 and a
        // start at 1.0, this entry reports up to 1.0 and the remaining 0.2 goes to the next one.
        reportUpTo(e, startNext);
        e.time_ = startNext;
        seconds = to - startNext;
        auto next = t.queue.front();
        t.queue.pop_front();
        begin(index, next);
        // The new entry's fade counts from its start.
        next->mixingFrom_->time_ += seconds;
        // Only the newest fade needs this remainder; deeper ones received the whole step in the
        // loop above.
        next->mixTime_ += seconds;
    }
}

// Events and completions between where the entry's reports stand and the given track time.
void AnimationState::reportUpTo(TrackEntry& e, double to) {
    const AnimationData& a = *e.animation_;
    const double d = a.duration;
    const double from = e.eventTime_;
    const bool begun = e.eventsBegun_;
    // The range excludes its start and includes its end, so an event on the border of two updates
    // is reported once. The first report includes the start too, or events at time 0 would be
    // lost.
    auto inside = [&](double time) { return (begun ? time > from : time >= from) && time <= to; };
    // The report shares ownership of the entry, which therefore has to be held by a shared_ptr, as
    // make() arranges.
    auto entry = std::static_pointer_cast<TrackEntry>(e.shared_from_this());
    auto event = [&](const EventKey& k) {
        Event ev{&data_->skeletonData()->events[static_cast<std::size_t>(k.event)], k.time, k.intValue,
                 k.floatValue, k.stringValue};
        reports_.push_back({Report::Kind::Event, entry, e.track_, 0, std::move(ev)});
    };
    if (!begun || to > from) {
        // A loop of zero duration is treated as a single pass, which avoids dividing by zero and
        // completes once.
        if (!e.loop_ || d <= 0) {
            for (const auto& k : a.events)
                if (inside(k.time)) event(k);
            if (!e.completed_ && to >= d) {
                e.completed_ = true;
                reports_.push_back({Report::Kind::Complete, entry, e.track_, 1, {}});
            }
        } else {
            // With duration 1, going from 1.8 to 2.3 visits loops 1 and 2: an event keyed at 0.9
            // falls at 1.9, the second completion at 2, and an event keyed at 0.2 at 2.2, in that
            // order.
            double first = std::floor(std::max(from, 0.0) / d);
            const double last = std::floor(to / d);
            first = std::max(first, last - kMaxLoopsReported);
            for (double loop = first; loop <= last; ++loop) {
                for (const auto& k : a.events)
                    if (inside(loop * d + k.time)) event(k);
                const double end = (loop + 1) * d;
                if (inside(end))
                    reports_.push_back(
                        {Report::Kind::Complete, entry, e.track_, static_cast<int>(loop + 1), {}});
            }
        }
    }
    // The mark never moves back, so a time already reported is not reported again.
    e.eventTime_ = std::max(from, to);
    e.eventsBegun_ = true;
}

void AnimationState::apply(Skeleton& skeleton, double weight) {
    // Timelines address bones and slots by index, which only fits a skeleton built from the same
    // data.
    if (skeleton.data() != data_->skeletonData())
        raise(kModule, "apply", "the skeleton is not made from this data");
    // Returning here also leaves mixDone_ unset, so a finished fade stays until an apply with some
    // weight.
    if (!std::isfinite(weight) || weight <= 0) return;
    weight = std::min(weight, 1.0);
    // Tracks go in ascending order, so a higher one is laid over the lower ones.
    for (auto& t : tracks_)
        if (t.current) applyEntry(skeleton, *t.current, weight, 0);
}

void AnimationState::applyEntry(Skeleton& skeleton, TrackEntry& e, double alpha, int depth) {
    if (!e.mixingFrom_ || depth >= kMaxMixDepth) {
        applyAnimation(skeleton, *e.animation_, e.animationTime(), alpha);
        return;
    }
    // The old entry is written first at the full weight, and the new one is then blended over it.
    // With a mix of 0.4 and 0.1 elapsed, part is 0.25; a mix of 0 gives 1 at once.
    applyEntry(skeleton, *e.mixingFrom_, alpha, depth + 1);
    const double part = e.mixDuration_ > 0 ? std::min(1.0, e.mixTime_ / e.mixDuration_) : 1.0;
    applyAnimation(skeleton, *e.animation_, e.animationTime(), alpha * part);
    fadeToSetup(skeleton, *e.mixingFrom_->animation_, *e.animation_, alpha * part);
    // Tells advance() that the fade has been applied at its end and the old entry may be released.
    if (part >= 1) e.mixDone_ = true;
}

void AnimationState::deliver() {
    if (delivering_) return;              // the delivery under way takes what was added
    auto keep = weak_from_this().lock();  // a listener may let the state go
    delivering_ = true;
    // Rechecked after each listener call, since a listener may start or clear animations and so
    // append reports, which are then delivered in order by this same loop.
    while (!reports_.empty()) {
        // Taken off the queue before the call, so reports added by the listener cannot affect the
        // one in hand.
        Report r = std::move(reports_.front());
        reports_.pop_front();
        // Copies: a listener may replace the listener.
        switch (r.kind) {
            case Report::Kind::Start:
                if (auto f = listener_.onStart) f(*r.entry, r.track);
                break;
            case Report::Kind::End:
                if (auto f = listener_.onEnd) f(*r.entry, r.track);
                break;
            case Report::Kind::Complete:
                if (auto f = listener_.onComplete) f(*r.entry, r.track, r.loopCount);
                break;
            case Report::Kind::Event:
                if (auto f = listener_.onEvent) f(*r.entry, r.track, r.event);
                break;
        }
    }
    delivering_ = false;
}

}  // namespace platform::skeleton
