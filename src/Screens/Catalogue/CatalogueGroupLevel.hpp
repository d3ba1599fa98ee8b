#pragma once

// The second catalogue level: one cell per item group of a category, drawn from the group's icon
// item, the groups the target wears selected; a group opens its item list. A category with an
// unequip item shows it first, and a tap on it takes off everything of the category.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Screens/Catalogue/CatalogueCells.hpp"
#include "Screens/Catalogue/CatalogueSupport.hpp"

namespace Screens::Catalogue {

class CatalogueGroupLevel : public CatalogueLevel {
  public:
    using CatalogueLevel::CatalogueLevel;
    std::string typeName() const override { return "CatalogueGroupLevel"; }

    const platform::TableRef& params() const { return params_; }
    const platform::TableRef& itemsOrder() const { return itemsOrder_; }
    const std::vector<std::shared_ptr<CatalogueGroupCell>>& items() const { return items_; }

    void cellReleased(const std::shared_ptr<CatalogueGroupCell>& cell);
    void back();
    void close();
    // The selection rule: the cells of the item's group (never the unequip group); the last one.
    std::shared_ptr<CatalogueGroupCell> selectGroupOf(const platform::TableRef& item, bool selected);

  protected:
    void onCreate(const platform::TableRef& params) override;
    void willEnterScene(const platform::TableRef& event) override;
    void onEnter() override;
    void onExit() override;
    platform::display::GroupRef buildPage(std::size_t number) override;

  private:
    void targetNotification(const platform::TableRef& payload);
    bool isUnequipCell(const CatalogueGroupCell& cell) const;

    platform::TableRef params_, itemsOrder_, newGroups_, iconConfigurations_;
    std::string categoryId_, unequipItem_;
    std::vector<std::shared_ptr<CatalogueGroupCell>> items_;
    // Worn (or shown worn) item id -> its group, so a page built later shows its groups selected.
    std::map<std::string, std::string> selectedItems_;
    platform::FunctionRef listener_;
};

}  // namespace Screens::Catalogue
