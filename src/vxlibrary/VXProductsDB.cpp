/*
 * Serves products from two sources, a map filled at run time and a database table, with the map
 * consulted first. load opens the connection on the Product class, and the lookups and createDB go
 * through that class, so load must have run before them. Run-time records are stored as copies and
 * turned into a new Product at each request.
 */
#include "vxlibrary/VXProductsDB.hpp"

#include "platform/Database.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXProductsDB";

}  // namespace

std::shared_ptr<VXProductsDB> VXProductsDB::load() {
    // The published global doubles as the single instance, so a second load neither reopens the
    // connection nor adds another listener.
    if (auto loaded = global(kGlobal).asObjectOf<VXProductsDB>()) return loaded;
    (void)VXDB::ensureUsable();
    auto cls = Product::productClass();
    auto db = cls->establish_connection("sqlite3", VXDB::path());
    try {
        db->exec(kTableStatement);
    } catch (const platform::DatabaseError& e) {
        // The lookups report the fault when they run; say why here.
        platform::warn(kModule, "load", e.what());
    }
    auto catalogue = std::make_shared<VXProductsDB>();
    // The listener belongs to the catalogue, so it holds it weakly to avoid a cycle that would
    // keep both alive.
    std::weak_ptr<VXProductsDB> weak = catalogue;
    catalogue->exitListener_ =
        platform::Runtime::current().events().addEventListener("system", [weak](const TableRef& event) {
            if (event->get("type") == Value(platform::kApplicationExit) && !weak.expired())
                Product::productClass()->close_connection();
            return false;
        });
    publish(kGlobal, catalogue);
    return catalogue;
}

std::shared_ptr<VXProductsDB> VXProductsDB::current() {
    return requireGlobalObject<VXProductsDB>(kGlobal);
}

std::shared_ptr<Product> VXProductsDB::getProduct(std::string_view name) const {
    if (name.empty()) return nullptr;
    if (auto it = runTimeProducts_.find(name); it != runTimeProducts_.end())
        return addProductFunctions(it->second);
    // The second pair of parentheses runs the finder that find_by returns. A null row stays null
    // through the cast.
    auto row = Product::productClass()->find_by("name", Value(name))();
    return std::static_pointer_cast<Product>(row);
}

void VXProductsDB::addNewProduct(const TableRef& record) {
    if (!record || !record->get("name").isString())
        platform::raise(kModule, "addNewProduct", "the product needs a text name");
    auto own = VXTable::copy(record);
    // A record of the wrong types fails here, not at the purchase.
    (void)Product::fromRecord(own);
    // A later product of the same name replaces the earlier one.
    runTimeProducts_[own->get("name").asString()] = own;
}

std::shared_ptr<Product> VXProductsDB::addProductFunctions(const TableRef& record) const {
    return Product::fromRecord(record);
}

void VXProductsDB::createDB(const TableRef& products) const {
    if (!products) platform::raise(kModule, "createDB", "a map of products is needed");
    std::vector<TableRef> rows;
    // All entries are checked and collected before BEGIN, so a malformed one raises with no
    // transaction open.
    products->forEach([&](const Value& name, const Value& entry) {
        if (!name.isString() || !entry.isTable())
            platform::raise(kModule, "createDB", "each entry must be a product record under its name");
        const auto& p = entry.asTable();
        rows.push_back(Table::record({{"name", name},
                                      {"purchaseCredits", p->get("purchaseCredits")},
                                      {"chargeCredits", p->get("chargeCredits")},
                                      {"consumable", p->get("consumable")}}));
    });
    if (rows.empty()) return;
    auto cls = Product::productClass();
    auto db = cls->connection();
    if (!db) platform::raiseText("No connection for class " + cls->name());
    db->exec("BEGIN");
    try {
        (void)cls->create(rows);
        db->exec("COMMIT");
    } catch (...) {
        // Without the rollback a failed row would leave the transaction open on the shared
        // connection. The error still reaches the caller.
        db->exec("ROLLBACK");
        throw;
    }
}

}  // namespace vxlibrary
