/*
 * Lists the items of one group behind an undo cell and handles trying on, unlocking, buying and
 * equipping them. A tap speaks to the target, whose notifications come back through
 * targetNotification to move the selection and to add or remove the two price buttons. A purchase
 * goes to the shop, and didBuy refreshes the affected cells once the shop announces the product.
 * selectedIds_ remembers selected items for pages that are not built yet. Both listeners live from
 * onEnter to onExit, and leaving equips the selected items that are unlocked and purchased.
 */
#include "Screens/Catalogue/CatalogueItemList.hpp"

#include "ItemsManager/ItemsManager.hpp"
#include "Screens/PriceButton.hpp"
#include "platform/Format.hpp"
#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/Product.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXShop.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::Catalogue {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;
using platform::display::GroupRef;

namespace {

constexpr const char* kModule = "CatalogueItemList";
// The two pulses have separate names because they are cancelled by name: removing one button must
// leave the other one's pulse running.
constexpr const char* kPurchaseTransition = "purchaseScaleTransition";
constexpr const char* kUnlockTransition = "unlockScaleTransition";

std::string priceLabel(const Value& product) {
    return platform::format("%d", {Value(coinPrice(product))});
}

TableRef itemRecord(const char* field, const std::string& value) {
    return Table::record({{field, value}});
}

}  // namespace

// Works only while a shared_ptr owns the level, so it cannot be used in a constructor. Handlers
// turn the result into a weak pointer before capturing it.
std::shared_ptr<CatalogueItemList> CatalogueItemList::self() {
    return std::static_pointer_cast<CatalogueItemList>(shared_from_this());
}

void CatalogueItemList::onCreate(const TableRef& params) {
    params_ = params;
    target_ = kind_.decoration ? CatalogueTarget::of((*params)["background"].asObjectOf<ScreensBackground>())
                               : CatalogueTarget::pet(context());
    auto manager = itemsManager(context());
    newItems_ = manager ? manager->getNewItems() : nullptr;
    // An empty table stands in for a missing one, so buildPage can look up a category without a
    // null check.
    if (!newItems_) newItems_ = Table::make();
    itemsOrder_ = (*params)["itemsOrder"].tableOr(Table::make());
    backButtonEventParams_ = (*params)["backButtonEventParams"].tableOr(Table::make());
    sortItems(itemsOrder_, std::nullopt);
    if (TableRef undo = itemForID(kUndoEquip)) {
        // Inserted after the sort, so the sort cannot move it from first place, and before
        // buildStrip, so the page count includes it: 6 items make 7 entries. List positions count
        // from one here.
        itemsOrder_->insert(1, Value(undo));
        undoItem_ = kUndoEquip;
    } else {
        platform::warn(kModule, "createScene", std::string("no undo item ") + kUndoEquip);
    }
    iconConfigurations_ = readIconConfigurations(kModule);
    // The header bar's title.
    view()->setName("CLOSET");

    // Every group's list carries the same title.
    buildPanel("Color");
    buildStrip(pagesFor(itemsOrder_->length()));
    addCloseAndBackButtons(std::weak_ptr<CatalogueItemList>(self()));
}

GroupRef CatalogueItemList::buildPage(std::size_t number) {
    return buildCellPage<CatalogueItemCell>(
        number, itemsOrder_, iconConfigurations_, undoItem_, kModule,
        std::weak_ptr<CatalogueItemList>(self()), &CatalogueItemList::cellTapped,
        [](const TableRef& item, const platform::display::DisplayObjectRef& icon,
           const platform::FunctionRef& handler) {
            // Both button states get the same handler, because cellTapped looks at the cell's own
            // selected flag to tell them apart.
            return CatalogueItemCell::create(item, icon, handler, handler);
        },
        [this](const TableRef& item, const std::shared_ptr<CatalogueItemCell>& cell) {
            cell->setPurchased(isPurchased(context(), item));
            cell->setLocked(isLocked(context(), item));
            // New items are nested: category first, then item id. A category with no entry means
            // that none of its items is new.
            TableRef ofCategory = newItems_->get((*item)["category"]).tableOr();
            cell->setIsNew(ofCategory && ofCategory->has(Value(cell->id())));
        },
        [this](const TableRef& item, const std::shared_ptr<CatalogueItemCell>& cell) {
            // Must come before selectItem below, which finds cells by searching items_ and would
            // miss this one.
            items_.push_back(cell);
            // An item the target shows whose page comes into view only now.
            const bool undo = !undoItem_.empty() && idOf(item) == undoItem_;
            if (!undo && selectedIds_.count(cell->id())) (void)selectItem(item, true);
        });
}

// Records the id first, then marks the built cells that carry it, leaving out the undo cell. A
// null result means a null item or no built cell; in the second case the id stays recorded and
// buildPage selects the cell later.
std::shared_ptr<CatalogueItemCell> CatalogueItemList::selectItem(const TableRef& item, bool selected) {
    if (!item) return nullptr;
    const std::string id = idOf(item);
    if (selected)
        selectedIds_[id] = true;
    else
        selectedIds_.erase(id);
    std::shared_ptr<CatalogueItemCell> last;
    for (const auto& cell : items_) {
        if (isUndoCell(*cell) || cell->id() != id) continue;
        cell->setSelected(selected);
        // Being selected counts as having been seen: the badge goes and the item leaves the
        // manager's new list. onExit saves that list.
        if (selected && cell->isNew()) {
            cell->setIsNew(false);
            if (auto manager = itemsManager(context())) manager->removeItemFromNewList(cell->item());
        }
        last = cell;
    }
    return last;
}

// Selects the worn items and brings their pages into view. With several worn items each may move
// the focus, so the last one handled decides the page.
void CatalogueItemList::willEnterScene(const TableRef& event) {
    if (TableRef worn = target_.equipedItems()) {
        for (const Value& key : worn->keys()) {
            TableRef item = itemForID(key.toString());
            if (!item) continue;
            if (auto cell = selectItem(item, true)) {
                // Slots of pages not built yet can be null, so they are skipped before comparing.
                for (std::size_t n = 1; n <= pages_.size(); ++n)
                    if (pages_[n - 1] && pages_[n - 1] == cell->page()) focusPage(n);
                continue;
            }
            // Not built yet: its page comes into view, and is built selected.
            const auto& order = itemsOrder_->listPart();
            // Index to page number: if a page held 6 cells, indexes 0 to 5 would give page 1 and
            // index 6 page 2.
            for (std::size_t i = 0; i < order.size(); ++i)
                if (idOf(order[i].tableOr()) == idOf(item) && idOf(item) != undoItem_)
                    focusPage(i / kCellsPerPage + 1);
        }
    }
    CatalogueLevel::willEnterScene(event);
}

void CatalogueItemList::onEnter() {
    std::weak_ptr<CatalogueItemList> weak = self();
    targetListener_ = platform::makeFunction([weak](const Values& args) -> Value {
        auto s = weak.lock();
        if (s && args.size() >= 3) s->targetNotification(args[2].tableOr());
        return Value();
    });
    // An event without a product name is dropped here, so didBuy runs only with a name the shop
    // supplied.
    buyListener_ = platform::makeFunction([weak](const Values& args) -> Value {
        auto s = weak.lock();
        if (auto name = vxlibrary::shopProductName(args); s && name) s->didBuy(*name);
        return Value();
    });
    // Both functions are kept in members because onExit has to deregister the very same ones.
    auto centre = vxlibrary::VXNotification::shared();
    centre->registerHandler(vxlibrary::kNotificationDidBuy, Value(view()), buyListener_);
    centre->registerHandler(notificationName(), Value(view()), targetListener_);
    post("enterScene", nullptr);
    logEvent("Navigation", Table::record({{"screenName", kind_.listScreenName}}));
    installBackKey();
}

// Insert and remove move the selection, while the preview phases govern the price buttons. A
// preview notice alone does not select the cell.
void CatalogueItemList::targetNotification(const TableRef& payload) {
    if (!payload) return;
    const std::string phase = (*payload)["phase"].stringOr("");
    TableRef item = (*payload)["item"].tableOr();
    if (phase == "didInsertItem") {
        (void)selectItem(item, true);
    } else if (phase == "didRemoveItem") {
        (void)selectItem(item, false);
    } else if (phase == "didPreviewItem") {
        didPreview(item);
    } else if (phase == "didUnpreviewItem") {
        removePurchaseButton();
        removeUnlockButton();
    }
}

// Chooses the buttons for the previewed item. Unlocked and unpurchased gives an enabled purchase
// button; unlocked and purchased gives none. A locked decoration gets a disabled purchase button
// and an unlock button even if purchased, whereas for the other kind a purchased item gets
// neither, locked or not.
void CatalogueItemList::didPreview(const TableRef& item) {
    if (!item) return;
    const bool locked = isLocked(context(), item);
    if (kind_.decoration) {
        if (locked) {
            addPurchaseButtonForItem(item, true);
            addUnlockButtonForItem(item);
        } else if (!isPurchased(context(), item)) {
            addPurchaseButtonForItem(item, false);
        }
    } else if (!isPurchased(context(), item)) {
        addPurchaseButtonForItem(item, locked);
        if (locked) addUnlockButtonForItem(item);
    }
    performAction(context(), "kActionPreview", itemRecord("productName", idOf(item)));
    logEvent("kActionPreview", itemRecord("productGroup", (*item)["group"].toString()));
}

void CatalogueItemList::cellTapped(const std::shared_ptr<CatalogueItemCell>& cell) {
    playSound("kSFXButton1");
    target_.restoreItems();
    // Read after restoreItems, so a selection change made during that call already decides the
    // branch.
    if (!cell->selected()) {
        if (isUndoCell(*cell)) {
            if (!kind_.decoration) playSound("kSFXUnequip");
            target_.restoreItems();
        } else {
            if (!kind_.decoration) playSound("kSFXEquip");
            (void)target_.previewItem(cell->item());
        }
        return;
    }
    if (!kind_.decoration) playSound("kSFXUnequip");
    TableRef worn = target_.equipedItems();
    // A selected cell is taken off only if the target really wears the item. Decorations are then
    // saved explicitly.
    if (worn && worn->get(Value(cell->id())).truthy()) {
        (void)target_.unequipItem(cell->item());
        if (kind_.decoration) target_.save();
    }
}

// Shrinks the object to 0.9 of its size and back, over and over. It is started under a name so
// that the remove methods can stop it without keeping a handle.
void CatalogueItemList::startPulse(const DisplayObjectRef& object, const char* name) {
    vxlibrary::TweenParams p;
    p.xScale = 0.9;
    p.yScale = 0.9;
    p.time = 200;
    p.loopCount = -1;
    p.loopDirection = vxlibrary::LoopDirection::Bounce;
    (void)startTransition(name, vxlibrary::VXTransitionImproved::shared()->to(Value(object), std::move(p)));
}

void CatalogueItemList::addPurchaseButtonForItem(const TableRef& item, bool locked) {
    // Removing the old button first keeps at most one on screen. It also means that an item
    // without a product ends up with no button rather than the previous item's.
    removePurchaseButton();
    Value product = productNamed(idOf(item));
    if (product.isNil()) return;
    auto& style = *vxlibrary::VXStyle::current();
    std::weak_ptr<CatalogueItemList> weak = self();
    const std::string label = priceLabel(product);
    auto enabled = buttonHandler([weak, product] {
        if (auto s = weak.lock()) s->purchaseButtonEvent(product);
    });
    // The disabled state gets an empty handler, so tapping it starts no purchase.
    auto disabled = buttonHandler({});
    auto group = platform::display::Group::create();
    group->setName("purchaseButton");
    // State true is the one that can be bought, hence initialState is the negation of locked. The
    // order of the two records matters: the loop below treats index 0 as the enabled face and
    // shifts the price on the other.
    purchaseState_ = style.newStateButton(Table::record(
        {{"states",
          Table::list(
              {Table::record({{"state", true}, {"style", 26}, {"label", label}, {"onEvent", Value(enabled)}}),
               Table::record(
                   {{"state", false}, {"style", 26.1}, {"label", label}, {"onEvent", Value(disabled)}})})},
         {"initialState", !locked}}));
    group->insert(purchaseState_);
    const auto& states = purchaseState_->buttons();
    const auto lock = layFaceOverlay(states.front(), *group, "bt_getit_lock");
    purchaseLock_ = lock.image;
    // The disabled face carries the lock on its left, so its price moves right of it.
    for (std::size_t i = 0; i < states.size(); ++i)
        showCoinBeforePrice(states[i], i == 0 ? 0 : lock.symbolWidth);
    // Placed from the screen's edges: with screenRight at 320 and screenTop at 0 the group sits at
    // 260, 95.
    group->setPosition(screen("screenRight", 320) - 60, screen("screenTop", 0) + 95);
    view()->insert(group);
    purchaseButton_ = group;
    purchaseProduct_ = product;
    // Has to follow the assignment of purchaseButton_, since setPurchaseDisabled returns at once
    // while that is null.
    setPurchaseDisabled(locked);
}

void CatalogueItemList::setPurchaseDisabled(bool disabled) {
    if (!purchaseButton_) return;
    // A pulse can be stopped anywhere between 0.9 and 1, so the scale is reset before the button
    // rests or pulses anew.
    purchaseButton_->setScale(1, 1);
    if (purchaseLock_) purchaseLock_->setVisible(disabled);
    purchaseState_->setState(Value(!disabled));
    if (disabled)
        cancelTransition(Value(kPurchaseTransition));
    else
        startPulse(purchaseButton_, kPurchaseTransition);
}

// Stops the pulse before its object leaves the screen. It may be called with no button up, as
// addPurchaseButtonForItem and onExit do.
void CatalogueItemList::removePurchaseButton() {
    cancelTransition(Value(kPurchaseTransition));
    if (purchaseButton_) purchaseButton_->removeSelf();
    purchaseButton_ = nullptr;
    purchaseState_ = nullptr;
    purchaseLock_ = nullptr;
    purchaseProduct_ = Value();
}

// Unlike the purchase button this one has no disabled state, so it pulses from the start. An item
// whose unlock product is not found gets no button.
void CatalogueItemList::addUnlockButtonForItem(const TableRef& item) {
    removeUnlockButton();
    Value product = productNamed((*item)["unlockProduct"].stringOr(""));
    if (product.isNil()) return;
    auto& style = *vxlibrary::VXStyle::current();
    std::weak_ptr<CatalogueItemList> weak = self();
    auto group = platform::display::Group::create();
    group->setName("unlockButton");
    auto button = style.newButton({.id = "unlock",
                                   .style = 14,
                                   .label = priceLabel(product),
                                   .onEvent = Value(buttonHandler([weak, product] {
                                       if (auto s = weak.lock()) s->unlockButtonEvent(product);
                                   }))});
    button->setPosition(0, 0);
    group->insert(button);
    // The key is laid first, because its width tells showCoinBeforePrice how far to move the coin
    // and price.
    showCoinBeforePrice(button, layFaceOverlay(button, *group, "bt_unlock_key").symbolWidth);
    group->setPosition(screen("screenLeft", 0) + 73, screen("screenTop", 0) + 95);
    view()->insert(group);
    unlockButton_ = group;
    unlockProduct_ = product;
    startPulse(group, kUnlockTransition);
}

void CatalogueItemList::removeUnlockButton() {
    cancelTransition(Value(kUnlockTransition));
    if (unlockButton_) unlockButton_->removeSelf();
    unlockButton_ = nullptr;
    unlockProduct_ = Value();
}

void CatalogueItemList::purchaseButtonEvent(const Value& product) {
    playSound("kSFXButtonShop");
    buyProduct(product);
}

void CatalogueItemList::unlockButtonEvent(const Value& product) {
    playSound("kSFXButtonUnlock");
    buyProduct(product);
}

// Asked first, so a refused purchase shows nothing and changes nothing.
void CatalogueItemList::buyProduct(const Value& product) {
    auto p = product.asObjectOf<vxlibrary::Product>();
    if (!p || !p->canBuyProductWithCredits()) return;
    // Nothing on screen changes here; cells and buttons wait for didBuy.
    if (auto shop = vxlibrary::VXShop::current()) shop->buy(p);
}

void CatalogueItemList::didBuy(const std::string& name) {
    if (name.empty()) return;
    // Loops over a copy, because the target calls below may lead to a page being built, and a push
    // to items_ would invalidate the iteration.
    const auto cells = items_;
    for (const auto& cell : cells) {
        TableRef item = cell->item();
        // A cell is affected if the product is its own or the one that unlocks it. Several items
        // may share an unlock product, so the loop does not stop at the first match.
        const bool own = cell->id() == name && !productNamed(name).isNil();
        if (!own && (*item)["unlockProduct"].stringOr("") != name) continue;
        // Both flags are read again from the game's state rather than inferred from the name.
        // After buying the unlock product of an unpurchased item, locked turns false and purchased
        // stays false, which leads to the second branch below.
        cell->setLocked(isLocked(context(), item));
        cell->setPurchased(isPurchased(context(), item));
        if (cell->purchased()) {
            performAction(context(), "kActionPurchaseSkin", itemRecord("itemName", cell->id()));
            logEvent("kActionPurchaseSkin", itemRecord("itemGroup", (*item)["group"].toString()));
            // The buttons go and the preview ends before the item is equipped for good.
            removePurchaseButton();
            removeUnlockButton();
            (void)target_.unpreviewItem(item);
            (void)target_.equipItem(item, true);
        } else if (!cell->locked()) {
            // Now unlocked but still to be paid for: the disabled purchase button is replaced by
            // an enabled one.
            addPurchaseButtonForItem(item, false);
            removeUnlockButton();
            if (!kind_.decoration)
                performAction(context(), "kActionUnlockSkin", itemRecord("itemName", cell->id()));
        }
    }
}

// Ends the preview of each selected item, owned or not, and then equips those that are unlocked
// and purchased. An item merely tried on is therefore not equipped.
void CatalogueItemList::equipCurrentlySelectedItem() {
    for (const auto& cell : items_) {
        if (isUndoCell(*cell) || !cell->selected()) continue;
        (void)target_.unpreviewItem(cell->item());
        if (!cell->locked() && cell->purchased()) (void)target_.equipItem(cell->item(), true);
    }
}

void CatalogueItemList::back() {
    playSound("kSFXButton1");
    const std::string file = (*backButtonEventParams_)["filename"].stringOr("");
    // Without a file name there is no level to return to, so the list stays open.
    if (file.empty()) return;
    showLevel(file.c_str(), (*backButtonEventParams_)["params"].tableOr(Table::make()));
}

void CatalogueItemList::close() {
    playSound("kSFXButton1");
    playSound("kSFXButton3");
    closeCatalogue();
}

void CatalogueItemList::onExit() {
    removePurchaseButton();
    removeUnlockButton();
    // Runs before restoreItems and while the listeners are still registered, so notices the target
    // sends during these calls still reach the cells.
    equipCurrentlySelectedItem();
    target_.restoreItems();
    auto centre = vxlibrary::VXNotification::shared();
    if (buyListener_) centre->deregister(vxlibrary::kNotificationDidBuy, Value(view()), buyListener_);
    if (targetListener_) centre->deregister(notificationName(), Value(view()), targetListener_);
    // Saved before unloading, so that the items selectItem took off the new list are written while
    // the list is still loaded.
    if (auto manager = itemsManager(context())) {
        (void)manager->saveNewItems();
        manager->unloadNewItems();
    }
    post("exitScene", nullptr);
    removeBackKey();
}

}  // namespace Screens::Catalogue
