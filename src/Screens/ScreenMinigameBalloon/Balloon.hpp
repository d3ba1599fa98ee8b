#pragma once

// The balloon of the balloon minigame: a group holding its content (the small pet, in contentGroup)
// behind its picture, a two-state image of the minigame's Game-sheet ("default" = "bubble1",
// "exploded" = "bubble2"). A game object on kPauseNotification, kResumeNotification and
// kMinigameFinishedNotification, with a state machine: inflating (kBalloonStateInitial), fixed
// (kBalloonStateComplete: a dynamic circle body) and popping (kBalloonStateExplode).
//
// Inflating, the picture grows from minScale to maxScale in 4000 ms and then posts
// kBalloonNotification "maxScale" once. The scale tweens run under "balloonScaleTransitionId" (each
// replaces the one before), the pop's spin under "balloonRotateTransitionId". The radius is half the
// picture's current width. While inflating, the game keeps a position and an offset: the balloon is
// drawn with its centre at position - offset.

#include <functional>
#include <memory>

#include "platform/Subscription.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/physics/Body.hpp"
#include "vxlibrary/VXGameObject.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Screens::ScreenMinigameBalloon {

class Balloon : public platform::display::Group,
                public vxlibrary::GameObject,
                public vxlibrary::StateMachine {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr const char* kScaleTransition = "balloonScaleTransitionId";
    static constexpr const char* kRotateTransition = "balloonRotateTransitionId";
    static constexpr double kInflateTime = 4000;

    struct Params {
        double minRadius = 28;
        double maxRadius = 160;
    };
    using Callback = std::function<void(const std::shared_ptr<Balloon>&)>;

    explicit Balloon(Private) {}
    ~Balloon() override;
    std::string typeName() const override { return "Balloon"; }

    // A new balloon (not started) with a random rotation in [0, 360).
    static std::shared_ptr<Balloon> create(const Params& params);
    // The pool of at most 20 parked balloons (the game itself does not open it).
    static void initCache();
    static std::shared_ptr<Balloon> newBalloon(const Params& params);
    static bool addToCache(const std::shared_ptr<Balloon>& balloon);
    static void cleanupCache();

    void addContent(const platform::display::DisplayObjectRef& object);
    const platform::display::DisplayObjectRef& getContent() const { return content_; }
    // Takes the content out and hands it back whole (the caller places or removes it).
    platform::display::DisplayObjectRef removeContent();
    // The wobble: 2 to 4 squashes of 400 ms, then back to the scale it began from in 200 ms.
    void playBounceAnimation();

    // To kBalloonStateComplete / kBalloonStateExplode (nothing in a state that does not take it);
    // onStart runs as the state begins, onComplete when fixed, or when the pop has ended.
    void complete(Callback onStart = {}, Callback onComplete = {});
    void explode(Callback onStart = {}, Callback onComplete = {});

    double radius() const;
    // The inflating balloon's geometry (content of the game group: x right, y down).
    platform::display::Point position() const { return position_; }
    platform::display::Point offset() const { return offset_; }
    void setGeometry(platform::display::Point position, platform::display::Point offset);
    // The drawn centre, position - offset.
    platform::display::Point centre() const { return {x(), y()}; }

    const platform::display::GroupRef& contentGroup() const { return contentGroup_; }
    const std::shared_ptr<platform::display::Sprite>& area() const { return area_; }
    double minScale() const { return minScale_; }
    double maxScale() const { return maxScale_; }
    const std::shared_ptr<platform::physics::Body>& body() const { return body_; }
    bool answersPing() const { return pinging_; }
    // The colour its pet was tinted with ({r, g, b, a}), for the pet's burst.
    platform::TableRef contentColor;

    // Pool hooks: a parked balloon keeps its state but not its body (a fixed one would fall on out
    // of sight); a discarded one leaves the display.
    void parked() { removeBody(); }
    void discard();

  private:
    friend struct BalloonStates;
    void onStart();
    void onStop();
    void enterInflating();
    void enterFixed(const platform::Value& params);
    void enterPopping(const platform::Value& params);
    void removeBody();
    void scaleTo(double sx, double sy, double time, std::function<void()> then);

    platform::display::GroupRef contentGroup_;
    platform::display::DisplayObjectRef content_;
    std::shared_ptr<platform::display::Sprite> area_;
    double minScale_ = 1, maxScale_ = 1;
    platform::display::Point position_{0, 0}, offset_{0, 0};
    std::shared_ptr<platform::physics::Body> body_;
    bool pinging_ = false;
};

using BalloonRef = std::shared_ptr<Balloon>;

}  // namespace Screens::ScreenMinigameBalloon
