/*
 * Builds the desktop implementation of the services and forwards poll() to the five that are
 * polled.
 */
#include "platform/services/Services.hpp"

#include "platform/Files.hpp"
#include "platform/services/LocalGameNetwork.hpp"

namespace platform::services {

Services::Services(const ServicesOptions& options, const Clock& clock) {
    // Goes to both the photo album and the mail composer, so their files share one folder.
    const auto pictures =
        options.picturesFolder.empty() ? Files::defaultPicturesFolder() : options.picturesFolder;
    notifications_ = std::make_unique<DesktopLocalNotifications>(options.documentsFolder, clock);
    analytics_ = std::make_unique<DesktopAnalytics>(options.documentsFolder, clock);
    plugins_ = std::make_unique<DesktopNativePlugins>();
    social_ = std::make_unique<DesktopSocialNetwork>();
    gameNetwork_ = std::make_unique<LocalGameNetwork>(options.documentsFolder, clock);
    photoAlbum_ = std::make_unique<DesktopPhotoAlbum>(pictures);
    mail_ = std::make_unique<DesktopMail>(pictures, clock);
    links_ = std::make_unique<DesktopLinkOpener>(options.openLinks);
    device_ = std::make_unique<DesktopDeviceInfo>();
    // The rating service receives this object while push_ is still null, so its constructor must
    // not use push(). The slots filled above are ready by now.
    rating_ = std::make_unique<DesktopAppRating>(*this);
    push_ = std::make_unique<DesktopPushNotifications>();
}

void Services::poll() {
    social_->poll();
    gameNetwork_->poll();
    links_->poll();
    adKit_->poll();
    push_->poll();
}

}  // namespace platform::services
