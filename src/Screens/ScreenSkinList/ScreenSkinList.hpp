#pragma once

// The wardrobe's item list: try on, buy and wear the items of one group on the pet.

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenSkinList {

void registerScene(platform::ModuleRegistry& registry);

}  // namespace Screens::ScreenSkinList
