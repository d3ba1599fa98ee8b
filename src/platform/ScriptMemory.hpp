#pragma once

// What the game's values hold in memory, and a collection of what the platform can free.

#include <cstddef>

namespace platform {

class Runtime;

// Bytes held by the tables and texts reachable from the runtime's globals: each table once
// (its own record and its slots), each text longer than a value holds in place (its buffer).
// Functions and objects count as the slot that holds them; what they hold inside is not seen.
std::size_t scriptMemoryBytes(const Runtime& runtime);

// Frees what nothing uses now: the renderer's cached textures that the last frame did not draw.
// Values themselves go as soon as nothing holds them, so they need no collection.
void collectGarbage(Runtime& runtime);

}  // namespace platform
