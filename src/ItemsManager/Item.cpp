/*
 * Describes the items table to the persistence layer and reads its rows through typed accessors.
 * itemClass() declares the columns once per runtime, and the object factory it registers makes an
 * Item for that class. Each accessor fetches its attribute by name and replaces a missing or
 * wrongly typed value with a neutral one. toPlainTable() copies a row into a detached record, the
 * form that ItemsManager tests and stores.
 */
#include "ItemsManager/Item.hpp"

#include "vxlibrary/VXDB.hpp"

namespace ItemsManager {

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::PersistentClass;

// A class already registered under this name is returned at once, so the columns and the row
// filter are declared a single time. VXDB is loaded before the declaration because the attributes
// below use its types.
std::shared_ptr<PersistentClass> Item::itemClass() {
    if (auto cls = PersistentClass::named("Item")) return cls;
    vxlibrary::VXDB::load();
    auto cls = PersistentClass::persistent(
        "Item", {.primary_key = "persistentId", .table_name = "items"},
        [](std::shared_ptr<const PersistentClass> c) { return std::make_shared<Item>(std::move(c)); });
    cls->has_p("id", {.isa = "string"})
        .has_p("group", {.isa = "string"})
        .has_p("category", {.isa = "string"})
        .has_p("isIcon", {.isa = "bool", .coerce = true})
        .has_p("name", {.isa = "string"})
        .has_p("price", {.isa = "number", .coerce = true})
        .has_p("unlockLevel", {.isa = "number"})
        .has_p("unlockProduct", {.isa = "string"})
        .has_p("insertPaths", {.isa = "serializable", .coerce = true})
        .has_p("occupiesPaths", {.isa = "serializable", .coerce = true})
        .has_p("elementInfo", {.isa = "serializable", .coerce = true})
        .has_p("iconElementInfo", {.isa = "serializable", .coerce = true})
        .has_p("iconAvatar", {.isa = "string"});
    cls->setRowFilter([](const platform::TableRef& row) { return vxlibrary::VXDB::usableRow("items", row); });
    return cls;
}

std::string Item::id() const {
    return get("id").stringOr("");
}
std::string Item::group() const {
    return get("group").stringOr("");
}
std::string Item::category() const {
    return get("category").stringOr("");
}
std::string Item::name() const {
    return get("name").stringOr("");
}
bool Item::isIcon() const {
    return get("isIcon").boolOr(false);
}
double Item::price() const {
    return get("price").numberOr(0);
}

// Stays empty rather than 0 when the attribute is no number, so a caller can tell "no level
// required" from a real level.
std::optional<double> Item::unlockLevel() const {
    Value v = get("unlockLevel");
    return v.isNumber() ? std::optional<double>(v.asNumber()) : std::nullopt;
}

std::optional<std::string> Item::unlockProduct() const {
    Value v = get("unlockProduct");
    return v.isString() ? std::optional<std::string>(v.asString()) : std::nullopt;
}

std::optional<std::string> Item::iconAvatar() const {
    Value v = get("iconAvatar");
    return v.isString() ? std::optional<std::string>(v.asString()) : std::nullopt;
}

TableRef Item::insertPaths() const {
    return get("insertPaths").tableOr();
}
TableRef Item::occupiesPaths() const {
    return get("occupiesPaths").tableOr();
}
TableRef Item::elementInfo() const {
    return get("elementInfo").tableOr();
}
TableRef Item::iconElementInfo() const {
    return get("iconElementInfo").tableOr();
}

// Walks the declared attributes, so a column added in itemClass() appears here without further
// change. The primary key is skipped, leaving "id" as the record's identifier.
TableRef Item::toPlainTable() const {
    auto plain = Table::make();
    for (const auto& attribute : persistentClass().storedAttributes()) {
        if (attribute == persistentClass().primaryKeyName()) continue;
        plain->set(Value(attribute), get(attribute));
    }
    return plain;
}

}  // namespace ItemsManager
