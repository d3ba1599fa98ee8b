#pragma once

// The bathroom's shop: the food list's rows for the potions, in the potion document's order, with
// the picture further in, the description in place of the stat lines where there is one, its own
// unlock sound, kActionPurchaseItem for a purchase and no action for an unlock. It has no back
// button: the close button and the back key close it.

#include "Game/Context.hpp"
#include "Screens/ScreenFoodList/ScreenFoodList.hpp"

namespace platform {
class ModuleRegistry;
}

namespace Screens::ScreenPotionList {

inline constexpr const char* kSceneFile = "Screens.ScreenPotionList.ScreenPotionList";

const ScreenFoodList::Variant& potionVariant();

class ScreenPotionList : public ScreenFoodList::ScreenFoodList {
  public:
    explicit ScreenPotionList(::Game::ContextRef context)
        : ScreenFoodList(std::move(context), potionVariant()) {}
};

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

}  // namespace Screens::ScreenPotionList
