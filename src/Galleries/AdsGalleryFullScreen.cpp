/*
 * Holds two tap handlers and the function that adds their buttons to a page. The overlay goes
 * through the scene manager, while the full-screen advert is loaded as a library module and set up
 * at the tap if it is not ready yet.
 */
#include "Galleries/AdsGalleryFullScreen.hpp"

#include <string>

#include "Galleries/WidgetGallery.hpp"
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

void showOverlay(const ::Game::Context& context) {
    auto& scenes = context.scenes();
    // A second tap while an overlay is up does nothing.
    if (!scenes.overlayName().empty()) return;
    scenes.showOverlay(vxlibrary::VXAdsOverlay::kPath, Table::record({{"effect", "fade"}, {"time", 300.0}}));
}

void showFullAd(const ::Game::Context& context) {
    auto fullAd = vxlibrary::require("vxlibrary.VXFullAd").asObjectOf<vxlibrary::VXFullAd>();
    if (!fullAd) return;
    if (!fullAd->ready()) {
        TableRef config = context.constant("configVX").tableOr();
        const std::string site = config ? (*config)["makerSite"].stringOr("") : "";
        // Published before init(), so that the configuration is in place when it runs; without
        // configVX the url is empty.
        vxlibrary::publish(
            "configVXFullAd",
            Table::record({{"androidDefault", Table::record({{"img", kFullAdHouseArt}, {"url", site}})}}));
        fullAd->init("");
    }
    fullAd->showFullAd();
}

}  // namespace

void addFullScreenAdverts(const ::Game::ContextRef& context, const platform::display::GroupRef& root,
                          double y) {
    root->insert(widgetGalleryButton(
        *context, "adsOverlay", "Overlay", 85, y, [context] { showOverlay(*context); }, 9));
    root->insert(widgetGalleryButton(
        *context, "fullAd", "Full-screen", 235, y, [context] { showFullAd(*context); }, 9));
    // The scenes' layer sits at the bottom of the stage; the page goes beneath it.
    (void)context->scenes().layer();
    // Index 0 is the bottom of the stage: the page goes under what is there by now, the scenes'
    // layer included.
    context->stage().root()->insert(0, root);
}

}  // namespace Galleries
