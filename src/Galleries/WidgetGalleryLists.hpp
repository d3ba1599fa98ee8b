#pragma once

// The widget gallery's page "lists": a recycling table view of a few hundred entries and a list
// with categories under a tab bar of three tabs (the third without content), radio buttons and a
// level indicator that follows the chosen button.

#include "Galleries/WidgetGallery.hpp"

namespace Galleries::WidgetGalleryLists {

WidgetGalleryPage page();

}  // namespace Galleries::WidgetGalleryLists
