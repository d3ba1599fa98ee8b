#pragma once

// What the three catalogue levels share: the target that wears the items (the live pet or a room's
// background, held weakly: the room or the controller owns it), the order of item lists, item
// icons, the panel along the bottom of the screen with its strip of two-cell pages, and the
// scene frame (screen notifications under the level's own file, the back key, closing).

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/Catalogue/CatalogueKind.hpp"
#include "Screens/ScreenScene.hpp"
#include "Screens/ScreensBackground.hpp"
#include "Utils/Utils.hpp"
#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"
#include "platform/display/Group.hpp"

namespace Character {
class Character;
}
namespace ItemsManager {
class ItemsManager;
}

namespace Screens::Catalogue {

// Item records are plain tables (the items table's rows) throughout.
class CatalogueTarget {
  public:
    // The controller's live pet.
    static CatalogueTarget pet(const ::Game::Context& context);
    static CatalogueTarget of(const ScreensBackgroundRef& background);

    bool valid() const;
    // The payload's target is not looked at: the catalogues listen to one target only.
    platform::TableRef equipedItems() const;
    void restoreItems() const;
    bool previewItem(const platform::TableRef& item) const;
    bool unpreviewItem(const platform::TableRef& item) const;
    bool equipItem(const platform::TableRef& item, bool save) const;
    bool unequipItem(const platform::TableRef& item) const;
    void save() const;
    ScreensBackgroundRef background() const { return background_.lock(); }

  private:
    std::weak_ptr<Character::Character> pet_;
    std::weak_ptr<ScreensBackground> background_;
};

std::shared_ptr<ItemsManager::ItemsManager> itemsManager(const ::Game::Context& context);
void performAction(const ::Game::Context& context, const char* action, const platform::TableRef& params);

// Items of the items table as plain records.
platform::TableRef itemForID(const std::string& id);
std::vector<platform::TableRef> itemsForGroup(const std::string& group);
std::vector<platform::TableRef> iconsForCategory(const std::string& category);
platform::TableRef listOf(const std::vector<platform::TableRef>& items);

std::string idOf(const platform::TableRef& item);
bool isLocked(const ::Game::Context& context, const platform::TableRef& item);
bool isPurchased(const ::Game::Context& context, const platform::TableRef& item);
// The product named so, or null (an empty name has none).
platform::Value productNamed(const std::string& name);
double coinPrice(const platform::Value& product);

// The catalogue order: first the item whose id is `first` (when given), then lower unlock level
// (absent counts 0), then, when both items have a product and the prices differ, the cheaper, then
// id in text order. With products for only some items this is no consistent order, so it sorts by
// insertion, which is defined for any comparison; the list part of items is rewritten in place.
void sortItems(const platform::TableRef& items, const std::optional<std::string>& first);

// The item's picture: on its icon avatar when it names one (an absent entry or path gives the
// plain element, with a warning), else the element alone. Fitted: centred and scaled down to fit
// 78 x 45 keeping its proportions, never enlarged; a picture of no size stays as it is.
platform::display::DisplayObjectRef newItemIcon(const platform::TableRef& item,
                                                const platform::TableRef& element,
                                                const platform::TableRef& iconConfigurations, bool fitted,
                                                const char* caller);
// The shipped icon avatar configurations, or an empty table (warned) when they cannot be read.
platform::TableRef readIconConfigurations(const char* caller);

vxlibrary::ImageParams generalImage(const char* frame);

// A cell button's events: the pet looks at the finger, a press that moves 20 units lets the strip
// scroll, and a release calls onRelease.
platform::FunctionRef cellButtonHandler(std::function<void()> onRelease);
// The eye focus alone, then onRelease on a release (nothing when it is empty).
platform::FunctionRef buttonHandler(std::function<void()> onRelease, std::function<void()> onEveryEvent = {});

// Page layout of a cell slot: one column, two rows of 109 x 85.
inline constexpr double kCellWidth = 109;
inline constexpr double kCellHeight = 85;
inline constexpr std::size_t kCellsPerPage = 2;

class CatalogueLevel : public ScreenScene {
  public:
    CatalogueLevel(::Game::ContextRef context, const CatalogueKind& kind)
        : ScreenScene(std::move(context)), kind_(kind) {}

    const CatalogueKind& kind() const { return kind_; }
    const CatalogueTarget& target() const { return target_; }
    const platform::display::DisplayObjectRef& tableView() const { return tableView_; }
    const platform::display::DisplayObjectRef& closeButton() const { return closeButton_; }
    const platform::display::DisplayObjectRef& backButton() const { return backButton_; }
    // The pages built so far, by page number.
    platform::display::GroupRef page(std::size_t number) const;

    // Hides the whole catalogue ("slideDown", 800 ms).
    static void closeCatalogue();

  protected:
    // Full-screen eye-focus background, the panel and its upper-cased title.
    void buildPanel(const std::string& title);
    // The strip of pages; buildPage(n) makes page n (from 1) when it first comes into reach.
    void buildStrip(std::size_t pages);
    virtual platform::display::GroupRef buildPage(std::size_t number) = 0;
    // A page group holding its cells at (0, 0) and 85 below.
    static platform::display::GroupRef newPage();

    // The one cell builder of the group level and the item list: page `number` of the order's
    // items, each cell made by make(item, icon, tap handler) and placed on its row of the page. The
    // icon is the decoration's icon element where it has one, fitted unless the item is plainId
    // (the unequip or undo item); the handler calls onTap with the cell. placed runs on each cell
    // before it joins the page, inserted after.
    template <class Cell, class Owner>
    platform::display::GroupRef buildCellPage(
        std::size_t number, const platform::TableRef& order, const platform::TableRef& iconConfigurations,
        const std::string& plainId, const char* module, const std::weak_ptr<Owner>& owner,
        void (Owner::*onTap)(const std::shared_ptr<Cell>&),
        const std::function<std::shared_ptr<Cell>(const platform::TableRef& item,
                                                  const platform::display::DisplayObjectRef& icon,
                                                  const platform::FunctionRef& handler)>& make,
        const std::function<void(const platform::TableRef& item, const std::shared_ptr<Cell>& cell)>& placed,
        const std::function<void(const platform::TableRef& item, const std::shared_ptr<Cell>& cell)>&
            inserted) {
        platform::display::GroupRef page = newPage();
        const auto& items = order->listPart();
        for (std::size_t k = 0; k < kCellsPerPage; ++k) {
            const std::size_t index = (number - 1) * kCellsPerPage + k;
            if (index >= items.size()) break;
            platform::TableRef item = items[index].tableOr();
            if (!item) continue;
            platform::TableRef element = (*item)["elementInfo"].tableOr();
            if (kind_.decoration)
                if (platform::TableRef iconElement = (*item)["iconElementInfo"].tableOr())
                    element = iconElement;
            const bool plain = !plainId.empty() && idOf(item) == plainId;
            auto icon = newItemIcon(item, element, iconConfigurations, !plain, module);
            auto holder = std::make_shared<std::weak_ptr<Cell>>();
            auto handler = cellButtonHandler([owner, holder, onTap] {
                auto self = owner.lock();
                auto cell = holder->lock();
                if (self && cell) ((*self).*onTap)(cell);
            });
            auto cell = make(item, icon, handler);
            *holder = cell;
            cell->setPosition(0, static_cast<double>(k) * kCellHeight);
            cell->setPage(page);
            placed(item, cell);
            page->insert(cell);
            inserted(item, cell);
        }
        return page;
    }
    void addCloseButton(platform::FunctionRef handler);
    void addBackButton(platform::FunctionRef handler);
    // The close and back buttons of a list level, answered by its close() and back(); the pet's
    // catalogue saves the pet on any event of the close button, so a press never released saves too.
    template <class Level>
    void addCloseAndBackButtons(const std::weak_ptr<Level>& weak) {
        const bool savesPet = !kind_.decoration;
        addCloseButton(buttonHandler(
            [weak] {
                if (auto self = weak.lock()) self->close();
            },
            [weak, savesPet] {
                if (auto self = weak.lock(); self && savesPet) self->target().save();
            }));
        addBackButton(buttonHandler([weak] {
            if (auto self = weak.lock()) self->back();
        }));
    }
    void focusPage(std::size_t number);
    void installBackKey();
    void removeBackKey();
    void showLevel(const char* file, const platform::TableRef& params);

    double panelCentreY() const { return panelCentreY_; }
    const char* notificationName() const {
        return kind_.decoration ? kBackgroundNotification : "kCharacterNotification";
    }

    const CatalogueKind& kind_;
    CatalogueTarget target_;
    platform::display::DisplayObjectRef tableView_, closeButton_, backButton_;
    std::vector<platform::display::GroupRef> pages_;
    platform::FunctionRef backKey_;

  private:
    double panelCentreY_ = 372, panelTop_ = 264;
};

std::size_t pagesFor(std::size_t cells);

}  // namespace Screens::Catalogue
