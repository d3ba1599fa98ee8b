#include "Screens/ScreenSkinGroup/ScreenSkinGroup.hpp"

#include "Screens/Catalogue/CatalogueGroupLevel.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/Scene.hpp"

namespace Screens::ScreenSkinGroup {

void registerScene(platform::ModuleRegistry& registry) {
    platform::scenes::registerScene(registry, Catalogue::kSkinGroupFile, [] {
        return std::make_shared<Catalogue::CatalogueGroupLevel>(Catalogue::wardrobe());
    });
}

}  // namespace Screens::ScreenSkinGroup
