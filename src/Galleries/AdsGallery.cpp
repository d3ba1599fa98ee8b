/*
 * Shows a page for trying out adverts: a button per interstitial occasion, a rewarded video, and
 * entries to the banner, push and full-screen parts. Results come back in two labels, one for the
 * last advert event or video outcome and one for the coins. Callbacks that touch the page hold it
 * weakly and check it first, while those that need only the game context capture that instead.
 * showAdsGallery starts the game, builds the page and publishes it.
 */
#include "Galleries/AdsGallery.hpp"

#include <exception>
#include <string>

#include "Galleries/AdsGalleryBanners.hpp"
#include "Galleries/AdsGalleryFullScreen.hpp"
#include "Galleries/AdsGalleryPush.hpp"
#include "Galleries/WidgetGallery.hpp"
#include "Game/CoinCredit.hpp"
#include "Startup.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXInterstitial/VXInterstitial.hpp"

namespace Galleries {

using platform::TableRef;
using platform::Value;
using platform::display::Text;

namespace {

constexpr const char* kCoins = ::Game::kCreditCoins;

class AdsGallery : public platform::Object, public ::Game::WithContext {
  public:
    explicit AdsGallery(::Game::ContextRef context) : WithContext(std::move(context)) {}
    std::string typeName() const override { return "adsGallery"; }

    // Call this only once a shared pointer owns the page, because shared_from_this() needs one;
    // that is why it is not part of the constructor.
    void build() {
        root_ = newGalleryPage(context(), "adsGallery", 236, 232, 244);
        auto title = Text::create("Adverts", "", 16);
        title->setFillColor(40, 40, 60);
        title->setPosition(160, 30);
        root_->insert(title);
        std::weak_ptr<AdsGallery> weak = std::static_pointer_cast<AdsGallery>(shared_from_this());
        // The occasions take y = 100, 160 and 220, which leaves y at 280 for the video button. The
        // banner and push buttons follow at 328 and the full-screen adverts at 376, above the
        // status line at 420.
        double y = 100;
        for (const char* occasion : {"GameScreen", "ExitScreen", "GameOverScreen"}) {
            const std::string name = occasion;
            root_->insert(widgetGalleryButton(
                context(), name, name, 160, y,
                [context = contextRef(), name] { showOccasion(*context, name); }, 9));
            y += 60;
        }
        root_->insert(widgetGalleryButton(
            context(), "video", "Video: +" + std::to_string(int(kVideoReward)) + " coins", 160, y,
            [weak] {
                if (auto self = weak.lock()) self->askForVideo();
            },
            9));
        // The pages of the other advert kinds, side by side under the occasions.
        root_->insert(widgetGalleryButton(
            context(), "banners", "Banners", 85, y + 48,
            [weak] {
                if (auto self = weak.lock()) self->openBanners();
            },
            9));
        root_->insert(widgetGalleryButton(
            context(), "pushAndProbe", "Push and probe", 235, y + 48,
            [context = contextRef()] { (void)showAdsGalleryPushPage(context); }, 9));
        addFullScreenAdverts(contextRef(), root_, y + 96);
        status_ = Text::create("", "", 11);
        status_->setFillColor(40, 40, 60);
        status_->setPosition(160, 420);
        root_->insert(status_);
        coins_ = Text::create("", "", 13);
        coins_->setFillColor(40, 40, 60);
        coins_->setPosition(160, 445);
        root_->insert(coins_);
        for (const char* event : {vxlibrary::ClickedInterstitialEvent, vxlibrary::ClosedInterstitialEvent}) {
            const std::string name = event;
            // The subscriptions are kept in listeners_, so they belong to the page. The name is
            // captured by value because the loop variable ends with its turn.
            listeners_.push_back(context().events().addEventListener(name, [weak, name](const TableRef&) {
                if (auto self = weak.lock()) self->status_->setText("Last: " + name);
                return false;
            }));
        }
        // Needs coins_, so it follows the label's creation.
        showCoins();
    }

    // The occasion's interstitial from its first network, whatever its chance and cut-off.
    static void showOccasion(const ::Game::Context& context, const std::string& occasion) {
        auto ads = context.ads();
        if (!ads) return;
        auto& scheduler = ads->interstitial();
        // Networks are tried in the occasion's own order, and those the scheduler does not hold
        // are skipped. With networks A and B listed and only B held, B is shown and the loop ends.
        for (const auto& name : scheduler.occasion(occasion).networks) {
            if (!scheduler.networks().count(name)) continue;
            // Switched on before the request, and not switched back here afterwards.
            scheduler.interstitialEnabled(true);
            scheduler.showInterstitial(occasion, name);
            return;
        }
        platform::log::warning("WARNING : adsGallery : no network serves " + occasion);
    }

    void askForVideo() {
        auto ads = context().ads();
        if (!ads) return;
        std::weak_ptr<AdsGallery> weak = std::static_pointer_cast<AdsGallery>(shared_from_this());
        // The wallet is paid whether or not the page is still there when the video ends.
        auto result = platform::makeFunction([weak, context = contextRef()](const platform::Values& args) {
            const std::string outcome = args.empty() ? "" : args[0].stringOr("");
            // Only the outcome "completed" pays; a call without arguments counts as an empty
            // outcome and pays nothing.
            if (outcome == "completed")
                if (auto credits = context->wallet()) credits->addCredits(kCoins, kVideoReward);
            // The payment comes first so that the refreshed coin label already includes the
            // reward.
            if (auto self = weak.lock()) {
                self->status_->setText("Video: " + outcome);
                self->showCoins();
            }
        });
        ads->showIncentivizedOffer(Value(result), Value(vxlibrary::kVXAdsIncentivizedInterstitialType));
    }

    void openBanners() {
        // One banner page at a time: further presses do nothing until the callback below clears
        // the pointer.
        if (bannerPage_) return;
        std::weak_ptr<AdsGallery> weak = std::static_pointer_cast<AdsGallery>(shared_from_this());
        bannerPage_ = showBannerPage(contextRef(), [weak] {
            if (auto self = weak.lock()) self->bannerPage_ = nullptr;
        });
    }

    void showCoins() {
        auto credits = context().wallet();
        // The cast drops any fraction, so 12.9 reads as 12. Without a wallet the label shows 0.
        coins_->setText("Coins: " +
                        std::to_string(static_cast<long long>(credits ? credits->getCredits(kCoins) : 0)));
    }

  private:
    platform::display::GroupRef root_;
    std::shared_ptr<Text> status_, coins_;
    std::vector<platform::Subscription> listeners_;
    std::shared_ptr<platform::Object> bannerPage_;
};

}  // namespace

bool showAdsGallery(platform::Runtime& runtime) {
    try {
        // Startup comes before the context is fetched and the page built. An exception from it is
        // logged and turned into false; the steps after the try block are not covered.
        zuu::startupThrough(runtime, "widget");
    } catch (const std::exception& e) {
        platform::log::error(e.what());
        return false;
    }
    auto gallery = std::make_shared<AdsGallery>(::Game::Context::of(runtime));
    gallery->build();
    // The button and listener callbacks hold the page only weakly, so it needs an owner beyond
    // this function's local pointer.
    vxlibrary::publish("adsGallery", Value(gallery));
    return true;
}

}  // namespace Galleries
