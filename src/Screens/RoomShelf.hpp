#pragma once

// The owned things at the foot of the kitchen and the bathroom: a selector over the ids the player
// owns, in the data's order, each shown as a draggable item (the "empty" picture when none is
// owned). Both rooms go through it, so choosing, showing and re-showing after a use or a purchase
// follow one rule.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Game/Context.hpp"
#include "Utils/Draggable.hpp"
#include "Utils/Selector.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"

namespace Screens {

// What a shelf shows: a picture with the credit it spends and the name its label shows.
class ShelfItem : public platform::display::Group {
  public:
    std::string id, name;
    // The fields the room's action is given when the item is spent.
    virtual platform::TableRef item() const = 0;
};

class RoomShelf : public std::enable_shared_from_this<RoomShelf> {
    struct Private {
        explicit Private() = default;
    };

  public:
    using ItemListener = std::function<void(const platform::Value& item)>;

    struct Params {
        platform::TableRef data;      // {order = the ids in showing order, info = id -> record}
        double itemX = 0, itemY = 0;  // where the shown item rests
        double width = 0;             // of the selector's slot
        platform::Value leftButtonStyle, rightButtonStyle;
        int startingIndex = 1;  // kept inside what is owned
        platform::display::GroupRef insertionGroup;
        // The item of a record, and the drag controls it gets.
        std::function<platform::display::DisplayObjectRef(const platform::TableRef& record)> make;
        std::function<std::shared_ptr<Utils::Draggable::DragControls>(
            const platform::display::DisplayObjectRef&)>
            addDragControls;
        std::function<void(int index)> onIndex;  // each index the selector asks for
        ItemListener onShow;                     // after the item is made draggable
        ItemListener onHide;                     // before the item leaves the screen
    };

    explicit RoomShelf(Private) {}
    static std::shared_ptr<RoomShelf> create(Game::ContextRef context, Params params);
    // The selector, showing the starting index (its listeners already see this shelf in place).
    const std::shared_ptr<Utils::Selector>& buildSelector();

    const std::vector<std::string>& ids() const { return ids_; }
    const platform::TableRef& data() const { return data_; }
    const std::shared_ptr<Utils::Selector>& selector() const { return selector_; }
    double itemX() const { return itemX_; }
    double itemY() const { return itemY_; }

    // The ids owned now.
    void refresh();
    // Shows the current index again, kept inside what is owned.
    void showClamped();
    // After a purchase: the bought id when it is owned, else the current index, shown again.
    void select(const std::string& id);
    void setDragging(const platform::display::DisplayObjectRef& item, bool on);
    // A let-go item flies back to its resting place under the owner's transition and is the shown
    // item again; it can be dragged once home, and then onArrival runs.
    void returnItem(vxlibrary::ImprovedTransitionControls& owner, const std::string& transition,
                    const platform::display::DisplayObjectRef& item, std::function<void()> onArrival);

  private:
    platform::Value itemOfIndex(int index);

    Game::ContextRef context_;
    Params params_;
    platform::TableRef data_;
    std::vector<std::string> ids_;
    std::shared_ptr<Utils::Selector> selector_;
    double itemX_ = 0, itemY_ = 0;
    // The drag controls of each item made, by the item.
    std::vector<std::pair<std::weak_ptr<platform::display::DisplayObject>,
                          std::shared_ptr<Utils::Draggable::DragControls>>>
        drags_;
};

}  // namespace Screens
