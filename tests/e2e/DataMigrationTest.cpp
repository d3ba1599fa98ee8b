// Stored documents of every older data version brought to the current one by the game's own start-up,
// each migration step watched as it runs: the version stored before it, its result, the product
// database it copies and, after the last step, the pet-slot record written from the single-pet data.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Startup.hpp"
#include "platform/Files.hpp"
#include "platform/Json.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/support/TestRuntime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXVersion.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
namespace fs = std::filesystem;

// What data.db holds before each step: not the shipped database, so a copy shows.
constexpr const char* kOlderCatalogue = "an older product catalogue";

TableRef readDocument(const fs::path& file) {
    auto text = platform::Files::read(file);
    if (!text) return nullptr;
    auto decoded = platform::json::decode(*text);
    return decoded.ok() ? decoded.value.tableOr() : nullptr;
}

bool writeDocument(const fs::path& file, const TableRef& document) {
    return platform::Files::writeAtomic(file, platform::json::encode(Value(document)));
}

class DataMigrationTest : public test::RuntimeFixture {
  protected:
    struct Step {
        std::string name;       // "setup", or the version the fixture brings the data to
        Value storedBefore;     // the stored version when it started
        Value result;           // its first result
        bool copiedDatabase{};  // data.db was written anew and holds the shipped database
        TableRef slotsAfter;    // the pet-slot record stored when it ended
    };

    void customise(platform::RuntimeOptions& o) override { options_ = o; }
    fs::path shippedDatabase() const { return options_.resourceFolder / "assets/productsDB.db"; }

    // The game's start-up on that documents folder, in a runtime of its own, with every migration
    // step wrapped so the test sees it run: whole, or up to the loading of the library, which runs the
    // migration.
    void startGame(const fs::path& folder, bool whole = false) {
        steps.clear();
        auto options = options_;
        options.documentsFolder = folder;
        runtime_.reset();
        runtime_ = std::make_unique<platform::Runtime>(options);
        platform::log::Capture quiet;  // the first start's notes on the documents it creates
        zuu::registerCodeModules(rt().modules(), ::Game::Context::of(rt()));
        for (const auto& step : zuu::startupSteps()) {
            step.run(nullptr);
            if (step.name == "VXConfig") watchMigrationSteps(folder);
            if (step.name == "VXLibrary" && !whole) return;
        }
    }

    platform::FunctionRef watched(const fs::path& folder, const std::string& name, const Value& original) {
        return platform::makeFunction([this, folder, name, original](const platform::Values&) -> Value {
            const fs::path db = folder / "data.db";
            EXPECT_TRUE(platform::Files::writeAtomic(db, kOlderCatalogue));
            Step s;
            s.name = name;
            s.storedBefore = vxlibrary::VXVersion::getVersion();
            if (name == "setup") {
                // {module, init}: the operation of the module, as the runner calls it.
                auto step = original.asTable();
                auto module = vxlibrary::require((*step)["module"].asString()).asTable();
                auto results = (*module->get((*step)["init"]).asFunction())({});
                s.result = results.empty() ? Value() : results[0];
            } else {
                s.result = vxlibrary::VXVersion::loadFixture(original);
            }
            s.copiedDatabase = platform::Files::read(db) == platform::Files::read(shippedDatabase());
            if (auto settings = readDocument(folder / "VXSettingsFile.json"))
                s.slotsAfter = settings->get("kCharacterManagerSaveKey").tableOr();
            steps.push_back(s);
            return s.result;
        });
    }

    void watchMigrationSteps(const fs::path& folder) {
        auto config = vxlibrary::global("configVXVersion").asTable();
        auto setup = (*config)["initialSetup"].asTable();
        ASSERT_EQ(setup->length(), 1u);
        setup->set(1, watched(folder, "setup", setup->at(1)));
        auto fixtures = (*config)["fixtures"].asTable();
        for (int v = 2; v <= 7; ++v) fixtures->set(v, watched(folder, std::to_string(v), fixtures->get(v)));
    }

    // A player of data version `version`: the documents a first start writes, made to look as the
    // single-pet versions left them (their level record, wallet, pet file and statuses are the same
    // files; only the pet-slot record is new), with a level and wallet of its own and an old copy of
    // the product database.
    fs::path oldPlayer(const fs::path& template_, int version, double level) {
        const fs::path folder = test::freshFolder("v" + std::to_string(version) + "-level" +
                                                  std::to_string(static_cast<int>(level)));
        fs::copy(template_, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        auto settings = readDocument(folder / "VXSettingsFile.json");
        EXPECT_TRUE(settings);
        settings->set("VXVersionNumber", version);
        settings->set("kCharacterManagerSaveKey", Value());
        auto levelRecord = settings->get("playerLevelManager").asTable();
        levelRecord->set("currentLevel", level);
        levelRecord->set("currentExperience", 7);
        EXPECT_TRUE(writeDocument(folder / "VXSettingsFile.json", settings));

        auto wallet = readDocument(folder / "VXCreditsFile.json");
        EXPECT_TRUE(wallet);
        wallet->set("kCreditFood", 33);
        wallet->set("kCreditEnergy", 44);
        wallet->set("kCreditLove", 12.5);
        EXPECT_TRUE(writeDocument(folder / "VXCreditsFile.json", wallet));

        auto data = readDocument(folder / "ApplicationData.json");
        if (!data) data = Table::make();
        data->set(
            "statuses",
            Table::record({{"kStatusHungry", Table::record({{"isActive", true}, {"initialTime", 100}})}}));
        EXPECT_TRUE(writeDocument(folder / "ApplicationData.json", data));
        return folder;
    }

    platform::RuntimeOptions options_;
    std::vector<Step> steps;
};

TEST_F(DataMigrationTest, EveryOlderVersionIsBroughtToSevenStepByStepAndKeepsThePlayersData) {
    // A first install: only the set-up copy runs, and version 7 is stored.
    const fs::path fresh = test::freshFolder("first-install");
    startGame(fresh, true);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps[0].name, "setup");
    EXPECT_TRUE(steps[0].storedBefore.isNil());
    EXPECT_EQ(steps[0].result, Value(true));
    EXPECT_TRUE(steps[0].copiedDatabase);
    EXPECT_EQ(vxlibrary::VXVersion::getVersion(), Value(7));
    auto firstSettings = readDocument(fresh / "VXSettingsFile.json");
    ASSERT_TRUE(firstSettings && firstSettings->get("playerLevelManager").isTable());
    runtime_.reset();

    // Every older version at level 50, which ends one point short of 51; levels 49 and 51 keep
    // their experience.
    struct Case {
        int version;
        double level;
        bool startAgain;
    } cases[] = {{1, 50, true},  {2, 50, false}, {3, 50, false}, {4, 50, false},
                 {5, 50, false}, {6, 50, false}, {6, 49, false}, {6, 51, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE("from version " + std::to_string(c.version) + " at level " +
                     std::to_string(static_cast<int>(c.level)));
        const fs::path folder = oldPlayer(fresh, c.version, c.level);
        startGame(folder);

        // Each fixture from version + 1 to 7 once, in order, each finding the version before it
        // stored; every one of them leaves the shipped database in data.db, and only the last writes
        // the pet slots.
        ASSERT_EQ(steps.size(), static_cast<std::size_t>(7 - c.version));
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const int to = c.version + 1 + static_cast<int>(i);
            EXPECT_EQ(steps[i].name, std::to_string(to));
            EXPECT_EQ(steps[i].storedBefore, Value(to - 1));
            EXPECT_EQ(steps[i].result, Value(true));
            EXPECT_TRUE(steps[i].copiedDatabase) << "step " << to;
            EXPECT_EQ(steps[i].slotsAfter != nullptr, to == 7) << "step " << to;
        }
        EXPECT_EQ(vxlibrary::VXVersion::getVersion(), Value(7));

        // The slot record as the last step wrote it: slot 1 from the wallet and the old statuses.
        auto slots = steps.back().slotsAfter;
        ASSERT_TRUE(slots);
        EXPECT_EQ((*slots)["currentSlot"], Value(1));
        EXPECT_EQ((*slots)["highestLevel"], Value(1));
        EXPECT_TRUE((*slots)["usedSlots"].asTable()->empty());
        ASSERT_EQ((*slots)["slots"].asTable()->length(), 1u);
        auto slot = (*slots)["slots"].asTable()->at(1).asTable();
        EXPECT_EQ((*slot)["wasLoaded"], Value(true));
        auto credits = (*slot)["credits"].asTable();
        EXPECT_EQ((*credits)["kCreditFood"], Value(33));
        EXPECT_EQ((*credits)["kCreditEnergy"], Value(44));
        EXPECT_EQ((*credits)["kCreditLove"], Value(12.5));
        auto hungry = (*(*slot)["statuses"].asTable())["kStatusHungry"].tableOr();
        ASSERT_TRUE(hungry);
        EXPECT_EQ((*hungry)["initialTime"], Value(100));

        // The level record keeps its name and, but at 50, its experience.
        auto settings = readDocument(folder / "VXSettingsFile.json");
        ASSERT_TRUE(settings);
        auto levelRecord = settings->get("playerLevelManager").tableOr();
        ASSERT_TRUE(levelRecord);
        if (c.level == 50) {
            const double for51 = (*(*levelRecord)["experienceForLevel"].asTable())["51"].asNumber();
            EXPECT_EQ((*levelRecord)["currentExperience"], Value(for51 - 1));
        } else {
            EXPECT_EQ((*levelRecord)["currentExperience"], Value(7));
        }

        if (c.startAgain) {
            // The game comes up on the migrated documents, and the next start finds version 7:
            // nothing runs.
            startGame(folder, true);
            EXPECT_TRUE(steps.empty());
            EXPECT_EQ(vxlibrary::VXVersion::getVersion(), Value(7));
        }
        runtime_.reset();
        if (!HasFailure()) fs::remove_all(folder);
    }
    if (!HasFailure()) fs::remove_all(fresh);
}

}  // namespace
