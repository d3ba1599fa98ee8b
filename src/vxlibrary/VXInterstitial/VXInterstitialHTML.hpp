#pragma once

// The network "html_interstitial": an interstitial that is a plain HTML page fetched from the
// advert server the document names, written to "interstitialHTML.html" in the temporary folder
// and shown in the web pop-up inside a dark full-screen group with a close button. The pop-up
// loads only its page file; a followed link closes the advert as clicked and opens in the system
// browser. An error, a status other than 2xx or an empty answer is a failed advert. A page once
// cached stays cached (every request shows it, sending nothing) until a later cacheScreen fails.
// While it shows it takes every touch and the back key (which closes it, as the close button does).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Timers.hpp"
#include "platform/display/Group.hpp"
#include "platform/http/Http.hpp"
#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"

namespace vxlibrary {

class VXInterstitialHTML : public VXAdNetworkModule, public std::enable_shared_from_this<VXInterstitialHTML> {
  public:
    static constexpr const char* kName = "html_interstitial";
    static constexpr const char* kPageFile = "interstitialHTML.html";
    static constexpr double kTimeoutSeconds = 15;
    static constexpr std::size_t kMaxPageBytes = 1024 * 1024;

    ~VXInterstitialHTML() override;
    std::string networkName() const override { return kName; }
    // networkParams: requestUrl, requestType ("POST" or anything else for GET), requestParams.
    void init(const platform::TableRef& networkParams, Callback onClicked, Callback onClosed) override;
    void showInterstitial(const std::string& occasion, InterstitialResult result) override;
    // Kept; nothing consults it: a page whose answer comes after it is switched off still shows.
    void interstitialEnabled(bool flag) override { enabled_ = flag; }
    void cacheScreen(const std::string& occasion) override;

    // A value in the request's form encoding: each newline as CR LF, every byte but an ASCII
    // letter, digit or space as %XX (upper case), then each space as "+".
    static std::string formValue(const std::string& value);
    // The request's address and body as they are sent.
    std::string requestAddress() const;
    std::string requestBody() const;

    bool cached() const { return cached_; }
    bool requesting() const { return !requests_.empty(); }
    bool isEnabled() const { return enabled_; }
    // The group while the advert shows, else null.
    const platform::display::GroupRef& view() const { return view_; }

  private:
    using Done = std::function<void(bool ok)>;
    void send(Done done);
    bool writePage(const std::string& body);
    void display();
    bool addressAsked(const std::string& url, const std::string& errorCode);
    void close(bool clicked);

    std::string requestUrl_, requestType_ = "GET";
    std::vector<std::pair<std::string, std::string>> params_;
    bool cached_ = false;
    bool enabled_ = false;
    Callback onClicked_, onClosed_;
    platform::display::GroupRef view_;
    platform::Subscription keys_;
    std::vector<platform::http::RequestId> requests_;
    platform::TimerHandle followTimer_;
};

}  // namespace vxlibrary
