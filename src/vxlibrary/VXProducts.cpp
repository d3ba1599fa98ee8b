/*
 * Looks up product records in a global table and answers questions about what they cost, what they
 * give and whether the player can buy them. getProduct finds a record and passes it through
 * addProductFunctions, which hangs the static checks on it as callable fields. Those fields
 * validate their arguments and then call the same static methods that C++ callers use. No
 * catalogue state is kept in the module itself: records are read from the global table and
 * balances from the wallet at each call.
 */
#include "vxlibrary/VXProducts.hpp"

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXCredits.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXProduct";

// Reads the global on each call, so a table published or replaced later is picked up. The
// operation name serves only the error message.
TableRef config(const char* operation) {
    TableRef table = global("configVXProducts").tableOr();
    if (!table) platform::raise(kModule, operation, "configVXProducts not found!");
    return table;
}

// A null product and a field that is not a table both give nullptr, which lets callers tell a
// missing list from an empty one.
TableRef list(const TableRef& product, const char* field) {
    return product ? (*product)[field].tableOr() : nullptr;
}

// A name that is not a text counts as a balance of 0 and the wallet is not asked.
double balance(const Value& credit) {
    return credit.isString() ? VXCredits::current()->getCredits(credit.asString()) : 0;
}

// The first entry with the name decides: for two entries of one credit with quantities 5 and 3 the
// answer is 5, not 8. A quantity that is not a number reads as 0.
double firstQuantity(const TableRef& entries, std::string_view credit) {
    if (!entries) return 0;
    for (const auto& entry : entries->listPart())
        if (entry.isTable() && (*entry.asTable())["name"] == Value(credit))
            return (*entry.asTable())["quantity"].numberOr(0);
    return 0;
}

// Script callers pass the record as the first argument, so a call that leaves it out is reported
// here by type name instead of reaching the checks as null.
TableRef productArgument(const platform::Values& args, const char* operation) {
    TableRef product = args.empty() ? nullptr : args[0].tableOr();
    if (!product)
        platform::raise(kModule, operation,
                        std::string("product expected a table got ") +
                            (args.empty() ? "nil" : args[0].typeName()) + " instead.");
    return product;
}

std::string creditArgument(const platform::Values& args) {
    return args.size() > 1 ? args[1].stringOr("") : "";
}

}  // namespace

std::shared_ptr<VXProducts> VXProducts::load() {
    auto module = std::make_shared<VXProducts>();
    publish("VXProducts", Value(module));
    return module;
}

// The name is written into the stored record because the table holds it just as the key. A value
// under that key that is not a table is treated like an unknown name.
TableRef VXProducts::getProduct(std::string_view name) {
    TableRef table = config("getProduct");
    TableRef record = table->get(Value(name)).tableOr();
    if (!record) return nullptr;
    record->set("name", Value(name));
    return addProductFunctions(record);
}

void VXProducts::addNewProduct(const TableRef& record) {
    TableRef table = config("addNewProduct");
    // A null record gives a nil name and so ends in the same error as a record without one.
    Value name = record ? (*record)["name"] : Value();
    if (!name.isString())
        platform::raise(kModule, "addNewProduct",
                        std::string("name expected a string got ") + name.typeName() + " instead.");
    table->set(name, record);
}

// Changes the record it is given and returns that same one. Repeating it simply sets the same
// fields again.
TableRef VXProducts::addProductFunctions(const TableRef& record) {
    if (!record) return record;
    // Wraps a static check as a script function: the pointer and the operation name are captured,
    // and the record comes from the call's arguments.
    auto boolean = [](bool (*f)(const TableRef&), const char* operation) {
        return platform::makeFunction([f, operation](const platform::Values& args) {
            return Value(f(productArgument(args, operation)));
        });
    };
    auto quantity = [](double (*f)(const TableRef&, std::string_view), const char* operation) {
        return platform::makeFunction([f, operation](const platform::Values& args) {
            return Value(f(productArgument(args, operation), creditArgument(args)));
        });
    };
    record->set("alreadyBoughtProduct", boolean(&alreadyBoughtProduct, "alreadyBoughtProduct"));
    record->set("hasEnoughChargedCredits", boolean(&hasEnoughChargedCredits, "hasEnoughChargedCredits"));
    record->set("canBuyProductWithCredits", boolean(&canBuyProductWithCredits, "canBuyProductWithCredits"));
    record->set("productIsCreditPurchaseable",
                boolean(&productIsCreditPurchaseable, "productIsCreditPurchaseable"));
    record->set("purchasedCreditsOfType", quantity(&purchasedCreditsOfType, "purchasedCreditsOfType"));
    record->set("chargedCreditsOfType", quantity(&chargedCreditsOfType, "chargedCreditsOfType"));
    record->set("quantityChargeCredit", platform::makeFunction([](const platform::Values& args) {
                    auto q = quantityChargeCredit(productArgument(args, "quantityChargeCredits"),
                                                  creditArgument(args));
                    // Script callers get false, not nil, when there is no quantity.
                    return q ? Value(*q) : Value(false);
                }));
    return record;
}

// Ownership is inferred from the wallet, as no purchase is recorded here. A product that is not
// consumable and has no purchase list, or an empty one, counts as bought.
bool VXProducts::alreadyBoughtProduct(const TableRef& product) {
    if (!product || (*product)["consumable"].truthy()) return false;
    TableRef gives = list(product, "purchaseCredits");
    if (!gives) return true;
    for (const auto& entry : gives->listPart())
        if (!entry.isTable() || balance((*entry.asTable())["name"]) == 0) return false;
    return true;
}

bool VXProducts::hasEnoughChargedCredits(const TableRef& product) {
    TableRef price = list(product, "chargeCredits");
    // No price list means the product cannot be paid for with credits, whereas an empty list
    // passes the loop and gives true.
    if (!price) return false;
    for (const auto& entry : price->listPart()) {
        if (!entry.isTable()) return false;
        const auto& e = *entry.asTable();
        // The balance may equal the price: 50 credits cover a quantity of 50 but not 51.
        if (balance(e["name"]) < e["quantity"].numberOr(0)) return false;
    }
    return true;
}

bool VXProducts::canBuyProductWithCredits(const TableRef& product) {
    return !alreadyBoughtProduct(product) && hasEnoughChargedCredits(product);
}

bool VXProducts::productIsCreditPurchaseable(const TableRef& product) {
    return list(product, "chargeCredits") != nullptr;
}

std::optional<double> VXProducts::quantityChargeCredit(const TableRef& product, std::string_view credit) {
    TableRef price = list(product, "chargeCredits");
    if (!price) return std::nullopt;
    for (const auto& entry : price->listPart()) {
        if (!entry.isTable()) continue;
        Value name = (*entry.asTable())["name"];
        Value quantity = (*entry.asTable())["quantity"];
        // The match is tested before the error below, so faulty entries after the matching one are
        // never looked at. Entries without a name are passed over.
        if (name == Value(credit) && quantity.isNumber()) return quantity.asNumber();
        if (!name.isNil() && !quantity.isNumber())
            platform::raise(kModule, "quantityChargeCredits",
                            "no quantity found for a chargeCredit already defined");
    }
    return std::nullopt;
}

// Unlike quantityChargeCredit this does not raise: a missing list, an unlisted credit and a
// missing quantity all give 0.
double VXProducts::purchasedCreditsOfType(const TableRef& product, std::string_view credit) {
    return firstQuantity(list(product, "purchaseCredits"), credit);
}

double VXProducts::chargedCreditsOfType(const TableRef& product, std::string_view credit) {
    return firstQuantity(list(product, "chargeCredits"), credit);
}

}  // namespace vxlibrary
