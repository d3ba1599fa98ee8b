#pragma once

// The database file of the catalogues, "data.db" in the documents folder: a read copy of the shipped
// database that the data versions replace whole. Loading VXDB registers the stored-value types of the
// catalogue classes: `serializable` (a list or map, stored as its JSON text) and `bool` (stored as the
// text "true" or "false").

#include <filesystem>
#include <string_view>

#include "platform/Files.hpp"

namespace vxlibrary::VXDB {

inline constexpr const char* fileName = "data.db";

// The full path of "data.db" in the documents folder.
std::filesystem::path path();

// Copies the named file of the folder over "data.db", overwriting it; a missing source (or a name
// that is not a safe relative path) leaves "data.db" as it was and gives false.
[[nodiscard]] bool copyDefaultDB(platform::Folder sourceDirectory, std::string_view sourceFileName);

// Registers `serializable` and `bool` with their conversions from text (again after a new runtime).
void load();

}  // namespace vxlibrary::VXDB
