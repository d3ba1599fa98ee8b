#pragma once

// The widget gallery's page "developer": a button shows the frame-rate and memory meter, one the
// loading screen without a target (a touch on it hides it), and one goes to the next page through
// the loading screen's scene change (at once on a desktop; after the bar on a phone).

#include "Galleries/WidgetGallery.hpp"

namespace Galleries::WidgetGalleryDeveloper {

// The scene the next-page button changes to: entering it turns the gallery one page on.
inline constexpr const char* kNextPageScene = "Galleries.DeveloperNextPage";

WidgetGalleryPage page();

}  // namespace Galleries::WidgetGalleryDeveloper
