#pragma once

// The widget gallery's page "controls" (multi-touch on): a directional pad that moves a marker and
// repeats while held, a touch area that steers a sprite toward the control point, a swipe panel
// that shows the last direction, and a line listing the latest events.

#include "Galleries/WidgetGallery.hpp"

namespace Galleries::WidgetGalleryControls {

WidgetGalleryPage page();

}  // namespace Galleries::WidgetGalleryControls
