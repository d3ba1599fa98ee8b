#pragma once

// Reads a level that the 2D level editor exported (a data module: layers of placed items, and
// links between items by their linkId) and resolves the links into the items themselves: each item
// at the start of a link gets linksTo, each item at its end linksFrom, both lists in link order.
// The very table the module gives comes back, with those fields added; items without links get none.
//
// A level is resolved once per runtime: the module stays loaded, so reading its path again gives the
// same tables, already resolved, without the links appended a second time. A link whose end names no
// item is passed over with a warning, and a layer without items counts as empty.

#include <string>

#include "platform/Value.hpp"

namespace vxlibrary::VXDameReader {

// Raises with the library's error when the module does not load or is not a table.
platform::TableRef readFile(const std::string& modulePath);

}  // namespace vxlibrary::VXDameReader
