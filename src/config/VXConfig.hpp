#pragma once

// The library's configuration: configVX, the store build VXStore, the module redirects
// VXRequireConfig and one configVX table per library module. Deployment values come from
// DeploymentSettings and are empty unless set.

#include "platform/Value.hpp"

namespace config::VXConfig {

// The platform's control library and the older version of it that the style sheet stands on.
inline constexpr const char* kControlLibrary = "widget";
inline constexpr const char* kControlLibraryOldVersion = "widget-legacy";

// The module's load-time code: publishes the tables. configVX.debug follows the runtime's debug
// option; configVXPush is the pair of that build.
platform::Value load();

}  // namespace config::VXConfig
