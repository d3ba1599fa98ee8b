#include "Screens/Screens.hpp"

#include "Screens/ScreenGift/ScreenGift.hpp"
#include "Screens/ScreenIdentification/ScreenIdentification.hpp"
#include "Screens/ScreenPicture/ScreenPicture.hpp"
#include "platform/ModuleRegistry.hpp"

namespace Screens {

// One line per screen, kept in name order.
void registerScreens(platform::ModuleRegistry& registry) {
    ScreenGift::ScreenGift::registerScene(registry);
    ScreenIdentification::ScreenIdentification::registerScene(registry);
    ScreenPicture::ScreenPicture::registerScene(registry);
}

}  // namespace Screens
