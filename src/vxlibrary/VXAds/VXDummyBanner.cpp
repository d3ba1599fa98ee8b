/*
 * Draws the placeholder strip as a display group under the stage root and reports success within
 * the same call. The group in view_ is the only state: a new show replaces it, a hide empties it,
 * and the destructor takes down whatever is left.
 */
#include "vxlibrary/VXAds/VXDummyBanner.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::TableRef;

VXDummyBanner::~VXDummyBanner() {
    if (view_) view_->removeSelf();
}

void VXDummyBanner::showBanner(double x, double y, std::optional<AnchorPoint> anchor, BannerResult result) {
    // With anchor (0.5, 1) at (160, 480), the strip's top-left corner becomes (160 - 160, 480 -
    // 50) = (0, 430) and its words are placed at (160, 455).
    if (anchor) {
        x -= anchor->dx * kWidth;
        y -= anchor->dy * kHeight;
    }
    if (view_) view_->removeSelf();
    // Weak, because this object holds the group whose strip carries the listener; a strong pointer
    // there could keep the module alive through its own view.
    std::weak_ptr<VXDummyBanner> weak = weak_from_this();
    view_ = platform::display::Group::create();
    view_->setName(kName);
    auto strip = platform::display::Rect::create(x, y, kWidth, kHeight);
    strip->setFillColor(128, 128, 128);
    strip
        ->addEventListener("touch",
                           [weak](const TableRef& e) {
                               if ((*e)["phase"].stringOr("") == "ended")
                                   if (auto self = weak.lock()) self->tapped();
                               return true;
                           })
        .release();
    view_->insert(strip);
    auto words = platform::display::Text::create("Dummy Banner Ad", "", 30);
    words->setFillColor(0, 0, 0);
    words->setPosition(x + kWidth / 2, y + kHeight / 2);
    view_->insert(words);
    platform::Runtime::current().stage().root()->insert(view_);
    // Reported last, so a callback that calls hideBanner finds the finished strip in view_ and can
    // remove it.
    if (result) result(true, kName);
}

void VXDummyBanner::hideBanner() {
    if (auto view = std::exchange(view_, nullptr)) view->removeSelf();
}

void VXDummyBanner::tapped() {
    auto& rt = platform::Runtime::current();
    rt.fakeSuspend();
    TableRef config = global("configVX").tableOr();
    const std::string site = config ? (*config)["makerSite"].stringOr("") : "";
    if (site.empty()) {
        platform::warn("VXDummyBanner", "showBanner", "no maker site set; nothing opened");
        return;
    }
    rt.services().links().openUrl(site);
}

}  // namespace vxlibrary
