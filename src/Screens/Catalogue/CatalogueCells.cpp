/*
 * Assembles the three kinds of catalogue cell from a shared set of parts and switches their look
 * by state. Each create() calls addButton() first and lays icon and badges over it, so the order
 * of insertion matters. Icon and badges are made non-hit-testable, which leaves the touches to the
 * button underneath. The setters then change flags, the button's state, the visibility of badges
 * and, for a category, the icon's shade; they rely on the parts that create() has built.
 */
#include "Screens/Catalogue/CatalogueCells.hpp"

#include "Screens/Catalogue/CatalogueSupport.hpp"
#include "Utils/Utils.hpp"
#include "platform/Format.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::Catalogue {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObjectRef;
using platform::display::GroupRef;

namespace {

constexpr double kBackgroundWidth = 101;
constexpr double kIconMaxHeight = 52;

DisplayObjectRef badge(const char* frame) {
    auto image = vxlibrary::VXStyle::current()->newImage(generalImage(frame));
    image->setHitTestable(false);
    return image;
}

}  // namespace

void CatalogueCell::setIsNew(bool value) {
    isNew_ = value;
    // Before addNewBadge() there is no badge, and only the flag is stored.
    if (newIcon_) newIcon_->setVisible(value);
}

// states holds one entry per state value, and initialState names the one to begin with. setState()
// in the derived cells later selects by the same values.
void CatalogueCell::addButton(const TableRef& states, const Value& initialState) {
    auto& style = *vxlibrary::VXStyle::current();
    auto background = style.newBackground(Table::record(
        {{"style", "cellItemsBackground"}, {"width", kBackgroundWidth}, {"height", kCellHeight}}));
    background->setPosition(0, 0);
    insert(background);
    button_ = style.newStateButton(Table::record({{"states", states}, {"initialState", initialState}}));
    button_->setName("button");
    insert(button_);
}

void CatalogueCell::addIcon(const DisplayObjectRef& icon, double y) {
    if (!icon) return;
    icon_ = icon;
    icon->setHitTestable(false);
    // y is added to the position the icon came with: an icon at 3 with y = -5 ends at -2.
    icon->setPosition(icon->x(), icon->y() + y);
    icon->setName(icon->name().empty() ? "icon" : icon->name());
    insert(icon);
}

void CatalogueCell::addNewBadge() {
    newIcon_ = badge("box_item_new");
    newIcon_->setName("newIcon");
    insert(newIcon_);
    // Hidden until the caller reports the entry as new.
    setIsNew(false);
}

GroupRef CatalogueCell::addLevelBadge(const char* frame, double level, double textX, double textY) {
    auto group = platform::display::Group::create();
    group->setName("unlockLevelGroup");
    group->insert(badge(frame));
    auto text = vxlibrary::VXStyle::current()->newText(
        {.style = 14, .label = platform::format("%d", {Value(level)}), .width = 20, .height = 20});
    text->setPosition(textX, textY);
    group->insert(text);
    group->setHitTestable(false);
    insert(group);
    return group;
}

// ---- category

std::shared_ptr<CatalogueCategoryCell> CatalogueCategoryCell::create(const std::string& itemId,
                                                                     const TableRef& description,
                                                                     const platform::FunctionRef& usable,
                                                                     const platform::FunctionRef& locked) {
    auto cell = std::make_shared<CatalogueCategoryCell>(Private{});
    cell->itemId_ = itemId;
    cell->setName(itemId);
    std::string label = (*description)["name"].stringOr("");
    // toupper() is undefined for negative values other than EOF, hence the cast to unsigned char
    // first. The conversion works byte by byte.
    for (char& c : label) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // State true means usable and false locked, and each brings its own style and handler.
    // setLocked() therefore passes the button the opposite of its argument.
    cell->addButton(
        Table::list(
            {Table::record({{"state", true}, {"style", 22}, {"label", label}, {"onEvent", Value(usable)}}),
             Table::record({{"state", false}, {"style", 23}, {"label", label}, {"onEvent", Value(locked)}})}),
        Value(true));
    if (TableRef icon = (*description)["icon"].tableOr()) {
        // An icon 104 high is scaled by 52 / 104 = 0.5 in both directions, so it keeps its
        // proportions; a lower one is not enlarged.
        auto image = vxlibrary::VXStyle::current()->newImage(Value(icon));
        // The label stands under the icon, so the icon keeps to the cell's upper part.
        if (image && image->height() > kIconMaxHeight)
            image->setScale(kIconMaxHeight / image->height(), kIconMaxHeight / image->height());
        cell->addIcon(image, -5);
    }
    if (TableRef element = (*description)["elementInfo"].tableOr()) {
        cell->avatar_ = newItemIcon(nullptr, element, nullptr, false, "CatalogueCategoryCell");
        cell->avatar_->setName("avatar");
        cell->avatar_->setPosition(cell->avatar_->x(), cell->avatar_->y() - 8);
        cell->insert(cell->avatar_);
    }
    cell->addNewBadge();
    // Only a numeric level makes a badge; otherwise unlockLevelGroup_ stays null and setLocked()
    // skips it.
    if (Value level = (*description)["unlockLevel"]; level.isNumber())
        cell->unlockLevelGroup_ = cell->addLevelBadge("box_item_locked", level.asNumber(), 32, -25);
    return cell;
}

void CatalogueCategoryCell::setLocked(bool locked) {
    locked_ = locked;
    button_->setState(Value(!locked));
    // 75 darkens the three colour channels alike; 255 brings back full brightness on unlocking.
    const double shade = locked ? 75 : 255;
    if (icon_) Utils::setGroupFillColor(icon_, shade, shade, shade, 255);
    if (unlockLevelGroup_) unlockLevelGroup_->setVisible(locked);
}

// ---- group

std::shared_ptr<CatalogueGroupCell> CatalogueGroupCell::create(const TableRef& itemInfo,
                                                               const DisplayObjectRef& icon,
                                                               const platform::FunctionRef& handler) {
    auto cell = std::make_shared<CatalogueGroupCell>(Private{});
    cell->itemInfo_ = itemInfo;
    cell->groupId_ = (*itemInfo)["group"].stringOr("");
    cell->setName(cell->groupId_);
    // Both states share one handler, so a tap on an already selected group reaches it as well; the
    // two differ only in style.
    cell->addButton(
        Table::list({Table::record({{"state", false}, {"style", 24}, {"onEvent", Value(handler)}}),
                     Table::record({{"state", true}, {"style", 25}, {"onEvent", Value(handler)}})}),
        Value(false));
    cell->addIcon(icon);
    cell->addNewBadge();
    return cell;
}

void CatalogueGroupCell::setSelected(bool selected) {
    selected_ = selected;
    button_->setState(Value(selected));
}

// ---- item

std::shared_ptr<CatalogueItemCell> CatalogueItemCell::create(const TableRef& item,
                                                             const DisplayObjectRef& icon,
                                                             const platform::FunctionRef& unselected,
                                                             const platform::FunctionRef& selected) {
    auto cell = std::make_shared<CatalogueItemCell>(Private{});
    cell->item_ = item;
    cell->setName(cell->id());
    // Unlike in a group cell the handlers differ, so the state set by setSelected() also decides
    // what a tap does.
    cell->addButton(
        Table::list({Table::record({{"state", false}, {"style", 24}, {"onEvent", Value(unselected)}}),
                     Table::record({{"state", true}, {"style", 25}, {"onEvent", Value(selected)}})}),
        Value(false));
    cell->addIcon(icon);
    // create() leaves the visibility of this badge alone; setPurchased() and setLocked() settle
    // it.
    cell->purchaseGroup_ = badge("box_item_buy");
    cell->purchaseGroup_->setName("purchaseGroup");
    cell->insert(cell->purchaseGroup_);
    if (Value level = (*item)["unlockLevel"]; level.isNumber())
        cell->unlockLevelGroup_ = cell->addLevelBadge("box_item_locked", level.asNumber(), 32, -25);
    cell->addNewBadge();
    return cell;
}

std::string CatalogueItemCell::id() const {
    return idOf(item_);
}

void CatalogueItemCell::setPurchased(bool purchased) {
    purchased_ = purchased;
    // The buy badge shows only when neither flag is set. The lock wins over a missing purchase, so
    // a locked item that is not yet bought shows no buy badge.
    purchaseGroup_->setVisible(!locked_ && !purchased_);
}

void CatalogueItemCell::setLocked(bool locked) {
    locked_ = locked;
    if (unlockLevelGroup_) unlockLevelGroup_->setVisible(locked);
    // Passing the stored flag back recomputes the buy badge under the new lock, so the two setters
    // can be called in either order.
    setPurchased(purchased_);
}

void CatalogueItemCell::setSelected(bool selected) {
    selected_ = selected;
    button_->setState(Value(selected));
}

}  // namespace Screens::Catalogue
