#include "vxlibrary/VXAds.hpp"

#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

std::shared_ptr<VXAds> VXAds::load() {
    if (auto published = current()) return published;
    auto ads = std::make_shared<VXAds>(Private{});
    publish("VXAds", platform::Value(ads));
    return ads;
}

std::shared_ptr<VXAds> VXAds::current() {
    return global("VXAds").asObjectOf<VXAds>();
}

void VXAds::hideBanner() {
    if (!backend_->isBannerShowing()) return;
    backend_->hideBanner();
    bannerHidden_ = true;
}

void VXAds::setBackend(std::shared_ptr<AdsBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_shared<NoAdsBackend>();
    bannerHidden_ = !backend_->isBannerShowing();
}

}  // namespace vxlibrary
