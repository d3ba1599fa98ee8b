#pragma once

// The quick way to decode the pictures the game ships, every one of them an 8-bit RGBA PNG without
// interlacing: the compressed data is inflated in one call and the rows unfiltered straight into
// the pixels, with none of the image library's row-by-row reading, surface and copy.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace platform::display {

// The RGBA rows of a whole PNG file of that kind (width x height x 4 bytes, as its header says).
// Nothing for a file of another kind, or one whose data does not decode to exactly its rows; the
// caller leaves such a file to the image library, which then decodes or refuses it as always.
std::optional<std::vector<std::uint8_t>> decodeRgbaPng(std::string_view file);

}  // namespace platform::display
