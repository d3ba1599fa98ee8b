/*
 * An empty store page gives false before the link opener is asked for anything.
 */
#include "platform/services/AppRating.hpp"

#include "platform/services/Services.hpp"

namespace platform::services {

bool DesktopAppRating::showRatePopup(const RateRequest& request) {
    return !request.storePage.empty() && services_.links().openUrl(request.storePage);
}

}  // namespace platform::services
