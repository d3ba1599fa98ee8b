/*
 * Holds the physics shapes of the pet, foods, potions, ball and sponge as one constant table and
 * turns a named one into fixtures for a rigid body. Small builders fill in category, mask and
 * density, so that most rows give just a size or an outline. stored() creates the table on first
 * use, module() passes a copy of it to the general module builder, and fixtures() takes the scaled
 * form, converts the named entry and keeps the result per name and scale.
 */
#include "assets/ApplicationShapes.hpp"

#include <map>
#include <mutex>
#include <utility>

namespace assets::ApplicationShapes {

using PhysicsShapes::StoredFixture;

namespace {

// Each category is one bit, so a mask is a sum of them: the pet's mask is 2 + 4 + 32 = 38, and
// foods, potions and the sponge name the pet back with mask 1. A new category needs an unused bit
// within the 16 that fixtureDef keeps.
constexpr int kPet = 1;
constexpr int kFood = 2;
constexpr int kPotion = 4;
constexpr int kBall = 8;
constexpr int kRoomWalls = 16;
constexpr int kSponge = 32;

// The radius being set is what makes fixtureTable write a circle, so the coordinate list stays
// empty; polygon() does the reverse. Leaving isSensor unset makes the fixture solid.
StoredFixture circle(int category, int mask, double radius) {
    return StoredFixture{"", 2, 0, 0, std::nullopt, category, mask, 0, radius, {}};
}

StoredFixture polygon(int category, int mask, std::vector<double> points) {
    return StoredFixture{"", 2, 0, 0, std::nullopt, category, mask, 0, std::nullopt, std::move(points)};
}

StoredFixture food(double radius) {
    return circle(kFood, kPet, radius);
}
// Chosen for a braced list of several numbers, while a bare number such as food(96) picks the
// circle. The list holds x, y pairs, so an odd count is refused later by fixtureDef.
StoredFixture food(std::vector<double> points) {
    return polygon(kFood, kPet, std::move(points));
}
// Potions stand upright: a bottle narrower than it is tall.
StoredFixture potion(double halfWidth, double halfHeight) {
    // Six corners with the narrow end at negative y. potion(56, 104) has its shoulders at y =
    // -41.6 and its narrow edge from x = -25.2 to 25.2 at y = -104; scale 0.25 makes these -10.4,
    // -6.3 to 6.3 and -26.
    return polygon(kPotion, kPet,
                   {-halfWidth, halfHeight, -halfWidth, -halfHeight * 0.4, -halfWidth * 0.45, -halfHeight,
                    halfWidth * 0.45, -halfHeight, halfWidth, -halfHeight * 0.4, halfWidth, halfHeight});
}

}  // namespace

const PhysicsShapes::StoredShapes& stored() {
    static const PhysicsShapes::StoredShapes shapes = {
        {"body", {circle(kPet, kFood | kPotion | kSponge, 318.308)}},
        {"apple_green", {food(96)}},
        {"banana", {food({-97.5, 80.5, -51.5, -53.5, 71.5, -91.5, 86.5, 105.5})}},
        {"bar_chocolate", {food({10.5, -89.5, 128.5, -43.5, -51.5, 152.5, -149.5, 58.5})}},
        {"bread", {food({92.5, 26.5, -33.5, 116.5, -107.5, 88.5, -113.5, 12.5, -11.5, -80.5, 93.5, -70.5})}},
        {"broccoli", {food({-9.5, 129.5, -74.5, 95.5, -108.5, -25.5, 6.5, -106.5, 103.5, 25.5})}},
        {"burguer", {food(122)}},
        {"carrot", {food(100.499)}},
        {"cherry", {food(84.024)}},
        {"chicken", {food({92.5, -58.5, 70.5, 38.5, -47.5, 130.5, -95.5, 92.5, -33.5, -75.5, 50.5, -104.5})}},
        {"cookie", {food(90)}},
        {"roll_avocado", {food({-104, -36, -36, -92, 52, -84, 104, -16, 88, 64, 8, 100, -84, 56})}},
        {"water", {food({-44, 112, -48, -60, -20, -116, 20, -116, 48, -60, 44, 112})}},
        {"juice_grape", {food({-52, 108, -56, -72, -16, -120, 24, -120, 56, -72, 52, 108})}},
        {"juice_lemon", {food({-52, 108, -56, -72, -16, -120, 24, -120, 56, -72, 52, 108})}},
        {"tea", {food({-84, -64, 76, -64, 108, -8, 64, 80, -56, 80, -88, 8})}},
        {"egg", {food(88)}},
        {"pizza", {food(118)}},
        {"turkey", {food(116)}},
        {"juice_strawberry", {food(100)}},
        {"chocolate", {food(100)}},
        {"pear", {food(100)}},
        {"watermelon", {food(120)}},
        {"radish", {food(100)}},
        {"eggplant", {food(100)}},
        {"sugar_cane", {food(84)}},
        {"roll_cucumber", {food(100)}},
        {"roll_egg", {food(100)}},
        {"roll_salmon", {food(100)}},
        {"roll_tuna", {food(100)}},
        {"roll_big", {food(108)}},
        {"roll_bigegg", {food(108)}},
        {"roll_california", {food(108)}},
        {"sushi_egg", {food(100)}},
        {"sushi_kani", {food(100)}},
        {"sushi_salmon", {food(100)}},
        {"sushi_shrimp", {food(100)}},
        {"sushi_tuna", {food(100)}},
        {"gingerbread", {food(100)}},
        {"cupcake_chocolate", {food(100)}},
        {"cupcake_redvelvelt", {food(100)}},
        {"cupcake_strawberry", {food(100)}},
        {"vanilla_cupcake", {food(100)}},
        {"icecream_cherry", {food(100)}},
        {"icecream_chocolate", {food(100)}},
        {"vanilla_icecream", {food(100)}},
        {"xmas_sweet", {food(100)}},
        {"potion_affection", {potion(56, 104)}},
        {"potion_energy", {potion(56, 104)}},
        {"potion_growup", {potion(60, 112)}},
        {"potion_hungry", {potion(56, 104)}},
        {"potion_lvlup", {potion(60, 112)}},
        {"potion_panacea", {potion(64, 116)}},
        {"potion_remedy", {potion(56, 104)}},
        {"potion_shrink", {potion(48, 96)}},
        {"ball", {StoredFixture{"", 1, 0.3, 0.6, std::nullopt, kBall, kRoomWalls, 0, 72, {}}}},
        {"sponge", {polygon(kSponge, kPet, {-96, -56, 96, -56, 112, 0, 96, 56, -96, 56, -112, 0})}},
    };
    return shapes;
}

platform::TableRef module() {
    return PhysicsShapes::module(stored());
}

std::vector<platform::physics::FixtureDef> fixtures(const std::string& name, double scale) {
    // The shapes never change, so each name and scale is worked out once: the table of every shape
    // was built again for each body (twice for the pet at every start).
    static std::mutex mutex;
    static std::map<std::pair<std::string, double>, std::vector<platform::physics::FixtureDef>> made;
    // Held through lookup, building and insertion, so two threads asking for the same new key do
    // not both build it. The returned copy is complete before the lock is released.
    std::lock_guard lock(mutex);
    auto key = std::pair{name, scale};
    if (auto it = made.find(key); it != made.end()) return it->second;
    std::vector<platform::physics::FixtureDef> defs;
    platform::TableRef table = PhysicsShapes::physicsData(stored(), scale);
    platform::TableRef data = table ? (*table)["data"].tableOr() : nullptr;
    platform::TableRef list = data ? data->get(name).tableOr() : nullptr;
    if (list)
        for (const platform::Value& fixture : list->listPart())
            if (fixture.isTable()) defs.push_back(PhysicsShapes::fixtureDef(fixture.asTable()));
    // An unknown name is remembered too, as an empty list. When fixtureDef throws, nothing is
    // stored and the next call builds again.
    made.emplace(std::move(key), defs);
    return defs;
}

}  // namespace assets::ApplicationShapes
