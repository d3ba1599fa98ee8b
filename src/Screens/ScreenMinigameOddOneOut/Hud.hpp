#pragma once

// The odd-one-out HUD: the counting-score display with the app's top bar, the folder's score text
// and pause button, Odd Zuu Out's end-of-time sounds, and the score's counting held by a pause.

#include <memory>

#include "Screens/CountingScoreHud.hpp"

namespace Screens::ScreenMinigameOddOneOut {

class Hud : public CountingScoreHud {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit Hud(Private) {}
    ~Hud() override;
    std::string typeName() const override { return "OddOneOutHud"; }

    static std::shared_ptr<Hud> create();
};

}  // namespace Screens::ScreenMinigameOddOneOut
