#pragma once

// The advert debug mode's placeholder network "dummyInterstitial": a grey full-screen advert with
// the words "Dummy Interstitial Ad" and a close button in the top-right corner. While it shows it
// takes every touch and the back key (which closes it, as the close button does). A tap on it acts
// as a tap on a real advert: a suspend event, the maker's web site (the setting configVX.makerSite)
// opened in the browser, onClicked, then it closes; closing dispatches a resume event.

#include <memory>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/display/Group.hpp"
#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"

namespace vxlibrary {

class VXDummyInterstitial : public VXAdNetworkModule,
                            public std::enable_shared_from_this<VXDummyInterstitial> {
  public:
    static constexpr const char* kName = "dummyInterstitial";
    static constexpr const char* kCloseButtonFile = "VXClose_button.png";

    ~VXDummyInterstitial() override;
    std::string networkName() const override { return kName; }
    // Keeps onClicked and onClosed; the parameters are not read.
    void init(const platform::TableRef& networkParams, Callback onClicked, Callback onClosed) override;
    void interstitialEnabled(bool flag) override { enabled_ = flag; }
    // While disabled nothing shows and the result is never called.
    void showInterstitial(const std::string& occasion, InterstitialResult result) override;

    // The group while the advert shows, else null.
    const platform::display::GroupRef& view() const { return view_; }
    bool isEnabled() const { return enabled_; }

  private:
    void tapped();
    void closeButton();
    void close();

    Callback onClicked_, onClosed_;
    bool enabled_ = false;
    platform::display::GroupRef view_;
    platform::Subscription keys_;
};

}  // namespace vxlibrary
