/*
 * Builds a shop row in one pass and then changes it in place. create checks the entry and hands
 * over to build, which looks up the products and makes the buttons before the description, since
 * the text width depends on them. Taps travel from a button's listener through the release
 * tracking to the handler given in Params, and nothing here spends credits. Afterwards
 * updateAmount rereads the wallet and setLocked swaps the two states of the row. build does not
 * call setLocked, so until its first call the buttons, the badge and the amount box keep the
 * visibility they were made with.
 */
#include "Screens/ScreenFoodList/ShopItemRow.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

#include "Game/CoinCredit.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/PriceButton.hpp"
#include "Utils/Utils.hpp"
#include "Utils/UtilsText.hpp"
#include "platform/Format.hpp"
#include "platform/LibraryError.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXProductsDB.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenFoodList {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;

namespace {

// Half the height of a description line, used to turn the wanted centre of the first line into the
// top edge it hangs from.
constexpr double kDescriptionHalfLine = 9;
// The description's column starts here and stops short of the buttons on the row's right.
constexpr double kDescriptionLeft = -70;
constexpr double kButtonGap = 6;
// Both buttons stand with their right edges 6 units inside the row's.
constexpr double kButtonRight = ShopItemRow::kWidth / 2 - 6;

// The cast to unsigned char is needed because isalnum is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
bool isWordRest(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '\'';
}

std::string priceLabel(double price) {
    return platform::format("%d", {Value(price)});
}

}  // namespace

// Walks the text once, copying what is not a letter and handing each word on in two pieces. A
// digit can continue a word but not open one, so "2x" becomes "2X" while "x2Y" becomes "X2y".
std::string capitalizedWords(std::string_view text) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        if (!std::isalpha(static_cast<unsigned char>(text[i]))) {
            out += text[i++];
            continue;
        }
        // The scan stops at the first character outside the word, so a hyphen starts a new one:
        // "ice-cream" gives "Ice-Cream".
        std::size_t end = i + 1;
        while (end < text.size() && isWordRest(text[end])) ++end;
        out += Utils::capitalizeWords(text.substr(i, 1), text.substr(i + 1, end - i - 1));
        i = end;
    }
    return out;
}

// Null covers three cases alike: an empty name, a products database that is not loaded and a name
// without a product. Callers therefore need only one check.
std::shared_ptr<vxlibrary::Product> productNamed(const ::Game::Context& context, const std::string& name) {
    if (name.empty()) return nullptr;
    auto products = context.loaded<vxlibrary::VXProductsDB>();
    return products ? products->getProduct(name) : nullptr;
}

double coinPrice(const ::Game::Context&, const std::shared_ptr<vxlibrary::Product>& product) {
    return product ? product->chargedCreditsOfType(::Game::kCreditCoins) : 0;
}

// Throws without a context and raises for an entry whose id is not a string, so build can rely on
// both.
std::shared_ptr<ShopItemRow> ShopItemRow::create(::Game::ContextRef context, Params params) {
    if (!context) throw std::invalid_argument("a shop row needs the game context, got none");
    if (!params.itemInfo || !(*params.itemInfo)["id"].isString())
        platform::raise("ShopItemRow", "new", "an entry with an id is needed");
    // The constructor is protected, which make_shared cannot reach; this local subclass opens it
    // without making it public.
    struct Made : ShopItemRow {};
    std::shared_ptr<ShopItemRow> row = std::make_shared<Made>();
    row->context_ = std::move(context);
    // build must run after the shared pointer exists, because newRowButton calls shared_from_this,
    // which fails inside a constructor.
    row->build(params);
    return row;
}

std::string ShopItemRow::id() const {
    return (*itemInfo_)["id"].stringOr("");
}

// Takes the params by mutable reference because the two handlers are moved out into the button
// listeners; each is used up at most once.
void ShopItemRow::build(Params& params) {
    itemInfo_ = params.itemInfo;
    position_ = params.position;
    setName("shopItemRow" + std::to_string(position_));
    const ::Game::Context& context = *context_;
    auto& style = *context.style();
    const TableRef& e = itemInfo_;
    const std::string itemId = id();

    // The band is 105 high against the border's 95, which leaves 5 units above and below the
    // border.
    auto background = style.newBackground(Table::record(
        {{"style", "listItemsBackground"}, {"width", screen(context, "screenWidth", 320)}, {"height", 105}}));
    background->setPosition(0, 0);
    insert(background);
    auto border = style.newBorder({.style = 4, .width = kWidth, .height = kHeight});
    border->setPosition(0, 0);
    insert(border);

    image_ = style.newImage((*e)["image"]);
    if (image_) {
        image_->setName("image");
        // Places the picture by its left edge, whatever its width: with inset -3 and a width of 80
        // the centre is -150 - 3 + 40 = -113, so the left edge is at -153.
        image_->setPosition(-kWidth / 2 + params.look.imageInset + image_->width() / 2, 0);
        insert(image_);
    } else {
        platform::warn(params.module, "newTableViewItem", "entry " + itemId + " has no image");
    }

    // The name's box is centred on (40, -27.5), so it runs from the stat lines' column to the row's
    // right edge.
    nameText_ = style.newText({.style = 8,
                               .label = capitalizedWords((*e)["name"].stringOr(itemId)),
                               .width = 220,
                               .align = "left",
                               .x = 40,
                               .y = -27.5});
    nameText_->setName("name");
    insert(nameText_);

    // The buttons first: the description's column ends where the wider of them begins.
    product_ = productNamed(context, itemId);
    if (product_) {
        buyButton_ = newRowButton(Value(15), coinPrice(context, product_), std::move(params.onBuy),
                                  &ShopItemRow::buyPoint_);
        buyButton_->setName("buyButton");
        showCoinBeforePrice(context, buyButton_);
        // Positioned from the width read after the coin was added, so that anything the coin adds
        // is counted. A width of 80 gives x = 144 - 40 = 104.
        buyButton_->setPosition(kButtonRight - buyButton_->width() / 2, 12.5);
    } else {
        platform::warn(params.module, "newTableViewItem", "entry " + itemId + " has no product");
    }
    if (const std::string unlockName = (*e)["unlockProduct"].stringOr(""); !unlockName.empty()) {
        unlockProduct_ = productNamed(context, unlockName);
        if (unlockProduct_) {
            // Stands in the same spot as the buy button, which works because setLocked shows just
            // one of the two at a time.
            unlockButton_ = newRowButton(Value(14), coinPrice(context, unlockProduct_),
                                         std::move(params.onUnlock), &ShopItemRow::unlockPoint_);
            unlockButton_->setName("unlockButton");
            // The key goes on first, as its width is an input to placing the coin. The cast is
            // unchecked and relies on the style's button being a Group.
            const double keyWidth =
                layFaceOverlay(context, unlockButton_, static_cast<platform::display::Group&>(*unlockButton_),
                               "bt_unlock_key")
                    .symbolWidth;
            showCoinBeforePrice(context, unlockButton_, keyWidth);
            unlockButton_->setPosition(kButtonRight - unlockButton_->width() / 2, 12.5);
        } else {
            platform::warn(
                params.module, "newTableViewItem",
                "entry " + itemId + " names the unlock product " + unlockName + ", which does not exist");
        }
    }
    // Starting at the right edge limit gives a row without buttons a column too: 144 - 6 + 70 =
    // 208 units. With an 80 wide button the left edge is 64 and the column is 128.
    double buttonsLeft = kButtonRight;
    for (const auto& button : {buyButton_, unlockButton_})
        if (button) buttonsLeft = std::min(buttonsLeft, button->x() - button->width() / 2);

    const Value descriptionText = (*e)["description"];
    // A description that is missing, empty or not a string counts as none, and the row then shows
    // its stat lines whatever the look says.
    const bool hasDescription = descriptionText.isString() && !descriptionText.asString().empty();
    if (hasDescription) {
        auto lines = Utils::UtilsText::newLineSpacedText(
            Table::record({{"style", params.look.descriptionStyle},
                           {"label", descriptionText},
                           {"width", buttonsLeft - kButtonGap - kDescriptionLeft},
                           {"align", "left"},
                           {"referencePoint", "topLeft"},
                           {"x", kDescriptionLeft}}));
        // Each line hangs from its top left: a first line stands centred on y -4.5 from x -70 to the
        // buttons, and a line that wraps grows downwards, away from the name.
        lines->setName("description");
        // The x stays 0 because the lines already carry their own x of -70.
        lines->setPosition(0, -4.5 - kDescriptionHalfLine);
        insert(lines);
        description_ = lines;
    }
    if (!hasDescription || params.look.statLinesWithDescription) {
        // The total has to be known before the first addStatLine call, since the spacing of every
        // line depends on it.
        statLineCount_ = 0;
        for (const char* stat : {"food", "love", "energy"})
            if ((*e)[stat].isNumber()) ++statLineCount_;
        // The hunger icon ends at the line's origin, the others 2 units right of it.
        if ((*e)["food"].isNumber()) addStatLine("icon_mini_hungry", (*e)["food"].asNumber(), 0);
        if ((*e)["love"].isNumber()) addStatLine("icon_mini_love", (*e)["love"].asNumber(), 2);
        if ((*e)["energy"].isNumber()) addStatLine("icon_mini_energy", (*e)["energy"].asNumber(), 2);
    }

    amountHolder_ = platform::display::Group::create();
    amountHolder_->setName("amountHolder");
    amountHolder_->insert(style.newImage(generalFrame(context, "box_holder")));
    amountText_ = style.newText({.style = 10, .label = "0", .width = 50, .align = "center"});
    amountText_->setPosition(0, 0);
    amountHolder_->insert(amountText_);
    amountHolder_->setPosition(-130, -35.5);
    insert(amountHolder_);
    // The wallet keeps owned units as a credit named after the entry's id. It must be set before
    // updateAmount, which reads it.
    amountCredit_ = itemId;
    updateAmount();

    // Inserted only now, though made earlier, so the button comes after the text and the amount
    // box in the group's child order.
    if (buyButton_) insert(buyButton_);

    // The badge depends only on the entry having a numeric level; whether it is seen is left to
    // setLocked.
    if (const Value level = (*e)["unlockLevel"]; level.isNumber()) {
        unlockLevelGroup_ = platform::display::Group::create();
        unlockLevelGroup_->setName("unlockLevelGroup");
        unlockLevelGroup_->insert(style.newImage(generalFrame(context, "icon_mini_level")));
        auto label = style.newText({.style = 11, .label = platform::format("%d", {level})});
        label->setPosition(2, 2);
        unlockLevelGroup_->insert(label);
        unlockLevelGroup_->setPosition(-90, 18);
        insert(unlockLevelGroup_);
    }
    if (unlockButton_) insert(unlockButton_);
}

void ShopItemRow::addStatLine(const char* icon, double value, double iconShift) {
    auto& style = *context_->style();
    auto line = platform::display::Group::create();
    line->setName(std::string("stat:") + icon);
    auto picture = style.newImage(generalFrame(*context_, icon));
    if (picture) {
        // Subtracting half the width puts the icon's right edge at iconShift, so icons of
        // different widths end in line beside their values.
        picture->setPosition(iconShift - picture->width() / 2, 0);
        line->insert(picture);
    }
    auto text = style.newText(
        {.style = 9, .label = platform::format("+%d", {Value(value)}), .width = 45, .align = "left"});
    text->setName("value");
    text->setPosition(25, 0);
    line->insert(text);
    // Two lines 24 apart from just below the name; three closer, so the last stays inside the row.
    const bool three = statLineCount_ > 2;
    // The number of lines already stored serves as the index, so the push must follow. Two lines
    // land at y -0.5 and 23.5, three at -6.5, 12.5 and 31.5; at the wider spacing a third would
    // sit at 47.5, right on the border's lower edge.
    line->setPosition(-45,
                      (three ? -6.5 : -0.5) + (three ? 19 : 24) * static_cast<double>(statLines_.size()));
    insert(line);
    statLines_.push_back(line);
}

// The member pointer picks which release point the listener updates, so the buy and unlock buttons
// track their touches separately.
DisplayObjectRef ShopItemRow::newRowButton(const Value& buttonStyle, double price, ButtonHandler handler,
                                           Utils::ScrollReleasePoint ShopItemRow::*point) {
    // The row owns the button and the button holds the listener, so a strong pointer here would
    // form a cycle and keep the row alive.
    std::weak_ptr<ShopItemRow> weak = std::static_pointer_cast<ShopItemRow>(shared_from_this());
    auto onEvent =
        platform::makeFunction([weak, point, handler = std::move(handler)](const Values& args) -> Value {
            // The locked pointer also keeps the row alive until the handler returns, even if the
            // handler removes it from the list.
            auto row = weak.lock();
            TableRef event = args.empty() ? nullptr : args[0].tableOr();
            if (!row || !event) return Value(true);
            (void)Utils::dispatchEyeFocusOnButtonEvent(event);
            Utils::depressButtonEventListener(event, (*row).*point);
            // Runs after the release point is updated, and passes the list position so one handler
            // can serve all rows.
            if (handler) handler(row->position_, event);
            return Value(true);
        });
    return context_->style()->newButton(
        {.style = buttonStyle, .label = priceLabel(price), .onEvent = onEvent});
}

// Reads the balance afresh on each call; the row does not follow the wallet, so a change shows
// only once this is called.
void ShopItemRow::updateAmount() {
    const double balance = context_->wallet()->getCredits(amountCredit_);
    amountText_->setText(platform::format("%d", {Value(balance)}));
}

// Sets both states in full, so repeated calls do no harm. A locked row without an unlock button
// shows no button at all.
void ShopItemRow::setLocked(bool locked) {
    // Greyed but still plain to see: a pale picture at a third of its opacity read as an empty disc.
    if (image_) {
        image_->setAlpha(locked ? kLockedAlpha : 1);
        const double shade = locked ? kLockedShade : 255;
        // The fill has to be written when unlocking too: 255 in each channel removes the grey left
        // by an earlier lock.
        Utils::setGroupFillColor(image_, shade, shade, shade, 255);
    }
    if (buyButton_) buyButton_->setVisible(!locked);
    amountHolder_->setVisible(!locked);
    if (unlockButton_) unlockButton_->setVisible(locked);
    if (unlockLevelGroup_) unlockLevelGroup_->setVisible(locked);
    locked_ = locked;
}

}  // namespace Screens::ScreenFoodList
