#pragma once

// The widget gallery's page "stored state": a reaction test (a signal after a wait, tap to stop,
// the time shown, pause and resume), a level stepper with lock icons (with and without lifting the
// locks), and a trials counter that refills by the wall clock, also across a suspend.

#include "Galleries/WidgetGallery.hpp"

namespace Galleries::WidgetGalleryLevels {

WidgetGalleryPage page();

}  // namespace Galleries::WidgetGalleryLevels
