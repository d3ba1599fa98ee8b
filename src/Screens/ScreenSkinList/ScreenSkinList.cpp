#include "Screens/ScreenSkinList/ScreenSkinList.hpp"

#include "Screens/Catalogue/CatalogueItemList.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/Scene.hpp"

namespace Screens::ScreenSkinList {

void registerScene(platform::ModuleRegistry& registry) {
    platform::scenes::registerScene(registry, Catalogue::kSkinListFile, [] {
        return std::make_shared<Catalogue::CatalogueItemList>(Catalogue::wardrobe());
    });
}

}  // namespace Screens::ScreenSkinList
