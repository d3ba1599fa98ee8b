#include "Utils/DisplayObjectTarget.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"

namespace display = platform::display;
namespace physics = platform::physics;

namespace {

class DisplayObjectTargetTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        rt().physics().start();
    }
    std::shared_ptr<display::Rect> onStage() {
        auto r = display::Rect::create(0, 0, 20, 20);
        rt().stage().root()->insert(r);
        return r;
    }
};

}  // namespace

// A coupling goes with its object: nothing is left behind to be found at a reused address.
TEST_F(DisplayObjectTargetTest, CouplingsGoWithTheirObjects) {
    std::vector<std::shared_ptr<display::Rect>> objects;
    for (int i = 0; i < 5; ++i) {
        objects.push_back(onStage());
        Utils::addBody(objects.back(), {});
    }
    EXPECT_EQ(Utils::couplingCount(), 5u);
    for (int i = 0; i < 3; ++i) {
        objects.back()->removeSelf();
        objects.pop_back();
    }
    EXPECT_EQ(Utils::couplingCount(), 2u);
    for (const auto& o : objects) EXPECT_TRUE(Utils::bodyOf(*o));

    // A second body for the same object replaces the first, and the coupling stays one.
    auto first = Utils::bodyOf(*objects[0]);
    auto second = Utils::addBody(objects[0], {physics::BodyType::Static});
    EXPECT_NE(first, second);
    EXPECT_FALSE(first->isInWorld());
    EXPECT_EQ(Utils::bodyOf(*objects[0]), second);
    EXPECT_EQ(Utils::couplingCount(), 2u);
}

TEST_F(DisplayObjectTargetTest, AFreshRuntimeKnowsNoCouplingOfAnOldOne) {
    auto kept = onStage();
    auto body = Utils::addBody(kept, {});
    ASSERT_TRUE(Utils::bodyOf(*kept));
    kept->removeSelf();
    RuntimeFixture::TearDown();
    SetUp();
    EXPECT_EQ(Utils::couplingCount(), 0u);
    EXPECT_FALSE(Utils::bodyOf(*kept));
    // The object can be coupled again in the new world.
    rt().stage().root()->insert(kept);
    auto again = Utils::addBody(kept, {});
    EXPECT_EQ(Utils::bodyOf(*kept), again);
    EXPECT_EQ(Utils::couplingCount(), 1u);
}
