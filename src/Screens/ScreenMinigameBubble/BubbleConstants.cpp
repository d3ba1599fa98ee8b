/*
 * Sorts bubble types into colours and specials, gives the clock bubble's chance and publishes the
 * shared names as globals. The type tests search the constant arrays, so they do not depend on
 * publishVocabulary having run.
 */
#include "Screens/ScreenMinigameBubble/BubbleConstants.hpp"

#include <algorithm>

#include "platform/Value.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXGameLivesManager.hpp"

namespace Screens::ScreenMinigameBubble {

using platform::Table;
using platform::Value;

bool isColourBlock(std::string_view type) {
    return std::find(kBlockTypes.begin(), kBlockTypes.end(), type) != kBlockTypes.end();
}

bool isSpecialBlock(std::string_view type) {
    return std::find(kSpecialBlockTypes.begin(), kSpecialBlockTypes.end(), type) != kSpecialBlockTypes.end();
}

double kPercentageOfSpecialBlockType1(double t) {
    if (t >= 65) return 0;
    if (t >= 20) return 5;
    if (t >= 10) return 7;
    return 3;
}

void publishVocabulary() {
    // The path global doubles as the mark that publishing has begun, which is why it is the first
    // one set.
    if (vxlibrary::hasGlobal("bubbleGameScreenPath")) return;
    vxlibrary::publish("bubbleGameScreenPath", kBubbleGameScreenPath);
    auto types = Table::make();
    // Each type is published under its own name with that name as value, and the list keeps the
    // array's order.
    for (auto t : kBlockTypes) {
        vxlibrary::publish(std::string(t), std::string(t));
        types->append(std::string(t));
    }
    vxlibrary::publish("kBlockTypes", types);
    auto specials = Table::make();
    for (auto t : kSpecialBlockTypes) {
        vxlibrary::publish(std::string(t), std::string(t));
        specials->append(std::string(t));
    }
    vxlibrary::publish("kSpecialBlockTypes", specials);
    for (const char* name :
         {kGridRemovedBlocksNotification, kComboChangedNotification, kMessageNotification,
          kFeverChangedNotification, kUpdateBlocksLeftNotification, kTimeChangedNotification,
          kGridUpdateNotification, kGridFullNotification, kGetTimeRemaining})
        vxlibrary::publish(name, name);
    vxlibrary::publish("kPercentageOfSpecialBlockType1",
                       platform::makeFunction([](const platform::Values& a) {
                           // A call without a number counts as 0 seconds left and so returns 3.
                           const double t = a.empty() ? 0 : a[0].numberOr(0);
                           return Value(kPercentageOfSpecialBlockType1(t));
                       }));
    vxlibrary::publish("kPercentageOfSpecialBlockType2", kPercentageOfSpecialBlockType2);
    vxlibrary::publish("kPercentageOfSpecialBlockType3", kPercentageOfSpecialBlockType3);
    vxlibrary::publish("kBombRange", kBombRange);
    vxlibrary::publish("kFeverCounter", kFeverCounter);
    vxlibrary::publish("kInitialTime", kInitialTime);
    vxlibrary::publish("kInitialTimeExtraTime", kInitialTimeExtraTime);
    vxlibrary::publish("kLowSoundsVolumePercentage", kLowSoundsVolumePercentage);
    vxlibrary::VXGameLivesManager::load();
}

}  // namespace Screens::ScreenMinigameBubble
