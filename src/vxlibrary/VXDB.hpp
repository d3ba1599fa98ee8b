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

// The shipped catalogue in the resource folder that data.db is a copy of.
inline constexpr const char* kShippedFileName = "assets/productsDB.db";

// Run before the catalogues open data.db (once a runtime; later calls do nothing): a data.db that is
// no sound database (SQLite's quick check), lacks the tables product and items with their columns,
// or is a symbolic link out of the documents folder is kept aside as data.db.corrupt and copied
// afresh from the shipped catalogue, with one warning. A missing one is left to the connection
// (and the data versions' copy). False when data.db was unusable and could not be replaced.
bool ensureUsable();

// Registers `serializable` and `bool` with their conversions from text (again after a new runtime).
void load();

}  // namespace vxlibrary::VXDB
