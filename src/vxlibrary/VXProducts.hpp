#pragma once

// The product catalogue held in memory: the records of configVXProducts (product name to
// {purchaseCredits, chargeCredits, consumable}). The game's loader redirects this module to the
// database catalogue; a game without that redirect gets this one under the global VXProducts.
// The operations are attached to a record as function fields taking the record first, so they
// answer the same as a method of the record or as a function of the module. Balances come from
// the published wallet.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Value.hpp"

namespace vxlibrary {

class VXProducts : public platform::Object {
  public:
    // Publishes the module as VXProducts.
    static std::shared_ptr<VXProducts> load();
    std::string typeName() const override { return "VXProducts"; }

    // The record itself from configVXProducts with name set and the operations attached; nullptr
    // for a name the table lacks. Raises when configVXProducts is absent.
    static platform::TableRef getProduct(std::string_view name);
    // Enters the record under its name (a text); raises when configVXProducts is absent.
    static void addNewProduct(const platform::TableRef& record);
    static platform::TableRef addProductFunctions(const platform::TableRef& record);

    // False for a consumable; otherwise every purchase credit has a balance other than 0.
    static bool alreadyBoughtProduct(const platform::TableRef& product);
    static bool hasEnoughChargedCredits(const platform::TableRef& product);
    static bool canBuyProductWithCredits(const platform::TableRef& product);
    static bool productIsCreditPurchaseable(const platform::TableRef& product);
    // Nothing without a price or a matching entry; an entry with a name but no quantity met
    // before the match raises.
    static std::optional<double> quantityChargeCredit(const platform::TableRef& product,
                                                      std::string_view credit);
    static double purchasedCreditsOfType(const platform::TableRef& product, std::string_view credit);
    static double chargedCreditsOfType(const platform::TableRef& product, std::string_view credit);
};

}  // namespace vxlibrary
