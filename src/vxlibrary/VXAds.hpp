#pragma once

// The advert service as the game sees it: a banner that may be showing and can be hidden. What
// shows adverts is a back-end behind it; the desktop has no advert service, so its back-end never
// shows a banner and hiding finds nothing to hide. A test installs a back-end of its own to see the
// calls.
//
// Only the banner is built so far: the interstitial occasions and the remote advert configuration
// come with the advert manager.

#include <memory>
#include <string>

#include "platform/Value.hpp"

namespace vxlibrary {

class AdsBackend {
  public:
    virtual ~AdsBackend() = default;
    virtual bool isBannerShowing() const = 0;
    virtual void hideBanner() = 0;
};

// The desktop's: no banner, ever.
class NoAdsBackend final : public AdsBackend {
  public:
    bool isBannerShowing() const override { return false; }
    void hideBanner() override {}
};

class VXAds : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit VXAds(Private) : backend_(std::make_shared<NoAdsBackend>()) {}

    // Publishes the module as the global VXAds; a second call returns the one published.
    static std::shared_ptr<VXAds> load();
    // The published module, or null when it is not loaded.
    static std::shared_ptr<VXAds> current();
    std::string typeName() const override { return "VXAds"; }

    // Hides a showing banner and marks it hidden; nothing when none shows. Every call reaches the
    // back-end's isBannerShowing.
    void hideBanner();
    bool bannerHidden() const { return bannerHidden_; }

    // Null puts the desktop's back again.
    void setBackend(std::shared_ptr<AdsBackend> backend);
    const std::shared_ptr<AdsBackend>& backend() const { return backend_; }

  private:
    std::shared_ptr<AdsBackend> backend_;
    bool bannerHidden_ = true;
};

}  // namespace vxlibrary
