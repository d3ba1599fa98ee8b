#include "Screens/ScreenBackgroundSkinList/ScreenBackgroundSkinList.hpp"

#include "Screens/Catalogue/CatalogueItemList.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/Scene.hpp"

namespace Screens::ScreenBackgroundSkinList {

void registerScene(platform::ModuleRegistry& registry) {
    platform::scenes::registerScene(registry, Catalogue::kBackgroundSkinListFile, [] {
        return std::make_shared<Catalogue::CatalogueItemList>(Catalogue::decoration());
    });
}

}  // namespace Screens::ScreenBackgroundSkinList
