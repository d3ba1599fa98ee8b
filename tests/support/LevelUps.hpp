#pragma once

// Each level gained opens the level-up overlay (the next waits for the one showing); the player taps
// its OK, once a level, and puts off the rating prompt that some levels bring ("Not now.").

#include <memory>

#include "Screens/ScreenLevelUp/ScreenLevelUp.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/scenes/SceneManager.hpp"

namespace test {

// false when an overlay is still up after a minute of taps.
inline bool closeLevelUps(platform::Runtime& rt) {
    for (int i = 0; i < 1200; ++i) {
        if (auto alert = rt.popups().topAlert()) {
            if (!alert->answer("Not now.")) (void)alert->cancel();
            rt.advance(50);
            continue;
        }
        auto up = std::dynamic_pointer_cast<Screens::ScreenLevelUp::ScreenLevelUp>(rt.scenes().overlay());
        if (!up && rt.scenes().pendingRequests() == 0) return !rt.scenes().overlay();
        if (up && up->okButton() && !rt.scenes().isTransitioning()) {
            const auto b = up->okButton()->contentBounds();
            const double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
            rt.input().touch(1, platform::input::Phase::Began, x, y);
            rt.advance(50);
            rt.input().touch(1, platform::input::Phase::Ended, x, y);
        }
        rt.advance(50);
    }
    return false;
}

}  // namespace test
