#pragma once

// The five waves of "JUMPING" (`GameWaves`) and the waves manager (`GameWavesManager`), which
// "ZUU HOP" uses as it is. A wave record: speed {x, y}, goalScore (points to gain during the wave)
// and platforms {patternDistributions = list of {number = difficulty key, freq = weight}}.

#include <memory>

#include "platform/Value.hpp"

namespace Screens::ScreenMinigameJump {

namespace GameWaves {
// A fresh list of the five wave records.
platform::TableRef waves();
// One wave record: no drift, the goal and the weights of the four difficulties in their order.
platform::TableRef wave(double goal, double easy, double medium, double hard, double reward);
}  // namespace GameWaves

class GameWavesManager {
  public:
    // The waves list (an empty list when absent); the manager starts at wave 1.
    explicit GameWavesManager(platform::TableRef waves = nullptr);

    void loadWaves(platform::TableRef waves);
    void resetWaves();
    // Ignored for an index <= 0 or past the last wave.
    void goToWave(int index);
    void goToNextWave() { goToWave(currentIndex_ + 1); }
    void goToPreviousWave() { goToWave(currentIndex_ - 1); }

    const platform::TableRef& waves() const { return waves_; }
    const platform::TableRef& currentWave() const { return currentWave_; }
    int currentIndex() const { return currentIndex_; }
    int waveCount() const;

  private:
    platform::TableRef waves_;
    platform::TableRef currentWave_;
    int currentIndex_ = 0;
};

}  // namespace Screens::ScreenMinigameJump
