#pragma once

// The advert debug mode's placeholder banner network "dummyBanner": a mid-grey 320 x 50 strip with
// the words "Dummy Banner Ad", reported shown at once. A touch on it that ends acts as a tap on a
// real banner: a fake suspend (Runtime::fakeSuspend, its resume at the next input) and the maker's
// web site (the setting configVX.makerSite) opened in the browser.

#include <memory>
#include <string>

#include "platform/display/Group.hpp"
#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"

namespace vxlibrary {

class VXDummyBanner : public VXAdNetworkModule, public std::enable_shared_from_this<VXDummyBanner> {
  public:
    static constexpr const char* kName = "dummyBanner";
    static constexpr double kWidth = 320, kHeight = 50;

    ~VXDummyBanner() override;
    std::string networkName() const override { return kName; }
    void init(const platform::TableRef&, Callback = {}, Callback = {}) override {}
    // (x, y) is the anchor's point of the strip; without an anchor, its top-left corner.
    void showBanner(double x, double y, std::optional<AnchorPoint> anchor, BannerResult result) override;
    void hideBanner() override;

    // The strip while it shows, else null.
    const platform::display::GroupRef& view() const { return view_; }

  private:
    void tapped();

    platform::display::GroupRef view_;
};

}  // namespace vxlibrary
