#pragma once

// A frame-animated image: frames of one image sheet played in named sequences. A sequence lists
// sheet frames (by number from 1, or by name: names the sheet lacks are left out), the time of
// one pass in milliseconds, how many passes it plays (0 for no end) and its direction: "forward"
// plays 1..n and starts again at 1, "bounce" plays 1..n..2 and back at 1, ending on the first
// frame. Each frame shows for time / n (one display frame when the time is 0).
//
// The sprite reports "sprite" events to its own listeners: {name = "sprite", phase, target,
// sequence, frame}, phase "began" when play starts a run from its first frame, "next" when the
// frame changes within a pass, "loop" when a pass ends and the next begins, "ended" when the last
// pass ends (the sprite then stops). It plays on the current runtime's frames while playing.
//
// Like any image of a sheet frame it draws a trimmed frame inside its canvas; it reports the
// frame's stored size.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/display/Image.hpp"

namespace platform::display {

enum class LoopDirection { Forward, Bounce };

struct SpriteSequence {
    std::string name;
    std::vector<int> frames;              // sheet frame numbers from 1
    std::vector<std::string> frameNames;  // used when frames is empty
    double time = 0;                      // ms for one pass
    int loopCount = 0;                    // passes; 0 for no end
    LoopDirection loopDirection = LoopDirection::Forward;
};

class Sprite : public Image {
  public:
    // Shows the first sequence's first frame, not playing. Nothing, with a warning, without a
    // sheet or sequences. Frame numbers the sheet lacks are left out like unknown names.
    static std::shared_ptr<Sprite> create(ImageSheetRef sheet, std::vector<SpriteSequence> sequences);
    ~Sprite() override;

    std::string typeName() const override { return "sprite"; }

    const std::string& sequence() const;
    // The frame's position in the sequence, from 1 (0 for a sequence without frames).
    int frame() const { return position_; }
    int numFrames() const;
    bool isPlaying() const { return playing_; }

    // Switches to the sequence of that name at its first frame and stops; an unknown name warns
    // and changes nothing.
    void setSequence(std::string_view name);
    // Shows the frame at that position of the sequence (kept within 1..n); playing goes on from it.
    void setFrame(int position);
    // Plays from where it stands; after the end, again from the first frame.
    void play();
    void pause();

    // Adds "frame" (read only).
    std::optional<double> property(std::string_view name) const override;

  protected:
    Sprite() = default;

  private:
    struct Sequence {
        std::string name;
        std::vector<int> frames;
        double time = 0;
        int loopCount = 0;
        LoopDirection direction = LoopDirection::Forward;
    };
    const Sequence& current() const { return sequences_[current_]; }
    double frameDuration() const;
    int passLength() const;
    int positionAt(long long step) const;
    void show(int position);
    void onFrame(double now);
    void dispatch(const char* phase);
    void listen();

    std::vector<Sequence> sequences_;
    std::size_t current_ = 0;
    int position_ = 0;
    bool playing_ = false;
    bool ended_ = false;
    // Run time before the current play, and where the current play started on the frame clock.
    double elapsedBefore_ = 0;
    double playStart_ = 0;
    long long lastStep_ = 0;
    Subscription frames_;
};

}  // namespace platform::display
