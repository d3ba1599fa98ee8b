/*
 * Checks the products database from both ends: what the shipped file says and how the builder tool
 * makes it. ShippedProductsTest opens the shipped file through PersistentClass and compares its
 * products with the wallet's foods and with the items table. The BuildProductsDB tests run the
 * tool as a separate process on a copied documents folder, and judge it by exit status, error text
 * and the output file. Since they work on copies, the source tree stays as it is.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/Files.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Persistent.hpp"
#include "vxlibrary/VXDB.hpp"

namespace fs = std::filesystem;
using platform::TableRef;
using platform::Value;
using vxlibrary::PersistentClass;

namespace {

const fs::path kSource = ZUU_SOURCE_DIR;
// Used in two ways: the fixture opens it as a database, and the last test compares its bytes with
// a new build.
const fs::path kShipped = fs::path(ZUU_TEST_RESOURCE_DIR) / "assets" / "productsDB.db";

// A status of -1 stands for a tool that did not exit by itself, for example one ended by a signal.
struct ToolRun {
    int status = -1;
    std::string errors;
};

// The command goes through the shell, so each path stands in single quotes to survive spaces; a
// path that itself holds a single quote would break the command. Error output goes to a log in the
// root folder, outside assets/Data, and is read back once the tool has ended.
ToolRun runTool(const fs::path& root, const fs::path& output) {
    fs::path log = root / "tool.log";
    std::string command = "'" + std::string(ZUU_PRODUCTSDB_TOOL) + "' '" + root.string() + "' '" +
                          output.string() + "' >/dev/null 2>'" + log.string() + "'";
    int rc = std::system(command.c_str());
    ToolRun run;
    // The value from std::system is a wait status, not the exit code; on Linux an exit code of 1
    // arrives as 256. The macros take it apart.
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    run.errors = platform::Files::read(log).value_or("");
    return run;
}

// A copy of the source tree's documents to spoil one at a time.
fs::path copyOfDocuments(const std::string& tag) {
    auto root = test::freshFolder(tag);
    fs::create_directories(root / "assets" / "Data");
    // Takes the .json files that lie directly in the folder and does not go down into subfolders.
    for (const auto& entry : fs::directory_iterator(kSource / "assets" / "Data"))
        if (entry.path().extension() == ".json")
            fs::copy_file(entry.path(), root / "assets" / "Data" / entry.path().filename());
    return root;
}

// A failed ASSERT leaves just this helper. The failure is recorded, but the calling test goes on.
void write(const fs::path& path, const std::string& text) {
    ASSERT_TRUE(platform::Files::writeAtomic(path, text));
}

// Replaces the first occurrence and leaves later ones alone. If the text is not there the test
// fails, so a case cannot pass on a document that was not spoiled. An unreadable file counts as
// empty text and ends the same way.
void replaceIn(const fs::path& path, const std::string& from, const std::string& to) {
    auto text = platform::Files::read(path).value_or("");
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    write(path, text);
}

}  // namespace

// The product rows, read as the catalogue reads them: lists from JSON text, booleans from text.
class ShippedProductsTest : public test::RuntimeFixture {
  protected:
    // The column types are declared before the connection is opened and any row is read. The tests
    // rely on the conversion: they compare consumable with a boolean and walk the credits as
    // tables.
    void SetUp() override {
        RuntimeFixture::SetUp();
        vxlibrary::VXDB::load();
        product_ = PersistentClass::persistent("Product");
        product_->has_p("purchaseCredits", {.isa = "serializable", .coerce = true})
            .has_p("chargeCredits", {.isa = "serializable", .coerce = true})
            .has_p("consumable", {.isa = "bool", .coerce = true})
            .has_p("name", {.isa = "string"});
        (void)product_->establish_connection("sqlite3", kShipped);
    }
    std::shared_ptr<PersistentClass> product_;
};

TEST_F(ShippedProductsTest, EveryFoodAndPotionOfTheStartingWalletIsSoldForCoins) {
    for (const char* id : {"kFoodBread", "kFoodAppleGreen", "kFoodCookie", "kFoodRollAvocado", "kFoodWater",
                           "kPotionAffection", "kPotionEnergy", "kPotionHungry", "kPotionRemedy"}) {
        SCOPED_TRACE(id);
        // The query returns something to call for the next row; one call gives the first match, or
        // null when there is none.
        auto p = product_->find_by("name", id)();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->get("consumable"), Value(true));
        TableRef gives = p->get("purchaseCredits").tableOr();
        ASSERT_NE(gives, nullptr);
        ASSERT_EQ(gives->length(), 1u);
        // Tables count from 1, so at(1) is the sole entry. Buying a food gives one unit of a
        // credit with the product's own name, paid for with one positive amount of coins.
        EXPECT_EQ(gives->at(1).asTable()->get("name"), Value(id));
        EXPECT_EQ(gives->at(1).asTable()->get("quantity"), Value(1));
        TableRef price = p->get("chargeCredits").tableOr();
        ASSERT_NE(price, nullptr);
        ASSERT_EQ(price->length(), 1u);
        EXPECT_EQ(price->at(1).asTable()->get("name"), Value("kCreditCoins"));
        EXPECT_GT(price->at(1).asTable()->get("quantity").numberOr(0), 0);
    }
}

TEST_F(ShippedProductsTest, ItemsAreSoldOnceAndUnlockProductsExist) {
    std::set<std::string> names;
    // The loop ends at the first null row. The names are gathered beforehand so that each item's
    // unlock product can be looked up in the set.
    for (auto it = product_->find(); auto p = it();) names.insert(p->get("name").asString());
    auto db = product_->connection();
    auto st = db->prepare("SELECT id, price, unlockProduct FROM items");
    int priced = 0;
    while (st.step()) {
        auto row = st.row();
        if (row->has("unlockProduct")) {
            EXPECT_TRUE(names.count(row->get("unlockProduct").asString()));
        }
        // Items without a price, or with a price of 0, need no product. The others must have one
        // named after the item's id and not consumable, which is what being sold once means here.
        if (row->get("price").numberOr(0) <= 0) continue;
        ++priced;
        auto p = product_->find_by("name", row->get("id"))();
        ASSERT_NE(p, nullptr) << row->get("id").toString();
        EXPECT_EQ(p->get("consumable"), Value(false));
    }
    // Without this the test would also pass on an items table that is empty or holds no price.
    EXPECT_GT(priced, 0);
}

TEST(BuildProductsDB, BadDocumentsAreRefusedAndLeaveTheOutputAsItWas) {
    // Each case spoils one document and names a part of the error text that the tool must print.
    struct Case {
        const char* file;
        const char* from;  // nullptr: write `to` as the whole file; "-": remove the file
        const char* to;
        const char* complaint;
    };
    // It must outlive the table below, which keeps a pointer into it. With 512 levels allowed, the
    // 513th bracket is refused, hence column 513 in the message.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const Case cases[] = {
        {"Products.json", "\"quantity\": 10", "\"quantity\": \"10\"", "quantity must be a number"},
        {"Products.json", "\"quantity\": 10", "\"quantity\": 1e+9999",
         "error: assets/Data/Products.json: is no JSON: a number out of range at line "},
        {"Products.json", nullptr, "[null, {}]",
         "error: assets/Data/Products.json: must be an object from product name to product"},
        {"SkinsHat.json", nullptr, deep.c_str(),
         "error: assets/Data/SkinsHat.json: is no JSON: nested more than 512 levels deep at line 1, column "
         "513"},
        {"Products.json", "\"consumable\": true", "\"consumable\": \"yes\"",
         "consumable must be true or false"},
        {"SkinsHat.json", "\"kHat1Color02\"", "\"kHat1Color01\"", "is used twice"},
        {"SkinsHat.json", "\"kHat1Color02Unlock\"", "\"kNoSuchProduct\"", "names no product"},
        {"SkinsHat.json", "\"price\": 100", "\"prize\": 100", "unknown field prize"},
        {"SkinsHat.json", "\"insertPaths\": [\"Hat\"]", "\"insertPaths\": \"Hat\"",
         "must be a list of path names"},
        {"SkinsRug.json", nullptr, "[{\"id\": ", "is no JSON"},
        {"SkinsWing.json", "-", "", "cannot be read"},
        {"SkinsFancy.json", nullptr, "[]", "is not one of the item documents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.complaint);
        auto root = copyOfDocuments("tool");
        fs::path doc = root / "assets" / "Data" / c.file;
        // The null test comes first, because a std::string must not be made from a null pointer.
        if (!c.from)
            write(doc, c.to);
        else if (std::string(c.from) == "-")
            fs::remove(doc);
        else
            replaceIn(doc, c.from, c.to);
        fs::path output = root / "out" / "productsDB.db";
        fs::create_directories(output.parent_path());
        // The old output is put there so that the checks below can show that a refused build does
        // not touch it.
        write(output, "previous build");

        auto run = runTool(root, output);
        // Exactly 1 is wanted, so a crash, which runTool reports as -1, does not pass for a
        // refusal.
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.errors.find(c.complaint), std::string::npos) << run.errors;
        EXPECT_EQ(platform::Files::read(output), "previous build");
        EXPECT_FALSE(fs::exists(root / "out" / "productsDB.db.partial"));
    }
}

// The output folder is not created here, unlike in the test above, so the tool has to make it.
TEST(BuildProductsDB, TheSourceDocumentsBuildTheShippedDatabase) {
    auto root = copyOfDocuments("tool");
    fs::path output = root / "out" / "productsDB.db";
    auto run = runTool(root, output);
    ASSERT_EQ(run.status, 0) << run.errors;
    // Compares the two files byte for byte. The build must therefore give the same bytes each
    // time, and an edited document calls for a rebuilt database.
    EXPECT_EQ(platform::Files::read(output), platform::Files::read(kShipped));
}
