/*
 * Stands in for an ad kit by queueing a refusal for each banner or advert asked for. Both create
 * methods put their listener in pending_ through notAvailable, and poll later sends the answer. A
 * banner and its queued entry share one flag, which is how a release cancels an answer still
 * waiting.
 */
#include "platform/services/AdKit.hpp"

#include <utility>

#include "platform/LibraryError.hpp"

namespace platform::services {

namespace {

class DesktopBanner : public AdKitBanner {
  public:
    explicit DesktopBanner(std::shared_ptr<bool> released) : released_(std::move(released)) {}
    void release() override { *released_ = true; }

  private:
    std::shared_ptr<bool> released_;
};

class DesktopFullscreen : public AdKitFullscreen {
  public:
    void show() override {}  // nothing ever loads
};

}  // namespace

void DesktopAdKit::notAvailable(AdKitListener listener, const std::shared_ptr<bool>& released) {
    if (!said_) {
        said_ = true;
        warn("AdKit", "request", "the ad network's kit is not available on this platform");
    }
    pending_.push_back({std::move(listener), released});
}

void DesktopAdKit::startSession(const PlatformKeyed&) {}

std::shared_ptr<AdKitBanner> DesktopAdKit::createBanner(double, double, double, double,
                                                        AdKitListener listener) {
    auto released = std::make_shared<bool>(false);
    notAvailable(std::move(listener), released);
    return std::make_shared<DesktopBanner>(released);
}

std::shared_ptr<AdKitFullscreen> DesktopAdKit::createFullscreen(AdKitListener listener,
                                                                const PlatformKeyed&) {
    // A full-screen advert has no release, so this flag stays false and never holds the answer
    // back.
    notAvailable(std::move(listener), std::make_shared<bool>(false));
    return std::make_shared<DesktopFullscreen>();
}

void DesktopAdKit::poll() {
    // Listeners may ask for more; those answer on the frame after.
    auto due = std::exchange(pending_, {});
    // The flag is read just before each call, so a banner released by an earlier listener in this
    // same pass stays silent too.
    for (auto& p : due)
        if (p.listener && !*p.released) p.listener("adNotReceived");
}

}  // namespace platform::services
