#include "Screens/Screens.hpp"

#include "Screens/RoomFrame.hpp"
#include "Screens/ScreenRoom2/ScreenRoom2.hpp"
#include "Screens/ScreenRoom3/ScreenRoom3.hpp"
#include "Screens/ScreenRoom4/ScreenRoom4.hpp"
#include "Screens/ScreenRoom5/ScreenRoom5.hpp"
#include "platform/ModuleRegistry.hpp"

namespace Screens {

// One line per screen, kept in name order.
void registerScreens(platform::ModuleRegistry& registry) {
    RoomFrame::registerPlainRoom(registry, 1);  // the game room's own controls come with its screen
    ScreenRoom2::ScreenRoom2::registerScreen(registry);
    ScreenRoom3::ScreenRoom3::registerScreen(registry);
    ScreenRoom4::ScreenRoom4::registerScreen(registry);
    ScreenRoom5::ScreenRoom5::registerScreen(registry);
}

}  // namespace Screens
