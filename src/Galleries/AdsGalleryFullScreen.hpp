#pragma once

// The ads gallery's buttons for the two full-screen adverts a game may add: the advert overlay
// (the scene "vxlibrary.VXAdsOverlay" over the page, with the house web advert in its top square)
// and the full-screen picture advert (VXFullAd on its house-art fallback, configVXFullAd given
// here, since the game's own configuration sets none).

#include "Game/Context.hpp"
#include "platform/display/Group.hpp"

namespace Galleries {

// The picture the full-screen advert falls back on in the gallery.
inline constexpr const char* kFullAdHouseArt = "assets/HouseAdverts/FullAd.png";

// Adds the buttons to the page's root (y is the row's centre) and puts the page below the scenes,
// so that an overlay lies over it.
void addFullScreenAdverts(const ::Game::ContextRef& context, const platform::display::GroupRef& root,
                          double y);

}  // namespace Galleries
