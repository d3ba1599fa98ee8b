#pragma once

// Sorting's heads-up display: the score and clock display of the timed minigames, with Sorting's
// end-of-time sounds.

#include <memory>

#include "Screens/ScoreClockHud.hpp"

namespace Screens::ScreenMinigameSort {

class SortHud : public ScoreClockHud {
  public:
    // The configuration is not read. Registers its listeners at once.
    static std::shared_ptr<SortHud> create(const platform::TableRef& configuration = nullptr);
};

}  // namespace Screens::ScreenMinigameSort
