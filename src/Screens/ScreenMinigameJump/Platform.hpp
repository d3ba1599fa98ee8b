#pragma once

// One food platform of "JUMPING" (`Platform`): a group holding an empty image group and a food
// picture, with a static sensor body (the shape "kPlatformTypeNormal" at 0.25, a circle of 14.75)
// and a two-state machine. Touched, its picture hides at once and its body is switched off 1 ms
// later (outside the collision report), so it is taken once; it stays until the stage removes it.
//
// The food pictures are pooled per runtime: initCaches parks 20, a new platform takes the oldest
// parked one (or makes one when none is parked), and a removed platform parks its picture again
// (in the stage root, hidden), or drops it for good when 20 are parked already.

#include <memory>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/physics/Body.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/TimerControls.hpp"
#include "vxlibrary/VXStateMachine.hpp"

namespace Screens::ScreenMinigameJump {

class Platform : public platform::display::Group,
                 public vxlibrary::StateMachine,
                 public vxlibrary::TimerControls,
                 public vxlibrary::ImprovedTransitionControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr int kCacheSize = 20;

    explicit Platform(Private) {}
    ~Platform() override;

    // params completed with the defaults (type, tiles 50, holes, enemies, groundOffset,
    // sensorOffset, jump -700); the physics world must run. The machine is loaded, not entered.
    static std::shared_ptr<Platform> create(const platform::TableRef& params = nullptr);

    // The picture pool of the current runtime.
    static void initCaches();
    static void cleanCaches();
    static std::size_t cachedPictures();

    const std::string& type() const { return type_; }
    const std::string& bodyId() const { return bodyId_; }
    double jump() const { return jump_; }
    const platform::TableRef& configuration() const { return configuration_; }
    const platform::TableRef& typeConfiguration() const { return typeConfiguration_; }
    const platform::display::GroupRef& imageGroup() const { return imageGroup_; }
    const platform::display::DisplayObjectRef& sprite() const { return sprite_; }
    const std::shared_ptr<platform::physics::Body>& body() const { return body_; }
    bool alreadyCounted = false;

    void activate();
    void deactivate();
    void pause() { pauseAllTransitions(); }
    void resume() { resumeAllTransitions(); }
    void stop() { cancelAllTransitions(); }
    // Nothing to remove on this minigame's platforms (they carry no sensor).
    void removeSensor() {}
    void addPlatformImagesToCache();
    // What the stage calls to take the platform away: its picture is parked first.
    virtual void removeFromStage();

  protected:
    // For the platforms of "ZUU HOP", which derive this one and build themselves.
    Platform() = default;

    std::string type_, bodyId_;
    double jump_ = -700;
    platform::TableRef configuration_, typeConfiguration_;
    platform::display::GroupRef imageGroup_;
    platform::display::DisplayObjectRef sprite_;
    std::shared_ptr<platform::physics::Body> body_;
};

}  // namespace Screens::ScreenMinigameJump
