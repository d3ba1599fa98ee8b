#pragma once

// What the game room's selector shows for one activity record: a two-state button (true: the
// enabled style and the room's activity handler; false: the disabled style, whose events only move
// the pet's eyes) and, for a record with an unlock level, a level badge at the button's upper right
// that shows while the item is locked. A locked item's button is tinted grey.

#include <functional>
#include <memory>

#include "Game/Context.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/VXStateButton.hpp"

namespace Screens::ScreenRoom1 {

class ActivityItem : public platform::display::Group {
    struct Private {
        explicit Private() = default;
    };

  public:
    // Receives every button event of the enabled state ({phase, x, y, ...}); true: handled.
    using Handler = std::function<bool(const platform::TableRef& event)>;

    explicit ActivityItem(Private) {}
    // record: {id, name, enabledButtonStyle, disabledButtonStyle, unlockLevel}.
    static std::shared_ptr<ActivityItem> create(const ::Game::Context& context,
                                                const platform::TableRef& record, Handler onActivityEvent);
    std::string typeName() const override { return "ActivityItem"; }

    const platform::TableRef& params() const { return params_; }
    const std::shared_ptr<vxlibrary::StateButton>& button() const { return button_; }
    const platform::display::GroupRef& unlockLevelGroup() const { return unlockLevelGroup_; }
    bool locked() const { return locked_; }

    void setLocked(bool locked);

  private:
    platform::TableRef params_;
    std::shared_ptr<vxlibrary::StateButton> button_;
    platform::display::GroupRef unlockLevelGroup_;
    bool locked_ = false;
};

}  // namespace Screens::ScreenRoom1
