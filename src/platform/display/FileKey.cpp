#include "platform/display/FileKey.hpp"

#include <system_error>
#include <unordered_map>

#include "platform/Runtime.hpp"

namespace platform::display {

namespace {

namespace fs = std::filesystem;

struct CanonicalFolders {
    std::unordered_map<std::string, std::string> byName;
};

std::string weaklyCanonical(const fs::path& file) {
    std::error_code ec;
    auto canonical = fs::weakly_canonical(file, ec);
    return ec ? file.lexically_normal().string() : canonical.string();
}

}  // namespace

std::string fileKey(const fs::path& file) {
    const fs::path name = file.filename();
    if (!Runtime::hasCurrent() || !file.is_absolute() || name.empty() || name == "." || name == ".." ||
        !file.has_parent_path())
        return weaklyCanonical(file);
    std::error_code ec;
    // A link, or what cannot be looked at, is resolved in full.
    const auto status = fs::symlink_status(file, ec);
    if (ec ? ec != std::errc::no_such_file_or_directory : fs::is_symlink(status))
        return weaklyCanonical(file);
    auto& folders = Runtime::current().cache<CanonicalFolders>()->byName;
    const std::string parent = file.parent_path().string();
    auto it = folders.find(parent);
    if (it == folders.end()) {
        const fs::path canonical = weaklyCanonical(file.parent_path());
        // A folder that is not there yet is not kept: made later, it may be a link.
        if (!fs::exists(canonical, ec)) return (canonical / name).string();
        it = folders.emplace(parent, canonical.string()).first;
    }
    return (fs::path(it->second) / name).string();
}

}  // namespace platform::display
