#include "Galleries/AdsGalleryFullScreen.hpp"

#include <string>

#include "Galleries/WidgetGallery.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAdsOverlay.hpp"
#include "vxlibrary/VXFullAd.hpp"
#include "vxlibrary/VXRequire.hpp"

namespace Galleries {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

void showOverlay() {
    auto& scenes = platform::Runtime::current().scenes();
    if (!scenes.overlayName().empty()) return;
    scenes.showOverlay(vxlibrary::VXAdsOverlay::kPath, Table::record({{"effect", "fade"}, {"time", 300.0}}));
}

void showFullAd() {
    auto fullAd = vxlibrary::require("vxlibrary.VXFullAd").asObjectOf<vxlibrary::VXFullAd>();
    if (!fullAd) return;
    if (!fullAd->ready()) {
        TableRef config = vxlibrary::global("configVX").tableOr();
        const std::string site = config ? (*config)["makerSite"].stringOr("") : "";
        vxlibrary::publish(
            "configVXFullAd",
            Table::record({{"androidDefault", Table::record({{"img", kFullAdHouseArt}, {"url", site}})}}));
        fullAd->init("");
    }
    fullAd->showFullAd();
}

}  // namespace

void addFullScreenAdverts(platform::Runtime& runtime, const platform::display::GroupRef& root, double y) {
    root->insert(widgetGalleryButton(
        "adsOverlay", "Overlay", 85, y, [] { showOverlay(); }, 9));
    root->insert(widgetGalleryButton(
        "fullAd", "Full-screen", 235, y, [] { showFullAd(); }, 9));
    // The scenes' layer sits at the bottom of the stage; the page goes beneath it.
    (void)runtime.scenes().layer();
    runtime.stage().root()->insert(0, root);
}

}  // namespace Galleries
