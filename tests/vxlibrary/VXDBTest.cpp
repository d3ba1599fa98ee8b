/*
 * Checks where the game's database lies, how a default copy replaces it, and how a damaged one is
 * detected and restored when the game starts. The copying tests use short texts as files, since
 * copying does not look at the content. The damage tests go through a fixed order: spoil a copy of
 * the shipped database with SQL, begin a new runtime on the same documents folder, then call
 * ensureUsable. What it did is read from its return value, the captured log and the files left in
 * the folder.
 */
#include "vxlibrary/VXDB.hpp"

#include <gtest/gtest.h>

#include "platform/Database.hpp"
#include "platform/Files.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Product.hpp"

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

    // The second text is shorter than the first, so bytes left over from the old file would show
    // in the comparison.
    ASSERT_TRUE(Files::writeAtomic(temporary("shipped.db"), "v2"));
    EXPECT_TRUE(vxlibrary::VXDB::copyDefaultDB(Folder::Temporary, "shipped.db"));
    EXPECT_EQ(Files::read(vxlibrary::VXDB::path()), "v2");

    // A name that does not exist and a name that leads out of the folder both return false, and
    // data.db keeps its last content.
    EXPECT_FALSE(vxlibrary::VXDB::copyDefaultDB(Folder::Temporary, "missing.db"));
    EXPECT_FALSE(vxlibrary::VXDB::copyDefaultDB(Folder::Temporary, "../shipped.db"));
    EXPECT_EQ(Files::read(vxlibrary::VXDB::path()), "v2");
}

TEST_F(VXDBTest, TheShippedDatabaseIsInTheResourceFolder) {
    EXPECT_TRUE(vxlibrary::VXDB::copyDefaultDB(Folder::Resource, "assets/productsDB.db"));
    auto copied = Files::read(vxlibrary::VXDB::path());
    ASSERT_TRUE(copied);
    // SQLite files begin with this text. Searching backwards from position 0 can only match at the
    // very start.
    EXPECT_EQ(copied->rfind("SQLite format 3", 0), 0u);
}

// data.db as the data versions copy it, then spoilt by one statement; each run is a new process.
class DamagedCatalogueTest : public VXDBTest {
  protected:
    static std::filesystem::path shipped() {
        return std::filesystem::path(ZUU_TEST_RESOURCE_DIR) / vxlibrary::VXDB::kShippedFileName;
    }
    // Copies the shipped file first, so damage from an earlier case does not add up. The database
    // is closed before it returns, so that the next run opens the file on its own. A failed ASSERT
    // leaves only this helper, not the test that called it.
    void spoil(const std::string& sql) {
        ASSERT_TRUE(Files::copy(shipped(), vxlibrary::VXDB::path()));
        auto db = platform::Database::open(vxlibrary::VXDB::path());
        db->exec(sql);
        db->close();
    }
    // The old runtime is destroyed before the new one is built; a plain assignment would have both
    // alive for a moment. The documents folder stays the same, so data.db and the copy put aside
    // carry over, while the resource folder can be swapped.
    void newRun(const std::filesystem::path& resources = ZUU_TEST_RESOURCE_DIR) {
        runtime_.reset();
        platform::RuntimeOptions o;
        o.headless = true;
        o.virtualTime = true;
        o.documentsFolder = dataDir();
        o.resourceFolder = resources;
        runtime_ = std::make_unique<platform::Runtime>(o);
    }
};

TEST_F(DamagedCatalogueTest, ADatabaseTheGameCannotUseIsReplacedByTheShippedOneAndTheNextStartIsClean) {
    // The field said holds a part of the warning that names the damage, so a case cannot pass
    // because of some other fault being found.
    struct Case {
        const char* name;
        std::string sql;
        const char* said;
    };
    // The statements leave a file that SQLite can still open; what is wrong is a value, the set of
    // rows or a column, so finding it takes a look at the content.
    const Case cases[] = {
        {"an unlock level that is text", "UPDATE items SET unlockLevel = 'three' WHERE id = 'kHat1Color02'",
         "item \"kHat1Color02\""},
        {"insert paths that are no JSON", "UPDATE items SET insertPaths = '[\"Hat' WHERE id = 'kHat1Color02'",
         "insertPaths is no JSON"},
        {"a price that is NULL", "UPDATE items SET price = NULL WHERE id = 'kHat1Color02'", "has no price"},
        {"every item deleted", "DELETE FROM items", "of the shipped items"},
        {"every product deleted", "DELETE FROM product", "of the shipped products"},
        {"broken purchase credits",
         "UPDATE product SET purchaseCredits = '[{\"name\":' WHERE name = 'kFoodBread'",
         "product \"kFoodBread\""},
        {"a negative charge, which would pay the player",
         "UPDATE product SET chargeCredits = '[{\"name\":\"kCreditCoins\",\"quantity\":-10}]' WHERE name = "
         "'kFoodBread'",
         "negative"},
        {"no charge list", "UPDATE product SET chargeCredits = NULL WHERE name = 'kFoodBread'",
         "has no charge credits"},
        {"a column of the wrong table", "ALTER TABLE product DROP COLUMN consumable",
         "has no column consumable"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the copy put aside by the previous case would satisfy the exists check
        // below.
        std::filesystem::remove(dataDir() / "data.db.corrupt");
        spoil(c.sql);
        newRun();
        {
            // The inner block ends this capture before the second run opens its own, which must
            // stay empty.
            platform::log::Capture log;
            EXPECT_TRUE(vxlibrary::VXDB::ensureUsable());
            ASSERT_EQ(log.lines().size(), 1u) << log.text();
            EXPECT_NE(log.lines()[0].find(c.said), std::string::npos) << log.lines()[0];
            EXPECT_NE(log.lines()[0].find("kept aside as data.db.corrupt and copied afresh"),
                      std::string::npos);
        }
        EXPECT_TRUE(Files::exists(dataDir() / "data.db.corrupt"));
        // The restored file equals the shipped one byte for byte, so nothing of the damage is
        // merged into it.
        EXPECT_EQ(Files::read(vxlibrary::VXDB::path()), Files::read(shipped()));
        newRun();
        platform::log::Capture log;
        EXPECT_TRUE(vxlibrary::VXDB::ensureUsable());
        EXPECT_TRUE(log.lines().empty()) << log.text();
    }
}

// The start begins the checks ahead on a worker; they come to the same answers.
TEST_F(DamagedCatalogueTest, ChecksBegunAheadComeToTheSameAnswers) {
    for (const char* sql : {"ALTER TABLE product DROP COLUMN consumable", "DELETE FROM items"}) {
        SCOPED_TRACE(sql);
        std::filesystem::remove(dataDir() / "data.db.corrupt");
        spoil(sql);
        newRun();
        vxlibrary::VXDB::examineAhead();
        // The capture opens after the checks have begun, and the one warning is still expected
        // inside it.
        platform::log::Capture log;
        EXPECT_TRUE(vxlibrary::VXDB::ensureUsable());
        ASSERT_EQ(log.lines().size(), 1u) << log.text();
        EXPECT_NE(log.lines()[0].find("kept aside as data.db.corrupt and copied afresh"), std::string::npos);
        EXPECT_EQ(Files::read(vxlibrary::VXDB::path()), Files::read(shipped()));
    }
    {
        // data.db is now the good copy restored by the last turn of the loop, so the checks ahead
        // must lead to silence.
        newRun();
        vxlibrary::VXDB::examineAhead();
        platform::log::Capture log;
        EXPECT_TRUE(vxlibrary::VXDB::ensureUsable());
        EXPECT_TRUE(log.lines().empty()) << log.text();
    }
    // Replaced by a spoilt one after the checks began: checked again.
    spoil("DELETE FROM product");
    const auto spoilt = dataDir() / "spoilt.db";
    ASSERT_TRUE(Files::copy(vxlibrary::VXDB::path(), spoilt));
    ASSERT_TRUE(Files::copy(shipped(), vxlibrary::VXDB::path()));
    newRun();
    // The good file is in place when the checks begin and the spoilt one replaces it afterwards.
    // An answer kept from the good file would give no warning, so the one about products shows
    // that the present file was examined.
    vxlibrary::VXDB::examineAhead();
    ASSERT_TRUE(Files::copy(spoilt, vxlibrary::VXDB::path()));
    platform::log::Capture log;
    EXPECT_TRUE(vxlibrary::VXDB::ensureUsable());
    ASSERT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_NE(log.lines()[0].find("of the shipped products"), std::string::npos);
}

TEST_F(DamagedCatalogueTest, WithNoShippedCopyToRestoreTheUnusableRowsAreSkippedWithOneWarningEach) {
    spoil(
        "UPDATE product SET chargeCredits = '[{\"name\":\"kCreditCoins\",\"quantity\":-10}]' WHERE name = "
        "'kFoodBread'; UPDATE product SET purchaseCredits = 'x' WHERE name = 'kFoodCookie'");
    // An empty resource folder leaves nothing to restore from. The database then stays in use
    // without its two bad rows, which is why ensureUsable is still true and no copy is put aside.
    newRun(test::freshFolder("no-resources"));
    platform::log::Capture log;
    EXPECT_TRUE(vxlibrary::VXDB::ensureUsable());
    ASSERT_EQ(log.lines().size(), 2u) << log.text();
    EXPECT_NE(log.lines()[0].find("data.db: skipped the product \"kFoodBread\""), std::string::npos);
    EXPECT_FALSE(Files::exists(dataDir() / "data.db.corrupt"));
    auto products = vxlibrary::Product::productClass();
    (void)products->establish_connection("sqlite3", vxlibrary::VXDB::path());
    // Calling the result of find_by gives the record, or null if there is none. The two skipped
    // products are not found, while an undamaged one still is.
    EXPECT_EQ(products->find_by("name", platform::Value("kFoodBread"))(), nullptr);
    EXPECT_EQ(products->find_by("name", platform::Value("kFoodCookie"))(), nullptr);
    EXPECT_NE(products->find_by("name", platform::Value("kFoodAppleGreen"))(), nullptr);
}
