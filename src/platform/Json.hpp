#pragma once

// JSON for documents and payloads. A pure 1..n list (and an empty table) is an array, everything
// else an object; integral numbers print without ".0"; other numbers in their shortest round-trip
// form (73.2 stays 73.2). Object keys are texts: a number key is written as its text form and
// reads back as a text. JSON null reads as nil (absent).
//
// Both directions take time linear in the size of the document and use no recursion, so neither a
// huge nor a deeply nested document can exhaust the stack.

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Value.hpp"

namespace platform::json {

class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Arrays and objects nested more deeply than this make a document unreadable: no document of ours
// comes near it, and code that walks a decoded value recursively stays far from the stack's end.
inline constexpr int kMaxDepth = 512;

struct DecodeResult {
    Value value;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// Any failure (malformed text, invalid UTF-8, a number beyond a double, nesting beyond kMaxDepth,
// exhausted memory) gives an error result; it never throws. The message names the line and column
// (in bytes, from 1) and never quotes the text, which may hold keys or secrets.
[[nodiscard]] DecodeResult decode(std::string_view text);

// Throws JsonError for values JSON cannot hold: functions, objects, NaN, infinities, cycles, texts
// that are not valid UTF-8.
[[nodiscard]] std::string encode(const Value& value, bool pretty = false);

}  // namespace platform::json
