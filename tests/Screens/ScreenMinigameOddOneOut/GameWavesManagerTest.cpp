// The wave manager both wave minigames share, and the odd-one-out wave table as data.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Screens/GameWavesManager.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameConfiguration.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameWaves.hpp"

namespace {

using Screens::GameWavesManager;
using namespace Screens::ScreenMinigameOddOneOut;

// Exercises the wave manager on plain integers and then checks the odd-one-out table as bare data,
// with no game running. The manager's index counts from 1, and 0 means that there is no wave. A
// move that would leave the list returns false and keeps the current wave, so callers can try a
// step without checking the bounds first.
TEST(GameWavesManager, StartsAtTheFirstWaveAndNeverLeavesTheList) {
    GameWavesManager<int> m({10, 20, 30});
    ASSERT_TRUE(m.currentWave());
    EXPECT_EQ(*m.currentWave(), 10);
    EXPECT_EQ(m.currentIndex(), 1u);
    EXPECT_FALSE(m.goToPreviousWave());
    EXPECT_EQ(m.currentIndex(), 1u);
    EXPECT_TRUE(m.goToNextWave());
    EXPECT_TRUE(m.goToNextWave());
    EXPECT_EQ(*m.currentWave(), 30);
    EXPECT_FALSE(m.goToNextWave()) << "past the last wave nothing changes";
    EXPECT_EQ(m.currentIndex(), 3u);
    for (std::size_t bad : {0u, 4u}) {
        EXPECT_FALSE(m.goToWave(bad));
        EXPECT_EQ(m.currentIndex(), 3u);
    }
    EXPECT_TRUE(m.goToPreviousWave());
    EXPECT_EQ(*m.currentWave(), 20);
    m.resetWaves();
    EXPECT_EQ(m.currentIndex(), 1u);
    m.loadWaves({7});
    EXPECT_EQ(*m.currentWave(), 7);
}

// With no waves the index is 0 and the current wave is a null pointer, so a caller has to test it
// before use. Stepping either way fails and leaves that state alone.
TEST(GameWavesManager, AnEmptyListHasNoCurrentWave) {
    GameWavesManager<int> m;
    EXPECT_EQ(m.currentWave(), nullptr);
    EXPECT_EQ(m.currentIndex(), 0u);
    EXPECT_FALSE(m.goToNextWave());
    EXPECT_FALSE(m.goToPreviousWave());
    EXPECT_EQ(m.currentWave(), nullptr);
}

TEST(OddOneOutWaves, EightWavesOfGrowingBoardsAndTheClock) {
    const GameConfiguration configuration;
    const auto& waves = configuration.waves;
    ASSERT_EQ(waves.size(), 8u);
    struct Row {
        int limit, columns, rows;
        std::size_t entries;
    };
    // The limits are running totals, not lengths: wave 6 goes from 15 to 21 and so lasts six
    // rounds. Boards stop growing at 4 by 4 in wave 5.
    const Row rows[] = {{3, 2, 2, 3},  {6, 3, 2, 6},  {9, 3, 3, 3},  {12, 4, 3, 4},
                        {15, 4, 4, 3}, {21, 4, 4, 9}, {24, 4, 4, 6}, {30, 4, 4, 18}};
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(waves[i].roundsLimit, rows[i].limit) << i;
        EXPECT_EQ(waves[i].columns, rows[i].columns) << i;
        EXPECT_EQ(waves[i].rows, rows[i].rows) << i;
        EXPECT_EQ(waves[i].productSets.size(), rows[i].entries) << i;
        for (const auto& e : waves[i].productSets) {
            EXPECT_FALSE(e.common.empty());
            EXPECT_FALSE(e.odd.empty());
            // Compared as sets, because the same ids in another order would dress both figures
            // alike and leave no odd one to find.
            EXPECT_NE(std::set<std::string>(e.common.begin(), e.common.end()),
                      std::set<std::string>(e.odd.begin(), e.odd.end()));
        }
    }
    // Entry 4 stands twice in wave 6 (positions 1 and 6).
    EXPECT_EQ(waves[5].productSets[0].common, waves[5].productSets[5].common);
    EXPECT_EQ(waves[5].productSets[0].common,
              (std::vector<std::string>{"kBody1Color01", "kGlasses7Color02"}));
    // Each call gives a list of its own.
    auto again = GameWaves::get();
    // Changing one copy must not reach the next caller, who still gets 3.
    again[0].roundsLimit = 99;
    EXPECT_EQ(GameWaves::get()[0].roundsLimit, 3);

    EXPECT_EQ(configuration.chronometer.tick, 100);
    EXPECT_TRUE(configuration.chronometer.countdown);
    EXPECT_EQ(configuration.chronometer.initialTime, 60);
    EXPECT_EQ(configuration.chronometer.minTime, 0);
}

}  // namespace
