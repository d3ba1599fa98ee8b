#pragma once

// The names the matching folder shares: figure types, the board's event and the notifications
// between board, game and HUD. Each holds its own name as text; the scene publishes them as globals
// before the folder's other modules load (publishMatch3Globals, in ScreenMinigameMatch3.cpp).

#include <array>
#include <string_view>

namespace Screens::ScreenMinigameMatch3 {

inline constexpr const char* kBlockType1 = "kBlockType1";
inline constexpr const char* kBlockType2 = "kBlockType2";
inline constexpr const char* kBlockType3 = "kBlockType3";
inline constexpr const char* kBlockType4 = "kBlockType4";
inline constexpr const char* kBlockType5 = "kBlockType5";
inline constexpr const char* kBlockType6 = "kBlockType6";
inline constexpr std::array<const char*, 6> kBlockTypes = {kBlockType1, kBlockType2, kBlockType3,
                                                           kBlockType4, kBlockType5, kBlockType6};
inline constexpr std::array<const char*, 6> kLiberatorTypes = {
    "kBlockType1Liberator", "kBlockType2Liberator", "kBlockType3Liberator",
    "kBlockType4Liberator", "kBlockType5Liberator", "kBlockType6Liberator"};
inline constexpr const char* kBlockTypeCat = "kBlockTypeCat";

inline constexpr const char* kGridEvent = "kGridEvent";
inline constexpr const char* kSpellCastChangedNotification = "kSpellCastChangedNotification";
inline constexpr const char* kBonusTimeNotification = "kBonusTimeNotification";
inline constexpr const char* kSpellCastUsedNotification = "kSpellCastUsedNotification";
inline constexpr const char* kSpellCastMissNotification = "kSpellCastMissNotification";
inline constexpr const char* kSpellCastButtonNotification = "kSpellCastButtonNotification";
inline constexpr const char* kSpellCastNotUsedNotification = "kSpellCastNotUsedNotification";
inline constexpr const char* kRemoveFocusNotification = "kRemoveFocusNotification";
inline constexpr const char* kLevelChangedNotification = "kLevelChangedNotification";
inline constexpr double kSpellCastBlocksMissPenalty = 10;

inline constexpr const char* kBuffType1 = "kBuffType1";
inline constexpr const char* kBuffType2 = "kBuffType2";
inline constexpr const char* kBuffType3 = "kBuffType3";

// kBlockType1 to kBlockType6.
bool isBasicType(std::string_view type);
// 1 to 6 for a basic type or its liberator, 0 otherwise.
int colourIndex(std::string_view type);
bool isLiberatorType(std::string_view type);

}  // namespace Screens::ScreenMinigameMatch3
