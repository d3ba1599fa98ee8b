/*
 * Declares the persistent class behind products and answers purchase questions by setting a
 * product's two credit lists against the balances of the current wallet. The lists stay plain
 * tables in the object's attributes; each question that needs amounts converts them afresh, so an
 * entry's name and quantity are checked here when it is asked. Every product is made through the
 * class's factory, which the cast in fromRecord relies on. Nothing here changes a balance.
 */
#include "vxlibrary/Product.hpp"

#include <cmath>

#include "platform/LibraryError.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary {

using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXProduct";

// Converts the whole list or raises at the first bad entry, so callers never work with part of a
// list. Positions count from 1: a nameless second charge is reported as "chargeCredits entry 2 has
// no name".
std::vector<CreditAmount> amounts(const TableRef& list, std::string_view listName,
                                  std::string_view operation) {
    std::vector<CreditAmount> out;
    if (!list) return out;
    std::int64_t position = 0;
    for (const auto& entry : list->listPart()) {
        ++position;
        std::string where = std::string(listName) + " entry " + std::to_string(position);
        if (!entry.isTable()) platform::raise(kModule, operation, where + " is no credit amount");
        Value name = entry.asTable()->get("name");
        Value quantity = entry.asTable()->get("quantity");
        if (!name.isString()) platform::raise(kModule, operation, where + " has no name");
        // NaN must be refused here: every comparison with it is false, so a NaN price would pass
        // the balance test in hasEnoughChargedCredits.
        if (!quantity.isNumber() || !std::isfinite(quantity.asNumber()))
            platform::raise(kModule, operation, where + " has no quantity");
        out.push_back({name.asString(), quantity.asNumber()});
    }
    return out;
}

// Entries of the same name are not added up: gold 5 followed by gold 3 gives 5.
double quantityOfType(const std::vector<CreditAmount>& list, std::string_view credit) {
    for (const auto& amount : list)
        if (amount.name == credit) return amount.quantity;
    return 0;
}

}  // namespace

std::shared_ptr<PersistentClass> Product::productClass() {
    // Later calls end here, so the attributes are declared and the row filter set once per
    // registered class.
    if (auto cls = PersistentClass::named("Product")) return cls;
    VXDB::load();
    auto cls = PersistentClass::persistent("Product", {}, [](std::shared_ptr<const PersistentClass> c) {
        return std::make_shared<Product>(std::move(c));
    });
    cls->has_p("purchaseCredits", {.isa = "serializable", .coerce = true})
        .has_p("chargeCredits", {.isa = "serializable", .coerce = true})
        .has_p("consumable", {.isa = "bool", .coerce = true})
        .has_p("name", {.isa = "string"});
    // The filter acts on queries only; a product made by fromRecord does not pass through it.
    cls->setRowFilter([](const TableRef& row) { return VXDB::usableRow("product", row); });
    return cls;
}

std::shared_ptr<Product> Product::fromRecord(const TableRef& record) {
    if (!record) platform::raise(kModule, "fromRecord", "a product record is needed");
    auto object = productClass()->newObject(VXTable::copy(record));
    // The unchecked cast holds because the factory given in productClass makes nothing but Product
    // objects.
    return std::static_pointer_cast<Product>(object);
}

std::string Product::name() const {
    return get("name").stringOr("");
}

TableRef Product::purchaseCredits() const {
    return get("purchaseCredits").tableOr();
}

TableRef Product::chargeCredits() const {
    return get("chargeCredits").tableOr();
}

bool Product::consumable() const {
    return get("consumable").boolOr(false);
}

// A null list is stored as nil, which makes the product not purchasable with credits, while an
// empty table makes it free.
void Product::setChargeCredits(TableRef list) {
    set("chargeCredits", list ? Value(std::move(list)) : Value());
}

std::vector<CreditAmount> Product::purchaseCreditAmounts(std::string_view operation) const {
    return amounts(purchaseCredits(), "purchaseCredits", operation);
}

std::vector<CreditAmount> Product::chargeCreditAmounts(std::string_view operation) const {
    return amounts(chargeCredits(), "chargeCredits", operation);
}

// Only a balance of exactly 0 counts as not bought; the quantity the product gives plays no part.
// With gold at 1 and gems at 0 the answer is false, with both at 1 it is true, even if the product
// gives 100 of each.
bool Product::alreadyBoughtProduct() const {
    if (consumable()) return false;
    auto credits = VXCredits::current();
    for (const auto& amount : purchaseCreditAmounts("alreadyBoughtProduct"))
        if (credits->getCredits(amount.name) == 0) return false;
    return true;
}

double Product::purchasedCreditsOfType(std::string_view credit) const {
    return quantityOfType(purchaseCreditAmounts("purchasedCreditsOfType"), credit);
}

double Product::chargedCreditsOfType(std::string_view credit) const {
    return quantityOfType(chargeCreditAmounts("chargedCreditsOfType"), credit);
}

// A balance equal to the price is enough: 10 covers 10, 9 does not. An empty list leaves the loop
// without a test and gives true.
bool Product::hasEnoughChargedCredits() const {
    if (!chargeCredits()) return false;
    auto credits = VXCredits::current();
    for (const auto& amount : chargeCreditAmounts("hasEnoughChargedCredits"))
        if (credits->getCredits(amount.name) < amount.quantity) return false;
    return true;
}

bool Product::canBuyProductWithCredits() const {
    return !alreadyBoughtProduct() && hasEnoughChargedCredits();
}

bool Product::productIsCreditPurchaseable() const {
    return chargeCredits() != nullptr;
}

// Reads the raw list instead of using chargeCreditAmounts, so entries that are no tables are
// skipped and those after the match are not looked at. For gold 5 followed by gems without a
// quantity, asking for gold returns 5, while asking for gems or for an unlisted credit raises.
std::optional<double> Product::quantityChargeCredit(std::string_view credit) const {
    auto list = chargeCredits();
    if (!list) return std::nullopt;
    for (const auto& entry : list->listPart()) {
        if (!entry.isTable()) continue;
        Value name = entry.asTable()->get("name");
        Value quantity = entry.asTable()->get("quantity");
        if (name == Value(credit) && quantity.isNumber()) return quantity.asNumber();
        if (!name.isNil() && !quantity.isNumber())
            platform::raise(kModule, "quantityChargeCredits",
                            "no quantity found for a chargeCredit already defined");
    }
    return std::nullopt;
}

}  // namespace vxlibrary
