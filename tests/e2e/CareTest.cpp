// The care simulation run as the program: needs fall while the game is suspended or closed, and
// the documents carry the slot data, the timing records and the away rates.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "e2e/support/ZuuRun.hpp"
#include "platform/Json.hpp"
#include "platform/support/TestRuntime.hpp"

namespace {

using platform::TableRef;
using platform::Value;

double number(const TableRef& t, std::initializer_list<const char*> path) {
    Value v(t);
    for (const char* key : path) {
        if (!v.isTable()) return -1;
        TableRef table = v.asTable();
        v = table->get(Value(key));
        if (v.isNil() && table->length() > 0 && std::string(key) == "1") v = table->at(1);
    }
    return v.numberOr(-1);
}

struct CareRun : ::testing::Test {
    std::filesystem::path dir = test::freshFolder("care");
    std::filesystem::path data = dir / "data";

    test::ZuuRun run(const std::string& script, double clock) {
        std::ofstream(dir / "script.txt") << script;
        return test::runZuu("--headless --script '" + (dir / "script.txt").string() + "' --data-dir '" +
                            data.string() + "' --clock " + std::to_string(static_cast<long long>(clock)));
    }
};

TEST_F(CareRun, NeedsFallWhileTheGameIsAwayAndTheDocumentsFollow) {
    auto source = platform::Files::read(std::filesystem::path(ZUU_SOURCE_DIR) / "tests/e2e/care.txt");
    ASSERT_TRUE(source);
    auto first = run(*source, 1767225600);
    ASSERT_EQ(first.status, 0) << first.output;
    auto docs = test::printedDocuments(first.output);
    ASSERT_EQ(docs.size(), 5u) << first.output;
    const TableRef& walletBefore = docs[0];
    const TableRef& settingsBefore = docs[1];
    const TableRef& walletAfter = docs[2];
    const TableRef& settingsAfter = docs[3];

    // An hour away at the away rates: 33 periods of food (-0.18), 20 of love (-1); energy stays.
    EXPECT_NEAR(number(walletBefore, {"kCreditFood"}) - number(walletAfter, {"kCreditFood"}), 33 * 0.18,
                1e-6);
    EXPECT_EQ(number(walletBefore, {"kCreditLove"}) - number(walletAfter, {"kCreditLove"}), 20);
    EXPECT_EQ(number(walletAfter, {"kCreditEnergy"}), number(walletBefore, {"kCreditEnergy"}));
    // The slot data carries the wallet's needs and the away rates stored at the suspend.
    TableRef slots = (*settingsAfter)["kCharacterManagerSaveKey"].asTable();
    TableRef slot = (*slots)["slots"].asTable()->at(1).asTable();
    EXPECT_EQ((*(*slot)["credits"].asTable())["kCreditFood"], (*walletAfter)["kCreditFood"]);
    TableRef hungry = (*(*slot)["statuses"].asTable())["kStatusHungry"].asTable();
    EXPECT_EQ((*hungry)["foodTrialsForUpdate"], Value(-0.18));
    EXPECT_EQ((*hungry)["foodUpdateTime"], Value(108));
    // The food manager's last period moved on by the whole periods applied (the rest dropped).
    EXPECT_EQ(number(settingsAfter, {"kCreditFood", "lastUpdateTime"}) -
                  number(settingsBefore, {"kCreditFood", "lastUpdateTime"}),
              3603)
        << "the hour and the 3.5 s before the suspend";
    EXPECT_TRUE(docs[4]->get(Value("actions")).isTable());

    // Closed for ten hours: the cold start charges the time at the away rates stored last time.
    auto second =
        run("wait 100\nsuspend\nprint-doc VXCreditsFile.json\nresume\nexit\n", 1767225600 + 3600 + 36000);
    ASSERT_EQ(second.status, 0) << second.output;
    auto later = test::printedDocuments(second.output);
    ASSERT_EQ(later.size(), 1u) << second.output;
    const double periods = std::floor((36000 + 200.0 / 1000) / 108);
    EXPECT_NEAR(number(walletAfter, {"kCreditFood"}) - number(later[0], {"kCreditFood"}), periods * 0.18,
                0.2);
    EXPECT_LT(number(later[0], {"kCreditFood"}), number(walletAfter, {"kCreditFood"}) - 59);
    EXPECT_EQ(number(later[0], {"kCreditLove"}), std::max(0.0, number(walletAfter, {"kCreditLove"}) - 202));
}

}  // namespace
