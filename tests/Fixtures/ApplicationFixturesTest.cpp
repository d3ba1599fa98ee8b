/*
 * Runs the version 7 fixture over stored player data and checks what it leaves behind: a copied
 * products database, a first character slot built from the wallet and the stored statuses, and
 * adjusted experience at level 50. The usual path is boot(), then oldPlayer(), which saves a level
 * and a wallet, restarts and boots again, so the fixture works from saved state. Results are read
 * in two ways, through the current settings object and from the settings document itself. The last
 * test reaches the same fixture through the version runner.
 */
#include "Fixtures/ApplicationFixtures.hpp"

#include <gtest/gtest.h>

#include "assets/CopyProductDB.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXPlayerLevelManager.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXVersion.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXPlayerLevelManager;
using vxlibrary::VXSettingsFile;
namespace ApplicationFixtures = Fixtures::ApplicationFixtures;

class ApplicationFixturesTest : public test::StoredStateFixture {
  protected:
    void SetUp() override {
        StoredStateFixture::SetUp();
        // A marker text is enough, since the tests only check that the copy has the same content.
        writeFile(resourceDir_ / "assets/productsDB.db", "db v7");
        boot();
    }
    void boot() {
        publishSettingsDefaults();
        VXSettingsFile::load();
        // Untouched credits read 75 because of these defaults. oldPlayer() changes kCreditLove
        // alone, so the slot should show 75 for food and 12.5 for love.
        vxlibrary::publish("configVXCredits",
                           Table::record({{"kCreditFood", 75}, {"kCreditEnergy", 75}, {"kCreditLove", 75}}));
    }
    // A version-6 player: slot 1's level record made by the care configuration's rule, and its needs.
    void oldPlayer(double level, double experience) {
        auto table = Table::make();
        // Gives 100 * l for each level from 2 to 60, for example 300 for level 3.
        for (int l = 2; l <= 60; ++l) table->set(l, 100 * l);
        auto m = VXPlayerLevelManager::create(
            Table::record({{"key", "playerLevelManager"},
                           {"minLevel", 1},
                           {"maxLevel", 60},
                           {"initialExperienceToLevelUp", 30},
                           {"experienceProgression",
                            Table::record({{"type", vxlibrary::kTabledProgression},
                                           {"params", Table::record({{"progressionTable", table}})}})}}));
        while (m->getLevel() < level) m->increaseLevel();
        // Set after the climb, so the record ends with this number whatever increaseLevel() did to
        // it.
        m->setCurrentExperience(experience);
        vxlibrary::VXCredits::load()->setCredits("kCreditLove", 12.5);
        // From here on the level and the wallet have to come from what was stored; boot() then
        // publishes the defaults and loads the settings again.
        restart();
        boot();
    }
    TableRef levelRecord() { return VXSettingsFile::current()->read("playerLevelManager").tableOr(); }
    // Reads the document, so a record held only in memory would not be found. The result is null
    // when the key is absent, which the failed-copy test relies on.
    TableRef slots() {
        return document(VXSettingsFile::kFileName)->get(Value("kCharacterManagerSaveKey")).tableOr();
    }
};

TEST_F(ApplicationFixturesTest, WritesTheSlotsRecordFromTheWalletAndTheStoredStatuses) {
    writeFile(
        documentPath("ApplicationData.json"),
        R"({"statuses": {"kStatusHungry": {"isActive": true, "initialTime": 100}}, "lastScreen": "x"})");
    oldPlayer(3, 300);
    EXPECT_TRUE(ApplicationFixtures::fixture7());
    EXPECT_EQ(fileText(documentPath("data.db")), "db v7");
    auto record = slots();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ((*record)["currentSlot"], Value(1));
    // Stays at 1 although this player has reached level 3.
    EXPECT_EQ((*record)["highestLevel"], Value(1));
    EXPECT_TRUE((*record)["usedSlots"].asTable()->empty());
    auto slotList = (*record)["slots"].asTable();
    // Table lists count from 1, so the only slot is at(1).
    ASSERT_EQ(slotList->length(), 1u);
    auto slot = slotList->at(1).asTable();
    EXPECT_EQ((*slot)["wasLoaded"], Value(true));
    auto credits = (*slot)["credits"].asTable();
    EXPECT_EQ(credits->size(), 3u);
    EXPECT_EQ((*credits)["kCreditFood"], Value(75));
    EXPECT_EQ((*credits)["kCreditLove"], Value(12.5));
    auto hungry = (*(*slot)["statuses"].asTable())["kStatusHungry"].asTable();
    EXPECT_EQ((*hungry)["initialTime"], Value(100));
    EXPECT_EQ((*levelRecord())["currentExperience"], Value(300));  // not at 50: untouched
}

TEST_F(ApplicationFixturesTest, WithoutStatusesTheSlotStartsWithSevenEmptyOnes) {
    // Two ways to have no statuses: no document at all, then a shipped default document that lacks
    // them. Both must give the same seven empty tables.
    for (bool shippedDefault : {false, true}) {
        SCOPED_TRACE(shippedDefault);
        std::filesystem::remove(documentPath("ApplicationData.json"));
        if (shippedDefault)
            writeFile(resourceDir_ / "assets/Data/Defaults/ApplicationData.json", R"({"actions": {}})");
        EXPECT_TRUE(ApplicationFixtures::fixture7());
        auto statuses = (*(*slots())["slots"].asTable()->at(1).asTable())["statuses"].asTable();
        EXPECT_EQ(statuses->size(), 7u);
        for (const char* key : {"kStatusHungry", "kStatusTired", "kStatusSad", "kStatusSick", "kStatusDirty",
                                "kStatusHappy", "kStatusSleep"}) {
            ASSERT_TRUE((*statuses)[key].isTable()) << key;
            EXPECT_TRUE((*statuses)[key].asTable()->empty());
        }
        // The document is there afterwards only in the round with a shipped default; without one
        // the fixture does not create it.
        EXPECT_EQ(platform::Files::exists(documentPath("ApplicationData.json")), shippedDefault);
    }
}

TEST_F(ApplicationFixturesTest, LevelFiftyEndsOnePointShortOfFiftyOne) {
    oldPlayer(50, 0);
    // Taken from the record before the fixture runs, so the expected number follows the
    // progression table and is not written in by hand.
    const double level51 = (*(*levelRecord())["experienceForLevel"].asTable())["51"].asNumber();
    EXPECT_TRUE(ApplicationFixtures::fixture7());
    EXPECT_EQ((*levelRecord())["currentLevel"], Value(50));
    EXPECT_EQ((*levelRecord())["currentExperience"], Value(level51 - 1));
    // The stored document must hold the same number, or the change would be lost at the next
    // start.
    EXPECT_EQ((*document(VXSettingsFile::kFileName)
                    ->get(Value("playerLevelManager"))
                    .asTable())["currentExperience"],
              Value(level51 - 1));
}

TEST_F(ApplicationFixturesTest, FailedCopyFailsTheFixtureAndStoresNothing) {
    // With the source gone the copy fails. The fixture must then return false before it writes the
    // slots, so no half-done migration is recorded.
    std::filesystem::remove(resourceDir_ / "assets/productsDB.db");
    EXPECT_FALSE(ApplicationFixtures::fixture7());
    EXPECT_EQ(slots(), nullptr);
}

TEST_F(ApplicationFixturesTest, MigrationFromVersionSixThroughTheVersionRunner) {
    oldPlayer(2, 40);
    // The runner looks fixtures up by module and function name, so both modules are registered
    // under the names used in the table below.
    rt().modules().registerFactory("assets.CopyProductDB",
                                   [] { return Value(assets::CopyProductDB::module()); });
    rt().modules().registerFactory("Fixtures.ApplicationFixtures",
                                   [] { return Value(ApplicationFixtures::module()); });
    auto fixtures = Table::make();
    // Versions 2 to 6 share the plain database copy; only version 7 has the fixture that builds
    // the slots.
    for (int v = 2; v <= 6; ++v)
        fixtures->set(v, Table::record({{"module", "assets.CopyProductDB"}, {"load", "copyDB"}}));
    fixtures->set(7, Table::record({{"module", "Fixtures.ApplicationFixtures"}, {"load", "fixture7"}}));
    vxlibrary::publish("configVXVersion", Table::record({{"version", 7}, {"fixtures", fixtures}}));
    vxlibrary::VXVersion::load();
    // Must be stored before init(): with 6 stored and 7 configured, the version 7 step is the one
    // left to run.
    VXSettingsFile::current()->write(vxlibrary::VXVersion::kVXVersionNumber, 6);
    vxlibrary::VXVersion::init();
    EXPECT_EQ(vxlibrary::VXVersion::getVersion(), Value(7));
    EXPECT_NE(slots(), nullptr);
    EXPECT_EQ((*(*(*slots())["slots"].asTable()->at(1).asTable())["credits"].asTable())["kCreditLove"],
              Value(12.5));
}
