#pragma once

// The widget gallery's page "skeleton": two pets made from one skeleton document (its data shared),
// each a VXSkeleton game object with an "idle" state under a "walk" state. The left pet idles; a
// touch on it moves it on to a jump, a wave and back to idling, each change cross-faded. The right
// pet walks over its idle animation, its steps counted from the walk's events. "Skin" dresses the
// left pet in the other skin, "Pause" holds both pets and "Resume" lets them go on from the same pose.
//
// Moving by itself (the frame benchmark), the page shows twenty pets instead, which change their
// animations in turn.

#include "Galleries/WidgetGallery.hpp"

namespace Galleries::WidgetGallerySkeleton {

WidgetGalleryPage page();

}  // namespace Galleries::WidgetGallerySkeleton
