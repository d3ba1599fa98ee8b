#pragma once

// The widget gallery's pages "map scroll" (a map three screens wide with tappable spots, an
// overlay, fading bars and a rounded mask) and "big map" (a few hundred elements in a group manager
// that a big map scroll drives, bar tracks and arrows, a live count, a button that focuses one
// element and one that holds the map). Both switch multi-touch on while they are shown, for the
// pinch, and back as it was when they go.

#include "Galleries/WidgetGallery.hpp"

namespace Galleries::WidgetGalleryMaps {

WidgetGalleryPage mapPage();
WidgetGalleryPage bigMapPage();

}  // namespace Galleries::WidgetGalleryMaps
