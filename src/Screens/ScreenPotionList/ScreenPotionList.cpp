/*
 * Supplies the settings that turn the shared food list into the potion shop, and registers the
 * scene under kSceneFile.
 */
#include "Screens/ScreenPotionList/ScreenPotionList.hpp"

#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/SceneManager.hpp"

namespace Screens::ScreenPotionList {

const ScreenFoodList::Variant& potionVariant() {
    // Built once, on the first call, and then shared, so the reference stays good for each list
    // made later.
    static const ScreenFoodList::Variant v{"ScreenPotionList",
                                           ScreenFoodList::RowLook{12, platform::Value(9), false},
                                           "kSFXButtonUnlock",
                                           "kActionPurchaseItem",
                                           nullptr,
                                           /*backButton*/ false,
                                           /*backKeyBeforeEnter*/ true};
    return v;
}

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    // The lambda copies the ContextRef because the parameter is only a reference.
    platform::scenes::registerScene(registry, kSceneFile,
                                    [context] { return std::make_shared<ScreenPotionList>(context); });
}

}  // namespace Screens::ScreenPotionList
