#pragma once

// JSON for documents and payloads. A pure 1..n list (and an empty table) is an array, everything
// else an object; integral numbers print without ".0"; other numbers in their shortest round-trip
// form (73.2 stays 73.2). Object keys are texts: a number key is written as its text form and
// reads back as a text. JSON null reads as nil (absent).

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/Value.hpp"

namespace platform::json {

class JsonError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct DecodeResult {
    Value value;
    std::string error;  // empty on success
    bool ok() const { return error.empty(); }
};

// Malformed text gives an error result naming the position; it never throws.
[[nodiscard]] DecodeResult decode(std::string_view text);

// Throws JsonError for values JSON cannot hold: functions, objects, NaN, infinities, cycles.
[[nodiscard]] std::string encode(const Value& value, bool pretty = false);

}  // namespace platform::json
