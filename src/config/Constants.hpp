#pragma once

// The global constants: module-path prefixes, scene folders and files, resource folders and the
// game's constants whose names begin with k (most of them hold their own name as text; the shipped
// data uses the same texts).

#include "platform/Value.hpp"

namespace config::Constants {

// The module's load-time code: publishes the constants.
platform::Value load();

}  // namespace config::Constants
