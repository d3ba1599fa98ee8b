/*
 * Holds the round's boards as data in two layers: a numbered table of outfit pairs, and waves that
 * pick from it by number. Each call of get copies the chosen pairs into new waves, so a caller may
 * change its list without touching the table or another round. Game walks a wave's list in steps
 * and moves on when the score reaches the wave's limit.
 */
#include "Screens/ScreenMinigameOddOneOut/GameWaves.hpp"

#include <cstddef>
#include <initializer_list>

namespace Screens::ScreenMinigameOddOneOut::GameWaves {

namespace {

// The entries by number; waves list them by number, some more than once.
const std::vector<ProductSetEntry>& entries() {
    // Built once, on first use. The position in this list is the entry's number, so inserting or
    // removing a row in the middle shifts what the waves below refer to; new rows belong at the
    // end. The odd set may swap an item, as in entry 5, or just lack one, as in entry 4, where
    // only the common set has glasses.
    static const std::vector<ProductSetEntry> table = {
        /*  1 */ {{"kBody1Color01"}, {"kBody1Color22"}},
        /*  2 */ {{"kBody1Color17"}, {"kBody1Color07"}},
        /*  3 */ {{"kBody1Color28"}, {"kBody1Color30"}},
        /*  4 */ {{"kBody1Color01", "kGlasses7Color02"}, {"kBody1Color01"}},
        /*  5 */ {{"kBody1Color12", "kHat26Color6"}, {"kBody1Color12", "kHat6Color09"}},
        /*  6 */
        {{"kBody1Color28", "kEar3Color28", "kTail4Color28"},
         {"kBody1Color35", "kEar2Color35", "kTail2Color31"}},
        /*  7 */
        {{"kBody1Color22", "kEars9Color02", "kCloth12Color01"},
         {"kBody1Color01", "kEars10Color02", "kCloth9Color02"}},
        /*  8 */ {{"kBody1Color22", "kCostume3Color01"}, {"kBody1Color07", "kCostume1Color01"}},
        /*  9 */
        {{"kBody1Color30", "kBody4Color32", "kBody8Color2", "kEar28Color30", "kCloth27Color1"},
         {"kBody1Color30", "kBody3Color2", "kBody8Color2", "kFeet3Color34", "kHands2Color2", "kBody6Color1",
          "kEar29Color31"}},
        /* 10 */ {{"kBody1Color18"}, {"kBody1Color04"}},
        /* 11 */ {{"kBody1Color15"}, {"kBody1Color27"}},
        /* 12 */ {{"kBody1Color01"}, {"kBody1Color02"}},
        /* 13 */ {{"kBody1Color14", "kCloth9Color12"}, {"kBody1Color14"}},
        /* 14 */
        {{"kBody1Color28", "kEar3Color28", "kTail4Color28"},
         {"kBody1Color28", "kEar3Color28", "kTail4Color28", "kMustache3Color02"}},
        /* 15 */
        {{"kBody1Color01", "kEars10Color01", "kCloth5Color04", "kHat9Color02"},
         {"kBody1Color01", "kEars10Color01", "kCloth5Color04"}},
        /* 16 */ {{"kBody1Color14"}, {"kBody1Color15"}},
        /* 17 */ {{"kBody1Color09"}, {"kBody1Color11"}},
        /* 18 */ {{"kBody1Color16"}, {"kBody1Color20"}},
        /* 19 */
        {{"kBody1Color31", "kFeet2Color27", "kHands1Color2", "kBody6Color1"},
         {"kBody1Color31", "kBody4Color27", "kBody6Color1", "kFeet2Color27", "kHands1Color2"}},
        /* 20 */
        {{"kBody1Color30", "kBody4Color32", "kBody8Color2", "kEar28Color30", "kCloth27Color1"},
         {"kBody1Color30", "kBody4Color32", "kEar28Color30", "kCloth27Color1"}},
        /* 21 */
        {{"kBody1Color01", "kHat2Color01", "kGlasses12Color01", "kCloth1Color01"},
         {"kBody1Color01", "kHat2Color01", "kCloth1Color01"}},
        /* 22 */
        {{"kBody1Color14", "kCloth22Color5", "kHat18Color28"},
         {"kBody1Color15", "kCloth22Color5", "kHat18Color29"}},
        /* 23 */
        {{"kBody1Color11", "kCloth20Color8", "kEar6Color11", "kEye1Color18"},
         {"kBody1Color11", "kCloth20Color8", "kEar7Color11", "kEye1Color18"}},
        /* 24 */
        {{"kBody1Color24", "kHat21Color2", "kEars22Color10", "kCloth21Color2"},
         {"kBody1Color24", "kHat22Color6", "kEars22Color10", "kCloth21Color2"}},
        /* 25 */ {{"kBody1Color06", "kEars10Color02"}, {"kBody1Color06", "kEars24Color03"}},
        /* 26 */
        {{"kBody1Color01", "kEars17Color08", "kHat11Color01", "kCloth24Color1"},
         {"kBody1Color01", "kEars17Color08", "kHat11Color01", "kCloth24Color2"}},
        /* 27 */
        {{"kBody1Color36", "kEars20Color13", "kCloth6Color11", "kGlasses4Color02"},
         {"kBody1Color36", "kEars20Color13", "kCloth6Color11"}},
    };
    return table;
}

// Numbers count from 1 and must lie between 1 and 27, the size of the table; the lookup does not
// check them. Number 1 reads index 0. A repeated number adds another copy of the entry.
Wave wave(int roundsLimit, int columns, int rows, std::initializer_list<int> numbers) {
    Wave w{roundsLimit, columns, rows, {}};
    for (int n : numbers) w.productSets.push_back(entries()[static_cast<std::size_t>(n - 1)]);
    return w;
}

}  // namespace

std::vector<Wave> get() {
    // The limits are running totals, not hits per wave, and should keep rising: the second wave
    // spans scores 3 to 5, so three hits finish it although it lists six entries. Boards grow from
    // 2 x 2, four figures, to 4 x 4, sixteen. Entry 4 stands twice in the sixth and eighth lists,
    // so a full pass through either shows it twice.
    return {
        wave(3, 2, 2, {1, 2, 3}),
        wave(6, 3, 2, {4, 5, 6, 7, 8, 9}),
        wave(9, 3, 3, {10, 11, 12}),
        wave(12, 4, 3, {4, 13, 14, 15}),
        wave(15, 4, 4, {16, 17, 18}),
        wave(21, 4, 4, {4, 5, 6, 7, 8, 4, 13, 14, 15}),
        wave(24, 4, 4, {19, 20, 21, 22, 23, 24}),
        wave(30, 4, 4, {4, 5, 6, 7, 8, 4, 13, 14, 15, 19, 25, 20, 26, 21, 27, 22, 23, 24}),
    };
}

}  // namespace Screens::ScreenMinigameOddOneOut::GameWaves
