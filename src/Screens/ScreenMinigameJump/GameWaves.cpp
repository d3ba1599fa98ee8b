/*
 * Builds the wave records as plain tables and steps through them with a manager that holds the
 * list, the current record and its index. Indices count from 1; index 0 with a null record means
 * that no wave is current, as with an empty list.
 */
#include "Screens/ScreenMinigameJump/GameWaves.hpp"

#include "Screens/ScreenMinigameJump/JumpConstants.hpp"

namespace Screens::ScreenMinigameJump {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace GameWaves {

TableRef wave(double goal, double easy, double medium, double hard, double reward) {
    auto weights = Table::make();
    const std::pair<const char*, double> entries[] = {
        {kEasyPatterns, easy}, {kMediumPatterns, medium}, {kHardPatterns, hard}, {kRewardPatterns, reward}};
    // Zero weights are appended too, so each list has four entries. The weights have no fixed
    // total: 8, 3, 0, 1 add up to 12 and 0, 5, 15, 1 to 21.
    for (const auto& [key, freq] : entries) weights->append(Table::record({{"number", key}, {"freq", freq}}));
    return Table::record({{"speed", Table::record({{"x", 0}, {"y", 0}})},
                          {"goalScore", goal},
                          {"platforms", Table::record({{"patternDistributions", weights}})}});
}

TableRef waves() {
    auto list = Table::make();
    list->append(wave(1000, 0, 0, 0, 1));
    list->append(wave(4000, 3, 0, 0, 1));
    list->append(wave(7000, 8, 3, 0, 1));
    list->append(wave(15000, 0, 6, 2, 1));
    list->append(wave(20000, 0, 5, 15, 1));
    return list;
}

}  // namespace GameWaves

GameWavesManager::GameWavesManager(TableRef waves) {
    loadWaves(waves ? std::move(waves) : Table::make());
}

void GameWavesManager::loadWaves(TableRef waves) {
    waves_ = waves ? std::move(waves) : Table::make();
    resetWaves();
}

void GameWavesManager::resetWaves() {
    // Cleared first because goToWave(1) does nothing on an empty list; otherwise the record of the
    // previous list would stay current.
    currentWave_ = nullptr;
    currentIndex_ = 0;
    goToWave(1);
}

int GameWavesManager::waveCount() const {
    return static_cast<int>(waves_->length());
}

void GameWavesManager::goToWave(int index) {
    // On wave 5 of 5, goToNextWave() asks for 6 and stays on the last wave.
    if (index <= 0 || index > waveCount()) return;
    currentWave_ = waves_->get(Value(index)).tableOr();
    currentIndex_ = index;
}

}  // namespace Screens::ScreenMinigameJump
