/*
 * Sells products for credits and reports each outcome as a notification. buy() settles the cases
 * of no product and of one already bought, then hands over to buyWithCredits(), which checks the
 * wallet and books price and goods together. displayCreditsOffer() reaches the same purchase
 * through the answer to an alert. Alerts go through a replaceable presenter, and the services are
 * looked up as published globals when needed, so they must be loaded before a purchase.
 */
#include "vxlibrary/VXShop.hpp"

#include "platform/popups/Popups.hpp"

#include "platform/Runtime.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace vxlibrary {

using platform::Table;
using platform::Value;

namespace {

constexpr const char* kModule = "VXShop";
constexpr int kFirstButton = 1;
constexpr int kSecondButton = 2;

void hideActivityIndicator() {
    platform::Runtime::current().popups().setActivityIndicator(false);
}

// An outcome of a purchase is posted with the activity indicator hidden.
void post(const char* notification, const std::shared_ptr<Product>& product) {
    // For a missing product buy() has already hidden the indicator, before its alert opened. The
    // string_view makes this a comparison of text, not of pointers.
    if (std::string_view(notification) != kNotificationProductNotAvailable) hideActivityIndicator();
    VXNotification::shared()->notify(notification, {shopMessage(product)});
}

void requireProduct(const std::shared_ptr<Product>& product, const char* operation) {
    if (!product) platform::raise(kModule, operation, "a product is needed");
}

}  // namespace

std::optional<std::string> shopProductName(const platform::Values& args) {
    // A payload of another type and a message without a product both become nullptr here, so one
    // test covers the two.
    const auto product = messageData<ShopMessage>(args).value_or(nullptr);
    if (!product) return std::nullopt;
    return product->name();
}

std::shared_ptr<VXShop> VXShop::load() {
    // Returns before anything is published again, so one shop, with its presenter, serves the
    // whole runtime.
    if (auto loaded = global(kGlobal).asObjectOf<VXShop>()) return loaded;
    auto shop = std::make_shared<VXShop>();
    publish("kNotificationDidBuy", kNotificationDidBuy);
    publish("kNotificationDidNotBuy", kNotificationDidNotBuy);
    publish("kNotificationProductNotAvailable", kNotificationProductNotAvailable);
    publish(kGlobal, shop);
    return shop;
}

std::shared_ptr<VXShop> VXShop::current() {
    return requireGlobalObject<VXShop>(kGlobal);
}

// The listener is ignored, so whatever waits for an answer does not happen: an offer ends without
// a purchase or a notification. Two buttons print as "[Maybe later...] [Yes, please!]".
AlertPresenter VXShop::printingAlertPresenter() {
    return [](const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              const AlertListener&) {
        std::string line = "alert: " + title + " - " + message + " [";
        for (std::size_t i = 0; i < buttons.size(); ++i) line += (i ? "] [" : "") + buttons[i];
        platform::log::print(line + "]");
    };
}

AlertPresenter VXShop::popupAlertPresenter() {
    return [](const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              AlertListener listener) {
        platform::Runtime::current().popups().showAlert(
            title, message, buttons, [listener = std::move(listener)](const platform::TableRef& event) {
                // Alerts that need no answer pass an empty listener, and calling an empty
                // std::function would throw.
                if (!listener) return;
                bool clicked = event->get("action") == platform::Value("clicked");
                // An alert closed without a click, or an event without an index, is reported as 0,
                // which matches no button.
                listener(clicked ? static_cast<int>(event->get("index").numberOr(0)) : 0);
            });
    };
}

VXShop::VXShop() : presenter_(popupAlertPresenter()) {}

void VXShop::showAlert(const std::string& title, const std::string& message,
                       const std::vector<std::string>& buttons, AlertListener listener) {
    // With a null presenter the alert is dropped and its listener is never told.
    if (presenter_) presenter_(title, message, buttons, std::move(listener));
}

void VXShop::buy(const std::shared_ptr<Product>& product) {
    if (!product) {
        // Hidden at once, since the notification waits until the alert is closed and the indicator
        // would stay up behind it.
        hideActivityIndicator();
        showAlert("Error", "Product not available", {"OK"},
                  [](int) { post(kNotificationProductNotAvailable, nullptr); });
        return;
    }
    if (product->alreadyBoughtProduct()) {
        showAlert("Attention", "You already bought this item.", {"OK"}, {});
        // Posted right after the alert is handed over, without waiting for the player to close it.
        post(kNotificationDidNotBuy, product);
        return;
    }
    buyWithCredits(product);
}

// Needs a product that is not null; both callers check that first. It does not ask whether the
// product was bought before, which is left to buy().
void VXShop::buyWithCredits(const std::shared_ptr<Product>& product) {
    // Every service is found before the first credit changes, so a missing one changes nothing.
    auto credits = VXCredits::current();
    auto analytics = VXAnalytics::current();
    (void)VXNotification::shared();
    // Tested before the list of changes is built, so a refusal leaves the wallet as it was.
    if (!product->hasEnoughChargedCredits()) {
        showAlert("Oops!", "Not enough credits to make purchase.", {"OK"}, {});
        post(kNotificationDidNotBuy, product);
        return;
    }
    // Prices go in negated and goods as they are: a price of 50 and a gift of 3 become the changes
    // -50 and +3.
    std::vector<VXCredits::Change> changes;
    for (const auto& charge : product->chargeCreditAmounts("buy"))
        changes.push_back({charge.name, -charge.quantity});
    for (const auto& give : product->purchaseCreditAmounts("buy"))
        changes.push_back({give.name, give.quantity});
    // The price and the goods are one change of one document: a kill at any moment leaves both or
    // neither. A failed write keeps the purchase in memory, and the next save tries again.
    (void)credits->changeAll(changes);
    analytics->logEvent("shopFakeMoneyPurchased", Table::record({{"name", product->get("name")}}));
    // Posted last, so receivers find the wallet already changed and the purchase logged.
    post(kNotificationDidBuy, product);
}

void VXShop::displayCreditsOffer(const std::shared_ptr<Product>& product, const std::string& message,
                                 const std::string& title) {
    requireProduct(product, "displayCreditsOffer");
    // The answer may come long after this call. A weak pointer keeps an open alert from holding
    // the shop alive, while the product is held strongly so that it is still there for the answer.
    // shared_from_this() requires a shop owned by a shared_ptr.
    std::weak_ptr<VXShop> weak = std::static_pointer_cast<VXShop>(shared_from_this());
    showAlert(title, message, {"Maybe later...", "Yes, please!"}, [weak, product](int button) {
        auto self = weak.lock();
        if (!self) return;
        // Any other number, such as 0 for an alert closed without a click, does nothing: no log
        // entry, no notification, no purchase.
        if (button == kFirstButton) {
            VXAnalytics::current()->logEvent("shopCreditsOfferRefuse");
            post(kNotificationDidNotBuy, product);
        } else if (button == kSecondButton) {
            VXAnalytics::current()->logEvent("shopCreditsOfferAccept",
                                             Table::record({{"name", product->get("name")}}));
            self->buyWithCredits(product);
        }
    });
}

// Only adds credits, so there is no wallet check. The goods are collected first and handed over as
// one change, as in a purchase.
void VXShop::unlockProduct(const std::shared_ptr<Product>& product) {
    requireProduct(product, "unlockProduct");
    std::vector<VXCredits::Change> changes;
    for (const auto& give : product->purchaseCreditAmounts("unlockProduct"))
        changes.push_back({give.name, give.quantity});
    (void)VXCredits::current()->changeAll(changes);
}

}  // namespace vxlibrary
