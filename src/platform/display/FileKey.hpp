#pragma once

// The key under which the display shares what it read from a file (a picture, a sheet): one key for
// every name of the same file.

#include <filesystem>
#include <string>

namespace platform::display {

// The file's weakly canonical form. A folder's canonical form is worked out once per runtime (it
// walks every component with a system call each); the file itself is looked at every time, so a
// link to another file still gives that file's key.
std::string fileKey(const std::filesystem::path& file);

}  // namespace platform::display
