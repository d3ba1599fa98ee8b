/*
 * Works on script tables and their list parts: filling in defaults, copying, merging, searching,
 * shuffling and sorting. Most changes are made in place on the first table, and nested tables may
 * end up shared between both arguments, so functions that write while reading a second table take
 * its keys or items beforehand. Sorting runs through partition, which like shuffle moves elements
 * with swap. List positions count from 1.
 */
#include "vxlibrary/VXTable.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"

namespace vxlibrary::VXTable {

using platform::Table;

namespace {

bool naturalLess(const Value& a, const Value& b) {
    return a < b;
}

void requireList(const TableRef& t, const char* operation) {
    if (!t) platform::raiseText(std::string("table.") + operation + "() expected a table, got nil");
}

// Pairs (target, defaults) being filled right now: a cycle in both tables ends instead of recursing forever.
using FillPath = std::vector<std::pair<const Table*, const Table*>>;

// Existing values win unless overwrite is set, and nested tables are filled key by key. Target
// {a=1, c={x=1}} with defaults {a=2, b=3, c={x=5, y=6}} becomes {a=1, b=3, c={x=1, y=6}}; with
// overwrite, a is 2 and c.x is 5.
void fill(const TableRef& target, const TableRef& defaults, bool overwrite, FillPath& path) {
    for (const auto& pair : path)
        if (pair.first == target.get() && pair.second == defaults.get()) return;
    path.emplace_back(target.get(), defaults.get());
    // Keys first: the target may share tables with the defaults, so neither is walked while it changes.
    for (const Value& key : defaults->keys()) {
        Value def = defaults->get(key);
        Value mine = target->get(key);
        if (mine.isNil()) {
            target->set(key, def);  // by reference for tables
        } else if (def.isTable() && mine.isTable()) {
            if (mine.asTable() != def.asTable()) fill(mine.asTable(), def.asTable(), overwrite, path);
        } else if (overwrite) {
            target->set(key, def);
        }
    }
    path.pop_back();
}

TableRef copyOf(const TableRef& t, std::vector<const Table*>& path) {
    // The path holds just the tables now being copied, so a table reached twice side by side is
    // copied twice, while one that contains itself raises an error.
    if (std::find(path.begin(), path.end(), t.get()) != path.end())
        platform::raise("VXTable", "copy", "the table contains itself");
    path.push_back(t.get());
    auto out = Table::make();
    t->forEach([&](const Value& k, const Value& v) {
        out->set(k, v.isTable() ? Value(copyOf(v.asTable(), path)) : v);
    });
    path.pop_back();
    return out;
}

}  // namespace

TableRef insertDefaultKeys(TableRef target, const TableRef& defaults, bool overwrite) {
    if (!target) target = Table::make();
    if (!defaults) return target;
    FillPath path;
    fill(target, defaults, overwrite, path);
    return target;
}

TableRef copy(const TableRef& t) {
    if (!t) return nullptr;
    std::vector<const Table*> path;
    return copyOf(t, path);
}

void shuffle(const TableRef& list) {
    requireList(list, "shuffle");
    auto& random = platform::Runtime::current().random();
    // Walks down from the end and swaps each position with one drawn from those not yet settled.
    // Lists of length 0 or 1 skip the loop.
    for (auto i = static_cast<std::int64_t>(list->length()); i >= 2; --i) {
        std::int64_t j = random.range(1, i);
        swap(list, Value(i), Value(j));
    }
}

Value sortElem(const TableRef& list) {
    requireList(list, "sortElem");
    if (list->length() == 0) platform::raise("VXTable", "sortElem", "the list is empty");
    auto i = platform::Runtime::current().random().range(1, static_cast<std::int64_t>(list->length()));
    return list->at(i);
}

Value search(const TableRef& t, const Value& value) {
    if (!t) return {};
    // The list part goes first, so a value found there gives its lowest position; other keys are
    // tried afterwards.
    for (std::size_t i = 1; i <= t->length(); ++i)
        if (t->at(static_cast<std::int64_t>(i)) == value) return Value(static_cast<double>(i));
    Value found;
    t->forEach([&](const Value& k, const Value& v) {
        if (found.isNil() && v == value) found = k;
    });
    return found;
}

void swap(const TableRef& t, const Value& i, const Value& j) {
    requireList(t, "swap");
    Value a = t->get(i);
    Value b = t->get(j);
    // Set non-nil values first so a list never loses its run in between.
    if (b.isNil()) {
        t->set(j, a);
        t->set(i, b);
    } else {
        t->set(i, b);
        t->set(j, a);
    }
}

std::int64_t instances(const TableRef& list, const Value& value) {
    requireList(list, "instances");
    std::int64_t n = 0;
    for (const auto& v : list->listPart())
        if (v == value) ++n;
    return n;
}

std::int64_t partition(const TableRef& list, std::int64_t low, std::int64_t high, std::int64_t pivotPosition,
                       const Less& less) {
    requireList(list, "partition");
    const Less& lt = less ? less : Less(naturalLess);
    // The pivot waits at high while smaller elements collect before store, then moves to store,
    // its final place. For {3, 1, 2} with pivotPosition 2, the list becomes {3, 2, 1}, nothing is
    // less than 1, and the last swap gives {1, 2, 3} and returns 1.
    Value pivot = list->at(pivotPosition);
    swap(list, Value(pivotPosition), Value(high));
    std::int64_t store = low;
    for (std::int64_t i = low; i <= high - 1; ++i) {
        if (lt(list->at(i), pivot)) {
            swap(list, Value(i), Value(store));
            ++store;
        }
    }
    swap(list, Value(store), Value(high));
    return store;
}

void quicksort(const TableRef& list, std::int64_t low, std::int64_t high, const Less& less) {
    requireList(list, "quicksort");
    // A negative high means the end of the list. low must be at least 1: then pivot - 1 is never
    // below 0, and an empty left part is not mistaken for the whole list.
    if (high < 0) high = static_cast<std::int64_t>(list->length());
    if (high <= low) return;
    std::int64_t pivot = partition(list, low, high, low + (high - low) / 2, less);
    quicksort(list, low, pivot - 1, less);
    quicksort(list, pivot + 1, high, less);
}

bool compare(const TableRef& a, const TableRef& b) {
    if (!a || !b) return a == b;
    bool same = true;
    // Walks the keys of b alone: {x=1, y=2} against {x=1} gives true, the other way round false.
    // forEach runs on after a mismatch, so the flag skips the remaining keys.
    b->forEach([&](const Value& k, const Value& vb) {
        if (!same) return;
        Value va = a->get(k);
        if (vb.isTable()) {
            same = va.isTable() && compare(va.asTable(), vb.asTable());
        } else {
            same = va == vb;
        }
    });
    return same;
}

TableRef merge(const TableRef& a, const TableRef& b) {
    if (!a || !b) return a;
    for (const Value& k : b->keys()) {  // a may share tables with b
        Value va = a->get(k);
        Value vb = b->get(k);
        // Two different tables are merged in depth; otherwise b's value replaces a's, and a table
        // from b is then shared, not copied.
        if (va.isTable() && vb.isTable() && va.asTable() != vb.asTable()) {
            merge(va.asTable(), vb.asTable());
        } else {
            a->set(k, vb);
        }
    }
    return a;
}

void concatArray(const TableRef& a, const TableRef& b) {
    if (!a || !b) return;
    auto items = b->listPart();  // b may be a
    for (const auto& v : items) a->append(v);
}

void unionArray(const TableRef& a, const TableRef& b) {
    if (!a || !b) return;
    auto items = b->listPart();
    for (const auto& v : items) {
        bool present = false;
        // Reads a again for each item, so a value repeated in b is added once: {1} with {2, 2}
        // gives {1, 2}.
        for (const auto& mine : a->listPart())
            if (mine == v) {
                present = true;
                break;
            }
        if (!present) a->append(v);
    }
}

}  // namespace vxlibrary::VXTable
