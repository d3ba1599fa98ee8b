#include "Screens/ScreenMinigameJump2/GameConfiguration.hpp"

#include "Screens/ScreenMinigameJump/GameConfiguration.hpp"
#include "Screens/ScreenMinigameJump2/GameWaves.hpp"
#include "platform/Runtime.hpp"

namespace Screens::ScreenMinigameJump2::GameConfiguration {

namespace {

// Not Jumping's record: the two games never share (or refill) each other's table.
struct Record {
    platform::TableRef table = platform::Table::make();
};

}  // namespace

platform::TableRef create() {
    return ScreenMinigameJump::GameConfiguration::fill(platform::Runtime::current().cache<Record>()->table,
                                                       GameWaves::waves());
}

}  // namespace Screens::ScreenMinigameJump2::GameConfiguration
