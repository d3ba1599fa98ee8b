#pragma once

// One row of the food and potion shops (300 x 95 inside a full-width band): the picture, the
// capitalised name, a description and/or the food, love and energy it gives, the units owned, the
// buy button with the coin price and, for an entry still locked by level, the level badge and the
// button that lifts the lock early. The row only shows; its buttons hand their events to the list,
// which applies the buy rule, and the list's purchase listener calls setLocked and updateAmount.
//
// An entry whose product (its id) or whose named unlock product does not exist gets no button for
// it, with a warning: a price cannot be shown for a product that is not there.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Game/Context.hpp"
#include "Utils/Utils.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/Product.hpp"
#include "vxlibrary/VXText.hpp"

namespace Screens::ScreenFoodList {

// What the potion list's rows do differently.
struct RowLook {
    // The picture's left edge from the border's left edge.
    double imageInset = -3;
    platform::Value descriptionStyle = platform::Value(1);
    // With a description, the stat lines are drawn as well.
    bool statLinesWithDescription = true;
};

class ShopItemRow : public platform::display::Group {
  public:
    static constexpr double kWidth = 300;
    static constexpr double kHeight = 95;
    // A locked row's picture: greyed and faded, still readable.
    static constexpr double kLockedAlpha = 0.7;
    static constexpr double kLockedShade = 150;
    // (list position, button event)
    using ButtonHandler = std::function<void(int position, const platform::TableRef& event)>;

    struct Params {
        platform::TableRef itemInfo;
        int position = 1;
        RowLook look;
        ButtonHandler onBuy, onUnlock;
        // The module named by the warnings.
        std::string module = "ScreenFoodList";
    };
    static std::shared_ptr<ShopItemRow> create(::Game::ContextRef context, Params params);

    std::string typeName() const override { return "ShopItemRow"; }

    const platform::TableRef& itemInfo() const { return itemInfo_; }
    int position() const { return position_; }
    std::string id() const;
    const platform::display::DisplayObjectRef& image() const { return image_; }
    const std::string& amountCredit() const { return amountCredit_; }
    const platform::display::GroupRef& amountHolder() const { return amountHolder_; }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& amountText() const { return amountText_; }
    const std::shared_ptr<vxlibrary::VXText::StyledText>& nameText() const { return nameText_; }
    // Null without a description.
    const platform::display::DisplayObjectRef& description() const { return description_; }
    // In the order food, love, energy, for those the entry has (and draws).
    const std::vector<platform::display::GroupRef>& statLines() const { return statLines_; }
    // Null when the product does not exist.
    const platform::display::DisplayObjectRef& buyButton() const { return buyButton_; }
    const std::shared_ptr<vxlibrary::Product>& product() const { return product_; }
    // Null without an unlockLevel.
    const platform::display::GroupRef& unlockLevelGroup() const { return unlockLevelGroup_; }
    // Null without an unlock product that exists.
    const platform::display::DisplayObjectRef& unlockButton() const { return unlockButton_; }
    const std::shared_ptr<vxlibrary::Product>& unlockProduct() const { return unlockProduct_; }
    bool locked() const { return locked_; }

    // The owned-count box shows the balance of amountCredit.
    void updateAmount();
    void setLocked(bool locked);

  protected:
    ShopItemRow() = default;

  private:
    void build(Params& params);
    void addStatLine(const char* icon, double value, double iconShift);
    platform::display::DisplayObjectRef newRowButton(const platform::Value& style, double price,
                                                     ButtonHandler handler,
                                                     Utils::ScrollReleasePoint ShopItemRow::*point);

    ::Game::ContextRef context_;
    platform::TableRef itemInfo_;
    int position_ = 1;
    platform::display::DisplayObjectRef image_, description_, buyButton_, unlockButton_;
    int statLineCount_ = 0;
    std::string amountCredit_;
    platform::display::GroupRef amountHolder_, unlockLevelGroup_;
    std::shared_ptr<vxlibrary::VXText::StyledText> amountText_, nameText_;
    std::vector<platform::display::GroupRef> statLines_;
    std::shared_ptr<vxlibrary::Product> product_, unlockProduct_;
    Utils::ScrollReleasePoint buyPoint_, unlockPoint_;
    bool locked_ = false;
};

// Every word (a letter followed by letters, digits, underscores or apostrophes) with its first
// letter upper-cased and the rest lower-cased; everything between words is kept.
std::string capitalizedWords(std::string_view text);
// The product of that name in the published catalogue, or null.
std::shared_ptr<vxlibrary::Product> productNamed(const ::Game::Context& context, const std::string& name);
// The coins the product costs; 0 for none.
double coinPrice(const ::Game::Context& context, const std::shared_ptr<vxlibrary::Product>& product);

}  // namespace Screens::ScreenFoodList
