// Builds the shipped product database from the JSON documents under assets/Data/:
//   zuu-productsdb SOURCE_ROOT OUTPUT
// SOURCE_ROOT holds assets/Data/Products.json (the table product) and the skins documents (the
// table items). The documents are checked first; the database is written beside OUTPUT and renamed
// over it only when complete, so a bad document leaves no half-built database.

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "ItemsManager/ItemsTable.hpp"
#include "platform/Database.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Value.hpp"

namespace fs = std::filesystem;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

constexpr const char* kProductsDocument = "assets/Data/Products.json";
constexpr const char* kProductTableStatement =
    "CREATE TABLE IF NOT EXISTS \"product\" (\"id\" INTEGER PRIMARY KEY, \"purchaseCredits\" TEXT, "
    "\"chargeCredits\" TEXT, \"consumable\" TEXT, \"name\" TEXT)";

struct BadDocument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

[[noreturn]] void bad(const std::string& where, const std::string& complaint) {
    throw BadDocument(where + ": " + complaint);
}

// Stored as the mapping stores values: a list or map as its JSON text, a boolean as "true"/"false".
Value stored(const Value& v) {
    if (v.isBool()) return Value(v.asBool() ? "true" : "false");
    if (v.isTable()) return Value(platform::json::encode(v));
    return v;
}

TableRef readDocument(const fs::path& root, const std::string& name) {
    auto text = platform::Files::read(root / name);
    if (!text) bad(name, "cannot be read");
    auto decoded = platform::json::decode(*text);
    if (!decoded.ok()) bad(name, "is no JSON: " + decoded.error);
    if (!decoded.value.isTable()) bad(name, "must be a JSON object or array");
    return decoded.value.asTable();
}

void onlyKeys(const TableRef& record, const std::set<std::string>& allowed, const std::string& where) {
    record->forEach([&](const Value& key, const Value&) {
        if (!key.isString() || !allowed.count(key.asString())) bad(where, "unknown field " + key.toString());
    });
}

void checkCreditList(const Value& v, const std::string& where) {
    if (!v.isTable() || !v.asTable()->isPureList()) bad(where, "must be a list of credit amounts");
    std::int64_t i = 0;
    for (const auto& entry : v.asTable()->listPart()) {
        std::string at = where + "[" + std::to_string(++i) + "]";
        if (!entry.isTable()) bad(at, "must be an object with name and quantity");
        onlyKeys(entry.asTable(), {"name", "quantity"}, at);
        Value name = entry.asTable()->get("name"), quantity = entry.asTable()->get("quantity");
        if (!name.isString() || name.asString().empty()) bad(at, "name must be a non-empty text");
        if (!quantity.isNumber()) bad(at, "quantity must be a number");
    }
}

struct Row {
    std::vector<std::string> columns;
    Values values;
};

std::vector<Row> productRows(const TableRef& doc, std::set<std::string>& names) {
    std::vector<Row> rows;
    if (doc->isPureList() && !doc->empty())
        bad(kProductsDocument, "must be an object from product name to product");
    doc->forEach([&](const Value& key, const Value& value) {
        std::string where = std::string(kProductsDocument) + ": " + key.toString();
        if (!value.isTable()) bad(where, "must be an object");
        const auto& p = value.asTable();
        onlyKeys(p, {"purchaseCredits", "chargeCredits", "consumable"}, where);
        if (!p->has("purchaseCredits")) bad(where, "needs purchaseCredits (it may be empty)");
        checkCreditList(p->get("purchaseCredits"), where + ".purchaseCredits");
        if (p->has("chargeCredits")) checkCreditList(p->get("chargeCredits"), where + ".chargeCredits");
        if (p->has("consumable") && !p->get("consumable").isBool())
            bad(where, "consumable must be true or false");
        names.insert(key.asString());
        Row row;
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

enum class Kind { Text, Boolean, Number, TextList, Record };

struct Field {
    const char* name;
    Kind kind;
};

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
            if (!v.isTable() || !v.asTable()->get("id").isString())
                bad(at, "must be an element description with a text id");
            break;
    }
}

std::vector<Row> itemRows(const std::string& docName, const TableRef& doc, std::set<std::string>& ids,
                          const std::set<std::string>& products) {
    std::vector<Row> rows;
    std::set<std::string> allowed;
    for (const auto& f : kItemFields) allowed.insert(f.name);
    doc->forEach([&](const Value& key, const Value& value) {
        std::string where = docName + ": entry " + key.toString();
        if (!value.isTable()) bad(where, "must be an item record");
        const auto& item = value.asTable();
        onlyKeys(item, allowed, where);
        Value id = item->get("id");
        if (!id.isString() || id.asString().empty()) bad(where, "needs a non-empty text id");
        if (!ids.insert(id.asString()).second) bad(where, "the id " + id.asString() + " is used twice");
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
        if (unlock.isString() && !products.count(unlock.asString()))
            bad(where, "unlockProduct names no product of " + std::string(kProductsDocument) + ": " +
                           unlock.asString());
        rows.push_back(std::move(row));
    });
    return rows;
}

// A skins document that is not in the list would silently be left out of the table.
void checkNoStrayDocuments(const fs::path& root) {
    std::set<std::string> known(ItemsManager::kItemDocuments.begin(), ItemsManager::kItemDocuments.end());
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root / "assets" / "Data", ec)) {
        std::string file = entry.path().filename().string();
        if (file.rfind("Skins", 0) != 0 || entry.path().extension() != ".json") continue;
        std::string name = "assets/Data/" + file;
        if (!known.count(name)) bad(name, "is not one of the item documents the items table is filled from");
    }
}

void insert(platform::Database& db, const std::string& table, const Row& row) {
    std::string names, marks;
    for (std::size_t i = 0; i < row.columns.size(); ++i) {
        names += (i ? ", " : "") + platform::Database::quoteIdentifier(row.columns[i]);
        marks += i ? ", ?" : "?";
    }
    (void)db.run("INSERT INTO " + platform::Database::quoteIdentifier(table) + " (" + names + ") VALUES (" +
                     marks + ")",
                 row.values);
}

int build(const fs::path& root, const fs::path& output) {
    std::set<std::string> productNames, itemIds;
    auto products = productRows(readDocument(root, kProductsDocument), productNames);
    checkNoStrayDocuments(root);
    std::vector<Row> items;
    for (const char* name : ItemsManager::kItemDocuments) {
        auto rows = itemRows(name, readDocument(root, name), itemIds, productNames);
        items.insert(items.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }

    fs::create_directories(output.parent_path());
    fs::path partial = output;
    partial += ".partial";
    fs::remove(partial);
    {
        auto db = platform::Database::open(partial);
        db->exec(kProductTableStatement);
        db->exec(ItemsManager::kItemsTableStatement);
        db->exec("BEGIN");
        for (const auto& row : products) insert(*db, "product", row);
        for (const auto& row : items) insert(*db, "items", row);
        db->exec("COMMIT");
        db->close();
    }
    fs::rename(partial, output);
    std::cout << "productsDB: " << products.size() << " products, " << items.size() << " items -> "
              << output.string() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " SOURCE_ROOT OUTPUT\n";
        return 2;
    }
    try {
        return build(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "error: " << e.what() << "\n";
        std::error_code ec;
        fs::path partial = argv[2];
        partial += ".partial";
        fs::remove(partial, ec);
        return 1;
    }
}
