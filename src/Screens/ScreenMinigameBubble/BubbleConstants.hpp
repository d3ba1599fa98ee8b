#pragma once

// The vocabulary that Bubble Pop's modules share: the bubble kinds, the minigame's notification names,
// the clock's length and the clock-bubble chance. The scene publishes them as globals when it loads
// (publishVocabulary), before its other modules load; the C++ modules use the constants directly.

#include <array>
#include <string>
#include <string_view>

namespace Screens::ScreenMinigameBubble {

inline constexpr const char* kBubbleGameScreenPath = "Screens.ScreenMinigameBubble.";

inline constexpr const char* kBlockType1 = "kBlockType1";
inline constexpr const char* kBlockType2 = "kBlockType2";
inline constexpr const char* kBlockType3 = "kBlockType3";
inline constexpr const char* kBlockType4 = "kBlockType4";
inline constexpr const char* kBlockType5 = "kBlockType5";
inline constexpr const char* kBlockType6 = "kBlockType6";
inline constexpr const char* kBlockType7 = "kBlockType7";
inline constexpr const char* kBlockType8 = "kBlockType8";
// The clock bubble (1); rainbow, bomb and spike (2 to 4) are never made in play.
inline constexpr const char* kSpecialBlockType1 = "kSpecialBlockType1";
inline constexpr const char* kSpecialBlockType2 = "kSpecialBlockType2";
inline constexpr const char* kSpecialBlockType3 = "kSpecialBlockType3";
inline constexpr const char* kSpecialBlockType4 = "kSpecialBlockType4";

inline constexpr std::array<std::string_view, 8> kBlockTypes{
    kBlockType1, kBlockType2, kBlockType3, kBlockType4, kBlockType5, kBlockType6, kBlockType7, kBlockType8};
inline constexpr std::array<std::string_view, 4> kSpecialBlockTypes{kSpecialBlockType1, kSpecialBlockType2,
                                                                    kSpecialBlockType3, kSpecialBlockType4};

bool isColourBlock(std::string_view type);
bool isSpecialBlock(std::string_view type);

inline constexpr const char* kGridRemovedBlocksNotification = "kGridRemovedBlocksNotification";
inline constexpr const char* kComboChangedNotification = "kComboChangedNotification";
inline constexpr const char* kMessageNotification = "kMessageNotification";
inline constexpr const char* kFeverChangedNotification = "kFeverChangedNotification";
inline constexpr const char* kUpdateBlocksLeftNotification = "kUpdateBlocksLeftNotification";
inline constexpr const char* kTimeChangedNotification = "kTimeChangedNotification";
inline constexpr const char* kGridUpdateNotification = "kGridUpdateNotification";
inline constexpr const char* kGridFullNotification = "kGridFullNotification";
// A question: the first answer is the seconds left on the round's clock.
inline constexpr const char* kGetTimeRemaining = "kGetTimeRemaining";

// Message types. Only the start type holds a value (the frame the HUD shows); the others are defined
// without one, so posting them shows nothing.
inline constexpr const char* kMessageTypeStart = "counter_start";

inline constexpr double kInitialTime = 60;
inline constexpr int kFeverCounter = 10;
inline constexpr int kBombRange = 2;
inline constexpr double kPercentageOfSpecialBlockType2 = 10;
inline constexpr double kPercentageOfSpecialBlockType3 = 10;
inline constexpr double kInitialTimeExtraTime = 90;
inline constexpr double kLowSoundsVolumePercentage = 0.8;

// The chance in percent that a fed bubble becomes a clock bubble, by the seconds left (infinite when
// nobody answered): 0 from 65 s, 5 from 20 s, 7 from 10 s, 3 below.
double kPercentageOfSpecialBlockType1(double secondsLeft);

// Publishes the names above as globals (the lists as tables, the chance as a function). Once per
// runtime; a later call changes nothing.
void publishVocabulary();

}  // namespace Screens::ScreenMinigameBubble
