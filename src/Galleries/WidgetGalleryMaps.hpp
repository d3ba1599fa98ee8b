#pragma once

// The widget gallery's pages "map scroll" (a map three screens wide with tappable spots, an
// overlay and fading bars) and "big map" (a few hundred elements in a group manager that a big map
// scroll drives, a live count and a button that focuses one element). Both switch multi-touch on
// while they are shown, for the pinch.

#include "Galleries/WidgetGallery.hpp"

namespace Galleries::WidgetGalleryMaps {

WidgetGalleryPage mapPage();
WidgetGalleryPage bigMapPage();

}  // namespace Galleries::WidgetGalleryMaps
