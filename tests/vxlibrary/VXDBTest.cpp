#include "vxlibrary/VXDB.hpp"

#include <gtest/gtest.h>

#include "platform/Files.hpp"
#include "platform/support/TestRuntime.hpp"

using platform::Files;
using platform::Folder;

class VXDBTest : public test::RuntimeFixture {
  protected:
    std::filesystem::path temporary(const std::string& name) {
        return rt().files().folder(Folder::Temporary) / name;
    }
};

TEST_F(VXDBTest, TheDatabaseIsDataDbInTheDocumentsFolder) {
    EXPECT_STREQ(vxlibrary::VXDB::fileName, "data.db");
    EXPECT_EQ(vxlibrary::VXDB::path(), dataDir() / "data.db");
}

TEST_F(VXDBTest, CopyDefaultDBReplacesTheWholeFileAndAMissingSourceLeavesIt) {
    ASSERT_TRUE(Files::writeAtomic(temporary("shipped.db"), "shipped v1"));
    EXPECT_TRUE(vxlibrary::VXDB::copyDefaultDB(Folder::Temporary, "shipped.db"));
    EXPECT_EQ(Files::read(vxlibrary::VXDB::path()), "shipped v1");

    ASSERT_TRUE(Files::writeAtomic(temporary("shipped.db"), "v2"));
    EXPECT_TRUE(vxlibrary::VXDB::copyDefaultDB(Folder::Temporary, "shipped.db"));
    EXPECT_EQ(Files::read(vxlibrary::VXDB::path()), "v2");

    EXPECT_FALSE(vxlibrary::VXDB::copyDefaultDB(Folder::Temporary, "missing.db"));
    EXPECT_FALSE(vxlibrary::VXDB::copyDefaultDB(Folder::Temporary, "../shipped.db"));
    EXPECT_EQ(Files::read(vxlibrary::VXDB::path()), "v2");
}

TEST_F(VXDBTest, TheShippedDatabaseIsInTheResourceFolder) {
    EXPECT_TRUE(vxlibrary::VXDB::copyDefaultDB(Folder::Resource, "assets/productsDB.db"));
    auto copied = Files::read(vxlibrary::VXDB::path());
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->rfind("SQLite format 3", 0), 0u);
}
