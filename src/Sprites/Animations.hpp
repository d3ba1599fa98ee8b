#pragma once

// The two reward effects: a coin popping up with a sparkle and the coin sound where coins are
// earned, and a lone sparkle (a potion used). The sprites come from their pools and go back to
// them when the effect ends, without any listener of the effect left on them.

#include <map>
#include <memory>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"

namespace Sprites {

class Animations : public platform::Object, public vxlibrary::ImprovedTransitionControls {
  public:
    static std::shared_ptr<Animations> create();
    std::string typeName() const override { return "Animations"; }

    // At the content point (x, y), always on top of the stage whatever group is given; the scales
    // scale the whole effect, the rise stays 70 units.
    void playCoinsAnimation(const platform::display::GroupRef& group, double x, double y, double xScale = 1,
                            double yScale = 1);
    // At (x, y) in group's coordinates, inserted into group.
    void playShineAnimation(const platform::display::GroupRef& group, double x, double y);

  private:
    std::map<long long, platform::Subscription> shineListeners_;
    long long nextShine_ = 0;
};

}  // namespace Sprites
