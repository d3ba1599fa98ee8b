/*
 * Works out how far an item is upgraded from the products owned, storing no level itself. The
 * configuration and the product catalogue are looked up in globals at each call that needs them.
 * getItem ties the steps together: it finds the level by ownership, then has getItemLevel build
 * the record.
 */
#include "vxlibrary/VXUpgradableItems.hpp"

#include <cmath>

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/Product.hpp"
#include "vxlibrary/VXProducts.hpp"
#include "vxlibrary/VXProductsDB.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary {

using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXUpgradableItems";

TableRef config(const char* operation) {
    TableRef table = global("configVXUpgradableItems").tableOr();
    if (!table) platform::raise(kModule, operation, "configVXUpgradableItems not found!");
    return table;
}

// The item's level list; nullptr for an item that is not configured.
TableRef levelsOf(const TableRef& table, const std::string& item) {
    TableRef items = (*table)["items"].tableOr();
    TableRef entry = items ? items->get(Value(item)).tableOr() : nullptr;
    return entry ? (*entry)["levels"].tableOr() : nullptr;
}

// Found in whichever catalogue is published as VXProducts, and already bought there.
bool bought(const Value& productName) {
    // A level without a text product counts as not bought, and the catalogue is not looked up for
    // it.
    if (!productName.isString()) return false;
    Value catalogue = requireGlobal("VXProducts");
    if (auto memory = catalogue.asObjectOf<VXProducts>()) {
        TableRef product = memory->getProduct(productName.asString());
        return product && VXProducts::alreadyBoughtProduct(product);
    }
    if (auto database = catalogue.asObjectOf<VXProductsDB>()) {
        auto product = database->getProduct(productName.asString());
        return product && product->alreadyBoughtProduct();
    }
    platform::raise(kModule, "getLevelForItem", "VXProducts is not a product catalogue");
}

}  // namespace

std::shared_ptr<VXUpgradableItems> VXUpgradableItems::load() {
    auto module = std::make_shared<VXUpgradableItems>();
    publish(kModule, Value(module));
    return module;
}

std::pair<double, double> VXUpgradableItems::getCurrentLevelForItem(const std::string& item) {
    TableRef levels = levelsOf(config("getLevelForItem"), item);
    if (!levels) return {0, 0};
    const auto count = static_cast<std::int64_t>(levels->length());
    // Scanning from the top makes the first hit the highest: with four levels and the products of
    // 1 and 3 owned, 4 misses and 3 returns {3, 4}.
    for (std::int64_t i = count; i >= 1; --i) {
        TableRef level = levels->at(i).tableOr();
        if (level && bought((*level)["product"])) return {static_cast<double>(i), static_cast<double>(count)};
    }
    // An empty level list also ends here, as {1, 0}; getItem tests the count for that case.
    return {1, static_cast<double>(count)};
}

TableRef VXUpgradableItems::getItemLevel(const std::string& item, double level) {
    TableRef table = global("configVXUpgradableItems").tableOr();
    TableRef levels = table ? levelsOf(table, item) : nullptr;
    // The floor test also stops NaN, which passes both range tests, so the cast below gets whole
    // numbers only.
    if (!levels || level < 1 || level > static_cast<double>(levels->length()) || level != std::floor(level))
        return nullptr;
    TableRef record = levels->at(static_cast<std::int64_t>(level)).tableOr();
    if (!record) return nullptr;
    // The fields below go into a copy, so the shared configuration record stays unchanged.
    TableRef description = VXTable::copy(record);
    description->set("name", Value(item));
    description->set("currentLevel", level);
    description->set("maxLevel", static_cast<double>(levels->length()));
    return description;
}

TableRef VXUpgradableItems::getItem(const std::string& item) {
    // Called only for its raise, so that a missing configuration is reported under getItem and not
    // under getLevelForItem.
    config("getItem");
    auto [level, count] = getCurrentLevelForItem(item);
    return count > 0 ? getItemLevel(item, level) : nullptr;
}

}  // namespace vxlibrary
