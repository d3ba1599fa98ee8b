#pragma once

// The gift's share card: a 240 x 240 red square with darker edges, a title, the gift's content and
// the address of the game's page on the social network.

#include <memory>
#include <string>

#include "Game/Context.hpp"
#include "platform/display/Group.hpp"

namespace Screens::ScreenGift {

class GiftShare : public platform::display::Group {
  public:
    static constexpr double kSize = 240;
    // content (may be null) moves into the card, its origin 3 right of and 4 above the centre.
    static std::shared_ptr<GiftShare> create(const ::Game::Context& context,
                                             const platform::display::DisplayObjectRef& content = nullptr);
    std::string typeName() const override { return "group"; }

    const platform::display::DisplayObjectRef& content() const { return content_; }
    const std::string& title() const { return title_; }

  protected:
    GiftShare() = default;

  private:
    platform::display::DisplayObjectRef content_;
    std::string title_;
};

}  // namespace Screens::ScreenGift
