/*
 * Drives Utils::Selector through callbacks that record what it does. The parameter set built by
 * the fixture supplies three plain rectangles as entries, replaces the button factory so that each
 * arrow's release action can be called directly, and writes showing, hiding and sounds to lists.
 * The tests step or set the index and then compare those lists with the selector's current item,
 * current index and the visibility and parent of the entries.
 */
#include "Utils/Selector.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/display/Rect.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"

using platform::Value;
using platform::display::DisplayObjectRef;
using platform::display::Group;
using platform::display::Rect;
using Utils::Selector;

class SelectorTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        // The arrows play the sound found under this global, and the tests expect its value back
        // in sounds.
        vxlibrary::publish("kSFXButton1", "kSFXButton1");
        for (int i = 0; i < 3; ++i) {
            auto entry = Rect::create(0, 0, 20, 20);
            entry->setName("entry" + std::to_string(i + 1));
            entries.push_back(entry);
        }
    }
    void TearDown() override {
        // Selector and entries are display objects, so they are released before the base fixture
        // tears the runtime down.
        selector.reset();
        entries.clear();
        RuntimeFixture::TearDown();
    }

    Selector::Params params(int count) {
        Selector::Params p;
        p.width = 90;
        p.leftButtonStyle = "arrowLeft";
        p.rightButtonStyle = "arrowRight";
        p.rangeOfItems = [count] { return count; };
        // Indices start at 1 while the vector starts at 0. An index outside 1 to 3 would make at()
        // throw, so the selector must check the range before it asks.
        p.getItemOfIndex = [this](int i) { return Value(entries.at(i - 1)); };
        p.onShowItemOfIndex = [this](const Value& e, int i) {
            // Told before the entry is placed: a first showing is not in any group yet.
            auto object = e.asObjectOf<Rect>();
            log.push_back("show " + std::to_string(i) + (object && object->parent() ? " placed" : ""));
        };
        // The entry must already be invisible when this callback runs, so hiding comes before the
        // report.
        p.onHideItemOfIndex = [this](const Value& e, int i) {
            if (auto object = e.asObjectOf<Rect>()) {
                EXPECT_FALSE(object->isVisible());
            }
            log.push_back("hide " + std::to_string(i));
        };
        // Keeps the release action under the style name and returns a bare rectangle, so no style
        // sheet is needed and release() can stand in for a finger.
        p.newButton = [this](const Value& style, std::function<void()> onRelease) {
            releases[style.asString()] = std::move(onRelease);
            return Rect::create(0, 0, 30, 40);
        };
        p.playSound = [this](const Value& key) { sounds.push_back(key.asString()); };
        return p;
    }
    void release(const char* style) { releases.at(style)(); }
    // Visible alone is not enough: an entry that was never shown is visible too, but has no
    // parent.
    bool shown(int i) { return entries[i - 1]->isVisible() && entries[i - 1]->parent(); }

    std::vector<std::shared_ptr<Rect>> entries;
    std::map<std::string, std::function<void()>> releases;
    std::vector<std::string> log, sounds;
    std::shared_ptr<Selector> selector;
};

TEST_F(SelectorTest, TheArrowsStandAroundTheSlotAndStepWithWrapping) {
    selector = Selector::create(params(3));
    // 60 is half the slot's width of 90 plus half the arrow's width of 30.
    EXPECT_EQ(selector->leftButton->x(), -60);
    EXPECT_EQ(selector->rightButton->x(), 60);
    EXPECT_EQ(selector->leftButton->y(), 0);
    EXPECT_TRUE(selector->leftButton->isVisible());
    EXPECT_EQ(selector->currentIndex, 1);
    EXPECT_EQ(selector->currentItem, Value(entries[0]));
    EXPECT_EQ(entries[0]->parent(), selector);

    // From index 1 the left arrow wraps to the last entry, 3, and the right arrow then wraps back
    // to 1.
    release("arrowLeft");
    EXPECT_EQ(selector->currentIndex, 3);
    EXPECT_TRUE(shown(3));
    EXPECT_FALSE(entries[0]->isVisible());
    release("arrowRight");
    EXPECT_EQ(selector->currentIndex, 1);
    release("arrowRight");
    EXPECT_EQ(selector->currentIndex, 2);
    // Entry 1 is reported as placed the second time because hiding leaves it in its group instead
    // of removing it.
    EXPECT_EQ(log, (std::vector<std::string>{"show 1", "hide 1", "show 3", "hide 3", "show 1 placed",
                                             "hide 1", "show 2"}));
    EXPECT_EQ(sounds, (std::vector<std::string>(3, "kSFXButton1")));
}

TEST_F(SelectorTest, ArrowsShowOnlyWhenThereIsMoreThanOneEntry) {
    selector = Selector::create(params(1));
    EXPECT_FALSE(selector->leftButton->isVisible());
    EXPECT_FALSE(selector->rightButton->isVisible());
    EXPECT_TRUE(shown(1));

    // With a range of 0 no entry is asked for at all, and the current item stays nil.
    auto empty = Selector::create(params(0));
    EXPECT_TRUE(empty->currentItem.isNil());
    EXPECT_FALSE(empty->rightButton->isVisible());
}

TEST_F(SelectorTest, AnIndexOutsideTheListHidesTheCurrentEntryAndKeepsTheIndex) {
    auto p = params(3);
    p.startingIndex = 2;
    selector = Selector::create(p);
    log.clear();
    for (int index : {4, 0}) {
        // Puts entry 2 back in the slot, since the pass before left it empty; the log is cleared
        // after this so that only the step under test is compared.
        selector->setIndex(2);
        log.clear();
        selector->setIndex(index);
        EXPECT_EQ(log, std::vector<std::string>{"hide 2"}) << index;
        EXPECT_TRUE(selector->currentItem.isNil()) << index;
        EXPECT_EQ(selector->currentIndex, 2) << index;
        EXPECT_FALSE(entries[1]->isVisible()) << index;
    }
    // The arrows step on from the index kept.
    release("arrowRight");
    EXPECT_EQ(selector->currentIndex, 3);
}

TEST_F(SelectorTest, ACurrentItemClearedByTheCallerIsNeitherHiddenNorReported) {
    selector = Selector::create(params(3));
    selector->currentItem = Value();  // the player drags the shown entry out of the slot
    log.clear();
    selector->setIndex(2);
    EXPECT_EQ(log, std::vector<std::string>{"show 2"});
    // The selector has let go of entry 1, so moving on must not hide an object that now belongs to
    // the caller.
    EXPECT_TRUE(entries[0]->isVisible());
    EXPECT_TRUE(shown(2));
}

TEST_F(SelectorTest, EntriesGoToTheInsertionGroupAtTheirOffsets) {
    auto slot = Group::create();
    auto p = params(3);
    p.insertionGroup = slot;
    p.getItemOffsetOfIndex = [](int i) { return std::pair{10.0 * i, -5.0}; };
    p.getItemOfIndex = [this](int i) {
        // An entry need not be a display object. This string becomes the current item but is never
        // inserted anywhere.
        return i == 3 ? Value("not shown on screen") : Value(entries.at(i - 1));
    };
    selector = Selector::create(p);
    EXPECT_EQ(entries[0]->parent(), slot);
    EXPECT_EQ(entries[0]->x(), 10);
    EXPECT_EQ(entries[0]->y(), -5);
    release("arrowLeft");
    EXPECT_EQ(selector->currentItem, Value("not shown on screen"));
    EXPECT_EQ(selector->currentIndex, 3);
    release("arrowLeft");
    EXPECT_EQ(entries[1]->parent(), slot);
    // Two steps left from 1 go by way of 3 to 2, and the offset is asked for index 2: 10 * 2 = 20.
    EXPECT_EQ(entries[1]->x(), 20);
}

TEST_F(SelectorTest, WhatItNeedsMustBeGiven) {
    auto p = params(3);
    p.newButton = nullptr;
    try {
        Selector::create(p);
        // Without this line the test would pass silently if create stopped raising the error.
        ADD_FAILURE() << "a selector without a button factory was built";
    } catch (const platform::LibraryError& e) {
        EXPECT_STREQ(e.what(), "ERROR : Selector : new - newButton expected a function, got nil");
    }
}
