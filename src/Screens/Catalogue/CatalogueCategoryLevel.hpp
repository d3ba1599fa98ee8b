#pragma once

// The first catalogue level: a strip of category cells along the bottom of the screen, over the
// room. A category opens the group level, or straight the item list when it has a single group;
// the last cell takes off everything after a confirmation. Locked categories answer no tap.

#include <memory>
#include <string>
#include <vector>

#include "Screens/Catalogue/CatalogueCells.hpp"
#include "Screens/Catalogue/CatalogueSupport.hpp"

namespace Screens::Catalogue {

class CatalogueCategoryLevel : public CatalogueLevel {
  public:
    using CatalogueLevel::CatalogueLevel;
    std::string typeName() const override { return "CatalogueCategoryLevel"; }

    const platform::TableRef& itemsData() const { return itemsData_; }
    const std::string& unequipItem() const { return unequipItem_; }
    const std::vector<std::shared_ptr<CatalogueCategoryCell>>& cells() const { return cells_; }

    void openCategory(const std::string& categoryId);
    void showRemoveAllConfirmation();
    void confirmRemoveAll();
    void cancelRemoveAll();
    void close();

  protected:
    void onCreate(const platform::TableRef& params) override;
    void onEnter() override;
    void onExit() override;

    platform::display::GroupRef buildPage(std::size_t number) override;

  private:
    void cellReleased(const std::string& itemId);

    platform::TableRef params_, itemsData_, itemsOrder_, itemsInfo_, newItems_;
    std::string unequipItem_;
    std::vector<std::shared_ptr<CatalogueCategoryCell>> cells_;
};

}  // namespace Screens::Catalogue
