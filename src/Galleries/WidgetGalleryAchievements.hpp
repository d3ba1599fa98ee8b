#pragma once

// The widget gallery's page "achievements": the sample achievements (two levels) and the sample game
// network. Buttons post events, banners queue and slide in, each current achievement shows its
// percentages, and the game network's two screens open. The samples are published as the
// configuration of the two modules the first time the page shows.

#include "Galleries/WidgetGallery.hpp"

namespace Galleries::WidgetGalleryAchievements {

inline constexpr const char* kSampleAchievements = "assets.Data.Samples.SampleAchievements";
inline constexpr const char* kSampleGameNetwork = "assets.Data.Samples.SampleGameNetwork";
// The high-score category whose scores go to the sample board.
inline constexpr const char* kScoreCategory = "widgetGalleryAchievements";

WidgetGalleryPage page();

}  // namespace Galleries::WidgetGalleryAchievements
