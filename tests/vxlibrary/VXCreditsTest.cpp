/*
 * Exercises a wallet of named balances that is kept as a JSON document: how it is loaded,
 * completed with defaults, changed and written back. The wallet is read at load, so tests that
 * need stored content write the file before calling start. Results are then compared on two sides,
 * the balance in memory through getCredits and the stored one through onDisk. Tests about damaged
 * content also capture the log and look for the copy kept with the suffix .corrupt.
 */
#include "vxlibrary/VXCredits.hpp"

#include <gtest/gtest.h>

#include <cerrno>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::Value;
using vxlibrary::VXCredits;

class VXCreditsTest : public test::StoredStateFixture {
  protected:
    // The configuration has to be published before load, which takes the defaults from it; loading
    // without it gives a warning and no defaults.
    std::shared_ptr<VXCredits> start() {
        vxlibrary::publish("configVXCredits",
                           Table::record({{"kCreditCoins", 1000}, {"kCreditFood", 75}, {"kFoodBread", 3}}));
        return VXCredits::load();
    }
    // The marker text keeps a missing document apart from a missing name, which reads as nil.
    Value onDisk(const char* name) {
        auto doc = document(VXCredits::kFileName);
        return doc ? doc->get(Value(name)) : Value("<no document>");
    }
};

TEST_F(VXCreditsTest, FirstStartHoldsExactlyTheDefaultsAndWritesThem) {
    platform::log::Capture log;
    auto credits = start();
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "WARNING : VXTableToFile : read - File VXCreditsFile.json does not exist."}));
    auto doc = document(VXCredits::kFileName);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->size(), 3u);
    EXPECT_EQ((*doc)["kCreditCoins"], Value(1000));
    EXPECT_EQ(credits->getCredits("kFoodBread"), 3);
    // The global of the same name holds the very object that load returned, not a second wallet.
    EXPECT_EQ(vxlibrary::global("VXCredits").asObjectOf<VXCredits>(), credits);
}

// Coins at 20 and bread at 0 are present, so their defaults of 1000 and 3 are not used. Food is
// missing, takes 75, and is already on disk although the test never saves.
TEST_F(VXCreditsTest, DefaultsFillOnlyMissingNames) {
    writeFile(documentPath(VXCredits::kFileName), R"({"kCreditCoins": 20, "kFoodBread": 0})");
    auto credits = start();
    EXPECT_EQ(credits->getCredits("kCreditCoins"), 20);
    EXPECT_EQ(credits->getCredits("kFoodBread"), 0);  // spent, not given back
    EXPECT_EQ(credits->getCredits("kCreditFood"), 75);
    EXPECT_EQ(onDisk("kCreditFood"), Value(75));
}

TEST_F(VXCreditsTest, AbsentNameReadsZeroAndIsNotAdded) {
    auto credits = start();
    EXPECT_EQ(credits->getCredits("kPotionRemedy"), 0);
    // The save matters here: an entry made in memory by the read would only show in the file after
    // a write.
    credits->saveCredits();
    EXPECT_EQ(onDisk("kPotionRemedy"), Value());
}

// The quantity is 1 when left out, so bread goes from 3 to 4. An absent name counts from 0, and a
// balance may go below it: 1 - 3 = -2, then -3.
TEST_F(VXCreditsTest, AddAndRemoveWithoutFloor) {
    auto credits = start();
    EXPECT_EQ(credits->addCredits("kFoodBread"), 4);
    EXPECT_EQ(credits->addCredits("kCreditHints", 2), 2);
    credits->setCredits("kFoodCookie", 1);
    EXPECT_EQ(credits->removeCredits("kFoodCookie", 3), -2);
    EXPECT_EQ(onDisk("kFoodCookie"), Value(-2));
    EXPECT_EQ(credits->removeCredits("kFoodCookie"), -3);
    EXPECT_EQ(onDisk("kCreditHints"), Value(2));
}

TEST_F(VXCreditsTest, AddingZeroStillWritesTheDocument) {
    auto credits = start();
    // The third argument holds the write back, so the file still has 1000 until the call that adds
    // 0 writes the 5.
    credits->setCredits("kCreditCoins", 5, true);
    EXPECT_EQ(credits->addCredits("kCreditCoins", 0), 5);
    EXPECT_EQ(onDisk("kCreditCoins"), Value(5));
}

TEST_F(VXCreditsTest, NoSaveChangesWaitForTheNextWriteOrSystemEvent) {
    auto credits = start();
    credits->addCredits("kCreditCoins", 10, true);
    credits->removeCredits("kCreditFood", 0.5, true);
    EXPECT_EQ(onDisk("kCreditCoins"), Value(1000));
    // Resume writes nothing, while suspend and exit do. Coins go 1000 + 10 = 1010 at suspend and
    // 1011 at exit; food is 75 - 0.5 = 74.5.
    rt().dispatchSystemEvent(platform::kApplicationResume);
    EXPECT_EQ(onDisk("kCreditCoins"), Value(1000));
    rt().dispatchSystemEvent(platform::kApplicationSuspend);
    EXPECT_EQ(onDisk("kCreditCoins"), Value(1010));
    credits->addCredits("kCreditCoins", 1, true);
    rt().dispatchSystemEvent(platform::kApplicationExit);
    EXPECT_EQ(onDisk("kCreditCoins"), Value(1011));
    EXPECT_EQ(onDisk("kCreditFood"), Value(74.5));
}

TEST_F(VXCreditsTest, FractionalBalanceSurvivesARestart) {
    start()->setCredits("kCreditFood", 73.2);
    restart();
    // The comparison is exact, so the number written as text has to read back as the same double.
    EXPECT_EQ(start()->getCredits("kCreditFood"), 73.2);
}

TEST_F(VXCreditsTest, StoredNumericTextIsANumberAndOtherValuesTakeTheirDefaultsWithOneWarning) {
    writeFile(documentPath(VXCredits::kFileName),
              R"({"kCreditCoins": "12.5", "kCreditLove": {"x": 1}, "kCreditFood": "many", "kFoodBread": 2})");
    platform::log::Capture log;
    auto credits = start();
    // Both bad names share one warning. The text "12.5" is not among them, since it converts to a
    // number.
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "WARNING : VXCredits : init - VXCreditsFile.json: the balances of kCreditLove, "
                  "kCreditFood are not numbers and take their defaults"}));
    EXPECT_EQ(credits->getCredits("kCreditCoins"), 12.5);
    EXPECT_EQ(credits->addCredits("kCreditCoins"), 13.5);
    EXPECT_EQ(credits->getCredits("kCreditFood"), 75);  // its default
    EXPECT_EQ(credits->getCredits("kFoodBread"), 2);
    EXPECT_EQ(credits->addCredits("kCreditLove"), 1);  // no default: absent, 0
    // Single bad balances are dropped by name, so the file as a whole is not put aside.
    EXPECT_FALSE(platform::Files::exists(documentPath(std::string(VXCredits::kFileName) + ".corrupt")));
    log.clear();
    // The changes above wrote the wallet with its repaired balances, so the second start finds
    // nothing to warn about.
    restart();
    (void)start();
    EXPECT_TRUE(log.lines().empty()) << log.text();
}

TEST_F(VXCreditsTest, AWalletThatIsAListIsKeptAside) {
    writeFile(documentPath(VXCredits::kFileName), "[1,2,3]");
    platform::log::Capture log;
    auto credits = start();
    EXPECT_EQ(log.lines().size(), 1u);
    // The entries of the list must not turn into balances named by their position.
    EXPECT_EQ(credits->getCredits("1"), 0);
    EXPECT_EQ(credits->getCredits("kCreditCoins"), 1000);
    EXPECT_EQ(fileText(documentPath(std::string(VXCredits::kFileName) + ".corrupt")), "[1,2,3]");
}

TEST_F(VXCreditsTest, ABalanceBeyondWhatTheGameCountsWithKeepsTheWalletAside) {
    // 1e19 lies above the largest signed 64-bit integer, about 9.22e18. As a JSON number it makes
    // the whole file go aside, and coins start from the default.
    const std::string stored = R"({"kCreditCoins": 1e19, "kFoodBread": 2})";
    writeFile(documentPath(VXCredits::kFileName), stored);
    platform::log::Capture log;
    auto credits = start();
    EXPECT_EQ(log.lines().size(), 1u) << log.text();
    EXPECT_EQ(credits->getCredits("kCreditCoins"), 1000);
    EXPECT_EQ(fileText(documentPath(std::string(VXCredits::kFileName) + ".corrupt")), stored);
    // As text it is no balance either: dropped for its default, the rest of the wallet kept.
    restart();
    writeFile(documentPath(VXCredits::kFileName), R"({"kCreditCoins": "1e19", "kFoodBread": 2})");
    credits = start();
    EXPECT_EQ(credits->getCredits("kCreditCoins"), 1000);
    // Bread at 2 rather than its default 3 shows that the stored wallet was used.
    EXPECT_EQ(credits->getCredits("kFoodBread"), 2);
}

TEST_F(VXCreditsTest, ChangeAllIsOneWriteOfEveryBalance) {
    auto credits = start();
    // A name may occur twice in one call and its changes add up: 1000 - 10 - 5 = 985.
    EXPECT_TRUE(credits->changeAll({{"kCreditCoins", -10}, {"kFoodBread", 1}, {"kCreditCoins", -5}}));
    EXPECT_EQ(onDisk("kCreditCoins"), Value(985));
    EXPECT_EQ(onDisk("kFoodBread"), Value(4));
    // A failed write keeps the change whole in memory; the next save writes all of it.
    platform::Files::setWriteFault([](const std::filesystem::path&) { return ENOSPC; });
    // With writes failing, the call returns false and the file keeps 985 and 4, while memory
    // already holds 975 and 5.
    EXPECT_FALSE(credits->changeAll({{"kCreditCoins", -10}, {"kFoodBread", 1}}));
    EXPECT_EQ(onDisk("kCreditCoins"), Value(985));
    EXPECT_EQ(onDisk("kFoodBread"), Value(4));
    platform::Files::setWriteFault({});
    // No change is repeated here: the save alone brings the file up to the 975 and 5 held in
    // memory.
    EXPECT_TRUE(credits->saveCredits());
    EXPECT_EQ(onDisk("kCreditCoins"), Value(975));
    EXPECT_EQ(onDisk("kFoodBread"), Value(5));
}

TEST_F(VXCreditsTest, WithoutConfigurationWarnsAndWritesNothing) {
    writeFile(documentPath(VXCredits::kFileName), R"({"kCreditCoins": 3})");
    platform::log::Capture log;
    // Loads directly instead of through start, which would publish the configuration. The stored
    // balance can still be read, and the file keeps its exact text.
    auto credits = VXCredits::load();
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"WARNING : VXCredits : init - configVXCredits not found!"}));
    EXPECT_EQ(credits->getCredits("kCreditCoins"), 3);
    EXPECT_EQ(fileText(documentPath(VXCredits::kFileName)), R"({"kCreditCoins": 3})");
}

TEST_F(VXCreditsTest, CorruptWalletIsKeptAsideAndStartsFromTheDefaults) {
    // The closing brace is missing, so the document cannot be parsed and even the readable 9 is
    // not taken over.
    writeFile(documentPath(VXCredits::kFileName), "{\"kCreditCoins\": 9");
    platform::log::Capture log;
    auto credits = start();
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(fileText(documentPath("VXCreditsFile.json.corrupt")), "{\"kCreditCoins\": 9");
    EXPECT_EQ(credits->getCredits("kCreditCoins"), 1000);
}
