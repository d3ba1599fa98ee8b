#include "Screens/Screens.hpp"

#include "Screens/RoomFrame.hpp"
#include "Screens/ScreenRoom1/ScreenRoom1.hpp"
#include "Screens/ScreenRoom2/ScreenRoom2.hpp"
#include "Screens/ScreenRoom3/ScreenRoom3.hpp"
#include "platform/ModuleRegistry.hpp"

namespace Screens {

// One line per screen, kept in name order.
void registerScreens(platform::ModuleRegistry& registry) {
    ScreenRoom1::ScreenRoom1::registerScreen(registry);
    ScreenRoom2::ScreenRoom2::registerScreen(registry);
    ScreenRoom3::ScreenRoom3::registerScreen(registry);
    RoomFrame::registerPlainRoom(registry, 4);  // the bathroom's own controls come with its screen
    RoomFrame::registerPlainRoom(registry, 5);  // the laboratory's own controls come with its screen
}

}  // namespace Screens
