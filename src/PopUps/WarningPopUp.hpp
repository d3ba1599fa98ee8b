#pragma once

// The game's modal message box: a dark veil over the whole screen that swallows every touch, and a
// box that slides up from below with a title, a text and up to two buttons (cancel on the left,
// confirm on the right). It only shows and hides itself; what the buttons do is the caller's, given
// as onRelease in the button parameters.

#include <functional>
#include <memory>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"

namespace PopUps {

class WarningPopUp : public platform::display::Group, public vxlibrary::ImprovedTransitionControls {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr const char* kGroupField = "warningPopUp_popUp";

    explicit WarningPopUp(Private) {}
    ~WarningPopUp() override;

    // params (missing keys take their defaults): title, description, titleX/titleY (0, -52),
    // descriptionX/descriptionY (0, -14), descriptionWidth/descriptionHeight (300, 50), boxWidth/
    // boxHeight (300, 180), cancelButtonParams and confirmButtonParams (newButton parameters plus
    // xPosition and yPosition in the box; defaults -65/45 and 65/45; no button when absent).
    // Made on the stage, not shown.
    static std::shared_ptr<WarningPopUp> create(const platform::TableRef& params = nullptr);

    std::string typeName() const override { return "group"; }

    const platform::display::DisplayObjectRef& background() const { return background_; }
    const platform::display::GroupRef& box() const { return box_; }
    const platform::display::DisplayObjectRef& cancelButton() const { return cancelButton_; }
    const platform::display::DisplayObjectRef& confirmButton() const { return confirmButton_; }

    void show();
    // onDone runs when the box has left.
    void hide(std::function<void()> onDone = nullptr);
    void showBackground();
    void hideBackground();
    void showBox();
    void hideBox(std::function<void()> onDone = nullptr);

    // One pop-up per group: nothing when group already holds one; else one is made with params,
    // put into group at (0, 0), kept there and shown.
    static std::shared_ptr<WarningPopUp> addPopUpOnGroup(const platform::display::GroupRef& group,
                                                         const platform::TableRef& params);
    // Nothing when group holds none. Animated: hidden first, then removed; else its tweens are
    // cancelled and it goes at once.
    static void removePopUpOnGroup(const platform::display::GroupRef& group, bool animated);
    static std::shared_ptr<WarningPopUp> popUpOnGroup(const platform::display::Group& group);

  private:
    platform::display::DisplayObjectRef background_;
    platform::display::GroupRef box_;
    platform::display::DisplayObjectRef cancelButton_, confirmButton_;
};

}  // namespace PopUps
