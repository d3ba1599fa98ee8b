/*
 * Checks that named settings are kept as text rows in a database and survive a restart. Each test
 * that uses settings calls start(), which publishes two defaults, opens the database handle and
 * then loads the settings object. Values are read back through that object, while rows() counts
 * the table directly, so an extra or lost row shows even when the values look right.
 */
#include "vxlibrary/VXSettingsDB.hpp"

#include <gtest/gtest.h>

#include "platform/Database.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "vxlibrary/VXDBHandle.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::Value;
using vxlibrary::VXDBHandle;
using vxlibrary::VXSettingsDB;

namespace {

constexpr const char* kUnknownSound = "ERROR: [VXSettings DB] Key: volume not found. Verify config file.";

}  // namespace

class VXSettingsDBTest : public test::StoredStateFixture {
  protected:
    // The handle has to be open before load(), which raises otherwise. Both configuration tables
    // are published first, so they are in place when the settings object is made.
    std::shared_ptr<VXSettingsDB> start(bool debug = false) {
        vxlibrary::publish("configVX", Table::record({{"debug", debug}}));
        vxlibrary::publish("configVXSettings",
                           Table::list({Value(Table::record({{"key", "sound"}, {"defaultValue", 1}})),
                                        Value(Table::record({{"key", "music"}, {"defaultValue", 0}}))}));
        VXDBHandle::open();
        return VXSettingsDB::load();
    }
    // Gives -1 when the query returns no row or n is not a number, so a failed count cannot pass
    // for the expected 2.
    std::int64_t rows() {
        auto q = VXDBHandle::current()->database()->prepare("SELECT count(*) AS n FROM settings");
        return q.step() ? static_cast<std::int64_t>(q.row()->get("n").numberOr(-1)) : -1;
    }
};

TEST_F(VXSettingsDBTest, InitKeepsStoredValuesAcrossRunsAndASecondInit) {
    auto settings = start();
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(settings->load("sound"), "1");
    EXPECT_EQ(settings->load("music"), "0");
    settings->save("sound", 0);
    // The stored 0 differs from the default 1, so a second init that wrote defaults over existing
    // rows would show here.
    settings->init();
    EXPECT_EQ(settings->load("sound"), "0");
    EXPECT_EQ(rows(), 2);

    restart();
    settings = start();
    EXPECT_EQ(settings->load("sound"), "0");
    EXPECT_EQ(rows(), 2);
    // The settings live in their own file, not in the catalogue that data versions replace.
    EXPECT_TRUE(std::filesystem::exists(documentPath(VXDBHandle::kFileName)));
    EXPECT_FALSE(std::filesystem::exists(documentPath("data.db")));
}

TEST_F(VXSettingsDBTest, ValuesAreStoredAsTheirTextAndTextIsStoredAsWritten) {
    auto settings = start();
    const struct {
        Value value;
        const char* text;
    } cases[] = {{Value(0), "0"},
                 {Value(73.2), "73.2"},
                 {Value(-5), "-5"},
                 {Value(true), "true"},
                 {Value("it's; DROP TABLE settings; --"), "it's; DROP TABLE settings; --"}};
    for (const auto& c : cases) {
        settings->save("music", c.value);
        EXPECT_EQ(settings->load("music"), c.text);
    }
    EXPECT_EQ(rows(), 2);
    // A table has no text form to store, so save throws instead of writing something.
    EXPECT_THROW(settings->save("music", Value(Table::make())), platform::LibraryError);
}

TEST_F(VXSettingsDBTest, AnUnknownNameIsNeverCreatedAndPrintsTheMessage) {
    for (bool debug : {false, true}) {
        restart();
        auto settings = start(debug);
        platform::log::Capture log;
        // An unknown name is reported by save only in debug mode, but by load in both modes. The
        // capture spans both calls, so the counts add up: 1 then 2 with debug, 0 then 1 without.
        settings->save("volume", 3);
        EXPECT_EQ(log.count(kUnknownSound), debug ? 1u : 0u) << "debug " << debug;
        EXPECT_EQ(rows(), 2);
        EXPECT_EQ(settings->load("volume"), std::nullopt);
        EXPECT_EQ(log.count(kUnknownSound), debug ? 2u : 1u) << "debug " << debug;
    }
}

TEST_F(VXSettingsDBTest, AFailingStatementWarns) {
    auto settings = start();
    VXDBHandle::current()->database()->exec("DROP TABLE settings");
    platform::log::Capture log;
    settings->save("sound", 0);
    ASSERT_EQ(log.lines().size(), 1u);
    // rfind with position 0 matches only at the start of the line, so this is a prefix check.
    EXPECT_EQ(log.lines()[0].rfind("WARNING : VXSettingsDB : save - ", 0), 0u) << log.lines()[0];
    EXPECT_TRUE(log.contains("no such table"));
}

TEST_F(VXSettingsDBTest, LoadingWithoutTheHandleRaises) {
    EXPECT_THROW(VXSettingsDB::load(), platform::LibraryError);
}
