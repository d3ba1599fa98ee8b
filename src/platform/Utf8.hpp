#pragma once

// UTF-8 text as typed or set by the game: kept to whole, valid sequences, so an edit never leaves
// half a character behind.

#include <string>
#include <string_view>

namespace platform::utf8 {

// The text without its invalid bytes (stray continuation bytes, cut or overlong sequences,
// surrogates, values past U+10FFFF).
std::string valid(std::string_view text);
// Removes the last character (a whole sequence); false when the text is empty.
bool popBack(std::string& text);
// The number of characters of valid text.
std::size_t length(std::string_view text);

}  // namespace platform::utf8
