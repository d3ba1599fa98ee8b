// The bathroom: the potion usability rule, potions used or refused on the pet (nothing spent on a
// refusal), the sick hints, and the sponge: the shower it runs, its keep-alive countdown, the bubble
// rate, and a dirty pet washed clean after 3000 ms of scrubbing with the shower paid once.

#include <gtest/gtest.h>

#include <cmath>

#include "Character/Character.hpp"
#include "Game/Context.hpp"
#include "Particles/CareParticles.hpp"
#include "Screens/ScreenRoom4/ScreenRoom4.hpp"
#include "Screens/support/RoomFixture.hpp"
#include "platform/Files.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/Product.hpp"
#include "vxlibrary/VXParticles.hpp"
#include "vxlibrary/VXShop.hpp"

namespace {

using platform::Table;
using platform::Value;
using platform::input::Phase;
using Screens::ScreenRoom4::Potion;
using Screens::ScreenRoom4::PotionFacts;
using Screens::ScreenRoom4::ScreenRoom4;

// Opens room 4 and drives the bathroom by simulated touches and a clock the tests advance
// themselves. The sponge helpers share one finger and must run in order: takeSponge puts it down,
// moveTo and scrub move it, letGo lifts it at the last point in x_ and y_. givePotion is a
// complete drag of its own and leaves x_ and y_ alone. makeDirty and makeSick switch a status on
// and then announce it, since the room hears of a change by notification.
class ScreenRoom4Test : public test::RoomFixture {
  protected:
    void SetUp() override {
        RoomFixture::SetUp();
        enter(4);
        bathroom = room<ScreenRoom4>();
        ASSERT_TRUE(bathroom);
    }
    std::string label() { return bathroom->selectorLabel()->text(); }
    // The room hands out its pet as a more general type, so the cast is needed to reach
    // transitions, elements and size. It gives null if the pet is of another type, which the
    // callers do not check.
    std::shared_ptr<Character::Character> livePet() {
        return std::dynamic_pointer_cast<Character::Character>(bathroom->character());
    }
    // Selector indexes count from 1, hence the + 1: the remedy, fourth in the starting list, is at
    // position 3 and index 4. A failed ASSERT here leaves only the helper, and the calling test
    // goes on.
    void showPotion(const std::string& id) {
        const auto& list = bathroom->itemList();
        auto it = std::find(list.begin(), list.end(), id);
        ASSERT_NE(it, list.end()) << id;
        bathroom->selector()->setIndex(static_cast<int>(it - list.begin()) + 1);
        ASSERT_EQ(bathroom->currentPotion()->id, id);
    }
    // Drags the shown potion onto the pet and lets it go there.
    void givePotion() {
        auto potion = bathroom->currentPotion();
        ASSERT_TRUE(potion);
        const auto pet = bathroom->character();
        // The start is read once, before the touch, because the potion leaves its place during the
        // drag. The steps then lie on a fixed line, with i = 5 halfway and i = 10 exactly on the
        // release point.
        const double fx = potion->x(), fy = potion->y(), tx = pet->x(), ty = pet->y() - 30;
        rt().input().touch(1, Phase::Began, fx, fy);
        rt().advance(20);
        for (int i = 1; i <= 10; ++i) {
            rt().input().touch(1, Phase::Moved, fx + (tx - fx) * i / 10, fy + (ty - fy) * i / 10);
            rt().advance(20);
        }
        rt().advance(100);
        rt().input().touch(1, Phase::Ended, tx, ty);
        rt().advance(20);
    }
    // Takes the sponge onto the pet (the touch stays down).
    void takeSponge() {
        auto sponge = bathroom->sponge();
        const auto pet = bathroom->character();
        x_ = sponge->x();
        y_ = sponge->y();
        rt().input().touch(1, Phase::Began, x_, y_);
        rt().advance(20);
        // moveTo overwrites x_ and y_, so each step covers i/5 of the distance still left, not of
        // the whole. From 100 units away the rest shrinks to 80, 48, 19.2, 3.84 and 0, so the last
        // step lands exactly on the pet.
        for (int i = 1; i <= 5; ++i)
            moveTo(x_ + (pet->x() - x_) * i / 5, y_ + (pet->y() - 20 - y_) * i / 5, 20);
    }
    // Remembers the point so that a later release or cancel happens where the finger really is.
    // The ms given after the move set the speed the room sees: 2 units in 1000/60 ms are 120 units
    // a second.
    void moveTo(double x, double y, double ms) {
        x_ = x;
        y_ = y;
        rt().input().touch(1, Phase::Moved, x, y);
        rt().advance(ms);
    }
    // Scrubs over the pet for ms, a move every 100 ms.
    void scrub(double ms) {
        const auto pet = bathroom->character();
        // Steps alternate between 25 units to one side and 25 to the other, beginning at -25, so
        // that the touch keeps moving. A time that is no multiple of 100 is rounded up: scrub(250)
        // makes three moves and takes 300 ms.
        for (double t = 0; t < ms; t += 100)
            moveTo(pet->x() + (static_cast<int>(t / 100) % 2 ? 25 : -25), pet->y() - 20, 100);
    }
    void letGo() {
        rt().input().touch(1, Phase::Ended, x_, y_);
        // Long enough for the sponge to be home again when its position is checked.
        rt().advance(1000);
    }
    void makeDirty() {
        // The record is switched on before the notification, so whoever hears it already reads the
        // status as active. The pet's own state machine is moved separately by its input.
        app->statusRecord("kStatusDirty")->set("isActive", true);
        livePet()->transitionWithInput("kInputDirty");
        post("kStatusNotification",
             {Value(Table::record({{"status", "kStatusDirty"}, {"phase", "didActivate"}}))});
    }
    void makeSick() {
        app->statusRecord("kStatusSick")->set("isActive", true);
        post("kStatusNotification",
             {Value(Table::record({{"status", "kStatusSick"}, {"phase", "didActivate"}}))});
    }
    double dirtAlpha() { return livePet()->elementAt("Dirt")->alpha(); }
    // Looked up by the room's emitter id on each call, so no test holds on to an emitter of its
    // own.
    std::shared_ptr<vxlibrary::ParticleEmitter> bubbles() {
        return vxlibrary::VXParticles::load()->GetEmitter(bathroom->bubbleParticleEmitterId());
    }
    // Whether a pulse runs: the scale leaves 1 within 100 ms.
    bool pulses(const platform::display::DisplayObjectRef& o) {
        // Two samples 100 ms apart, because a single one could fall on the moment the scale passes
        // through 1. Only a scale below 1 counts. Each call costs 400 ms of game time, which
        // matters between timed steps.
        rt().advance(300);
        const double a = o->xScale();
        rt().advance(100);
        return a < 0.999 || o->xScale() < 0.999;
    }
    std::shared_ptr<ScreenRoom4> bathroom;
    // The last point of the sponge's touch, written by takeSponge and moveTo.
    double x_ = 0, y_ = 0;
};

TEST_F(ScreenRoom4Test, APotionIsUsableOnlyThroughAFieldThatChangesSomething) {
    // The potions are built from the room's own item data, so the cases below also check the
    // fields stored there.
    auto info = (*bathroom->itemsData())["info"].asTable();
    auto potion = [&](const char* id) { return Potion::create(info->get(id).asTable()); };
    // The baseline in which nothing is left to improve: needs full, level at its maximum, not
    // sick, no size step open. The values are positional and depend on the order of the members in
    // PotionFacts.
    PotionFacts full{true, true, true, true, false, false, false};
    struct Case {
        const char* id;
        PotionFacts facts;
        bool usable;
    };
    // Changes a copy of the baseline, so each case differs from it in one fact and no case affects
    // the next.
    auto with = [&](auto change) {
        PotionFacts f = full;
        change(f);
        return f;
    };
    // Cases with an unrelated fact changed guard against a rule that is too generous: hunger does
    // not make the energy potion usable, and room to shrink does not help the growing one. The
    // panacea has several fields, and one that helps is enough.
    const Case cases[] = {
        {"kPotionHungry", full, false},
        {"kPotionHungry", with([](PotionFacts& f) { f.hungerFull = false; }), true},
        {"kPotionAffection", full, false},
        {"kPotionAffection", with([](PotionFacts& f) { f.loveFull = false; }), true},
        {"kPotionEnergy", with([](PotionFacts& f) { f.hungerFull = false; }), false},
        {"kPotionEnergy", with([](PotionFacts& f) { f.energyFull = false; }), true},
        {"kPotionLvlup", full, false},
        {"kPotionLvlup", with([](PotionFacts& f) { f.levelMaxed = false; }), true},
        {"kPotionRemedy", full, false},
        {"kPotionRemedy", with([](PotionFacts& f) { f.sick = true; }), true},
        {"kPotionGrowup", with([](PotionFacts& f) { f.canShrink = true; }), false},
        {"kPotionGrowup", with([](PotionFacts& f) { f.canGrow = true; }), true},
        {"kPotionShrink", with([](PotionFacts& f) { f.canGrow = true; }), false},
        {"kPotionShrink", with([](PotionFacts& f) { f.canShrink = true; }), true},
        {"kPotionPanacea", full, false},
        {"kPotionPanacea", with([](PotionFacts& f) { f.energyFull = false; }), true},
        {"kPotionPanacea", with([](PotionFacts& f) { f.sick = true; }), true},
    };
    for (const auto& c : cases) EXPECT_EQ(potion(c.id)->isUsable(c.facts), c.usable) << c.id;
    // A field of 0 counts; false does not.
    auto zero = Potion::create(Table::record({{"id", "kPotionHungry"}, {"food", 0}, {"heals", false}}));
    // The same potion is judged twice. Its food of 0 still counts when hunger is not full, while
    // its false heals does nothing for a sick pet whose needs are full.
    EXPECT_TRUE(zero->isUsable(with([](PotionFacts& f) { f.hungerFull = false; })));
    EXPECT_FALSE(zero->isUsable(with([](PotionFacts& f) { f.sick = true; })));
    // The false field reads back as the empty value, not as false.
    EXPECT_EQ((*zero->item())["heals"], Value());
}

TEST_F(ScreenRoom4Test, TheFactsFollowTheControllerAndThePetsSizeStep) {
    setCredit("kCreditFood", 100);
    setCredit("kCreditLove", 40);
    // The facts are a snapshot, so they are taken again after each change of size.
    auto facts = Screens::ScreenRoom4::currentPotionFacts(*::Game::Context::of(rt()));
    EXPECT_TRUE(facts.hungerFull);
    EXPECT_FALSE(facts.loveFull);
    EXPECT_FALSE(facts.sick);
    // The two ends of the size scale: at 100 only shrinking is possible, at 0 only growing.
    livePet()->setCharacterSizeLevel(100);
    facts = Screens::ScreenRoom4::currentPotionFacts(*::Game::Context::of(rt()));
    EXPECT_FALSE(facts.canGrow);
    EXPECT_TRUE(facts.canShrink);
    livePet()->setCharacterSizeLevel(0);
    facts = Screens::ScreenRoom4::currentPotionFacts(*::Game::Context::of(rt()));
    EXPECT_TRUE(facts.canGrow);
    EXPECT_FALSE(facts.canShrink);
}

TEST_F(ScreenRoom4Test, ARemedyGivenToASickPetHealsItAndOneUnitIsSpent) {
    EXPECT_EQ(bathroom->itemList(), (std::vector<std::string>{"kPotionHungry", "kPotionAffection",
                                                              "kPotionEnergy", "kPotionRemedy"}));
    EXPECT_EQ(label(), "hunger potion (1)");
    makeSick();
    // The hunger potion is still the one shown here, so this has to come before showPotion.
    EXPECT_FALSE(pulses(bathroom->currentPotion())) << "only the remedy pulses";
    // With a remedy in the bag there is no need to buy one, so the button stays still even though
    // the pet is sick.
    EXPECT_FALSE(pulses(bathroom->buyButton()));
    showPotion("kPotionRemedy");
    EXPECT_TRUE(pulses(bathroom->currentPotion()));
    givePotion();
    EXPECT_FALSE(on("kStatusSick"));
    EXPECT_EQ(credit("kPotionRemedy"), 0);
    ASSERT_EQ(analytics("kActionUseItem").size(), 1u);
    EXPECT_EQ((*(*analytics("kActionUseItem")[0])["params"].asTable())["itemName"], Value("kPotionRemedy"));
    // The last remedy gone, the last index shows the new last potion.
    EXPECT_EQ(bathroom->currentPotion()->id, "kPotionEnergy");
    EXPECT_EQ(label(), "energy potion (1)");
    auto stored = platform::Files::read(dataDir() / "VXCreditsFile.json");
    ASSERT_TRUE(stored);
    // The file is read straight after the use, with no suspend or explicit save between. A potion
    // used up stays in the wallet as a stored 0.
    EXPECT_NE(stored->find("\"kPotionRemedy\":0"), std::string::npos) << *stored;
    // Sick again with no remedy: the buy button pulses.
    makeSick();
    EXPECT_TRUE(pulses(bathroom->buyButton()));
}

TEST_F(ScreenRoom4Test, APotionThatChangesNothingIsRefusedAndFliesBackUnspent) {
    // Full love leaves this potion nothing to change.
    setCredit("kCreditLove", 100);
    showPotion("kPotionAffection");
    givePotion();
    EXPECT_EQ(credit("kPotionAffection"), 1);
    EXPECT_TRUE(analytics("kActionUseItem").empty());
    rt().advance(1000);
    auto potion = bathroom->currentPotion();
    ASSERT_TRUE(potion) << "the refused potion is the selector's again";
    EXPECT_NEAR(potion->x(), bathroom->itemPositionX(), 0.5);
    EXPECT_NEAR(potion->y(), bathroom->itemPositionY(), 0.5);
    // Once love has fallen the same potion is used.
    setCredit("kCreditLove", 50);
    // This drag starts from wherever the potion is now, so it relies on the flight home having
    // ended above.
    givePotion();
    EXPECT_EQ(credit("kPotionAffection"), 0);
    EXPECT_EQ(credit("kCreditLove"), 100);
}

TEST_F(ScreenRoom4Test, ADirtyPetScrubbedFor3000MsIsCleanAndTheShowerPaysOnce) {
    makeDirty();
    EXPECT_TRUE(pulses(bathroom->sponge()));
    // Taken before the first touch, so the shower's whole reward falls between the two readings.
    const double coins = credit("kCreditCoins");
    takeSponge();
    EXPECT_TRUE(bathroom->didCollide());
    // 1500 of 3000 ms is a progress of 0.5, and a quadratic ease-in leaves 1 - 0.5 * 0.5 = 0.75 of
    // the dirt. The tolerance takes in the short time the sponge needs to arrive.
    scrub(1500);
    EXPECT_TRUE(bubbles()->active());
    // The dirt fades with an ease-in: three quarters are left halfway through.
    EXPECT_NEAR(dirtAlpha(), 0.75, 0.05);
    // Held still on the pet: the shower stops after 500 ms and the dirt reached stays.
    rt().advance(600);
    EXPECT_FALSE(bubbles()->active());
    // Read only once the shower has stopped. The fade goes on through the 500 ms of keep-alive, so
    // this is less than the 0.75 seen above.
    const double reached = dirtAlpha();
    rt().advance(500);
    EXPECT_DOUBLE_EQ(dirtAlpha(), reached);
    EXPECT_TRUE(on("kStatusDirty"));
    // Scrubbing again fades the rest in the share of 3000 ms that is left.
    scrub(3000 * reached - 300);
    EXPECT_TRUE(on("kStatusDirty"));
    scrub(500);
    EXPECT_FALSE(on("kStatusDirty"));
    EXPECT_EQ(analytics("kActionTakeShower").size(), 1u);
    EXPECT_GT(credit("kCreditCoins"), coins);
    // As long as a whole wash, so a second reward would show if a clean pet could earn one.
    scrub(3000);
    EXPECT_EQ(analytics("kActionTakeShower").size(), 1u) << "a clean pet's shower grants nothing";
    letGo();
    EXPECT_FALSE(bathroom->startedDrag());
    EXPECT_NEAR(bathroom->sponge()->x(), bathroom->initialX(), 0.5);
    // The same hint that pulsed at the start is gone now that the pet is clean.
    EXPECT_FALSE(pulses(bathroom->sponge()));
}

TEST_F(ScreenRoom4Test, TheBubbleRateFollowsTheScrubbingSpeedUpToItsCap) {
    takeSponge();
    const auto pet = bathroom->character();
    auto rate = [&] {
        const vxlibrary::ParticleEmitter& emitter = *bubbles();
        // The emitter keeps its rate per millisecond; times 1000 it is bubbles a second, the unit
        // of kMaxBubbleRate.
        return emitter.settingsOf(Particles::kBubbleParticle1Id)->emissionRate * 1000;
    };
    // A move every frame: 2 units a frame are 120 units a second, 7.2 bubbles a second.
    const double frame = 1000.0 / 60;
    // The first move jumps back 20 units from where takeSponge ended; the nine after it advance 2
    // each, so the slow speed has settled before the rate is read.
    for (int i = 0; i < 10; ++i) moveTo(pet->x() - 20 + 2 * i, pet->y() - 20, frame);
    EXPECT_NEAR(rate(), 7.2, 1.5);
    // 20 units a frame are 1200 units a second, far above the 666.7 of the cap.
    for (int i = 0; i < 4; ++i) moveTo(pet->x() - 40 + 20 * i, pet->y() - 20, frame);
    EXPECT_DOUBLE_EQ(rate(), ScreenRoom4::kMaxBubbleRate);
    // A cancelled drag ends as a release: the sponge goes home and the shower stops.
    rt().input().touch(1, Phase::Cancelled, x_, y_);
    rt().advance(1000);
    EXPECT_FALSE(bubbles()->active());
    EXPECT_FALSE(bathroom->startedDrag());
    EXPECT_NEAR(bathroom->sponge()->y(), bathroom->initialY(), 0.5);
}

// Stands in for the potion list and keeps the params it was opened with. They are static because
// the scene manager creates the scene through the factory and the test holds no pointer to it; the
// test must clear them when done.
class PotionList : public platform::scenes::Scene {
  public:
    static inline platform::TableRef params;
    void createScene(const platform::TableRef& event) override { params = (*event)["params"].tableOr(); }
};

TEST_F(ScreenRoom4Test, TheBuyButtonOpensThePotionListAndAPurchaseSelectsThePotionBought) {
    const std::string list = vxlibrary::global("potionListScreenLuaFile").asString();
    // Registered under the name the buy button opens, so it has to come before the tap.
    platform::scenes::registerScene(rt().modules(), list, [] { return std::make_shared<PotionList>(); });
    tap(bathroom->buyButton());
    rt().advance(600);
    ASSERT_EQ(rt().scenes().overlayName(), list);
    ASSERT_TRUE(PotionList::params);
    EXPECT_EQ((*PotionList::params)["name"], Value("Potions"));
    auto order = (*PotionList::params)["itemsOrder"].asTable();
    // All eight potions are on offer, although the bag holds only four kinds.
    EXPECT_EQ(order->length(), 8u);
    // Compares the tables' identity, not their contents: a list that changed its order must not
    // change the room's.
    EXPECT_NE(order, (*bathroom->itemsData())["order"].asTable()) << "a copy";
    EXPECT_TRUE((*PotionList::params)["itemsInfo"].asTable()->get("kPotionPanacea").isTable());
    PotionList::params = nullptr;
    rt().scenes().hideOverlay();
    rt().advance(600);

    // The purchase message only announces; the units are put in the wallet first, as the label's 2
    // confirms.
    setCredit("kPotionShrink", 2);
    post(
        "ShopNotificationDidBuy",
        {vxlibrary::shopMessage(vxlibrary::Product::fromRecord(Table::record({{"name", "kPotionShrink"}})))});
    EXPECT_EQ(bathroom->currentPotion()->id, "kPotionShrink");
    EXPECT_EQ(label(), "shrink potion (2)");
}

}  // namespace
