/*
 * Makes the background item list available as a scene: the registered factory builds a shared
 * CatalogueItemList over the decoration catalogue, using the context reference it captured by
 * value.
 */
#include "Screens/ScreenBackgroundSkinList/ScreenBackgroundSkinList.hpp"

#include "Screens/Catalogue/CatalogueItemList.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/Scene.hpp"

namespace Screens::ScreenBackgroundSkinList {

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, Catalogue::kBackgroundSkinListFile, [context] {
        return std::make_shared<Catalogue::CatalogueItemList>(context, Catalogue::decoration());
    });
}

}  // namespace Screens::ScreenBackgroundSkinList
