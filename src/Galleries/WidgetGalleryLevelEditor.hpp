#pragma once

// The widget gallery's page "level": the sample level of the level editor read by VXDameReader
// (items as pictures, links as lines; a self-link as a ring), its items' bodies in a physics
// group whose x a tween swings, and the items as entities whose pulses the page's buttons pause,
// resume and restart by posting the minigame notifications.

#include "Galleries/WidgetGallery.hpp"

namespace Galleries::WidgetGalleryLevelEditor {

inline constexpr const char* kLevelModule = "assets.Data.Samples.SampleLevel";

WidgetGalleryPage page();

}  // namespace Galleries::WidgetGalleryLevelEditor
