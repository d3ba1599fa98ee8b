/*
 * Checks which elements a group makes and destroys as it moves, by reading a log that fake
 * elements write. The fixture builds plain tables whose create and destroy functions append to
 * that log, and build() puts the finished group on the stage. Moving takes two steps in these
 * tests: set x, then call onMoving, after which the log holds the changes.
 */
#include "vxlibrary/VXGroupManager.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXScreenDimensions.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using vxlibrary::VXGroupManager;

namespace {

// Elements 50 x 50 named by their index; created and destroyed calls go into a log.
class VXGroupManagerTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::VXScreenDimensions::load();
    }
    TableRef element(int n, double x, double y, bool foreground = false, bool destroyRemoves = true) {
        auto e =
            Table::record({{"x", x}, {"y", y}, {"width", 50}, {"height", 50}, {"isForeground", foreground}});
        e->set("create", platform::makeFunction([this, n](const Values&) -> Value {
                   log.push_back("+" + std::to_string(n));
                   auto r = platform::display::Rect::create(0, 0, 50, 50);
                   r->setName(std::to_string(n));
                   return Value(r);
               }));
        // Finds its object by name through the fixture's manager. With destroyRemoves false, or
        // once manager has been moved from, it only logs the call.
        e->set("destroy", platform::makeFunction([this, n, destroyRemoves](const Values&) {
                   log.push_back("-" + std::to_string(n));
                   if (!destroyRemoves || !manager) return;
                   for (std::size_t i = manager->numChildren(); i-- > 0;)
                       if (manager->child(i)->name() == std::to_string(n)) {
                           manager->child(i)->removeSelf();
                           break;
                       }
               }));
        return e;
    }
    std::shared_ptr<VXGroupManager> build(std::vector<TableRef> elements) {
        auto list = Table::list({});
        for (auto& e : elements) list->append(Value(e));
        manager = VXGroupManager::create(Table::record({{"elements", list}}));
        rt().stage().root()->insert(manager);
        return manager;
    }
    // Declared before manager and so destroyed after it, because the destroy functions write here.
    std::vector<std::string> log;
    std::shared_ptr<VXGroupManager> manager;
};

TEST_F(VXGroupManagerTest, MakesOnlyElementsWithinTheMarginWithStrictTests) {
    const double right = vxlibrary::global("screenRight").numberOr(0);
    // With 50 x 50 elements, x from -150 to right + 100 is made, while -151 and right + 101 are
    // not; y = -151 fails in the same way. The size below still spans all six elements, made or
    // not.
    auto g = build({element(1, 10, 10), element(2, right + 100, 10), element(3, right + 101, 10),
                    element(4, -150, 10), element(5, -151, 10), element(6, 10, -151)});
    EXPECT_EQ(log, (std::vector<std::string>{"+1", "+2", "+4"}));
    EXPECT_EQ(g->liveCount(), 3u);
    EXPECT_DOUBLE_EQ(g->getWidth(), right + 101 + 50 - -151);
    EXPECT_DOUBLE_EQ(g->getHeight(), 10 + 50 - -151);
    EXPECT_FALSE(g->box()->isVisible());
    EXPECT_DOUBLE_EQ(g->liveObject(0)->x(), 10);
}

TEST_F(VXGroupManagerTest, MovingMakesAndDestroysAndComingBackMakesANewObject) {
    auto g = build({element(1, 10, 10), element(2, 1000, 10)});
    ASSERT_EQ(log, std::vector<std::string>{"+1"});
    auto first = g->liveObject(0);
    // At -800 element 1 stands at -790, beyond the margin, and element 2 at 200, on the screen, so
    // one call destroys the first and makes the second.
    g->setX(-800);
    EXPECT_TRUE(g->onMoving(nullptr));
    EXPECT_EQ(log, (std::vector<std::string>{"+1", "-1", "+2"}));
    g->setX(0);
    g->onMoving(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"+1", "-1", "+2", "+1", "-2"}));  // list order
    EXPECT_NE(g->liveObject(0), first);
    EXPECT_TRUE(g->onStartMoving(nullptr));
    EXPECT_TRUE(g->onStopMoving(nullptr));
}

TEST_F(VXGroupManagerTest, BackgroundGoesBehindAllAndForegroundInFrontOfTheBox) {
    auto g = build(
        {element(1, 10, 10, true), element(2, 20, 20), element(3, 1000, 10), element(4, 1000, 10, true)});
    // Swaps both pairs: 1 and 2 leave, 3 and 4 arrive. The background object must go in at index 0
    // and the foreground one at the end.
    g->setX(-800);
    g->onMoving(nullptr);
    EXPECT_EQ(g->child(0)->name(), "3");
    EXPECT_EQ(g->child(g->numChildren() - 1)->name(), "4");
}

TEST_F(VXGroupManagerTest, ADestroyThatLeavesItsObjectGetsASecondOne) {
    auto g = build({element(1, 10, 10, false, false)});
    const auto before = g->numChildren();
    // The old object stays a child after its destroy call, so coming back adds a second beside it.
    g->setX(-800);
    g->onMoving(nullptr);
    g->setX(0);
    g->onMoving(nullptr);
    EXPECT_EQ(g->numChildren(), before + 1);
}

TEST_F(VXGroupManagerTest, RefusesAnEmptyListAndRemovalDestroysEachLiveElementOnce) {
    EXPECT_THROW(VXGroupManager::create(Table::record({{"elements", Table::list({})}})),
                 platform::LibraryError);
    EXPECT_THROW(VXGroupManager::create(Table::record({})), platform::LibraryError);
    build({element(1, 10, 10), element(2, 1000, 10), element(3, 30, 30)});
    EXPECT_EQ(manager->events().listenerCount("touch"), 0u);
    manager->removeSelf();
    log.clear();
    // Leaves the fixture's manager null, so the destroy functions only log while the group is
    // being torn down. Element 2 was never made and gets no call.
    auto m = std::move(manager);
    m.reset();
    EXPECT_EQ(log, (std::vector<std::string>{"-1", "-3"}));
}

}  // namespace
