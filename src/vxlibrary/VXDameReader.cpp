/*
 * Resolves a level in two passes: an index from linkId to item is built over the layers, then each
 * link whose two ends are in the index adds one entry at either end. A per-runtime cache remembers
 * which level tables have been through this, so a repeated read skips both passes. The same cache
 * keeps the items that were given new lists, and its destructor takes those lists off again.
 */
#include "vxlibrary/VXDameReader.hpp"

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"

namespace vxlibrary::VXDameReader {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXDameReader";

// The levels this runtime has resolved, and their linked items. Links make the items refer to
// each other (a self-link to itself), so the cycles are broken when the runtime goes.
struct Resolved {
    std::vector<TableRef> levels;
    std::vector<TableRef> linked;
    Resolved() = default;
    Resolved(const Resolved&) = delete;
    Resolved& operator=(const Resolved&) = delete;
    // An item that got both lists stands in linked twice; clearing both fields each time makes the
    // second visit harmless.
    ~Resolved() {
        for (const auto& item : linked) {
            item->set("linksTo", Value());
            item->set("linksFrom", Value());
        }
    }
    bool has(const TableRef& level) const {
        for (const auto& l : levels)
            if (l == level) return true;
        return false;
    }
};

// The list is made at its first entry, and that is also when the item is noted for the destructor,
// so later entries in the same field do not note it again.
void appendTo(Resolved& resolved, const TableRef& item, const char* field, const TableRef& other) {
    TableRef list = item->get(field).tableOr();
    if (!list) {
        list = Table::make();
        item->set(field, list);
        resolved.linked.push_back(item);
    }
    list->append(other);
}

void resolve(Resolved& resolved, const TableRef& level) {
    std::unordered_map<Value, TableRef, platform::ValueHash> byLinkId;
    if (TableRef layers = level->get("layers").tableOr())
        for (const Value& layer : layers->listPart()) {
            TableRef items = layer.isTable() ? layer.asTable()->get("items").tableOr() : nullptr;
            if (!items) continue;
            for (const Value& item : items->listPart()) {
                if (!item.isTable()) continue;
                const Value id = item.asTable()->get("linkId");
                // The later of two items with one linkId wins.
                if (!id.isNil()) byLinkId[id] = item.asTable();
            }
        }
    // The links wait until the whole index is built, because a link may join items of different
    // layers.
    TableRef links = level->get("links").tableOr();
    if (!links) return;
    for (const Value& link : links->listPart()) {
        TableRef l = link.tableOr();
        // A link that is not a table takes end() for both ends and so falls into the warning
        // below.
        auto from = l ? byLinkId.find(l->get("from")) : byLinkId.end();
        auto to = l ? byLinkId.find(l->get("to")) : byLinkId.end();
        if (from == byLinkId.end() || to == byLinkId.end()) {
            platform::warn(kModule, "readFile", "a link names no item at one of its ends; it is passed over");
            continue;
        }
        // A link from 1 to 2 puts item 2 in item 1's linksTo and item 1 in item 2's linksFrom; the
        // same link listed twice gives two entries at each end.
        appendTo(resolved, from->second, "linksTo", to->second);
        appendTo(resolved, to->second, "linksFrom", from->second);
    }
}

}  // namespace

TableRef readFile(const std::string& modulePath) {
    auto& rt = platform::Runtime::current();
    auto loaded = rt.modules().load(modulePath);
    if (!loaded.ok()) platform::raise(kModule, "readFile", loaded.error);
    TableRef level = loaded.module.tableOr();
    if (!level) platform::raise(kModule, "readFile", "the level module " + modulePath + " is not a table");
    auto resolved = rt.cache<Resolved>();
    if (!resolved->has(level)) {
        resolve(*resolved, level);
        resolved->levels.push_back(level);
    }
    return level;
}

}  // namespace vxlibrary::VXDameReader
