/*
 * Shows one cell per entry of a category's order table and keeps the selection marks in step with
 * what the target wears. onCreate prepares the sorted order, the set of new groups and the icon
 * settings that buildPage reads later, so they must exist before the strip is built. selectGroupOf
 * records worn items in selectedItems_ as well as on the cells, and buildPage reads that map for
 * pages made afterwards. Between onEnter and onExit a notification listener feeds changes of the
 * target into the same method. A tap either equips the unequip item or opens the group's list.
 */
#include "Screens/Catalogue/CatalogueGroupLevel.hpp"

#include "ItemsManager/ItemsManager.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace Screens::Catalogue {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::GroupRef;

namespace {
constexpr const char* kModule = "CatalogueGroupLevel";
}

void CatalogueGroupLevel::onCreate(const TableRef& params) {
    params_ = params;
    categoryId_ = (*params)["categoryId"].stringOr("");
    unequipItem_ = (*params)["unequipItem"].stringOr("");
    itemsOrder_ = (*params)["itemsOrder"].tableOr(Table::make());
    target_ = kind_.decoration ? CatalogueTarget::of((*params)["background"].asObjectOf<ScreensBackground>())
                               : CatalogueTarget::pet(context());
    // Sorted before the strip is built, because willEnterScene works out a page from an entry's
    // index in this order.
    sortItems(itemsOrder_, unequipItem_.empty() ? std::nullopt : std::optional<std::string>(unequipItem_));

    // Used as a set keyed by group: new items in groups "a", "a" and "b" leave two keys. With no
    // manager or no new items in the category it stays empty, never null, so buildPage can query
    // it unchecked.
    newGroups_ = Table::make();
    auto manager = itemsManager(context());
    TableRef newItems = manager ? manager->getNewItems() : nullptr;
    if (TableRef ofCategory = newItems ? newItems->get(Value(categoryId_)).tableOr() : nullptr)
        ofCategory->forEach([this](const Value&, const Value& item) {
            if (TableRef record = item.tableOr()) newGroups_->set((*record)["group"], true);
        });
    iconConfigurations_ = readIconConfigurations(kModule);

    buildPanel((*params)["categoryName"].stringOr(""));
    buildStrip(pagesFor(itemsOrder_->length()));
    std::weak_ptr<CatalogueGroupLevel> weak =
        std::static_pointer_cast<CatalogueGroupLevel>(shared_from_this());
    addCloseAndBackButtons(weak);
}

// Without an unequip item the answer is false at once; otherwise a cell with an empty id or group
// would match the empty string.
bool CatalogueGroupLevel::isUnequipCell(const CatalogueGroupCell& cell) const {
    if (unequipItem_.empty()) return false;
    // The items table gives the unequip item a group named by its id.
    return kind_.decoration ? cell.groupId() == unequipItem_ : idOf(cell.itemInfo()) == unequipItem_;
}

GroupRef CatalogueGroupLevel::buildPage(std::size_t number) {
    std::weak_ptr<CatalogueGroupLevel> weak =
        std::static_pointer_cast<CatalogueGroupLevel>(shared_from_this());
    // The last callback puts the cell in items_, which is where selectGroupOf looks for cells to
    // mark.
    return buildCellPage<CatalogueGroupCell>(
        number, itemsOrder_, iconConfigurations_, unequipItem_, kModule, weak,
        &CatalogueGroupLevel::cellReleased,
        [](const TableRef& item, const platform::display::DisplayObjectRef& icon,
           const platform::FunctionRef& handler) { return CatalogueGroupCell::create(item, icon, handler); },
        [this](const TableRef& item, const std::shared_ptr<CatalogueGroupCell>& cell) {
            cell->setIsNew(newGroups_->has((*item)["group"]));
            // A worn group whose page comes into view only now shows selected as well.
            if (!isUnequipCell(*cell))
                for (const auto& [id, group] : selectedItems_)
                    if (group == cell->groupId()) cell->setSelected(true);
        },
        [this](const TableRef&, const std::shared_ptr<CatalogueGroupCell>& cell) { items_.push_back(cell); });
}

// Returns null for a null item, for the unequip group and when no cell of the group is built yet.
// In that last case the map is still updated, so buildPage can mark the cell later.
std::shared_ptr<CatalogueGroupCell> CatalogueGroupLevel::selectGroupOf(const TableRef& item, bool selected) {
    if (!item) return nullptr;
    const std::string group = (*item)["group"].stringOr("");
    if (!unequipItem_.empty() && group == unequipItem_) return nullptr;
    // The map changes before the cells are scanned, so an item being taken off no longer counts as
    // a reason to keep its group selected.
    if (selected)
        selectedItems_[idOf(item)] = group;
    else
        selectedItems_.erase(idOf(item));
    std::shared_ptr<CatalogueGroupCell> last;
    for (const auto& cell : items_)
        if (cell->groupId() == group && !isUnequipCell(*cell)) {
            // Another worn item of the same group keeps its cell selected.
            bool worn = selected;
            // With a1 and a2 of group "a" both worn, removing a1 leaves a2 -> "a" in the map, so
            // the cell stays selected until a2 goes too.
            if (!selected)
                for (const auto& [id, g] : selectedItems_)
                    if (g == group) worn = true;
            cell->setSelected(worn);
            last = cell;
        }
    return last;
}

// Marks the groups of the worn items and picks the page to open on. A cell that is already built
// takes precedence over a page worked out from the order.
void CatalogueGroupLevel::willEnterScene(const TableRef& event) {
    if (TableRef worn = target_.equipedItems()) {
        std::shared_ptr<CatalogueGroupCell> found;
        std::optional<std::size_t> wornPage;
        for (const Value& id : worn->keys()) {
            TableRef item = itemForID(id.toString());
            if (!item) continue;
            if (auto cell = selectGroupOf(item, true)) found = cell;
            const auto& order = itemsOrder_->listPart();
            // The index counts from zero and pages from one: if a page held 6 cells, index 6 would
            // give page 2. There is no break, so the last matching entry decides.
            for (std::size_t i = 0; i < order.size(); ++i)
                if (TableRef entry = order[i].tableOr();
                    entry && (*entry)["group"] == (*item)["group"] &&
                    !(!unequipItem_.empty() && idOf(entry) == unequipItem_))
                    wornPage = i / kCellsPerPage + 1;
        }
        if (found) {
            for (std::size_t n = 1; n <= pages_.size(); ++n)
                if (pages_[n - 1] == found->page()) focusPage(n);
        } else if (wornPage) {
            focusPage(*wornPage);
        }
    }
    CatalogueLevel::willEnterScene(event);
}

// Phases other than insert and remove are ignored here, so a preview notice by itself changes no
// mark.
void CatalogueGroupLevel::targetNotification(const TableRef& payload) {
    if (!payload) return;
    const std::string phase = (*payload)["phase"].stringOr("");
    TableRef item = (*payload)["item"].tableOr();
    if (phase == "didInsertItem")
        (void)selectGroupOf(item, true);
    else if (phase == "didRemoveItem")
        (void)selectGroupOf(item, false);
}

void CatalogueGroupLevel::onEnter() {
    std::weak_ptr<CatalogueGroupLevel> weak =
        std::static_pointer_cast<CatalogueGroupLevel>(shared_from_this());
    // The function holds a weak pointer, so the registration does not keep the level alive. It is
    // stored in listener_ because onExit must pass the same function to deregister.
    listener_ = platform::makeFunction([weak](const Values& args) -> Value {
        auto self = weak.lock();
        if (self && args.size() >= 3) self->targetNotification(args[2].tableOr());
        return Value();
    });
    vxlibrary::VXNotification::shared()->registerHandler(notificationName(), Value(view()), listener_);
    post("enterScene", nullptr);
    logEvent("Navigation", Table::record({{"screenName", kind_.groupScreenName}}));
    installBackKey();
}

void CatalogueGroupLevel::cellReleased(const std::shared_ptr<CatalogueGroupCell>& cell) {
    playSound("kSFXButton1");
    if (isUnequipCell(*cell)) {
        playSound("kSFXUnequip");
        // Selection is not touched in this branch; marks change when targetNotification hears of
        // an insert or removal.
        target_.restoreItems();
        (void)target_.equipItem(cell->itemInfo(), true);
        return;
    }
    // The way back for the item list: its back method reads filename and params from this record
    // and reopens this level with the same category.
    auto back = Table::record({{"filename", kind_.groupFile}, {"params", Value(params_)}});
    auto params = Table::record({{"itemsOrder", Value(listOf(itemsForGroup(cell->groupId())))},
                                 {"backButtonEventParams", Value(back)},
                                 {"itemsGroupName", (*params_)["categoryName"]},
                                 {"name", cell->groupId()}});
    if (kind_.decoration)
        params->set("background", (*params_)["background"]);
    else
        params->set("unequipItem", (*params_)["unequipItem"]);
    showLevel(kind_.listFile, params);
}

void CatalogueGroupLevel::back() {
    playSound("kSFXButton1");
    TableRef params = Table::make();
    // The background is passed on because a decoration's target is built from it.
    if (kind_.decoration) params->set("background", (*params_)["background"]);
    showLevel(kind_.categoryFile, params);
}

void CatalogueGroupLevel::close() {
    playSound("kSFXButton1");
    playSound("kSFXButton3");
    closeCatalogue();
}

void CatalogueGroupLevel::onExit() {
    // Unloaded without saving, since this level takes nothing off the list of new items.
    if (auto manager = itemsManager(context())) manager->unloadNewItems();
    if (listener_)
        vxlibrary::VXNotification::shared()->deregister(notificationName(), Value(view()), listener_);
    post("exitScene", nullptr);
    removeBackKey();
}

}  // namespace Screens::Catalogue
