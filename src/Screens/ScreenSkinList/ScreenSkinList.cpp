/*
 * Registers the scene for the wardrobe's items with a factory that makes a new CatalogueItemList
 * over Catalogue::wardrobe() each time it runs; that class does the rest.
 */
#include "Screens/ScreenSkinList/ScreenSkinList.hpp"

#include "Screens/Catalogue/CatalogueItemList.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/Scene.hpp"

namespace Screens::ScreenSkinList {

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, Catalogue::kSkinListFile, [context] {
        return std::make_shared<Catalogue::CatalogueItemList>(context, Catalogue::wardrobe());
    });
}

}  // namespace Screens::ScreenSkinList
