#pragma once

// What saving a picture or writing a mail came to.

#include <filesystem>
#include <string>

namespace platform::services {

struct SavedFile {
    bool ok = false;
    std::filesystem::path path;  // where it was written
    std::string error;           // why not, when not ok
};

// A name in the folder that is not taken yet: stem + ext, else stem-2 + ext, stem-3 + ext ...
std::filesystem::path freePath(const std::filesystem::path& folder, const std::string& stem,
                               const std::string& ext);

}  // namespace platform::services
