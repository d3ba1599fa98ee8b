#pragma once

// The photo frame of the picture overlay: the capture in a white box with an inner border, the
// title lettering, the pet's name as caption, the "MY ZUU" word and the level in a star badge.

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "platform/display/Group.hpp"

namespace Screens::ScreenPicture {

class PictureFrame : public platform::display::Group {
  public:
    struct Params {
        platform::display::DisplayObjectRef capture;  // moved into the frame; may be null (empty frame)
        std::string caption = "My Zuu";
        double level = 1;
        double width = 0, height = 0;  // 0: screenWidth, screenHeight
    };
    static std::shared_ptr<PictureFrame> create(const ::Game::Context& context, Params params);
    std::string typeName() const override { return "group"; }

    double frameWidth() const { return width_; }
    double frameHeight() const { return height_; }
    const platform::display::DisplayObjectRef& capture() const { return capture_; }
    const platform::display::DisplayObjectRef& innerBorder() const { return border_; }
    const platform::display::GroupRef& badge() const { return badge_; }
    std::string captionText() const;
    std::string levelText() const;

  protected:
    PictureFrame() = default;

  private:
    double width_ = 0, height_ = 0;
    platform::display::DisplayObjectRef capture_, border_, caption_;
    platform::display::GroupRef badge_;
    platform::display::DisplayObjectRef levelLabel_;
};

// "%02d" of the level.
std::string formatLevel(double level);

}  // namespace Screens::ScreenPicture
