/*
 * Turns the text of the JSON documents into checked rows for the product and items tables,
 * throwing BadDocument at the first fault found. decodeDocument yields the table that productRows
 * or itemRows then walks. productRows fills the set of product names that itemRows reads, so
 * products must be handled first; the set of item ids is handed from one itemRows call to the
 * next. Both pass their values through stored, so a row holds only what a database column can
 * take.
 */
#include "productsdb/ProductsDocuments.hpp"

#include "platform/Json.hpp"

namespace productsdb {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

// Never returns, so code after a check may rely on the condition that was tested, such as calling
// asTable once isTable has held.
[[noreturn]] void bad(const std::string& where, const std::string& complaint) {
    throw BadDocument(where + ": " + complaint);
}

// Stored as the mapping stores values: a list or map as its JSON text, a boolean as "true"/"false".
Value stored(const Value& v) {
    if (v.isBool()) return Value(v.asBool() ? "true" : "false");
    if (v.isTable()) return Value(platform::json::encode(v));
    return v;
}

// Rejects a misspelt field instead of dropping it: purchaseCredit without its s stops the build.
// The key's type is tested first, so asString is reached only for text keys.
void onlyKeys(const TableRef& record, const std::set<std::string>& allowed, const std::string& where) {
    record->forEach([&](const Value& key, const Value&) {
        if (!key.isString() || !allowed.count(key.asString())) bad(where, "unknown field " + key.toString());
    });
}

void checkCreditList(const Value& v, const std::string& where) {
    if (!v.isTable() || !v.asTable()->isPureList()) bad(where, "must be a list of credit amounts");
    std::int64_t i = 0;
    for (const auto& entry : v.asTable()->listPart()) {
        // Positions in messages count from 1, so a fault in the first entry is reported at
        // purchaseCredits[1].
        std::string at = where + "[" + std::to_string(++i) + "]";
        if (!entry.isTable()) bad(at, "must be an object with name and quantity");
        onlyKeys(entry.asTable(), {"name", "quantity"}, at);
        // A missing field fails the type tests below just as one of the wrong type does, so both
        // fields are required without a separate test.
        Value name = entry.asTable()->get("name"), quantity = entry.asTable()->get("quantity");
        if (!name.isString() || name.asString().empty()) bad(at, "name must be a non-empty text");
        if (!quantity.isNumber()) bad(at, "quantity must be a number");
    }
}

}  // namespace

TableRef decodeDocument(const std::string& name, std::string_view text) {
    auto decoded = platform::json::decode(text);
    if (!decoded.ok()) bad(name, "is no JSON: " + decoded.error);
    // A bare number or text is valid JSON but has no entries to walk, so it is turned away here.
    if (!decoded.value.isTable()) bad(name, "must be a JSON object or array");
    return decoded.value.asTable();
}

std::vector<Row> productRows(const TableRef& doc, std::set<std::string>& names) {
    std::vector<Row> rows;
    // A list with entries is refused as a whole, before any entry is looked at. A document without
    // entries passes and gives no rows.
    if (doc->isPureList() && !doc->empty())
        bad(kProductsDocument, "must be an object from product name to product");
    doc->forEach([&](const Value& key, const Value& value) {
        if (!key.isString()) bad(kProductsDocument, "must be an object from product name to product");
        std::string where = std::string(kProductsDocument) + ": " + key.toString();
        if (!value.isTable()) bad(where, "must be an object");
        const auto& p = value.asTable();
        onlyKeys(p, {"purchaseCredits", "chargeCredits", "consumable"}, where);
        if (!p->has("purchaseCredits")) bad(where, "needs purchaseCredits (it may be empty)");
        checkCreditList(p->get("purchaseCredits"), where + ".purchaseCredits");
        if (p->has("chargeCredits")) checkCreditList(p->get("chargeCredits"), where + ".chargeCredits");
        if (p->has("consumable") && !p->get("consumable").isBool())
            bad(where, "consumable must be true or false");
        // Recorded only after the product's checks have passed; itemRows accepts an unlockProduct
        // only if it is in this set.
        names.insert(key.asString());
        Row row;
        // Optional fields that are absent leave their column out of the row. A product with an
        // empty purchaseCredits and consumable true gets the columns purchaseCredits, consumable
        // and name, the second holding the text "true".
        for (const char* column : {"purchaseCredits", "chargeCredits", "consumable"}) {
            if (!p->has(column)) continue;
            row.columns.emplace_back(column);
            row.values.push_back(stored(p->get(column)));
        }
        row.columns.emplace_back("name");
        row.values.emplace_back(key.asString());
        rows.push_back(std::move(row));
    });
    return rows;
}

namespace {

enum class Kind { Text, Boolean, Number, TextList, Record };

struct Field {
    const char* name;
    Kind kind;
};

// The one list of item fields: it decides which names onlyKeys lets through, how each is checked
// and the order of the columns. Each name is also used as a column name, so a new entry needs a
// matching column in the items table.
constexpr Field kItemFields[] = {
    {"id", Kind::Text},
    {"group", Kind::Text},
    {"category", Kind::Text},
    {"isIcon", Kind::Boolean},
    {"name", Kind::Text},
    {"price", Kind::Number},
    {"unlockLevel", Kind::Number},
    {"unlockProduct", Kind::Text},
    {"insertPaths", Kind::TextList},
    {"occupiesPaths", Kind::TextList},
    {"elementInfo", Kind::Record},
    {"iconElementInfo", Kind::Record},
    {"iconAvatar", Kind::Text},
};

// Called only for fields that are present, so a kind says what a value must look like, not that it
// is required.
void checkField(const Field& f, const Value& v, const std::string& where) {
    std::string at = where + "." + f.name;
    switch (f.kind) {
        case Kind::Text:
            if (!v.isString()) bad(at, "must be a text");
            break;
        case Kind::Boolean:
            if (!v.isBool()) bad(at, "must be true or false");
            break;
        case Kind::Number:
            if (!v.isNumber()) bad(at, "must be a number");
            break;
        case Kind::TextList:
            if (!v.isTable() || !v.asTable()->isPureList()) bad(at, "must be a list of path names");
            for (const auto& e : v.asTable()->listPart())
                if (!e.isString()) bad(at, "must be a list of path names");
            break;
        case Kind::Record:
            // Only the id is looked at; the record's other fields go into the stored JSON text as
            // they are.
            if (!v.isTable() || !v.asTable()->get("id").isString())
                bad(at, "must be an element description with a text id");
            break;
    }
}

}  // namespace

std::vector<Row> itemRows(const std::string& docName, const TableRef& doc, std::set<std::string>& ids,
                          const std::set<std::string>& products) {
    std::vector<Row> rows;
    std::set<std::string> allowed;
    for (const auto& f : kItemFields) allowed.insert(f.name);
    doc->forEach([&](const Value& key, const Value& value) {
        // The key serves only as a label, so a document may be a list or an object; the item's
        // identity comes from its id field.
        std::string where = docName + ": entry " + key.toString();
        if (!value.isTable()) bad(where, "must be an item record");
        const auto& item = value.asTable();
        onlyKeys(item, allowed, where);
        Value id = item->get("id");
        if (!id.isString() || id.asString().empty()) bad(where, "needs a non-empty text id");
        // insert both records the id and tells whether it was new, over this document and those
        // handled before with the same set.
        if (!ids.insert(id.asString()).second) bad(where, "the id " + id.asString() + " is used twice");
        // Besides the id, category is the only required field; the loop below skips others that
        // are absent.
        if (!item->get("category").isString()) bad(where, "needs a text category");
        Row row;
        for (const auto& f : kItemFields) {
            Value v = item->get(f.name);
            if (v.isNil()) continue;
            checkField(f, v, where);
            row.columns.emplace_back(f.name);
            row.values.push_back(stored(v));
        }
        Value unlock = item->get("unlockProduct");
        // checkField has already refused an unlockProduct that is not text, so isString here just
        // tells present from absent; an item without one needs no product.
        if (unlock.isString() && !products.count(unlock.asString()))
            bad(where, "unlockProduct names no product of " + std::string(kProductsDocument) + ": " +
                           unlock.asString());
        rows.push_back(std::move(row));
    });
    return rows;
}

}  // namespace productsdb
