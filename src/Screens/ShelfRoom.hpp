#pragma once

// A room with an owned-item shelf at its foot (the kitchen, the bathroom): the selector and its
// label, the buy button that opens the room's shop, the item dragged onto the pet, spent there or
// flown home, and the hint that pulses the item that helps, or the buy button when none is owned,
// while the pet has the status the room answers.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Screens/RoomFrame.hpp"
#include "Screens/RoomShelf.hpp"
#include "Utils/Selector.hpp"
#include "vxlibrary/VXText.hpp"

namespace Screens {

class ShelfRoom : public RoomFrame {
  public:
    // When the shelf hints: while status is active; with a credit, only that item helps.
    struct Hint {
        const char* status = "";
        const char* credit = nullptr;
    };
    ShelfRoom(::Game::ContextRef context, int number, Hint hint)
        : RoomFrame(std::move(context), number), hint_(hint) {}

    // ---- parts
    // The ids owned now, in the data's order.
    const std::vector<std::string>& ownedIds() const;
    const std::shared_ptr<Utils::Selector>& selector() const { return selector_; }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& selectorLabel() const { return selectorLabel_; }
    const platform::display::DisplayObjectRef& buyButton() const { return buyButton_; }
    double itemPositionX() const { return shelf_ ? shelf_->itemX() : 0; }
    double itemPositionY() const { return shelf_ ? shelf_->itemY() : 0; }

    // ---- behaviour
    void updateItemList();
    void updateSelectorLabel(const platform::Value& item);
    void updateSelectorItem();
    void updateItemFeedback(platform::Value item = {});
    void onPurchase(const platform::TableRef& product);
    void buyReleased();
    // Answers kDraggableNotification; true: the touch is handled.
    virtual bool onDrag(const platform::display::DisplayObjectRef& object, const std::string& phase, double x,
                        double y) = 0;

  protected:
    // Where and how the shelf stands: the selector and its label at x, the item nudged right of it.
    struct Layout {
        platform::TableRef data;
        double x = 0, itemNudge = 0, width = 0;
        platform::Value buyButtonStyle, labelStyle, leftButtonStyle, rightButtonStyle;
        std::function<std::shared_ptr<ShelfItem>(const platform::TableRef& record)> make;
        std::function<std::shared_ptr<Utils::Draggable::DragControls>(
            const platform::display::DisplayObjectRef&)>
            addDragControls;
    };
    // Makes the buy button (placed by the room), and the label and the selector in the view.
    void buildShelf(Layout layout);
    // The shown item as the room's own kind, or null (the "empty" picture, or while one is dragged).
    template <class Item>
    std::shared_ptr<Item> currentItemAs() const {
        return selector_ ? selector_->currentItem.asObjectOf<Item>() : nullptr;
    }
    // A let-go item flies home; with hintAgain the hint looks at it once it is there.
    void returnItem(const std::shared_ptr<ShelfItem>& item, bool hintAgain);
    // The item used leaves the screen.
    void takeItem(const std::shared_ptr<ShelfItem>& item);
    // One unit of the item is spent and action given its fields, in one save of the wallet, so no
    // crash can take the one without the other.
    void spendItem(const std::shared_ptr<ShelfItem>& item, const char* action);

    // The shelf's steps around its item: shown (after it can be dragged), hidden (before it goes).
    virtual void itemShown(const platform::Value& /*item*/) {}
    virtual void itemHidden(const platform::Value& /*item*/) {}
    // The shop the buy button opens, and what it is given besides the overlay-ended list.
    virtual std::string shopScene() const = 0;
    virtual platform::TableRef shopParams() const { return platform::Table::make(); }

    void addRoomListeners() override;
    void removeRoomListeners() override;
    void statusChanged(const std::string& status, bool active) override;
    void setCaptureHidden(bool hidden) override;
    std::vector<platform::display::DisplayObjectRef> roomControls() const override {
        return {selector_, selectorLabel_, buyButton_};
    }

  private:
    Hint hint_;
    std::shared_ptr<RoomShelf> shelf_;
    std::shared_ptr<Utils::Selector> selector_;
    std::shared_ptr<vxlibrary::VXText::StyledText> selectorLabel_;
    platform::display::DisplayObjectRef buyButton_;
};

}  // namespace Screens
