/*
 * Drives the level manager through experience and level changes, then reads back its state, the
 * "playerLevel" events and the settings document on disk. Experience is a running total, and each
 * level has a threshold total that is cached in the stored record and extended by the span the
 * progression rule gives. The settings must be published and loaded before a manager is created,
 * because create() takes up or makes its record there. Events gather in events_ until takeEvents()
 * empties it, so a check after that call covers only what has happened since.
 */
#include "vxlibrary/VXPlayerLevelManager.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/support/StoredStateFixture.hpp"

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXPlayerLevelManager;
using vxlibrary::VXSettingsFile;

class VXPlayerLevelManagerTest : public test::StoredStateFixture {
  protected:
    void SetUp() override {
        StoredStateFixture::SetUp();
        // The defaults go out before the settings file is loaded, and both come before any manager
        // is created. The test of a later run goes through the same two steps again after
        // restart().
        publishSettingsDefaults();
        VXSettingsFile::load();
        VXPlayerLevelManager::load();
        listen("playerLevel");
    }
    // The care configuration's shape: levels 1 to maxLevel, first level-up at 30, tabled spans.
    static TableRef tabled(double maxLevel = 60) {
        auto table = Table::make();
        const double entries[] = {50, 200, 400, 500, 500, 550, 550, 600, 600};
        // entries[0] belongs to level 2, hence l - 2. The table ends at level 10 with 600, and
        // each entry is the span from the level before, not a total.
        for (int l = 2; l <= 10; ++l) table->set(l, entries[l - 2]);
        return Table::record({{"key", "playerLevelManager"},
                              {"initialLevel", 1},
                              {"minLevel", 1},
                              {"maxLevel", maxLevel},
                              {"initialExperience", 0},
                              {"initialExperienceToLevelUp", 30},
                              {"experienceProgression",
                               Table::record({{"type", vxlibrary::kTabledProgression},
                                              {"params", Table::record({{"progressionTable", table}})}})}});
    }
    // "phase level experience delta increase" of each event since the last call.
    std::vector<std::string> takeEvents() {
        std::vector<std::string> out;
        for (const auto& e : events_) {
            std::string s = (*e)["phase"].toString() + " " + (*e)["currentLevel"].toString() + " " +
                            (*e)["currentExperience"].toString() + " " +
                            (*e)["currentExperienceDelta"].toString();
            // Only this phase carries increasedExperience, so the suffix is left off for level
            // increases.
            if ((*e)["phase"] == Value("experienceIncrease"))
                s += " +" + (*e)["increasedExperience"].toString();
            out.push_back(s);
        }
        events_.clear();
        return out;
    }
    using Events = std::vector<std::string>;
};

TEST_F(VXPlayerLevelManagerTest, NewRecordIsMadeStoredAndShared) {
    auto m = VXPlayerLevelManager::create(tabled());
    auto record = VXSettingsFile::current()->read("playerLevelManager").asTable();
    // The manager works on the settings file's own record, so what it changes there is what the
    // file's next write stores.
    EXPECT_EQ(m->savedInfo(), record);
    EXPECT_EQ((*record)["currentLevel"], Value(1));
    EXPECT_EQ((*record)["currentExperience"], Value(0));
    EXPECT_EQ((*record)["currentExperienceDelta"], Value(0));
    EXPECT_EQ((*record)["experienceDeltaToLevelUp"], Value(30));
    // The cache starts with the two totals known without the rule: level 1 at the initial 0 and
    // level 2 at 0 + 30. Its keys are the level numbers as strings.
    auto cache = (*record)["experienceForLevel"].asTable();
    EXPECT_EQ(cache->size(), 2u);
    EXPECT_EQ((*cache)["1"], Value(0));
    EXPECT_EQ((*cache)["2"], Value(30));
    EXPECT_EQ((*record)["maxLevel"], Value(60));  // on the record; on disk with its next write
    auto onDisk = document(VXSettingsFile::kFileName)->get(Value("playerLevelManager")).asTable();
    EXPECT_EQ((*onDisk)["currentLevel"], Value(1));
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(VXPlayerLevelManagerTest, DefaultsCompleteTheParametersDeeply) {
    auto params =
        Table::record({{"key", "deep"},
                       {"experienceProgression", Table::record({{"type", vxlibrary::kLinearProgression}})}});
    // create() fills the gaps in the caller's own table, nested tables included, which is why the
    // checks read params afterwards. The given type stays, and the missing params table arrives
    // with its base of 1.32.
    auto m = VXPlayerLevelManager::create(params);
    auto progression = (*params)["experienceProgression"].asTable();
    EXPECT_EQ((*progression)["type"], Value(vxlibrary::kLinearProgression));
    EXPECT_EQ((*(*progression)["params"].asTable())["base"], Value(1.32));
    EXPECT_EQ((*params)["initialExperienceToLevelUp"], Value(1500));
    EXPECT_EQ((*params)["minLevel"], Value(0));
    // Unbounded: nothing stored, since JSON holds no infinity.
    EXPECT_FALSE(m->savedInfo()->has("maxLevel"));
    EXPECT_FALSE(m->isMaxed());
    // Each rule name is also published as a global whose value is the name itself.
    for (const char* rule :
         {"kGeometricProgression", "kLinearProgression", "kConstantProgression", "kTabledProgression"})
        EXPECT_EQ(vxlibrary::global(rule), Value(rule));
    // With no parameters at all the key falls back to the class name, and the first level-up to
    // the same 1500.
    auto plain = VXPlayerLevelManager::create();
    EXPECT_EQ(plain->key(), "VXPlayerLevelManager");
    EXPECT_EQ(plain->getExperienceToLevelUp(), 1500);
}

TEST_F(VXPlayerLevelManagerTest, TabledRuleKeepsTheSeededSecondLevel) {
    auto m = VXPlayerLevelManager::create(tabled());
    std::vector<double> totals;
    for (int i = 0; i < 10; ++i) {
        // Read before the level rises, so the first total is the threshold of level 2 and the
        // tenth that of level 11. Each adds its span to the one before: 30 + 200 = 230, 230 + 400
        // = 630, and at the end 3930 + 600 = 4530.
        totals.push_back(m->getExperienceToLevelUp());
        m->increaseLevel();
    }
    // Level 2 is the seeded 30, not its entry of 50; level 11 has no entry and repeats the span of 10.
    EXPECT_EQ(totals, (std::vector<double>{30, 230, 630, 1130, 1630, 2180, 2730, 3330, 3930, 4530}));
    EXPECT_EQ(m->getExperienceForLevel(std::nullopt), std::nullopt);
}

TEST_F(VXPlayerLevelManagerTest, RulesComputeTheSpanFromTheFirstLevelsStep) {
    using vxlibrary::kConstantProgression;
    using vxlibrary::kGeometricProgression;
    using vxlibrary::kLinearProgression;
    struct Case {
        const char* type;
        TableRef params;
        std::vector<double> totals;  // levels 2 to 5, asked level by level
    };
    // The first step is 100 in each case and the rule shapes the later spans. Geometric with base
    // 2 gives 200, 400, 800, and a ceiling of 250 cuts these to 200, 250, 250. Linear with base 10
    // gives 110, 120, 130. Constant with base 7 gives 7 each time, whatever the first step was.
    for (const Case& c :
         {Case{kGeometricProgression, Table::record({{"base", 2}}), {100, 300, 700, 1500}},
          Case{kGeometricProgression, Table::record({{"base", 2}, {"ceiling", 250}}), {100, 300, 550, 800}},
          Case{kLinearProgression, Table::record({{"base", 10}}), {100, 210, 330, 460}},
          Case{kConstantProgression, Table::record({{"base", 7}}), {100, 107, 114, 121}}}) {
        SCOPED_TRACE(std::string(c.type) + " " + platform::json::encode(c.params));
        // The key is built from the rule and its parameters so that each case gets a record of its
        // own. With a shared key, a case would continue from the level and cache the one before it
        // had stored.
        auto m = VXPlayerLevelManager::create(Table::record(
            {{"key", c.type + platform::json::encode(c.params)},
             {"initialExperienceToLevelUp", 100},
             {"experienceProgression", Table::record({{"type", c.type}, {"params", c.params}})}}));
        std::vector<double> totals;
        for (int i = 0; i < 4; ++i) {
            totals.push_back(m->getExperienceToLevelUp());
            m->increaseLevel();
        }
        EXPECT_EQ(totals, c.totals);
    }
    // An unknown rule does not disturb create(), because the first two thresholds come from the
    // initial values. The rule is first needed when level 2 is reached and the threshold of level
    // 3 must be worked out, and there it throws.
    auto odd = VXPlayerLevelManager::create(Table::record(
        {{"key", "odd"}, {"experienceProgression", Table::record({{"type", "kNoSuchProgression"}})}}));
    EXPECT_THROW(odd->increaseLevel(), platform::LibraryError);
}

TEST_F(VXPlayerLevelManagerTest, IncreaseAcrossAThresholdRaisesTheLevelThenReportsTheRest) {
    auto m = VXPlayerLevelManager::create(tabled());
    m->increaseExperience(25);
    EXPECT_EQ(takeEvents(), (Events{"experienceIncrease 1 25 25 +25"}));
    // 25 + 10 = 35 crosses the threshold of 30. The level event reports the total exactly at the
    // threshold, and the experience event then reports the remaining 5, not the 10 that was given.
    m->increaseExperience(10);
    EXPECT_EQ(takeEvents(), (Events{"levelIncrease 2 30 0", "experienceIncrease 2 35 5 +5"}));
    // The distance is measured between thresholds, 230 - 30 = 200. It does not shrink with the 5
    // already gained in this level.
    EXPECT_EQ(m->getExperienceDeltaToLevelUp(), 200);
    // 35 + 195 = 230. Reaching the threshold is enough to rise, and the increase still closes with
    // an experience event, here of 0.
    m->increaseExperience(195);  // exactly on the threshold of level 3
    EXPECT_EQ(takeEvents(), (Events{"levelIncrease 3 230 0", "experienceIncrease 3 230 0 +0"}));
    // 230 + 1000 = 1230 passes 630 and 1130 but not 1630, so two levels are gained and 100 is left
    // over.
    m->increaseExperience(1000);  // through levels 4 and 5
    EXPECT_EQ(takeEvents(), (Events{"levelIncrease 4 630 0", "levelIncrease 5 1130 0",
                                    "experienceIncrease 5 1230 100 +100"}));
    auto onDisk = document(VXSettingsFile::kFileName)->get(Value("playerLevelManager")).asTable();
    EXPECT_EQ((*onDisk)["currentLevel"], Value(5));
    EXPECT_EQ((*onDisk)["currentExperience"], Value(1230));
}

TEST_F(VXPlayerLevelManagerTest, EventsCarryTheManagerAndTheThreshold) {
    auto m = VXPlayerLevelManager::create(tabled());
    // One point past the threshold of 30 gives both kinds of event. Both are sent with the level
    // already at 2, so both carry the threshold of level 3, 230, and the distance 200.
    m->increaseExperience(31);
    ASSERT_EQ(events_.size(), 2u);
    for (const auto& e : events_) {
        EXPECT_EQ((*e)["name"], Value("playerLevel"));
        EXPECT_EQ((*e)["target"].asObjectOf<VXPlayerLevelManager>(), m);
        EXPECT_EQ((*e)["experienceToLevelUp"], Value(230));
        EXPECT_EQ((*e)["experienceDeltaToLevelUp"], Value(200));
    }
    EXPECT_FALSE(events_[0]->has("increasedExperience"));
}

TEST_F(VXPlayerLevelManagerTest, NegativeOrAbsentIncreaseDoesNothingAndZeroIsReported) {
    auto m = VXPlayerLevelManager::create(tabled());
    m->increaseExperience(-5);
    m->increaseExperience(std::nullopt);
    m->setCurrentExperience(std::nullopt);
    EXPECT_TRUE(takeEvents().empty());
    // With the file gone, finding it again after the next call proves that even an increase of 0
    // writes the record.
    std::filesystem::remove(documentPath(VXSettingsFile::kFileName));
    m->increaseExperience(0);
    EXPECT_EQ(takeEvents(), (Events{"experienceIncrease 1 0 0 +0"}));
    EXPECT_NE(document(VXSettingsFile::kFileName), nullptr);
}

TEST_F(VXPlayerLevelManagerTest, AtTheMaximumTheDistanceIsTakenOffUntilBelowTheThreshold) {
    auto m = VXPlayerLevelManager::create(
        Table::record({{"key", "max"}, {"maxLevel", 1}, {"initialExperienceToLevelUp", 100}}));
    m->setCurrentExperience(95, 95);
    takeEvents();
    // The threshold is 100 and the distance to it 5. 12 would reach 107, so 5 is taken off twice,
    // which leaves 2 and a total of 97.
    m->increaseExperience(12);
    EXPECT_EQ(takeEvents(), (Events{"experienceIncrease 1 97 97 +2"}));
    EXPECT_TRUE(m->isMaxed());
    // From 97 the distance is 3, and 1e9 + 3 leaves a remainder of 1, giving 98. Taking off 3 at a
    // time would need over 300 million rounds, so the remainder has to be computed directly.
    m->increaseExperience(1e9 + 3);  // one step, however large
    EXPECT_EQ(takeEvents(), (Events{"experienceIncrease 1 98 98 +1"}));
}

TEST_F(VXPlayerLevelManagerTest, AtTheMaximumASpanOfZeroEndsTheIncrease) {
    // Level 3 is the maximum and the table gives level 4 no experience: the threshold is the total
    // the level started at, which no amount can stay below.
    auto params = tabled(3);
    (*(*(*params)["experienceProgression"].asTable())["params"].asTable())["progressionTable"].asTable()->set(
        4, 0);
    auto m = VXPlayerLevelManager::create(params);
    // 30 buys level 2 and 200 more buys level 3. The other 270 is dropped: the distance to the
    // next threshold is 0, and taking off 0 would never bring the total below it.
    m->increaseExperience(500);
    EXPECT_EQ(takeEvents(),
              (Events{"levelIncrease 2 30 0", "levelIncrease 3 230 0", "experienceIncrease 3 230 0 +0"}));
    m->increaseExperience(5);
    EXPECT_EQ(takeEvents(), (Events{"experienceIncrease 3 230 0 +0"}));
    m->increaseExperience(0);
    EXPECT_EQ(takeEvents(), (Events{"experienceIncrease 3 230 0 +0"}));
}

TEST_F(VXPlayerLevelManagerTest, SpansOfZeroBelowAnUnboundedMaximumEndTheIncrease) {
    auto params = tabled(std::numeric_limits<double>::infinity());
    auto table =
        (*(*(*params)["experienceProgression"].asTable())["params"].asTable())["progressionTable"].asTable();
    for (int l = 2; l <= 10; ++l) table->set(l, 0);
    auto m = VXPlayerLevelManager::create(params);
    m->increaseExperience(500);  // returns: one level, not an endless climb
    EXPECT_EQ(m->getLevel(), 2);
    // A zero span still lets one level through for each increase: the first call stopped at level
    // 2, and a single point is enough for level 3.
    m->increaseExperience(1);
    EXPECT_EQ(m->getLevel(), 3);
}

TEST_F(VXPlayerLevelManagerTest, LevelChanges) {
    auto m = VXPlayerLevelManager::create(tabled(5));
    // 6 is above the maximum of 5, 0 is below the minimum of 1, and the last call gives no level.
    // The level is 1 after all three.
    m->setLevel(6);
    m->setLevel(0);
    m->setLevel(std::nullopt);
    EXPECT_EQ(m->getLevel(), 1);
    for (int i = 0; i < 3; ++i) m->increaseLevel();
    m->increaseExperience(3);
    takeEvents();
    // Three level increases led to level 4 with 630, and 3 more points made 633. The total is now
    // set to the threshold 1130 and the delta to 0, so those 3 points are not carried over.
    m->increaseLevel();  // from level 4: exactly the threshold of 5, whatever was held
    EXPECT_EQ(takeEvents(), (Events{"levelIncrease 5 1130 0"}));
    EXPECT_EQ(m->getCurrentExperience(), *m->getExperienceForLevel(5));
    EXPECT_TRUE(m->isMaxed());
    // At the maximum this changes nothing and sends no event. The total is still 1130 below.
    m->increaseLevel();
    m->setLevel(2);
    EXPECT_EQ(m->getLevel(), 2);  // setLevel touches neither experience nor events
    EXPECT_EQ(m->getCurrentExperience(), 1130);
    EXPECT_TRUE(takeEvents().empty());
}

TEST_F(VXPlayerLevelManagerTest, ALaterRunContinuesFromTheStoredRecord) {
    auto m = VXPlayerLevelManager::create(tabled());
    m->increaseExperience(250);
    restart();
    publishSettingsDefaults();
    VXSettingsFile::load();
    listen("playerLevel");
    // The same parameters are passed again, but the stored record takes precedence over their
    // initial level and experience.
    m = VXPlayerLevelManager::create(tabled());
    EXPECT_EQ(m->getLevel(), 3);
    EXPECT_EQ(m->getCurrentExperience(), 250);
    // 250 + 400 = 650 crosses the threshold of level 4 at 630 and leaves 20.
    m->increaseExperience(400);  // on the cache read back from JSON
    EXPECT_EQ(takeEvents(), (Events{"levelIncrease 4 630 0", "experienceIncrease 4 650 20 +20"}));
}

TEST_F(VXPlayerLevelManagerTest, UnusableStoredFieldsTakeTheirFirstStartValuesWithOneWarning) {
    // The level is usable, the experience is text, the cache is a number and the two delta fields
    // are absent. Repair works field by field, so level 4 survives while the experience falls back
    // to 0.
    VXSettingsFile::current()->write(
        "playerLevelManager",
        Table::record({{"currentLevel", 4}, {"currentExperience", "lots"}, {"experienceForLevel", 3}}));
    // The capture has to exist before create(), which is where the warning is printed.
    platform::log::Capture log;
    auto m = VXPlayerLevelManager::create(tabled());
    EXPECT_EQ(log.lines(), (std::vector<std::string>{
                               "WARNING : VXPlayerLevelManager : new - the stored record under "
                               "\"playerLevelManager\" has unusable currentExperience, "
                               "currentExperienceDelta, experienceDeltaToLevelUp, experienceForLevel; "
                               "they take their first-start values"}));
    EXPECT_EQ(m->getLevel(), 4);
    EXPECT_EQ(m->getCurrentExperience(), 0);
    // A stored value that is no record at all starts again, and says so.
    VXSettingsFile::current()->write("playerLevelManager", "level 9");
    log.clear();
    m = VXPlayerLevelManager::create(tabled());
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(m->getLevel(), 1);
    // The creation before this one replaced the text with a proper record, so creating again finds
    // nothing to warn about.
    log.clear();
    (void)VXPlayerLevelManager::create(tabled());
    EXPECT_TRUE(log.lines().empty());
}
