/*
 * Turns clock time into a step count, and the step count into a frame of the current sequence.
 * While playing, an "enterFrame" listener feeds onFrame, which divides the run time by
 * frameDuration, folds the step into a pass through positionAt, shows that frame and then
 * dispatches one event. elapsedBefore_ and lastStep_ hold the same place in the run as time and as
 * steps, so setSequence, setFrame and a replay after the end set both. Steps count from 0,
 * positions from 1.
 */
#include "platform/display/Sprite.hpp"

#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"

namespace platform::display {

namespace {
// make_shared cannot reach Sprite's protected constructor; this derived type's own constructor
// can.
struct MakeSprite : Sprite {};
}  // namespace

std::shared_ptr<Sprite> Sprite::create(ImageSheetRef sheet, std::vector<SpriteSequence> sequences) {
    if (!sheet) {
        warn("Sprite", "create", "no image sheet");
        return nullptr;
    }
    if (sequences.empty()) {
        warn("Sprite", "create", "no sequences");
        return nullptr;
    }
    auto sprite = std::make_shared<MakeSprite>();
    sprite->setSheet(sheet, true);
    for (auto& s : sequences) {
        Sequence q;
        q.name = std::move(s.name);
        if (!s.frames.empty()) {
            for (int f : s.frames)
                if (sheet->frame(f)) q.frames.push_back(f);
        } else {
            for (const auto& n : s.frameNames)
                if (auto f = sheet->frameNumber(n)) q.frames.push_back(*f);
        }
        // A NaN, infinite or negative time becomes 0, which frameDuration turns into one display
        // frame a step.
        q.time = std::isfinite(s.time) ? std::max(0.0, s.time) : 0;
        q.loopCount = std::max(0, s.loopCount);
        q.direction = s.loopDirection;
        sprite->sequences_.push_back(std::move(q));
    }
    sprite->show(sprite->numFrames() > 0 ? 1 : 0);
    return sprite;
}

Sprite::~Sprite() = default;

const std::string& Sprite::sequence() const {
    return current().name;
}

int Sprite::numFrames() const {
    return static_cast<int>(current().frames.size());
}

double Sprite::frameDuration() const {
    const int n = numFrames();
    if (current().time > 0 && n > 0) return current().time / n;
    return Runtime::hasCurrent() ? Runtime::current().frameMs() : 1000.0 / 60;
}

// A bounce leaves out both end frames on its way back: four frames make a pass of 6, shown as 1 2
// 3 4 3 2. The result is 0 only without frames, and play() refuses to start then, so onFrame never
// divides by zero.
int Sprite::passLength() const {
    const int n = numFrames();
    if (current().direction == LoopDirection::Forward || n <= 1) return n;
    return 2 * n - 2;
}

int Sprite::positionAt(long long step) const {
    const int n = numFrames();
    const long long k = step % passLength();
    // With four frames bouncing, k = 4 gives 8 - 1 - 4 = 3 and k = 5 gives 2.
    return static_cast<int>(k < n ? k + 1 : 2 * n - 1 - k);
}

void Sprite::show(int position) {
    position_ = position;
    if (position <= 0) {
        showNothing();
        return;
    }
    showFrame(current().frames[static_cast<std::size_t>(position - 1)]);
}

void Sprite::setSequence(std::string_view name) {
    for (std::size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].name != name) continue;
        playing_ = false;
        frames_.reset();
        current_ = i;
        ended_ = false;
        elapsedBefore_ = 0;
        lastStep_ = 0;
        show(numFrames() > 0 ? 1 : 0);
        return;
    }
    warn("Sprite", "setSequence", "no sequence named \"" + std::string(name) + "\"");
}

void Sprite::setFrame(int position) {
    const int n = numFrames();
    // Leaves before the clamp, whose upper bound must not be below its lower one.
    if (n == 0) return;
    position = std::clamp(position, 1, n);
    ended_ = false;
    // Places the run as if it had just reached this frame in its first pass: position 3 at 100 ms
    // a frame means 200 ms and step 2. Passes already played no longer count toward loopCount.
    elapsedBefore_ = (position - 1) * frameDuration();
    lastStep_ = position - 1;
    if (playing_) playStart_ = Runtime::current().clock().nowMs();
    show(position);
}

void Sprite::play() {
    if (playing_ || numFrames() == 0) return;
    if (!Runtime::hasCurrent()) {
        warn("Sprite", "play", "no runtime to play on");
        return;
    }
    if (ended_) {
        ended_ = false;
        elapsedBefore_ = 0;
        lastStep_ = 0;
        show(1);
    }
    const bool fromStart = elapsedBefore_ == 0 && lastStep_ == 0;
    playStart_ = Runtime::current().clock().nowMs();
    playing_ = true;
    listen();
    // Comes last, so that a listener calling pause() finds a running sprite to stop.
    if (fromStart) dispatch("began");
}

void Sprite::pause() {
    if (!playing_) return;
    elapsedBefore_ += Runtime::current().clock().nowMs() - playStart_;
    playing_ = false;
    frames_.reset();
}

void Sprite::listen() {
    // Held weakly, so that the listener does not itself keep the sprite alive.
    std::weak_ptr<Sprite> weak = std::static_pointer_cast<Sprite>(self());
    frames_ = Runtime::current().events().addEventListener("enterFrame", [weak](const TableRef& event) {
        if (auto s = weak.lock()) {
            const Value time = event->get("time");
            s->onFrame(time.isNumber() ? time.asNumber() : Runtime::current().clock().nowMs());
        }
        return false;
    });
}

void Sprite::onFrame(double now) {
    if (!playing_) return;
    const double elapsed = elapsedBefore_ + (now - playStart_);
    // Capped so that a vanishing frame time cannot overflow the count.
    const long long step =
        static_cast<long long>(std::clamp(std::floor(elapsed / frameDuration() + 1e-6), 0.0, 1e15));
    // Several steps may have gone by since the last call; only the latest is shown and reported.
    if (step <= lastStep_) return;
    const int pass = passLength();
    const bool newPass = step / pass > lastStep_ / pass;
    lastStep_ = step;
    // Two passes of four forward frames end at step 8.
    if (current().loopCount > 0 && step >= static_cast<long long>(pass) * current().loopCount) {
        // The run is closed before "ended" goes out, so a listener can call play() to start over.
        playing_ = false;
        ended_ = true;
        frames_.reset();
        show(current().direction == LoopDirection::Forward ? numFrames() : 1);
        dispatch("ended");
        return;
    }
    show(positionAt(step));
    dispatch(newPass ? "loop" : "next");
}

void Sprite::dispatch(const char* phase) {
    // The listener may change or drop the sprite: keep it alive for the call.
    auto keep = self();
    events().dispatchEvent(makeEvent(
        "sprite",
        {{"phase", phase}, {"target", Value(keep)}, {"sequence", current().name}, {"frame", position_}}));
}

std::optional<double> Sprite::property(std::string_view name) const {
    if (name == "frame") return position_;
    return Image::property(name);
}

}  // namespace platform::display
