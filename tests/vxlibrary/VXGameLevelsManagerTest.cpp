/*
 * Checks how level progress is built from a configured list, merged with what an earlier manager
 * stored under the same key, and written back to the settings file. The tests act on a manager and
 * then compare both the live object and the document on disk, so a change that stays in memory
 * shows up as a failure. The settings defaults have to be published and the settings file loaded
 * before a manager is made. Levels count from 1 throughout.
 */
#include "vxlibrary/VXGameLevelsManager.hpp"

#include <gtest/gtest.h>

#include "platform/LibraryError.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXGameLevelsManager;
using vxlibrary::VXSettingsFile;

class VXGameLevelsManagerTest : public test::StoredStateFixture {
  protected:
    void SetUp() override {
        StoredStateFixture::SetUp();
        publishSettingsDefaults();
        VXSettingsFile::load();
    }
    // Three levels, the second configured as locked.
    static TableRef threeLevels() {
        // New tables on every call, so a test can change its copy without touching the levels
        // another manager was given.
        return Table::list({Table::record({{"name", "meadow"}}),
                            Table::record({{"name", "forest"}, {"locked", true}}),
                            Table::record({{"name", "cave"}})});
    }
    static std::shared_ptr<VXGameLevelsManager> make(TableRef levels, Value key = Value()) {
        auto params = Table::record({{"levels", levels}});
        // A nil key is left out altogether, so the manager falls back on its default,
        // "VXGameLevelsManager".
        if (!key.isNil()) params->set("key", key);
        return VXGameLevelsManager::create(params);
    }
    // Null when there is no document yet, so callers assert on it or rely on an earlier write.
    TableRef storedOnDisk(const std::string& key) {
        auto doc = document(VXSettingsFile::kFileName);
        return doc ? (*doc)[key].tableOr() : nullptr;
    }
    static std::vector<bool> locks(const TableRef& state) {
        std::vector<bool> out;
        TableRef levels = (*state)["levels"].tableOr();
        // Table lists start at 1, hence the inclusive upper bound. The state must hold a `levels`
        // list; a null one is not caught here.
        for (std::size_t i = 1; i <= levels->length(); ++i)
            out.push_back((*levels->at(static_cast<std::int64_t>(i)).asTable())["locked"].asBool());
        return out;
    }
};

TEST_F(VXGameLevelsManagerTest, FreshStateStepsRespectOrLiftTheLocks) {
    auto m = make(threeLevels());
    auto disk = storedOnDisk("VXGameLevelsManager");
    ASSERT_TRUE(disk);
    EXPECT_EQ((*disk)["currentLevel"], Value(1));
    EXPECT_EQ(locks(disk), (std::vector<bool>{false, true, false}));

    EXPECT_FALSE(m->goToPreviousLevel());
    // Level 2 is locked, so a step with false stays at 1. The step with true goes in and also
    // clears the lock for good, as the file shows.
    EXPECT_FALSE(m->goToNextLevel(false));
    EXPECT_EQ(m->currentLevel(), 1);
    EXPECT_TRUE(m->goToNextLevel(true));
    EXPECT_EQ(m->currentLevel(), 2);
    EXPECT_EQ(locks(storedOnDisk("VXGameLevelsManager")), (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(m->goToNextLevel());
    // Lifting locks does not help at the end of the list: there is no level 4.
    EXPECT_FALSE(m->goToNextLevel(true));
    EXPECT_EQ(m->currentLevel(), 3);
    EXPECT_TRUE(m->goToPreviousLevel());
    EXPECT_EQ(m->currentLevel(), 2);
    EXPECT_EQ((*storedOnDisk("VXGameLevelsManager"))["currentLevel"], Value(2));
}

TEST_F(VXGameLevelsManagerTest, StoredLockWinsAndKeysKeepStatesApart) {
    auto first = make(threeLevels());
    first->setLevelLockedByName("cave", true);
    // Going to a level directly ignores its lock, and unlike a step with true it leaves the lock
    // in place.
    first->setLevel(Value("forest"));

    // The configuration changes its mind on the stored levels and appends a fourth, locked one.
    auto levels = threeLevels();
    (*levels->at(2).asTable()).set("locked", false);
    levels->append(Table::record({{"name", "peak"}, {"locked", true}}));
    auto second = make(levels);
    EXPECT_EQ(second->currentLevel(), 2);
    // The meadow stays open, the forest keeps its stored lock although the configuration now says
    // false, the cave keeps the lock set by name, and the new peak has no stored record and takes
    // the configured lock.
    EXPECT_EQ(locks(second->savedInfos()), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ((*second->getLevelForName("forest"))["locked"], Value(true));

    auto other = make(threeLevels(), "otherGame");
    EXPECT_EQ(other->currentLevel(), 1);
    other->setLevelLockedByIndex(1, true);
    EXPECT_EQ(locks(storedOnDisk("otherGame")), (std::vector<bool>{true, true, false}));
    // Locking level 1 under the other key leaves this state as it was.
    EXPECT_EQ(locks(storedOnDisk("VXGameLevelsManager")), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ((*storedOnDisk("VXGameLevelsManager"))["currentLevel"], Value(2));
}

TEST_F(VXGameLevelsManagerTest, LookupsCompleteTheLevelWithTheStoredRecordItself) {
    auto m = make(threeLevels());
    TableRef first = m->getLevelForIndex(1);
    ASSERT_TRUE(first);
    EXPECT_EQ((*first)["index"], Value(1));
    EXPECT_TRUE((*first)["previousIndex"].isNil());
    EXPECT_EQ((*first)["nextIndex"], Value(2));
    TableRef last = m->getLevelForName("cave");
    EXPECT_EQ((*last)["previousIndex"], Value(2));
    EXPECT_TRUE((*last)["nextIndex"].isNil());
    EXPECT_EQ(m->getLevel(), first);

    // What the game writes into savedInfos is saved with the next write.
    TableRef saved = (*first)["savedInfos"].tableOr();
    ASSERT_TRUE(saved);
    // The very same table, not a copy, which is why a field written through it reaches the file.
    EXPECT_EQ(saved, m->savedInfos()->get("levels").asTable()->at(1).asTable());
    saved->set("stars", 3);
    // The level is 1 already; the call is made only to cause a write.
    m->setLevel(Value(1));
    EXPECT_EQ((*(*storedOnDisk("VXGameLevelsManager"))["levels"].asTable()->at(1).asTable())["stars"],
              Value(3));

    EXPECT_FALSE(m->getLevelForIndex(0));
    EXPECT_FALSE(m->getLevelForIndex(4));
    EXPECT_FALSE(m->getLevelForName("nowhere"));
    EXPECT_FALSE(m->levelIndexByName("nowhere"));
    m->setLevelLockedByName("nowhere", true);  // gives nothing, changes nothing
    EXPECT_EQ(locks(m->savedInfos()), (std::vector<bool>{false, true, false}));
}

TEST_F(VXGameLevelsManagerTest, SetLevelTakesAnyNumberAndRefusesTheRest) {
    auto m = make(threeLevels());
    // The number is not checked against the list. Level 7 of three has no level table, and steps
    // from there fail in both directions, even with locks lifted.
    EXPECT_TRUE(m->setLevel(Value(7)));
    EXPECT_FALSE(m->getLevel());
    EXPECT_FALSE(m->goToNextLevel(true));
    EXPECT_FALSE(m->goToPreviousLevel(true));
    try {
        m->setLevel(Value("nowhere"));
        FAIL() << "no error";
    } catch (const platform::LibraryError& e) {
        // The name is looked up first and the number check sees the result, so an unknown name is
        // reported as nil.
        EXPECT_STREQ(e.what(), "ERROR : VXGameLevelsManager : setLevel - number expected got nil instead.");
    }
    EXPECT_THROW(m->setLevel(Value(true)), platform::LibraryError);
    // The refused calls left the earlier value alone.
    EXPECT_EQ(m->currentLevel(), 7);
}

TEST_F(VXGameLevelsManagerTest, DefaultsWithoutParameters) {
    auto m = VXGameLevelsManager::create();
    EXPECT_EQ(m->key(), "VXGameLevelsManager");
    // Level 1 is current even with no levels at all, so getLevel() can be null right after
    // creation.
    EXPECT_EQ(m->currentLevel(), 1);
    EXPECT_FALSE(m->getLevel());
    EXPECT_FALSE(m->goToNextLevel(true));
}
