#pragma once

// Brings stored data up to the build's data version (configVXVersion). The version is a whole number
// in the settings document under kVXVersionNumber. A step is a record {module, init} (initial set-up)
// or {module, load} (fixture) naming a module path and one of its operations, or an operation itself.
// Module paths are resolved through the game's module loader (vxlibrary::require); a step's module
// gives its record of operations.

#include "platform/Value.hpp"

namespace vxlibrary::VXVersion {

inline constexpr const char* kVXVersionNumber = "VXVersionNumber";

// Publishes kVXVersionNumber.
void load();

// Fresh install: runs every initial set-up step, then stores the target version. A step that gives
// false stops there without storing a version, so the next start sets up again. Otherwise runs the
// fixtures up to the target.
void init();
// Runs fixture current + 1, stores it, and so on up to target; stops (warning) at a step that fails.
void forwardToVersion(double target);
// Runs one fixture step and gives its first result.
platform::Value loadFixture(const platform::Value& step);

// The stored version, or nil on a fresh install.
platform::Value getVersion();
// Stores a number (saving the settings document); anything else raises.
void setVersion(const platform::Value& version);

}  // namespace vxlibrary::VXVersion
