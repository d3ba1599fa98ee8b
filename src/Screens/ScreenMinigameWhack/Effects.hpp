#pragma once

// What a hit leaves on the board: the bubble burst, the red smoke, the star pop, the clock that
// flies off, the bomb that bursts, and the floating score and time labels. Each is a game object on
// the minigame's pause, resume and teardown names: it freezes with the game and goes when the scene
// is left. The bursts and the labels also go at the end of play or when their own time is over.

#include <memory>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Sprite.hpp"
#include "vxlibrary/VXGameObject.hpp"

namespace Screens::ScreenMinigameWhack {

class WhackEffect : public platform::display::Group, public vxlibrary::GameObject {
  public:
    // Inserted into the group at (x, y) and started.
    void startIn(platform::display::Group& layer, double x, double y);

  protected:
    void gameObject_callback(Step step, const platform::Values& arguments) override;
    // The effect's part of the steps; a stop takes it off the screen after onStopped.
    virtual void onStarted() {}
    virtual void onPaused();
    virtual void onResumed();
    virtual void onStopped();
    // Listens to the end of play, which stops the effect.
    void stopAtFinish();
    // A sprite of the game sheet played once, stopping the effect when it ends (or hiding itself).
    std::shared_ptr<platform::display::Sprite> playOnce(std::vector<std::string> frames, double time,
                                                        bool stopsEffect);

    std::shared_ptr<platform::display::Sprite> sprite_;
    platform::Subscription spriteEvents_;
    bool finishListening_ = false;
};

class BallExplosion final : public WhackEffect {
  public:
    static constexpr const char* kBallExplosionTimer = "kBallExplosionTimer";
    static std::shared_ptr<BallExplosion> create();

  private:
    void onStarted() override;
};

class BombExplosion final : public WhackEffect {
  public:
    static std::shared_ptr<BombExplosion> create();
};

class ClockExplosion final : public WhackEffect {
  public:
    static std::shared_ptr<ClockExplosion> create();
};

// The hit clock (or bomb) rises 30, then bursts in stars (or smoke) while growing and fading; it
// stays, invisible, until the scene is left.
class DisappearingClock final : public WhackEffect {
  public:
    static constexpr const char* kDisappearTransition = "kDisappearTransition";
    static constexpr const char* kScaleUpTransition = "kScaleUpTransition";
    static std::shared_ptr<DisappearingClock> create(bool bomb);

  private:
    void onStarted() override;
    void burst();
    bool bomb_ = false;
    platform::display::DisplayObjectRef picture_;
};

// A score ("40") or time ("+5" with its icon) that floats up 42 and fades.
class WhackLabel final : public WhackEffect {
  public:
    static constexpr const char* kLabelTransition = "kLabelTransition";
    // Null for a type that has no label.
    static std::shared_ptr<WhackLabel> create(const std::string& ballType);
    const std::string& text() const { return text_; }
    const std::string& styleName() const { return style_; }

  private:
    void onStarted() override;
    std::string text_, style_;
};

}  // namespace Screens::ScreenMinigameWhack
