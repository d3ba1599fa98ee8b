#pragma once

// The look of the control library's picker wheel, installed as the library's theme at start-up.
// Module path "WidgetTheme.WidgetTheme".

#include "platform/Value.hpp"

namespace config::WidgetTheme {

inline constexpr const char* kPath = "WidgetTheme.WidgetTheme";

// The theme record {pickerWheel = {...}}; baseDir is the resource folder.
platform::Value load();

}  // namespace config::WidgetTheme
