/*
 * Publishes the global constants from constant tables, one loop per table. Prefixes are stored
 * whole, scene and resource paths are put together from their parts, and the names in the last
 * table become their own values. load() does the publishing, while sceneFileValue() works out a
 * scene path from the same rows without touching the globals, so it gives the right answer before
 * load() has run. Both build the path separately and must keep to the same form.
 */
#include "config/Constants.hpp"

#include <numbers>
#include <string>

#include "vxlibrary/Globals.hpp"

namespace config::Constants {

using platform::Value;
using vxlibrary::publish;

namespace {

struct Named {
    const char* name;
    const char* value;
};

// Each value ends in a dot because a folder or module name is meant to follow directly: "Screens."
// and "ScreenMenu" make "Screens.ScreenMenu". A value without the dot would run the two names
// together.
constexpr Named kPrefixes[] = {
    {"spritesPath", "Sprites."},
    {"screensPath", "Screens."},
    {"utilsPath", "Utils."},
    {"avatarPath", "Avatar."},
    {"applicationPath", "Application."},
    {"popUpsPath", "PopUps."},
    {"particlesPath", "Particles."},
    {"characterPath", "Character."},
    {"itemsManagerPath", "ItemsManager."},
    {"tutorialPath", "Tutorial."},
};

// A scene file is screensPath, the screen's folder, "." and its module; some folders have a global.
// The minigames' come from their registry rows (Screens::publishMinigameConstants).
struct Scene {
    // Must be unique in the table. For a repeated name sceneFileValue() would answer with the
    // first row, while load() would publish the later row last.
    const char* fileGlobal;
    // Set in one row per folder at most: ScreenRoom5 has two rows, and just the first names the
    // folder's global. The value is the dotted prefix "Screens.ScreenRoom5.", also for
    // tutorialScreenPath, whose name ends differently.
    const char* folderGlobal;  // nullptr: none
    const char* folder;
    // Often equal to the folder but not derived from it: minigamesScreenLuaFile is module
    // ScreenMinigames in folder ScreenRoom1, which gives "Screens.ScreenRoom1.ScreenMinigames".
    const char* module;
};

constexpr Scene kScenes[] = {
    {"screenRoom1LuaFile", "screenRoom1Folder", "ScreenRoom1", "ScreenRoom1"},
    {"screenRoom2LuaFile", "screenRoom2Folder", "ScreenRoom2", "ScreenRoom2"},
    {"screenRoom3LuaFile", "screenRoom3Folder", "ScreenRoom3", "ScreenRoom3"},
    {"screenRoom4LuaFile", "screenRoom4Folder", "ScreenRoom4", "ScreenRoom4"},
    {"screenRoom5LuaFile", "screenRoom5Folder", "ScreenRoom5", "ScreenRoom5"},
    {"screenRoom5OverlayLuaFile", nullptr, "ScreenRoom5", "ScreenRoom5Overlay"},
    {"minigamesScreenLuaFile", nullptr, "ScreenRoom1", "ScreenMinigames"},
    {"settingsScreenLuaFile", nullptr, "ScreenSettings", "ScreenSettings"},
    {"tutorialScreenLuaFile", "tutorialScreenPath", "ScreenTutorial", "ScreenTutorial"},
    {"pauseScreenLuaFile", nullptr, "ScreenPause", "ScreenPause"},
    {"gameOverScreenLuaFile", nullptr, "ScreenGameOver", "ScreenGameOver"},
    {"preGameScreenLuaFile", nullptr, "ScreenPreGame", "ScreenPreGame"},
    {"menuScreenLuaFile", nullptr, "ScreenMenu", "ScreenMenu"},
    {"giftScreenLuaFile", nullptr, "ScreenGift", "ScreenGift"},
    {"identificationScreenLuaFile", nullptr, "ScreenIdentification", "ScreenIdentification"},
    {"levelUpScreenLuaFile", nullptr, "ScreenLevelUp", "ScreenLevelUp"},
    {"pictureScreenLuaFile", nullptr, "ScreenPicture", "ScreenPicture"},
    {"foodCategoryScreenLuaFile", nullptr, "ScreenFoodCategory", "ScreenFoodCategory"},
    {"foodListScreenLuaFile", nullptr, "ScreenFoodList", "ScreenFoodList"},
    {"potionListScreenLuaFile", nullptr, "ScreenPotionList", "ScreenPotionList"},
    {"skinCategoryScreenLuaFile", nullptr, "ScreenSkinCategory", "ScreenSkinCategory"},
    {"skinGroupScreenLuaFile", nullptr, "ScreenSkinGroup", "ScreenSkinGroup"},
    {"skinListScreenLuaFile", nullptr, "ScreenSkinList", "ScreenSkinList"},
    {"backgroundSkinCategoryScreenLuaFile", nullptr, "ScreenBackgroundSkinCategory",
     "ScreenBackgroundSkinCategory"},
    {"backgroundSkinGroupScreenLuaFile", nullptr, "ScreenBackgroundSkinGroup", "ScreenBackgroundSkinGroup"},
    {"backgroundSkinListScreenLuaFile", nullptr, "ScreenBackgroundSkinList", "ScreenBackgroundSkinList"},
};

// A resource folder pair: "assets/" DIR "/" for files, "assets." DIR with "." for module paths.
struct Resources {
    const char* folderGlobal;
    const char* pathGlobal;
    // Written without "assets" and without a slash at either end, since load() adds both; an extra
    // slash here would show up doubled in the folder and as a double dot in the path.
    const char* directory;
};

// The global names are spelled out and follow no rule that code could rely on: the last row has no
// "Resources" in its names. Its screenIdentificationFolder is a file folder with slashes,
// "assets/ScreenIdentification/", whereas screenRoom1Folder from the scene table is a dotted
// module prefix.
constexpr Resources kResources[] = {
    {"generalResourcesFolder", "generalResourcesPath", "General"},
    {"soundsResourcesFolder", "soundsResourcesPath", "Sounds"},
    {"dataResourcesFolder", "dataResourcesPath", "Data"},
    {"foodResourcesFolder", "foodResourcesPath", "Food"},
    {"giftResourcesFolder", "giftResourcesPath", "Gift"},
    {"shopResourcesFolder", "shopResourcesPath", "Shop"},
    {"minigamesResourcesFolder", "minigamesResourcesPath", "Minigames"},
    {"screenRoom1ResourcesFolder", "screenRoom1ResourcesPath", "ScreenRoom1"},
    {"screenRoom3ResourcesFolder", "screenRoom3ResourcesPath", "ScreenRoom3"},
    {"screenRoom4ResourcesFolder", "screenRoom4ResourcesPath", "ScreenRoom4"},
    {"screenRoom5ResourcesFolder", "screenRoom5ResourcesPath", "ScreenRoom5"},
    {"screenMenuResourcesFolder", "screenMenuResourcesPath", "ScreenMenu"},
    {"screenPictureResourcesFolder", "screenPictureResourcesPath", "ScreenPicture"},
    {"screenSkinCategoryResourcesFolder", "screenSkinCategoryResourcesPath", "ScreenSkinCategory"},
    {"screenBackgroundSkinCategoryResourcesFolder", "screenBackgroundSkinCategoryResourcesPath",
     "ScreenBackgroundSkinCategory"},
    {"screenIdentificationFolder", "screenIdentificationPath", "ScreenIdentification"},
};

// Constants whose value is their own name.
constexpr const char* kOwnNames[] = {
    // notifications
    "kNavigationNotification",
    "kScreenNotification",
    "kSetEyeFocusNotification",
    "kResetEyeFocusNotification",
    "kScreenCaptureNotification",
    "kStatusNotification",
    "kPauseNotification",
    "kResumeNotification",
    "kGameOverNotification",
    "kRestartNotification",
    "kExitGameNotification",
    "kMinigameFinishedNotification",
    "kScoreChangedNotification",
    // credits, foods and potions
    "kCreditCoins",
    "kCreditFood",
    "kCreditEnergy",
    "kCreditLove",
    "kCreditHints",
    "kFoodBread",
    "kFoodAppleGreen",
    "kFoodCookie",
    "kFoodRollAvocado",
    "kFoodWater",
    "kFoodJuiceGrape",
    "kFoodJuiceLemon",
    "kFoodTea",
    "kPotionAffection",
    "kPotionEnergy",
    "kPotionHungry",
    "kPotionRemedy",
    "kPotionLvlup",
    // statuses
    "kStatusHungry",
    "kStatusTired",
    "kStatusDirty",
    "kStatusSad",
    "kStatusSick",
    "kStatusSleep",
    "kStatusHappy",
    // actions
    "kActionActivity",
    "kActionCollectPoop",
    "kActionFeed",
    "kActionMinigame",
    "kActionNotSleep",
    "kActionPicture",
    "kActionPreview",
    "kActionPurchaseFood",
    "kActionPurchaseItem",
    "kActionPurchaseSkin",
    "kActionResume",
    "kActionSleep",
    "kActionSuspend",
    "kActionTakeShower",
    "kActionTrick",
    "kActionUnlockFood",
    "kActionUnlockSkin",
    "kActionUseItem",
    // high-score categories
    "kHighScoreCategoryMinigameBalloon",
    "kHighScoreCategoryMinigameBasketball",
    "kHighScoreCategoryMinigameBubble",
    "kHighScoreCategoryMinigameDucks",
    "kHighScoreCategoryMinigameJump",
    "kHighScoreCategoryMinigameJump2",
    "kHighScoreCategoryMinigameMatch3",
    "kHighScoreCategoryMinigameMemory",
    "kHighScoreCategoryMinigameOddOneOut",
    "kHighScoreCategoryMinigameSlidePuzzle",
    "kHighScoreCategoryMinigameSort",
    "kHighScoreCategoryMinigameWhack",
    // food categories
    "kFoodCategoryDrink",
    "kFoodCategoryFruit",
    "kFoodCategoryMeal",
    "kFoodCategorySushi",
    "kFoodCategorySweet",
    "kFoodCategoryVegetable",
    // skin categories
    "kSkinCategoryBody",
    "kSkinCategoryClothes",
    "kSkinCategoryCostume",
    "kSkinCategoryEar",
    "kSkinCategoryEyeColor",
    "kSkinCategoryEyelash",
    "kSkinCategoryFaceMark",
    "kSkinCategoryFeet",
    "kSkinCategoryFloor",
    "kSkinCategoryFloorDeco",
    "kSkinCategoryGlasses",
    "kSkinCategoryHair",
    "kSkinCategoryHands",
    "kSkinCategoryHat",
    "kSkinCategoryMustache",
    "kSkinCategoryNeck",
    "kSkinCategoryNose",
    "kSkinCategoryPattern",
    "kSkinCategoryRug",
    "kSkinCategoryTail",
    "kSkinCategoryWall",
    "kSkinCategoryWallDeco",
    "kSkinCategoryWing",
    // settings keys of rooms and minigames
    "kScreenRoom1Data",
    "kScreenRoom3Data",
    "kScreenRoom4Data",
    "kScreenRoom5Data",
    "kCurrentCharacter",
    "kCurrentBuffs",
    "kCurrentGameMode",
    // activities
    "kPlaygroundActivity1",
    "kPlaygroundActivity2",
    "kPlaygroundActivity3",
};

}  // namespace

Value load() {
    for (const auto& p : kPrefixes) publish(p.name, p.value);
    // The same text stands in the screensPath row and in sceneFileValue(). The three must change
    // together, or the published scene files no longer match the prefix or the names under which
    // screens register.
    const std::string screens = "Screens.";
    for (const auto& s : kScenes) {
        // Ends in a dot, so it serves both as the folder global's value and as the start of the
        // file's: "Screens.ScreenRoom5." plus "ScreenRoom5Overlay".
        std::string folder = screens + s.folder + ".";
        if (s.folderGlobal) publish(s.folderGlobal, folder);
        publish(s.fileGlobal, folder + s.module);
    }
    for (const auto& r : kResources) {
        std::string directory = r.directory;
        std::string dotted;
        // Lets a row name a nested directory: "A/B" would give the folder "assets/A/B/" and the
        // path "assets.A.B.". For a single name the two differ just in their separators.
        for (char c : directory) dotted += c == '/' ? '.' : c;
        publish(r.folderGlobal, "assets/" + directory + "/");
        publish(r.pathGlobal, "assets." + dotted + ".");
    }
    // Renaming an entry changes the global and its text at once, so stored data or comparisons
    // that hold the old text would stop matching.
    for (const char* name : kOwnNames) publish(name, name);
    publish("kPi", std::numbers::pi);
    // A factor to multiply minutes by: 5 minutes are 5 * 60 = 300 seconds. This and kPi are
    // numbers; the values published above are texts.
    publish("kMinutesToSeconds", 60);
    // The module has no table of its own to hand back; its whole effect is the published globals.
    return {};
}

// Matches the file global's exact name, case included. A folder global such as "screenRoom1Folder"
// gives "" like an unknown name, and no error is raised, so a caller that needs a real scene has
// to test for the empty text.
std::string sceneFileValue(std::string_view fileGlobal) {
    for (const auto& s : kScenes)
        if (fileGlobal == s.fileGlobal) return std::string("Screens.") + s.folder + "." + s.module;
    return "";
}

}  // namespace config::Constants
