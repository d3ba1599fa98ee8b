// "ZUU HOP" over the whole game: the one-way catch and its edges, the jump of each kind, the break,
// bounce and moving platforms, the kind draw, the waves and the pay-out, the floor of whole tiles,
// what the scene leaves behind and where RESTART and RETRY lead; and the shipped pattern data.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "Character/Character.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenGameOver/ScreenGameOver.hpp"
#include "Screens/ScreenMinigameJump/Character.hpp"
#include "Screens/ScreenMinigameJump/GameWaves.hpp"
#include "Screens/ScreenMinigameJump/JumpConstants.hpp"
#include "Screens/ScreenMinigameJump2/Game.hpp"
#include "Screens/ScreenMinigameJump2/GameWaves.hpp"
#include "Screens/ScreenMinigameJump2/PatternStage.hpp"
#include "Screens/ScreenMinigameJump2/Platform.hpp"
#include "Screens/ScreenMinigameJump2/PlatformKinds.hpp"
#include "Screens/ScreenMinigameJump2/ScreenMinigameJump2.hpp"
#include "Screens/ScreenMinigameJump2/SpritePlatform.hpp"
#include "Screens/ScreenPause/ScreenPause.hpp"
#include "Screens/ScreenPreGame/ScreenPreGame.hpp"
#include "Screens/support/MinigameFixture.hpp"
#include "platform/Log.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace hop = Screens::ScreenMinigameJump2;
namespace jump = Screens::ScreenMinigameJump;
namespace physics = platform::physics;

// Runs the real Zuu Hop scene under a test runtime and reads back what the pet, the platforms and
// the waves did. Most tests enter the scene, put a platform into its world by hand and then run
// the catch decision directly with a chosen pet position and speed, so no physics step blurs the
// numbers. Time moves only through advance(), which lets a test look just before and just after a
// moment such as the end of a break. Tests that need their own patterns register a replacement
// pattern module before the scene or stage that reads it is made.
class HopTest : public test::MinigameFixture {
  protected:
    // Uses EXPECT and not ASSERT, because a gtest ASSERT cannot stand in a function that returns a
    // value. A failed entry therefore comes back as a null pointer, and each caller has to assert
    // on it before using the game.
    std::shared_ptr<hop::ScreenMinigameJump2> enter() {
        auto s = playMinigame<hop::ScreenMinigameJump2>("minigameJump2Screen");
        EXPECT_TRUE(s);
        return s;
    }
    // A platform of the kind placed in the game's world (not streamed: the tests call the catch).
    std::shared_ptr<hop::Platform> place(const std::shared_ptr<hop::Game>& g, const char* kind, double x,
                                         double y) {
        auto p = hop::Platform::create(g->contextRef(), Table::record({{"type", kind}}));
        // The platform goes into the camera group, where the pet lives too, but not into the
        // pattern stage's list of items. A test that needs the stage to know the platform has to
        // add it there itself.
        g->cameraGroup()->insert(p);
        p->setPosition(x, y);
        p->resetState();
        return p;
    }
    // The pet at (px, py) moving down at vy, then the catch decision.
    void touch(const std::shared_ptr<hop::Game>& g, const std::shared_ptr<hop::Platform>& p, double px,
               double py, double vy) {
        g->character()->setPosition(px, py);
        // Setting the speed outright makes a refusal visible. When the catch is turned down, vy()
        // still returns this exact number, and when it is accepted, vy() returns the platform's
        // jump. No time passes in between, so gravity has no share in either.
        g->character()->body()->setLinearVelocity(0, vy);
        g->platformContact(p);
    }
    // y grows downwards, so a negative result means the pet is rising. A normal jump reads as
    // -650.
    double vy(const std::shared_ptr<hop::Game>& g) { return g->character()->body()->linearVelocity().y; }
};

// ---- the catch

TEST_F(HopTest, CatchRulesAtTheirEdges) {
    // A normal platform at (100, 200), 28 high: top edge 186.
    struct Case {
        // The pet's centre and its vertical speed. The platform is the same in each row, so a row
        // differs from the first one only in the rule it probes.
        double px, py, vy;
        bool ignoring, caught;
        const char* why;
    } cases[] = {
        {100, 170, 300, false, true, "falling onto it"},
        {100, 170, -2, false, true, "at vy -2 still caught"},
        {100, 170, -2.01, false, false, "rising"},
        {100, 198, 100, false, true, "centre 12 below the top edge"},
        {100, 199, 100, false, false, "13 below"},
        {157, 170, 100, false, true, "57 to the right (14 + 43)"},
        {158, 170, 100, false, false, "58 to the right"},
        {43, 170, 100, false, true, "57 to the left"},
        {42, 170, 100, false, false, "58 to the left"},
        {100, 170, 100, true, false, "broken"},
    };
    // The sideways reach is built from half the height, not half the width: 28 / 2 + 43 = 57. A
    // pet at 157 is 57 from the centre at 100 and is caught, while one at 158 is 58 away and is
    // not. Vertically the last accepted centre is 186 + 12 = 198. Both limits are inclusive, and
    // so is the speed limit of -2.
    for (const auto& c : cases)
        EXPECT_EQ(hop::catchesFromAbove({c.px, c.py, c.vy, 100, 200, 28, c.ignoring}), c.caught) << c.why;
}

// Touches each kind at three falling speeds, then walks one normal platform along its sideways
// limit and through a refusal followed by a new catch.
TEST_F(HopTest, EachKindThrowsThePetUpAtItsOwnJumpOnEveryCatchWithTheCollectSound) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->hopGame();
    rt().advance(300);
    std::map<std::string, double> expected = {{hop::kPlatformTypeNormal, -650},
                                              {hop::kPlatformTypeBreak, -650},
                                              {hop::kPlatformTypeMove, -650},
                                              {hop::kPlatformTypeBounce, -1400}};
    int catches = 0;
    for (const auto& [kind, jumpVelocity] : expected) {
        auto p = place(g, kind.c_str(), 160, 200);
        EXPECT_EQ(p->jump(), jumpVelocity);
        // The jump replaces the falling speed and is not added to it: at 900 a sum would give 250,
        // not -650. Since the clock stands still in this loop, the break platform has not finished
        // breaking and still catches at its third touch.
        for (double falling : {50.0, 900.0, 2000.0}) {
            // The pet is put at the platform's own x and not at 160, because a moving platform
            // decides its x itself.
            touch(g, p, p->x(), 180, falling);
            ++catches;
            EXPECT_NEAR(vy(g), jumpVelocity, 1e-3) << kind << " at " << falling;
        }
        // Taken away before the next kind is put on the same spot, so only one hand-placed
        // platform is there at a time.
        p->removeFromStage();
    }
    // Four kinds at three speeds make 12 catches, and the game's jump counter has to agree with
    // the count kept here.
    EXPECT_EQ(g->numberOfJumps(), catches) << "a chain of many catches";
    // The reach uses the half height: 57 aside of a normal platform, and the real contact geometry
    // would begin up to 67.5 aside.
    auto normal = place(g, hop::kPlatformTypeNormal, 100, 200);
    EXPECT_EQ(normal->contentHeight(), 28);
    // 158 - 100 = 58, one unit past the reach of 57. The speed of 300 set by touch() must come
    // back unchanged and the platform must stay in its default state.
    touch(g, normal, 158, 180, 300);
    EXPECT_NEAR(vy(g), 300, 1e-3) << "turned down: nothing happens";
    EXPECT_EQ(normal->state(), Value(jump::kPlatformStateDefault));
    touch(g, normal, 157, 180, 300);
    EXPECT_NEAR(vy(g), -650, 1e-3);
    // Turned down again while rising, then caught again: the same platform catches every time.
    touch(g, normal, 100, 180, -300);
    EXPECT_NEAR(vy(g), -300, 1e-3);
    touch(g, normal, 100, 180, 10);
    EXPECT_NEAR(vy(g), -650, 1e-3);
}

TEST_F(HopTest, EveryCatchPlaysTheCollectSoundTheFirstIncluded) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->hopGame();
    auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>();
    ASSERT_TRUE(audio);
    const Value list = vxlibrary::global("kSFXJumpCollect");
    ASSERT_TRUE(list.isTable());
    // Reads the key held by the first channel that belongs to the collect list. The result is nil
    // while the list has no channel, which is how the test shows that nothing was played before
    // the first catch.
    auto lastPlayed = [&] {
        auto channels = audio->channelsOf(list);
        return channels.empty() ? Value() : audio->channelKey(channels.front());
    };
    EXPECT_TRUE(lastPlayed().isNil());
    auto p = place(g, hop::kPlatformTypeNormal, 160, 200);
    // Three catches in one moment, no interval between: the list moves on each time.
    std::vector<Value> keys;
    for (int i = 0; i < 3; ++i) {
        // The clock is not advanced between the catches, so a sound held back by a minimum
        // interval would show up as a repeated key.
        touch(g, p, 160, 180, 100);
        keys.push_back(lastPlayed());
    }
    // Script tables count from 1 and the vector from 0, so the first catch, keys[0], must have
    // played entry 1 of the list.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(keys[i], list.asTable()->at(i + 1)) << i;
    EXPECT_FALSE(g->ostime());
}

// The one test that leaves the catch to the physics contacts. It shows that the contact on the way
// up really happens and is refused, and that the same platform takes the pet on its way down.
TEST_F(HopTest, APetRisingIntoAPlatformPassesThroughAndIsCaughtComingDown) {
    // The stream keeps to the right edge, out of the pet's way.
    rt().modules().registerFactory(hop::kLevelPatternModule, [] {
        auto items = Table::make();
        for (double y : {-100.0, -500.0})
            items->append(Table::record(
                {{"x", 1240},
                 {"y", y},
                 {"properties", Table::record({{"type", "platform"}, {"subType", "kPlatformTypeNormal"}})}}));
        auto layers = Table::make();
        // The four difficulties share the same items, so the layout does not depend on which
        // pattern the stage draws.
        for (const char* d :
             {jump::kEasyPatterns, jump::kMediumPatterns, jump::kHardPatterns, jump::kRewardPatterns})
            layers->append(
                Table::record({{"items", items}, {"properties", Table::record({{"difficulty", d}})}}));
        return Value(Table::record({{"layers", layers}}));
    });
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->hopGame();
    rt().advance(500);
    g->transitionWithInput(Value(jump::kGameInputStart));
    auto p = place(g, hop::kPlatformTypeNormal, 160, 200);
    // The stage's own list holds it, as a streamed platform would be.
    const_cast<std::vector<platform::display::DisplayObjectRef>&>(g->patternStage()->items()).push_back(p);
    struct Seen {
        int risingContacts = 0;
    };
    // Shared, because the listener's closure keeps its own reference and may run at a later step.
    auto seen = std::make_shared<Seen>();
    auto body = g->character()->body();
    // Counts only the start of a contact with this platform while the pet rises faster than 2, the
    // speed limit of the catch itself. Without this count the test would also pass if the pet had
    // missed the platform on its way up.
    auto listener = body->addCollisionListener([seen, p](const physics::CollisionEvent& e) {
        if (e.phase == physics::CollisionPhase::Began && e.other == p->body() && e.self &&
            e.self->linearVelocity().y < -2)
            ++seen->risingContacts;
    });
    g->character()->setPosition(160, 300);
    // With gravity at 38 * 30 = 1140 units per second squared, a start at -700 rises about 700 *
    // 700 / 2280 = 215 units. From y 300 the pet peaks near 85, well above the platform at 200,
    // and falls back on it after about a second.
    body->setLinearVelocity(0, -700);
    int caughtAt = 0;
    // Ends at the first counted jump, so the position and speed read below belong to that very
    // frame. The limit of 90 frames is 1.5 seconds, and if it runs out caughtAt stays 0 and the
    // assertion fails.
    for (int frame = 1; frame <= 90 && !caughtAt; ++frame) {
        rt().advance(1000.0 / 60);
        if (g->numberOfJumps() > 0) caughtAt = frame;
    }
    EXPECT_GE(seen->risingContacts, 1) << "the pet touched it on the way up";
    ASSERT_GT(caughtAt, 0) << "caught on the way down";
    EXPECT_EQ(p->state(), Value(jump::kPlatformStateTouched));
    EXPECT_LT(g->character()->y(), 200) << "caught from above";
    // Not an exact -650, because gravity may already have worked in the frame of the catch: one
    // step of 1/60 second takes off about 19 and leaves roughly -631.
    EXPECT_LT(vy(g), -600);
}

// ---- the platforms

TEST_F(HopTest, KindsHaveTheirFramesSizesAndSensorBodies) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->hopGame();
    struct Case {
        const char* kind;
        double w, h;
        physics::BodyType type;
        // The number of frames in the idle sequence. Only the moving kind has more than one, so
        // only it is animated while nobody has touched it.
        int idleFrames;
    } cases[] = {{hop::kPlatformTypeNormal, 90, 28, physics::BodyType::Static, 1},
                 {hop::kPlatformTypeBounce, 85, 24, physics::BodyType::Static, 1},
                 {hop::kPlatformTypeBreak, 99, 44, physics::BodyType::Static, 1},
                 {hop::kPlatformTypeMove, 83, 42, physics::BodyType::Dynamic, 2}};
    for (const auto& c : cases) {
        auto p = place(g, c.kind, 160, 100);
        EXPECT_EQ(p->type(), c.kind);
        EXPECT_EQ(p->bodyId(), jump::kBodyPlatform);
        EXPECT_NEAR(p->contentWidth(), c.w, 0.01) << c.kind;
        EXPECT_NEAR(p->contentHeight(), c.h, 0.01) << c.kind;
        EXPECT_EQ(p->body()->type(), c.type) << c.kind;
        // Sensors report contacts without pushing back, which is what lets the pet pass through
        // from below. The bounce comes from the game setting the speed and not from a collision
        // response.
        EXPECT_TRUE(p->body()->isSensor());
        // Only the moving kind has a dynamic body. Gravity acts on such a body unless its scale is
        // 0, and the platform would sink while it glides.
        if (c.type == physics::BodyType::Dynamic) {
            EXPECT_EQ(p->body()->gravityScale(), 0);
        }
        EXPECT_EQ(p->platformSprite()->sequence(), hop::kSequenceIdle);
        EXPECT_EQ(p->platformSprite()->numFrames(), c.idleFrames);
        p->removeFromStage();
    }
    // Not one of the four: a normal platform, with a warning.
    platform::log::Capture log;
    // The capture has to be alive before this call, since the warning is written while the
    // platform is being made.
    auto odd = place(g, "kPlatformTypeSpikes", 160, 100);
    EXPECT_EQ(odd->type(), hop::kPlatformTypeNormal);
    EXPECT_TRUE(log.contains("WARNING : Platform : new - no platform kind kPlatformTypeSpikes"));
}

TEST_F(HopTest, ABreakPlatformCatchesOnceAndIsGone200msLater) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->hopGame();
    auto p = place(g, hop::kPlatformTypeBreak, 160, 200);
    touch(g, p, 160, 180, 200);
    EXPECT_NEAR(vy(g), -650, 1e-3);
    EXPECT_EQ(p->platformSprite()->sequence(), hop::kSequenceTouched);
    EXPECT_TRUE(p->platformSprite()->isVisible());
    // The two advances bracket the 200 ms of the break: at 150 ms the platform still counts as
    // whole, and at 250 ms it is hidden and ignores the pet.
    rt().advance(150);
    EXPECT_FALSE(p->isIgnoringCollision()) << "still breaking";
    rt().advance(100);
    EXPECT_TRUE(p->isIgnoringCollision());
    EXPECT_FALSE(p->platformSprite()->isVisible());
    EXPECT_FALSE(p->listeningToSprite());
    EXPECT_TRUE(p->body() && p->body()->isInWorld()) << "its body stays in place";
    // The same touch that gave -650 above. Now the pet keeps its 200, although the body is still
    // in the world, so the refusal comes from the ignoring flag and not from a missing contact.
    touch(g, p, 160, 180, 200);
    EXPECT_NEAR(vy(g), 200, 1e-3) << "a pet falling onto its place passes through";

    // One removed while it breaks lets go of its sprite at once.
    auto other = place(g, hop::kPlatformTypeBreak, 160, 100);
    // Starts the break so that the platform listens to its sprite. It is then removed before the
    // 200 ms are over.
    touch(g, other, 160, 80, 200);
    EXPECT_TRUE(other->listeningToSprite());
    other->removeFromStage();
    EXPECT_FALSE(other->listeningToSprite());
    // Runs past the moment the break would have ended. The flag stays clear, which shows that the
    // end of the animation no longer reaches a removed platform.
    rt().advance(300);
    EXPECT_FALSE(other->isIgnoringCollision());
}

TEST_F(HopTest, ABouncePlatformShowsItsSpringOnTheFirstCatchOnly) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->hopGame();
    auto p = place(g, hop::kPlatformTypeBounce, 160, 200);
    auto sprite = p->platformSprite();
    touch(g, p, 160, 180, 200);
    EXPECT_EQ(sprite->sequence(), hop::kSequenceTouched);
    EXPECT_TRUE(sprite->isPlaying());
    EXPECT_EQ(sprite->numFrames(), 6);
    // Six frames over 600 ms are 100 ms each, so at 650 ms the single run is over.
    rt().advance(650);
    EXPECT_FALSE(sprite->isPlaying()) << "600 ms, once";
    // Frames count from 1 while the names of the images count from 0, so frame 6 is the one whose
    // name ends in 5.
    EXPECT_EQ(sprite->frame(), 6) << "resting on platform_bounce5";
    // Only the animation belongs to the first catch. The jump of -1400 is given again, and the
    // sprite stays on its last frame.
    touch(g, p, 160, 180, 200);
    EXPECT_NEAR(vy(g), -1400, 1e-3);
    EXPECT_FALSE(sprite->isPlaying()) << "no spring the second time";
    EXPECT_EQ(sprite->frame(), 6);
    EXPECT_EQ(p->state(), Value(jump::kPlatformStateTouched));
}

TEST_F(HopTest, AMovingPlatformGlidesToTheNearerEndThenSweepsForEver) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->hopGame();
    // The platform picks its own starting point, so several runs give both directions of the first
    // leg a chance to appear.
    for (int run = 0; run < 4; ++run) {
        auto p = place(g, hop::kPlatformTypeMove, 60, 100);  // the stage's x counts for nothing
        // The limits refer to the platform's centre. With a width of 83 its half is 41.5, so a
        // centre at 53.5 leaves 12 units to the left edge, and 266.5 leaves the same 12 on a
        // screen 320 wide.
        EXPECT_EQ(p->glideLeft(), 53.5);
        EXPECT_EQ(p->glideRight(), 266.5);
        const double start = p->glideStart();
        EXPECT_EQ(start, std::trunc(start));
        // The start is a whole number while the ends are not, so 53 is allowed although it lies
        // half a unit outside the left end.
        EXPECT_GE(start, 53);
        EXPECT_LE(start, 266);
        rt().advance(1000.0 / 60);
        EXPECT_NE(p->x(), 60) << "the glide owns x from the next frame";
        // Works out the direction the glide should take. From 100 the left end is 46.5 away and
        // the right one 166.5, so it goes left first. At exactly 160 both are 106.5 away, the
        // comparison is false and the right end counts as the nearer.
        const bool left = start - 53.5 < 266.5 - start;
        const double near = left ? 53.5 : 266.5, far = left ? 266.5 : 53.5;
        // The first leg takes its share of the 1100 ms that a full sweep of 213 units needs. From
        // 100 that is 1100 * 46.5 / 213, about 240 ms.
        const double firstLeg = 1100 * std::abs(start - near) / 213;
        rt().advance(firstLeg + 20);
        EXPECT_NEAR(p->x(), near, 1.5) << "first leg of " << firstLeg << " ms";
        // A sweep is checked in two halves of 550 ms. Looking at the middle as well rules out a
        // platform that merely jumps from end to end.
        rt().advance(550);
        EXPECT_NEAR(p->x(), 160, 15) << "half a sweep";
        rt().advance(550);
        EXPECT_NEAR(p->x(), far, 1.5);
        rt().advance(1100);
        EXPECT_NEAR(p->x(), near, 1.5) << "and back";
        // Removed: the glide and the sprite's play end with it.
        p->removeFromStage();
        EXPECT_FALSE(p->gliding());
        EXPECT_FALSE(p->body());
        EXPECT_FALSE(p->parent());
    }
}

TEST_F(HopTest, KindsComeFromSubTypeOrFromTheDrawOncePerItem) {
    struct Case {
        double r;
        const char* kind;
    } bands[] = {{0, hop::kPlatformTypeNormal},   {0.0999, hop::kPlatformTypeNormal},
                 {0.1, hop::kPlatformTypeBreak},  {0.2999, hop::kPlatformTypeBreak},
                 {0.3, hop::kPlatformTypeMove},   {0.6999, hop::kPlatformTypeMove},
                 {0.7, hop::kPlatformTypeBounce}, {0.9999, hop::kPlatformTypeBounce}};
    // Each band includes its lower bound and excludes its upper one: 0.0999 is still normal and
    // 0.1 is already a break. The widths give normal 10, break 20, move 40 and bounce 30 percent.
    for (const auto& b : bands) EXPECT_EQ(hop::drawKind(b.r), b.kind) << b.r;

    // One layer: a bounce, one without subType, one random, one of no known kind.
    rt().physics().start();
    rt().modules().registerFactory(hop::kLevelPatternModule, [] {
        auto items = Table::make();
        for (const char* sub : {"kPlatformTypeBounce", "", "kPlatformTypeRandom", "kPlatformTypeSpikes"}) {
            auto properties = Table::record({{"type", "platform"}});
            if (*sub) properties->set("subType", sub);
            items->append(Table::record({{"x", 640}, {"y", -100}, {"properties", properties}}));
        }
        auto layers = Table::make();
        layers->append(Table::record({{"name", "Easy"},
                                      {"items", items},
                                      {"properties", Table::record({{"difficulty", jump::kEasyPatterns}})}}));
        return Value(Table::record({{"layers", layers}}));
    });
    // A stage of its own without the scene around it, so nothing but this test adds patterns to
    // its buffer.
    auto stage =
        hop::PatternStage::create(::Game::Context::of(rt()),
                                  Table::record({{"configuration", Table::record({{"minimumBufferSize", 1}})},
                                                 {"group", Value(platform::display::Group::create())},
                                                 {"initialOffsetY", 288}}));
    stage->loadConfiguration(hop::GameWaves::waves()->at(1).asTable()->get("platforms").asTable());
    std::map<std::string, int> drawn;
    // Each round decides the kind of two items, 400 draws in all. The rarest kind, at 10 percent,
    // is expected about 40 times, so missing it altogether is practically impossible, and move
    // with about 160 stays clearly ahead of normal.
    for (int i = 0; i < 200; ++i) {
        // Emptied each round, so the buffer holds just the four items of one pattern and the fixed
        // indices below hold.
        stage->clearBuffer();
        stage->addPatternToBuffer();
        const auto& buffer = stage->itemParamsBuffer();  // the most recent first
        ASSERT_EQ(buffer.size(), 4u);
        // The buffer runs backwards, so index 3 is the first item of the layer, the bounce, and
        // index 0 the last. The two in between are the ones whose kind is drawn.
        EXPECT_EQ(buffer[3]->get("type"), Value(hop::kPlatformTypeBounce));
        EXPECT_EQ(buffer[0]->get("type"), Value("kPlatformTypeSpikes")) << "kept for the platform to refuse";
        for (std::size_t k : {1u, 2u}) ++drawn[buffer[k]->get("type").asString()];
    }
    EXPECT_EQ(drawn.size(), 4u) << "the draw reaches all four kinds";
    EXPECT_GT(drawn[hop::kPlatformTypeMove], drawn[hop::kPlatformTypeNormal]);
    // The last wave draws hard and reward patterns, which this document lacks: easy, with a warning.
    platform::log::Capture log;
    stage->loadConfiguration(hop::GameWaves::waves()->at(5).asTable()->get("platforms").asTable());
    stage->clearBuffer();
    stage->addPatternToBuffer();
    EXPECT_EQ(stage->lastDifficulty(), jump::kEasyPatterns);
    EXPECT_TRUE(log.contains("WARNING : PatternStage : addPatternToBuffer - no pattern of difficulty"));
    // No scene owns this stage, so the test has to end it itself.
    stage->finish();
}

// ---- the round

TEST_F(HopTest, WaveOneDrawsOnlyEasyPatternsAndTheGoalsCountFromTheWavesStart) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->hopGame();
    EXPECT_EQ(g->wavesManager().currentIndex(), 1);
    EXPECT_EQ(*g->goalScore(), 1000);
    std::set<std::string> difficulties;
    // Easy is the only difficulty with a weight in the first wave, so thirty additions must leave
    // a single entry in the set.
    for (int i = 0; i < 30; ++i) {
        g->patternStage()->addPatternToBuffer();
        difficulties.insert(g->patternStage()->lastDifficulty());
    }
    EXPECT_EQ(difficulties, std::set<std::string>{jump::kEasyPatterns});
    g->increaseScore(1003);
    // The stage's "add" event is sent by hand, with the real stage as its target, after the score
    // has passed the goal of 1000.
    g->stageEvent(Table::record({{"phase", "add"}, {"target", Value(g->patternStage())}}));
    rt().advance(20);
    EXPECT_EQ(g->wavesManager().currentIndex(), 2);
    // A goal is a distance from the score at which the wave began. With the score at 1003 the next
    // goal is 3003, neither 2000 nor 3000.
    EXPECT_EQ(*g->goalScore(), g->score() + 2000);
    // The table: goals and weights of easy, medium, hard, reward.
    const double table[5][5] = {
        {1000, 1, 0, 0, 0}, {2000, 3, 0, 0, 1}, {4000, 8, 3, 0, 1}, {7000, 0, 6, 2, 1}, {10000, 0, 0, 8, 2}};
    auto waves = hop::GameWaves::waves();
    ASSERT_EQ(waves->length(), 5u);
    for (int w = 0; w < 5; ++w) {
        TableRef wave = waves->at(w + 1).asTable();
        EXPECT_EQ(wave->get("goalScore").asNumber(), table[w][0]);
        TableRef weights = wave->get("platforms").asTable()->get("patternDistributions").asTable();
        // Column 0 of the table holds the goal, so difficulty d is found in column d + 1. The
        // weights are relative: 3, 0, 0, 1 in the second wave means three easy patterns for each
        // reward one on average.
        for (int d = 0; d < 4; ++d)
            EXPECT_EQ(weights->at(d + 1).asTable()->get("freq").asNumber(), table[w][d + 1]) << w << d;
    }
}

TEST_F(HopTest, TheFloorIsOneRowOfWholeTilesAndPlatformsLeave250Below) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->hopGame();
    auto floor = g->floor();
    ASSERT_TRUE(floor);
    EXPECT_EQ(floor->name(), "table");
    EXPECT_EQ(g->cameraGroup()->children().at(1), floor);
    // Tiles are 128 wide, and 320 / 128 = 2.5 is rounded up to three tiles, which overhang the
    // screen.
    EXPECT_NEAR(floor->contentBounds().width(), 384, 0.01) << "three whole tiles, not squeezed to 320";
    EXPECT_NEAR(floor->contentBounds().height(), 128, 0.01);
    // y is the centre of the row, so half a tile above 480 puts its lower edge exactly on the
    // bottom of the screen.
    EXPECT_NEAR(floor->y(), 480 - 64, 1e-9);
    EXPECT_EQ(*g->patternStage()->stageExitOffsetBottom(), 480 + 250);
    EXPECT_EQ(g->ballMaximumVelocity().x, 300);
    EXPECT_EQ(g->ballAccelerationFactor().x, 0.1);
}

TEST_F(HopTest, TheFallPaysLinearlyIntoItsOwnCategory) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->hopGame();
    g->transitionWithInput(Value(jump::kGameInputStart));
    // Read before the fall, because the pay-out is checked as a difference and the player may
    // already own coins.
    const double coins = credit("kCreditCoins");
    g->increaseScore(1000);
    // Far below the screen and below the exit line at 730, so the round ends by the fall within
    // the next few frames.
    g->setCharacterPosition(160, 2000);
    rt().advance(200);
    EXPECT_EQ(g->gameState(), jump::kGameStateEnded);
    EXPECT_EQ(credit("kCreditCoins"), coins + 3);
    EXPECT_EQ(g->result().experience, 3);
    auto best = vxlibrary::VXHighScoresManager::current()->getHighScoresForCategory(
        "kHighScoreCategoryMinigameJump2");
    ASSERT_TRUE(best && best->length() == 1);
    EXPECT_EQ(best->at(1), Value(1000));

    const auto& v = *Screens::variantOf("ScreenMinigameJump2");
    // These figures fit one coin for each 312.5 points, rounded down: 312 pays nothing, 313 pays
    // 1, 1000 / 312.5 = 3.2 pays 3 and 20000 pays 64. The experience equals the coins in the first
    // three rows and is held at 40 in the last.
    for (auto [score, paid, experience] :
         {std::tuple{312.0, 0.0, 0.0}, {313.0, 1.0, 1.0}, {1000.0, 3.0, 3.0}, {20000.0, 64.0, 40.0}}) {
        EXPECT_EQ(v.coins.coins(score), paid) << score;
        EXPECT_EQ(v.experience.experience(score, v.coins), experience) << score;
    }

    // RETRY on the game-over screen comes back to Zuu Hop.
    rt().advance(2500);
    auto over = scene<Screens::ScreenGameOver::ScreenGameOver>();
    ASSERT_TRUE(over);
    EXPECT_EQ(over->previousScreenFile(), hop::kSceneFile);
    closeLevelUps();
    tapObject(over->retryButton());
    rt().advance(1200);
    EXPECT_TRUE(scene<hop::ScreenMinigameJump2>());
}

TEST_F(HopTest, MovingPlatformsSweepUnderThePauseAndRestartGoesToThisPreGame) {
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->hopGame();
    ASSERT_EQ(events("Navigation").back()->get("screenName"), Value("ScreenMinigameJump2"));
    auto p = place(g, hop::kPlatformTypeMove, 160, 200);
    backKey();
    rt().advance(500);
    auto pause = overlayScene<Screens::ScreenPause::ScreenPause>();
    ASSERT_TRUE(pause);
    // Rounded to whole units, so tiny changes do not count as new places. Thirty looks at 50 ms
    // cover 1500 ms, more than a full sweep, and a frozen platform would leave a single entry.
    std::set<double> xs;
    for (int i = 0; i < 30; ++i) {
        rt().advance(50);
        xs.insert(std::round(p->x()));
    }
    EXPECT_GT(xs.size(), 10u) << "the glide goes on under the overlay";
    tapObject(pause->button(1));  // RESTART
    rt().advance(800);
    auto pre = scene<Screens::ScreenPreGame::ScreenPreGame>();
    ASSERT_TRUE(pre);
    // RESTART must lead to a pre-game screen that still knows this game and not merely to some
    // pre-game screen.
    EXPECT_EQ(pre->nextScreenFile(), Navigation::sceneFile("minigameJump2Screen"));
}

TEST_F(HopTest, LeavingRemovesEveryPlatformItsGlideAndEveryBody) {
    // The count is taken in the room, and the test ends in the room again, so the two numbers
    // compare like with like.
    goToRoom();
    rt().advance(100);
    const auto before = rt().physics().bodyCount();
    auto s = enter();
    ASSERT_TRUE(s);
    auto g = s->hopGame();
    g->transitionWithInput(Value(jump::kGameInputStart));
    rt().advance(1500);
    // Strong references keep the platforms alive after the scene is gone, so their state can still
    // be asked for. A glide that went on would show here.
    std::vector<std::shared_ptr<hop::Platform>> platforms;
    for (const auto& item : g->patternStage()->items())
        if (auto p = std::dynamic_pointer_cast<hop::Platform>(item)) platforms.push_back(p);
    ASSERT_FALSE(platforms.empty());
    EXPECT_GT(rt().physics().bodyCount(), before + 2);
    Screens::post(Screens::kExitGameNotification);
    rt().advance(1500);
    ASSERT_TRUE(room());
    EXPECT_EQ(rt().physics().bodyCount(), before);
    for (const auto& p : platforms) {
        EXPECT_FALSE(p->gliding());
        EXPECT_FALSE(p->listeningToSprite());
        EXPECT_FALSE(p->parent());
    }
}

// ---- the shipped data

TEST_F(HopTest, ThePatternDataHasEveryDifficultyKnownKindsAndClimbableGaps) {
    // This test registers no factory of its own, so the module loaded here is the real pattern
    // document.
    auto load = rt().modules().load(hop::kLevelPatternModule);
    ASSERT_TRUE(load.ok());
    TableRef document = load.module.tableOr();
    const auto patterns = jump::readPatterns(document);
    // The rise of a normal catch, v^2 / 2g with g 38 m/s^2 at 30 units a metre.
    const double rise = 650.0 * 650.0 / (2 * 38 * 30);
    const std::set<std::string> kinds = {hop::kPlatformTypeNormal, hop::kPlatformTypeBounce,
                                         hop::kPlatformTypeBreak, hop::kPlatformTypeMove,
                                         hop::kPlatformTypeRandom};
    for (const char* d :
         {jump::kEasyPatterns, jump::kMediumPatterns, jump::kHardPatterns, jump::kRewardPatterns}) {
        ASSERT_TRUE(patterns.count(d) && !patterns.at(d).empty()) << d;
        for (const auto& layer : patterns.at(d)) {
            ASSERT_FALSE(layer.platforms.empty());
            // Kinds and platforms are two parallel lists, and the loop reads both with one index.
            ASSERT_EQ(layer.kinds.size(), layer.platforms.size());
            std::vector<double> ys;
            for (std::size_t i = 0; i < layer.platforms.size(); ++i) {
                const auto& p = layer.platforms[i];
                // An empty kind is allowed because it leads to the draw, but a misspelt one would
                // silently become a normal platform in the game and has to fail here.
                EXPECT_TRUE(layer.kinds[i].empty() || kinds.count(layer.kinds[i])) << layer.kinds[i];
                // A 90-wide platform stays on the 320-wide screen.
                EXPECT_GE(p.x * jump::kPatternScale, 45) << d;
                // 275 is 320 less half of the 90-wide platform, and the 45 on the other side is
                // that half.
                EXPECT_LE(p.x * jump::kPatternScale, 275) << d;
                EXPECT_LE(p.y, 0) << d;
                ys.push_back(p.y * jump::kPatternScale);
            }
            // y is zero or negative and grows downwards, so after sorting the last entry is the
            // lowest platform. With it at -60 the gap from the pattern before is 80 + 60 = 140 and
            // passes, while -70 would give 150 and fail.
            std::sort(ys.begin(), ys.end());
            // From the last pattern's top (80 below this pattern's origin) to its lowest platform,
            // then platform to platform, with room to spare for the pet's own size.
            EXPECT_LE(80 - ys.back(), rise - 40) << d;
            for (std::size_t i = 1; i < ys.size(); ++i) EXPECT_LE(ys[i] - ys[i - 1], rise - 40) << d;
        }
    }
    // The first two layers: easy, of four and five normal platforms.
    TableRef layers = document->get("layers").asTable();
    for (int i = 1; i <= 2; ++i) {
        TableRef layer = layers->at(i).asTable();
        EXPECT_EQ(layer->get("properties").asTable()->get("difficulty"), Value(jump::kEasyPatterns));
        TableRef items = layer->get("items").asTable();
        // i + 3 gives four items for the first layer and five for the second.
        EXPECT_EQ(items->length(), static_cast<std::size_t>(i + 3));
        for (const Value& item : items->listPart())
            EXPECT_EQ(item.asTable()->get("properties").asTable()->get("subType"),
                      Value(hop::kPlatformTypeNormal));
    }
    // Every frame the kinds name is on the built sheet.
    for (const char* kind : {hop::kPlatformTypeNormal, hop::kPlatformTypeBounce, hop::kPlatformTypeBreak,
                             hop::kPlatformTypeMove})
        for (const auto& seq : hop::SpritePlatform::sequences(*::Game::Context::of(rt()), kind))
            EXPECT_FALSE(seq.frames.empty()) << kind;
}

}  // namespace
