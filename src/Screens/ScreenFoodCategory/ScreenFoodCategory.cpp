/*
 * Builds the page of food category buttons and turns a tap on one into a food list overlay.
 * onCreate describes the page as a table and gives the table view a callback into buildPage, which
 * lays buttons and icons on a grid and notes them in buttons_ and cells_. A release leads to
 * openCategory, which filters the food document by the category's constant, orders the ids with
 * sortedIds and passes both to the next overlay. onEnter and onExit form a pair: they hide and
 * show the scene below, and add and remove the back key listener.
 */
#include "Screens/ScreenFoodCategory/ScreenFoodCategory.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <tuple>

#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenFoodList/ScreenFoodList.hpp"
#include "platform/LibraryError.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/input/Input.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXScrollList.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Screens::ScreenFoodCategory {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kModule = "ScreenFoodCategory";
// The picture is given as a file path and its sheet info as a dotted name; the two belong together
// and must be changed together.
constexpr const char* kIconSheet = "assets/ScreenFoodCategory/FoodCategory-sheet.png";
constexpr const char* kIconInfo = "assets.ScreenFoodCategory.FoodCategory-sheet";
constexpr double kIconScale = 0.7;

// Works byte by byte. The lambda takes an unsigned char because std::toupper is undefined for
// negative values, which a plain char can hold.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Fallback layout for a page description that leaves keys out. The page made in onCreate sets all
// eight, so none of these values reach it.
TableRef pageDefaults() {
    return Table::record({{"columns", 5},
                          {"rows", 3},
                          {"itemWidth", 30},
                          {"itemHeight", 30},
                          {"xInitial", 0},
                          {"xOffset", 0},
                          {"yInitial", 0},
                          {"yOffset", 0}});
}

}  // namespace

// The list is static, so its elements keep their addresses for the whole run; the button closures
// in buildPage hold references to them and rely on that.
const std::vector<Category>& categories() {
    static const std::vector<Category> list = {{"kFoodCategoryMeal", "meals", "icon_food"},
                                               {"kFoodCategoryDrink", "drinks", "icon_drinks"},
                                               {"kFoodCategoryFruit", "fruits", "icon_fruits"},
                                               {"kFoodCategoryVegetable", "veggies", "icon_vegetables"},
                                               {"kFoodCategorySushi", "sushis", "icon_sushi"},
                                               {"kFoodCategorySweet", "sweets", "icon_sweets"}};
    return list;
}

// Collects one key per entry first, so level and price are looked up once for each id and not at
// every comparison. A null table gives an empty result.
std::vector<std::string> sortedIds(const ::Game::Context& context, const TableRef& entries) {
    struct Key {
        double level, price;
        std::string id;
    };
    std::vector<Key> keys;
    if (entries)
        for (const Value& k : entries->keys()) {
            TableRef entry = entries->get(k).tableOr();
            if (!entry) continue;
            const std::string id = k.toString();
            auto product = ScreenFoodList::productNamed(context, id);
            if (!product)
                platform::warn(kModule, "openCategory",
                               "food " + id + " has no product; it sorts at price 0");
            keys.push_back(
                {(*entry)["unlockLevel"].numberOr(0), ScreenFoodList::coinPrice(context, product), id});
        }
    // std::tie compares level, then price, then id: (1, 50, b), (1, 50, a) and (2, 10, c) come out
    // as a, b, c. Since std::sort does not keep the order of equal elements, the id as last key
    // makes the result repeatable.
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return std::tie(a.level, a.price, a.id) < std::tie(b.level, b.price, b.id);
    });
    std::vector<std::string> ids;
    for (const auto& key : keys) ids.push_back(key.id);
    return ids;
}

void ScreenFoodCategory::onCreate(const TableRef& params) {
    overlayEndedCallbacks_ = (*params)["overlayEndedCallbacksReference"].tableOr();
    auto group = view();
    group->setName("Foods");
    group->insert(newMenusBackdrop(context()));

    // One page: six cells and six categories.
    auto items = Table::make();
    for (const Category& c : categories())
        items->append(Table::record({{"constant", c.constant}, {"name", c.name}, {"icon", c.icon}}));
    // The cells lie 132 apart across (128 + 4) and 116 apart down (112 + 4), so the columns stand
    // at -64 and 68 and the rows at -110, 6 and 122.
    tableViewItems_ = Table::list({Value(Table::record({{"columns", 2},
                                                        {"rows", 3},
                                                        {"itemWidth", 128},
                                                        {"itemHeight", 112},
                                                        {"xInitial", -64},
                                                        {"xOffset", 4},
                                                        {"yInitial", -110},
                                                        {"yOffset", 4},
                                                        {"items", items}}))});

    auto& style = *context().style();
    (void)vxlibrary::VXScrollList::load();
    // The widgets keep these closures and the scene keeps the widgets, so a strong pointer here
    // would form a cycle and the scene would never be freed.
    std::weak_ptr<ScreenFoodCategory> weak = std::static_pointer_cast<ScreenFoodCategory>(shared_from_this());
    tableView_ = style.newTableView(
        Table::record({{"style", 3},
                       {"numItems", static_cast<double>(tableViewItems_->length())},
                       {"disableFocus", true},
                       // The page is centred on (x, y): the view's middle, 44 units lower, below the header.
                       {"x", screen(context(), "centerX", 160)},
                       {"y", screen(context(), "centerY", 240) + 44},
                       {"itemCallback", platform::makeFunction([weak](const Values& args) -> Value {
                            auto s = weak.lock();
                            const int page = args.empty() ? 1 : static_cast<int>(args[0].numberOr(1));
                            return s ? Value(s->buildPage(page)) : Value();
                        })}}));
    tableView_->setName("categoryPages");
    // The mask is stretched in proportion to a height of 480: at a screenHeight of 600 the scale
    // is 1.25.
    if (tableView_->mask()) tableView_->setMaskScale(1, screen(context(), "screenHeight", 480) / 480);
    group->insert(tableView_);

    closeButton_ = style.newButton(
        {.id = "close", .style = 6, .onRelease = platform::makeFunction([weak](const Values&) {
                                        if (auto s = weak.lock()) s->close();
                                        return Value(true);
                                    })});
    closeButton_->setName("closeButton");
    // Half the button's size is counted in so that its edges stand 3 from the right and 59 from
    // the top. A button 40 wide on a screen ending at 320 gets x = 297.
    closeButton_->setPosition(screen(context(), "screenRight", 320) - 3 - closeButton_->width() / 2,
                              screen(context(), "screenTop", 0) + 59 + closeButton_->height() / 2);
    group->insert(closeButton_);
}

// Pages count from 1. An unknown page number yields an empty group that is not entered in cells_.
DisplayObjectRef ScreenFoodCategory::buildPage(int page) {
    auto group = platform::display::Group::create();
    group->setName("categoryPage");
    TableRef description = tableViewItems_->at(page).tableOr();
    if (!description) return group;
    // Defaults are filled into a copy, which leaves the description in tableViewItems_ as onCreate
    // wrote it.
    description =
        vxlibrary::VXTable::insertDefaultKeys(vxlibrary::VXTable::copy(description), pageDefaults());
    const double columns = (*description)["columns"].asNumber();
    const double w = (*description)["itemWidth"].asNumber(), h = (*description)["itemHeight"].asNumber();
    const double x0 = (*description)["xInitial"].asNumber(), dx = (*description)["xOffset"].asNumber();
    const double y0 = (*description)["yInitial"].asNumber(), dy = (*description)["yOffset"].asNumber();
    // The page's whole area about its centre, so the list centres the page as a whole.
    auto area = platform::display::Rect::create(-130, -172, 260, 344);
    // Alpha 0 keeps the area invisible, and the explicit hit test lets it still take touches in
    // the gaps between the buttons.
    area->setFillColor(0, 0, 0, 0);
    area->setHitTestable(true);
    group->insert(area);

    auto& style = *context().style();
    std::weak_ptr<ScreenFoodCategory> weak = std::static_pointer_cast<ScreenFoodCategory>(shared_from_this());
    TableRef items = (*description)["items"].tableOr(Table::make());
    for (std::size_t k = 1; k <= items->length(); ++k) {
        TableRef item = items->at(k).tableOr();
        // An item whose constant matches no category is skipped, but its cell stays blank, because
        // the position comes from k and not from the number of buttons made.
        const auto it = std::find_if(categories().begin(), categories().end(), [&](const Category& c) {
            return item && (*item)["constant"] == Value(c.constant);
        });
        if (it == categories().end()) continue;
        const Category& category = *it;
        const double i = static_cast<double>(k - 1);
        // The remainder gives the column and the quotient the row. The fourth item has i = 3:
        // column 1, row 1, so x = -64 + 132 = 68 and y = -110 + 116 = 6.
        const double x = x0 + std::fmod(i, columns) * (w + dx);
        const double y = y0 + std::floor(i / columns) * (h + dy);
        auto button = style.newButton({.id = category.constant,
                                       .style = 7,
                                       .label = upper(category.name),
                                       .onRelease = platform::makeFunction([weak, &category](const Values&) {
                                           if (auto s = weak.lock()) s->openCategory(category);
                                           return Value(true);
                                       }),
                                       .onDrag = platform::makeFunction([weak](const Values& args) {
                                           if (auto s = weak.lock(); s && !args.empty())
                                               s->onDrag(args[0].tableOr());
                                           return Value(true);
                                       })});
        button->setName(category.constant);
        button->setPosition(x, y);
        group->insert(button);
        buttons_.push_back(button);
        auto icon = style.newImage({.name = category.icon, .imageSheet = kIconSheet, .sheetInfo = kIconInfo});
        if (icon) {
            icon->setPosition(x, y - 2);
            // The pictures fill a whole cell; smaller, they leave the button's label in sight.
            icon->setScale(kIconScale, kIconScale);
            // The icon lies over its button and lets the touches through.
            icon->setHitTestable(false);
            group->insert(icon);
        }
    }
    cells_.push_back(group);
    return group;
}

// Once the finger is outside the button, the button lets the touch go and will not fire.
void ScreenFoodCategory::onDrag(const TableRef& event) {
    if (!event) return;
    auto button = (*event)["target"].asObjectOf<platform::widget::Button>();
    if (!button) return;
    const double x = (*event)["x"].numberOr(0), y = (*event)["y"].numberOr(0);
    if (button->contentBounds().contains({x, y})) return;
    // A button without a recorded touch id is treated as held by touch 1.
    const int id = button->touchId().value_or(1);
    auto& input = context().input();
    // Focus is dropped only if this button still holds it for this touch, so that another object's
    // focus stays.
    if (input.focus(id) == button) input.setFocus(nullptr, id);
}

void ScreenFoodCategory::openCategory(const Category& category) {
    playSound(context(), "kSFXButton1");
    // Read anew at every tap; an unreadable document opens an empty list (the reader warns).
    TableRef document = readResource(context(), kModule, foodFile_);
    TableRef info = document ? (*document)["info"].tableOr() : nullptr;
    auto entries = Table::make();
    if (info)
        for (const Value& id : info->keys()) {
            TableRef entry = info->get(id).tableOr();
            if (entry && (*entry)["category"] == Value(category.constant)) entries->set(id, entry);
        }
    auto order = Table::make();
    // The rows follow this list; entries serves only for looking up each id, so its own key order
    // does not matter.
    for (const auto& id : sortedIds(context(), entries)) order->append(id);
    // The next screen gets the callbacks table passed on unchanged, or an empty value if this one
    // was opened without it.
    context().scenes().showOverlay(
        Navigation::sceneFile("foodListScreen"),
        Table::record({{"effect", ""},
                       {"params", Table::record({{"itemsInfo", entries},
                                                 {"itemsOrder", order},
                                                 {"name", category.name},
                                                 {"overlayEndedCallbacksReference",
                                                  overlayEndedCallbacks_ ? Value(overlayEndedCallbacks_)
                                                                         : Value()}})}}));
}

void ScreenFoodCategory::close() {
    playSound(context(), "kSFXButton1");
    playSound(context(), "kSFXButton3");
    context().scenes().hideOverlay("slideDown", 400);
}

void ScreenFoodCategory::onEnter() {
    post("enterScene", nullptr);
    ScreenFoodList::setSceneUnderHidden(context(), true);
    logEvent(context(), "Navigation", Table::record({{"screenName", "ScreenFoodCategory"}}));
    std::weak_ptr<ScreenFoodCategory> weak = std::static_pointer_cast<ScreenFoodCategory>(shared_from_this());
    // The function is kept in backKey_ because onExit must hand the same object to
    // removeBackKeyListener.
    backKey_ = platform::makeFunction([weak](const Values&) {
        if (auto s = weak.lock()) s->close();
    });
    context().backKeys()->addBackKeyListener(backKey_);
}

// Undoes what onEnter did; without it the scene below would stay invisible after the shop closes.
void ScreenFoodCategory::onExit() {
    ScreenFoodList::setSceneUnderHidden(context(), false);
    if (backKey_) context().backKeys()->removeBackKeyListener(backKey_);
    post("exitScene", nullptr);
}

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, kSceneFile,
                                    [context] { return std::make_shared<ScreenFoodCategory>(context); });
}

}  // namespace Screens::ScreenFoodCategory
