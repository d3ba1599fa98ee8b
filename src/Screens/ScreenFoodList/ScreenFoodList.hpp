#pragma once

// The food list, the second level of the kitchen's shop: one shop row per food of a category, in the
// order the category screen sorted them. A buy or unlock tap asks the product whether the wallet
// covers it before the shop buys it; the rows change only in the purchase listener, which unlocks a
// row whose unlock product was bought or counts a purchase, updates the count and pops it. The back
// button returns to the categories, the close button and the back key close the whole shop.
//
// The potion list is this screen with the differences of its Variant (ScreenPotionList).

#include <memory>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Screens/ScreenFoodList/ShopItemRow.hpp"
#include "Screens/ScreenScene.hpp"
#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenFoodList {

inline constexpr const char* kSceneFile = "Screens.ScreenFoodList.ScreenFoodList";

// What the two shop lists do differently.
struct Variant {
    const char* module;  // warnings and the "Navigation" screen name
    RowLook look;
    const char* unlockSound;     // on releasing an unlock button
    const char* purchaseAction;  // after the entry itself was bought
    const char* unlockAction;    // after an unlock; null for none
    bool backButton;             // to the food categories
    bool backKeyBeforeEnter;     // the back key is taken on willEnterScene (else on enterScene)
};
const Variant& foodVariant();

class ScreenFoodList : public ScreenScene, public vxlibrary::ImprovedTransitionControls {
  public:
    explicit ScreenFoodList(::Game::ContextRef context, const Variant& variant = foodVariant())
        : ScreenScene(std::move(context)), variant_(variant) {}
    std::string typeName() const override { return variant_.module; }

    const Variant& variant() const { return variant_; }
    const std::string& name() const { return name_; }
    const platform::TableRef& itemsInfo() const { return itemsInfo_; }
    // The ids shown, in display order (ids without an entry left out).
    const std::vector<std::string>& itemsOrder() const { return itemsOrder_; }
    const platform::TableRef& overlayEndedCallbacksReference() const { return overlayEndedCallbacks_; }
    const platform::display::DisplayObjectRef& tableView() const { return tableView_; }
    const platform::display::DisplayObjectRef& closeButton() const { return closeButton_; }
    // Null in the potion list.
    const platform::display::DisplayObjectRef& backButton() const { return backButton_; }
    // The rows the table view has built, in display order.
    std::vector<std::shared_ptr<ShopItemRow>> rows() const;

    // The row of list position i (1 ...), built for the table view.
    std::shared_ptr<ShopItemRow> newTableViewItemClosure(int position);
    void buyButtonOnEvent(int position, const platform::TableRef& event);
    void unlockButtonOnEvent(int position, const platform::TableRef& event);
    // Buys the named product when its product exists and can be bought with the wallet's credits.
    void buy(const std::string& productName);
    // The purchase listener: the rows selling or unlocking the product change.
    void didBuyNotification(const std::string& productName);
    void popObject(const std::string& transitionName, const platform::display::DisplayObjectRef& object);
    void close();
    void back();

  protected:
    void onCreate(const platform::TableRef& params) override;
    void willEnterScene(const platform::TableRef& event) override;
    void onEnter() override;
    void onExit() override;

  private:
    platform::TableRef entryAt(int position) const;
    void installBackKey();
    std::shared_ptr<ScreenFoodList> self();

    const Variant& variant_;
    std::string name_;
    platform::TableRef itemsInfo_, overlayEndedCallbacks_;
    std::vector<std::string> itemsOrder_;
    platform::display::DisplayObjectRef tableView_, closeButton_, backButton_;
    platform::FunctionRef backKey_, didBuy_;
};

// The shops' backdrop covers the whole screen: while one is fully in, the scene under it is not
// drawn (shown again before the shop slides out).
void setSceneUnderHidden(const ::Game::Context& context, bool hidden);

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenFoodList
