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
#include "platform/Value.hpp"
#include "productsdb/ProductsDocuments.hpp"

namespace fs = std::filesystem;
using platform::TableRef;

namespace {

// The column names must match those that productRows puts in its rows, since insert copies them
// into the statement. No product row carries an id, so that column is left to the database to
// fill.
constexpr const char* kProductTableStatement =
    "CREATE TABLE IF NOT EXISTS \"product\" (\"id\" INTEGER PRIMARY KEY, \"purchaseCredits\" TEXT, "
    "\"chargeCredits\" TEXT, \"consumable\" TEXT, \"name\" TEXT)";

using productsdb::BadDocument;
using productsdb::Row;

[[noreturn]] void bad(const std::string& where, const std::string& complaint) {
    throw BadDocument(where + ": " + complaint);
}

// The name is both the path below root and the label in error messages, so a complaint shows the
// same spelling as the document lists.
TableRef readDocument(const fs::path& root, const std::string& name) {
    auto text = platform::Files::read(root / name);
    if (!text) bad(name, "cannot be read");
    return productsdb::decodeDocument(name, *text);
}

// A skins document that is not in the list would silently be left out of the table.
void checkNoStrayDocuments(const fs::path& root) {
    std::set<std::string> known(ItemsManager::kItemDocuments.begin(), ItemsManager::kItemDocuments.end());
    std::error_code ec;
    // With ec, a folder that cannot be opened gives an empty loop instead of an exception. By then
    // build has already read kProductsDocument from this same folder.
    for (const auto& entry : fs::directory_iterator(root / "assets" / "Data", ec)) {
        std::string file = entry.path().filename().string();
        // rfind with position 0 is a prefix test: SkinsA.json goes on to the check, while
        // OldSkins.json and SkinsA.txt are skipped.
        if (file.rfind("Skins", 0) != 0 || entry.path().extension() != ".json") continue;
        std::string name = "assets/Data/" + file;
        if (!known.count(name)) bad(name, "is not one of the item documents the items table is filled from");
    }
}

// Column names go into the statement quoted, values are bound to the marks, so columns and values
// must have equal length and order. A row with the columns consumable and name gives
// ("consumable", "name") VALUES (?, ?); columns the row lacks are not mentioned.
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
    // Products come first because itemRows looks up each unlockProduct in productNames. itemIds
    // lives across the loop below, so an id repeated in two documents is caught too.
    auto products = productsdb::productRows(readDocument(root, productsdb::kProductsDocument), productNames);
    checkNoStrayDocuments(root);
    std::vector<Row> items;
    for (const char* name : ItemsManager::kItemDocuments) {
        auto rows = productsdb::itemRows(name, readDocument(root, name), itemIds, productNames);
        items.insert(items.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    }

    fs::create_directories(output.parent_path());
    fs::path partial = output;
    // Appends to the file name without a separator: out.db becomes out.db.partial in the same
    // folder, which lets the rename below replace the output in one step.
    partial += ".partial";
    // A partial file left by a killed run would keep its tables under IF NOT EXISTS, and the new
    // rows would be added to the old ones.
    fs::remove(partial);
    {
        auto db = platform::Database::open(partial);
        db->exec(kProductTableStatement);
        db->exec(ItemsManager::kItemsTableStatement);
        db->exec("BEGIN");
        for (const auto& row : products) insert(*db, "product", row);
        for (const auto& row : items) insert(*db, "items", row);
        db->exec("COMMIT");
        // The database must be closed before the rename, so that the file moved into place is
        // finished and no longer open.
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
        // Must be spelled as in build, or the leftover stays behind. The error code keeps a failed
        // removal from throwing out of the handler.
        fs::path partial = argv[2];
        partial += ".partial";
        fs::remove(partial, ec);
        return 1;
    }
}
