#pragma once

// A placeholder two-layer background for the climb (`ParallaxBackground`): a blue sky over the
// screen and an orange 100 x 100 layer in front that fades in with height (alpha y / 20000, within
// 0 and 1). No module loads it; the minigame uses the sky backdrop.

#include <memory>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"

namespace Screens::ScreenMinigameJump {

class ParallaxBackground : public platform::display::Group {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit ParallaxBackground(Private) {}
    // params are not read.
    static std::shared_ptr<ParallaxBackground> create(const platform::TableRef& params = nullptr);

    void move(double x, double y);

    const std::shared_ptr<platform::display::Rect>& whiteParallaxBackground() const { return white_; }
    const std::shared_ptr<platform::display::Rect>& coloredParallaxBackground() const { return colored_; }

    // A grey 200 x 200 rectangle at half opacity, what the streamed layers would have shown.
    static std::shared_ptr<platform::display::Rect> newPlaceholderItem();

  private:
    std::shared_ptr<platform::display::Rect> white_, colored_;
};

}  // namespace Screens::ScreenMinigameJump
