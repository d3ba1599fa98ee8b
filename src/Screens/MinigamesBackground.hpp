#pragma once

// The sky backdrop of the pre-game and game-over screens and of several minigames: a light blue
// sky, the floor tiles along the bottom unless made without, and clouds drifting from left to right.
// The owner inserts it as its lowest layer and calls stop() when its scene is left; the clouds'
// timers are the cloud layer's and go with it.

#include <memory>
#include <utility>
#include <vector>

#include "platform/display/Group.hpp"
#include "vxlibrary/TimerControls.hpp"

namespace Screens {

class MinigamesCloudLayer : public platform::display::Group, public vxlibrary::TimerControls {
  public:
    static constexpr double kAddPeriod = 9000;  // ms between clouds after the first two
    static constexpr double kMovePeriod = 15;
    static constexpr double kMaxStep = 200;  // ms of travel at most per step
    static constexpr int kSlots = 3;

    static std::shared_ptr<MinigamesCloudLayer> create();

    struct Cloud {
        platform::display::DisplayObjectRef image;
        double speed = 0;  // units per ms
    };
    const std::vector<Cloud>& clouds() const { return clouds_; }
    const std::vector<int>& availableClouds() const { return availableClouds_; }
    double lastUpdate() const { return lastUpdate_; }
    int lastSlot() const { return lastSlot_; }

    // A cloud left of the visible area (offset 0) or, inside, wholly visible at a random place.
    void addCloud(bool insideVisibleArea);
    // One movement step to the millisecond clock's time t.
    void move(double t);

  private:
    std::vector<Cloud> clouds_;
    std::vector<int> availableClouds_{1, 2, 3};
    double lastUpdate_ = 0;
    int lastSlot_ = 0;
};

class MinigamesBackground : public platform::display::Group {
  public:
    static constexpr double kFloorTile = 128;

    static std::shared_ptr<MinigamesBackground> create(bool noFloor = false);
    // Stops the cloud layer's timers; the clouds on show stay where they are.
    void stop();

    const platform::display::DisplayObjectRef& sky() const { return sky_; }
    const platform::display::DisplayObjectRef& floor() const { return floor_; }
    const std::shared_ptr<MinigamesCloudLayer>& clouds() const { return clouds_; }

  private:
    platform::display::DisplayObjectRef sky_, floor_;
    std::shared_ptr<MinigamesCloudLayer> clouds_;
};

}  // namespace Screens
