#pragma once

// A pop-up module for VXPopUp: a box with a title, a text and a close button, at the screen centre.
// Its `new` takes {title, text}; the close button closes the open pop-up.

#include <string>

namespace platform {
class ModuleRegistry;
}

namespace Galleries::SamplePopUp {

inline constexpr const char* kModulePath = "Galleries.SamplePopUp";

// Registers the module under kModulePath (once).
void registerModule(platform::ModuleRegistry& modules);

}  // namespace Galleries::SamplePopUp
