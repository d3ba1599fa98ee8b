/*
 * Shows the foods of one category as rows in a scrolling table, and buys or unlocks them. onCreate
 * takes the entries and their order from the params, and the table view asks
 * newTableViewItemClosure for its rows. A release on a row's button only asks the shop to buy; the
 * rows change later, when the shop's notification reaches didBuyNotification, whose handler is
 * registered in onEnter and removed in onExit. A Variant supplies the look, a sound, the action
 * names and the back button and back key settings, so the same code can serve differing lists.
 */
#include "Screens/ScreenFoodList/ScreenFoodList.hpp"

#include <algorithm>
#include <cctype>

#include "Care/Services.hpp"
#include "ItemsManager/ItemsManager.hpp"
#include "Navigation/SceneFiles.hpp"
#include "platform/LibraryError.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXScrollList.hpp"
#include "vxlibrary/VXShop.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenFoodList {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;

namespace {

constexpr double kPopScale = 1.2;
// The time of one leg; popObject grows and then shrinks, so a whole pop takes 200.
constexpr double kPopTime = 100;
// The top of the rows' window, below the title ribbon (its centre 75 down, 75 high) and the buttons.
constexpr double kListTop = 112;

std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

// Counts an entry as not locked when the care app or its items manager is absent.
bool isLocked(const ::Game::Context& context, const TableRef& entry) {
    auto app = context.care();
    return app && app->itemsManager() && app->itemsManager()->isItemLocked(entry);
}

void performAction(const ::Game::Context& context, const char* action, const std::string& id) {
    if (auto app = context.care())
        (void)app->performAction(Value(action), {Value(Table::record({{"itemName", id}}))});
}

}  // namespace

// The values are given by position, so they must follow the order of Variant's fields. The
// instance is static and shared by every caller.
const Variant& foodVariant() {
    static const Variant v{"ScreenFoodList",
                           RowLook{},
                           "kSFXButtonShop",
                           "kActionPurchaseFood",
                           "kActionUnlockFood",
                           /*backButton*/ true,
                           /*backKeyBeforeEnter*/ false};
    return v;
}

std::shared_ptr<ScreenFoodList> ScreenFoodList::self() {
    return std::static_pointer_cast<ScreenFoodList>(shared_from_this());
}

void ScreenFoodList::onCreate(const TableRef& params) {
    overlayEndedCallbacks_ = (*params)["overlayEndedCallbacksReference"].tableOr();
    itemsInfo_ = (*params)["itemsInfo"].tableOr(Table::make());
    // An id without an entry has nothing to show.
    if (TableRef order = (*params)["itemsOrder"].tableOr())
        for (const Value& id : order->listPart()) {
            if (itemsInfo_->get(id).isTable()) {
                itemsOrder_.push_back(id.toString());
            } else {
                platform::warn(variant_.module, "createScene", "no entry for " + id.toString() + ", skipped");
            }
        }
    name_ = upper((*params)["name"].stringOr(""));
    auto group = view();
    group->setName(name_);
    group->insert(newMenusBackdrop(context()));

    auto& style = *context().style();
    (void)vxlibrary::VXScrollList::load();
    std::weak_ptr<ScreenFoodList> weak = self();
    const double top = screen(context(), "screenTop", 0), sh = screen(context(), "screenHeight", 480);
    // The first row stands just below the buttons; the list runs down from it.
    // A list of nothing (a category without foods, an unreadable food document) has no table
    // view, which cannot be made empty.
    if (!itemsOrder_.empty()) {
        tableView_ = style.newTableView(
            Table::record({{"style", 2},
                           {"numItems", static_cast<double>(itemsOrder_.size())},
                           {"disableFocus", true},
                           {"x", screen(context(), "centerX", 160)},
                           {"y", top + 70 + ShopItemRow::kHeight / 2 + 56},
                           {"itemCallback", platform::makeFunction([weak](const Values& args) -> Value {
                                auto s = weak.lock();
                                const int i = args.empty() ? 1 : static_cast<int>(args[0].numberOr(1));
                                return s ? Value(s->newTableViewItemClosure(i)) : Value();
                            })}}));
        tableView_->setName("tableView");
        if (tableView_->mask()) tableView_->setMaskScale(1, sh / 480);
        // Rows scrolled up are cut below the header's title ribbon and the buttons beside it.
        auto clip = platform::display::Group::create();
        clip->setName("listClip");
        // With the fallback screen values the window runs from (0, 112) to (320, 480).
        clip->setClip(platform::display::Bounds::of(screen(context(), "screenLeft", 0), top + kListTop,
                                                    screen(context(), "screenRight", 320), top + sh));
        clip->insert(tableView_);
        group->insert(clip);
    }

    closeButton_ = style.newButton(
        {.id = "close", .style = 6, .onRelease = platform::makeFunction([weak](const Values&) {
                                        if (auto s = weak.lock()) s->close();
                                        return Value(true);
                                    })});
    closeButton_->setName("closeButton");
    closeButton_->setPosition(screen(context(), "screenRight", 320) - 3 - closeButton_->width() / 2,
                              top + 59 + closeButton_->height() / 2);
    group->insert(closeButton_);
    if (variant_.backButton) {
        backButton_ = style.newButton(
            {.id = "back", .style = 13, .onRelease = platform::makeFunction([weak](const Values&) {
                                            if (auto s = weak.lock()) s->back();
                                            return Value(true);
                                        })});
        backButton_->setName("backButton");
        backButton_->setPosition(screen(context(), "screenLeft", 0) + 3 + backButton_->width() / 2,
                                 top + 59 + backButton_->height() / 2);
        group->insert(backButton_);
    }
}

// Turns a row position, counted from 1, into its entry: position 1 reads itemsOrder_[0]. The range
// check comes first because the cast to size_t would turn the index -1 of position 0 into a huge
// one. A position out of range gives null.
TableRef ScreenFoodList::entryAt(int position) const {
    if (position < 1 || position > static_cast<int>(itemsOrder_.size())) return nullptr;
    return itemsInfo_->get(itemsOrder_[static_cast<std::size_t>(position - 1)]).tableOr();
}

std::shared_ptr<ShopItemRow> ScreenFoodList::newTableViewItemClosure(int position) {
    TableRef entry = entryAt(position);
    if (!entry) return nullptr;
    // A record of the document may lack its id; the order names it.
    if (!(*entry)["id"].isString()) entry->set("id", itemsOrder_[static_cast<std::size_t>(position - 1)]);
    std::weak_ptr<ScreenFoodList> weak = self();
    ShopItemRow::Params p;
    p.itemInfo = entry;
    p.position = position;
    p.look = variant_.look;
    p.module = variant_.module;
    p.onBuy = [weak](int i, const TableRef& event) {
        if (auto s = weak.lock()) s->buyButtonOnEvent(i, event);
    };
    p.onUnlock = [weak](int i, const TableRef& event) {
        if (auto s = weak.lock()) s->unlockButtonOnEvent(i, event);
    };
    auto row = ShopItemRow::create(contextRef(), std::move(p));
    row->setLocked(isLocked(context(), entry));
    return row;
}

// Filters the list's items down to shop rows. Without a table view the cast yields null and the
// result is empty, so callers need no check of their own.
std::vector<std::shared_ptr<ShopItemRow>> ScreenFoodList::rows() const {
    std::vector<std::shared_ptr<ShopItemRow>> out;
    if (auto list = std::dynamic_pointer_cast<vxlibrary::ScrollList>(tableView_))
        for (const auto& item : list->getItems())
            if (auto row = std::dynamic_pointer_cast<ShopItemRow>(item)) out.push_back(row);
    return out;
}

// Phases other than release are ignored, so neither sound nor purchase starts while the finger is
// still down.
void ScreenFoodList::buyButtonOnEvent(int position, const TableRef& event) {
    if ((*event)["phase"] != Value("release")) return;
    playSound(context(), "kSFXButtonShop");
    if (TableRef entry = entryAt(position)) buy((*entry)["id"].stringOr(""));
}

void ScreenFoodList::unlockButtonOnEvent(int position, const TableRef& event) {
    if ((*event)["phase"] != Value("release")) return;
    playSound(context(), variant_.unlockSound);
    // Unlocking is itself a purchase, of the product named in unlockProduct and not of the food.
    if (TableRef entry = entryAt(position)) buy((*entry)["unlockProduct"].stringOr(""));
}

// Hands the purchase to the shop and changes no row here; the rows are updated from the shop's
// notification. A name without a product is ignored.
void ScreenFoodList::buy(const std::string& name) {
    auto product = productNamed(context(), name);
    if (!product) return;
    // The shop would answer a refusal with an alert; the list stays silent instead.
    if (!product->canBuyProductWithCredits()) return;
    context().shop()->buy(product);
}

void ScreenFoodList::didBuyNotification(const std::string& name) {
    if (name.empty()) return;
    // All rows are checked without stopping at the first match, because several entries can name
    // the same unlockProduct.
    for (const auto& row : rows()) {
        const std::string id = row->id();
        const bool sells = id == name;
        const bool unlocks = (*row->itemInfo())["unlockProduct"].stringOr("") == name;
        if (!sells && !unlocks) continue;
        // A row is taken as opened by this purchase if it still shows its lock while the items
        // manager no longer reports one. That case runs the unlock action, if the variant has one,
        // in place of the purchase action.
        if (row->locked() && !isLocked(context(), row->itemInfo())) {
            row->setLocked(false);
            if (variant_.unlockAction) performAction(context(), variant_.unlockAction, id);
        } else {
            performAction(context(), variant_.purchaseAction, id);
        }
        row->updateAmount();
        // The pop is for the row whose own product was bought; a row matched only through its
        // unlockProduct just has its amount updated.
        if (sells) popObject(id, row->amountHolder());
    }
}

// Scales the object to 1.2 and, on completion, back to 1. Both legs start under the same
// transition name, for which didBuyNotification passes the row's id. A null object is ignored.
void ScreenFoodList::popObject(const std::string& transitionName, const DisplayObjectRef& object) {
    if (!object) return;
    std::weak_ptr<ScreenFoodList> weak = self();
    std::weak_ptr<platform::display::DisplayObject> weakObject = object;
    vxlibrary::TweenParams grow;
    grow.xScale = kPopScale;
    grow.yScale = kPopScale;
    grow.time = kPopTime;
    // Scene and object may both be gone when the first leg ends, so each is held weakly and
    // checked before shrinking.
    grow.onComplete = [weak, weakObject, transitionName](const Value&) {
        auto s = weak.lock();
        auto o = weakObject.lock();
        if (!s || !o) return;
        vxlibrary::TweenParams shrink;
        shrink.xScale = 1;
        shrink.yScale = 1;
        shrink.time = kPopTime;
        (void)s->startTransition(transitionName, s->context().transitions()->to(Value(o), std::move(shrink)));
    };
    (void)startTransition(transitionName, context().transitions()->to(Value(object), std::move(grow)));
}

void ScreenFoodList::close() {
    playSound(context(), "kSFXButton1");
    playSound(context(), "kSFXButton3");
    context().scenes().hideOverlay("slideDown", 400);
}

// Opens the category screen as an overlay and passes on the callbacks table, which that screen
// needs to hand to the next food list.
void ScreenFoodList::back() {
    playSound(context(), "kSFXButton1");
    context().scenes().showOverlay(
        Navigation::sceneFile("foodCategoryScreen"),
        Table::record({{"effect", ""},
                       {"params", Table::record({{"overlayEndedCallbacksReference",
                                                  overlayEndedCallbacks_ ? Value(overlayEndedCallbacks_)
                                                                         : Value()}})}}));
}

void ScreenFoodList::installBackKey() {
    // With backKeyBeforeEnter set, willEnterScene installs the listener and onEnter calls this a
    // second time; the check keeps it from being added twice.
    if (backKey_) return;
    std::weak_ptr<ScreenFoodList> weak = self();
    backKey_ = platform::makeFunction([weak](const Values&) {
        if (auto s = weak.lock()) s->close();
    });
    context().backKeys()->addBackKeyListener(backKey_);
}

void ScreenFoodList::willEnterScene(const TableRef& event) {
    ScreenScene::willEnterScene(event);
    if (variant_.backKeyBeforeEnter) installBackKey();
}

// Hides or shows the view of the scene manager's current scene; a missing scene or view is passed
// over. Both food screens call it with true on entering and false on leaving, so the calls must
// stay paired.
void setSceneUnderHidden(const ::Game::Context& context, bool hidden) {
    auto under = context.scenes().currentScene();
    if (under && under->view()) under->view()->setVisible(!hidden);
}

void ScreenFoodList::onEnter() {
    post("enterScene", nullptr);
    setSceneUnderHidden(context(), true);
    std::weak_ptr<ScreenFoodList> weak = self();
    // Notifications that carry no product name are dropped, as are those arriving after the scene
    // is gone.
    didBuy_ = platform::makeFunction([weak](const Values& args) -> Value {
        auto s = weak.lock();
        if (auto name = vxlibrary::shopProductName(args); s && name) s->didBuyNotification(*name);
        return Value();
    });
    // onExit deregisters with the same name, view and function, which is why the handler is kept
    // in didBuy_.
    context().notifications()->registerHandler(vxlibrary::kNotificationDidBuy, Value(view()), didBuy_);
    logEvent(context(), "Navigation", Table::record({{"screenName", variant_.module}}));
    installBackKey();
}

void ScreenFoodList::onExit() {
    setSceneUnderHidden(context(), false);
    // Stops running pops, so that none goes on for rows of a scene that has been left.
    cancelAllTransitions();
    context().notifications()->deregister(vxlibrary::kNotificationDidBuy, Value(view()), didBuy_);
    if (backKey_) context().backKeys()->removeBackKeyListener(backKey_);
    post("exitScene", nullptr);
}

// The factory may run after this call has returned, so it keeps its own copy of the context
// reference.
void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, kSceneFile,
                                    [context] { return std::make_shared<ScreenFoodList>(context); });
}

}  // namespace Screens::ScreenFoodList
