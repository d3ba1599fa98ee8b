#pragma once

// The advert overlay: a scene of the scene manager, opened as an overlay by its path
// "vxlibrary.VXAdsOverlay". It dims the whole visible screen (the letterbox too), asks VXAds for its
// full-screen web advert in the square at the content area's top-left corner when it enters, and
// offers a close button ("adsOverlayCloseBtn") in the bottom-right corner, whose release hides the
// advert and then the overlay; the back key (through VXBackKeyListeners, when it is loaded) does
// the same. The advert goes however the overlay goes (a hideOverlay from elsewhere, a scene change
// that purges it), so it never stays on the screen after the overlay.

#include <string>

#include "platform/scenes/Scene.hpp"

namespace platform {
class ModuleRegistry;
}

namespace vxlibrary {

class VXAdsOverlay : public platform::scenes::Scene {
  public:
    static constexpr const char* kPath = "vxlibrary.VXAdsOverlay";
    static constexpr const char* kCloseButtonId = "adsOverlayCloseBtn";
    static constexpr double kDimAlpha = 190;
    static constexpr double kCloseSide = 26;
    static constexpr double kCloseInset = 5;
    static constexpr double kFrameSide = 320;

    std::string typeName() const override { return "VXAdsOverlay"; }
    void createScene(const platform::TableRef& event) override;
    void enterScene(const platform::TableRef& event) override;
    void exitScene(const platform::TableRef& event) override;

  private:
    void closeReleased();
    platform::FunctionRef backKey_;
};

// Registers the scene module under kPath.
void registerAdsOverlay(platform::ModuleRegistry& modules);

}  // namespace vxlibrary
