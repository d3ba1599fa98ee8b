#pragma once

// The game's folders: documents (stored state), temporary, and resource (the built assets, read only).
// Every write of a document is atomic: a temporary file beside it, flushed, then renamed over it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Folder { Documents, Temporary, Resource };

class Files {
public:
    Files(std::filesystem::path documents, std::filesystem::path temporary, std::filesystem::path resource);

    // $XDG_DATA_HOME/zuu, else ~/.local/share/zuu.
    static std::filesystem::path defaultDocumentsFolder();
    // $ZUU_RESOURCE_DIR, else the build tree's resource folder.
    static std::filesystem::path defaultResourceFolder();

    const std::filesystem::path& folder(Folder f) const;

    // A base name from data: no separators, not "." or "..", not empty.
    static bool isBaseName(std::string_view name);
    // A relative path of safe components (letters, digits, "_", "-", "." and "/"; no ".." part).
    static bool isSafeRelativePath(std::string_view path);

    // The path of name inside the folder, or nothing when name is not a safe relative path.
    std::optional<std::filesystem::path> pathFor(std::string_view name, Folder f) const;

    // The whole content, or nothing when the file cannot be read.
    static std::optional<std::string> read(const std::filesystem::path& path);
    [[nodiscard]] static bool writeAtomic(const std::filesystem::path& path, std::string_view content);
    static bool exists(const std::filesystem::path& path);
    // Byte-for-byte copy written atomically; false when the source cannot be read or the target written.
    [[nodiscard]] static bool copy(const std::filesystem::path& from, const std::filesystem::path& to);
    // Unix seconds of the last change, or nothing.
    static std::optional<double> modificationTime(const std::filesystem::path& path);
    // Moves an unreadable document aside as NAME.corrupt (replacing an older one).
    static bool keepAside(const std::filesystem::path& path);

private:
    std::filesystem::path documents_, temporary_, resource_;
};

}  // namespace platform
