#pragma once

// A chimney and what rises out of it. Told to rise by kShowTargetsNotification for its own cell, it
// judges the touches on its mouth, reports a hit (kTargetHitNotification with the type) at most once
// per rising, and kTargetHiddenNotification (j, i) once it is down again. A game object on the
// minigame's pause, resume and teardown names; the end of play (kFinishNotification) takes its touch
// area away, and a target that is up still goes down at the end of its show time.
//
// Drawing order at rest, back to front: lid, rails (the masked mouth holding the content group
// `movable`: pet, clock, bomb, bubble), front rim, touch area.

#include <memory>
#include <string>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/Rect.hpp"
#include "vxlibrary/VXGameObject.hpp"

namespace platform::physics {
class Body;
}

namespace Screens::ScreenMinigameWhack {

class Lid;
class Ball;
class Bomb;
class Character;

class Target : public platform::display::Group, public vxlibrary::GameObject {
  public:
    static constexpr const char* kMoveTransition = "kMoveTransition";
    static constexpr const char* kShowTimer = "kShowTimer";
    static constexpr const char* kHitTimer = "kHitTimer";
    static constexpr const char* kLidCloseTimer = "lidCloseTimer";
    static constexpr double kRailsY = -85;
    static constexpr double kDownY = 100;

    // Down and empty at column j, row i, started.
    static std::shared_ptr<Target> create(int j, int i);

    void show(double showTime);
    void hide();
    void activate();
    void deactivate();
    void explode();
    void hitAnimation();
    void labelAnimation();
    void ballExplosionAnimation();
    void setRotationActive(bool on);
    void touchEventListener(const platform::TableRef& event);

    int j() const { return j_; }
    int i() const { return i_; }
    const std::string& ballType() const { return ballType_; }
    bool finished() const { return finished_; }
    bool hasTouchEventListener() const { return hasTouchEventListener_; }
    const std::shared_ptr<platform::display::Group>& movable() const { return movable_; }
    const std::shared_ptr<platform::display::Group>& rails() const { return rails_; }
    const std::shared_ptr<Lid>& lid() const { return lid_; }
    const std::shared_ptr<Ball>& outside() const { return outside_; }
    const std::shared_ptr<Character>& inside() const { return inside_; }
    const std::shared_ptr<platform::display::Rect>& touchArea() const { return touchArea_; }
    // The content's place in the row layer's coordinates (the target's parent).
    std::pair<double, double> contentPosition() const;

  protected:
    void gameObject_callback(Step step, const platform::Values& arguments) override;

  private:
    void build();
    void rise(const std::string& type, double showTime);
    void endOfPlay();
    void closeLid();

    int j_ = 1, i_ = 1;
    std::string ballType_;
    bool finished_ = false;
    bool hasTouchEventListener_ = false;
    bool touchesBeforePause_ = false;
    bool listening_ = false;
    std::shared_ptr<Lid> lid_;
    std::shared_ptr<platform::display::Group> rails_, movable_;
    std::shared_ptr<Character> inside_;
    platform::display::DisplayObjectRef clock_;
    std::shared_ptr<Bomb> bomb_;
    std::shared_ptr<Ball> outside_;
    platform::display::DisplayObjectRef frontHole_;
    std::shared_ptr<platform::display::Rect> touchArea_;
    platform::Subscription touches_;
    std::shared_ptr<platform::physics::Body> bubbleBody_;
    // The sparkle bursts it started: they end on a notification this minigame never posts, so the
    // target ends them when it stops.
    std::vector<std::weak_ptr<vxlibrary::GameObject>> bursts_;
};

}  // namespace Screens::ScreenMinigameWhack
