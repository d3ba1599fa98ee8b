/*
 * Builds the configuration table on the first call and keeps it in the runtime's cache.
 */
#include "Screens/ScreenMinigameSort/SortGameConfiguration.hpp"

#include "platform/Runtime.hpp"

namespace Screens::ScreenMinigameSort::SortGameConfiguration {

using platform::Table;
using platform::TableRef;

namespace {

struct Holder {
    TableRef table;
};

}  // namespace

TableRef newConfiguration(const TableRef&) {
    auto holder = platform::Runtime::current().cache<Holder>();
    // Later calls hand out this same table, so a change made by one caller is seen by the next.
    if (!holder->table)
        holder->table = Table::record(
            {{"scoreToHarder", kScoreToHarder},
             {"gameChronometer",
              Table::record(
                  {{"tick", 100}, {"countdown", true}, {"initialTime", kRoundSeconds}, {"minTime", 0}})}});
    return holder->table;
}

}  // namespace Screens::ScreenMinigameSort::SortGameConfiguration
