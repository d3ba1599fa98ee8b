#pragma once

// A product: a row of the table product, or a run-time record turned into one. It says which
// credits buying it gives (purchaseCredits), which it costs (chargeCredits: absent means not sold
// for credits, empty means free) and whether it can be bought again (consumable). Balances are read
// from the published wallet. A product is an object in memory: changing it (a gift clearing the
// price) changes that object only and is never written back to the table.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Value.hpp"
#include "vxlibrary/Persistent.hpp"

namespace vxlibrary {

struct CreditAmount {
    std::string name;
    double quantity = 0;
};

class Product : public PersistentObject {
  public:
    using PersistentObject::PersistentObject;

    // The persistent class "Product" of the current runtime (table product), declared on first use.
    static std::shared_ptr<PersistentClass> productClass();
    // A product built from the record's fields. The record's tables are copied, so the product and
    // the record never change each other.
    static std::shared_ptr<Product> fromRecord(const platform::TableRef& record);

    std::string name() const;                    // "" when absent
    platform::TableRef purchaseCredits() const;  // nullptr when absent
    platform::TableRef chargeCredits() const;    // nullptr when absent
    bool consumable() const;
    // For one purchase of this object (a gift passes an empty list: free of charge).
    void setChargeCredits(platform::TableRef list);

    // The lists as credit amounts in order (an absent list gives none). An entry without a text
    // name or a number quantity raises "ERROR : VXProduct : OPERATION - ...".
    std::vector<CreditAmount> purchaseCreditAmounts(std::string_view operation = "purchaseCredits") const;
    std::vector<CreditAmount> chargeCreditAmounts(std::string_view operation = "chargeCredits") const;

    // False for a consumable product; otherwise true when no purchase credit has a balance of 0
    // (an empty list counts as bought).
    bool alreadyBoughtProduct() const;
    // Quantity of the first entry with that name; 0 when there is none.
    double purchasedCreditsOfType(std::string_view credit) const;
    double chargedCreditsOfType(std::string_view credit) const;
    // False without a charge list; otherwise every charge is covered by its balance.
    bool hasEnoughChargedCredits() const;
    bool canBuyProductWithCredits() const;
    bool productIsCreditPurchaseable() const;
    // The quantity of the first charge entry with that name; nothing without a charge list or such
    // an entry. An entry with a name but no quantity, met before that, raises.
    std::optional<double> quantityChargeCredit(std::string_view credit) const;
};

}  // namespace vxlibrary
