#pragma once

// One modal pop-up at a time above every scene and overlay: a group at the top of the stage root holding
// a white half-transparent layer over the whole screen, which swallows every touch and tap, and above
// it the view that a pop-up module's `new` (params) gives. A pop-up module is any module (by its module
// path) that is a table with a function `new`; a view deriving PopUpView gets clean () when it closes.
//
// Opening while a pop-up is open closes that one first (its clean runs), so no layer is ever left
// behind with nothing to close it.

#include <functional>
#include <memory>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"

namespace vxlibrary {

class PopUpView {
  public:
    virtual ~PopUpView() = default;
    // Runs before the view is removed.
    virtual void clean() = 0;
};

class VXPopUp : public platform::Object {
  public:
    // The module vxlibrary.VXPopUp (no global).
    static std::shared_ptr<VXPopUp> load();
    std::string typeName() const override { return "VXPopUp"; }

    // A module whose `new` gives no display object prints "Module PATH must return a table object" and
    // leaves nothing on the screen; so does a module that is not a table with `new`.
    void openPopUp(const std::string& modulePath, const platform::TableRef& params = nullptr);
    // clean of the view, the view, the layer's listeners, the layer, the group, then onClosed.
    void closePopUp(const std::function<void()>& onClosed = nullptr);

    bool isOpen() const { return group_ != nullptr; }
    const platform::display::GroupRef& group() const { return group_; }
    const platform::display::DisplayObjectRef& layer() const { return layer_; }
    const platform::display::DisplayObjectRef& view() const { return view_; }

  private:
    platform::display::GroupRef group_;
    platform::display::DisplayObjectRef layer_, view_;
    platform::Subscription touch_, tap_;
};

}  // namespace vxlibrary
