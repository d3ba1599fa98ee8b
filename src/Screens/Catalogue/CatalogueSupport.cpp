/*
 * Item records are fetched from the items table, priced, sorted and turned into pictures here, and
 * a target object passes try-on, equip and save calls to a pet or a background. The rest is the
 * frame of a level: buildPanel fixes the panel's position, so it has to run before buildStrip and
 * the corner buttons, which place themselves by it. The strip then asks for pages by number, and
 * those built are kept in pages_ for page() and focusPage(). Callbacks that need the level hold it
 * weakly, so one that outlives it does no work on it.
 */
#include "Screens/Catalogue/CatalogueSupport.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Avatar/AvatarFactory.hpp"
#include "Care/CharacterPet.hpp"
#include "Care/Services.hpp"
#include "Character/Character.hpp"
#include "Game/CoinCredit.hpp"
#include "ItemsManager/ItemDBManager.hpp"
#include "ItemsManager/ItemsManager.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/Product.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXProductsDB.hpp"
#include "vxlibrary/VXScrollList.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::Catalogue {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;
using platform::display::GroupRef;

namespace {

// Sets the panel's top, its centre and the strip's clip height together.
constexpr double kPanelHeight = 216;
// Measured from the panel's centre, not its top: with the centre at 372 the title sits at 292, 28
// below the top edge at 264.
constexpr double kTitleAbove = 80;
// The panel's inner frame line lies this far in from its left and right edges.
constexpr double kPanelFrame = 20;
// The close and back buttons' centres below the panel's top edge: high enough that the buttons end
// above the strip's top cells, which they covered by a few units from 15 below.
constexpr double kCornerButtonBelowTop = 10;
// The largest size of a fitted icon; both sides stay below the 109 x 85 cell, which leaves a
// margin around the picture.
constexpr double kIconWidth = 78;
constexpr double kIconHeight = 45;

// Works byte by byte through unsigned char, since toupper is undefined for negative values.
// Letters of several UTF-8 bytes are not converted as letters.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Null when there is no argument or the first is no table; the handlers below then return true
// without acting.
TableRef eventOf(const Values& args) {
    return args.empty() ? nullptr : args[0].tableOr();
}

}  // namespace

// ---- target

CatalogueTarget CatalogueTarget::pet(const ::Game::Context& context) {
    // With no care app, or a character that is no CharacterPet, the target stays empty: valid() is
    // false and the other calls do nothing or return null or false.
    CatalogueTarget t;
    auto app = context.care();
    if (auto pet = app ? std::dynamic_pointer_cast<::Care::CharacterPet>(app->character()) : nullptr)
        t.pet_ = pet->character();
    return t;
}

// Each factory fills just one of the two pointers, so every forwarding method below reaches a
// single object.
CatalogueTarget CatalogueTarget::of(const ScreensBackgroundRef& background) {
    CatalogueTarget t;
    t.background_ = background;
    return t;
}

// True only for this moment, as the owner may drop the object later; that is why each method locks
// the pointer again.
bool CatalogueTarget::valid() const {
    return pet_.lock() || background_.lock();
}

// Null once the target is gone, so the result needs a check before use.
TableRef CatalogueTarget::equipedItems() const {
    if (auto p = pet_.lock()) return p->equipedItems();
    if (auto b = background_.lock()) return b->equipedItems();
    return nullptr;
}

void CatalogueTarget::restoreItems() const {
    if (auto p = pet_.lock()) p->restoreItems();
    if (auto b = background_.lock()) b->restoreItems();
}

// False means either that the target declined or that it no longer exists; the two cannot be told
// apart here. The same holds for the three methods after it.
bool CatalogueTarget::previewItem(const TableRef& item) const {
    if (auto p = pet_.lock()) return p->previewItem(item);
    if (auto b = background_.lock()) return b->previewItem(item);
    return false;
}

bool CatalogueTarget::unpreviewItem(const TableRef& item) const {
    if (auto p = pet_.lock()) return p->unpreviewItem(item);
    if (auto b = background_.lock()) return b->unpreviewItem(item);
    return false;
}

// The save flag goes through unchanged, so the caller decides it for each item.
bool CatalogueTarget::equipItem(const TableRef& item, bool save) const {
    if (auto p = pet_.lock()) return p->equipItem(item, save);
    if (auto b = background_.lock()) return b->equipItem(item, save);
    return false;
}

// Always passes false as the second argument, where equipItem leaves the choice to its caller.
bool CatalogueTarget::unequipItem(const TableRef& item) const {
    if (auto p = pet_.lock()) return p->unequipItem(item, false);
    if (auto b = background_.lock()) return b->unequipItem(item, false);
    return false;
}

// The pet's result is dropped, so a caller learns nothing about whether the save worked.
void CatalogueTarget::save() const {
    if (auto p = pet_.lock()) (void)p->save();
    if (auto b = background_.lock()) b->save();
}

// ---- services

std::shared_ptr<ItemsManager::ItemsManager> itemsManager(const ::Game::Context& context) {
    // Null while there is no care app; isLocked and isPurchased each choose their own answer for
    // that.
    auto app = context.care();
    return app ? app->itemsManager() : nullptr;
}

// Without a care app the action is dropped silently, and its result is ignored in either case.
void performAction(const ::Game::Context& context, const char* action, const TableRef& params) {
    if (auto app = context.care()) (void)app->performAction(Value(action), {Value(params)});
}

// An unknown id gives null, which idOf and newItemIcon accept.
TableRef itemForID(const std::string& id) {
    auto item = ItemsManager::ItemDBManager::load()->getItemForID(id);
    return item ? item->toPlainTable() : nullptr;
}

// Keeps the database's order; the catalogue order comes from sortItems, which needs the records as
// a table from listOf.
std::vector<TableRef> itemsForGroup(const std::string& group) {
    std::vector<TableRef> out;
    for (const auto& item : ItemsManager::ItemDBManager::load()->getItemsForGroup(group).all())
        out.push_back(item->toPlainTable());
    return out;
}

std::vector<TableRef> iconsForCategory(const std::string& category) {
    std::vector<TableRef> out;
    for (const auto& item : ItemsManager::ItemDBManager::load()->getIconsForCategory(category).all())
        out.push_back(item->toPlainTable());
    return out;
}

// Gives the list form that sortItems and buildCellPage read through listPart().
TableRef listOf(const std::vector<TableRef>& items) {
    auto list = Table::make();
    for (const auto& item : items) list->append(Value(item));
    return list;
}

// A null item and an item without an id both give an empty string, so an empty result does not
// identify an item.
std::string idOf(const TableRef& item) {
    return item ? (*item)["id"].stringOr("") : "";
}

// Without a manager the item counts as not locked.
bool isLocked(const ::Game::Context& context, const TableRef& item) {
    auto manager = itemsManager(context);
    return manager && manager->isItemLocked(item);
}

// Without a manager the item counts as owned, the opposite default to a plain "manager && ..."
// test.
bool isPurchased(const ::Game::Context& context, const TableRef& item) {
    auto manager = itemsManager(context);
    return !manager || manager->isItemPurchased(item);
}

// Nil covers three cases: an empty name, no product database, and a name the database does not
// know.
Value productNamed(const std::string& name) {
    if (name.empty()) return Value();
    auto db = vxlibrary::VXProductsDB::current();
    auto product = db ? db->getProduct(name) : nullptr;
    return product ? Value(product) : Value();
}

// Gives 0 for a value that is no product as well as for one that charges no coins. Where the
// difference matters, test productNamed's result for nil first, as sortItems does.
double coinPrice(const Value& product) {
    auto p = product.asObjectOf<vxlibrary::Product>();
    return p ? p->chargedCreditsOfType(::Game::kCreditCoins) : 0;
}

// Reads each item's id, level and price once into a key, sorts the keys, then writes the values
// back over the same positions, so products are not looked up again for every comparison.
void sortItems(const TableRef& items, const std::optional<std::string>& first) {
    if (!items) return;
    struct Key {
        Value value;
        std::string id;
        double level = 0;
        std::optional<double> price;
    };
    std::vector<Key> keys;
    for (const Value& v : items->listPart()) {
        TableRef item = v.tableOr();
        // An entry that is no table is kept, with an empty id and level 0.
        Key k{v, idOf(item), item ? (*item)["unlockLevel"].numberOr(0) : 0, std::nullopt};
        // The price stays unset without a product, which before() must tell apart from a price of
        // 0.
        if (Value product = productNamed(k.id); !product.isNil()) k.price = coinPrice(product);
        keys.push_back(std::move(k));
    }
    // Can run in a circle. At equal levels take a (30 coins), b (no product) and c (10 coins): a
    // precedes b and b precedes c by id, yet c precedes a by price. std::sort is undefined for
    // such a comparison, so do not swap it in.
    auto before = [&first](const Key& a, const Key& b) {
        // When both ids equal `first` the second test answers false, so duplicates of the leading
        // item keep their order.
        if (first) {
            if (a.id == *first && b.id != *first) return true;
            if (b.id == *first) return false;
        }
        if (a.level != b.level) return a.level < b.level;
        if (a.price && b.price && *a.price != *b.price) return *a.price < *b.price;
        return a.id < b.id;
    };
    // Insertion: each item goes after every earlier one it does not come before.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        // Shifts larger keys up until the moved one fits, stopping at the first neighbour it does
        // not precede. With the circle above, the input a, b, c stays as it is while c, b, a
        // becomes b, c, a, so the result depends on the incoming order.
        Key moving = std::move(keys[i]);
        std::size_t j = i;
        while (j > 0 && before(moving, keys[j - 1])) {
            keys[j] = std::move(keys[j - 1]);
            --j;
        }
        keys[j] = std::move(moving);
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
        items->set(Value(static_cast<double>(i + 1)), keys[i].value);
}

// Never returns null. With the empty table, an item that names an icon avatar gets a warning from
// newItemIcon and its plain element.
TableRef readIconConfigurations(const char* caller) {
    TableRef configurations = readResource(caller, kSkinIconAvatarConfigurations);
    return configurations ? configurations : Table::make();
}

// Builds an avatar from the configuration's elements and adds the item's element at each path
// named in "insertPaths"; without a usable entry the avatar holds the element alone, or nothing
// when that is null too.
DisplayObjectRef newItemIcon(const TableRef& item, const TableRef& element,
                             const TableRef& iconConfigurations, bool fitted, const char* caller) {
    Avatar::AvatarLevelRef icon;
    const std::string key = item ? (*item)["iconAvatar"].stringOr("") : "";
    // An entry can be found only with a non-empty key, and that needs a non-null item, so the
    // branch below may dereference item unchecked.
    TableRef entry = !key.empty() && iconConfigurations ? (*iconConfigurations)[key].tableOr() : nullptr;
    if (!key.empty() && !entry)
        platform::warn(caller, "newItemIcon", "no icon avatar " + key + " for item " + idOf(item));
    if (entry && element) {
        icon = Avatar::AvatarFactory::newAvatar(Table::record(
            {{"elements", vxlibrary::VXTable::copy((*entry)["elements"].tableOr(Table::make()))}}));
        TableRef paths = (*entry)["paths"].tableOr(Table::make());
        if (TableRef inserts = (*item)["insertPaths"].tableOr())
            for (const Value& name : inserts->listPart()) {
                // "insertPaths" lists names, and the configuration's "paths" maps each name to the
                // path of an element. A name without a path, or one that leads to something other
                // than a level, is skipped while the rest are still filled.
                TableRef path = paths->get(name).tableOr();
                auto level =
                    path ? std::dynamic_pointer_cast<Avatar::AvatarLevel>(icon->getElementByPath(path))
                         : nullptr;
                if (!level) {
                    platform::warn(caller, "newItemIcon",
                                   "icon avatar " + key + " has no path " + name.toString());
                    continue;
                }
                // One copy per path, so levels filled from the same item do not share an element
                // table.
                level->addElement(vxlibrary::VXTable::copy(element));
            }
    } else {
        icon = Avatar::AvatarFactory::newAvatar(
            Table::record({{"elements", element ? Table::list({Value(vxlibrary::VXTable::copy(element))})
                                                : Table::make()}}));
    }
    // Touches pass the picture by, leaving them to what lies around it.
    icon->setHitTestable(false);
    if (!fitted) return icon;
    const auto b = icon->localBounds();
    const double w = b.width(), h = b.height();
    // A picture of no size has nothing to fit.
    if (w <= 0 || h <= 0) return icon;
    // Capping the box at the picture's own size prevents enlargement. A 156 x 60 picture is fitted
    // into 78 x 45 and scaled by 0.5 to 78 x 30; a 40 x 30 one is fitted into 40 x 30 and keeps
    // its size.
    const double s =
        vxlibrary::VXUtil::fitProportion(std::min(kIconWidth, w), std::min(kIconHeight, h), w, h);
    icon->setScale(s, s);
    // The bounds were taken before scaling, so their centre is multiplied by s. Bounds from 0 to
    // 156 at 0.5 give x = -39, which puts the picture's middle on the origin.
    icon->setPosition(-(b.xMin + b.xMax) / 2 * s, -(b.yMin + b.yMax) / 2 * s);
    return icon;
}

vxlibrary::ImageParams generalImage(const char* frame) {
    return generalFrame(frame);
}

platform::FunctionRef cellButtonHandler(std::function<void()> onRelease) {
    // Shared state, because the press, its moves and the release arrive as separate calls and must
    // see the same point. Each handler has its own, so cells do not disturb one another.
    auto point = std::make_shared<Utils::ScrollReleasePoint>();
    return platform::makeFunction([point, onRelease = std::move(onRelease)](const Values& args) -> Value {
        TableRef event = eventOf(args);
        if (!event) return Value(true);
        (void)Utils::dispatchEyeFocusOnButtonEvent(event);
        Utils::depressButtonEventListener(event, *point);
        // The point is cleared before onRelease runs, so the next press starts afresh whatever
        // onRelease does.
        if ((*event)["phase"].stringOr("") == "release") {
            *point = {};
            if (onRelease) onRelease();
        }
        return Value(true);
    });
}

platform::FunctionRef buttonHandler(std::function<void()> onRelease, std::function<void()> onEveryEvent) {
    return platform::makeFunction([onRelease = std::move(onRelease),
                                   onEveryEvent = std::move(onEveryEvent)](const Values& args) -> Value {
        TableRef event = eventOf(args);
        if (!event) return Value(true);
        (void)Utils::dispatchEyeFocusOnButtonEvent(event);
        // Runs ahead of onRelease, so on a release the pet's catalogue saves first and closes
        // afterwards.
        if (onEveryEvent) onEveryEvent();
        if ((*event)["phase"].stringOr("") == "release" && onRelease) onRelease();
        return Value(true);
    });
}

// Rounds up: 5 cells take (5 + 1) / 2 = 3 pages, 4 take 2, and none take 0.
std::size_t pagesFor(std::size_t cells) {
    return (cells + kCellsPerPage - 1) / kCellsPerPage;
}

// ---- level frame

void CatalogueLevel::closeCatalogue() {
    platform::Runtime::current().scenes().hideOverlay("slideDown", 800);
}

// Numbers start at 1. Null means either out of range or not built yet.
GroupRef CatalogueLevel::page(std::size_t number) const {
    return number >= 1 && number <= pages_.size() ? pages_[number - 1] : nullptr;
}

// Inserts from back to front: the touch background, the box, then the title. Whatever the level
// adds to its view later lies above them.
void CatalogueLevel::buildPanel(const std::string& title) {
    auto& style = *vxlibrary::VXStyle::current();
    auto group = view();
    const double cx = screen("centerX", 160), sw = screen("screenWidth", 320);
    const double bottom = screen("screenBottom", 480);
    auto background = style.newBackground(Table::record({{"style", 3}}));
    background->setName("eyeFocusBackground");
    background->setHitTestable(true);
    background
        ->addEventListener("touch", [](const TableRef& e) { return Utils::dispatchEyeFocusOnTouchEvent(e); })
        .release();
    group->insert(background);

    // With the screen's bottom at 480 the centre is 480 - 108 = 372 and the top 480 - 216 = 264,
    // the same as the members' initial values.
    panelCentreY_ = bottom - kPanelHeight / 2;
    panelTop_ = bottom - kPanelHeight;
    auto box = style.newBox(Table::record({{"style", 1}, {"width", sw}, {"height", kPanelHeight}}));
    box->setName("panel");
    box->setPosition(cx, panelCentreY_);
    group->insert(box);
    auto text = style.newText({.style = "skinTitleText", .label = upper(title)});
    text->setName("title");
    text->setPosition(cx, panelCentreY_ - kTitleAbove);
    group->insert(text);
}

void CatalogueLevel::buildStrip(std::size_t pages) {
    (void)vxlibrary::VXScrollList::load();
    // Sized before the view is made, because the callback refuses any number beyond pages_.size().
    pages_.assign(pages, nullptr);
    // Needs the level to be owned by a shared_ptr already, so this cannot run from a constructor.
    // The callback holds it weakly because the level owns the view that keeps the callback; a
    // strong reference would keep both alive.
    std::weak_ptr<CatalogueLevel> weak = std::static_pointer_cast<CatalogueLevel>(shared_from_this());
    auto callback = platform::makeFunction([weak](const Values& args) -> Value {
        auto self = weak.lock();
        // A missing or non-numeric argument becomes 0, which the next check turns away; the strip
        // then still receives an empty group to place.
        const auto n = args.empty() ? 0 : static_cast<std::size_t>(args[0].numberOr(0));
        if (!self || n < 1 || n > self->pages_.size()) return Value(platform::display::Group::create());
        GroupRef page = self->buildPage(n);
        self->pages_[n - 1] = page;
        return Value(page);
    });
    tableView_ = vxlibrary::VXStyle::current()->newTableView(
        Table::record({{"style", 4},
                       {"numItems", static_cast<double>(pages)},
                       {"itemCallback", Value(callback)},
                       {"x", screen("centerX", 160)},
                       {"y", panelCentreY_ + 12 + kCellHeight / 2 - kCellHeight / 2}}));
    tableView_->setName("strip");
    // The cells that scroll past the panel's inner frame are cut there, not drawn over the frame.
    auto clip = platform::display::Group::create();
    clip->setName("stripClip");
    // On a screen from 0 to 320 the strip shows between 20 and 300, over the panel's full height.
    clip->setClip(platform::display::Bounds::of(screen("screenLeft", 0) + kPanelFrame, panelTop_,
                                                screen("screenRight", 320) - kPanelFrame,
                                                screen("screenBottom", 480)));
    // Only the strip goes inside the clip; the corner buttons are put straight into the view and
    // so are not cut.
    clip->insert(tableView_);
    view()->insert(clip);
}

// The transparent area runs from -42.5 to 127.5, covering the cells centred at 0 and 85. A last
// page with a single cell therefore takes as much room as a full one.
GroupRef CatalogueLevel::newPage() {
    auto page = platform::display::Group::create();
    page->setName("page");
    // The page's whole area, so the strip spaces pages evenly; it takes no touch and no focus.
    auto area = platform::display::Rect::create(-kCellWidth / 2, -kCellHeight / 2, kCellWidth,
                                                kCellHeight * kCellsPerPage);
    area->setFillColor(0, 0, 0, 0);
    area->setHitTestable(false);
    page->insert(area);
    return page;
}

void CatalogueLevel::addCloseButton(platform::FunctionRef handler) {
    auto button =
        vxlibrary::VXStyle::current()->newButton({.id = "close", .style = 6, .onEvent = Value(handler)});
    // The width comes from the finished button, so its edge stays 3 units from the screen's side
    // whatever its size: 40 wide on a 320 screen puts the centre at 297.
    const auto b = button->localBounds();
    button->setPosition(screen("screenRight", 320) - 3 - b.width() / 2, panelTop_ + kCornerButtonBelowTop);
    button->setName("closeButton");
    view()->insert(button);
    closeButton_ = button;
}

void CatalogueLevel::addBackButton(platform::FunctionRef handler) {
    auto button =
        vxlibrary::VXStyle::current()->newButton({.id = "back", .style = 13, .onEvent = Value(handler)});
    // Mirrors the close button: a 40 wide button has its centre at 23 when the screen's left is 0.
    const auto b = button->localBounds();
    button->setPosition(screen("screenLeft", 0) + 3 + b.width() / 2, panelTop_ + kCornerButtonBelowTop);
    button->setName("backButton");
    view()->insert(button);
    backButton_ = button;
}

void CatalogueLevel::focusPage(std::size_t number) {
    // Null before buildStrip has run, and the call then does nothing.
    auto list = std::dynamic_pointer_cast<vxlibrary::ScrollList>(tableView_);
    if (!list || number < 1 || number > pages_.size()) return;
    // A page kept in pages_ is focused as an object only while the list still holds it; otherwise
    // the list is asked by number.
    if (GroupRef built = pages_[number - 1]; built && list->listGroup()->itemIndex(*built))
        list->listGroup()->focusOnItem(built, false);
    else
        list->listGroup()->focusOnItem(static_cast<int>(number), false, true);
}

// The back key closes the whole catalogue from any level instead of going up one. Pair each call
// with removeBackKey, since backKey_ remembers just the latest listener.
void CatalogueLevel::installBackKey() {
    backKey_ = platform::makeFunction([](const Values&) { closeCatalogue(); });
    vxlibrary::VXBackKeyListeners::shared()->addBackKeyListener(backKey_);
}

void CatalogueLevel::removeBackKey() {
    // Removal needs the same function object that was added, which is why it is kept; clearing it
    // afterwards makes a repeated call do nothing.
    if (backKey_) vxlibrary::VXBackKeyListeners::shared()->removeBackKeyListener(backKey_);
    backKey_ = nullptr;
}

// The file is a scene name such as those in CatalogueKind, and the params travel in the "params"
// field of the overlay's options.
void CatalogueLevel::showLevel(const char* file, const TableRef& params) {
    platform::Runtime::current().scenes().showOverlay(file,
                                                      Table::record({{"effect", ""}, {"params", params}}));
}

}  // namespace Screens::Catalogue
