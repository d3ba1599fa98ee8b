#pragma once

// The widget gallery's page "effects": a tap floats a shadowed score label at the tap, a panel
// cycles through colours, buttons open and close a sample pop-up, and a horizontal background of
// hills with random offsets scrolls over a vertical one of sky; a button reverses both.

#include "Galleries/WidgetGallery.hpp"

namespace Galleries::WidgetGalleryEffects {

WidgetGalleryPage page();

}  // namespace Galleries::WidgetGalleryEffects
