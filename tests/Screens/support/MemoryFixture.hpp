#pragma once

// The whole game with the stand-in room and the real Memory scene under Memory's scene file (the
// minigame fixture puts the test minigame there), entered as a player enters it: the controller's
// way into a minigame, then PLAY! on the pre-game screen. Cards are turned by touches at their
// centres, as a finger turns them.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenMinigameMemory/MemoryCardGame.hpp"
#include "Screens/ScreenMinigameMemory/ScreenMinigameMemory.hpp"
#include "Screens/ScreenPause/ScreenPause.hpp"
#include "Screens/ScreenPreGame/ScreenPreGame.hpp"
#include "Screens/support/GameOverPosts.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"

namespace test {

class MemoryFixture : public MinigameFixture {
  protected:
    using Card = Screens::ScreenMinigameMemory::MemoryCard;
    using Game = Screens::ScreenMinigameMemory::MemoryCardGame;
    using Scene = Screens::ScreenMinigameMemory::ScreenMinigameMemory;

    void SetUp() override {
        MinigameFixture::SetUp();
        Screens::ScreenMinigameMemory::registerScene(rt().modules(), ::Game::Context::of(rt()));
        // Every game-over notification, as the scene hears it: score, best, coins, experience.
        vxlibrary::VXNotification::shared()->registerHandler(
            Screens::kGameOverNotification, platform::Value(listener_),
            platform::makeFunction([heard = gameOvers_](const platform::Values& a) {
                std::vector<double> v;
                for (const auto& x : test::gameOverValues(a)) v.push_back(x.numberOr(-1));
                heard->push_back(v);
            }));
    }

    std::string memoryFile() { return Navigation::sceneFile("minigameMemoryScreen"); }

    std::shared_ptr<Scene> play() {
        goToRoom();
        Screens::post(
            Navigation::kNavigationNotification,
            {platform::Value(platform::Table::record(
                {{"phase", "goToMinigame"},
                 {"scene", platform::Value(room()->view())},
                 {"screenFile", memoryFile()},
                 {"options", platform::Table::record({{"time", 400}, {"effect", "crossFade"}})}}))});
        rt().advance(600);
        auto pre = scene<Screens::ScreenPreGame::ScreenPreGame>();
        EXPECT_TRUE(pre);
        if (!pre) return nullptr;
        tapObject(pre->playButton());
        rt().advance(600);
        auto s = scene<Scene>();
        EXPECT_TRUE(s);
        return s;
    }
    std::shared_ptr<Game> game() {
        auto s = scene<Scene>();
        return s ? s->memoryGame() : nullptr;
    }

    // A finger down and up on the card's centre.
    void touchCard(const std::shared_ptr<Card>& card, double after = 50) {
        ASSERT_TRUE(card);
        rt().input().touch(1, platform::input::Phase::Began, card->x(), card->y());
        rt().input().touch(1, platform::input::Phase::Ended, card->x(), card->y());
        rt().advance(after);
    }
    // The two cards of each food, in the order of the food table.
    std::vector<std::pair<std::shared_ptr<Card>, std::shared_ptr<Card>>> pairs() {
        std::map<std::string, std::vector<std::shared_ptr<Card>>> byFood;
        for (const auto& c : game()->cards()) byFood[c->foodName()].push_back(c);
        std::vector<std::pair<std::shared_ptr<Card>, std::shared_ptr<Card>>> out;
        for (const auto& food : Screens::ScreenMinigameMemory::foods()) {
            const auto& two = byFood[food.name];
            if (two.size() == 2) out.emplace_back(two[0], two[1]);
        }
        return out;
    }
    // Two cards of different foods that are both face down and touchable.
    std::pair<std::shared_ptr<Card>, std::shared_ptr<Card>> mismatch() {
        std::shared_ptr<Card> a;
        for (const auto& c : game()->cards()) {
            if (!c->listening()) continue;
            if (!a)
                a = c;
            else if (c->foodName() != a->foodName())
                return {a, c};
        }
        return {};
    }
    void matchAll(double between = 50) {
        for (const auto& [a, b] : pairs()) {
            if (a->correct()) continue;
            touchCard(a, between);
            touchCard(b, between);
        }
    }
    platform::TableRef memoryScores() {
        return vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(
            "kHighScoreCategoryMinigameMemory");
    }
    void pauseChoice(int i) {
        auto p = overlayScene<Screens::ScreenPause::ScreenPause>();
        ASSERT_TRUE(p);
        tapObject(p->button(i));
    }

    platform::TableRef listener_ = platform::Table::make();
    std::vector<std::vector<double>>& gameOvers() { return *gameOvers_; }
    std::shared_ptr<std::vector<std::vector<double>>> gameOvers_ =
        std::make_shared<std::vector<std::vector<double>>>();
};

}  // namespace test
