#pragma once

// A button with several states, each drawn by a push button of its own, of which only the current
// state's is shown. A state is named by its position (a number) or by any other value given as the
// record's `state` (true and false included). Pressing a state's button changes nothing by itself:
// the handlers of the state records decide (a switch calls goToNextState). Published as the global
// VXStateButton.

#include <memory>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/widget/Button.hpp"
#include "platform/widget/Widget.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

class StateButton : public platform::display::Group, public VXUtil::ButtonCollection {
  public:
    // The state buttons in state order.
    const std::vector<std::shared_ptr<platform::widget::Button>>& buttons() const { return buttons_; }
    std::vector<platform::display::DisplayObjectRef> buttonList() const override;
    // The caller's list of state records; it also maps each state value to its index.
    const platform::TableRef& states() const { return states_; }
    const platform::Value& initialState() const { return initialState_; }
    // Nil (and index 0) until a state is set.
    const platform::Value& currentState() const { return currentState_; }
    std::int64_t currentStateIndex() const { return currentIndex_; }

    // A number is the index, any other value is looked up in states(); an index outside 1..n
    // changes nothing.
    void setState(const platform::Value& value);
    void goToNextState();
    void goToPreviousState();
    std::shared_ptr<platform::widget::Button> getButtonForState(const platform::Value& value) const;
    std::shared_ptr<platform::widget::Button> currentStateButton() const;
    // Takes onPress, onDrag and onRelease away from every state button.
    void removeTouchListeners();

  protected:
    StateButton() = default;
    friend class VXStateButton;

  private:
    std::int64_t indexOf(const platform::Value& value) const;

    std::vector<std::shared_ptr<platform::widget::Button>> buttons_;
    platform::TableRef states_;
    platform::Value initialState_ = 1;
    platform::Value currentState_;
    std::int64_t currentIndex_ = 0;
};

class VXStateButton : public platform::Object {
  public:
    // Loads the control library through the module load ("widget") and publishes VXStateButton.
    static std::shared_ptr<VXStateButton> load();
    static std::shared_ptr<VXStateButton> current();
    std::string typeName() const override { return "VXStateButton"; }

    // params: states (a list of push-button records, each optionally with `state`), initialState (1).
    // Completes params in place.
    std::shared_ptr<StateButton> newButton(platform::TableRef params) const;
    // The older image form: buttons (default images, at least two), buttonsOver, onReleaseArray,
    // onPressArray, defaultVisible. Releasing button i shows button i + 1 (the first after the
    // last) and then calls entry i of onReleaseArray. Raises "ERROR : VXStateButton : new - at least
    // two buttons are needed" with fewer than two.
    platform::display::GroupRef newImageStateButton(const platform::TableRef& params) const;

  private:
    std::shared_ptr<platform::widget::Widget> widget_;
};

}  // namespace vxlibrary
