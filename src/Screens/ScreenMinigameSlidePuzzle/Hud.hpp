#pragma once

// The slide puzzle's HUD: the counting-score display with the slide puzzle's top bar and end-of-time
// sounds, the balloon minigame's score text and pause button, and the score's counting going on
// through a pause.

#include <memory>

#include "Screens/CountingScoreHud.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

class Hud : public CountingScoreHud {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit Hud(Private) {}
    ~Hud() override;
    std::string typeName() const override { return "SlidePuzzleHud"; }

    static std::shared_ptr<Hud> create();
};

}  // namespace Screens::ScreenMinigameSlidePuzzle
