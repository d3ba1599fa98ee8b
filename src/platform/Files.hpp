#pragma once

// The game's folders: documents (stored state), temporary, and resource (the built assets, read only).
// Every write of a document is atomic: a temporary file beside it, flushed, then renamed over it, so a
// reader (or the next run after a crash) sees the old content or the new, never a mix.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class Folder { Documents, Temporary, Resource };

// Tells one version of a file from another without reading it: which file (its inode), its size
// and its last write.
struct FileStamp {
    std::uint64_t inode = 0;
    std::int64_t size = 0, seconds = 0, nanoseconds = 0;
    bool operator==(const FileStamp&) const = default;
};

class Files {
  public:
    Files(std::filesystem::path documents, std::filesystem::path temporary, std::filesystem::path resource);

    // $XDG_DATA_HOME/zuu, else ~/.local/share/zuu.
    static std::filesystem::path defaultDocumentsFolder();
    // $ZUU_RESOURCE_DIR, else PREFIX/share/zuu for a binary installed as PREFIX/bin/zuu, else the build
    // tree's resource folder.
    static std::filesystem::path defaultResourceFolder();
    // PREFIX/share/zuu for the binary PREFIX/bin/zuu, when a resource folder is installed there: an
    // installed game finds its resources wherever PREFIX is, even once its build tree is gone.
    static std::optional<std::filesystem::path> installedResourceFolder(const std::filesystem::path& binary);
    // Where saved pictures and mails go: $XDG_PICTURES_DIR/Zuu, else the pictures folder of the
    // user-dirs file ($XDG_CONFIG_HOME, else ~/.config) followed by Zuu, else ~/Pictures/Zuu.
    static std::filesystem::path defaultPicturesFolder();

    const std::filesystem::path& folder(Folder f) const;

    // A base name from data: no separators, not "." or "..", not empty.
    static bool isBaseName(std::string_view name);
    // A relative path of safe components (letters, digits, "_", "-", ".", " ", "@", "~" not first, and
    // "/"; no ".." part).
    static bool isSafeRelativePath(std::string_view path);

    // The path of name inside the folder, or nothing when name is not a safe relative path.
    std::optional<std::filesystem::path> pathFor(std::string_view name, Folder f) const;

    // The whole content, or nothing when there is no regular file to read (absent, a folder, unreadable).
    static std::optional<std::string> read(const std::filesystem::path& path);
    // Creates the parent folders. False (and the old content untouched) when any step fails; then
    // why, when given, says what the system refused. A file that holds these bytes already is left
    // as it is (nothing written, nothing flushed).
    [[nodiscard]] static bool writeAtomic(const std::filesystem::path& path, std::string_view content,
                                          std::string* why = nullptr);
    // Adds content at the end in one write (a JSON line stays whole); creates the file and its folders.
    [[nodiscard]] static bool append(const std::filesystem::path& path, std::string_view content);
    // A regular file (not a folder) is there.
    static bool exists(const std::filesystem::path& path);
    // Byte-for-byte copy written atomically, at once even while writes are held (what is copied, the
    // product database, is opened by a library that reads the disk), though then flushed to the disk
    // only by writeHeld; false when the source cannot be read or the target written.
    [[nodiscard]] static bool copy(const std::filesystem::path& from, const std::filesystem::path& to);
    // Nothing when there is no file to look at.
    static std::optional<FileStamp> stamp(const std::filesystem::path& path);
    // Unix seconds of the last change, or nothing.
    static std::optional<double> modificationTime(const std::filesystem::path& path);
    // Sets the last change to Unix seconds (a cache dated by the runtime's own wall clock, which is
    // virtual headless); false when the file is not there or the time cannot be set.
    static bool setModificationTime(const std::filesystem::path& path, double unixSeconds);
    // Moves an unreadable document aside as NAME.corrupt (replacing an older one).
    static bool keepAside(const std::filesystem::path& path);
    // Deletes the temporary files that writers killed in the middle of a write left in the folder (only
    // those of processes that are gone); returns how many. The documents folder is swept at construction.
    static std::size_t removeStaleTemporaries(const std::filesystem::path& folder);

    // Start-up holds the documents it writes until its first frame is shown. While held, writeAtomic
    // keeps each document's last content in memory and returns true (a fault set by setWriteFault
    // still fails it), and read and exists see what it keeps. writeHeld writes them, each once, in the
    // order they were first written, flushing each and then each folder once, and ends the hold; a
    // document that cannot be written is warned about and keeps its old content (its owner's next
    // save tries again). Process-wide, like the documents folder.
    static void holdWrites();
    static bool holdingWrites();
    // A held write keeps content for the path that the disk does not have yet.
    static bool holds(const std::filesystem::path& path);
    static void writeHeld();

    // Tests stand in for a full disk or a read-only folder (running as root, permissions stop
    // nothing): while set, an atomic write whose path the fault maps to an errno other than 0 fails
    // with that errno before it touches anything. Empty: writes go through.
    using WriteFault = std::function<int(const std::filesystem::path& path)>;
    static void setWriteFault(WriteFault fault);

  private:
    std::filesystem::path documents_, temporary_, resource_;
};

}  // namespace platform
