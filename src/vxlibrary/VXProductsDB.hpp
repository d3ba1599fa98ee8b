#pragma once

// The product catalogue: the rows of the table product in "data.db" and the products added at run
// time (the special offers), which take precedence over a row of the same name. Loading it opens
// the connection "sqlite3" that it shares with the items database, creates the table when it is
// missing and closes the connection on the system's exit event. The loader reaches it under the
// name VXProducts (redirected here) and publishes it as VXProducts and VXProductManager.
//
// Every product handed out is the caller's own object: a caller changing one for a purchase
// changes neither the table nor the run-time catalogue for later buyers.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "vxlibrary/Product.hpp"

namespace vxlibrary {

class VXProductsDB : public platform::Object {
  public:
    static constexpr const char* kGlobal = "VXProducts";
    static constexpr const char* kTableStatement =
        "CREATE TABLE IF NOT EXISTS \"product\" (\"id\" INTEGER PRIMARY KEY, \"purchaseCredits\" TEXT, "
        "\"chargeCredits\" TEXT, \"consumable\" TEXT, \"name\" TEXT)";

    // Creates the catalogue (once per runtime) and publishes it as VXProducts.
    static std::shared_ptr<VXProductsDB> load();
    static std::shared_ptr<VXProductsDB> current();

    std::string typeName() const override { return "VXProductsDB"; }

    // The run-time product of that name, else the first row with that name, else nullptr (also for
    // an empty name).
    std::shared_ptr<Product> getProduct(std::string_view name) const;
    // Keeps a copy of the record under its name (a text, required); its fields must have the
    // product's types.
    void addNewProduct(const platform::TableRef& record);
    // A product built from a copy of the record's fields.
    std::shared_ptr<Product> addProductFunctions(const platform::TableRef& record) const;
    // Fills the table from a map of product name to {purchaseCredits, chargeCredits, consumable},
    // in one transaction (a tool for making the shipped database; the game never calls it).
    void createDB(const platform::TableRef& products) const;

  private:
    std::map<std::string, platform::TableRef, std::less<>> runTimeProducts_;
    platform::Subscription exitListener_;
};

}  // namespace vxlibrary
