#pragma once

// Bowling's heads-up display: the score and clock display of the timed minigames, with Bowling's
// end-of-time sounds.

#include <memory>

#include "Screens/ScoreClockHud.hpp"

namespace Screens::ScreenMinigameDucks {

class Hud : public ScoreClockHud {
  public:
    // The configuration is not read. Registers its listeners at once.
    static std::shared_ptr<Hud> create(const platform::TableRef& configuration = nullptr);

    // Would fade the plates and labels; nothing registers it.
    void alphaChangedListener(double alpha);
};

}  // namespace Screens::ScreenMinigameDucks
