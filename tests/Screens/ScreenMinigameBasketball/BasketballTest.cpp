// The basketball minigame on the timed arcade frame, in the whole started game: the throw, the
// ghost's flight and the solid fall, walls and ceiling, dunks and combos, waves, clocks, the end of
// play with its rewards, pausing and leaving.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Character/Character.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenMinigameBasketball/Backboard.hpp"
#include "Screens/ScreenMinigameBasketball/Character.hpp"
#include "Screens/ScreenMinigameBasketball/ExtraTime.hpp"
#include "Screens/ScreenMinigameBasketball/Game.hpp"
#include "Screens/ScreenMinigameBasketball/GameConstants.hpp"
#include "Screens/ScreenMinigameBasketball/GameWaves.hpp"
#include "Screens/ScreenMinigameBasketball/Label.hpp"
#include "Screens/ScreenMinigameBasketball/ScreenMinigameBasketball.hpp"
#include "Screens/ScreenPause/ScreenPause.hpp"
#include "Screens/support/GameOverPosts.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "Utils/DisplayObjectTarget.hpp"
#include "platform/Log.hpp"
#include "platform/physics/World.hpp"
#include "support/RecordingAds.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXText.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::input::Phase;
using Screens::ScreenMinigameBasketball::Backboard;
using Screens::ScreenMinigameBasketball::ExtraTime;
using Screens::ScreenMinigameBasketball::Game;
using Screens::ScreenMinigameBasketball::Label;
using Screens::ScreenMinigameBasketball::ScreenMinigameBasketball;
using Pet = Screens::ScreenMinigameBasketball::Character;
namespace C = Screens::ScreenMinigameBasketball::GameConstants;
namespace W = Screens::ScreenMinigameBasketball::GameWaves;

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class BasketballTest : public test::MinigameFixture {
  protected:
    void SetUp() override {
        MinigameFixture::SetUp();
        ads_ = test::recordAds();
        rt().random().seed(11);
    }
    // The scene on screen, play under way, the first pet waiting on the floor strip.
    std::shared_ptr<ScreenMinigameBasketball> enter() {
        // The controller's way, which pauses its own clock: the HUD takes every chronometer's report.
        auto s = playMinigame<ScreenMinigameBasketball>("minigameBasketballScreen");
        rt().advance(600);
        EXPECT_TRUE(s);
        EXPECT_TRUE(s && game()->currentCharacter());
        return s;
    }
    std::shared_ptr<Game> game() {
        auto s = scene<ScreenMinigameBasketball>();
        return s ? std::static_pointer_cast<Game>(s->game()) : nullptr;
    }
    template <typename T>
    std::vector<std::shared_ptr<T>> pieces() {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& c : game()->children())
            if (auto p = std::dynamic_pointer_cast<T>(c)) out.push_back(p);
        return out;
    }
    // Holds the waiting pet, gives it a motion and lets it go: the throw follows that motion.
    std::shared_ptr<Pet> throwWith(double vx, double vy, Phase end = Phase::Ended) {
        auto pet = game()->currentCharacter();
        EXPECT_TRUE(pet);
        if (!pet) return nullptr;
        const auto at = pet->localToContent({0, 0});
        rt().input().touch(1, Phase::Began, at.x, at.y);
        pet->body()->setLinearVelocity(vx, vy);
        rt().input().touch(1, end, at.x, at.y);
        return pet;
    }
    // A pet of the play at a point, its body active and falling; solid unless asked for a ghost.
    std::shared_ptr<Pet> petAt(double x, double y, double vy = 0, bool solid = true) {
        auto pet = Pet::create(*::Game::Context::of(rt()));
        game()->insert(pet);
        pet->setPosition(x, y);
        pet->body()->setPosition(x, y);
        pet->gameObject_start();
        if (solid) pet->turnSolid();
        pet->setFree(true);
        pet->body()->setActive(true);
        pet->body()->setGravityScale(1);
        pet->body()->setLinearVelocity(0, vy);
        return pet;
    }
    double rowY(int row) { return game()->backboards()[static_cast<std::size_t>(row)]->y(); }
    double hoopX(int row) { return game()->backboards()[static_cast<std::size_t>(row)]->hoop()->x(); }
    std::shared_ptr<test::RecordingAdsBackend> ads_;
};

class BasketballWaves : public test::RuntimeFixture {};

TEST_F(BasketballWaves, TheIteratorServesWavesOneToFourThenAlternatesTheLastTwoVariants) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
        platform::Runtime::current().random().seed(seed);
        TableRef table = W::waves();
        auto next = W::newIterator();
        for (std::int64_t w = 1; w <= 3; ++w)
            EXPECT_EQ((*next())["backboardSpeeds"].tableOr()->at(w == 1 ? 1 : w - 1).numberOr(0),
                      w == 1 ? 0 : (w == 2 ? 40 : -60));
        auto topSpeed = [&] { return (*next())["backboardSpeeds"].tableOr()->at(3).numberOr(0); };
        (void)topSpeed();  // the first of the last wave may be either
        double last = topSpeed();
        for (int i = 0; i < 6; ++i) {
            const double now = topSpeed();
            EXPECT_EQ(now, -last) << "seed " << seed;
            last = now;
        }
    }
}

TEST_F(BasketballTest, PlayFieldRowsAndFirstWave) {
    enter();
    auto g = game();
    const double h = Backboard::kHeight;
    EXPECT_EQ(g->maxTop(), h / 2 + 70);
    EXPECT_EQ(g->maxBot(), 480 - h / 2 - 170);
    EXPECT_NEAR(rowY(0), g->maxBot(), 1e-3);
    EXPECT_NEAR(rowY(1), (g->maxTop() + g->maxBot()) / 2, 1e-3);
    EXPECT_NEAR(rowY(2), g->maxTop(), 1e-3);
    EXPECT_EQ(rt().physics().gravity().y, 40);
    // Places 5 to 10: bar and backboard per row; 11 to 13 the hoops.
    EXPECT_EQ(g->child(9), g->backboards()[2]);
    EXPECT_EQ(g->child(10), g->backboards()[0]->hoop());
    for (const auto& b : g->backboards()) EXPECT_EQ(b->hoopBody()->linearVelocity().x, 0);
    // The waiting pet rose to 70 above the bottom and settled on the floor strip as a ghost.
    auto pet = g->currentCharacter();
    EXPECT_TRUE(pet->isSensorSet());
    EXPECT_NEAR(pet->y(), 480 - 56, 6);
    EXPECT_EQ(pet->body()->gravityScale(), 0);
    EXPECT_EQ(g->chronometer()->time() < 60, true);
}

TEST_F(BasketballTest, AThrowFliesAt1200AlongThePetsOwnMotion) {
    enter();
    struct Case {
        double vx, vy;
    };
    for (const Case c : {Case{0, -30}, Case{30, -40}, Case{-5, -12}, Case{50, 0}}) {
        auto pet = throwWith(c.vx, c.vy);
        ASSERT_TRUE(pet);
        const auto v = pet->body()->linearVelocity();
        EXPECT_NEAR(std::hypot(v.x, v.y), 1200, 1e-3);
        EXPECT_NEAR(v.x * c.vy - v.y * c.vx, 0, 1e-3) << "same direction";
        EXPECT_GT(v.x * c.vx + v.y * c.vy, 0);
        EXPECT_EQ(pet->body()->gravityScale(), 1);
        EXPECT_TRUE(pet->free());
        EXPECT_FALSE(game()->characterJoint());
        EXPECT_FALSE(game()->currentCharacter());
        rt().advance(600);  // the next pet 300 ms later, risen and settled
        ASSERT_TRUE(game()->currentCharacter());
        EXPECT_NE(game()->currentCharacter(), pet);
    }
}

TEST_F(BasketballTest, AStillPetDropsAndTurnsSolidOnTheNextFrame) {
    enter();
    auto pet = throwWith(0, 0);
    EXPECT_EQ(pet->body()->linearVelocity().x, 0);
    EXPECT_EQ(pet->body()->linearVelocity().y, 0);
    EXPECT_TRUE(pet->isSensorSet());
    rt().stepFrame();
    rt().stepFrame();
    EXPECT_FALSE(pet->isSensorSet());
    EXPECT_EQ(game()->child(Game::kSolidPlace), pet);
    // It falls out through the floor strip and goes with its body.
    std::weak_ptr<Pet> weak = pet;
    auto body = pet->body();
    pet.reset();
    rt().advance(500);
    EXPECT_FALSE(weak.lock());
    EXPECT_FALSE(body->isInWorld());
}

TEST_F(BasketballTest, DraggingAndCancellingHoldOnePetWithOneJoint) {
    enter();
    auto pet = game()->currentCharacter();
    const auto at = pet->localToContent({0, 0});
    rt().input().touch(1, Phase::Began, at.x, at.y);
    auto joint = game()->characterJoint();
    ASSERT_TRUE(joint);
    EXPECT_FALSE(pet->free());
    // A second press on the held pet adds no joint.
    EXPECT_FALSE(
        game()->touchEventListener(Table::record({{"phase", "began"}, {"id", 2}, {"x", at.x}, {"y", at.y}})));
    EXPECT_EQ(game()->characterJoint(), joint);
    // The finger moves up-right; the joint's target follows it from where the pet stood.
    for (int i = 1; i <= 10; ++i) {
        rt().input().touch(1, Phase::Moved, at.x + 2 * i, at.y - 3 * i);
        rt().stepFrame();
    }
    EXPECT_NEAR(joint->target().x, at.x + 20, 1e-3);
    EXPECT_NEAR(joint->target().y, at.y - 30, 1e-3);
    const auto before = pet->body()->linearVelocity();
    EXPECT_GT(before.x, 0);
    EXPECT_LT(before.y, 0);
    // A touch the system cancels throws as a release does.
    rt().input().cancelAllTouches();
    EXPECT_FALSE(game()->characterJoint());
    const auto v = pet->body()->linearVelocity();
    EXPECT_NEAR(std::hypot(v.x, v.y), 1200, 1e-3);
    EXPECT_NEAR(v.x * before.y - v.y * before.x, 0, 1e-2);
}

TEST_F(BasketballTest, APetDraggedPastTheLimitIsThrownByItself) {
    enter();
    auto pet = game()->currentCharacter();
    const auto at = pet->localToContent({0, 0});
    rt().input().touch(1, Phase::Began, at.x, at.y);
    int frames = 0;
    while (game()->characterJoint() && frames < 300) {
        rt().input().touch(1, Phase::Moved, at.x, at.y - 200);
        rt().stepFrame();
        ++frames;
    }
    EXPECT_LT(frames, 300);
    EXPECT_TRUE(pet->free());
    EXPECT_LT(pet->y(), 480 - 120 + 2);
    EXPECT_NEAR(pet->body()->linearVelocity().y, -1200, 60);
    rt().input().touch(1, Phase::Ended, at.x, at.y - 200);
    EXPECT_FALSE(game()->characterJoint());
}

TEST_F(BasketballTest, TurnSolidDelayFollowsTheUpwardSpeed) {
    struct Case {
        double vy, scale, ms;
    };
    for (const Case c : {Case{-1200, 1, 930}, Case{-600, 1, 465}, Case{0, 1, 0}, Case{800, 1, 0},
                         Case{-1200, 0, 37200}, Case{-1200, 2, 465}})
        EXPECT_NEAR(Game::turnSolidDelay(c.vy, c.scale), c.ms, 1e-9) << c.vy << " " << c.scale;
    enter();
    // Sideways: no upward speed, solid on the next frame.
    auto pet = throwWith(10, 0);
    rt().stepFrame();
    rt().stepFrame();
    EXPECT_FALSE(pet->isSensorSet());
    // Upwards at 45 degrees, far from the ceiling: solid 0.775 ms per unit of upward speed.
    rt().advance(600);
    pet = throwWith(-10, -10);
    const double delay = Game::turnSolidDelay(-1200 / std::sqrt(2.0), 1);
    rt().advance(delay - 40);
    EXPECT_TRUE(pet->isSensorSet());
    rt().advance(60);
    EXPECT_FALSE(pet->isSensorSet());
}

TEST_F(BasketballTest, TheCeilingStopsTheRiseAndWallsSendPetsAndHoopsBack) {
    enter();
    // Straight up from the floor strip: the ceiling in about a third of a second, long before the
    // 930 ms delay; it stops rising there and turns solid.
    auto pet = throwWith(1, -100);
    int frames = 0;
    while (pet->isSensorSet() && frames < 60) {
        rt().stepFrame();
        ++frames;
    }
    EXPECT_NEAR(frames, 27, 3);
    EXPECT_LT(pet->y(), 30);
    EXPECT_NEAR(pet->body()->linearVelocity().y, 0, 25);
    EXPECT_NEAR(pet->body()->linearVelocity().x, 12 / 2.0, 1);
    EXPECT_EQ(game()->child(Game::kSolidPlace), pet);

    // A released pet at the right wall: its horizontal speed reversed and halved, a rise slowed.
    rt().advance(600);
    pet = throwWith(1, -0.35);
    const auto v0 = pet->body()->linearVelocity();
    double vx = v0.x, vy = v0.y;
    frames = 0;
    while (pet->body()->linearVelocity().x > 0 && frames < 60) {
        vx = pet->body()->linearVelocity().x;
        vy = pet->body()->linearVelocity().y;
        rt().stepFrame();
        ++frames;
    }
    ASSERT_LT(frames, 60);
    EXPECT_NEAR(pet->body()->linearVelocity().x, -vx / 2, 1);
    EXPECT_LT(pet->body()->linearVelocity().y, 0);
    EXPECT_GT(pet->body()->linearVelocity().y, vy * 0.67 - 25) << "the rise slowed";
    rt().advance(300);
    EXPECT_LT(pet->x(), 300) << "back in the field";

    // A moving hoop shuttles between the walls at its speed.
    auto hoop = game()->backboards()[0]->hoopBody();
    hoop->setLinearVelocity(400, 0);
    frames = 0;
    while (hoop->linearVelocity().x > 0 && frames < 120) {
        rt().stepFrame();
        ++frames;
    }
    EXPECT_NEAR(hoop->linearVelocity().x, -400, 1e-3);
    EXPECT_NEAR(hoop->position().x, 320 - 10 - 60, 15);
    EXPECT_NEAR(game()->backboards()[0]->x(), hoop->position().x, 0.5) << "the backboard rides along";
}

TEST_F(BasketballTest, OnlyASolidPetFallingFromAboveScoresAndCombosRise) {
    enter();
    auto g = game();
    std::vector<double> scores;
    auto handler = platform::makeFunction(
        [&](const Values& a) { scores.push_back(Screens::changedScore(a).value_or(-1)); });
    vxlibrary::VXNotification::shared()->registerHandler(C::kScoreChangedNotification, Value(), handler);

    // A ghost falling through the top hoop scores nothing.
    auto ghost = petAt(hoopX(2), rowY(2) - 60, 0, false);
    rt().advance(500);
    EXPECT_TRUE(scores.empty());
    ghost->gameObject_stop();

    // A solid pet rising up through the hoops scores nothing either.
    auto rising = petAt(hoopX(0), rowY(0) + 60, -900);
    rt().advance(150);
    EXPECT_TRUE(scores.empty());
    rising->gameObject_stop();

    // One solid pet dropping through the three stacked hoops: 100, 200, 300; waves 1 and 2 end.
    auto pet = petAt(hoopX(2), rowY(2) - 60);
    rt().advance(1200);
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[0], 100);
    EXPECT_EQ(scores[1], 300);
    EXPECT_EQ(scores[2], 600);
    EXPECT_EQ(g->score(), 600);
    EXPECT_EQ((*g->currentWave())["backboardSpeeds"].tableOr()->at(2).numberOr(0), -60) << "wave 3";
    EXPECT_EQ(g->waveScore(), 0);
    // A new pet starts again at 100, and "100points" floats up from the hoop.
    auto fresh = petAt(hoopX(2), rowY(2) - 60);
    for (int i = 0; i < 60 && g->score() == 600; ++i) rt().stepFrame();
    EXPECT_EQ(g->score(), 700);
    bool labelled = false;
    for (const auto& l : pieces<Label>())
        if (l->numChildren() > 0 && l->child(0)->name() == "100points") labelled = true;
    EXPECT_TRUE(labelled);
    vxlibrary::VXNotification::shared()->deregister(C::kScoreChangedNotification, Value(), handler);
}

TEST_F(BasketballTest, ARimThrowsThePetOffWithABounceUnlessTheHoopIsDunking) {
    enter();
    auto g = game();
    platform::log::Capture log;
    auto& top = g->backboards()[2];
    auto pet = petAt(hoopX(2) + 36, rowY(2) - 40);
    bool bounced = false;
    for (int i = 0; i < 40 && !bounced; ++i) {
        rt().stepFrame();
        bounced = top->hoop()->sequence() == Backboard::kSequenceBounce;
    }
    EXPECT_TRUE(bounced);
    EXPECT_EQ(g->score(), 0);
    EXPECT_NE(log.text().find("playing sound was not loaded"), std::string::npos)
        << "the wall-hit sound loads when first played";
    rt().advance(800);
    EXPECT_EQ(top->hoop()->sequence(), Backboard::kSequenceIdle);

    // During the dunk's animation a rim hit neither bounces nor sounds.
    top->dunk(*petAt(-100, -100));
    EXPECT_EQ(top->hoop()->sequence(), Backboard::kSequenceDunk);
    auto second = petAt(hoopX(2) - 36, rowY(2) - 14, 400);
    for (int i = 0; i < 10; ++i) {
        rt().stepFrame();
        EXPECT_NE(top->hoop()->sequence(), Backboard::kSequenceBounce);
    }
}

TEST_F(BasketballTest, WavesStepByPointsAndMovingHoopsKeepTheirDirection) {
    enter();
    auto g = game();
    auto speed = [&](int row) {
        return g->backboards()[static_cast<std::size_t>(row)]->hoopBody()->linearVelocity().x;
    };
    g->increaseScore(100);
    EXPECT_EQ(speed(0), 0);
    g->increaseScore(100);  // 200: wave 2 moves the bottom hoop
    EXPECT_NEAR(speed(0), 40, 1e-3);
    EXPECT_EQ(speed(1), 0);
    // The bottom hoop came back from a wall: wave 3 keeps it going left.
    g->backboards()[0]->hoopBody()->setLinearVelocity(-40, 0);
    g->increaseScore(300);  // points beyond 200 are not carried over
    EXPECT_EQ(g->waveScore(), 0);
    EXPECT_NEAR(speed(0), -40, 1e-3);
    EXPECT_NEAR(speed(1), -60, 1e-3);
    g->increaseScore(200);  // wave 4: the top hoop starts either way
    const double top = speed(2);
    EXPECT_NEAR(std::abs(top), 120, 1e-3);
    for (int i = 0; i < 5; ++i) {
        g->increaseScore(100);  // every dunk draws the other variant of the last wave
        EXPECT_NEAR(speed(2), top, 1e-3) << "no later variant turns a moving hoop";
        EXPECT_NEAR(speed(1), -60, 1e-3);
    }
}

TEST_F(BasketballTest, ClocksComeAtTheWavesIntervalsAndGiveFiveSeconds) {
    enter();
    auto g = game();
    rt().advance(19000);
    EXPECT_TRUE(pieces<ExtraTime>().empty()) << "the first wave's first clock comes 20 to 30 s in";
    int waited = 0;
    while (pieces<ExtraTime>().empty() && waited < 11000) {
        rt().advance(100);
        waited += 100;
    }
    auto clocks = pieces<ExtraTime>();
    ASSERT_EQ(clocks.size(), 1u);
    auto clock = clocks[0];
    EXPECT_GE(clock->y(), g->maxTop());
    EXPECT_LE(clock->y(), g->maxBot());
    EXPECT_EQ(std::abs(clock->body()->linearVelocity().x), 150);
    EXPECT_TRUE(clock->takeable());
    // A ghost pet rising through it takes it: five seconds more and a "+5" label.
    const double before = g->chronometer()->time();
    auto pet = Pet::create(*::Game::Context::of(rt()));
    g->insert(pet);
    pet->setPosition(clock->x(), clock->y());
    pet->body()->setPosition(clock->x(), clock->y());
    pet->gameObject_start();
    pet->body()->setActive(true);
    rt().stepFrame();
    rt().stepFrame();
    EXPECT_TRUE(clock->taken());
    EXPECT_NEAR(g->chronometer()->time(), before + 5, 0.1);
    bool plus5 = false;
    for (const auto& l : pieces<Label>())
        if (auto text = std::dynamic_pointer_cast<platform::display::Group>(l->child(0)))
            if (auto t = text->findByName("labelText"))
                if (auto styled = std::dynamic_pointer_cast<vxlibrary::VXText::StyledText>(t))
                    plus5 = plus5 || styled->text() == "+5";
    EXPECT_TRUE(plus5);
    rt().stepFrame();
    EXPECT_FALSE(clock->parent()) << "gone on the next frame";
    pet->gameObject_stop();

    // Wave 2's clocks come every 5 to 15 s; an untaken clock goes after 20 s.
    g->increaseScore(200);
    int count = 0;
    std::weak_ptr<ExtraTime> first;
    for (int t = 0; t < 30000; t += 100) {
        rt().advance(100);
        for (const auto& c : pieces<ExtraTime>())
            if (!first.lock()) first = c, ++count;
    }
    ASSERT_TRUE(count > 0);
    rt().advance(20000);
    EXPECT_FALSE(first.lock() && first.lock()->parent()) << "removed 20 s after it came";
}

TEST_F(BasketballTest, TheEndStoresReadsTheBestBeforePaysAndFreezesTheScore) {
    struct Case {
        double stored, score, coins, experience, best;
        bool record;
    };
    // One after another: the best stored before each round decides its record.
    const Case cases[] = {{0, 0, 0, 0, 0, false},
                          {0, 4095, 39, 39, 4095, true},
                          {4095, 400, 12, 12, 4095, false},
                          {4095, 10000, 62, 40, 10000, true}};
    for (const Case& c : cases) {
        TableRef list =
            vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(C::kHighscoreCategory);
        ASSERT_EQ(list && list->length() > 0 ? list->at(1).numberOr(0) : 0, c.stored);
        enter();
        std::vector<Values> results;
        auto handler = platform::makeFunction(
            [&](const Values& a) { results.push_back(test::gameOverValuesWithRecord(a)); });
        vxlibrary::VXNotification::shared()->registerHandler(C::kGameOverNotification, Value(), handler);
        auto g = game();
        g->setScore(c.score);
        const double coins = credit("kCreditCoins");
        g->chronometer()->increaseTime(-100);  // more than is left: the time is up
        EXPECT_TRUE(g->finished());
        EXPECT_EQ(credit("kCreditCoins") - coins, c.coins) << c.score;
        // Play is over: dunks, throws and new pets change nothing any more.
        g->increaseScore(300);
        EXPECT_EQ(g->score(), c.score);
        EXPECT_EQ(scene<ScreenMinigameBasketball>()->hud()->scoreText()->text(),
                  platform::format("%05d", {Value(c.score)}));
        rt().advance(980);
        EXPECT_TRUE(results.empty());
        rt().advance(40);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0][0].numberOr(-1), c.score);
        EXPECT_EQ(results[0][1].numberOr(-1), c.best);
        EXPECT_EQ(results[0][2].truthy(), c.record) << c.score;
        EXPECT_EQ(results[0][3].numberOr(-1), c.coins);
        EXPECT_EQ(results[0][4].numberOr(-1), c.experience);
        EXPECT_FALSE(g->currentCharacter());
        vxlibrary::VXNotification::shared()->deregister(C::kGameOverNotification, Value(), handler);
        rt().advance(1500);
        ASSERT_EQ(current(), Navigation::sceneFile("gameOverScreen"));
        closeLevelUps();
    }
}

TEST_F(BasketballTest, ABackKeyDuringTheFadeIntoTheRoundPausesItAsSoonAsItStarts) {
    auto pre = openPreGame("minigameBasketballScreen");
    ASSERT_TRUE(pre);
    tapObject(pre->playButton());
    rt().advance(150);
    ASSERT_TRUE(rt().scenes().isTransitioning());
    backKey();
    rt().advance(1000);
    ASSERT_TRUE(scene<ScreenMinigameBasketball>());
    EXPECT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    const double time = game()->chronometer()->time();
    rt().advance(3000);
    EXPECT_EQ(game()->chronometer()->time(), time);
}

TEST_F(BasketballTest, PauseHoldsTimeAndWorldAndLeavingEarlyStoresNothing) {
    enter();
    auto g = game();
    auto pet = throwWith(0, -1);
    rt().advance(100);
    const auto y = pet->y();
    const double time = g->chronometer()->time();
    backKey();
    rt().advance(600);
    ASSERT_EQ(overlay(), Navigation::sceneFile("pauseScreen"));
    rt().advance(5000);
    EXPECT_EQ(pet->y(), y);
    EXPECT_EQ(g->chronometer()->time(), time);
    EXPECT_FALSE(rt().physics().isRunning());

    const double coins = credit("kCreditCoins");
    Screens::post(C::kGameExitNotification);
    rt().scenes().hideOverlay("crossFade", 500);
    rt().advance(1500);
    EXPECT_EQ(current(), Navigation::sceneFile("screenRoom1"));
    EXPECT_TRUE(rt().physics().isRunning()) << "the shared world is not left paused";
    EXPECT_EQ(credit("kCreditCoins"), coins);
    TableRef stored =
        vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(C::kHighscoreCategory);
    EXPECT_TRUE(!stored || stored->length() == 0);
}

TEST_F(BasketballTest, ALongRoundPilesUpNoBodiesAndLeavesNothingBehind) {
    const std::filesystem::path petFile = dataDir() / "CharacterConfiguration.json";
    const std::string petDocument = fileText(petFile);
    ASSERT_FALSE(petDocument.empty());
    auto live = app()->character();
    rt().physics().start();
    const std::size_t outside = rt().physics().bodyCount();
    auto s = enter();
    const std::size_t start = rt().physics().bodyCount();
    // Throws every way for 40 seconds: up, sideways, dropped.
    const double motions[][2] = {{0, -1}, {1, -2}, {-1, -2}, {1, 0}, {0, 0}, {-3, -1}};
    for (int i = 0; i < 60; ++i) {
        if (game()->currentCharacter()) throwWith(motions[i % 6][0], motions[i % 6][1]);
        rt().advance(650);
    }
    rt().advance(3000);
    // The field, the waiting pet and at most a pet or two still falling, a clock or two.
    EXPECT_LE(rt().physics().bodyCount(), start + 4);
    std::weak_ptr<Game> weakGame = game();
    std::vector<std::weak_ptr<platform::Object>> pieces;
    for (const auto& c : game()->children()) pieces.push_back(c);
    s.reset();
    Screens::post(C::kRestartNotification);
    rt().advance(1000);
    EXPECT_EQ(current(), Navigation::sceneFile("preGameScreen"));
    EXPECT_FALSE(weakGame.lock());
    for (const auto& p : pieces) EXPECT_FALSE(p.lock());
    EXPECT_EQ(rt().physics().bodyCount(), outside);
    // The thrown pets were copies: the pet's document and the live pet are untouched.
    EXPECT_EQ(fileText(petFile), petDocument);
    EXPECT_EQ(app()->character(), live);
}

}  // namespace
