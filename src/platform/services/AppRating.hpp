#pragma once

// The phone's rate-the-app pop-up. The desktop back-end has no store to ask: it opens the game's page
// in the store that serves the build (an address the caller gives) through the link opener, and
// reports the pop-up as not available when there is no such page.

#include <string>

namespace platform::services {

class Services;

struct RateRequest {
    std::string appstoreID;
    std::string nookEAN;
    std::string androidBundle;
    std::string androidStore = "google";  // "google" or "amazon"
    std::string storePage;                // the game's page in that store, "" when there is none
};

class AppRating {
  public:
    virtual ~AppRating() = default;
    // False when the pop-up cannot be shown.
    virtual bool showRatePopup(const RateRequest& request) = 0;
};

class DesktopAppRating : public AppRating {
  public:
    // The page opens through the services' link opener of the moment.
    explicit DesktopAppRating(Services& services) : services_(services) {}
    bool showRatePopup(const RateRequest& request) override;

  private:
    Services& services_;
};

}  // namespace platform::services
