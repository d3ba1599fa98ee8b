/*
 * Registers the scene for the wardrobe's categories with a factory that makes a new
 * CatalogueCategoryLevel over Catalogue::wardrobe() each time it runs; that class does the rest.
 */
#include "Screens/ScreenSkinCategory/ScreenSkinCategory.hpp"

#include "Screens/Catalogue/CatalogueCategoryLevel.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/Scene.hpp"

namespace Screens::ScreenSkinCategory {

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, Catalogue::kSkinCategoryFile, [context] {
        return std::make_shared<Catalogue::CatalogueCategoryLevel>(context, Catalogue::wardrobe());
    });
}

}  // namespace Screens::ScreenSkinCategory
