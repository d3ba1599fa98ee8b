#pragma once

// The registry of the twelve minigames: one row each, the one place outside a minigame's folder
// that names it. The catalogue (MinigamesData) makes its records from the rows, and the build's
// sound generator reads each row's sound files, so neither names a minigame itself. Needs no
// runtime (the generator includes it).

#include "Screens/MinigameSoundTable.hpp"
#include "Screens/ScreenMinigameBalloon/BalloonSounds.hpp"
#include "Screens/ScreenMinigameBasketball/BasketballSounds.hpp"
#include "Screens/ScreenMinigameBubble/BubbleSounds.hpp"
#include "Screens/ScreenMinigameDucks/DucksSounds.hpp"
#include "Screens/ScreenMinigameJump/JumpSounds.hpp"
#include "Screens/ScreenMinigameMatch3/Match3Sounds.hpp"
#include "Screens/ScreenMinigameMemory/MemorySounds.hpp"
#include "Screens/ScreenMinigameOddOneOut/OddOneOutSounds.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/SlidePuzzleSounds.hpp"
#include "Screens/ScreenMinigameSort/SortSounds.hpp"
#include "Screens/ScreenMinigameWhack/WhackSounds.hpp"

namespace Screens::MinigameRegistry {

struct Row {
    const char* folder;
    const char* fileGlobal;  // without "LuaFile"
    const char* name;
    const char* gameTitle;
    const char* icon;
    const char* tutorialImage;
    const char* tutorialSheet;
    const char* highScoreCategory;
    const char* bgm;
    // The minigame's sound table (Zuu Hop plays Jumping's).
    const MinigameSoundTable::Table* sounds;
};

inline constexpr Row kRows[] = {
    {"ScreenMinigameJump2", "minigameJump2Screen", "ZUU HOP", "Zuu Hop", "icon_minigame_jump",
     "tutorial_minigame11", "TutorialJump2-sheet", "kHighScoreCategoryMinigameJump2", "",
     &ScreenMinigameJump::JumpSounds::kTable},
    {"ScreenMinigameBasketball", "minigameBasketballScreen", "BASKETZUU", "Basketzuu",
     "icon_minigame_basketzuu", "tutorial_minigame12", "TutorialBasketzuu-sheet",
     "kHighScoreCategoryMinigameBasketball", "kBGMMinigame",
     &ScreenMinigameBasketball::BasketballSounds::kTable},
    {"ScreenMinigameOddOneOut", "minigameOddOneOutScreen", "ODD ZUU OUT", "Odd Zuu Out",
     "icon_minigame_oddzuuout", "tutorial_minigame10", "TutorialOddZuuOut-sheet",
     "kHighScoreCategoryMinigameBubble", "", &ScreenMinigameOddOneOut::OddOneOutSounds::kTable},
    {"ScreenMinigameSlidePuzzle", "minigameSlidePuzzleScreen", "ZUU SLIDE", "Zuu Slide",
     "icon_minigame_icepuzzle", "tutorial_minigame09", "TutorialSlidePuzzle-sheet",
     "kHighScoreCategoryMinigameSlidePuzzle", "", &ScreenMinigameSlidePuzzle::SlidePuzzleSounds::kTable},
    {"ScreenMinigameBalloon", "minigameBalloonScreen", "ZUUBBLEGUM", "Zuubblegum", "icon_minigame_bee",
     "tutorial_minigame08", "TutorialBalloon-sheet", "kHighScoreCategoryMinigameBalloon",
     "kBGMMinigamePuzzle", &ScreenMinigameBalloon::BalloonSounds::kTable},
    {"ScreenMinigameWhack", "minigameWhackScreen", "WHACK ZUU", "Whack A Zuu", "icon_minigame_whackazuu",
     "tutorial_minigame07", "TutorialWhackAZuu-sheet", "kHighScoreCategoryMinigameWhack", "",
     &ScreenMinigameWhack::WhackSounds::kTable},
    {"ScreenMinigameDucks", "minigameDucksScreen", "BOWLING", "Bowling", "icon_minigame_duck",
     "tutorial_minigame02", "TutorialDucks-sheet", "kHighScoreCategoryMinigameDucks", "",
     &ScreenMinigameDucks::DucksSounds::kTable},
    {"ScreenMinigameJump", "minigameJumpScreen", "JUMPING", "Jumping", "icon_minigame_cereal",
     "tutorial_minigame04", "TutorialCereal-sheet", "kHighScoreCategoryMinigameJump", "",
     &ScreenMinigameJump::JumpSounds::kTable},
    {"ScreenMinigameSort", "minigameSortScreen", "SORTING", "Sorting", "icon_minigame_leftright",
     "tutorial_minigame03", "TutorialLeftOrRight-sheet", "kHighScoreCategoryMinigameSort", "",
     &ScreenMinigameSort::SortSounds::kTable},
    {"ScreenMinigameMemory", "minigameMemoryScreen", "MEMORY", "Memory", "icon_minigame_memory",
     "tutorial_minigame01", "TutorialMemory-sheet", "kHighScoreCategoryMinigameMemory", "kBGMMinigamePuzzle",
     &ScreenMinigameMemory::MemorySounds::kTable},
    {"ScreenMinigameMatch3", "minigameMatch3Screen", "MATCHING", "Matching", "icon_minigame_match3",
     "tutorial_minigame05", "TutorialMatching-sheet", "kHighScoreCategoryMinigameMatch3", "",
     &ScreenMinigameMatch3::Match3Sounds::kTable},
    {"ScreenMinigameBubble", "minigameBubbleScreen", "BUBBLE POP", "Bubble Pop", "icon_minigame_bubble",
     "tutorial_minigame06", "TutorialBubble-sheet", "kHighScoreCategoryMinigameBubble", "",
     &ScreenMinigameBubble::BubbleSounds::kTable},
};

}  // namespace Screens::MinigameRegistry
