#pragma once

// JSON files read and decoded, or begun on a worker thread for a read that comes a little later in
// the same runtime (a start decodes a large resource document while it builds other things).

#include <filesystem>
#include <optional>

#include "platform/Json.hpp"

namespace platform::json {

// Begins reading and decoding the file on a worker for a readFile to come in the current runtime;
// without one, or without the file, it does nothing.
void readFileAhead(const std::filesystem::path& file);
// The file's text decoded; nothing when it cannot be read. What readFileAhead began for the file
// while it is still the file it was then (Files::stamp, and no write held for it since), waiting
// for the worker or doing it now; otherwise read now.
std::optional<DecodeResult> readFile(const std::filesystem::path& file);

}  // namespace platform::json
