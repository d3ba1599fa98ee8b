/*
 * Builds the balance table afresh from constants: build nests the level curve, a record for each
 * of the three needs and the action rewards under the keys the care code looks up. The needs begin
 * at the rates of a suspended pet that is awake; the sleep, wake, suspend and resume records hold
 * the steps and periods that can replace them later.
 */
#include "Care/ApplicationConfiguration.hpp"

#include "vxlibrary/VXPlayerLevelManager.hpp"

namespace Care::ApplicationConfiguration {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

// Experience to climb from level N-1 to N, for N = 2..60. The entry of level 2 is never read for a
// record made from this table: its first span is initialExperienceToLevelUp.
constexpr double kProgression[] = {50,   200,  400,  500,  500,  550,  550,  600,  600,          // 2..10
                                   650,  650,  700,  700,  750,  750,  800,  800,  850,  850,    // 11..20
                                   900,  900,  950,  950,  1000, 1100, 1200, 1300, 1400, 1400,   // 21..30
                                   1500, 1500, 1600, 1600, 1700, 1800, 1900, 2000, 2200, 2500,   // 31..40
                                   2700, 3000, 3200, 3500, 3700, 4000, 4200, 4500, 5000, 4000,   // 41..50
                                   4200, 4500, 4700, 4900, 5000, 5100, 5200, 5300, 5400, 5500};  // 51..60

// Keys in the progression table are the levels reached, so the 59 entries fill 2 to 60: the first,
// 50, lands on 2 and the last, 5500, on 60. The unread first entry must stay, or every later span
// moves down a level. Adding levels means extending the array and raising maxLevel together.
TableRef level() {
    auto table = Table::make();
    int n = 2;
    for (double entry : kProgression) table->set(n++, entry);
    return Table::record({{"key", "playerLevelManager"},
                          {"initialLevel", 1},
                          {"minLevel", 1},
                          {"maxLevel", 60},
                          {"initialExperience", 0},
                          {"initialExperienceToLevelUp", 30},
                          {"experienceProgression",
                           Table::record({{"type", vxlibrary::kTabledProgression},
                                          {"params", Table::record({{"progressionTable", table}})}})}});
}

TableRef need(const char* credit, double step, double period) {
    return Table::record({{"activationTreshold", 10},
                          {"manager", Table::record({{"key", credit},
                                                     {"trialsCredit", credit},
                                                     {"trialsForUpdate", step},
                                                     {"updateTime", period},
                                                     {"minTrials", 0},
                                                     {"maxTrials", 100}})}});
}

// Negative amounts lower a need. A maxCount caps what one window can give: 40 activities in 300
// seconds bring 80 experience and 40 love and cost 12 food and 16 energy. The empty records matter
// too, since perform does nothing for a key the table lacks. Resume drains food five times as fast
// as suspend, emptying it from 100 in 12000 seconds, while love falls equally in both.
TableRef actions() {
    return Table::record({
        {kActionFeed, Table::record({{"experience", 6}})},
        {kActionUseItem, Table::record({{"experience", 5}})},
        {kActionCollectPoop, Table::record({{"experience", 5}, {"coins", 10}})},
        {kActionTakeShower,
         Table::record({{"love", 5}, {"experience", 10}, {"coins", 25}, {"coinsVariation", 15}})},
        {kActionActivity, Table::record({{"experience", 2},
                                         {"love", 1},
                                         {"food", -0.3},
                                         {"energy", -0.4},
                                         {"coins", 1},
                                         {"coinsVariation", 1},
                                         {"refreshTime", 300},
                                         {"maxCount", 40}})},
        {kActionTrick, Table::record({{"experience", 4},
                                      {"love", 4},
                                      {"coins", 10},
                                      {"coinsVariation", 2},
                                      {"refreshTime", 300},
                                      {"maxCount", 8}})},
        {kActionMinigame, Table::record({{"love", 3}, {"food", -1.5}, {"energy", -4}})},
        {kActionSleep, Table::record({{"energyTrialsForUpdate", 1}, {"energyUpdateTime", 16}})},
        {kActionNotSleep, Table::record({{"energyTrialsForUpdate", 0}, {"energyUpdateTime", 16}})},
        {kActionResume, Table::record({{"foodTrialsForUpdate", -0.9},
                                       {"foodUpdateTime", 108},
                                       {"loveTrialsForUpdate", -1},
                                       {"loveUpdateTime", 178}})},
        {kActionSuspend, Table::record({{"foodTrialsForUpdate", -0.18},
                                        {"foodUpdateTime", 108},
                                        {"loveTrialsForUpdate", -1},
                                        {"loveUpdateTime", 178}})},
        {kActionPurchaseSkin, Table::record({{"experience", 0}, {"love", 0}})},
        {kActionUnlockSkin, Table::make()},
        {kActionPurchaseFood, Table::make()},
        {kActionUnlockFood, Table::make()},
        {kActionPurchaseItem, Table::make()},
    });
}

}  // namespace

// Each status is tied to the credit behind it: tired to energy, hungry to food, sad to love. Among
// the times, 172800 is two days, 86400 one day and 600 ten minutes.
TableRef build() {
    return Table::record({{"maxSlots", 4},
                          {"level", level()},
                          {"attributes", Table::record({{kStatusTired, need(kCreditEnergy, 0, 16)},
                                                        {kStatusHungry, need(kCreditFood, -0.18, 108)},
                                                        {kStatusSad, need(kCreditLove, -1, 178)}})},
                          {"actions", actions()},
                          {"hungerLoss", 50},
                          {"sickTime", 172800},
                          {"remedyDuration", 172800},
                          {"happinessDuration", 600},
                          {"happinessDelay", 86400}});
}

// A second call gives a separate table, so rates written into the loaded one do not show in it;
// code that needs the current rates must use the table the game loaded.
Value load() {
    return build();
}

}  // namespace Care::ApplicationConfiguration
