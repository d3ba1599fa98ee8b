/*
 * Ties the shelf, its selector and label, the buy button and the shop overlay together, and pulses
 * the item or the button the hint calls for. The shelf drives most of it: showing an item runs the
 * room's own step, then the label and the hint; hiding one cancels a flight home. Drags and
 * purchases come through the notification centre instead, whose handlers find the room in their
 * first argument. Methods that use the shelf or selector check for it first, since both are unset
 * until buildShelf has run.
 */
#include "Screens/ShelfRoom.hpp"

#include "Navigation/SceneFiles.hpp"
#include "Screens/RoomDrag.hpp"
#include "Utils/Utils.hpp"
#include "platform/Runtime.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXShop.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kNotificationDidBuy = "ShopNotificationDidBuy";
constexpr const char* kReturnTransition = "returnItemTransition";
constexpr const char* kItemPop = "itemPopTransition";
constexpr const char* kButtonPop = "buttonPopTransition";

// One function, made on the first call, serves every room: the room is read from the arguments, so
// nothing here keeps it alive. True goes back only when onDrag handled the touch.
const platform::FunctionRef& dragHandler() {
    static const auto handler = platform::makeFunction([](const Values& args) -> Value {
        auto room = args.empty() ? nullptr : args[0].asObjectOf<ShelfRoom>();
        const auto step = Utils::Draggable::dragStepOf(args);
        if (!room || !step || !step->object) return Value();
        if (room->onDrag(step->object, step->phase, step->x, step->y)) return Value(true);
        return Value();
    });
    return handler;
}

// The shop's did-buy answer: the room takes the product bought by its name.
const platform::FunctionRef& didBuyHandler() {
    static const auto handler = platform::makeFunction([](const Values& args) -> Value {
        auto room = args.empty() ? nullptr : args[0].asObjectOf<ShelfRoom>();
        const auto name = vxlibrary::shopProductName(args);
        if (room && name) room->onPurchase(Table::record({{"name", *name}}));
        return Value();
    });
    return handler;
}

}  // namespace

void ShelfRoom::buildShelf(Layout layout) {
    auto style = vxlibrary::VXStyle::current();
    auto view = roomView();
    // With the fallback of 480 the label stands at y 460, the selector at 425 and the item at 420.
    const double bottom = vxlibrary::global("screenBottom").numberOr(480);
    // shared_from_this needs a shared_ptr to hold the room already, so this cannot run in the
    // constructor. The room owns the button and the shelf that hold these callbacks; a strong
    // pointer in them would form a cycle.
    std::weak_ptr<ShelfRoom> weak = std::static_pointer_cast<ShelfRoom>(shared_from_this());

    auto onEvent = platform::makeFunction([weak](const Values& args) -> Value {
        if (TableRef event = args.empty() ? nullptr : args[0].tableOr()) {
            (void)Utils::dispatchEyeFocusOnButtonEvent(event);
            if ((*event)["phase"].stringOr("") == "release")
                if (auto room = weak.lock()) room->buyReleased();
        }
        return Value(true);
    });
    buyButton_ = style->newButton({.style = layout.buyButtonStyle, .onEvent = onEvent});
    buyButton_->setName("buyButton");

    selectorLabel_ = style->newText({.style = layout.labelStyle, .label = ""});
    selectorLabel_->setName("selectorLabel");
    selectorLabel_->setPosition(layout.x, bottom - 20);
    view->insert(selectorLabel_);

    RoomShelf::Params p;
    p.data = layout.data;
    p.itemX = layout.x + layout.itemNudge;
    p.itemY = bottom - 60;
    p.width = layout.width;
    p.leftButtonStyle = layout.leftButtonStyle;
    p.rightButtonStyle = layout.rightButtonStyle;
    // A stored index past the items now owned would show nothing: the last item stands in.
    p.startingIndex = startingIndex();
    p.insertionGroup = view;
    p.make = [make = std::move(layout.make)](const TableRef& record) { return make(record); };
    p.addDragControls = std::move(layout.addDragControls);
    p.onIndex = [weak](int index) {
        if (auto room = weak.lock()) room->storeSelectorIndex(index);
    };
    p.onShow = [weak](const Value& item) {
        auto room = weak.lock();
        if (!room) return;
        room->itemShown(item);
        room->updateSelectorLabel(item);
        room->updateItemFeedback(item);
    };
    // The name cancelled must be the one returnItem gives its flight, or an item hidden on its way
    // home would go on flying.
    p.onHide = [weak](const Value& item) {
        auto room = weak.lock();
        if (!room) return;
        room->itemHidden(item);
        room->cancelTransition(Value(kReturnTransition));
    };
    // Stored before buildSelector runs, so a callback fired during that call already reads its ids
    // from the shelf.
    shelf_ = RoomShelf::create(contextRef(), std::move(p));
    selector_ = shelf_->buildSelector();
    selector_->setName("selector");
    selector_->setPosition(layout.x, bottom - 55);
    view->insert(selector_);
}

const std::vector<std::string>& ShelfRoom::ownedIds() const {
    // The caller gets a reference, so the answer without a shelf has to outlive the call; a local
    // list would dangle.
    static const std::vector<std::string> none;
    return shelf_ ? shelf_->ids() : none;
}

void ShelfRoom::updateItemList() {
    if (shelf_) shelf_->refresh();
}

void ShelfRoom::updateSelectorLabel(const Value& item) {
    if (!selectorLabel_) return;
    auto shown = item.asObjectOf<ShelfItem>();
    selectorLabel_->setText(ownedIds().empty() || !shown ? "empty"
                                                         : RoomDrag::itemLabel(shown->name, shown->id));
}

void ShelfRoom::updateSelectorItem() {
    if (shelf_) shelf_->showClamped();
}

// Works out the hint afresh: the pulses of the button and the item stop first, then at most one
// starts, so repeated calls do not stack them. A nil item means the selector's current one.
void ShelfRoom::updateItemFeedback(Value item) {
    if (item.isNil() && selector_) item = selector_->currentItem;
    auto object = item.asObjectOf<platform::display::DisplayObject>();
    auto shown = item.asObjectOf<ShelfItem>();
    stopPulse(buyButton_, kButtonPop);
    if (object) stopPulse(object, kItemPop);
    if (!statusActive(hint_.status)) return;
    // On a filled shelf, a credit with a balance of 2 pulses its item if that is the one shown,
    // and nothing if another is, as there is no need to buy. With a balance of 0 the button pulses
    // even though other items are owned.
    if (!ownedIds().empty() && (!hint_.credit || RoomDrag::balance(hint_.credit) > 0)) {
        if (shown && (!hint_.credit || shown->id == hint_.credit)) startPulse(shown, kItemPop);
    } else {
        startPulse(buyButton_, kButtonPop);
    }
}

// The flag is ignored because updateItemFeedback asks statusActive itself, so the start and the
// end of the status take the same path.
void ShelfRoom::statusChanged(const std::string& status, bool) {
    if (status == hint_.status) updateItemFeedback();
}

void ShelfRoom::addRoomListeners() {
    auto centre = vxlibrary::VXNotification::shared();
    const Value owner(shared_from_this());
    centre->registerHandler(Utils::Draggable::kDraggableNotification, owner, dragHandler());
    centre->registerHandler(kNotificationDidBuy, owner, didBuyHandler());
}

void ShelfRoom::removeRoomListeners() {
    auto centre = vxlibrary::VXNotification::shared();
    const Value owner(shared_from_this());
    centre->deregister(Utils::Draggable::kDraggableNotification, owner);
    centre->deregister(kNotificationDidBuy, owner);
}

void ShelfRoom::setCaptureHidden(bool hidden) {
    RoomFrame::setCaptureHidden(hidden);
    if (selector_) selector_->setVisible(!hidden);
    if (auto item =
            selector_ ? selector_->currentItem.asObjectOf<platform::display::DisplayObject>() : nullptr)
        item->setVisible(!hidden);
}

// Both captures are weak because the flight may outlast the room or the item; the hint is then
// skipped.
void ShelfRoom::returnItem(const std::shared_ptr<ShelfItem>& item, bool hintAgain) {
    if (!shelf_) return;
    std::function<void()> onArrival;
    if (hintAgain) {
        std::weak_ptr<ShelfRoom> weak = std::static_pointer_cast<ShelfRoom>(shared_from_this());
        std::weak_ptr<ShelfItem> weakItem = item;
        onArrival = [weak, weakItem] {
            auto room = weak.lock();
            if (auto i = weakItem.lock(); room && i) room->updateItemFeedback(Value(i));
        };
    }
    shelf_->returnItem(*this, kReturnTransition, item, std::move(onArrival));
}

void ShelfRoom::takeItem(const std::shared_ptr<ShelfItem>& item) {
    if (shelf_) shelf_->setDragging(item, false);
    item->removeSelf();
}

void ShelfRoom::spendItem(const std::shared_ptr<ShelfItem>& item, const char* action) {
    auto wallet = vxlibrary::VXCredits::current();
    (void)wallet->removeCredits(item->id, 1, true);
    (void)performAction(action, {Value(item->item())});
    (void)wallet->saveCredits();
}

void ShelfRoom::onPurchase(const TableRef& product) {
    if (shelf_) shelf_->select(product ? (*product)["name"].stringOr("") : "");
    // Read after select, so the label follows the item the selector holds by then; without a
    // selector it reads "empty".
    updateSelectorLabel(selector_ ? selector_->currentItem : Value());
}

void ShelfRoom::buyReleased() {
    playSound("kSFXButton1");
    playSound("kSFXButton3");
    const std::string scene = shopScene();
    // The callbacks are written into the table shopParams returns, so an override must not return
    // null.
    TableRef params = shopParams();
    params->set("overlayEndedCallbacksReference", overlayEndedCallbacks());
    platform::Runtime::current().scenes().showOverlay(
        scene, Table::record({{"effect", "fromBottom"}, {"time", 400}, {"params", params}}));
}

}  // namespace Screens
