/*
 * Drives scrolling stages through whole update passes and checks which items appear, which leave
 * and what events result. The fixture puts a group on the runtime's root and turns "stage" events
 * into short strings in a log, so a test can compare one ordered list. Records go into a stage's
 * buffer, update makes items in the group from those that are due, and moving the group acts as
 * scrolling. A subclass at the end runs the same path with its own item making and removal. The
 * listener has to exist before a stage is made, because configuring one can already raise an
 * event.
 */
#include "vxlibrary/VXStage.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXScreenDimensions.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;
using platform::display::Group;
using platform::display::GroupRef;
using platform::display::Rect;
using vxlibrary::ScrollingStage;
using vxlibrary::VXStage;

namespace {

// Marks an edge as unbounded. Shifting infinity by a finite group offset leaves it infinite, so
// such an edge survives conversion between coordinate systems.
constexpr double kInf = std::numeric_limits<double>::infinity();

// On a 320 x 480 screen the default insert frame is -30 to 350 across and -30 to 510 down.
class VXStageTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::VXScreenDimensions::load();
        VXStage::load();
        group = Group::create();
        rt().stage().root()->insert(group);
        listener = rt().events().addEventListener("stage", [this](const TableRef& e) {
            auto item = e->get("item").asObjectOf<platform::display::DisplayObject>();
            // Entries read "phase:name", or just the phase when the event carries no item, as with
            // "lowBuffer".
            log.push_back(e->get("phase").asString() + (item ? ":" + item->name() : ""));
            if (onEvent) onEvent(e);
            return false;
        });
    }
    void TearDown() override {
        // The subscription goes first, so nothing raised during the base teardown can reach a
        // callback that uses this fixture. The onEvent hooks also capture locals of test bodies
        // that have already returned by now.
        listener.reset();
        onEvent = nullptr;
        RuntimeFixture::TearDown();
    }

    std::shared_ptr<ScrollingStage> make(TableRef configuration = nullptr) {
        auto params = Table::record({{"group", group}});
        // The key is left out rather than set to null, so that newStage takes its own path for a
        // missing configuration.
        if (configuration) params->set("configuration", configuration);
        return VXStage::newStage(params);
    }
    // A record whose item is a 20 x 20 rectangle named after it, standing on its trigger point.
    static TableRef record(const std::string& name, double x, double y,
                           std::initializer_list<std::pair<Value, Value>> more = {}) {
        auto r = Table::record({{"name", name}, {"triggerX", x}, {"triggerY", y}});
        r->set("newItem", platform::makeFunction([](const Values& a) -> Value {
                   const TableRef& rec = a.at(0).asTable();
                   auto item = Rect::create(0, 0, 20, 20);
                   item->setName(rec->get("name").asString());
                   item->setPosition(rec->get("triggerX").asNumber(), rec->get("triggerY").asNumber());
                   return Value(item);
               }));
        for (const auto& [k, v] : more) r->set(k, v);
        return r;
    }
    // Keeps the order of the list, which the stage reports with the newest item first.
    static std::vector<std::string> names(const std::vector<DisplayObjectRef>& items) {
        std::vector<std::string> out;
        for (const auto& i : items) out.push_back(i->name());
        return out;
    }
    // Returns the message of a LibraryError. Other exception types pass through and fail the test,
    // and the fallback text makes a missing error show up plainly in a string comparison.
    static std::string raised(const std::function<void()>& f) {
        try {
            f();
        } catch (const platform::LibraryError& e) {
            return e.what();
        }
        return "(nothing raised)";
    }

    GroupRef group;
    std::vector<std::string> log;
    std::function<void(const TableRef&)> onEvent;
    platform::Subscription listener;
};

}  // namespace

// Missing settings are written into the caller's own table, while a value already there, such as
// the minimum of 2, is left alone. Exit offsets are not filled in, and a key the stage has no
// setting for, such as "patterns", can still be read back through field.
TEST_F(VXStageTest, NewCompletesTheCallersConfigurationAndKeepsACopy) {
    auto configuration = Table::record({{"minimumBufferSize", 2}, {"patterns", "abc"}});
    auto stage = make(configuration);
    EXPECT_EQ(configuration->get("stageOffsetLeft").asNumber(), -30);
    EXPECT_EQ(configuration->get("stageOffsetRight").asNumber(), 350);
    EXPECT_EQ(configuration->get("stageOffsetTop").asNumber(), -30);
    EXPECT_EQ(configuration->get("stageOffsetBottom").asNumber(), 510);
    EXPECT_EQ(configuration->get("maximumBufferSize").asNumber(), 20);
    EXPECT_EQ(configuration->get("shouldAddItemOnUpdate").asBool(), true);
    EXPECT_EQ(configuration->get("minimumBufferSize").asNumber(), 2);
    EXPECT_FALSE(configuration->has("stageExitOffsetLeft"));
    EXPECT_EQ(stage->stageOffsetRight(), 350);
    EXPECT_EQ(stage->minimumBufferSize(), 2);
    EXPECT_EQ(stage->field("patterns"), Value("abc"));
    EXPECT_EQ(stage->tick(), 0);
    EXPECT_TRUE(stage->items().empty());
    EXPECT_TRUE(stage->itemParamsBuffer().empty());
    // Configuring ran the buffer check.
    EXPECT_EQ(log, std::vector<std::string>{"lowBuffer"});
    // The caller's table and the stage part company after construction: a later write to the table
    // must not change the running stage.
    configuration->set("minimumBufferSize", 5);
    EXPECT_EQ(stage->minimumBufferSize(), 2);

    // With no configuration given, newStage adds a completed one to params, where the caller can
    // find it.
    auto params = Table::record({{"group", group}});
    VXStage::newStage(params);
    EXPECT_EQ(params->get("configuration").asTable()->get("stageOffsetBottom").asNumber(), 510);

    EXPECT_EQ(raised([] { VXStage::newStage(Table::make()); }),
              "ERROR : VXStage : new - a group is required, got nil");
    EXPECT_EQ(raised([&] {
                  stage->setConfiguration(Table::record({{"minimumBufferSize", "x"}}));
              }),
              "ERROR : VXStage : setConfiguration - minimumBufferSize expected a number, got \"x\"");
}

TEST_F(VXStageTest, TicksCountUpdatesAndTriggerTicksWaitFromTheFirstPassInFrame) {
    auto stage = make();
    // An explicit argument sets the tick, and a call without one adds 1, hence 5 and then 6.
    stage->update(5);
    EXPECT_EQ(stage->tick(), 5);
    stage->update();
    EXPECT_EQ(stage->tick(), 6);

    // The wait counts from the first pass that finds the record in frame, not from when it was
    // buffered. That pass is tick 10, so 11 and 12 give waits of 1 and 2, and 13 reaches the
    // required 3.
    auto waiting = record("waiting", 100, 100, {{"triggerTick", 3}});
    stage->addParamsToBuffer(waiting);
    for (double t : {10, 11, 12}) {
        stage->update(t);
        EXPECT_TRUE(stage->items().empty()) << t;
    }
    EXPECT_EQ(waiting->get("startingTick").asNumber(), 10);
    stage->update(13);
    EXPECT_EQ(names(stage->items()), std::vector<std::string>{"waiting"});

    // The starting tick stays when the record leaves the frame and comes back.
    auto back = record("back", 100, 100, {{"triggerTick", 2}});
    stage->addParamsToBuffer(back);
    stage->update(20);
    // Puts the trigger point at 100 - 2000 = -1900, far above the frame. By tick 22 the wait of 2
    // is over, yet nothing is inserted, because being in frame is a separate condition.
    group->setY(-2000);
    stage->update(21);
    stage->update(22);
    EXPECT_EQ(back->get("startingTick").asNumber(), 20);
    group->setY(0);
    // Elapsed ticks are 23 - 20 = 3, so the record is due at once. Had the return restarted the
    // wait at 23, it would not be inserted in this pass.
    stage->update(23);
    EXPECT_EQ(stage->lastItem()->name(), "back");
}

TEST_F(VXStageTest, ALowBufferIsReportedThenRefilledAndTheRefillIsInsertedInTheSamePass) {
    auto plain = make();
    log.clear();
    for (int i = 0; i < 3; ++i) plain->update();
    EXPECT_TRUE(log.empty());  // a minimum of 0 is never low

    int refills = 0;
    // The hook takes the stage from its argument because it first runs inside make, before the
    // outer `stage` variable has a value.
    auto hook = platform::makeFunction([&](const Values& a) {
        auto stage = a.at(0).asObjectOf<ScrollingStage>();
        ++refills;
        stage->addParamsToBuffer(record("r" + std::to_string(refills), 100, 100));
    });
    // An empty buffer is below the minimum of 1, so construction already refills it with r1. The
    // first update finds one record, which is enough, and inserts it. The second finds none,
    // refills with r2 and inserts that too. Checking after insertion instead would give a third
    // refill.
    auto stage = make(Table::record({{"minimumBufferSize", 1}, {"addNewItemParamsToBuffer", hook}}));
    EXPECT_EQ(refills, 1);
    stage->update();
    stage->update();
    EXPECT_EQ(refills, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"lowBuffer", "add:r1", "lowBuffer", "add:r2"}));
    EXPECT_EQ(names(stage->items()), (std::vector<std::string>{"r2", "r1"}));
    EXPECT_TRUE(stage->itemParamsBuffer().empty());
}

TEST_F(VXStageTest, ItemsLeaveOnceOutOfBothFramesWithTheirEventsInOrder) {
    // Only the top exit edge is set, so the other three edges of the remove frame fall back to the
    // insert frame's.
    auto stage = make(Table::record({{"stageExitOffsetTop", -300}}));
    const auto remove = stage->getRemoveFrameAbsolute();
    EXPECT_EQ(remove.left, -30);
    EXPECT_EQ(remove.right, 350);
    EXPECT_EQ(remove.bottom, 510);
    EXPECT_EQ(remove.top, -300);

    stage->addParamsToBuffer(record("a", 100, 100));
    stage->update();
    // Holding a reference keeps the item alive after the stage lets go of it, so the didRemove
    // check and the repeated removal below can still use it.
    auto a = stage->lastItem();
    ASSERT_TRUE(a);
    EXPECT_EQ(a->parent(), group);
    // "remove" is raised while the item is still listed and still in the group, so a listener can
    // inspect it in place. "didRemove" comes once both links are gone.
    onEvent = [&](const TableRef& e) {
        const bool listed =
            std::find(stage->items().begin(), stage->items().end(), a) != stage->items().end();
        const std::string phase = e->get("phase").asString();
        if (phase == "remove") {
            EXPECT_TRUE(listed && a->parent() == group);
        }
        if (phase == "didRemove") {
            EXPECT_TRUE(!listed && !a->parent());
        }
    };
    // Out of the insert frame, inside the remove frame: it stays.
    group->setY(-300);
    stage->update();
    EXPECT_EQ(stage->items().size(), 1u);
    group->setY(-700);
    stage->update();
    EXPECT_TRUE(stage->items().empty());
    EXPECT_EQ(log, (std::vector<std::string>{"add:a", "remove:a", "didRemove:a"}));

    // Nothing for an item that is not on the stage.
    log.clear();
    stage->removeItemFromStage(a);
    stage->removeItemFromStage(nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(VXStageTest, QueuedRemovalsRunFirstInTheNextPass) {
    auto stage = make();
    stage->addParamsToBuffer(record("a", 100, 100));
    stage->addParamsToBuffer(record("b", 200, 100));
    stage->update();
    EXPECT_EQ(names(stage->items()), (std::vector<std::string>{"b", "a"}));  // the earliest record first
    // Queuing only notes the item; it stays on the stage until the next update. There the removal
    // comes before the insertion of c.
    stage->removeItemOnUpdate(stage->firstItem());
    EXPECT_EQ(stage->itemsToRemove().size(), 1u);
    stage->addParamsToBuffer(record("c", 100, 100));
    log.clear();
    stage->update();
    EXPECT_EQ(log, (std::vector<std::string>{"remove:a", "didRemove:a", "add:c"}));
    EXPECT_TRUE(stage->itemsToRemove().empty());
}

TEST_F(VXStageTest, WithoutInsertingRemovableRecordsOutOfFrameAreStillDropped) {
    auto stage = make(Table::record({{"shouldAddItemOnUpdate", false}}));
    auto inside = record("inside", 100, 100);
    auto gone = record("gone", 100, 5000, {{"isRemovable", true}});
    auto kept = record("kept", 100, 5000);
    // All three records are buffered, but being out of frame drops only the one marked
    // isRemovable. The buffer lists the newest record first, which is why kept comes before
    // inside.
    for (const auto& r : {inside, gone, kept}) stage->addParamsToBuffer(r);
    for (int i = 0; i < 3; ++i) stage->update();
    EXPECT_TRUE(stage->items().empty());
    EXPECT_EQ(stage->itemParamsBuffer(), (std::vector<TableRef>{kept, inside}));
    EXPECT_FALSE(stage->shouldRemoveItemParams(inside));
    EXPECT_FALSE(stage->shouldRemoveItemParams(kept));
}

TEST_F(VXStageTest, FirstAndLastItemsAndFinish) {
    std::vector<std::string> order;
    auto stage =
        make(Table::record({{"onFinish", platform::makeFunction([&](const Values&) {
                                 // Notes how many events had been logged when the callback ran.
                                 // Zero shows that onFinish is called before finish removes the
                                 // first item.
                                 order.push_back("onFinish, " + std::to_string(log.size()) + " events");
                             })}}));
    EXPECT_EQ(stage->firstItem(), nullptr);
    EXPECT_EQ(stage->lastItem(), nullptr);
    // addItemToStage skips the buffer and its trigger checks. firstItem is the oldest insertion
    // and lastItem the newest, the reverse of the order in which items() lists them.
    stage->addItemToStage(record("A", 100, 100));
    stage->addItemToStage(record("B", 100, 100));
    EXPECT_EQ(stage->firstItem()->name(), "A");
    EXPECT_EQ(stage->lastItem()->name(), "B");
    // At y = 5000 this record is out of frame and stays buffered, so finish has a waiting record
    // to discard without inserting it. The tick is kept rather than reset.
    stage->addParamsToBuffer(record("C", 100, 5000));
    stage->update(7);
    log.clear();
    stage->finish();
    EXPECT_EQ(order, std::vector<std::string>{"onFinish, 0 events"});
    EXPECT_EQ(log, (std::vector<std::string>{"remove:A", "didRemove:A", "remove:B", "didRemove:B"}));
    EXPECT_TRUE(stage->items().empty());
    EXPECT_TRUE(stage->itemParamsBuffer().empty());
    EXPECT_EQ(stage->tick(), 7);
    EXPECT_EQ(group->numChildren(), 0u);
    // Still usable.
    stage->addParamsToBuffer(record("D", 100, 100));
    stage->update();
    EXPECT_EQ(stage->lastItem()->name(), "D");

    // The message names addItem although addItemToStage was called: the item is made in addItem,
    // which is the step a subclass can replace.
    EXPECT_EQ(raised([&] {
                  stage->addItemToStage(Table::record({{"triggerX", 1}}));
              }),
              "ERROR : VXStage : addItem - the item record has no newItem, got nil");
}

TEST_F(VXStageTest, FramesConvertToTheGroupAndInfiniteEdgesStayUnbounded) {
    auto stage = make(Table::record({{"stageOffsetLeft", -kInf}, {"stageOffsetRight", kInf}}));
    // The offset is the negated group position, and adding it turns screen edges into group
    // coordinates: -30 - 50 = -80 at the top and 510 - 50 = 460 at the bottom.
    group->setPosition(100, 50);
    const auto offset = stage->getStageOffset();
    EXPECT_EQ(offset.x, -100);
    EXPECT_EQ(offset.y, -50);
    const auto local = stage->getInsertFrame();
    EXPECT_EQ(local.left, -kInf);
    EXPECT_EQ(local.right, kInf);
    EXPECT_EQ(local.top, -80);
    EXPECT_EQ(local.bottom, 460);
    EXPECT_EQ(stage->getRemoveFrame().left, -kInf);
    // The trigger size is centred on the trigger point, then moved by the group's position.
    // Across, 10 - 20 + 100 = 90 and 10 + 20 + 100 = 130; down, 20 - 5 + 50 = 65 and 20 + 5 + 50 =
    // 75.
    const auto r = stage->getItemParamsRect(
        Table::record({{"triggerX", 10}, {"triggerY", 20}, {"triggerWidth", 40}, {"triggerHeight", 10}}));
    EXPECT_EQ(r.left, 90);
    EXPECT_EQ(r.right, 130);
    EXPECT_EQ(r.top, 65);
    EXPECT_EQ(r.bottom, 75);

    stage->addParamsToBuffer(record("far", -1e9, 0));
    stage->update();
    EXPECT_EQ(stage->lastItem()->name(), "far");
    stage->update();
    EXPECT_EQ(stage->items().size(), 1u);  // never out of an unbounded frame
}

TEST_F(VXStageTest, EventsGoToTheGroupThenTheRuntimeAsOneRecord) {
    auto stage = make();
    TableRef onGroup, onRuntime;
    auto g = group->addEventListener("stage", [&](const TableRef& e) {
        onGroup = e;
        // The runtime's copy is still null while the group's listener runs, which proves the
        // order. The equality check below compares references, so both listeners must have
        // received the very same table.
        EXPECT_EQ(onRuntime, nullptr);
        return false;
    });
    onEvent = [&](const TableRef& e) { onRuntime = e; };
    stage->addItemToStage(record("A", 1, 1));
    ASSERT_TRUE(onGroup);
    EXPECT_EQ(onGroup, onRuntime);
    EXPECT_EQ(onGroup->get("name").asString(), "stage");
    EXPECT_EQ(onGroup->get("phase").asString(), "add");
    EXPECT_EQ(onGroup->get("target").asObject(), stage);
    EXPECT_EQ(onGroup->get("item").asObject(), stage->lastItem());
    EXPECT_EQ(VXStage::load(), vxlibrary::global("VXStage").asObjectOf<VXStage>());
}

namespace {

// A specialisation with its own item maker and removal, as a tile grid is built.
class MarkerStage : public ScrollingStage {
  public:
    static std::shared_ptr<MarkerStage> create(const TableRef& params) {
        auto stage = std::make_shared<MarkerStage>();
        // Setup runs after construction has finished, so virtual calls made from it reach this
        // class's overrides, which calls from a base constructor would not.
        stage->setUp(params);
        return stage;
    }
    // Unlike a record's newItem function, this override inserts the item into the group itself.
    // The base version is not called, so the records need no newItem.
    DisplayObjectRef addItem(const TableRef& record) override {
        auto marker = Rect::create(0, 0, 10, 10);
        marker->setName("marker " + record->get("name").asString());
        marker->setPosition(record->get("triggerX").asNumber(), record->get("triggerY").asNumber());
        group()->insert(0, marker);
        return marker;
    }
    void removeItem(const DisplayObjectRef& item) override {
        removed.push_back(item->name());
        // Only the bookkeeping is added here; the base call still has to do the actual removal.
        ScrollingStage::removeItem(item);
    }
    std::vector<std::string> removed;
};

}  // namespace

TEST_F(VXStageTest, ASpecialisationsOperationsTakeEffectOnEveryPath) {
    auto stage = MarkerStage::create(Table::record({{"group", group}}));
    stage->addParamsToBuffer(Table::record({{"name", "x"}, {"triggerX", 10}, {"triggerY", 10}}));
    stage->update();
    EXPECT_EQ(names(stage->items()), std::vector<std::string>{"marker x"});
    // Moves the marker to 10 - 5000 = -4990, left of the frame, so update itself triggers the
    // removal and has to go through the override.
    group->setX(-5000);
    stage->update();
    EXPECT_EQ(stage->removed, std::vector<std::string>{"marker x"});
    EXPECT_EQ(log, (std::vector<std::string>{"add:marker x", "remove:marker x", "didRemove:marker x"}));
}
