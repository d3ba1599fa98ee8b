// Daily prizes: one per local date, the waiting limit, the weighted draw, the penalty and the
// shipped configuration agreeing with the products and items it names.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "Care/PrizeManager.hpp"
#include "Startup.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Runtime.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace {

using Care::PrizeManager;
using platform::Table;
using platform::TableRef;
using platform::Value;

// The tests drive the manager from outside: they write its configuration file, move the wall
// clock, and then look at its data, the saved file and the notifications it posted.
class PrizeManagerTest : public test::RuntimeFixture {
  protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        zuu::startupThrough(rt(), "Utils");
        // The payload is the second argument; posts without a table are not collected.
        listener_ = platform::makeFunction([this](const platform::Values& args) {
            if (args.size() > 1 && args[1].isTable()) posts.push_back(args[1].asTable());
        });
        vxlibrary::VXNotification::shared()->registerHandler(Care::kPrizeManagerNotification, {}, listener_);
    }
    // Has to run before make, which creates the manager that reads this file. Writing it again
    // affects only managers made afterwards.
    void configure(const std::string& json) {
        ASSERT_TRUE(platform::Files::writeAtomic(dataDir() / "Config.json", json));
    }
    std::shared_ptr<PrizeManager> make() {
        Care::PrizeManagerParams p;
        p.configurationFileName = "Config.json";
        p.configurationFileDirectory = platform::Folder::Documents;
        return PrizeManager::create(p);
    }
    // Uses the same date function and clock as the prizes, so the expected date fits whatever time
    // zone the test runs in.
    std::string today() { return Care::localDate(rt().clock().wallSeconds()); }
    void nextDay() { rt().clock().jumpWall(24 * 3600); }
    // Returns null while no save file exists, so a test can check that a save has happened at all.
    TableRef saved() {
        auto text = platform::Files::read(dataDir() / Care::kPrizeManagerSaveFile);
        if (!text) return nullptr;
        return platform::json::decode(*text).value.tableOr();
    }
    std::vector<TableRef> posts;
    platform::FunctionRef listener_;
};

TEST_F(PrizeManagerTest, OnePrizePerLocalDateUpToMaxPrizesWaiting) {
    configure(R"({"maxPrizes": 2, "prizes": {"default": {"type": "coins", "values": [5]}}})");
    auto manager = make();
    manager->update();
    // The date was used up by the first update, so the second one adds no prize and posts nothing.
    manager->update();
    ASSERT_EQ(manager->prizes()->length(), 1u);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ((*posts[0])["phase"], Value("givePrize"));
    EXPECT_EQ((*manager->data())["lastDate"], Value(today()));
    // No save was asked for: the update that gives a prize writes the file itself.
    ASSERT_TRUE(saved());
    EXPECT_EQ((*saved())["prizes"].asTable()->length(), 1u);

    nextDay();
    manager->update();
    EXPECT_EQ(manager->prizes()->length(), 2u);
    // Two wait: a new day gives nothing and keeps its date open ...
    nextDay();
    manager->update();
    EXPECT_EQ(manager->prizes()->length(), 2u);
    // Were today's date marked as used while the prizes are full, the prize of this day would be
    // lost.
    EXPECT_NE((*manager->data())["lastDate"], Value(today()));
    // ... until one is retrieved: the next update gives that day's prize.
    TableRef first = manager->prizes()->at(1).asTable();
    // The very record from the waiting list is passed back. Two prizes wait before the call and
    // one after it, which makes room for the update below to bring the list back to two.
    manager->retrievePrize(first);
    EXPECT_EQ((*saved())["prizes"].asTable()->length(), 1u);
    EXPECT_EQ((*posts.back())["phase"], Value("retrievePrize"));
    manager->update();
    EXPECT_EQ(manager->prizes()->length(), 2u);
    EXPECT_EQ((*manager->data())["lastDate"], Value(today()));
    // A record that is not waiting is ignored and posts nothing.
    const auto count = posts.size();
    manager->retrievePrize(first);
    EXPECT_EQ(posts.size(), count);

    // The waiting prizes and the date survive a restart.
    auto again = make();
    EXPECT_EQ(again->prizes()->length(), 2u);
    again->update();
    EXPECT_EQ(again->prizes()->length(), 2u);
}

TEST_F(PrizeManagerTest, DateEntriesBeatTheDefaultAndCopiesAreIndependent) {
    rt().clock().jumpWall(12 * 3600);  // midday, whatever the zone
    const std::string date = today();
    configure(R"({"prizes": {")" + date +
              R"(": {"type": "coins", "values": [100], "styles": [4]}, "default": {"type": "food"}}})");
    auto manager = make();
    // Both draws come from the same configured entry, so they would share its tables if the
    // manager did not copy deeply enough.
    TableRef a = manager->drawPrize(date), b = manager->drawPrize(date);
    ASSERT_TRUE(a && b);
    // The entry lists a single style, so the choice is certain.
    EXPECT_EQ((*a)["style"], Value(4));
    a->set("value", 100);
    (*a)["values"].asTable()->set(1, 7);
    // The changes made to the first prize must not show in the second, neither in its own fields
    // nor in the nested list of values.
    EXPECT_TRUE((*b)["value"].isNil());
    EXPECT_EQ((*b)["values"].asTable()->at(1), Value(100));
    // A date without an entry of its own falls back to the default one.
    EXPECT_EQ((*manager->drawPrize("19990101"))["type"], Value("food"));
    manager->update();
    EXPECT_EQ((*manager->prizes()->at(1).asTable())["type"], Value("coins"));
}

TEST_F(PrizeManagerTest, WeightedDrawNeverPicksAZeroWeight) {
    // The weights add up to 4, so the first type should come up in 3 of 4 draws and the middle one
    // not at all.
    configure(R"({"prizes": {"default": {"distribution": [
        {"freq": 3, "number": {"type": "a"}}, {"freq": 0, "number": {"type": "zero"}},
        {"freq": 1, "number": {"type": "b"}}]}}})");
    auto manager = make();
    int a = 0, b = 0;
    for (int i = 0; i < 4000; ++i) {
        const std::string type = (*manager->drawPrize("20260101"))["type"].asString();
        ASSERT_NE(type, "zero");
        (type == "a" ? a : b)++;
    }
    // Over 4000 draws the share has a standard deviation of about 0.007, so a margin of 0.03 is
    // more than four of them and chance alone will hardly fail the test.
    EXPECT_NEAR(a / 4000.0, 0.75, 0.03);
}

TEST_F(PrizeManagerTest, NothingToGiveLeavesTheDateOpen) {
    // The only candidate has weight zero, so the draw has nothing to pick.
    configure(R"({"prizes": {"default": {"distribution": [{"freq": 0, "number": {"type": "a"}}]}}})");
    auto manager = make();
    manager->update();
    EXPECT_EQ(manager->prizes()->length(), 0u);
    // With no date recorded, the day is not used up, and a later update may still give its prize.
    EXPECT_TRUE((*manager->data())["lastDate"].isNil());
    configure("not json");
    // Text that cannot be decoded yields an empty table and not null, so the configuration can
    // still be read.
    EXPECT_TRUE(make()->configuration()->empty());
}

TEST_F(PrizeManagerTest, PenaltyBlocksTodayAndNeverMovesTheDateBack) {
    configure(R"({"prizes": {"default": {"type": "coins", "values": [5]}}})");
    auto manager = make();
    // The penalty uses up today's date without giving a prize, so the update that follows finds
    // the day already taken.
    manager->setPrizePenalty(0);
    manager->update();
    EXPECT_EQ(manager->prizes()->length(), 0u);
    // A date that lies ahead (the clock went forward and back) stays, and blocks until it passes.
    manager->data()->set("lastDate", "20991231");
    manager->setPrizePenalty(0);
    EXPECT_EQ((*manager->data())["lastDate"], Value("20991231"));
    EXPECT_EQ((*saved())["lastDate"], Value("20991231"));
    // One day on is still long before the stored date, so a prize is withheld although the
    // calendar day has changed.
    nextDay();
    manager->update();
    EXPECT_EQ(manager->prizes()->length(), 0u);
}

// The shipped configuration names only foods of the product table and items of the item documents.
TEST_F(PrizeManagerTest, ShippedConfigurationAgreesWithProductsAndItems) {
    // A file that cannot be found gives a nil value, which the callers turn into a null table and
    // check.
    auto read = [&](const std::string& name) {
        auto path = rt().files().pathFor(name, platform::Folder::Resource);
        auto text = path ? platform::Files::read(*path) : std::nullopt;
        return text ? platform::json::decode(*text).value : Value();
    };
    TableRef config = read(Care::kPrizeManagerConfigurationFile).tableOr();
    TableRef products = read("assets/Data/Products.json").tableOr();
    ASSERT_TRUE(config && products);
    std::set<std::string> items, categories;
    for (const auto& entry : std::filesystem::directory_iterator(
             rt().files().folder(platform::Folder::Resource) / "assets/Data")) {
        const std::string name = entry.path().filename().string();
        // Only the documents whose names begin with Skins hold items; the product table lies in
        // the same folder and must not be taken for one.
        if (name.rfind("Skins", 0) != 0) continue;
        TableRef list = read("assets/Data/" + name).tableOr();
        if (!list) continue;
        for (const Value& item : list->listPart()) {
            items.insert((*item.asTable())["id"].stringOr(""));
            categories.insert((*item.asTable())["category"].stringOr(""));
        }
    }
    // Gathers the prizes into one flat list: an entry with a distribution adds the prize inside
    // each of its choices, any other entry is a prize itself.
    std::vector<TableRef> records;
    (*config)["prizes"].asTable()->forEach([&](const Value&, const Value& entry) {
        if (TableRef d = (*entry.asTable())["distribution"].tableOr()) {
            for (const Value& e : d->listPart()) records.push_back((*e.asTable())["number"].asTable());
        } else {
            records.push_back(entry.asTable());
        }
    });
    // Without this check an empty list would skip the loop below and the test would pass having
    // compared nothing.
    ASSERT_FALSE(records.empty());
    for (const TableRef& r : records) {
        const std::string type = (*r)["type"].stringOr("");
        if (type == "coins") {
            // A coin prize needs at least one amount to choose from.
            EXPECT_GT((*r)["values"].asTable()->length(), 0u);
        }
        if (TableRef foods = (*r)["foods"].tableOr()) {
            for (const Value& f : foods->listPart()) EXPECT_TRUE(products->has(f)) << f.toString();
        }
        // An item given as a prize has to be known in two places, the item documents and the
        // product table. An entry without an id reads as an empty string and is looked up like any
        // other.
        if (type == "equipItem" || type == "equipBackgroundItem") {
            const std::string id = (*r)["productId"].stringOr("");
            EXPECT_TRUE(items.count(id)) << id;
            EXPECT_TRUE(products->has(Value(id))) << id;
        }
        if (TableRef cats = (*r)["categories"].tableOr()) {
            for (const Value& c : cats->listPart())
                EXPECT_TRUE(categories.count(c.asString())) << c.toString();
        }
        if (TableRef styles = (*r)["styles"].tableOr()) {
            // Styles run from 1 to 6; a value that is not a number reads as 0 and so fails.
            for (const Value& s : styles->listPart()) EXPECT_TRUE(s.numberOr(0) >= 1 && s.numberOr(0) <= 6);
        }
    }
}

}  // namespace
