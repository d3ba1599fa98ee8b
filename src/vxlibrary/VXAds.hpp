#pragma once

// The library's one way into adverts. At load it fetches the advert document of the build's store
// (configVXAds, picked by VXStore) once, and hands its parts to four managers: the banner rotator,
// the interstitial scheduler (VXInterstitial), the more-games networks (VXAdsMoreGames) and the
// rewarded-video networks (VXIncentivizedInterstitial). With no address for the store nothing is
// sent; a platform that serves house adverts then gets the bundled desktop document instead
// ("assets/Data/AdsInfo-desktop.json"). The document is outside input: fields of the wrong type are
// skipped with a warning. A suspend hides the banner. Published as the global VXAds.

#include <functional>
#include <memory>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "vxlibrary/VXAds/VXAdNetworkModule.hpp"
#include "vxlibrary/VXAds/VXAdsMoreGames.hpp"
#include "vxlibrary/VXAds/VXBannerRotator.hpp"
#include "vxlibrary/VXAds/VXIncentivizedInterstitial.hpp"

namespace vxlibrary {

class VXInterstitial;

inline constexpr const char* kVXAdsIncentivizedInterstitialType = "kVXAdsIncentivizedInterstitialType";

class VXAds : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    static constexpr const char* kGlobal = "VXAds";
    static constexpr const char* kDesktopDocument = "assets/Data/AdsInfo-desktop.json";
    // The fetch's time-out (configVXAds.timeoutSeconds may shorten it) and size cap.
    static constexpr double kFetchTimeoutSeconds = 15;
    static constexpr std::size_t kMaxDocumentBytes = 256 * 1024;
    // The outcome a rewarded offer reports when no video can show.
    static constexpr const char* kOfferNotAvailable = "not available";

    static constexpr AnchorPoint topLeft{0, 0}, topCenter{0.5, 0}, topRight{1, 0}, centerLeft{0, 0.5},
        center{0.5, 0.5}, centerRight{1, 0.5}, bottomLeft{0, 1}, bottomCenter{0.5, 1}, bottomRight{1, 1};

    explicit VXAds(Private);
    // Loads the managers, publishes the module, listens for suspends and runs init; a second call
    // returns the one published.
    static std::shared_ptr<VXAds> load();
    // The published module, or null when it is not loaded.
    static std::shared_ptr<VXAds> current();
    std::string typeName() const override { return "VXAds"; }

    // occasion "" means "defaultScreen".
    void showInterstitial(const std::string& occasion = "");
    void ignorePendingInterstitial();
    void showBanner();
    void hideBanner();
    void setBannerPosition(double x, double y);
    void setBannerAnchorPoint(AnchorPoint anchor);
    bool showingBanner() const { return showingBanner_; }

    bool hasMoreGamesNetwork() const;
    void showMoreGames();

    platform::TableRef getIncentivizedOfferTypesAvaible() const;
    bool hasIncentivizedOfferAvailable() const;
    // result: a function called exactly once with the outcome the network reports, or with
    // kOfferNotAvailable on the next frame when no video can show. options: a table whose
    // showCloseButton says whether the video can be closed (no options: it can).
    void showIncentivizedOffer(const platform::Value& result, const platform::Value& offerType,
                               const platform::Value& options = {});

    // The house web advert in the web pop-up, inside options.frame {x, y, width, height} (content
    // units): a page written to the temporary folder as kFullWebViewPage, whose link (the maker's
    // site, configVX.makerSite) opens outside the game. A second call replaces the one showing.
    static constexpr const char* kFullWebViewPage = "VXAdsFullWebView.html";
    void showFullWebView(const platform::TableRef& options);
    // Takes that advert away; nothing when none shows.
    void hideFull();
    bool showingFull() const { return showingFull_; }

    // Fetches the document (run once, by load).
    void init();
    // What init does with an answer's body: decodes and applies it.
    void applyDocument(const std::string& body);
    bool fetchInFlight() const { return fetching_; }

    VXInterstitial& interstitial() { return *interstitial_; }
    VXAdsMoreGames& moreGames() { return moreGames_; }
    VXIncentivizedInterstitial& incentivized() { return incentivized_; }
    VXBannerRotator& bannerRotator() { return *banner_; }
    // Null puts a new built-in rotator (VXBanner) in.
    void setBannerRotator(std::shared_ptr<VXBannerRotator> rotator);

  private:
    void apply(const platform::TableRef& document);

    std::shared_ptr<VXBannerRotator> banner_;
    std::shared_ptr<VXInterstitial> interstitial_;
    VXAdsMoreGames moreGames_;
    VXIncentivizedInterstitial incentivized_;
    bool showingBanner_ = false;
    bool showingFull_ = false;
    bool fetching_ = false;
    bool applied_ = false;
    platform::Subscription systemEvents_;
};

}  // namespace vxlibrary
