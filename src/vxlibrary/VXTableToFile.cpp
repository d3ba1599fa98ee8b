#include "vxlibrary/VXTableToFile.hpp"

#include <set>

#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"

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

TableRef readDocument(std::string_view fileName, Folder directory,
                      const std::optional<DefaultDocument>& defaultDocument, bool objectOnly) {
    const auto path = documentPath(fileName, directory, "read");
    bool keptAside = false;
    if (Files::exists(path)) {
        if (auto text = Files::read(path)) {
            auto table = decodeTable(*text);
            // JSON objects decode without list elements: a list is no document of named fields.
            if (table && (!objectOnly || table->length() == 0)) return table;
        }
        // Never let a default (or an owner's next save) overwrite text we could not read.
        std::string name(fileName);
        if (Files::keepAside(path)) {
            platform::warn(
                kModule, "read",
                "File " + name + " could not be decoded and was kept aside as " + name + ".corrupt");
            keptAside = true;
        } else {
            platform::warn(kModule, "read",
                           "File " + name + " could not be decoded and could not be kept aside");
            return nullptr;
        }
    }
    if (defaultDocument) {
        auto& files = platform::Runtime::current().files();
        auto defaultPath = files.pathFor(defaultDocument->fileName, defaultDocument->directory);
        std::optional<std::string> text;
        if (defaultPath) text = Files::read(*defaultPath);
        if (text) {
            auto table = decodeTable(*text);
            // A default that does not decode is not stored: it would only be kept aside next time.
            if (table) (void)Files::writeAtomic(path, *text);
            return table;
        }
    }
    if (!keptAside) platform::warn(kModule, "read", "File " + std::string(fileName) + " does not exist.");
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
    if (failed.insert(path).second)
        platform::warn(kModule, "write",
                       "File " + std::string(fileName) + " could not be saved (" + why +
                           "); the last saved copy stays and the next save tries again");
    return false;
}

}  // namespace vxlibrary::VXTableToFile
