#include "Screens/Screens.hpp"

#include "Screens/ScreenLevelUp/ScreenLevelUp.hpp"
#include "Screens/ScreenMenu/ScreenMenu.hpp"
#include "Screens/ScreenSettings/ScreenSettings.hpp"
#include "Screens/ScreenTutorial/ScreenTutorial.hpp"
#include "platform/ModuleRegistry.hpp"

namespace Screens {

// One line per screen, kept in name order.
void registerScreens(platform::ModuleRegistry& registry) {
    ScreenLevelUp::registerScene(registry);
    ScreenMenu::registerScene(registry);
    ScreenSettings::registerScene(registry);
    ScreenTutorial::registerScene(registry);
}

}  // namespace Screens
