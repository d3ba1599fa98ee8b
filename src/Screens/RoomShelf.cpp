/*
 * Keeps the owned ids in the data's order and drives a selector over them through callbacks. The
 * selector asks for the item of an index, which makes the picture and its drag controls, then
 * reports showing and hiding, which switch dragging on and off. Selector indices start at 1,
 * positions in ids_ at 0. ids_ changes only in refresh, so a change in what is owned shows after
 * refresh and showClamped, or after select, which does both.
 */
#include "Screens/RoomShelf.hpp"

#include <algorithm>
#include <stdexcept>

#include "Screens/RoomDrag.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens {

using platform::Table;
using platform::TableRef;
using platform::Value;

std::shared_ptr<RoomShelf> RoomShelf::create(Game::ContextRef context, Params params) {
    if (!context) throw std::invalid_argument("a room shelf needs the game context, got none");
    auto shelf = std::make_shared<RoomShelf>(Private{});
    shelf->context_ = std::move(context);
    // data_ and the resting place are copied out before params is moved, and refresh needs
    // context_ and data_ already set.
    shelf->data_ = params.data;
    shelf->itemX_ = params.itemX;
    shelf->itemY_ = params.itemY;
    shelf->params_ = std::move(params);
    shelf->refresh();
    return shelf;
}

const std::shared_ptr<Utils::Selector>& RoomShelf::buildSelector() {
    if (selector_) return selector_;
    // The shelf owns the selector and the selector holds these callbacks, so they take a weak
    // pointer; a shared one would form a cycle and neither would be freed.
    std::weak_ptr<RoomShelf> weak = weak_from_this();
    Utils::Selector::Params p;
    p.width = params_.width;
    p.leftButtonStyle = params_.leftButtonStyle;
    p.rightButtonStyle = params_.rightButtonStyle;
    p.rangeOfItems = [weak] {
        auto s = weak.lock();
        // One slot remains even when nothing is owned, so that the placeholder has an index to be
        // shown at.
        return s ? std::max<int>(1, static_cast<int>(s->ids_.size())) : 1;
    };
    p.getItemOfIndex = [weak](int index) {
        auto s = weak.lock();
        return s ? s->itemOfIndex(index) : Value();
    };
    p.getItemOffsetOfIndex = [weak](int) {
        auto s = weak.lock();
        return s ? std::pair{s->itemX_, s->itemY_} : std::pair{0.0, 0.0};
    };
    p.onShowItemOfIndex = [weak](const Value& item, int) {
        auto s = weak.lock();
        if (!s) return;
        s->setDragging(item.asObjectOf<platform::display::DisplayObject>(), true);
        if (s->params_.onShow) s->params_.onShow(item);
    };
    p.onHideItemOfIndex = [weak](const Value& item, int) {
        auto object = item.asObjectOf<platform::display::DisplayObject>();
        if (auto s = weak.lock()) {
            s->setDragging(object, false);
            if (s->params_.onHide) s->params_.onHide(item);
        }
        // Outside the shelf check: the item leaves the screen even when the shelf is already gone.
        if (object) object->removeSelf();
    };
    p.insertionGroup = params_.insertionGroup;
    p.startingIndex = RoomDrag::clampIndex(params_.startingIndex, ids_.size());
    selector_ = Utils::Selector::create(std::move(p));
    return selector_;
}

void RoomShelf::refresh() {
    ids_ = RoomDrag::ownedIds(*context_, data_ ? (*data_)["order"].tableOr() : nullptr);
}

void RoomShelf::showClamped() {
    if (selector_) selector_->setIndex(RoomDrag::clampIndex(selector_->currentIndex, ids_.size()));
}

void RoomShelf::select(const std::string& id) {
    refresh();
    // With ids a, b, c, choosing b finds offset 1 and sets index 2. An id that is not owned leaves
    // the index as it was.
    if (auto it = std::find(ids_.begin(), ids_.end(), id); it != ids_.end() && selector_)
        selector_->currentIndex = static_cast<int>(it - ids_.begin()) + 1;
    showClamped();
}

void RoomShelf::setDragging(const platform::display::DisplayObjectRef& item, bool on) {
    if (!item) return;
    for (auto& [weak, controls] : drags_)
        if (weak.lock() == item) controls->setDragControlsActive(on);
}

void RoomShelf::returnItem(vxlibrary::ImprovedTransitionControls& owner, const std::string& transition,
                           const platform::display::DisplayObjectRef& item, std::function<void()> onArrival) {
    // Dragging stays off during the flight, so the item cannot be picked up midway. If the shelf
    // or the item is gone on arrival, onArrival does not run.
    setDragging(item, false);
    std::weak_ptr<RoomShelf> weak = weak_from_this();
    std::weak_ptr<platform::display::DisplayObject> weakItem = item;
    RoomDrag::flyTo(*context_, owner, transition, item, itemX_, itemY_,
                    [weak, weakItem, onArrival = std::move(onArrival)] {
                        auto s = weak.lock();
                        auto i = weakItem.lock();
                        if (!s || !i) return;
                        s->setDragging(i, true);
                        if (onArrival) onArrival();
                    });
    if (selector_) selector_->currentItem = Value(item);
}

Value RoomShelf::itemOfIndex(int index) {
    if (params_.onIndex) params_.onIndex(index);
    if (ids_.empty()) {
        // Nothing owned: the placeholder, which cannot be dragged.
        const std::string folder = context_->constant("generalResourcesFolder").stringOr("assets/General/");
        const std::string path = context_->constant("generalResourcesPath").stringOr("assets.General.");
        return Value(context_->style()->newImage({.name = "empty",
                                                  .imageSheet = folder + "General-sheet.png",
                                                  .sheetInfo = path + "General-sheet"}));
    }
    const std::string& id = ids_[static_cast<std::size_t>(RoomDrag::clampIndex(index, ids_.size()) - 1)];
    TableRef info = data_ ? (*data_)["info"].tableOr() : nullptr;
    TableRef record = info ? info->get(id).tableOr() : nullptr;
    // An owned id without a record still gets a table holding its id, so make is never handed
    // null.
    auto item = params_.make(record ? record : Table::record({{"id", id}}));
    if (!item) return Value();
    // Entries of freed items are dropped before each addition, so drags_ does not grow with every
    // item shown.
    drags_.erase(
        std::remove_if(drags_.begin(), drags_.end(), [](const auto& d) { return d.first.expired(); }),
        drags_.end());
    drags_.emplace_back(item, params_.addDragControls(item));
    return Value(item);
}

}  // namespace Screens
