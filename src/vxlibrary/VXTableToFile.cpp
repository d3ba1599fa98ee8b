#include "vxlibrary/VXTableToFile.hpp"

#include <cmath>
#include <set>
#include <vector>

#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/popups/Popups.hpp"

namespace vxlibrary::VXTableToFile {

using platform::Files;
using platform::Folder;
using platform::TableRef;

namespace {

constexpr const char* kModule = "VXTableToFile";

std::filesystem::path documentPath(std::string_view fileName, Folder directory, const char* operation) {
    if (!Files::isBaseName(fileName))
        platform::raise(kModule, operation, "file name \"" + std::string(fileName) + "\" is not a base name");
    auto path = platform::Runtime::current().files().pathFor(fileName, directory);
    if (!path)
        platform::raise(kModule, operation, "file name \"" + std::string(fileName) + "\" is not allowed");
    return *path;
}

TableRef decodeTable(const std::string& text) {
    auto decoded = platform::json::decode(text);
    return decoded.ok() && decoded.value.isTable() ? decoded.value.asTable() : nullptr;
}

// The documents whose last write failed, in this runtime: each is warned about once until a write
// of it goes through again.
struct FailedWrites : platform::Object {
    std::set<std::filesystem::path> paths;
};

FailedWrites& failedWrites() {
    auto globals = platform::Runtime::current().globals();
    constexpr const char* key = "VXTableToFile.failedWrites";
    if (auto f = globals->get(key).asObjectOf<FailedWrites>()) return *f;
    auto f = std::make_shared<FailedWrites>();
    globals->set(key, f);
    return *f;
}

// The document's shape: empty (fits any), a pure list, named fields only, or a mix of both.
enum class Shape { Empty, List, Object, Mixed };

Shape shapeOf(const platform::Table& t) {
    if (t.empty()) return Shape::Empty;
    if (t.isPureList()) return Shape::List;
    if (t.length() > 0) return Shape::Mixed;
    for (const auto& key : t.keys())
        if (!key.isString()) return Shape::Mixed;
    return Shape::Object;
}

// Why a decoded document is of a shape its owner cannot use, or nothing. Numbers beyond 2^53 are
// past what a double counts exactly and what the game's integers hold: no balance, level, count or
// time the game writes comes near. The walk uses its own stack (documents nest up to 512 deep).
std::optional<std::string> wrongShape(const TableRef& table, std::optional<Shape> expected) {
    if (expected) {
        const Shape shape = shapeOf(*table);
        if (shape != Shape::Empty && shape != *expected)
            return *expected == Shape::Object ? "it is no record of named fields" : "it is no list";
    }
    std::vector<const platform::Table*> pending{table.get()};
    while (!pending.empty()) {
        const platform::Table* t = pending.back();
        pending.pop_back();
        std::optional<std::string> found;
        t->forEach([&](const platform::Value& key, const platform::Value& value) {
            if (found) return;
            if (value.isNumber() && !(std::fabs(value.asNumber()) <= kLargestStoredNumber))
                found = "it holds the number " + value.toString() + " under \"" + key.toString() +
                        "\", beyond what the game counts with";
            else if (value.isTable())
                pending.push_back(value.asTable().get());
        });
        if (found) return found;
    }
    return std::nullopt;
}

std::optional<TableRef> readDefault(const DefaultDocument& d, std::string* text) {
    auto& files = platform::Runtime::current().files();
    auto path = files.pathFor(d.fileName, d.directory);
    if (!path) return std::nullopt;
    auto read = Files::read(*path);
    if (!read) return std::nullopt;
    if (text) *text = *read;
    return decodeTable(*read);
}

// Why the stored document cannot be used, or nothing (then table holds it).
std::optional<std::string> storedFault(const std::filesystem::path& path, std::optional<Shape> expected,
                                       TableRef& table) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > kMaxDocumentBytes)
        return "it is " + std::to_string(size) + " bytes, far larger than any document the game writes";
    auto text = Files::read(path);
    if (!text) return "it cannot be read";
    table = decodeTable(*text);
    if (!table) return "it could not be decoded";
    return wrongShape(table, expected);
}

TableRef readDocument(std::string_view fileName, Folder directory,
                      const std::optional<DefaultDocument>& defaultDocument, bool objectOnly) {
    const auto path = documentPath(fileName, directory, "read");
    bool keptAside = false;
    const std::string name(fileName);
    if (Files::exists(path)) {
        // A stored document must have its default's shape: a list where the default is a record
        // (or the other way round) is as unusable as text that does not decode.
        std::optional<Shape> expected;
        if (objectOnly) {
            expected = Shape::Object;
        } else if (defaultDocument) {
            if (auto d = readDefault(*defaultDocument, nullptr); d && *d) {
                const Shape s = shapeOf(**d);
                if (s == Shape::List || s == Shape::Object) expected = s;
            }
        }
        TableRef table;
        auto why = storedFault(path, expected, table);
        if (!why) return table;
        // Never let a default (or an owner's next save) overwrite text we could not use.
        const std::string said = *why == "it could not be decoded"
                                     ? "File " + name + " could not be decoded"
                                     : "File " + name + " cannot be used (" + *why + ")";
        if (Files::keepAside(path)) {
            platform::warn(kModule, "read", said + " and was kept aside as " + name + ".corrupt");
            keptAside = true;
        } else {
            platform::warn(kModule, "read", said + " and could not be kept aside");
            return nullptr;
        }
    }
    if (defaultDocument) {
        std::string text;
        if (auto table = readDefault(*defaultDocument, &text)) {
            // A default that does not decode is not stored: it would only be kept aside next time.
            if (*table) (void)Files::writeAtomic(path, text);
            return *table;
        }
    }
    if (!keptAside) platform::warn(kModule, "read", "File " + name + " does not exist.");
    return nullptr;
}

}  // namespace

TableRef read(std::string_view fileName, Folder directory,
              const std::optional<DefaultDocument>& defaultDocument) {
    return readDocument(fileName, directory, defaultDocument, false);
}

TableRef readObject(std::string_view fileName, Folder directory) {
    return readDocument(fileName, directory, std::nullopt, true);
}

bool write(const TableRef& table, std::string_view fileName, Folder directory) {
    if (!table) platform::raise(kModule, "write", "table to write is nil!");
    const auto path = documentPath(fileName, directory, "write");
    std::string text;
    try {
        text = platform::json::encode(table);
    } catch (const platform::json::JsonError& e) {
        platform::raise(kModule, "write", std::string("table cannot be stored: ") + e.what());
    }
    std::string why;
    auto& failed = failedWrites().paths;
    if (Files::writeAtomic(path, text, &why)) {
        failed.erase(path);
        return true;
    }
    const bool firstFailing = failed.empty();
    if (failed.insert(path).second)
        platform::warn(kModule, "write",
                       "File " + std::string(fileName) + " could not be saved (" + why +
                           "); the last saved copy stays and the next save tries again");
    // One alert for the whole spell: a full disk fails every document's save.
    if (firstFailing)
        (void)platform::Runtime::current().popups().showAlert(kSaveFailedTitle, kSaveFailedMessage, {"OK"},
                                                              nullptr);
    return false;
}

}  // namespace vxlibrary::VXTableToFile
