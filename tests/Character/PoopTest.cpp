/*
 * Drives a pet's droppings through a live character on the stage: adding, placing, restoring,
 * collecting by call or touch, and stopping. Two records are compared throughout, the display
 * objects on the pet's "Poop" level and the list behind poopsData(), because some calls change
 * both and others only one. The fixture turns add and remove notifications into short strings, so
 * a test can check their order and whether a dropping came with them. Animations finish only after
 * a test advances the clock, which is why many checks come in pairs, before and after advance().
 */
#include "Character/Poop.hpp"

#include <gtest/gtest.h>

#include <map>

#include "Character/Character.hpp"
#include "Character/CharacterNotification.hpp"
#include "platform/Json.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXDB.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/support/StyleFixture.hpp"

using Character::PoopRef;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::input::Phase;

namespace {

class PoopTest : public test::StyleFixture {
  protected:
    void SetUp() override {
        StyleFixture::SetUp();
        ASSERT_TRUE(vxlibrary::VXDB::copyDefaultDB(platform::Folder::Resource, "assets/productsDB.db"));
        // The payload sits at index 1 of the arguments. Only the two phases below are recorded,
        // with a suffix for whether a dropping is attached, so a refused add reads "addPoop
        // without".
        handler_ = platform::makeFunction([this](const Values& args) {
            auto payload = args.at(1).asTable();
            const std::string phase = payload->get("phase").stringOr("");
            if (phase == "addPoop" || phase == "removePoop")
                posts_.push_back(phase + (payload->has("poop") ? " with" : " without"));
            return Values{};
        });
        // Registered before the pet is created, so a post made while it is built or inserted would
        // be recorded too.
        vxlibrary::VXNotification::shared()->registerHandler(
            Character::CharacterNotification::kCharacterNotification, {}, handler_);
        pet_ = Character::Character::create();
        // The rectangles of the keep-clear test are laid out around this point; moving the pet
        // means working them out again.
        pet_->setPosition(160, 300);
        rt().stage().root()->insert(pet_);
    }
    void TearDown() override {
        // The pet and the handler, which captures this fixture, are let go before the base class
        // takes its part down.
        pet_.reset();
        handler_.reset();
        StyleFixture::TearDown();
    }
    // Returns the children in drawing order, so front() is the rearmost dropping and later ones
    // cover earlier ones. The vector holds its own references, which lets callers remove droppings
    // from the stage while looping over it.
    std::vector<PoopRef> droppings() {
        std::vector<PoopRef> out;
        auto level = std::dynamic_pointer_cast<Avatar::AvatarLevel>(pet_->elementAt("Poop"));
        for (const auto& child : level->children())
            out.push_back(std::dynamic_pointer_cast<Character::Poop>(child));
        return out;
    }
    std::string poopsData() { return platform::json::encode(Value(pet_->poopsData())); }
    // The point of the picture a finger would touch, in content units.
    platform::display::Point pictureOf(const PoopRef& p) {
        // Local y grows downwards, so -20 is a point above the dropping's origin. Touches begin
        // here, while the distance at release is measured from the origin itself.
        auto at = p->localToContent({0, -20});
        return at;
    }

    Character::CharacterRef pet_;
    // Registered without an owner, and the notification centre holds such handlers weakly, so this
    // member keeps it alive for the whole test.
    platform::FunctionRef handler_;
    std::vector<std::string> posts_;
};

TEST_F(PoopTest, AddingStopsAtTheMaximumAndPostsEveryTime) {
    for (int i = 0; i < 25; ++i) ASSERT_TRUE(pet_->addPoop());
    EXPECT_EQ(pet_->getPoopCount(), 25u);
    EXPECT_EQ(pet_->poopsData()->length(), 25u);
    // Drops the posts of the 25 successful adds, leaving just the refused one to compare.
    posts_.clear();
    EXPECT_EQ(pet_->addPoop(), nullptr);
    EXPECT_EQ(pet_->getPoopCount(), 25u);
    EXPECT_EQ(pet_->poopsData()->length(), 25u);
    EXPECT_EQ(posts_, std::vector<std::string>{"addPoop without"});
    // Both types come up: 7 to 1.
    int special = 0;
    // Each comparison adds 0 or 1. At one special in eight, about 3 of 25 are expected, so the
    // limit of 13 leaves wide room for chance.
    for (const auto& d : droppings()) special += d->type() == "special";
    EXPECT_LT(special, 13);

    // One being collected still counts until its animation ends.
    pet_->removePoop(droppings().front());
    EXPECT_EQ(pet_->getPoopCount(), 25u);
    EXPECT_EQ(pet_->addPoop(), nullptr);
    advance(1000);
    EXPECT_EQ(pet_->getPoopCount(), 24u);
    EXPECT_NE(pet_->addPoop(), nullptr);
}

TEST_F(PoopTest, DroppingsLieBelowTheFeetAndTheLowerOnesInFront) {
    for (int i = 0; i < 200; ++i) (void)pet_->addPoopForType(i % 2 ? "special" : "normal");
    EXPECT_TRUE(pet_->poopsData()->empty()) << "addPoopForType leaves the list alone";
    EXPECT_TRUE(posts_.empty());
    // Starts below any y a dropping can have, so the first comparison passes; equal heights are
    // allowed.
    double previous = -1e9;
    for (const auto& d : droppings()) {
        EXPECT_GE(d->y(), -3);
        // 0.125 * 480 is 60, so with 3 units of slack at both ends y runs from -3 to 63, measured
        // from the pet's origin.
        EXPECT_LE(d->y(), 0.125 * 480 + 3);
        EXPECT_LE(std::abs(d->x()), 128);
        EXPECT_GE(d->y(), previous) << "drawn in order of y";
        previous = d->y();
        ASSERT_TRUE(d->data()->get("color").isTable()) << "the drawn colour is kept";
    }
    // An unknown type name throws here, whereas restorePoop() turns an unusable stored entry into
    // "normal".
    EXPECT_THROW((void)pet_->addPoopForType("golden"), platform::LibraryError);
}

namespace {

// Two boxes meet when their ranges overlap on both axes. The comparisons are strict, so touching
// edges do not count: a box ending at y 330 is clear of an area starting at 330.
bool meets(const platform::display::Bounds& a, const platform::display::Bounds& b) {
    return a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax && b.yMin < a.yMax;
}

}  // namespace

// The pet stands at (160, 300): its floor runs from y 297 to 363 and x 32 to 288.
TEST_F(PoopTest, DroppingsKeepOutOfTheControlsAndMoveWhenTheControlsChange) {
    using platform::display::Bounds;
    struct Case {
        const char* what;
        std::vector<Bounds> areas;
    };
    // Areas are given as xMin, yMin, xMax, yMax in content units. In the last case the free strip
    // runs from x 120 to 200, 80 units of a floor 256 wide.
    const Case cases[] = {
        {"a selector over the lower floor", {Bounds::of(0, 330, 320, 480)}},
        {"arrows at both sides", {Bounds::of(0, 200, 60, 400), Bounds::of(260, 200, 320, 400)}},
        // Only a strip in the middle is free: the draws on the arc miss it and the search finds it.
        {"all but a strip", {Bounds::of(0, 250, 120, 480), Bounds::of(200, 250, 320, 480)}},
    };
    for (const auto& c : cases) {
        for (const auto& d : droppings()) d->removeSelf();
        std::vector<Bounds> areas = c.areas;
        // The callback refers to a vector local to this round, so it must be replaced before the
        // pet places droppings again; the next round or the code after the loop does that.
        pet_->setPoopKeepClear([&areas] { return areas; });
        for (int i = 0; i < 25; ++i) {
            auto d = pet_->addPoopForType("normal");
            for (const auto& a : areas) EXPECT_FALSE(meets(d->contentBounds(), a)) << c.what << " " << i;
            EXPECT_GE(d->y(), -3) << c.what;
            EXPECT_LE(std::abs(d->x()), 128) << c.what;
        }
    }
    // A room with a taller bottom bar: the droppings under it move out, the others stay.
    std::vector<Bounds> areas;
    // Empty at first, so the ten droppings may land anywhere on the floor. The reference lets the
    // test change the areas later without setting a new callback.
    pet_->setPoopKeepClear([&areas] { return areas; });
    for (const auto& d : droppings()) d->removeSelf();
    for (int i = 0; i < 10; ++i) (void)pet_->addPoopForType("normal");
    const Bounds bar = Bounds::of(0, 340, 320, 480);
    // Keyed by address, because after the move the same objects must still be there, not
    // replacements at similar places.
    std::map<Character::Poop*, std::pair<double, double>> clear;
    int under = 0;
    for (const auto& d : droppings())
        if (meets(d->contentBounds(), bar))
            ++under;
        else
            clear[d.get()] = {d->x(), d->y()};
    ASSERT_GT(under, 0) << "the seed puts some droppings under the bar";
    areas = {bar};
    // Filling the vector moves nothing by itself; this call makes the pet apply the new areas to
    // the droppings already lying there.
    pet_->clearPoopAreas();
    ASSERT_EQ(droppings().size(), 10u);
    for (const auto& d : droppings()) {
        EXPECT_FALSE(meets(d->contentBounds(), bar));
        EXPECT_GE(d->y(), -3);
        if (auto it = clear.find(d.get()); it != clear.end()) {
            EXPECT_EQ(it->second, std::make_pair(d->x(), d->y())) << "a reachable dropping stays";
        }
    }
}

TEST_F(PoopTest, RestoringShowsTheStoredListAndNormalisesIt) {
    // The 5 is not a type name. It is kept as an entry but becomes "normal", so length and order
    // survive.
    auto stored = platform::json::decode(R"(["normal", 5, "special"])").value.asTable();
    pet_->data()->set("poopsData", stored);
    // The pet reads its list at construction; a new pet over this data sees it.
    ASSERT_TRUE(pet_->save());
    pet_ = Character::Character::create();
    rt().stage().root()->insert(pet_);
    pet_->restorePoop();
    EXPECT_EQ(poopsData(), R"(["normal","normal","special"])");
    // Both sides are references, so this asks for the same table, not an equal copy: changes to
    // the list then reach the data that gets saved.
    EXPECT_EQ(pet_->data()->get("poopsData").asTable(), pet_->poopsData());
    auto lying = droppings();
    ASSERT_EQ(lying.size(), 3u);
    int special = 0;
    for (const auto& d : lying) special += d->type() == "special";
    EXPECT_EQ(special, 1);
    EXPECT_TRUE(posts_.empty());
}

TEST_F(PoopTest, CollectingTakesTheFirstEntryOfItsTypeAndPostsWhenTheAnimationEnds) {
    for (const char* type : {"normal", "special", "normal"}) {
        (void)pet_->addPoopForType(type);
        // addPoopForType() does not touch the list, so the matching entry is added by hand to keep
        // three objects and three entries.
        pet_->poopsData()->append(type);
    }
    PoopRef normal;
    // Without a break the last normal one in drawing order wins. The list still loses its first
    // "normal", so normal, special, normal becomes special, normal: entries are matched by type,
    // not tied to one object.
    for (const auto& d : droppings())
        if (d->type() == "normal") normal = d;
    pet_->removePoop(normal);
    EXPECT_EQ(poopsData(), R"(["special","normal"])");
    // The list and the state change at once; the post and the removal from the stage wait for the
    // animation.
    EXPECT_EQ(normal->machine().state(), Value(Character::PoopConstants::kPoopStateCollected));
    EXPECT_TRUE(posts_.empty());
    advance(1000);
    EXPECT_EQ(posts_, std::vector<std::string>{"removePoop with"});
    EXPECT_EQ(normal->parent(), nullptr);
    EXPECT_EQ(pet_->getPoopCount(), 2u);
}

TEST_F(PoopTest, ATouchCollectsWhenItLiftsNearOrSwipesAway) {
    auto& input = rt().input();
    struct Case {
        const char* name;
        // Horizontal distance from the dropping's origin at which the finger lifts. A lift at 30
        // collects, one at 60 does so only if a move was reported first.
        double endDx;
        bool move;
        bool collected;
    };
    for (const Case& c : {Case{"lifts 30 away", 30, false, true}, Case{"moves 60 away", 60, true, true},
                          Case{"lifts 60 away without a move", 60, false, false}}) {
        SCOPED_TRACE(c.name);
        auto d = pet_->addPoopForType("normal");
        // Puts this dropping above others on its level, so the touch reaches it.
        d->toFront();
        const auto at = pictureOf(d);
        const auto origin = d->localToContent({0, 0});
        EXPECT_TRUE(input.touch(1, Phase::Began, at.x, at.y));
        if (c.move) input.touch(1, Phase::Moved, origin.x + c.endDx, origin.y);
        input.touch(1, Phase::Ended, origin.x + c.endDx, origin.y);
        EXPECT_EQ(d->machine().state() == Value(Character::PoopConstants::kPoopStateCollected), c.collected);
        advance(1000);
    }
}

TEST_F(PoopTest, OnlyItsOwnPetStopsADropping) {
    auto d = pet_->addPoopForType("normal");
    // A second character that owns none of the droppings on stage.
    auto copy = Character::Character::create();
    copy->stop();
    EXPECT_FALSE(d->timers().empty()) << "a copy's stop leaves the live pet's droppings blinking";
    pet_->stop();
    EXPECT_TRUE(d->timers().empty());
    auto body = std::dynamic_pointer_cast<platform::display::Sprite>(d->elementAt("Body"));
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->isPlaying());
}

}  // namespace
