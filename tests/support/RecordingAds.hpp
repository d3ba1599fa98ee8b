#pragma once

// An advert back-end for the tests: a banner shows again after every hide, and each call is counted,
// so a test sees every hideBanner the game makes.

#include <memory>

#include "vxlibrary/VXAds.hpp"

namespace test {

class RecordingAdsBackend final : public vxlibrary::AdsBackend {
  public:
    bool isBannerShowing() const override { return true; }
    void hideBanner() override { ++hides; }
    int hides = 0;
};

// Installs a recording back-end in the published VXAds and returns it.
inline std::shared_ptr<RecordingAdsBackend> recordAds() {
    auto backend = std::make_shared<RecordingAdsBackend>();
    vxlibrary::VXAds::load()->setBackend(backend);
    return backend;
}

}  // namespace test
