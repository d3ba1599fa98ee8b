/*
 * Opens the items table and answers lookups on it. load() must come first, as it prepares the text
 * conversion, the connection and the table that the lookups and createDB() work on. The lookups
 * hand a query to the persistent class and wrap its result as an iterator of Item; the level-range
 * lookup instead collects its rows, shuffles them and iterates over that list. createDB() fills
 * the table from the resource documents inside a transaction.
 */
#include "ItemsManager/ItemDBManager.hpp"

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "ItemsManager/ItemsTable.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/ClassModel.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXDB.hpp"

namespace ItemsManager {

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::Iterator;
using vxlibrary::PersistentObject;

namespace {

// Also the name of the global under which load() publishes and finds the manager, besides
// labelling warnings and errors.
constexpr const char* kModule = "ItemDBManager";

// The text's numeric value, surrounding white space allowed; 0 for anything else.
Value numberFromText(const Value& v) {
    const std::string& s = v.asString();
    const char* begin = s.c_str();
    while (std::isspace(static_cast<unsigned char>(*begin))) ++begin;
    if (*begin == '\0') return Value(0);
    char* end = nullptr;
    double d = std::strtod(begin, &end);
    while (end && std::isspace(static_cast<unsigned char>(*end))) ++end;
    // The whole text has to be one finite number: " 12 " gives 12, while "12abc" stops at "a" and
    // gives 0, and "1e999" overflows to infinity and gives 0.
    if (!end || *end != '\0' || !std::isfinite(d)) return Value(0);
    return Value(d);
}

// The source lives behind a shared pointer so that copies of the lambda advance one common
// position instead of each restarting or splitting the rows.
ItemIterator typed(Iterator<PersistentObject> source) {
    auto shared = std::make_shared<Iterator<PersistentObject>>(std::move(source));
    return ItemIterator([shared]() { return (*shared)(); });
}

// List and position are shared by copies of the lambda. After the last item the position stays at
// the end, so further calls keep returning null.
ItemIterator fromList(std::vector<std::shared_ptr<Item>> items) {
    auto list = std::make_shared<std::vector<std::shared_ptr<Item>>>(std::move(items));
    auto next = std::make_shared<std::size_t>(0);
    return ItemIterator([list, next]() -> std::shared_ptr<PersistentObject> {
        if (*next >= list->size()) return nullptr;
        return (*list)[(*next)++];
    });
}

}  // namespace

std::shared_ptr<ItemDBManager> ItemDBManager::load() {
    if (auto loaded = vxlibrary::global(kModule).asObjectOf<ItemDBManager>()) return loaded;
    vxlibrary::VXDB::load();
    vxlibrary::ClassModel::current().registerConversion("number", Value::Type::String, numberFromText);
    (void)vxlibrary::VXDB::ensureUsable();
    auto cls = Item::itemClass();
    auto db = cls->establish_connection("sqlite3", vxlibrary::VXDB::path());
    // A failure to create the table is only logged, so loading still completes and a manager is
    // returned.
    try {
        db->exec(kItemsTableStatement);
    } catch (const platform::DatabaseError& e) {
        // The lookups report the fault when they run; say why here.
        platform::warn(kModule, "load", e.what());
    }
    auto manager = std::make_shared<ItemDBManager>();
    // The manager owns the subscription, so a strong pointer captured in the listener would keep
    // the manager alive through its own member.
    std::weak_ptr<ItemDBManager> weak = manager;
    manager->exitListener_ =
        platform::Runtime::current().events().addEventListener("system", [weak](const TableRef& event) {
            if (event->get("type") == Value(platform::kApplicationExit) && !weak.expired())
                Item::itemClass()->close_connection();
            return false;
        });
    // Published last: if an earlier step throws, the global stays unset and the next load() starts
    // over.
    vxlibrary::publish(kModule, manager);
    return manager;
}

// Matches this exact level, not the levels below it: 5 finds items unlocked at 5 but none unlocked
// at 4.
ItemIterator ItemDBManager::getItemsForLevel(double level) const {
    return typed(Item::itemClass()->find_by("unlockLevel", level));
}

ItemIterator ItemDBManager::getItemsForBetweenUnlockLevels(double lowest, double highest,
                                                           const std::vector<std::string>& categories) const {
    auto cls = Item::itemClass();
    ItemIterator rows;
    if (categories.empty()) {
        rows = typed(cls->find("\"unlockLevel\" BETWEEN ? AND ?", {lowest, highest}));
    } else {
        auto list = Table::make();
        for (const auto& c : categories) list->append(c);
        // The categories travel as one JSON text that json_each unpacks into rows, so a list of
        // any length needs a single placeholder and no name is spliced into the SQL.
        rows = typed(
            cls->find("\"unlockLevel\" BETWEEN ? AND ? AND \"category\" IN (SELECT value FROM json_each(?))",
                      {lowest, highest, platform::json::encode(list)}));
    }
    // Shuffled here, not by the database, so that the pick follows the runtime's seeded generator.
    auto items = rows.all();
    auto& random = platform::Runtime::current().random();
    // Swaps each place from the last down to the second with a randomly drawn one; three items
    // take i = 2, then i = 1. The signed index matters for an empty result: it starts at -1 and
    // the loop is skipped, where an unsigned size would wrap round.
    for (auto i = static_cast<std::int64_t>(items.size()) - 1; i >= 1; --i)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(random.range(0, i))]);
    return fromList(std::move(items));
}

ItemIterator ItemDBManager::getItemsForID(const std::string& id) const {
    return typed(Item::itemClass()->find_by("id", id));
}

// Takes one step of the iterator. The table does not force "id" to be unique, so further rows with
// the same id are ignored.
std::shared_ptr<Item> ItemDBManager::getItemForID(const std::string& id) const {
    return getItemsForID(id)();
}

ItemIterator ItemDBManager::getIconsForCategory(const std::string& category) const {
    // The comparison happens in the database on the stored text, before the attribute is coerced
    // to bool, hence the string "true".
    return typed(Item::itemClass()->find("\"category\" = ? AND \"isIcon\" = ?", {category, "true"}));
}

ItemIterator ItemDBManager::getItemsForGroup(const std::string& group) const {
    return typed(Item::itemClass()->find_by("group", group));
}

// Needs the connection that load() opens. Rows already in the table are not cleared first.
void ItemDBManager::createDB() const {
    auto& files = platform::Runtime::current().files();
    // Every document is read before the first row is written.
    std::vector<TableRef> records;
    for (const char* name : kItemDocuments) {
        auto path = files.pathFor(name, platform::Folder::Resource);
        auto text = path ? platform::Files::read(*path) : std::nullopt;
        if (!text) platform::raise(kModule, "createDB", std::string("cannot read ") + name);
        auto decoded = platform::json::decode(*text);
        if (!decoded.ok() || !decoded.value.isTable())
            platform::raise(kModule, "createDB",
                            std::string(name) + " is no JSON collection: " + decoded.error);
        // Keys are ignored, so a document may be an array or an object of records. An entry of
        // another kind raises here, before the transaction begins, and leaves nothing to roll
        // back.
        decoded.value.asTable()->forEach([&](const Value&, const Value& entry) {
            if (!entry.isTable())
                platform::raise(kModule, "createDB", std::string(name) + " holds an entry that is no record");
            records.push_back(entry.asTable());
        });
    }
    auto cls = Item::itemClass();
    auto db = cls->connection();
    if (!db) platform::raiseText("No connection for class " + cls->name());
    db->exec("BEGIN");
    try {
        for (const auto& r : records) (void)cls->create(r);
        db->exec("COMMIT");
    } catch (...) {
        // Undoes the rows created so far, then passes the original error on to the caller.
        db->exec("ROLLBACK");
        throw;
    }
}

}  // namespace ItemsManager
