// The house's physics shapes: the pet's body, the foods, potions, ball and sponge.

#include <gtest/gtest.h>

#include "Startup.hpp"
#include "assets/ApplicationShapes.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

using platform::TableRef;
using platform::Value;
using platform::Values;

// Loads the shapes through the runtime's module loader, by path, and reads the table that
// physicsData returns.
class ApplicationShapesTest : public test::RuntimeFixture {
  protected:
    TableRef shapes(Values args) {
        // The code modules must be registered first, since the load below finds the shapes by
        // their module path.
        zuu::registerCodeModules(rt().modules(), ::Game::Context::of(rt()));
        auto load = rt().modules().load(assets::ApplicationShapes::kModulePath);
        EXPECT_TRUE(load.ok()) << load.error;
        return load.module.asTable()->get("physicsData").asFunction()->call(args).at(0).asTable();
    }
    // Each name leads to a list of fixtures counted from 1; this returns the first of them.
    static TableRef first(const TableRef& shapes, const std::string& name) {
        return (*shapes)["data"].asTable()->get(name).asTable()->at(1).asTable();
    }
};

TEST_F(ApplicationShapesTest, ScalesTheBodyAndKeepsPolygonOrderOnIndependentCalls) {
    TableRef quarter = shapes({Value(0.25)});
    TableRef plain = shapes({});
    // 318.308 * 0.25 = 79.577. Both tables are read after both calls, so a table shared between
    // the calls would show up as a wrong radius here.
    EXPECT_NEAR((*first(quarter, "body"))["radius"].asNumber(), 79.577, 1e-9);
    EXPECT_NEAR((*first(plain, "body"))["radius"].asNumber(), 318.308, 1e-9);
    const double banana[] = {-24.375, 20.125, -12.875, -13.375, 17.875, -22.875, 21.625, 26.375};
    TableRef points = (*first(quarter, "banana"))["shape"].asTable();
    // Eight numbers are four corner points, x before y. Their order is compared too, because a
    // polygon's corners must follow one another around its edge.
    ASSERT_EQ(points->length(), 8u);
    for (int i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(points->at(i + 1).asNumber(), banana[i]);
}

TEST_F(ApplicationShapesTest, EveryShapeFitsTheCollisionRulesOfTheHouse) {
    TableRef data = (*shapes({Value(0.25)}))["data"].asTable();
    for (const auto& name : data->keys()) {
        TableRef f = data->get(name).asTable()->at(1).asTable();
        TableRef filter = (*f)["filter"].asTable();
        const int category = static_cast<int>((*filter)["categoryBits"].asNumber());
        const int mask = static_cast<int>((*filter)["maskBits"].asNumber());
        EXPECT_EQ((*f)["pe_fixture_id"], Value("")) << name.toString();
        // Exactly one of the two is given: a radius for a circle or a list of points for a
        // polygon.
        EXPECT_NE((*f)["radius"].isNil(), (*f)["shape"].isNil()) << name.toString();
        const std::string n = name.toString();
        if (n == "body") {
            // 38 is 32 + 4 + 2, the categories that the pet's body accepts.
            EXPECT_EQ(mask, 38);
        } else if (n == "ball") {
            // The game room's walls collide only with category 8, and the ball with them.
            EXPECT_EQ(category, 8);
            EXPECT_TRUE(mask & 16);
        } else {
            // Passes for category 2, 4 or 32. The ball's category 8 shares no bit with 38, so it
            // would fail here and has its own branch.
            EXPECT_TRUE(38 & category) << n << ": the pet must accept it";
            EXPECT_EQ(mask, 1) << n << ": it collides with the pet only";
            // The fixture must also convert into a physics definition, which a malformed point
            // list could prevent.
            EXPECT_NO_THROW((void)assets::PhysicsShapes::fixtureDef(f)) << n;
        }
    }
    for (const char* name : {"apple_green", "bread", "cookie", "roll_avocado", "water", "juice_grape",
                             "juice_lemon", "tea", "potion_remedy", "potion_lvlup", "sponge"})
        EXPECT_TRUE(data->get(name).isTable()) << name;
    auto get = (*shapes({Value(0.25)}))["get"].asFunction();
    EXPECT_EQ(get->call({Value("sponge")}).size(), 1u);
}

}  // namespace
