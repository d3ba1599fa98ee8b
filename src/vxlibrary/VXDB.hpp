#pragma once

// The database file of the catalogues, "data.db" in the documents folder: a read copy of the shipped
// database that the data versions replace whole. Loading VXDB registers the stored-value types of the
// catalogue classes: `serializable` (a list or map, stored as its JSON text) and `bool` (stored as the
// text "true" or "false").

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Files.hpp"
#include "platform/Value.hpp"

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
// is a symbolic link out of the documents folder, holds a row that rowFault refuses or lacks a
// product or item of the shipped catalogue is kept aside as data.db.corrupt and copied afresh from
// the shipped catalogue, with one warning. Without a shipped catalogue to copy, the rows refused are
// skipped instead (one warning each). A missing one is left to the connection (and the data
// versions' copy). False when data.db was unusable and could not be replaced. data.db holds nothing
// of the player's own (settings and alert counts live in VXLibrarySettings.db), so the fresh copy
// loses nothing; the old file stays as data.db.corrupt.
bool ensureUsable();
// Begins ensureUsable's checks of data.db on a worker now (the start calls it once the file is in
// place), so that ensureUsable finds them done; ensureUsable does them itself otherwise. The file
// must not change in between.
void examineAhead();

// Why a row of the catalogue table ("product" or "items") cannot be used, or nothing: a product
// needs a name and both credit lists (a missing or negative charge would give goods away or pay the
// player); an item needs an id, a price of 0 or more, an unlock level that is a number when
// present, and JSON in its list and record columns.
std::optional<std::string> rowFault(std::string_view table, const platform::TableRef& row);

// False for a row that ensureUsable found unusable and could not replace (no shipped catalogue to
// copy): the catalogues' queries pass over it.
bool usableRow(std::string_view table, const platform::TableRef& row);

// Registers `serializable` and `bool` with their conversions from text (again after a new runtime).
void load();

}  // namespace vxlibrary::VXDB
