#include "Screens/Screens.hpp"

#include "Screens/RoomFrame.hpp"
#include "Screens/ScreenRoom4/ScreenRoom4.hpp"
#include "Screens/ScreenRoom5/ScreenRoom5.hpp"
#include "platform/ModuleRegistry.hpp"

namespace Screens {

// One line per screen, kept in name order.
void registerScreens(platform::ModuleRegistry& registry) {
    RoomFrame::registerPlainRoom(registry, 1);  // the game room's own controls come with its screen
    RoomFrame::registerPlainRoom(registry, 2);
    RoomFrame::registerPlainRoom(registry, 3);
    ScreenRoom4::ScreenRoom4::registerScreen(registry);
    ScreenRoom5::ScreenRoom5::registerScreen(registry);
}

}  // namespace Screens
