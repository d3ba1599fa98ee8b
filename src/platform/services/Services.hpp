/*
 * Owns one object per phone service and hands it out by reference, so callers depend on the
 * interface and not on the implementation behind it. The constructor fills the slots from the
 * options and the clock, a setter replaces a single slot, and poll() forwards to some of them. The
 * getters and poll() dereference without a check, so a slot must hold an object whenever it is
 * used.
 */
#pragma once

// The phone services of the platform, each behind a small interface. The runtime starts with the
// desktop stand-ins; a test swaps in its own with the setters. poll() delivers their late answers
// on the main loop (the runtime calls it every frame).

#include <filesystem>
#include <memory>

#include "platform/services/AdKit.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/AppRating.hpp"
#include "platform/services/DeviceInfo.hpp"
#include "platform/services/GameNetwork.hpp"
#include "platform/services/LinkOpener.hpp"
#include "platform/services/LocalNotifications.hpp"
#include "platform/services/Mail.hpp"
#include "platform/services/NativePlugins.hpp"
#include "platform/services/PhotoAlbum.hpp"
#include "platform/services/PushNotifications.hpp"
#include "platform/services/SocialNetwork.hpp"

namespace platform::services {

struct ServicesOptions {
    // Passed to the local notifications, the analytics and the game network.
    std::filesystem::path documentsFolder;
    std::filesystem::path picturesFolder;  // empty: Files::defaultPicturesFolder()
    bool openLinks = false;                // --open-links
};

class Services {
  public:
    // The clock must outlive this object, because DesktopMail keeps a reference to it.
    Services(const ServicesOptions& options, const Clock& clock);

    // A reference from these getters lasts only until the matching setter runs, so fetch it again
    // after a swap.
    LocalNotifications& notifications() { return *notifications_; }
    Analytics& analytics() { return *analytics_; }
    NativePlugins& plugins() { return *plugins_; }
    SocialNetwork& socialNetwork() { return *social_; }
    GameNetwork& gameNetwork() { return *gameNetwork_; }
    PhotoAlbum& photoAlbum() { return *photoAlbum_; }
    Mail& mail() { return *mail_; }
    LinkOpener& links() { return *links_; }
    DeviceInfo& device() { return *device_; }
    AppRating& rating() { return *rating_; }
    AdKit& adKit() { return *adKit_; }
    PushNotifications& push() { return *push_; }

    // These setters destroy the service held before, with anything it still had queued, and must
    // not be given null.
    void setNotifications(std::unique_ptr<LocalNotifications> s) { notifications_ = std::move(s); }
    void setAnalytics(std::unique_ptr<Analytics> s) { analytics_ = std::move(s); }
    void setPlugins(std::unique_ptr<NativePlugins> s) { plugins_ = std::move(s); }
    void setSocialNetwork(std::unique_ptr<SocialNetwork> s) { social_ = std::move(s); }
    void setGameNetwork(std::unique_ptr<GameNetwork> s) { gameNetwork_ = std::move(s); }
    void setPhotoAlbum(std::unique_ptr<PhotoAlbum> s) { photoAlbum_ = std::move(s); }
    void setMail(std::unique_ptr<Mail> s) { mail_ = std::move(s); }
    void setLinks(std::unique_ptr<LinkOpener> s) { links_ = std::move(s); }
    void setDevice(std::unique_ptr<DeviceInfo> s) { device_ = std::move(s); }
    void setRating(std::unique_ptr<AppRating> s) { rating_ = std::move(s); }
    void setAdKit(std::unique_ptr<AdKit> s) { adKit_ = std::move(s); }
    void setPush(std::unique_ptr<PushNotifications> s) { push_ = std::move(s); }

    void poll();

  private:
    std::unique_ptr<LocalNotifications> notifications_;
    std::unique_ptr<Analytics> analytics_;
    std::unique_ptr<NativePlugins> plugins_;
    std::unique_ptr<SocialNetwork> social_;
    std::unique_ptr<GameNetwork> gameNetwork_;
    std::unique_ptr<PhotoAlbum> photoAlbum_;
    std::unique_ptr<Mail> mail_;
    std::unique_ptr<LinkOpener> links_;
    std::unique_ptr<DeviceInfo> device_;
    std::unique_ptr<AppRating> rating_;
    // Made here because the constructor's body does not assign it; without this initializer poll()
    // would dereference null.
    std::unique_ptr<AdKit> adKit_ = std::make_unique<DesktopAdKit>();
    std::unique_ptr<PushNotifications> push_;
};

}  // namespace platform::services
