/*
 * Registers the scene for the wardrobe's item groups with a factory that makes a new
 * CatalogueGroupLevel over Catalogue::wardrobe() each time it runs; that class does the rest.
 */
#include "Screens/ScreenSkinGroup/ScreenSkinGroup.hpp"

#include "Screens/Catalogue/CatalogueGroupLevel.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/Scene.hpp"

namespace Screens::ScreenSkinGroup {

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, Catalogue::kSkinGroupFile, [context] {
        return std::make_shared<Catalogue::CatalogueGroupLevel>(context, Catalogue::wardrobe());
    });
}

}  // namespace Screens::ScreenSkinGroup
