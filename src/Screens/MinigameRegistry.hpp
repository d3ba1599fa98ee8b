/*
 * Holds a constant table that ties each minigame's texts and asset names to its sound table, its
 * scene registrar and the getter of its frame row. Names and numbers are read straight from a row,
 * while the scene's own code is reached through the two function pointers. The order of the rows
 * is itself data, and the array of sound tables derived at the end keeps the same indices. Nothing
 * here changes at run time, so the table needs no set-up call and can be read even while other
 * globals are being initialised.
 */
#pragma once

// The registry of the twelve minigames: one row each, in the order the minigame list shows them, the
// one place outside a minigame's folder that names it. The screens register each row's scene, the
// constants publish its scene file and folders, the catalogue (MinigamesData) makes its records, the
// game-over screen rounds its score and the build's sound generator synthesises its sound table's
// files from the rows.

#include <array>
#include <cstddef>
#include <string_view>

#include "Game/Context.hpp"
#include "Screens/MinigameSoundTable.hpp"
#include "Screens/ScreenMinigameBalloon/BalloonSounds.hpp"
#include "Screens/ScreenMinigameBalloon/Game.hpp"
#include "Screens/ScreenMinigameBalloon/ScreenMinigameBalloon.hpp"
#include "Screens/ScreenMinigameBasketball/BasketballSounds.hpp"
#include "Screens/ScreenMinigameBasketball/ScreenMinigameBasketball.hpp"
#include "Screens/ScreenMinigameBubble/BubbleSounds.hpp"
#include "Screens/ScreenMinigameBubble/ScreenMinigameBubble.hpp"
#include "Screens/ScreenMinigameDucks/DucksSounds.hpp"
#include "Screens/ScreenMinigameDucks/ScreenMinigameDucks.hpp"
#include "Screens/ScreenMinigameJump/JumpSounds.hpp"
#include "Screens/ScreenMinigameJump/ScreenMinigameJump.hpp"
#include "Screens/ScreenMinigameJump2/ScreenMinigameJump2.hpp"
#include "Screens/ScreenMinigameMatch3/Match3Sounds.hpp"
#include "Screens/ScreenMinigameMatch3/ScreenMinigameMatch3.hpp"
#include "Screens/ScreenMinigameMemory/MemorySounds.hpp"
#include "Screens/ScreenMinigameMemory/ScreenMinigameMemory.hpp"
#include "Screens/ScreenMinigameOddOneOut/Game.hpp"
#include "Screens/ScreenMinigameOddOneOut/OddOneOutSounds.hpp"
#include "Screens/ScreenMinigameOddOneOut/ScreenMinigameOddOneOut.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/Game.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/ScreenMinigameSlidePuzzle.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/SlidePuzzleSounds.hpp"
#include "Screens/ScreenMinigameSort/ScreenMinigameSort.hpp"
#include "Screens/ScreenMinigameSort/SortSounds.hpp"
#include "Screens/ScreenMinigameWhack/ScreenMinigameWhack.hpp"
#include "Screens/ScreenMinigameWhack/WhackSounds.hpp"

namespace platform {
// SceneRegistrar takes the registry by reference, so this declaration is enough here; the full
// type is needed where scenes are really registered.
class ModuleRegistry;
}

namespace Screens {
// Enough for a getter that returns a reference. Code that reads the variant's fields needs the
// definition in Screens/MinigameFrame.hpp.
struct MinigameVariant;
}

namespace Screens::MinigameRegistry {

using SceneRegistrar = void (*)(platform::ModuleRegistry& registry, const ::Game::ContextRef& context);

// The rows use designated initialisers, which must follow the order of declaration, so moving a
// field here means moving it in the rows that set it. A field left out of a row takes its default;
// one without a default becomes a null pointer and the row can still compile, so every field
// without a default has to be written in each new row.
struct Row {
    // For Sorting the scene file comes out as "Screens.ScreenMinigameSort.ScreenMinigameSort": the
    // name is used twice, once for the folder and once for the file in it.
    const char* folder;         // "ScreenMinigameBubble": the scene file is "Screens." FOLDER "." FOLDER
    // The stem of the published names: "minigameJump2Screen" gives "minigameJump2ScreenLuaFile"
    // for the scene file. kFallbackFileGlobal repeats the Memory row's stem, so the two have to be
    // renamed together.
    const char* fileGlobal;     // without "LuaFile"
    // For Zuu Hop, "minigameJump2ScreenFolder" holds "Screens.ScreenMinigameJump2."; the dot at
    // the end lets a module's name be appended directly.
    bool folderGlobal = false;  // fileGlobal "Folder" holds "Screens." FOLDER "."
    // ScreenMinigameWhack, less its prefix, gives assets/Minigames/MinigameWhack.
    bool resources = false;     // art of its own in assets/Minigames/ FOLDER less "Screen"
    // Not always gameTitle in capitals: one row has "WHACK ZUU" here and "Whack A Zuu" there, so
    // neither can be derived from the other. As it is also the analytics value, rewording the
    // label changes what is reported.
    const char* name;           // upper case, the list label and the analytics value
    const char* gameTitle;
    const char* icon;
    const char* tutorialImage;
    const char* tutorialSheet;
    const char* highScoreCategory;
    // The default is an empty string, not null, so a reader can test it or build a std::string
    // from it without a null check. The Basketzuu row spells out the name that empty stands for,
    // which comes to the same.
    const char* bgm = "";  // the global naming the pre-game music; empty: kBGMMinigame
    // With a step of 200 a score of 1370 is reported as 1200, with 50 as 1350 and with 1000 as
    // 1000; a score of 150 under a step of 200 becomes 0. The default of 1 leaves a whole score as
    // it is. The step has to stay above zero, since zero gives no multiples to round to.
    int scoreStep = 1;     // the game-over report rounds the score down to a multiple of this
    // A pointer, so rows can share one table without copying it. Because kRows is constexpr, the
    // table pointed to must have static storage.
    const MinigameSoundTable::Table* sounds;  // Zuu Hop plays Jumping's
    // A plain function pointer carries no captured state, so what a registrar needs from its
    // caller comes through the registry and the context it is handed.
    SceneRegistrar registerScene;
    // The row the frame runs the minigame by (its round's rules among them), kept in its folder.
    const MinigameVariant& (*variant)();
};

// Where a row is inserted decides its place in the list and shifts the indices of the rows after
// it, so an index is no lasting identity for a minigame; folder differs in every row and can serve
// as one. Being inline, the table is one object shared by all the sources that include it.
inline constexpr Row kRows[] = {
    {.folder = "ScreenMinigameJump2",
     .fileGlobal = "minigameJump2Screen",
     .folderGlobal = true,
     .name = "ZUU HOP",
     .gameTitle = "Zuu Hop",
     .icon = "icon_minigame_jump",
     .tutorialImage = "tutorial_minigame11",
     .tutorialSheet = "TutorialJump2-sheet",
     .highScoreCategory = "kHighScoreCategoryMinigameJump2",
     .sounds = &ScreenMinigameJump::JumpSounds::kTable,
     .registerScene = &ScreenMinigameJump2::registerScene,
     .variant = &ScreenMinigameJump2::hopVariant},
    {.folder = "ScreenMinigameBasketball",
     .fileGlobal = "minigameBasketballScreen",
     .resources = true,
     .name = "BASKETZUU",
     .gameTitle = "Basketzuu",
     .icon = "icon_minigame_basketzuu",
     .tutorialImage = "tutorial_minigame12",
     .tutorialSheet = "TutorialBasketzuu-sheet",
     .highScoreCategory = "kHighScoreCategoryMinigameBasketball",
     .bgm = "kBGMMinigame",
     .sounds = &ScreenMinigameBasketball::BasketballSounds::kTable,
     .registerScene = &ScreenMinigameBasketball::ScreenMinigameBasketball::registerScene,
     .variant = &ScreenMinigameBasketball::basketballVariant},
    {.folder = "ScreenMinigameOddOneOut",
     .fileGlobal = "minigameOddOneOutScreen",
     .resources = true,
     .name = "ODD ZUU OUT",
     .gameTitle = "Odd Zuu Out",
     .icon = "icon_minigame_oddzuuout",
     .tutorialImage = "tutorial_minigame10",
     .tutorialSheet = "TutorialOddZuuOut-sheet",
     .highScoreCategory = "kHighScoreCategoryMinigameBubble",
     .sounds = &ScreenMinigameOddOneOut::OddOneOutSounds::kTable,
     .registerScene = &ScreenMinigameOddOneOut::ScreenMinigameOddOneOut::registerScene,
     .variant = &ScreenMinigameOddOneOut::oddOneOutVariant},
    {.folder = "ScreenMinigameSlidePuzzle",
     .fileGlobal = "minigameSlidePuzzleScreen",
     .folderGlobal = true,
     .resources = true,
     .name = "ZUU SLIDE",
     .gameTitle = "Zuu Slide",
     .icon = "icon_minigame_icepuzzle",
     .tutorialImage = "tutorial_minigame09",
     .tutorialSheet = "TutorialSlidePuzzle-sheet",
     .highScoreCategory = "kHighScoreCategoryMinigameSlidePuzzle",
     .scoreStep = 50,
     .sounds = &ScreenMinigameSlidePuzzle::SlidePuzzleSounds::kTable,
     .registerScene = &ScreenMinigameSlidePuzzle::ScreenMinigameSlidePuzzle::registerScene,
     .variant = &ScreenMinigameSlidePuzzle::slidePuzzleVariant},
    {.folder = "ScreenMinigameBalloon",
     .fileGlobal = "minigameBalloonScreen",
     .resources = true,
     .name = "ZUUBBLEGUM",
     .gameTitle = "Zuubblegum",
     .icon = "icon_minigame_bee",
     .tutorialImage = "tutorial_minigame08",
     .tutorialSheet = "TutorialBalloon-sheet",
     .highScoreCategory = "kHighScoreCategoryMinigameBalloon",
     .bgm = "kBGMMinigamePuzzle",
     .scoreStep = 200,
     .sounds = &ScreenMinigameBalloon::BalloonSounds::kTable,
     .registerScene = &ScreenMinigameBalloon::ScreenMinigameBalloon::registerScene,
     .variant = &ScreenMinigameBalloon::balloonVariant},
    {.folder = "ScreenMinigameWhack",
     .fileGlobal = "minigameWhackScreen",
     .resources = true,
     .name = "WHACK ZUU",
     .gameTitle = "Whack A Zuu",
     .icon = "icon_minigame_whackazuu",
     .tutorialImage = "tutorial_minigame07",
     .tutorialSheet = "TutorialWhackAZuu-sheet",
     .highScoreCategory = "kHighScoreCategoryMinigameWhack",
     .scoreStep = 1000,
     .sounds = &ScreenMinigameWhack::WhackSounds::kTable,
     .registerScene = &ScreenMinigameWhack::ScreenMinigameWhack::registerScene,
     .variant = &ScreenMinigameWhack::whackVariant},
    {.folder = "ScreenMinigameDucks",
     .fileGlobal = "minigameDucksScreen",
     .name = "BOWLING",
     .gameTitle = "Bowling",
     .icon = "icon_minigame_duck",
     .tutorialImage = "tutorial_minigame02",
     .tutorialSheet = "TutorialDucks-sheet",
     .highScoreCategory = "kHighScoreCategoryMinigameDucks",
     .scoreStep = 200,
     .sounds = &ScreenMinigameDucks::DucksSounds::kTable,
     .registerScene = &ScreenMinigameDucks::registerScene,
     .variant = &ScreenMinigameDucks::ducksVariant},
    {.folder = "ScreenMinigameJump",
     .fileGlobal = "minigameJumpScreen",
     .name = "JUMPING",
     .gameTitle = "Jumping",
     .icon = "icon_minigame_cereal",
     .tutorialImage = "tutorial_minigame04",
     .tutorialSheet = "TutorialCereal-sheet",
     .highScoreCategory = "kHighScoreCategoryMinigameJump",
     .scoreStep = 200,
     .sounds = &ScreenMinigameJump::JumpSounds::kTable,
     .registerScene = &ScreenMinigameJump::registerScene,
     .variant = &ScreenMinigameJump::jumpVariant},
    {.folder = "ScreenMinigameSort",
     .fileGlobal = "minigameSortScreen",
     .name = "SORTING",
     .gameTitle = "Sorting",
     .icon = "icon_minigame_leftright",
     .tutorialImage = "tutorial_minigame03",
     .tutorialSheet = "TutorialLeftOrRight-sheet",
     .highScoreCategory = "kHighScoreCategoryMinigameSort",
     .sounds = &ScreenMinigameSort::SortSounds::kTable,
     .registerScene = &ScreenMinigameSort::registerScene,
     .variant = &ScreenMinigameSort::sortVariant},
    {.folder = "ScreenMinigameMemory",
     .fileGlobal = "minigameMemoryScreen",
     .name = "MEMORY",
     .gameTitle = "Memory",
     .icon = "icon_minigame_memory",
     .tutorialImage = "tutorial_minigame01",
     .tutorialSheet = "TutorialMemory-sheet",
     .highScoreCategory = "kHighScoreCategoryMinigameMemory",
     .bgm = "kBGMMinigamePuzzle",
     .sounds = &ScreenMinigameMemory::MemorySounds::kTable,
     .registerScene = &ScreenMinigameMemory::registerScene,
     .variant = &ScreenMinigameMemory::memoryVariant},
    {.folder = "ScreenMinigameMatch3",
     .fileGlobal = "minigameMatch3Screen",
     .name = "MATCHING",
     .gameTitle = "Matching",
     .icon = "icon_minigame_match3",
     .tutorialImage = "tutorial_minigame05",
     .tutorialSheet = "TutorialMatching-sheet",
     .highScoreCategory = "kHighScoreCategoryMinigameMatch3",
     .scoreStep = 1000,
     .sounds = &ScreenMinigameMatch3::Match3Sounds::kTable,
     .registerScene = &ScreenMinigameMatch3::registerScene,
     .variant = &ScreenMinigameMatch3::match3Variant},
    {.folder = "ScreenMinigameBubble",
     .fileGlobal = "minigameBubbleScreen",
     .name = "BUBBLE POP",
     .gameTitle = "Bubble Pop",
     .icon = "icon_minigame_bubble",
     .tutorialImage = "tutorial_minigame06",
     .tutorialSheet = "TutorialBubble-sheet",
     .highScoreCategory = "kHighScoreCategoryMinigameBubble",
     .scoreStep = 200,
     .sounds = &ScreenMinigameBubble::BubbleSounds::kTable,
     .registerScene = &ScreenMinigameBubble::registerScene,
     .variant = &ScreenMinigameBubble::bubbleVariant},
};

// The scene file a pre-game or game-over screen opened without one goes back to.
inline constexpr std::string_view kFallbackFileGlobal = "minigameMemoryScreen";

// The rows' sound tables, read at compile time: a build tool that reads them links none of the
// scenes' code.
inline constexpr auto kSoundTables = [] {
    // The length is taken from kRows, so a new row needs no change here. The entries start as null
    // and the loop replaces every one.
    std::array<const MinigameSoundTable::Table*, std::size(kRows)> tables{};
    // Entry i belongs to kRows[i]. Shared tables are not merged: entries 0 (Zuu Hop) and 7
    // (Jumping) are the same pointer, so code that walks the array meets that table twice.
    for (std::size_t i = 0; i < tables.size(); ++i) tables[i] = kRows[i].sounds;
    // Just the table pointers leave the lambda; the registrars and variant getters, whose
    // addresses would tie a reader to the scenes, stay behind in kRows.
    return tables;
}();

}  // namespace Screens::MinigameRegistry
