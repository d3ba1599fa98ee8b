// Every stored document and the database under bad content: the game starts, the bad file is kept
// aside (or the one unusable field takes its default), the defaults or a fresh catalogue take its
// place with one warning, and the start after that prints only the desktop's start notes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "Startup.hpp"
#include "platform/Database.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/support/TestRuntime.hpp"
#include "support/DesktopStartNotes.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXProductsDB.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXVersion.hpp"

namespace fs = std::filesystem;
using platform::Value;

namespace {

// KeptAside means the whole file is moved to a name ending in ".corrupt" and replaced.
// FieldDefault means the file could be read, so nothing is moved and only the unusable value gives
// way to its default.
enum class Outcome { KeptAside, FieldDefault };

struct BadFile {
    // Joined with the document name it makes the test's name, so a label may be used again for
    // another document but not twice for the same one.
    const char* label;
    const char* document;
    // Called by the test only after a first start has filled the folder, so it overwrites or
    // replaces an existing document. The returned bytes are what the file kept aside must hold.
    std::function<std::string(const fs::path& documents)> write;  // writes it, gives the bytes written
    Outcome outcome;
};

// Names the row in test listings instead of its bytes.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.document << " " << c.label;
}

// The unnamed stream is closed at the end of its statement, so the bytes are in the file before
// the function returns. Binary mode keeps them unchanged, and trunc removes whatever a longer
// earlier document held.
std::string put(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    return bytes;
}

// Writes nothing yet. The returned function holds its own copy of the bytes, since the argument is
// gone by the time the test calls it.
std::function<std::string(const fs::path&)> text(const char* document, std::string bytes) {
    return [document, bytes](const fs::path& dir) { return put(dir / document, bytes); };
}

// The fixed seed gives the same bytes in each run, so a failure can be repeated.
std::string randomBytes(std::size_t n) {
    std::mt19937 rng(21);
    std::string out(n, '\0');
    for (char& c : out) c = static_cast<char>(rng() & 0xff);
    return out;
}

// All the opening marks come before the closing ones: deep("[", "]", 3) gives "[[[]]]".
std::string deep(const char* open, const char* close, int depth) {
    std::string out;
    for (int i = 0; i < depth; ++i) out += open;
    for (int i = 0; i < depth; ++i) out += close;
    return out;
}

// About 2 MB of list elements.
std::string bigList() {
    std::string out = "[";
    for (int i = 0; i < 1000000; ++i) out += i ? ",0" : "0";
    return out + "]";
}

// A file that cannot be read gives an empty string here instead of an error.
std::string shippedDatabase() {
    return platform::Files::read(fs::path(ZUU_TEST_RESOURCE_DIR) / "assets/productsDB.db").value_or("");
}

// A sound SQLite file whose tables are made by statement.
std::function<std::string(const fs::path&)> database(const char* statement) {
    return [statement](const fs::path& dir) {
        fs::path scratch = dir / "scratch.sqlite";
        {
            // The inner block closes the database before its file is read, so that the bytes are
            // those of a finished file. The scratch file is then removed, leaving only data.db in
            // the documents folder.
            auto db = platform::Database::open(scratch);
            db->exec(statement);
        }
        auto bytes = platform::Files::read(scratch).value_or("");
        fs::remove(scratch);
        return put(dir / "data.db", bytes);
    };
}

// The shipped catalogue, as the data versions copy it, spoilt by one statement.
std::function<std::string(const fs::path&)> spoilt(const char* statement) {
    return [statement](const fs::path& dir) {
        put(dir / "data.db", shippedDatabase());
        {
            // The statement changes data.db in place, and the bytes are read back after the
            // database is closed, because the file kept aside has to match the spoilt catalogue
            // and not the shipped one.
            auto db = platform::Database::open(dir / "data.db");
            db->exec(statement);
        }
        return platform::Files::read(dir / "data.db").value_or("");
    };
}

std::vector<BadFile> cases() {
    std::vector<BadFile> out;
    // Credits and settings get the same bad contents, whichever of them the keys belong to,
    // because these files are refused as a whole.
    for (const char* doc : {vxlibrary::VXCredits::kFileName, vxlibrary::VXSettingsFile::kFileName}) {
        out.push_back({"truncated", doc, text(doc, R"({"kCreditCoins": 5, "kFo)"), Outcome::KeptAside});
        out.push_back({"empty", doc, text(doc, ""), Outcome::KeptAside});
        out.push_back({"list", doc, text(doc, "[1,2,3]"), Outcome::KeptAside});
        // The syntax is valid, but the largest double is about 1.8e308, so 1e400 has no finite
        // value.
        out.push_back({"beyondDouble", doc, text(doc, R"({"kCreditCoins": 1e400})"), Outcome::KeptAside});
        // A reader that calls itself for each level could run out of stack on 100000 nested lists,
        // so this must end in a refusal and not in a crash.
        out.push_back(
            {"deepNesting", doc, text(doc, "{\"a\": " + deep("[", "]", 100000) + "}"), Outcome::KeptAside});
        out.push_back({"bigList", doc, text(doc, bigList()), Outcome::KeptAside});
        // The bytes 0xff and 0xfe occur in no valid UTF-8 text.
        out.push_back(
            {"invalidUtf8", doc, text(doc, "{\"kCreditCoins\": \"\xff\xfe\"}"), Outcome::KeptAside});
        out.push_back({"listBeginningWithNull", doc, text(doc, "[null, 1]"), Outcome::KeptAside});
        // Past 2^53 no integer conversion is safe (the header bar once counted such coins every frame).
        out.push_back({"beyondCounting", doc, text(doc, R"({"kCreditCoins": 1e19})"), Outcome::KeptAside});
        // 5 << 20 is 5242880 characters in one string. The document is otherwise a well-formed
        // object, so its size is what sets it apart.
        out.push_back({"oversized", doc, text(doc, "{\"k\": \"" + std::string(5 << 20, 'x') + "\"}"),
                       Outcome::KeptAside});
        out.push_back({"randomBytes", doc, text(doc, randomBytes(4096)), Outcome::KeptAside});
    }
    // The object itself is sound and only the coin count has the wrong type, so the file stays and
    // the count falls back to its default of 1000.
    out.push_back({"wrongTypes", vxlibrary::VXCredits::kFileName,
                   text(vxlibrary::VXCredits::kFileName, R"({"kCreditCoins": "many", "kFoodBread": 2})"),
                   Outcome::FieldDefault});
    out.push_back({"wrongTypes", vxlibrary::VXSettingsFile::kFileName,
                   text(vxlibrary::VXSettingsFile::kFileName, R"({"VXVersionNumber": "seven"})"),
                   Outcome::FieldDefault});
    const char* app = "ApplicationData.json";
    out.push_back({"list", app, text(app, "[1, 2]"), Outcome::KeptAside});
    out.push_back({"number", app, text(app, "7"), Outcome::KeptAside});
    // Here the number is negative and sits one level down, so looking only for large positive
    // values at the top would miss it.
    out.push_back(
        {"beyondCounting", app, text(app, R"({"level": {"levelUpTime": -1e300}})"), Outcome::KeptAside});
    const char* db = "data.db";
    // SQLite stores text even in a column declared as a number, so the update succeeds. One bad
    // row is enough to have the whole catalogue replaced.
    out.push_back({"textUnlockLevel", db,
                   spoilt("UPDATE items SET unlockLevel = 'three' WHERE id = 'kHat1Color02'"),
                   Outcome::KeptAside});
    out.push_back({"insertPathsNoJson", db,
                   spoilt("UPDATE items SET insertPaths = 'Hat' WHERE id = 'kHat1Color02'"),
                   Outcome::KeptAside});
    out.push_back({"nullPrice", db, spoilt("UPDATE items SET price = NULL WHERE id = 'kHat1Color02'"),
                   Outcome::KeptAside});
    out.push_back({"noItems", db, spoilt("DELETE FROM items"), Outcome::KeptAside});
    out.push_back({"noProducts", db, spoilt("DELETE FROM product"), Outcome::KeptAside});
    out.push_back({"brokenPurchaseCredits", db,
                   spoilt("UPDATE product SET purchaseCredits = '[{\"name\":' WHERE name = 'kFoodBread'"),
                   Outcome::KeptAside});
    // Buying would pay the player.
    out.push_back(
        {"negativeCharge", db,
         spoilt("UPDATE product SET chargeCredits = '[{\"name\":\"kCreditCoins\",\"quantity\":-10}]'"),
         Outcome::KeptAside});
    // The first 3000 bytes still include SQLite's 100-byte header, so the file looks like a
    // database until its missing pages are needed.
    out.push_back(
        {"truncated", db,
         [](const fs::path& dir) { return put(dir / "data.db", shippedDatabase().substr(0, 3000)); },
         Outcome::KeptAside});
    // SQLite opens a file of no bytes as a new database without tables, so opening alone does not
    // reveal this case.
    out.push_back({"empty", db, text(db, ""), Outcome::KeptAside});
    out.push_back({"otherSchema", db, database("CREATE TABLE other (x); INSERT INTO other VALUES (1);"),
                   Outcome::KeptAside});
    // The table names are right but the columns are not, so checking only that the tables exist
    // would not be enough.
    out.push_back(
        {"missingColumns", db,
         database("CREATE TABLE product (id INTEGER PRIMARY KEY, name TEXT); CREATE TABLE items (id);"),
         Outcome::KeptAside});
    out.push_back({"json", db, text(db, R"({"product": []})"), Outcome::KeptAside});
    out.push_back({"randomBytes", db, text(db, randomBytes(8192)), Outcome::KeptAside});
    out.push_back({"linkOutOfTheFolder", db,
                   [](const fs::path& dir) {
                       // Even a sound database is not followed out of the documents folder.
                       fs::path outside = dir.parent_path() / (dir.filename().string() + "-outside.db");
                       put(outside, shippedDatabase());
                       // A link cannot be created under a name that exists, and the first start
                       // has left a data.db there.
                       fs::remove(dir / "data.db");
                       fs::create_symlink(outside, dir / "data.db");
                       return std::string();
                   },
                   Outcome::KeptAside});
    return out;
}

class StoredDocumentsTest : public test::RuntimeFixture, public ::testing::WithParamInterface<BadFile> {
  protected:
    // The old runtime must go before the new one is made. Two at once would share the documents
    // and compete for the sound device, whose extra lines would break the count of warnings.
    void start() {
        runtime_.reset();
        runtime_ = std::make_unique<platform::Runtime>(options_);
        zuu::startup(*runtime_);
    }
    // Keeps the options so that start() can build further runtimes on the same folder.
    void customise(platform::RuntimeOptions& o) override { options_ = o; }
    // The link case puts its target beside the documents folder, outside what that folder holds,
    // so it is removed here by the same name. For the other cases there is nothing to remove.
    void TearDown() override {
        RuntimeFixture::TearDown();
        std::error_code ec;
        fs::remove(dataDir_.parent_path() / (dataDir_.filename().string() + "-outside.db"), ec);
    }
    platform::RuntimeOptions options_;
};

TEST_P(StoredDocumentsTest, BadFileIsKeptAsideOnceAndTheNextStartIsClean) {
    const BadFile& c = GetParam();
    {
        platform::log::Capture first;
        zuu::startup(rt());  // the first start writes every document
    }
    // The runtime is ended before the file is spoilt, so it can neither hold the document open nor
    // write over the bad content.
    runtime_.reset();
    const std::string bytes = c.write(dataDir());
    const fs::path file = dataDir() / c.document;
    const fs::path aside = dataDir() / (std::string(c.document) + ".corrupt");
    {
        platform::log::Capture log;
        ASSERT_NO_THROW(start());
        const auto lines = test::withoutDesktopStartNotes(log.lines());
        ASSERT_EQ(lines.size(), 1u) << log.text();
        EXPECT_EQ(lines[0].rfind("WARNING : ", 0), 0u) << log.text();
    }
    if (c.outcome == Outcome::KeptAside) {
        // symlink_status looks at the entry itself and not at its target. A link is moved aside as
        // a link, so its content is not compared.
        ASSERT_TRUE(fs::exists(fs::symlink_status(aside))) << "not kept aside";
        if (!fs::is_symlink(fs::symlink_status(aside))) {
            EXPECT_EQ(platform::Files::read(aside), bytes);
        }
    } else {
        EXPECT_FALSE(fs::exists(aside));
    }
    // The defaults, or a fresh catalogue, in its place.
    EXPECT_EQ(vxlibrary::VXCredits::current()->getCredits("kCreditCoins"), 1000);
    // All three stores are checked in every case, so replacing one bad document must not disturb
    // the other two.
    EXPECT_EQ(vxlibrary::VXSettingsFile::current()->read(vxlibrary::VXVersion::kVXVersionNumber), Value(7));
    EXPECT_NE(vxlibrary::VXProductsDB::current()->getProduct("kFoodBread"), nullptr);
    EXPECT_TRUE(platform::Files::exists(file));
    EXPECT_FALSE(fs::is_symlink(fs::symlink_status(file)));
    {
        // The file kept aside is still in the folder during this start, and it must not cause a
        // second warning.
        platform::log::Capture log;
        ASSERT_NO_THROW(start());
        EXPECT_TRUE(test::withoutDesktopStartNotes(log.lines()).empty()) << log.text();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDocument, StoredDocumentsTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<BadFile>& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // "data.db" with "empty" becomes "data_db_empty". The cast matters
                             // because isalnum is undefined for negative char values.
                             std::string name = std::string(info.param.document) + "_" + info.param.label;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
