#pragma once

// A list of waves with a current one, shared by the minigames that play in waves (the odd-one-out
// boards, the slide-puzzle levels). Positions count from 1; 0 means no current wave, which is the
// case only while the list is empty. A move outside the list changes nothing.

#include <cstddef>
#include <utility>
#include <vector>

namespace Screens {

template <typename Wave>
class GameWavesManager {
  public:
    GameWavesManager() = default;
    explicit GameWavesManager(std::vector<Wave> waves) { loadWaves(std::move(waves)); }

    void loadWaves(std::vector<Wave> waves) {
        waves_ = std::move(waves);
        resetWaves();
    }
    // Back to the first wave (none for an empty list).
    void resetWaves() {
        currentIndex_ = 0;
        (void)goToWave(1);
    }
    // True when 1 <= index <= the number of waves; otherwise nothing changes.
    bool goToWave(std::size_t index) {
        if (index < 1 || index > waves_.size()) return false;
        currentIndex_ = index;
        return true;
    }
    bool goToNextWave() { return goToWave(currentIndex_ + 1); }
    // On an empty list, or at the first wave, nothing changes.
    bool goToPreviousWave() { return currentIndex_ > 1 && goToWave(currentIndex_ - 1); }

    const std::vector<Wave>& waves() const { return waves_; }
    // Null while there is no current wave.
    const Wave* currentWave() const { return currentIndex_ ? &waves_[currentIndex_ - 1] : nullptr; }
    std::size_t currentIndex() const { return currentIndex_; }

  private:
    std::vector<Wave> waves_;
    std::size_t currentIndex_ = 0;
};

}  // namespace Screens
