/*
 * Drives the banner through the context's ads object: each button calls into the page, which
 * passes the order on, and a frame hook writes the rotator's state back as a line of text. The ads
 * object is asked for again at each use and may be null, in which case a tap does nothing to the
 * banner. The page lives as long as the caller keeps the pointer it gets, because the callbacks
 * hold it weakly. Leaving hides the banner and puts the period back to 30 seconds before the
 * caller's function runs.
 */
#include "Galleries/AdsGalleryBanners.hpp"

#include <string>
#include <vector>

#include "Galleries/WidgetGallery.hpp"
#include "platform/ContentArea.hpp"
#include "platform/Subscription.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXAds/VXBanner.hpp"

namespace Galleries {

using platform::Table;
using platform::display::Text;
using vxlibrary::AnchorPoint;
using vxlibrary::VXAds;

namespace {

struct Anchor {
    const char* name;
    AnchorPoint point;
};

constexpr Anchor kAnchors[] = {
    {"TL", VXAds::topLeft},    {"TC", VXAds::topCenter},    {"TR", VXAds::topRight},
    {"CL", VXAds::centerLeft}, {"C", VXAds::center},        {"CR", VXAds::centerRight},
    {"BL", VXAds::bottomLeft}, {"BC", VXAds::bottomCenter}, {"BR", VXAds::bottomRight},
};

class BannerPage : public platform::Object, public ::Game::WithContext {
  public:
    explicit BannerPage(::Game::ContextRef context) : WithContext(std::move(context)) {}
    std::string typeName() const override { return "adsGalleryBanners"; }

    // Needs an owning shared_ptr already in place, since it calls shared_from_this(); that is why
    // this work cannot move into the constructor.
    void build(std::function<void()> back) {
        back_ = std::move(back);
        root_ = newGalleryPage(context(), "adsGalleryBanners", 226, 236, 244);
        std::weak_ptr<BannerPage> weak = std::static_pointer_cast<BannerPage>(shared_from_this());
        // Wraps a member function as a tap handler. The weak pointer avoids a cycle, as the page
        // owns the buttons through root_.
        auto on = [weak](void (BannerPage::*action)()) {
            return [weak, action] {
                if (auto self = weak.lock()) ((*self).*action)();
            };
        };
        // Clear of the three bands a banner covers (top, middle, bottom).
        root_->insert(widgetGalleryButton(context(), "bannerShow", "Show", 70, 80, on(&BannerPage::show), 9));
        root_->insert(
            widgetGalleryButton(context(), "bannerHide", "Hide", 160, 80, on(&BannerPage::hide), 9));
        root_->insert(
            widgetGalleryButton(context(), "bannerBack", "Back", 250, 80, on(&BannerPage::leave), 9));
        cycleButton_ = widgetGalleryButton(context(), "bannerCycle", "Cycle: 5 s", 160, 140,
                                           on(&BannerPage::toggleCycling), 9);
        root_->insert(cycleButton_);
        for (int i = 0; i < 9; ++i) {
            const Anchor& a = kAnchors[i];
            // Rows of three: index 7 gives x = 70 + 1 * 90 = 160 and y = 290 + 2 * 45 = 380, the
            // middle of the last row, where BC belongs.
            const double x = 70 + (i % 3) * 90, y = 290 + (i / 3) * 45;
            const int index = i;
            root_->insert(widgetGalleryButton(
                context(), std::string("anchor") + a.name, a.name, x, y,
                [weak, index] {
                    if (auto self = weak.lock()) self->anchorAt(index);
                },
                9));
        }
        status_ = Text::create("", "", 10);
        status_->setFillColor(40, 40, 60);
        status_->setPosition(160, 185);
        root_->insert(status_);
        anchorAt(7);  // bottom centre
        frame_ = context().addFrameHook([weak] {
            if (auto self = weak.lock()) self->showStatus();
        });
    }

    void close() {
        frame_.reset();
        // Hidden before setCycling(false), which would show again a banner it still found up.
        if (auto ads = context().ads()) ads->hideBanner();
        setCycling(false);
        if (root_) root_->removeSelf();
        root_ = nullptr;
    }

  private:
    void show() {
        if (auto ads = context().ads()) ads->showBanner();
    }
    void hide() {
        if (auto ads = context().ads()) ads->hideBanner();
    }
    void leave() {
        // Both copies outlive close() and the call: back() may drop the caller's last pointer to
        // this page, and with it back_.
        auto back = back_;
        auto self = shared_from_this();
        close();
        if (back) back();
    }

    // The anchor's own point of the visible screen, so the banner lies inside it.
    void anchorAt(int index) {
        auto ads = context().ads();
        if (!ads) return;
        const auto& area = context().contentArea();
        const AnchorPoint p = kAnchors[index].point;
        anchor_ = kAnchors[index].name;
        ads->setBannerAnchorPoint(p);
        // dx and dy act as fractions of the visible size: on a screen 320 wide from 0, a dx of 0.5
        // gives x = 160.
        ads->setBannerPosition(area.screenOriginX() + p.dx * area.visibleWidth(),
                               area.screenOriginY() + p.dy * area.visibleHeight());
    }

    void toggleCycling() { setCycling(!fast_); }
    void setCycling(bool fast) {
        fast_ = fast;
        // The label names the period the next tap will choose, not the one in force.
        if (cycleButton_) cycleButton_->setLabel(fast ? "Cycle: 30 s" : "Cycle: 5 s");
        auto ads = context().ads();
        if (!ads) return;
        ads->bannerRotator().setConfiguration(
            Table::record({{"cyclingPeriod", fast ? kFastCyclingSeconds : 30.0}}));
        // The period counts from a banner's arrival: shown again, the shown one takes it at once.
        if (ads->showingBanner()) {
            ads->hideBanner();
            ads->showBanner();
        }
    }

    void showStatus() {
        auto ads = context().ads();
        // Null when there are no ads or the rotator is of another type; the line then shows the
        // anchor alone.
        auto* banner = ads ? dynamic_cast<vxlibrary::VXBanner*>(&ads->bannerRotator()) : nullptr;
        std::string line = "Anchor " + anchor_;
        if (banner) {
            line += banner->bannerUp() ? "  shown: " + banner->currentNetwork() : "  hidden";
            line += "  every " + std::to_string(static_cast<int>(banner->cyclingPeriod())) + " s";
        }
        // Runs with the frame hook, so the text is set just when it differs from the last one.
        if (line != shown_) status_->setText(shown_ = line);
    }

    std::function<void()> back_;
    platform::display::GroupRef root_;
    std::shared_ptr<platform::widget::Button> cycleButton_;
    std::shared_ptr<Text> status_;
    std::string anchor_, shown_;
    bool fast_ = false;
    platform::Subscription frame_;
};

}  // namespace

std::shared_ptr<platform::Object> showBannerPage(const ::Game::ContextRef& context,
                                                 std::function<void()> back) {
    auto page = std::make_shared<BannerPage>(context);
    page->build(std::move(back));
    return page;
}

}  // namespace Galleries
