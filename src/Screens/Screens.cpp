/*
 * Registers the game's screens with the module registry and publishes the globals that describe
 * the minigames' scenes and art. registerScreens() calls the fixed screens one by one and takes
 * the minigames from MinigameRegistry::kRows. publishMinigameConstants() walks the same rows to
 * build path strings out of their folder and global names, so a new row reaches both functions
 * without a change here.
 */
#include "Screens/Screens.hpp"

#include <string>
#include <string_view>
#include "Screens/MinigameRegistry.hpp"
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
#include "vxlibrary/Globals.hpp"

namespace Screens {

// One line per screen, kept in name order; the minigames' scenes come from their registry rows. Modules
// register before the constants are published, so each registers under the path its scene-file global will
// hold ("Screens." FOLDER "." MODULE).
void registerScreens(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    // The one registration here that takes no context.
    registerMinigamesData(registry);
    ScreenBackgroundSkinCategory::registerScene(registry, context);
    ScreenBackgroundSkinGroup::registerScene(registry, context);
    ScreenBackgroundSkinList::registerScene(registry, context);
    ScreenFoodCategory::registerScene(registry, context);
    ScreenFoodList::registerScene(registry, context);
    ScreenGameOver::registerScene(registry, context);
    // The name is written twice where the function lies one scope deeper, as in
    // ScreenGift::ScreenGift, and once where it lies directly in the screen's namespace.
    ScreenGift::ScreenGift::registerScene(registry, context);
    ScreenIdentification::ScreenIdentification::registerScene(registry, context);
    ScreenLevelUp::registerScene(registry, context);
    ScreenMenu::registerScene(registry, context);
    // Each row brings its own registration function, called with the same two arguments as the
    // fixed screens, so a minigame is added through its row and not by a line here.
    for (const auto& row : MinigameRegistry::kRows) row.registerScene(registry, context);
    ScreenPause::registerScene(registry, context);
    ScreenPicture::ScreenPicture::registerScene(registry, context);
    ScreenPotionList::registerScene(registry, context);
    ScreenPreGame::registerScene(registry, context);
    ScreenRoom1::ScreenRoom1::registerScreen(registry, context);
    ScreenRoom1::registerMinigamesScene(registry, context);
    ScreenRoom2::ScreenRoom2::registerScreen(registry, context);
    ScreenRoom3::ScreenRoom3::registerScreen(registry, context);
    ScreenRoom4::ScreenRoom4::registerScreen(registry, context);
    ScreenRoom5::ScreenRoom5::registerScreen(registry, context);
    ScreenSettings::registerScene(registry, context);
    ScreenSkinCategory::registerScene(registry, context);
    ScreenSkinGroup::registerScene(registry, context);
    ScreenSkinList::registerScene(registry, context);
    ScreenTutorial::registerScene(registry, context);
}

void publishMinigameConstants() {
    for (const auto& row : MinigameRegistry::kRows) {
        const std::string fileGlobal = row.fileGlobal;
        const std::string folder = std::string("Screens.") + row.folder + ".";
        // The folder global is optional for a row, while the scene-file global below is published
        // for each one.
        if (row.folderGlobal) vxlibrary::publish(fileGlobal + "Folder", folder);
        // The folder name serves as the module name too: a folder "ScreenDemo" gives
        // "Screens.ScreenDemo.ScreenDemo".
        vxlibrary::publish(fileGlobal + "LuaFile", folder + row.folder);
    }
    for (const auto& row : MinigameRegistry::kRows) {
        if (!row.resources) continue;
        // A scene-file global NAME "Screen" names NAME "ResourcesFolder": the art in assets/Minigames/
        // and the folder less its "Screen".
        const std::string_view file = row.fileGlobal;
        // Cuts at the last "Screen": "kDemoScreen" gives "kDemo", and so kDemoResourcesFolder. In
        // a name without "Screen", rfind returns npos and substr keeps the whole name.
        const std::string prefix(file.substr(0, file.rfind("Screen")));
        // Drops the first six characters without looking at them, so the folder of a row with
        // resources has to begin with "Screen": "ScreenDemo" gives "Demo". A folder name shorter
        // than six characters makes substr throw std::out_of_range.
        const std::string art = std::string(row.folder).substr(std::string_view("Screen").size());
        // The same place in two spellings, "assets/Minigames/Demo/" and "assets.Minigames.Demo.",
        // each ending in its separator so that a name can be joined on directly.
        vxlibrary::publish(prefix + "ResourcesFolder", "assets/Minigames/" + art + "/");
        vxlibrary::publish(prefix + "ResourcesPath", "assets.Minigames." + art + ".");
    }
}

}  // namespace Screens
