#pragma once

// The floating label of a dunk's points or a clock's seconds: what its factory makes, at 1.5, a game
// object on the minigame's pause, resume and teardown names. Started, it rises 50 in 280 ms
// ("outQuad"), fades in 80 ms, then stops and leaves its group; a pause holds it where it is.

#include <functional>
#include <memory>

#include "platform/display/Group.hpp"
#include "vxlibrary/VXGameObject.hpp"

namespace Screens::ScreenMinigameBasketball {

class Label : public platform::display::Group, public vxlibrary::GameObject {
  public:
    static constexpr const char* kLabelTransition = "kLabelTransition";
    static std::shared_ptr<Label> create(const std::function<platform::display::DisplayObjectRef()>& factory);
    // "100points", "200points" or "300points".
    static std::shared_ptr<Label> newPointsLabel(double points);
    // "icon_time_up" and "+N" in "basketLabelTime"; making it plays kSFXClockGet.
    static std::shared_ptr<Label> newTimeLabel(double seconds);

  protected:
    void gameObject_callback(Step step, const platform::Values& arguments) override;

  private:
    void rise();
};

}  // namespace Screens::ScreenMinigameBasketball
