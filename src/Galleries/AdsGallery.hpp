#pragma once

// A review page for the adverts, reached as `zuu --ads-gallery`: a button per occasion of the game
// shows that occasion's interstitial at once (no chance or cut-off test), and a button asks for a
// rewarded video worth kVideoReward coins. The last advert event and the wallet show on the page.
// "Banners" opens the banner page (AdsGalleryBanners.hpp).
// "Push and probe" opens the page of push notifications and the reachability probe.

#include <memory>

namespace platform {
class Runtime;
}

namespace Galleries {

inline constexpr double kVideoReward = 25;

// Runs the start-up up to the control library and shows the page; false (printed) when that fails.
bool showAdsGallery(platform::Runtime& runtime);

}  // namespace Galleries
