#pragma once

// One ad network's software kit, which runs inside the app and serves banners and full-screen
// adverts. The library reaches it only through these operations. A kit's listeners hear events by
// type: "adReceived", "adNotReceived", and for a full-screen advert also "adDisplayed",
// "adClicked" and "adClosed"; they are called on the main loop (from poll), never inside a call.
//
// The desktop has no such kit: DesktopAdKit says so once and answers every banner and advert with
// "adNotReceived" on the next frame.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform::services {

// Values keyed by platform name ("Android", "iPhone OS").
using PlatformKeyed = std::map<std::string, std::string>;
using AdKitListener = std::function<void(const std::string& type)>;

class AdKitBanner {
  public:
    virtual ~AdKitBanner() = default;
    // The banner disappears; its listener hears nothing more.
    virtual void release() = 0;
};

class AdKitFullscreen {
  public:
    virtual ~AdKitFullscreen() = default;
    // Appears at once when loaded, else as soon as it is.
    virtual void show() = 0;
};

class AdKit {
  public:
    virtual ~AdKit() = default;
    virtual void startSession(const PlatformKeyed& applicationIds) = 0;
    // The mode that delivers test adverts.
    virtual void setTestingMode() = 0;
    // Loads and appears by itself, centred on (x, y), in content units.
    virtual std::shared_ptr<AdKitBanner> createBanner(double centreX, double centreY, double width,
                                                      double height, AdKitListener listener) = 0;
    // Starts loading at once and stays hidden until shown. An empty placement: the kit's default.
    virtual std::shared_ptr<AdKitFullscreen> createFullscreen(AdKitListener listener,
                                                              const PlatformKeyed& placement) = 0;
    virtual void poll() {}
};

class DesktopAdKit : public AdKit {
  public:
    void startSession(const PlatformKeyed& applicationIds) override;
    void setTestingMode() override {}
    std::shared_ptr<AdKitBanner> createBanner(double centreX, double centreY, double width, double height,
                                              AdKitListener listener) override;
    std::shared_ptr<AdKitFullscreen> createFullscreen(AdKitListener listener,
                                                      const PlatformKeyed& placement) override;
    void poll() override;

  private:
    void notAvailable(AdKitListener listener, const std::shared_ptr<bool>& released);
    bool said_ = false;
    struct Pending {
        AdKitListener listener;
        std::shared_ptr<bool> released;
    };
    std::vector<Pending> pending_;
};

}  // namespace platform::services
