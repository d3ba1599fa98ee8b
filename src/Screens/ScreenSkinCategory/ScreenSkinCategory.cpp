#include "Screens/ScreenSkinCategory/ScreenSkinCategory.hpp"

#include "Screens/Catalogue/CatalogueCategoryLevel.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/Scene.hpp"

namespace Screens::ScreenSkinCategory {

void registerScene(platform::ModuleRegistry& registry) {
    platform::scenes::registerScene(registry, Catalogue::kSkinCategoryFile, [] {
        return std::make_shared<Catalogue::CatalogueCategoryLevel>(Catalogue::wardrobe());
    });
}

}  // namespace Screens::ScreenSkinCategory
