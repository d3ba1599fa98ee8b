#pragma once

// Checks the generated sheets against the catalogue's rules and against the manifests: the order
// and index of frames, the source fields, even values and grids, overlap and gaps, content sizes,
// canvases and their named exceptions, the twin and variant rules, the frame-name grammar of the
// avatar sheets, the family counts, and that every picture's opaque area is its frame.

#include <filesystem>
#include <string>
#include <vector>

#include "art/Manifest.hpp"

namespace art {

struct Problem {
    std::string module;   // the base module path of the sheet
    std::string message;  // what is wrong
    std::string text() const { return module + ": " + message; }
};

std::vector<Problem> validate(const Catalogue& catalogue, const std::filesystem::path& resources);

}  // namespace art
