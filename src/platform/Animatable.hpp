#pragma once

// Numeric properties readable and writable by name ("x", "y", "alpha", "xScale", ...), so that the
// tween engines can animate any object without knowing its kind. Display objects implement it.

#include <optional>
#include <string_view>

#include "platform/Value.hpp"

namespace platform {

class Animatable {
  public:
    virtual ~Animatable() = default;
    // The property's value, or nothing when the object has no such numeric property.
    virtual std::optional<double> getNumeric(std::string_view name) const = 0;
    // Returns false when the object has no such property (nothing changes then).
    virtual bool setNumeric(std::string_view name, double value) = 0;
};

// Reads a numeric property of a table (its field) or of an Animatable object.
std::optional<double> getNumericProperty(const Value& target, std::string_view name);
bool setNumericProperty(const Value& target, std::string_view name, double value);

}  // namespace platform
