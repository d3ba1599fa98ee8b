/*
 * Ties the background group scene file to a factory that makes a CatalogueGroupLevel for the
 * decoration catalogue, holding its own copy of the context reference for later calls.
 */
#include "Screens/ScreenBackgroundSkinGroup/ScreenBackgroundSkinGroup.hpp"

#include "Screens/Catalogue/CatalogueGroupLevel.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/Scene.hpp"

namespace Screens::ScreenBackgroundSkinGroup {

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, Catalogue::kBackgroundSkinGroupFile, [context] {
        return std::make_shared<Catalogue::CatalogueGroupLevel>(context, Catalogue::decoration());
    });
}

}  // namespace Screens::ScreenBackgroundSkinGroup
