#pragma once

// A pop-up module for VXPopUp: a box with a title, a text and a close button, at the screen centre.
// Its `new` takes {title, text}; the close button closes the open pop-up.

#include <string>

#include "Game/Context.hpp"

namespace Galleries::SamplePopUp {

inline constexpr const char* kModulePath = "Galleries.SamplePopUp";

// Registers the module under kModulePath in the context's module registry (once).
void registerModule(const ::Game::ContextRef& context);

}  // namespace Galleries::SamplePopUp
