#pragma once

// The ads gallery's page for push notifications and the reachability probe: the probe's answer
// (internetProbeUrl), a text box whose text goes to the platform's push service as a remote
// notification that came while the game was on screen ("Active": the push alert) or that opened
// it ("Inactive": its link at once), and the last link opened; "Simulator" switches the global
// simulator, "Pop-up" shows a web pop-up of a small page (grey placeholder while the flag is set)
// and "Cancel" cancels it, both through VXInternet's wrappers.

#include <memory>

#include "Game/Context.hpp"

namespace platform {
class Object;
}  // namespace platform

namespace Galleries {

// Loads VXPush and VXInternet and shows the page over the gallery until its "Back" is tapped.
std::shared_ptr<platform::Object> showAdsGalleryPushPage(const ::Game::ContextRef& context);

}  // namespace Galleries
