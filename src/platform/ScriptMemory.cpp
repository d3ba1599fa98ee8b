/*
 * Estimates the bytes held by the script values reachable from a runtime's globals, walking tables
 * from a worklist, and forwards a collection request to the renderer.
 */
#include "platform/ScriptMemory.hpp"

#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Renderer.hpp"
#include "platform/Runtime.hpp"
#include "platform/Value.hpp"

namespace platform {

namespace {

std::size_t textBytes(const std::string& s) {
    // A short text lives inside the value; a longer one has a buffer of its capacity.
    const std::string empty;
    // An empty string's capacity is the room inside the value itself, so no library-specific
    // number is needed; the added byte is the terminator.
    return s.capacity() > empty.capacity() ? s.capacity() + 1 : 0;
}

}  // namespace

std::size_t scriptMemoryBytes(const Runtime& runtime) {
    std::size_t bytes = 0;
    std::unordered_set<const Table*> seen;
    std::vector<const Table*> pending;
    // A table enters `seen` when it is queued, so tables that refer to each other cannot keep the
    // walk going.
    auto visit = [&](const Value& v) {
        if (v.isString()) {
            bytes += textBytes(v.asString());
        } else if (v.isTable() && v.asTable() && seen.insert(v.asTable().get()).second) {
            pending.push_back(v.asTable().get());
        }
    };
    if (runtime.globals()) visit(Value(runtime.globals()));
    while (!pending.empty()) {
        const Table* t = pending.back();
        pending.pop_back();
        bytes += sizeof(Table) + t->size() * 2 * sizeof(Value);
        t->forEach([&](const Value& key, const Value& value) {
            visit(key);
            visit(value);
        });
    }
    return bytes;
}

void collectGarbage(Runtime& runtime) {
    // Without a renderer this does nothing.
    if (Renderer* renderer = runtime.renderer()) renderer->collectUnusedTextures();
}

}  // namespace platform
