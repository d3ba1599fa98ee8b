#pragma once

// A banner rotator for the tests: it counts what the advert manager asks of it, and a banner shows
// again on the frame after every hide, so a test sees every hideBanner the game makes.

#include <memory>

#include "platform/Runtime.hpp"
#include "vxlibrary/VXAds.hpp"

namespace test {

class RecordingAdsBackend final : public vxlibrary::VXBannerRotator,
                                  public std::enable_shared_from_this<RecordingAdsBackend> {
  public:
    void showBanner() override { ++shows; }
    void hideBanner() override {
        ++hides;
        std::weak_ptr<RecordingAdsBackend> weak = weak_from_this();
        (void)platform::Runtime::current().timers().schedule(0, [weak](const platform::TimerEvent&) {
            auto ads = vxlibrary::VXAds::current();
            if (weak.lock() && ads) ads->showBanner();
        });
    }
    int shows = 0;
    int hides = 0;
};

// Installs a recording rotator in the published VXAds, with a banner showing, and returns it.
inline std::shared_ptr<RecordingAdsBackend> recordAds() {
    auto backend = std::make_shared<RecordingAdsBackend>();
    auto ads = vxlibrary::VXAds::load();
    ads->hideBanner();
    ads->setBannerRotator(backend);
    ads->showBanner();
    return backend;
}

}  // namespace test
