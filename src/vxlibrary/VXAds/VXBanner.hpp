#pragma once

// The banner rotator: one banner at a time at a set position, picked by weight among the banner
// networks of the advert document; a network that fails or does not answer within
// kRequestTimeoutMs is followed by the others in backfill priority; after the cycling period a
// shown banner makes way for a new pick. A network is either a network module (it shows its banner
// itself and reports) or an ad-network client library (platform/adclients: it only fetches; the
// rotator draws the answer in a web pop-up kWidth x kHeight, from the page kPageFile in the
// temporary folder). One request at a time; each request has its own timer, which only that
// request's report cancels. Reports may come during the rotator's own calls: a success is handled
// at once, a failure 1 ms later. Made by VXAds, which is its only caller.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Subscription.hpp"
#include "platform/Timers.hpp"
#include "platform/Value.hpp"
#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"
#include "vxlibrary/VXAds/VXBannerRotator.hpp"

namespace platform::adclients {
class ClientLibrary;
}

namespace vxlibrary {

class VXBanner : public VXBannerRotator, public std::enable_shared_from_this<VXBanner> {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr double kRequestTimeoutMs = 15000;
    static constexpr double kFailureDelayMs = 1;
    static constexpr double kLinkDelayMs = 10;
    static constexpr double kDefaultCyclingSeconds = 30;
    static constexpr double kWidth = 320, kHeight = 50;
    static constexpr const char* kPageFile = "webview.html";
    static constexpr const char* kDummyKey = "dummyBanner";
    static constexpr int PLATFORM_IOS = 0, PLATFORM_ANDROID = 1;

    enum class RequestState { Waiting, Canceled };

    // Where drawn answers go: the web pop-up, unless a test puts its own in. show gets the rectangle
    // in content units, the page's address in the temporary folder and the filter the pop-up asks
    // before every load (true: load it); error is set for a load error.
    using AddressFilter = std::function<bool(const std::string& url, bool error)>;
    struct PageOperations {
        std::function<void(double x, double y, double width, double height, const std::string& address,
                           AddressFilter filter)>
            show;
        std::function<void()> close;
    };

    explicit VXBanner(Private);
    ~VXBanner() override;
    // A new rotator; publishes the client libraries' host table and reads the user agent once.
    static std::shared_ptr<VXBanner> create();

    void setDebugMode(bool on) override;
    void setConfiguration(const platform::TableRef& banner) override;
    void addNetwork(const platform::TableRef& entry) override;
    void showBanner() override { showBanner(std::nullopt); }
    void showBanner(const std::optional<std::string>& network);
    void hideBanner() override;
    void setBannerPosition(double x, double y) override;
    void setAnchorPoint(AnchorPoint anchor) override;

    // A network's report; an empty key means the current network.
    void report(bool success, const std::string& network = "");

    // The viewport meta element for the platform the game runs on.
    static std::string viewportMetaTagForPlatform();
    // The banner style added to a document (see the .cpp); unchanged when it has no place for it.
    static std::string addBannerStyle(const std::string& document);
    // The document drawn for an answer without HTML content.
    static std::string imageDocument(const std::string& imageUrl, const std::string& adUrl);

    void setPageOperations(PageOperations operations) { page_ = std::move(operations); }

    // What the rotator holds, for the tests and the gallery.
    struct Network {
        std::string key;
        std::shared_ptr<VXAdNetworkModule> module;
        std::shared_ptr<platform::adclients::ClientLibrary> library;
        double bannerWeight = 0;
        double bannerBackfillPriority = 1;
        bool clientLibrary = false;
    };
    const std::vector<Network>& networks() const { return registry_; }
    std::optional<RequestState> requestState(const std::string& network) const;
    bool requestOutstanding() const { return !requests_.empty(); }
    const std::string& currentNetwork() const { return current_; }
    const std::vector<std::string>& backfillList() const { return backfill_; }
    double cyclingPeriod() const { return cyclingPeriod_; }
    bool cycling() const { return static_cast<bool>(cyclingTimer_); }
    bool debugMode() const { return debug_; }
    bool bannerUp() const { return bannerUp_; }
    bool popupUp() const { return popupUp_; }
    bool drawingOpen() const { return drawingOpen_; }
    int platformCode() const { return platformCode_; }
    const std::string& userAgent() const { return userAgent_; }

  private:
    struct Request {
        RequestState state = RequestState::Waiting;
        std::uint64_t serial = 0;
        platform::TimerHandle timer;
    };

    Network* find(const std::string& key);
    void registerNetwork(Network network);
    std::string weightedPick() const;
    void failed(const std::string& network);
    void backfill();
    void hide();
    void startCycling();
    void installAnswerListener();
    void answered(const platform::TableRef& event);
    void draw(double x, double y, const std::string& document);
    bool ownPage(const std::string& url) const;
    void later(double ms, std::function<void(VXBanner&)> work);
    void showQueued();

    std::vector<Network> registry_;
    std::map<std::string, Request> requests_;
    std::uint64_t nextSerial_ = 1;
    std::string current_;
    std::vector<std::string> backfill_;
    double cyclingPeriod_ = kDefaultCyclingSeconds;
    platform::TimerHandle cyclingTimer_;
    bool debug_ = false;
    bool bannerUp_ = false;
    bool popupUp_ = false;
    bool drawingOpen_ = false;
    double x_ = 0, y_ = 0;
    std::optional<AnchorPoint> anchor_;
    std::string userAgent_;
    int platformCode_ = PLATFORM_IOS;
    bool answerListenerInstalled_ = false;
    platform::Subscription answerListener_;
    // A show that came while a cancelled request was still out: made once that request settles.
    std::optional<std::optional<std::string>> queuedShow_;
    std::vector<platform::TimerHandle> calls_;  // the delayed steps not yet run
    PageOperations page_;
};

}  // namespace vxlibrary
