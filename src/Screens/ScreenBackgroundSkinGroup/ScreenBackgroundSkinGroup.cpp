#include "Screens/ScreenBackgroundSkinGroup/ScreenBackgroundSkinGroup.hpp"

#include "Screens/Catalogue/CatalogueGroupLevel.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/Scene.hpp"

namespace Screens::ScreenBackgroundSkinGroup {

void registerScene(platform::ModuleRegistry& registry) {
    platform::scenes::registerScene(registry, Catalogue::kBackgroundSkinGroupFile, [] {
        return std::make_shared<Catalogue::CatalogueGroupLevel>(Catalogue::decoration());
    });
}

}  // namespace Screens::ScreenBackgroundSkinGroup
