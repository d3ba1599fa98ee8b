/*
 * Builds the first level's cells from a category table and routes their taps to the next level or
 * to the remove-all pop-up. onCreate() picks the target, prepares the order and description
 * tables, adds the remove-all entry and only then builds the strip, whose pages read those tables
 * in buildPage(). Taps arrive in cellReleased(), which splits them between
 * showRemoveAllConfirmation() and openCategory(). The decoration flag of kind_ decides the target,
 * whether the background travels along with the parameters and whether closing saves.
 */
#include "Screens/Catalogue/CatalogueCategoryLevel.hpp"

#include "ItemsManager/ItemsManager.hpp"
#include "PopUps/WarningPopUp.hpp"
#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Screens::Catalogue {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::GroupRef;

namespace {

constexpr const char* kModule = "CatalogueCategoryLevel";

// The fixed category table of a catalogue, made afresh: {itemsOrder, itemsInfo}.
TableRef categoryTable(const CatalogueKind& kind) {
    auto order = Table::make(), info = Table::make();
    for (const CategoryEntry& entry : kind.categories) {
        order->append(Value(entry.id));
        auto description = Table::record(
            {{"name", entry.name},
             {"icon", vxlibrary::VXStyle::recordOf(sheetFrame(kind.sheetFolderGlobal, kind.sheetPathGlobal,
                                                              kind.sheet, entry.icon))}});
        // Left out when the category has no level, so its cell gets no level badge.
        if (entry.unlockLevel) description->set("unlockLevel", *entry.unlockLevel);
        if (entry.unequipItem) description->set("unequipItem", entry.unequipItem);
        info->set(Value(entry.id), Value(description));
    }
    return Table::record({{"itemsOrder", Value(order)}, {"itemsInfo", Value(info)}});
}

}  // namespace

void CatalogueCategoryLevel::onCreate(const TableRef& params) {
    // The wardrobe takes no parameters; the decoration catalogue keeps its whole table.
    params_ = kind_.decoration ? params : Table::make();
    // In decoration mode params must not be null, since the background is read from it here. The
    // wardrobe takes its target from the context instead.
    target_ = kind_.decoration ? CatalogueTarget::of((*params_)["background"].asObjectOf<ScreensBackground>())
                               : CatalogueTarget::pet(context());
    buildPanel(kind_.title);

    itemsData_ = vxlibrary::VXTable::copy(categoryTable(kind_));
    // Both are taken from the copy, so the entry added below also shows in itemsData().
    itemsOrder_ = (*itemsData_)["itemsOrder"].tableOr();
    itemsInfo_ = (*itemsData_)["itemsInfo"].tableOr();
    // Appended last, which makes it the final cell. When the lookup fails, unequipItem_ stays
    // empty and cellReleased() treats no tap as a remove-all.
    if (TableRef removeAll = itemForID(kind_.removeAllItem)) {
        unequipItem_ = kind_.removeAllItem;
        itemsInfo_->set(Value(unequipItem_), Value(removeAll));
        itemsOrder_->append(Value(unequipItem_));
    } else {
        platform::warn(kModule, "createScene", std::string("no remove-all item ") + kind_.removeAllItem);
    }
    itemsData_->set("unequipItem", unequipItem_.empty() ? Value() : Value(unequipItem_));
    auto manager = itemsManager(context());
    // Without a manager the table is empty and no cell is marked new.
    newItems_ = manager ? manager->getNewItems() : Table::make();

    // The page count comes from the length of the order, so this has to follow the append above.
    // buildPage() also reads newItems_, which must be set by then.
    buildStrip(pagesFor(itemsOrder_->length()));
    // The handler ends up on a button inside this scene; a shared pointer captured in it would
    // form a cycle and keep the scene alive.
    std::weak_ptr<CatalogueCategoryLevel> weak =
        std::static_pointer_cast<CatalogueCategoryLevel>(shared_from_this());
    addCloseButton(buttonHandler([weak] {
        if (auto self = weak.lock()) self->close();
    }));
}

GroupRef CatalogueCategoryLevel::buildPage(std::size_t number) {
    GroupRef page = newPage();
    std::weak_ptr<CatalogueCategoryLevel> weak =
        std::static_pointer_cast<CatalogueCategoryLevel>(shared_from_this());
    const auto& order = itemsOrder_->listPart();
    for (std::size_t k = 0; k < kCellsPerPage; ++k) {
        // Page numbers start at 1: page 1 begins at index 0, page 2 at kCellsPerPage. The last
        // page may stop early at the end of the order.
        const std::size_t index = (number - 1) * kCellsPerPage + k;
        if (index >= order.size()) break;
        const std::string id = order[index].stringOr("");
        TableRef description = itemsInfo_->get(Value(id)).tableOr();
        // A missing description leaves its slot empty; later cells keep their places, as their y
        // comes from k.
        if (!description) continue;
        auto usable = cellButtonHandler([weak, id] {
            if (auto self = weak.lock()) self->cellReleased(id);
        });
        auto locked = cellButtonHandler({});
        auto cell = CatalogueCategoryCell::create(id, description, usable, locked);
        cell->setPosition(0, static_cast<double>(k) * kCellHeight);
        cell->setPage(page);
        cell->setIsNew(newItems_ && newItems_->has(Value(id)));
        cell->setLocked(isLocked(context(), description));
        page->insert(cell);
        cells_.push_back(cell);
    }
    return page;
}

void CatalogueCategoryLevel::cellReleased(const std::string& itemId) {
    playSound("kSFXButton1");
    if (!unequipItem_.empty() && itemId == unequipItem_)
        showRemoveAllConfirmation();
    else
        openCategory(itemId);
}

void CatalogueCategoryLevel::openCategory(const std::string& categoryId) {
    TableRef description = itemsInfo_->get(Value(categoryId)).tableOr();
    if (!description) return;
    const Value unequip = (*description)["unequipItem"];
    const std::vector<TableRef> icons = iconsForCategory(categoryId);
    // With no group at all neither branch runs, and the tap has no effect beyond its sound.
    if (icons.size() > 1) {
        auto params = Table::record({{"categoryId", categoryId},
                                     {"categoryName", (*description)["name"]},
                                     {"itemsOrder", Value(listOf(icons))},
                                     {"unequipItem", unequip}});
        if (kind_.decoration) params->set("background", (*params_)["background"]);
        showLevel(kind_.groupFile, params);
    } else if (icons.size() == 1) {
        // The group level is skipped here, so the list is handed this level's own file and
        // parameters to go back to. For the decoration catalogue these are the original params_,
        // which carry the background that onCreate() needs.
        auto back = Table::record({{"filename", kind_.categoryFile},
                                   {"params", Value(kind_.decoration ? params_ : Table::make())}});
        auto params =
            Table::record({{"itemsOrder", Value(listOf(itemsForGroup((*icons[0])["group"].stringOr(""))))},
                           {"backButtonEventParams", Value(back)},
                           {"itemsGroupName", (*description)["name"]}});
        if (kind_.decoration) params->set("background", (*params_)["background"]);
        showLevel(kind_.listFile, params);
    }
}

// While a pop-up is still in the view a further call adds nothing, since addPopUpOnGroup() then
// returns null.
void CatalogueCategoryLevel::showRemoveAllConfirmation() {
    std::weak_ptr<CatalogueCategoryLevel> weak =
        std::static_pointer_cast<CatalogueCategoryLevel>(shared_from_this());
    auto confirm = Table::record({{"id", "btConfirm"},
                                  {"label", "OK"},
                                  {"style", "warningConfirmButton"},
                                  {"onEvent", Value(buttonHandler([weak] {
                                       if (auto self = weak.lock()) self->confirmRemoveAll();
                                   }))}});
    auto cancel = Table::record({{"id", "btCancel"},
                                 {"label", "CANCEL"},
                                 {"style", "warningCancelButton"},
                                 {"onEvent", Value(buttonHandler([weak] {
                                      if (auto self = weak.lock()) self->cancelRemoveAll();
                                  }))}});
    (void)PopUps::WarningPopUp::addPopUpOnGroup(
        view(), Table::record({{"title", "REMOVE ALL ITEMS?"},
                               {"description", "YOU CAN PUT YOUR ITEMS\n ON AGAIN LATER"},
                               {"confirmButtonParams", Value(confirm)},
                               {"cancelButtonParams", Value(cancel)}}));
}

void CatalogueCategoryLevel::confirmRemoveAll() {
    playSound("kSFXButton1");
    playSound("kSFXUnequip");
    PopUps::WarningPopUp::removePopUpOnGroup(view(), true);
    // The remove-all item is equipped after restoreItems(), so it is applied on top of the
    // restored state. The pop-up is still sliding away meanwhile.
    TableRef item = itemsInfo_->get(Value(unequipItem_)).tableOr();
    target_.restoreItems();
    if (item) (void)target_.equipItem(item, true);
}

void CatalogueCategoryLevel::cancelRemoveAll() {
    playSound("kSFXButton1");
    // Only the pop-up goes; target_ is left as it was.
    PopUps::WarningPopUp::removePopUpOnGroup(view(), true);
}

void CatalogueCategoryLevel::close() {
    // Saving belongs to close() and not to onExit(), so leaving for another level through
    // openCategory() does not save from here.
    if (!kind_.decoration) target_.save();
    playSound("kSFXButton1");
    playSound("kSFXButton3");
    closeCatalogue();
}

void CatalogueCategoryLevel::onEnter() {
    post("enterScene", nullptr);
    logEvent("Navigation", Table::record({{"screenName", kind_.categoryScreenName}}));
    // Paired with removeBackKey() in onExit().
    installBackKey();
}

void CatalogueCategoryLevel::onExit() {
    // The wardrobe's confirmation goes at once; the decoration catalogue's slides away with the panel.
    if (!kind_.decoration) PopUps::WarningPopUp::removePopUpOnGroup(view(), false);
    // The new flags were read while the cells were being built, so the strip no longer needs the
    // list at this point.
    if (auto manager = itemsManager(context())) manager->unloadNewItems();
    post("exitScene", nullptr);
    removeBackKey();
}

}  // namespace Screens::Catalogue
