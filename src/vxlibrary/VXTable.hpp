#pragma once

// General operations on tables beside the table's own. insertDefaultKeys is the deep default filling
// every constructor relies on: default sub-tables are placed by reference, never copied.

#include <cstdint>
#include <functional>

#include "platform/Value.hpp"

namespace vxlibrary::VXTable {

using platform::TableRef;
using platform::Value;
using Less = std::function<bool(const Value&, const Value&)>;

// Fills target from defaults and returns it; an absent target becomes a new table. Present values stay
// (false included) unless overwrite; two tables at one key are filled by the same rules.
TableRef insertDefaultKeys(TableRef target, const TableRef& defaults, bool overwrite = false);
// Deep copy of an acyclic table: tables copied, every other value shared. A table that contains itself
// raises "ERROR : VXTable : copy - the table contains itself" instead of recursing without end.
TableRef copy(const TableRef& t);
// Fisher-Yates from the last position down, on the runtime's generator. Operations taking a list raise
// "table.NAME() expected a table, got nil" for an absent one.
void shuffle(const TableRef& list);
// The element at a uniformly drawn position; the list must not be empty.
Value sortElem(const TableRef& list);
// A key whose value equals value (for a list the lowest position), or nil.
Value search(const TableRef& t, const Value& value);
void swap(const TableRef& t, const Value& i, const Value& j);
std::int64_t instances(const TableRef& list, const Value& value);
std::int64_t partition(const TableRef& list, std::int64_t low, std::int64_t high, std::int64_t pivotPosition,
                       const Less& less = {});
// Sorts positions low..high in place (not stable); high < 0 means the length.
void quicksort(const TableRef& list, std::int64_t low = 1, std::int64_t high = -1, const Less& less = {});
bool compare(const TableRef& a, const TableRef& b);
TableRef merge(const TableRef& a, const TableRef& b);
void concatArray(const TableRef& a, const TableRef& b);
void unionArray(const TableRef& a, const TableRef& b);

}  // namespace vxlibrary::VXTable
