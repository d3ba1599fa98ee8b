#pragma once

// The care simulation's balance table: the level curve of every pet slot, the three needs with
// their starting rates, the reward record of every care action, the number of pet slots and the
// timings of the conditions. Times are wall-clock seconds; need values lie on 0..100 and may be
// fractional. The level and need records are handed to VXPlayerLevelManager and VXTrialsManager
// as they are (by reference), so the trials managers' rate setters write into them.

#include "Game/CoinCredit.hpp"
#include "platform/Value.hpp"

namespace Care {

// The names the care tables use; each holds its own name as text, as the global constants do.
inline constexpr const char* kStatusHungry = "kStatusHungry";
inline constexpr const char* kStatusTired = "kStatusTired";
inline constexpr const char* kStatusSad = "kStatusSad";
inline constexpr const char* kStatusSick = "kStatusSick";
inline constexpr const char* kStatusDirty = "kStatusDirty";
inline constexpr const char* kStatusHappy = "kStatusHappy";
inline constexpr const char* kStatusSleep = "kStatusSleep";
inline constexpr const char* kStatusKeys[] = {kStatusHungry, kStatusTired, kStatusSad,  kStatusSick,
                                              kStatusDirty,  kStatusHappy, kStatusSleep};

inline constexpr const char* kCreditCoins = Game::kCreditCoins;
inline constexpr const char* kCreditFood = "kCreditFood";
inline constexpr const char* kCreditEnergy = "kCreditEnergy";
inline constexpr const char* kCreditLove = "kCreditLove";

inline constexpr const char* kActionFeed = "kActionFeed";
inline constexpr const char* kActionUseItem = "kActionUseItem";
inline constexpr const char* kActionSleep = "kActionSleep";
inline constexpr const char* kActionNotSleep = "kActionNotSleep";
inline constexpr const char* kActionTakeShower = "kActionTakeShower";
inline constexpr const char* kActionCollectPoop = "kActionCollectPoop";
inline constexpr const char* kActionActivity = "kActionActivity";
inline constexpr const char* kActionTrick = "kActionTrick";
inline constexpr const char* kActionMinigame = "kActionMinigame";
inline constexpr const char* kActionPurchaseSkin = "kActionPurchaseSkin";
inline constexpr const char* kActionPurchaseItem = "kActionPurchaseItem";
inline constexpr const char* kActionPurchaseFood = "kActionPurchaseFood";
inline constexpr const char* kActionUnlockSkin = "kActionUnlockSkin";
inline constexpr const char* kActionUnlockFood = "kActionUnlockFood";
inline constexpr const char* kActionPreview = "kActionPreview";
inline constexpr const char* kActionPicture = "kActionPicture";
inline constexpr const char* kActionSuspend = "kActionSuspend";
inline constexpr const char* kActionResume = "kActionResume";
inline constexpr const char* kActionKeys[] = {
    kActionFeed,         kActionUseItem,      kActionSleep,      kActionNotSleep,   kActionTakeShower,
    kActionCollectPoop,  kActionActivity,     kActionTrick,      kActionMinigame,   kActionPurchaseSkin,
    kActionPurchaseItem, kActionPurchaseFood, kActionUnlockSkin, kActionUnlockFood, kActionPreview,
    kActionPicture,      kActionSuspend,      kActionResume};

namespace ApplicationConfiguration {

// The module path: dataResourcesPath followed by "ApplicationConfiguration".
inline constexpr const char* kModulePath = "assets.Data.ApplicationConfiguration";

// A new table on every call (the module registry keeps the one the game loads).
platform::TableRef build();
// The module's load-time code.
platform::Value load();

}  // namespace ApplicationConfiguration

}  // namespace Care
