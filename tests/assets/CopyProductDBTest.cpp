#include "assets/CopyProductDB.hpp"

#include <gtest/gtest.h>

#include "platform/Log.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXVersion.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::Value;
namespace CopyProductDB = assets::CopyProductDB;
namespace VXVersion = vxlibrary::VXVersion;

class CopyProductDBTest : public test::StoredStateFixture {
  protected:
    void ship(const std::string& bytes) { writeFile(resourceDir_ / "assets/productsDB.db", bytes); }
    std::string working() { return fileText(documentPath("data.db")); }
};

TEST_F(CopyProductDBTest, ReplacesTheStoredCopy) {
    ship(std::string("SQLite format 3\0new", 19));
    writeFile(documentPath("data.db"), "an older, longer database file");
    EXPECT_TRUE(CopyProductDB::copyDB());
    EXPECT_EQ(working(), std::string("SQLite format 3\0new", 19));
}

TEST_F(CopyProductDBTest, MissingShippedDatabaseIsAFailureThatLeavesTheCopy) {
    writeFile(documentPath("data.db"), "kept");
    EXPECT_FALSE(CopyProductDB::copyDB());
    EXPECT_EQ(working(), "kept");
}

// The first start copies the database through the data versions; when the copy fails no version
// is stored, so the next start copies again.
TEST_F(CopyProductDBTest, FirstStartRetriesAFailedCopy) {
    auto boot = [this] {
        publishSettingsDefaults();
        vxlibrary::VXSettingsFile::load();
        VXVersion::load();
        rt().modules().registerFactory("assets.CopyProductDB", [] { return Value(CopyProductDB::module()); });
        vxlibrary::publish(
            "configVXVersion",
            Table::record({{"version", 7},
                           {"initialSetup", Table::list({Table::record({{"module", "assets.CopyProductDB"},
                                                                        {"init", "copyDB"}})})}}));
        VXVersion::init();
    };
    platform::log::Capture log;
    boot();
    EXPECT_TRUE(log.contains("WARNING : VXVersion : init - failed when running initial setup step #1!"));
    EXPECT_EQ(VXVersion::getVersion(), Value());
    restart();
    ship("db");
    boot();
    EXPECT_EQ(working(), "db");
    EXPECT_EQ(VXVersion::getVersion(), Value(7));
}
