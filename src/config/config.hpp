#pragma once

// The content configuration: the global application with the content area and the frame rate.

#include "platform/Value.hpp"

namespace config::config {

// The module's load-time code: publishes application.
platform::Value load();

}  // namespace config::config
