#pragma once

// The third catalogue level: every item of one group as a strip of cells, first the undo cell. A
// tap tries an item on, a second tap takes it off; the buy button buys the item on trial and the
// unlock button its early unlock, both with coins. Leaving keeps owned selections on (saved),
// ends every trial and writes the new-items list.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Screens/Catalogue/CatalogueCells.hpp"
#include "Screens/Catalogue/CatalogueSupport.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"
#include "vxlibrary/VXStateButton.hpp"

namespace Screens::Catalogue {

class CatalogueItemList : public CatalogueLevel, public vxlibrary::ImprovedTransitionControls {
  public:
    using CatalogueLevel::CatalogueLevel;
    std::string typeName() const override { return "CatalogueItemList"; }

    const platform::TableRef& itemsOrder() const { return itemsOrder_; }
    const std::string& undoItem() const { return undoItem_; }
    const std::vector<std::shared_ptr<CatalogueItemCell>>& items() const { return items_; }
    const platform::display::GroupRef& purchaseButton() const { return purchaseButton_; }
    const std::shared_ptr<vxlibrary::StateButton>& purchaseStateButton() const { return purchaseState_; }
    const platform::display::GroupRef& unlockButton() const { return unlockButton_; }
    // The product the shown buy and unlock buttons buy (nil when none is shown).
    const platform::Value& purchaseProduct() const { return purchaseProduct_; }
    const platform::Value& unlockProduct() const { return unlockProduct_; }

    void cellTapped(const std::shared_ptr<CatalogueItemCell>& cell);
    void addPurchaseButtonForItem(const platform::TableRef& item, bool locked);
    void removePurchaseButton();
    void setPurchaseDisabled(bool disabled);
    void addUnlockButtonForItem(const platform::TableRef& item);
    void removeUnlockButton();
    void purchaseButtonEvent(const platform::Value& product);
    void unlockButtonEvent(const platform::Value& product);
    void equipCurrentlySelectedItem();
    void back();
    void close();

  protected:
    void onCreate(const platform::TableRef& params) override;
    void willEnterScene(const platform::TableRef& event) override;
    void onEnter() override;
    void onExit() override;
    platform::display::GroupRef buildPage(std::size_t number) override;

  private:
    std::shared_ptr<CatalogueItemList> self();
    void buyProduct(const platform::Value& product);
    void targetNotification(const platform::TableRef& payload);
    void didBuy(const std::string& productName);
    void didPreview(const platform::TableRef& item);
    std::shared_ptr<CatalogueItemCell> selectItem(const platform::TableRef& item, bool selected);
    bool isUndoCell(const CatalogueItemCell& cell) const { return cell.id() == undoItem_; }
    void startPulse(const platform::display::DisplayObjectRef& object, const char* name);

    platform::TableRef params_, itemsOrder_, backButtonEventParams_, newItems_, iconConfigurations_;
    std::string undoItem_;
    std::vector<std::shared_ptr<CatalogueItemCell>> items_;
    // Item ids the target shows (worn or on trial), kept from its notifications, so a page built
    // later shows them selected.
    std::map<std::string, bool> selectedIds_;
    platform::display::GroupRef purchaseButton_, unlockButton_;
    std::shared_ptr<vxlibrary::StateButton> purchaseState_;
    platform::display::DisplayObjectRef purchaseLock_;
    platform::Value purchaseProduct_, unlockProduct_;
    platform::FunctionRef targetListener_, buyListener_;
};

}  // namespace Screens::Catalogue
