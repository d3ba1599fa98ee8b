#include "Screens/Screens.hpp"

#include "platform/ModuleRegistry.hpp"

namespace Screens {

// One line per screen, kept in name order.
void registerScreens(platform::ModuleRegistry& registry) {
    (void)registry;
}

}  // namespace Screens
