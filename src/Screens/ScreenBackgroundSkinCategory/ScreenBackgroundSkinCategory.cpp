#include "Screens/ScreenBackgroundSkinCategory/ScreenBackgroundSkinCategory.hpp"

#include "Screens/Catalogue/CatalogueCategoryLevel.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/Scene.hpp"

namespace Screens::ScreenBackgroundSkinCategory {

void registerScene(platform::ModuleRegistry& registry) {
    platform::scenes::registerScene(registry, Catalogue::kBackgroundSkinCategoryFile, [] {
        return std::make_shared<Catalogue::CatalogueCategoryLevel>(Catalogue::decoration());
    });
}

}  // namespace Screens::ScreenBackgroundSkinCategory
