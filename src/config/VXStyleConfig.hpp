#pragma once

// The game's default style sheet: one global per category (configVXTextStyle, configVXButtonsStyle,
// ...) and configVXStyle, which maps the 19 category names to them. Needs the screen globals and
// generalResourcesFolder / generalResourcesPath; it does not use VXStyle while loading (the
// mirrored border parts are image operations that call it when a border is built).

#include "platform/Value.hpp"

namespace config::VXStyleConfig {

// The stand-ins for the game's fonts: "kronika" and the system faces named by the game are DejaVu
// faces. Called by load; texts made before it use the platform's default face.
void installFonts();

// The module's load-time code: installs the fonts and publishes the tables.
platform::Value load();

}  // namespace config::VXStyleConfig
