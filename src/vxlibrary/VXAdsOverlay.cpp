/*
 * Puts a full-screen advert over the game as a scene and takes it away again. createScene builds
 * what lies in the view, enterScene hooks the back key and then asks for the advert, and exitScene
 * undoes both. The button and the back key share one closing path, closeReleased. The scene's own
 * state is the back key function, kept so that the listener added on entry can be removed on exit.
 */
#include "vxlibrary/VXAdsOverlay.hpp"

#include <memory>

#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXDevices.hpp"
#include "vxlibrary/VXScreenDimensions.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kCloseButtonFile = "VXClose_button.png";

std::shared_ptr<VXAds> ads() {
    return requireGlobalObject<VXAds>(VXAds::kGlobal);
}

}  // namespace

void VXAdsOverlay::createScene(const TableRef&) {
    auto& rt = platform::Runtime::current();
    const auto d = VXScreenDimensions::compute(rt.contentArea(), desktopDeviceFacts().model);
    auto dim = platform::display::Rect::create(d.screenLeft, d.screenTop, d.screenWidth, d.screenHeight);
    dim->setName("adsOverlayDim");
    dim->setFillColor(0, 0, 0, kDimAlpha);
    view()->insert(dim);

    // The game's library assets folder: configVX has no other folder for the library's pictures.
    TableRef config = global("configVX").tableOr();
    // The file name is appended with no separator, so a configured libAssetsFolder has to end with
    // a slash.
    const std::string file =
        (config ? (*config)["libAssetsFolder"].stringOr("vxlibrary/VXAssets/") : "vxlibrary/VXAssets/") +
        kCloseButtonFile;
    auto button = platform::widget::Button::create(Table::record({
        {"id", kCloseButtonId},
        {"defaultFile", file},
        {"overFile", file},
        {"width", kCloseSide},
        {"height", kCloseSide},
        {"emboss", true},
    }));
    button->setName(kCloseButtonId);
    // Half the side plus the inset is 13 + 5 = 18, so the point lies 18 units in from the right
    // and bottom edges; taken as the button's centre, it leaves a gap of 5.
    button->setPosition(d.screenRight - kCloseSide / 2 - kCloseInset,
                        d.screenBottom - kCloseSide / 2 - kCloseInset);
    // The view holds the button and the button holds this handler, so a strong pointer here could
    // keep the scene alive through its own view.
    std::weak_ptr<VXAdsOverlay> weak = std::static_pointer_cast<VXAdsOverlay>(shared_from_this());
    button->setHandler("release", [weak](const TableRef&) {
        if (auto self = weak.lock()) self->closeReleased();
    });
    view()->insert(button);
}

void VXAdsOverlay::enterScene(const TableRef&) {
    if (auto keys = global("VXBackKeyListeners").asObjectOf<VXBackKeyListeners>()) {
        std::weak_ptr<VXAdsOverlay> weak = std::static_pointer_cast<VXAdsOverlay>(shared_from_this());
        // Answers true even when the scene has already gone and nothing was closed.
        backKey_ = platform::makeFunction([weak](const platform::Values&) {
            if (auto self = weak.lock()) self->closeReleased();
            return Value(true);
        });
        keys->addBackKeyListener(backKey_);
    }
    ads()->showFullWebView(Table::record(
        {{"frame", Table::record({{"x", 0.0}, {"y", 0.0}, {"width", kFrameSide}, {"height", kFrameSide}})}}));
}

void VXAdsOverlay::exitScene(const TableRef&) {
    // backKey_ is null when no listener module was there on entry; then there is nothing to
    // remove.
    if (backKey_)
        if (auto keys = global("VXBackKeyListeners").asObjectOf<VXBackKeyListeners>())
            keys->removeBackKeyListener(backKey_);
    backKey_.reset();
    // However the overlay goes, its advert goes first.
    if (auto manager = VXAds::current()) manager->hideFull();
}

void VXAdsOverlay::closeReleased() {
    ads()->hideFull();
    platform::Runtime::current().scenes().hideOverlay();
}

void registerAdsOverlay(platform::ModuleRegistry& modules) {
    platform::scenes::registerScene(modules, VXAdsOverlay::kPath,
                                    [] { return std::make_shared<VXAdsOverlay>(); });
}

}  // namespace vxlibrary
