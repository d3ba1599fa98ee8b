#include <gtest/gtest.h>

#include "Startup.hpp"
#include "assets/Minigames/MinigameBalloon/GameShapes.hpp"
#include "assets/PhysicsShapes.hpp"
#include "platform/LibraryError.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

using platform::TableRef;
using platform::Value;
using platform::Values;

class GameShapesTest : public test::RuntimeFixture {
  protected:
    // The module as the game loads it, by its path.
    TableRef loadModule() {
        zuu::registerCodeModules(rt().modules(), ::Game::Context::of(rt()));
        auto load = rt().modules().load("assets.Minigames.MinigameBalloon.Game-shapes");
        EXPECT_TRUE(load.ok()) << load.error;
        return load.module.tableOr();
    }
    static TableRef physicsData(const TableRef& module, Values args) {
        auto fn = module->get("physicsData");
        return fn.asFunction()->call(args).at(0).tableOr();
    }
    // shapes:get(name), called on the table.
    static Values get(const TableRef& shapes, const std::string& name) {
        return shapes->get("get").asFunction()->call({Value(shapes), Value(name)});
    }
    static double radiusOf(const TableRef& shapes, const std::string& name) {
        return shapes->get("data").asTable()->get(name).asTable()->at(1).asTable()->get("radius").asNumber();
    }
};

TEST_F(GameShapesTest, ScalesOnEveryCallFromTheStoredNumbersWithoutCompounding) {
    TableRef module = loadModule();
    ASSERT_TRUE(module);
    TableRef plain = physicsData(module, {});
    EXPECT_DOUBLE_EQ(radiusOf(plain, "bubble"), 392.032);
    EXPECT_DOUBLE_EQ(radiusOf(plain, "bee"), 60.208);
    TableRef first = physicsData(module, {Value(0.25)});
    TableRef second = physicsData(module, {Value(0.25)});
    EXPECT_NE(first, second);
    for (const auto& shapes : {first, second}) {
        EXPECT_DOUBLE_EQ(radiusOf(shapes, "bubble"), 98.008);
        EXPECT_DOUBLE_EQ(radiusOf(shapes, "bee"), 15.052);
    }
    EXPECT_THROW(physicsData(module, {Value("big")}), platform::LibraryError);
}

TEST_F(GameShapesTest, GetHandsOutTheBeeFixtureAsGiven) {
    TableRef shapes = physicsData(loadModule(), {Value(0.25)});
    Values bee = get(shapes, "bee");
    ASSERT_EQ(bee.size(), 1u);
    TableRef f = bee[0].asTable();
    EXPECT_EQ(f->get("pe_fixture_id").asString(), "");
    EXPECT_EQ(f->get("density").asNumber(), 0);
    EXPECT_EQ(f->get("friction").asNumber(), 0);
    EXPECT_EQ(f->get("bounce").asNumber(), 1);
    EXPECT_TRUE(f->get("isSensor").isNil());
    EXPECT_TRUE(f->get("shape").isNil());
    TableRef filter = f->get("filter").asTable();
    EXPECT_EQ(filter->get("categoryBits").asNumber(), 2);
    EXPECT_EQ(filter->get("maskBits").asNumber(), 11);
    EXPECT_EQ(filter->get("groupIndex").asNumber(), 0);
    // The same tables on every call.
    EXPECT_EQ(get(shapes, "bee")[0].asTable(), f);
    EXPECT_TRUE(get(shapes, "nothing").empty());

    Values bubble = get(shapes, "bubble");
    ASSERT_EQ(bubble.size(), 1u);
    EXPECT_EQ(bubble[0].asTable()->get("bounce").asNumber(), 0);
    EXPECT_EQ(bubble[0].asTable()->get("filter").asTable()->get("maskBits").asNumber(), 10);

    auto id = shapes->get("getFixtureId").asFunction();
    EXPECT_EQ(id->call({Value(shapes), Value("bee"), Value(1)}).at(0), Value(""));
    EXPECT_TRUE(id->call({Value(shapes), Value("bee"), Value(2)}).at(0).isNil());
}

TEST_F(GameShapesTest, PolygonsScaleNumberByNumberAndEmptyShapesGiveNothing) {
    using assets::PhysicsShapes::StoredFixture;
    assets::PhysicsShapes::StoredShapes stored = {
        {"box",
         {StoredFixture{
             "lid", 2, 0.5, 0.1, true, 4, 7, -1, std::nullopt, {24.5, 11.5, -24.5, 11.5, 0, -30}}}},
        {"none", {}},
    };
    TableRef module = assets::PhysicsShapes::module(stored);
    TableRef shapes = physicsData(module, {Value(0.25)});
    TableRef f = get(shapes, "box").at(0).asTable();
    TableRef points = f->get("shape").asTable();
    ASSERT_EQ(points->length(), 6u);
    EXPECT_DOUBLE_EQ(points->at(1).asNumber(), 6.125);
    EXPECT_DOUBLE_EQ(points->at(2).asNumber(), 2.875);
    EXPECT_EQ(f->get("isSensor"), Value(true));
    EXPECT_EQ(f->get("density").asNumber(), 2);  // not scaled
    EXPECT_TRUE(get(shapes, "none").empty());
    EXPECT_EQ(shapes->get("getFixtureId").asFunction()->call({Value(shapes), Value("box"), Value(1)}).at(0),
              Value("lid"));

    auto def = assets::PhysicsShapes::fixtureDef(f);
    ASSERT_EQ(def.shape.size(), 3u);
    EXPECT_DOUBLE_EQ(def.shape[0].x, 6.125);
    EXPECT_DOUBLE_EQ(def.shape[2].y, -7.5);
    EXPECT_TRUE(def.isSensor);
    EXPECT_EQ(def.categoryBits, 4);
    EXPECT_EQ(def.maskBits, 7);
    EXPECT_EQ(def.groupIndex, -1);
}

TEST_F(GameShapesTest, TheBeeFixtureMakesABodyInThePhysicsWorld) {
    TableRef shapes = physicsData(loadModule(), {Value(0.25)});
    auto def = assets::PhysicsShapes::fixtureDef(get(shapes, "bee").at(0).asTable());
    EXPECT_DOUBLE_EQ(def.radius, 15.052);
    EXPECT_EQ(def.bounce, 1);
    EXPECT_EQ(def.categoryBits, 2);
    EXPECT_EQ(def.maskBits, 11);
    auto& world = rt().physics();
    world.start();
    platform::physics::BodyDef body;
    body.fixtures = {def};
    auto b = world.addBody(body);
    EXPECT_TRUE(b);
    EXPECT_EQ(world.bodyCount(), 1u);

    TableRef broken = platform::Table::record({{"density", 1}});
    EXPECT_THROW(assets::PhysicsShapes::fixtureDef(broken), platform::LibraryError);
    TableRef odd = platform::Table::record({{"density", 1}, {"shape", platform::Table::list({1, 2, 3})}});
    EXPECT_THROW(assets::PhysicsShapes::fixtureDef(odd), platform::LibraryError);
}

}  // namespace
