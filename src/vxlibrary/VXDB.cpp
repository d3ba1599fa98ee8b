#include "vxlibrary/VXDB.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/Database.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/WorkAhead.hpp"
#include "vxlibrary/ClassModel.hpp"

namespace vxlibrary::VXDB {

namespace fs = std::filesystem;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kCheckedKey = "VXDB.checked";

// The tables the catalogues read, with the columns they need.
const std::map<std::string, std::vector<std::string>>& expectedTables() {
    static const std::map<std::string, std::vector<std::string>> tables = {
        {"product", {"id", "purchaseCredits", "chargeCredits", "consumable", "name"}},
        {"items",
         {"persistentId", "id", "group", "category", "isIcon", "name", "price", "unlockLevel",
          "unlockProduct", "insertPaths", "occupiesPaths", "elementInfo", "iconElementInfo", "iconAvatar"}},
    };
    return tables;
}

bool inside(const fs::path& file, const fs::path& folder) {
    std::error_code ec;
    auto target = fs::weakly_canonical(file, ec);
    if (ec) return false;
    auto root = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    auto rel = target.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

// Why data.db cannot serve as the catalogue, or nothing when it can.
std::optional<std::string> fault(const fs::path& file, const fs::path& documents) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(file, ec)) && !inside(file, documents))
        return "it is a link out of the documents folder";
    if (!platform::Files::exists(file)) return "it is no regular file";
    try {
        auto db = platform::Database::openToRead(file);
        if (auto complaint = db->quickCheck(); !complaint.empty())
            return "the database check failed: " + complaint;
        for (const auto& [table, columns] : expectedTables()) {
            auto info = db->prepare("SELECT name FROM pragma_table_info(?)", {Value(table)});
            std::set<std::string> present;
            while (info.step()) present.insert(info.row()->get("name").stringOr(""));
            if (present.empty()) return "it has no table " + table;
            for (const auto& column : columns)
                if (!present.count(column)) return "its table " + table + " has no column " + column;
        }
    } catch (const platform::DatabaseError& e) {
        return std::string("it cannot be read as a database: ") + e.what();
    }
    return std::nullopt;
}

// The largest count a row may hold (as for stored documents: past 2^53 a double stops counting).
constexpr double kLargestCount = 9007199254740992.0;

bool countable(const Value& v) {
    return v.isNumber() && v.asNumber() >= 0 && v.asNumber() <= kLargestCount;
}

std::optional<std::string> amountsFault(const Value& column, const char* what) {
    if (column.isNil()) return std::string("it has no ") + what;
    if (!column.isString()) return std::string("its ") + what + " are no JSON text";
    auto decoded = platform::json::decode(column.asString());
    if (!decoded.ok() || !decoded.value.isTable() || !decoded.value.asTable()->isPureList())
        return std::string("its ") + what + " are no JSON list";
    for (const auto& entry : decoded.value.asTable()->listPart()) {
        TableRef amount = entry.tableOr();
        if (!amount || !(*amount)["name"].isString() || (*amount)["name"].asString().empty())
            return std::string("one of its ") + what + " has no credit name";
        Value quantity = (*amount)["quantity"];
        if (!quantity.isNumber()) return std::string("one of its ") + what + " has no quantity";
        if (!countable(quantity)) return std::string("one of its ") + what + " is negative or too large";
    }
    return std::nullopt;
}

std::optional<std::string> jsonColumnFault(const TableRef& row, const char* column) {
    Value v = (*row)[column];
    if (v.isNil()) return std::nullopt;
    if (v.isString()) {
        auto decoded = platform::json::decode(v.asString());
        if (decoded.ok() && decoded.value.isTable()) return std::nullopt;
    }
    return std::string(column) + " is no JSON list or record";
}

// The text's numeric value as the items' price conversion reads it (a word reads as 0).
double priceOf(const Value& v) {
    if (v.isNumber()) return v.asNumber();
    char* end = nullptr;
    const std::string& s = v.asString();
    const double d = std::strtod(s.c_str(), &end);
    return end && end != s.c_str() && std::isfinite(d) ? d : 0;
}

std::optional<std::string> productFault(const TableRef& row) {
    if (!(*row)["name"].isString() || (*row)["name"].asString().empty()) return "it has no name";
    if (auto f = amountsFault((*row)["purchaseCredits"], "purchase credits")) return f;
    if (auto f = amountsFault((*row)["chargeCredits"], "charge credits")) return f;
    Value consumable = (*row)["consumable"];
    if (!consumable.isNil() && !consumable.isString()) return "consumable is no text";
    return std::nullopt;
}

std::optional<std::string> itemFault(const TableRef& row) {
    if (!(*row)["id"].isString() || (*row)["id"].asString().empty()) return "it has no id";
    Value price = (*row)["price"];
    if (price.isNil()) return "it has no price";
    if (!price.isNumber() && !price.isString()) return "its price is no number";
    if (!countable(Value(priceOf(price)))) return "its price is negative or too large";
    Value level = (*row)["unlockLevel"];
    if (!level.isNil() && !countable(level)) return "its unlockLevel is no level";
    for (const char* column : {"insertPaths", "occupiesPaths", "elementInfo", "iconElementInfo"})
        if (auto f = jsonColumnFault(row, column)) return "its " + *f;
    for (const char* column : {"group", "category", "isIcon", "name", "iconAvatar"})
        if (Value v = (*row)[column]; !v.isNil() && !v.isString())
            return std::string("its ") + column + " is no text";
    return std::nullopt;
}

std::string rowLabel(const std::string& table, const TableRef& row) {
    if (table == "product")
        return "product \"" + (*row)["name"].toString() + "\" (id " + (*row)["id"].toString() + ")";
    return "item \"" + (*row)["id"].toString() + "\" (row " + (*row)["persistentId"].toString() + ")";
}

Value rowKey(const std::string& table, const TableRef& row) {
    return (*row)[table == "product" ? "id" : "persistentId"];
}

// What a catalogue holds: the product names and item ids, and the rows the game cannot use.
struct Contents {
    std::set<std::string> products, items;
    struct Bad {
        std::string table;
        Value key;
        std::string said;  // "product "X" (id 3): why"
    };
    std::vector<Bad> bad;
};

Contents contentsOf(const fs::path& file) {
    Contents out;
    auto db = platform::Database::openToRead(file);
    for (const std::string table : {"product", "items"}) {
        auto rows = db->prepare("SELECT * FROM " + platform::Database::quoteIdentifier(table));
        auto& names = table == "product" ? out.products : out.items;
        while (rows.step()) {
            TableRef row = rows.row();
            Value name = (*row)[table == "product" ? "name" : "id"];
            if (name.isString()) names.insert(name.asString());
            if (auto why = rowFault(table, row))
                out.bad.push_back({table, rowKey(table, row), rowLabel(table, row) + ": " + *why});
        }
    }
    return out;
}

// Why data.db's rows fail the shipped catalogue, or nothing.
std::optional<std::string> contentFault(const Contents& stored, const Contents* shipped) {
    if (!stored.bad.empty())
        return "the " + stored.bad.front().said +
               (stored.bad.size() > 1 ? " (and " + std::to_string(stored.bad.size() - 1) + " more rows)"
                                      : "");
    if (!shipped) return std::nullopt;
    for (const auto& [kind, have, want] : {std::tuple{"products", &stored.products, &shipped->products},
                                           std::tuple{"items", &stored.items, &shipped->items}}) {
        std::size_t missing = 0;
        std::string first;
        for (const auto& name : *want)
            if (!have->count(name) && missing++ == 0) first = name;
        if (missing > 0)
            return "it lacks " + std::to_string(missing) + " of the shipped " + kind + " (" + first +
                   " first)";
    }
    return std::nullopt;
}

// The rows passed over because data.db could not be replaced: table to primary keys.
struct SkippedRows : platform::Object {
    std::map<std::string, std::set<double>> keys;
};

constexpr const char* kSkippedKey = "VXDB.skipped";

// What ensureUsable reads of data.db before anything else: why it cannot serve (fault), and whether
// it is the shipped file byte for byte. Reads files and opens its own connection only, so a worker
// may work it out.
struct Examination {
    std::optional<std::string> why;
    bool shippedCopy = false;
};

Examination examine(const fs::path& file, const fs::path& documents, const std::optional<fs::path>& shipped) {
    Examination e;
    e.why = fault(file, documents);
    if (!e.why && shipped) e.shippedCopy = platform::Files::read(file) == platform::Files::read(*shipped);
    return e;
}

// One examination a runtime, begun ahead on a worker (examineAhead) and taken by ensureUsable; it
// holds while the file is the one it was asked for, unchanged since (a file replaced or rewritten
// meanwhile is examined again).
struct AheadExamination {
    fs::path file, documents;
    std::optional<fs::path> shipped;
    std::optional<platform::FileStamp> stamp;  // the file's when the examination was asked for
    std::shared_ptr<platform::WorkAhead<Examination>> work;
};

// At the runtime's end one not begun never begins and one begun is waited for, so that no worker
// still reads when the process ends.
struct Ahead {
    std::optional<AheadExamination> examination;
    Ahead() = default;
    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;
    ~Ahead() {
        if (examination) examination->work->cancel();
    }
};

}  // namespace

std::filesystem::path path() {
    return platform::Runtime::current().files().folder(platform::Folder::Documents) / fileName;
}

bool copyDefaultDB(platform::Folder sourceDirectory, std::string_view sourceFileName) {
    auto& files = platform::Runtime::current().files();
    auto source = files.pathFor(sourceFileName, sourceDirectory);
    if (!source || !platform::Files::exists(*source)) return false;
    return platform::Files::copy(*source, path());
}

std::optional<std::string> rowFault(std::string_view table, const TableRef& row) {
    if (!row) return "it is no row";
    if (table == "product") return productFault(row);
    if (table == "items") return itemFault(row);
    return std::nullopt;
}

bool usableRow(std::string_view table, const TableRef& row) {
    auto skipped = platform::Runtime::current().globals()->get(kSkippedKey).asObjectOf<SkippedRows>();
    if (!skipped) return true;
    auto it = skipped->keys.find(std::string(table));
    if (it == skipped->keys.end()) return true;
    Value key = (*row)[table == "product" ? "id" : "persistentId"];
    return !key.isNumber() || !it->second.count(key.asNumber());
}

bool ensureUsable() {
    auto& rt = platform::Runtime::current();
    auto globals = rt.globals();
    if (globals->get(kCheckedKey).truthy()) return true;
    globals->set(kCheckedKey, true);
    const fs::path file = path();
    const fs::path documents = rt.files().folder(platform::Folder::Documents);
    auto shipped = rt.files().pathFor(kShippedFileName, platform::Folder::Resource);
    const bool canCopy = shipped && platform::Files::exists(*shipped);
    std::error_code ec;
    // A missing one is made (empty) by the connection, as at the first use; the set-up copies it.
    if (!fs::exists(fs::symlink_status(file, ec))) return true;
    const std::optional<fs::path> reference = canCopy ? shipped : std::nullopt;
    auto ahead = std::exchange(rt.cache<Ahead>()->examination, std::nullopt);
    const bool aheadHolds = ahead && ahead->file == file && ahead->documents == documents &&
                            ahead->shipped == reference && ahead->stamp == platform::Files::stamp(file);
    if (ahead && !aheadHolds) ahead->work->cancel();
    const Examination examined = aheadHolds ? ahead->work->take() : examine(file, documents, reference);
    auto why = examined.why;
    std::optional<Contents> contents;
    if (!why) {
        // The copy the data versions made is the shipped file byte for byte: nothing more to check.
        if (examined.shippedCopy) return true;
        try {
            contents = contentsOf(file);
            std::optional<Contents> reference;
            if (canCopy) reference = contentsOf(*shipped);
            why = contentFault(*contents, reference ? &*reference : nullptr);
        } catch (const platform::DatabaseError& e) {
            why = std::string("it cannot be read as a database: ") + e.what();
            contents.reset();
        }
        if (!why) return true;
    }
    const std::string name = fileName;
    if (!canCopy && contents) {
        // Nothing to replace it with: the rows the game cannot use are passed over, each named once.
        auto skipped = std::make_shared<SkippedRows>();
        for (const auto& bad : contents->bad) {
            if (bad.key.isNumber()) skipped->keys[bad.table].insert(bad.key.asNumber());
            platform::warn("VXDB", "ensureUsable", name + ": skipped the " + bad.said);
        }
        globals->set(kSkippedKey, skipped);
        return true;
    }
    // A journal left beside the bad file must not be played into the fresh copy.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        fs::path side = file;
        side += suffix;
        if (fs::exists(fs::symlink_status(side, ec))) (void)platform::Files::keepAside(side);
    }
    if (!platform::Files::keepAside(file)) {
        platform::warn("VXDB", "ensureUsable",
                       name + " is unusable (" + *why + ") and could not be kept aside");
        return false;
    }
    bool copied = canCopy && platform::Files::copy(*shipped, file);
    platform::warn(
        "VXDB", "ensureUsable",
        name + " is unusable (" + *why + "); kept aside as " + name + ".corrupt and " +
            (copied ? "copied afresh from the shipped catalogue" : "no shipped catalogue could be copied"));
    return copied;
}

void examineAhead() {
    auto& rt = platform::Runtime::current();
    if (rt.globals()->get(kCheckedKey).truthy()) return;
    AheadExamination ahead;
    ahead.file = path();
    ahead.documents = rt.files().folder(platform::Folder::Documents);
    auto shipped = rt.files().pathFor(kShippedFileName, platform::Folder::Resource);
    if (shipped && platform::Files::exists(*shipped)) ahead.shipped = shipped;
    ahead.stamp = platform::Files::stamp(ahead.file);
    if (!ahead.stamp) return;
    ahead.work = platform::WorkAhead<Examination>::begin(
        [file = ahead.file, documents = ahead.documents, shipped = ahead.shipped](bool) {
            return examine(file, documents, shipped);
        });
    rt.cache<Ahead>()->examination = std::move(ahead);
}

void load() {
    auto& model = ClassModel::current();
    model.defineType("serializable", [](const Value& v) { return v.isTable(); });
    // Text that is no JSON stays text and then fails the type check, naming the attribute.
    model.registerConversion("serializable", Value::Type::String, [](const Value& v) {
        auto decoded = platform::json::decode(v.asString());
        return decoded.ok() ? decoded.value : v;
    });
    model.defineType("bool", [](const Value& v) { return v.isBool(); });
    model.registerConversion("bool", Value::Type::String, [](const Value& v) {
        std::string s = v.asString();
        std::transform(s.begin(), s.end(), s.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return Value(s == "true");
    });
}

}  // namespace vxlibrary::VXDB
