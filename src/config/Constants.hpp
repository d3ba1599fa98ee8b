#pragma once

// The global constants: module-path prefixes, scene folders and files, resource folders and the
// game's constants whose names begin with k (most of them hold their own name as text; the shipped
// data uses the same texts).

#include <string>
#include <string_view>

#include "platform/Value.hpp"

namespace config::Constants {

// The module's load-time code: publishes the constants.
platform::Value load();

// The value the scene-file global of that name gets ("screenRoom2LuaFile" gives
// "Screens.ScreenRoom2.ScreenRoom2"), known before the globals are published, so that screens can
// register their scene modules; "" for a name that is not a scene file.
std::string sceneFileValue(std::string_view fileGlobal);

}  // namespace config::Constants
