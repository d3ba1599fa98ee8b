#include "Screens/Screens.hpp"

#include "Screens/MinigamesData.hpp"
#include "Screens/ScreenBackgroundSkinCategory/ScreenBackgroundSkinCategory.hpp"
#include "Screens/ScreenBackgroundSkinGroup/ScreenBackgroundSkinGroup.hpp"
#include "Screens/ScreenBackgroundSkinList/ScreenBackgroundSkinList.hpp"
#include "Screens/ScreenFoodCategory/ScreenFoodCategory.hpp"
#include "Screens/ScreenFoodList/ScreenFoodList.hpp"
#include "Screens/ScreenGameOver/ScreenGameOver.hpp"
#include "Screens/ScreenGift/ScreenGift.hpp"
#include "Screens/ScreenIdentification/ScreenIdentification.hpp"
#include "Screens/ScreenLevelUp/ScreenLevelUp.hpp"
#include "Screens/ScreenMenu/ScreenMenu.hpp"
#include "Screens/ScreenMinigameBalloon/ScreenMinigameBalloon.hpp"
#include "Screens/ScreenMinigameBasketball/ScreenMinigameBasketball.hpp"
#include "Screens/ScreenMinigameBubble/ScreenMinigameBubble.hpp"
#include "Screens/ScreenMinigameDucks/ScreenMinigameDucks.hpp"
#include "Screens/ScreenMinigameJump/ScreenMinigameJump.hpp"
#include "Screens/ScreenMinigameJump2/ScreenMinigameJump2.hpp"
#include "Screens/ScreenMinigameMatch3/ScreenMinigameMatch3.hpp"
#include "Screens/ScreenMinigameMemory/ScreenMinigameMemory.hpp"
#include "Screens/ScreenMinigameOddOneOut/ScreenMinigameOddOneOut.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/ScreenMinigameSlidePuzzle.hpp"
#include "Screens/ScreenMinigameSort/ScreenMinigameSort.hpp"
#include "Screens/ScreenMinigameWhack/ScreenMinigameWhack.hpp"
#include "Screens/ScreenPause/ScreenPause.hpp"
#include "Screens/ScreenPicture/ScreenPicture.hpp"
#include "Screens/ScreenPotionList/ScreenPotionList.hpp"
#include "Screens/ScreenPreGame/ScreenPreGame.hpp"
#include "Screens/ScreenRoom1/ScreenMinigames.hpp"
#include "Screens/ScreenRoom1/ScreenRoom1.hpp"
#include "Screens/ScreenRoom2/ScreenRoom2.hpp"
#include "Screens/ScreenRoom3/ScreenRoom3.hpp"
#include "Screens/ScreenRoom4/ScreenRoom4.hpp"
#include "Screens/ScreenRoom5/ScreenRoom5.hpp"
#include "Screens/ScreenSettings/ScreenSettings.hpp"
#include "Screens/ScreenSkinCategory/ScreenSkinCategory.hpp"
#include "Screens/ScreenSkinGroup/ScreenSkinGroup.hpp"
#include "Screens/ScreenSkinList/ScreenSkinList.hpp"
#include "Screens/ScreenTutorial/ScreenTutorial.hpp"
#include "platform/ModuleRegistry.hpp"

namespace Screens {

// One line per screen, kept in name order. Modules register before the constants are published, so
// each registers under the path its scene-file global will hold ("Screens." FOLDER "." MODULE).
void registerScreens(platform::ModuleRegistry& registry) {
    registerMinigamesData(registry);
    ScreenBackgroundSkinCategory::registerScene(registry);
    ScreenBackgroundSkinGroup::registerScene(registry);
    ScreenBackgroundSkinList::registerScene(registry);
    ScreenFoodCategory::registerScene(registry);
    ScreenFoodList::registerScene(registry);
    ScreenGameOver::registerScene(registry);
    ScreenGift::ScreenGift::registerScene(registry);
    ScreenIdentification::ScreenIdentification::registerScene(registry);
    ScreenLevelUp::registerScene(registry);
    ScreenMenu::registerScene(registry);
    ScreenMinigameBalloon::ScreenMinigameBalloon::registerScene(registry);
    ScreenMinigameBasketball::ScreenMinigameBasketball::registerScene(registry);
    ScreenMinigameBubble::registerScene(registry);
    ScreenMinigameDucks::registerScene(registry);
    ScreenMinigameJump2::registerScene(registry);
    ScreenMinigameJump::registerScene(registry);
    ScreenMinigameMatch3::registerScene(registry);
    ScreenMinigameMemory::registerScene(registry);
    ScreenMinigameOddOneOut::ScreenMinigameOddOneOut::registerScene(registry);
    ScreenMinigameSlidePuzzle::ScreenMinigameSlidePuzzle::registerScene(registry);
    ScreenMinigameSort::registerScene(registry);
    ScreenMinigameWhack::ScreenMinigameWhack::registerScene(registry);
    ScreenPause::registerScene(registry);
    ScreenPicture::ScreenPicture::registerScene(registry);
    ScreenPotionList::registerScene(registry);
    ScreenPreGame::registerScene(registry);
    ScreenRoom1::ScreenRoom1::registerScreen(registry);
    ScreenRoom1::registerMinigamesScene(registry);
    ScreenRoom2::ScreenRoom2::registerScreen(registry);
    ScreenRoom3::ScreenRoom3::registerScreen(registry);
    ScreenRoom4::ScreenRoom4::registerScreen(registry);
    ScreenRoom5::ScreenRoom5::registerScreen(registry);
    ScreenSettings::registerScene(registry);
    ScreenSkinCategory::registerScene(registry);
    ScreenSkinGroup::registerScene(registry);
    ScreenSkinList::registerScene(registry);
    ScreenTutorial::registerScene(registry);
}

}  // namespace Screens
