/*
 * Keeps settings as text rows in a database table, reached through one shared module. The static
 * load() opens the database, lets init() create the table and seed the defaults, and only then
 * publishes the module. After that, save() updates rows and the member load() reads them back,
 * both through the same handle. Only init() inserts rows, so the configuration list must be in
 * place before the module is first loaded.
 */
#include "vxlibrary/VXSettingsDB.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXDBHandle.hpp"

namespace vxlibrary {

using platform::Value;

namespace {

constexpr const char* kModule = "VXSettingsDB";

// Reads the configuration anew at each call, so a changed flag counts from the next save. No
// configuration table means off.
bool debugOn() {
    Value config = global("configVX");
    return config.isTable() && config.asTable()->get("debug").truthy();
}

void printNotFound(std::string_view name) {
    platform::log::print("ERROR: [VXSettings DB] Key: " + std::string(name) +
                         " not found. Verify config file.");
}

}  // namespace

std::shared_ptr<VXSettingsDB> VXSettingsDB::load() {
    if (auto existing = global(kModule).asObjectOf<VXSettingsDB>()) return existing;
    // VXDB has to be loaded first, because the handle taken on the next line is the one it
    // publishes.
    VXDB::load();
    std::shared_ptr<VXSettingsDB> module(new VXSettingsDB(VXDBHandle::current()));
    module->init();
    publish(kModule, module);
    return module;
}

void VXSettingsDB::init() {
    db_->run(kModule, "init", "CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT)");
    Value config = global("configVXSettings");
    if (!config.isTable()) return;
    const auto& list = config.asTable();
    // The list counts from 1. An entry that is no table, or whose key is neither text nor number,
    // is skipped and the rest still go in.
    for (std::size_t i = 1; i <= list->length(); ++i) {
        auto entry = list->get(static_cast<double>(i)).tableOr();
        if (!entry) continue;
        Value key = entry->get("key");
        if (!key.isString() && !key.isNumber()) continue;
        // IGNORE relies on name being the primary key: a stored value survives each start, and of
        // two entries with the same key the first one counts.
        db_->run(kModule, "init", "INSERT OR IGNORE INTO settings (name, value) VALUES (?, ?)",
                 {Value(key.toString()), Value(entry->get("defaultValue").toString())});
    }
}

void VXSettingsDB::save(std::string_view name, const Value& value) {
    // A table or object has no text of its own to keep ("table: 0x..." would be stored).
    if (!value.isString() && !value.isNumber() && !value.isBool())
        platform::raise(kModule, "save",
                        "the value of " + std::string(name) + " is no text, number or boolean");
    db_->run(kModule, "save", "UPDATE settings SET value = ? WHERE name = ?",
             {Value(value.toString()), Value(name)});
    if (debugOn()) {
        // An UPDATE that matches no row is no error in SQL, so an unknown name shows only through
        // this extra query, made in debug mode alone.
        Value row =
            db_->firstRow(kModule, "save", "SELECT value FROM settings WHERE name = ?", {Value(name)});
        if (row.isNil()) printNotFound(name);
    }
}

// Everything comes back as text, so a saved number or boolean has to be converted by the caller. A
// row whose value is NULL ends like a missing row: message and nothing.
std::optional<std::string> VXSettingsDB::load(std::string_view name) {
    Value row = db_->firstRow(kModule, "load", "SELECT value FROM settings WHERE name = ?", {Value(name)});
    if (row.isTable()) {
        Value value = row.asTable()->get("value");
        if (value.isString()) return value.asString();
        if (value.isNumber()) return value.toString();
    }
    printNotFound(name);
    return std::nullopt;
}

}  // namespace vxlibrary
