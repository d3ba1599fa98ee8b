#pragma once

// Buying with credits. `buy` refuses a product already bought or not covered by the wallet, or else
// charges its price, gives its credits, writes the wallet once and logs the purchase; every outcome
// is posted on the notification centre with a ShopMessage (the product). The shop's questions and refusals
// are alerts shown through one presenter; their answers come later, after `buy` has returned.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Value.hpp"
#include "vxlibrary/NotificationMessage.hpp"
#include "vxlibrary/Product.hpp"

namespace vxlibrary {

inline constexpr const char* kNotificationDidBuy = "ShopNotificationDidBuy";
inline constexpr const char* kNotificationDidNotBuy = "ShopNotificationDidNotBuy";
inline constexpr const char* kNotificationProductNotAvailable = "ShopNotificationProductNotAvailable";

// The one payload of the three notifications: the product (none for kNotificationProductNotAvailable).
using ShopMessage = NotificationMessage<"ShopMessage", std::shared_ptr<Product>>;

inline constexpr auto shopMessage = makeMessage<ShopMessage>;
// The name of the product a shop notification's arguments carry (the message is the last), or nothing
// for another payload or no product.
std::optional<std::string> shopProductName(const platform::Values& args);

// Told the position (1, 2 ...) of the button that closed the alert; any other number means it was
// closed some other way.
using AlertListener = std::function<void(int button)>;
using AlertPresenter = std::function<void(const std::string& title, const std::string& message,
                                          const std::vector<std::string>& buttons, AlertListener listener)>;

class VXShop : public platform::Object {
  public:
    static constexpr const char* kGlobal = "VXShop";

    // Creates the shop (once per runtime) and publishes it as VXShop, with the three notification
    // names under their constants' names.
    static std::shared_ptr<VXShop> load();
    static std::shared_ptr<VXShop> current();
    // Prints the alert through the log sink and never answers.
    static AlertPresenter printingAlertPresenter();
    // The in-game alert of the platform's pop-ups (the default).
    static AlertPresenter popupAlertPresenter();

    VXShop();
    std::string typeName() const override { return "VXShop"; }

    // nullptr: the alert "Error", and kNotificationProductNotAvailable once it is closed.
    void buy(const std::shared_ptr<Product>& product);
    // Asks whether to buy a product that has run out: "Maybe later..." posts kNotificationDidNotBuy,
    // "Yes, please!" buys it without asking whether it was bought already.
    void displayCreditsOffer(const std::shared_ptr<Product>& product,
                             const std::string& message = "Would you like to buy one?",
                             const std::string& title = "Oops! None left.");
    // Gives the product's credits without charging; no notification, no analytics.
    void unlockProduct(const std::shared_ptr<Product>& product);

    // Every alert of the shop goes through here.
    void showAlert(const std::string& title, const std::string& message,
                   const std::vector<std::string>& buttons, AlertListener listener);
    void setAlertPresenter(AlertPresenter presenter) { presenter_ = std::move(presenter); }

  private:
    // The purchase once the question of an earlier purchase is settled.
    void buyWithCredits(const std::shared_ptr<Product>& product);

    AlertPresenter presenter_;
};

}  // namespace vxlibrary
