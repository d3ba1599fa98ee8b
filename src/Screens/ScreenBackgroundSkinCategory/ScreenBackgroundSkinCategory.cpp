/*
 * Registers a scene under the catalogue's background category file name; whenever the factory
 * runs, it makes a new CatalogueCategoryLevel from the captured context and the decoration
 * catalogue.
 */
#include "Screens/ScreenBackgroundSkinCategory/ScreenBackgroundSkinCategory.hpp"

#include "Screens/Catalogue/CatalogueCategoryLevel.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/Scene.hpp"

namespace Screens::ScreenBackgroundSkinCategory {

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, Catalogue::kBackgroundSkinCategoryFile, [context] {
        return std::make_shared<Catalogue::CatalogueCategoryLevel>(context, Catalogue::decoration());
    });
}

}  // namespace Screens::ScreenBackgroundSkinCategory
