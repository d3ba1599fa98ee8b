#pragma once

// The working product database: the shipped "assets/productsDB.db" of the resource folder copied
// over "data.db" in the documents folder. The first start and the data versions 2 to 6 run it.

#include "platform/Value.hpp"

namespace assets::CopyProductDB {

inline constexpr const char* kShippedDatabase = "assets/productsDB.db";
inline constexpr const char* kWorkingDatabase = "data.db";

// Replaces data.db atomically; false (and data.db untouched) when the shipped file cannot be read
// or the copy cannot be written, so the data version does not move past a failed copy.
[[nodiscard]] bool copyDB();

// The module's record of operations for the module loader ("assets.CopyProductDB"): {copyDB}.
platform::TableRef module();

}  // namespace assets::CopyProductDB
