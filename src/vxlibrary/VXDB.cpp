#include "vxlibrary/VXDB.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Database.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/ClassModel.hpp"

namespace vxlibrary::VXDB {

namespace fs = std::filesystem;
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
    auto why = fault(file, documents);
    if (!why) return true;
    const std::string name = fileName;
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
