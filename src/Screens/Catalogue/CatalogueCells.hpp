#pragma once

// The cells of the three catalogue levels. Each is a group of the size of a cell slot, built
// centred on its origin: a transparent background, a two-state button, a picture and its badges.

#include <memory>
#include <string>

#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/VXStateButton.hpp"

namespace Screens::Catalogue {

class CatalogueCell : public platform::display::Group {
  public:
    std::string typeName() const override { return "group"; }
    const std::shared_ptr<vxlibrary::StateButton>& button() const { return button_; }
    const platform::display::DisplayObjectRef& icon() const { return icon_; }
    const platform::display::DisplayObjectRef& newIcon() const { return newIcon_; }
    bool isNew() const { return isNew_; }
    void setIsNew(bool value);
    // The page that holds the cell.
    platform::display::GroupRef page() const { return page_.lock(); }
    void setPage(const platform::display::GroupRef& page) { page_ = page; }

  protected:
    CatalogueCell() = default;
    // Background and button (states: list of newStateButton state records), centred.
    void addButton(const platform::TableRef& states, const platform::Value& initialState);
    void addIcon(const platform::display::DisplayObjectRef& icon, double y = 0);
    void addNewBadge();
    // A group of a "General-sheet" frame and a level number (text style 14) centred on its corner.
    platform::display::GroupRef addLevelBadge(const char* frame, double level, double textX, double textY);

    std::shared_ptr<vxlibrary::StateButton> button_;
    platform::display::DisplayObjectRef icon_, newIcon_;
    bool isNew_ = false;

  private:
    std::weak_ptr<platform::display::Group> page_;
};

class CatalogueCategoryCell : public CatalogueCell {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit CatalogueCategoryCell(Private) {}
    // description: {name, icon (an image record), elementInfo, unlockLevel}; usable and locked
    // are the handlers of the button's two states.
    static std::shared_ptr<CatalogueCategoryCell> create(const std::string& itemId,
                                                         const platform::TableRef& description,
                                                         const platform::FunctionRef& usable,
                                                         const platform::FunctionRef& locked);
    const std::string& itemId() const { return itemId_; }
    const platform::display::DisplayObjectRef& avatar() const { return avatar_; }
    const platform::display::GroupRef& unlockLevelGroup() const { return unlockLevelGroup_; }
    bool locked() const { return locked_; }
    void setLocked(bool locked);

  private:
    std::string itemId_;
    platform::display::DisplayObjectRef avatar_;
    platform::display::GroupRef unlockLevelGroup_;
    bool locked_ = false;
};

class CatalogueGroupCell : public CatalogueCell {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit CatalogueGroupCell(Private) {}
    static std::shared_ptr<CatalogueGroupCell> create(const platform::TableRef& itemInfo,
                                                      const platform::display::DisplayObjectRef& icon,
                                                      const platform::FunctionRef& handler);
    const platform::TableRef& itemInfo() const { return itemInfo_; }
    const std::string& groupId() const { return groupId_; }
    bool selected() const { return selected_; }
    void setSelected(bool selected);

  private:
    platform::TableRef itemInfo_;
    std::string groupId_;
    bool selected_ = false;
};

class CatalogueItemCell : public CatalogueCell {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit CatalogueItemCell(Private) {}
    // unselected and selected: the handlers of the button's states false and true.
    static std::shared_ptr<CatalogueItemCell> create(const platform::TableRef& item,
                                                     const platform::display::DisplayObjectRef& icon,
                                                     const platform::FunctionRef& unselected,
                                                     const platform::FunctionRef& selected);
    const platform::TableRef& item() const { return item_; }
    std::string id() const;
    const platform::display::DisplayObjectRef& purchaseGroup() const { return purchaseGroup_; }
    const platform::display::GroupRef& unlockLevelGroup() const { return unlockLevelGroup_; }
    bool purchased() const { return purchased_; }
    bool locked() const { return locked_; }
    bool selected() const { return selected_; }
    void setPurchased(bool purchased);
    void setLocked(bool locked);
    void setSelected(bool selected);

  private:
    platform::TableRef item_;
    platform::display::DisplayObjectRef purchaseGroup_;
    platform::display::GroupRef unlockLevelGroup_;
    bool purchased_ = false, locked_ = false, selected_ = false;
};

}  // namespace Screens::Catalogue
