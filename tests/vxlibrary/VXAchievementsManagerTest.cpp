// The achievements manager: the six comparisons, cumulative and persistent conditions, step gating,
// the buffer, levels, reset, percentages, the order of analytics and "achievements" events, and what
// survives a restart.

#include "vxlibrary/VXAchievementsManager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/SheetDescriptor.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/support/AchievementsFixture.hpp"

namespace {

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::VXAchievementsManager;
using Lines = std::vector<std::string>;

// The cumulative and persists flags are written even when false, while evalFunc is left out when
// null so that the manager's default comparison is used.
TableRef condition(Value value, const char* evalFunc = nullptr, bool cumulative = false,
                   bool persists = false) {
    auto c = Table::record({{"value", value}, {"cumulative", cumulative}, {"persists", persists}});
    if (evalFunc) c->set("evalFunc", evalFunc);
    return c;
}

// A null argument leaves its key out altogether, which differs from an empty table: the percentage
// test gets 100 for an achievement with neither key and 0 for one with an empty step list.
TableRef achievement(const char* id, double level, TableRef conditions, TableRef steps = nullptr) {
    auto a = Table::record({{"achievementID", id}, {"level", level}});
    if (conditions) a->set("conditions", conditions);
    if (steps) a->set("sequentialConditions", steps);
    return a;
}

TableRef event(Value value) {
    return Table::record({{"value", value}});
}

// Positions passed to the helpers are 1-based places in the configured list. Progress lives in
// records apart from the configuration, so both helpers go through the manager with the
// achievement's own table.
class VXAchievementsManagerTest : public test::AchievementsFixture {
  protected:
    // Publishes the configuration and (re)starts the manager on it.
    std::shared_ptr<VXAchievementsManager> configure(TableRef list, Value bufferSize = 10) {
        // Publishing comes first because starting reads the configuration. init() follows load()
        // so that a second configure() within one test starts on the newly published list.
        vxlibrary::publish("configVXAchievementsManager",
                           Table::record({{"achievementsBufferSize", bufferSize}, {"achievements", list}}));
        auto manager = VXAchievementsManager::load();
        manager->init();
        return manager;
    }
    bool completed(const std::shared_ptr<VXAchievementsManager>& m, std::int64_t position) {
        return (*m->progressOf(m->achievements()->at(position).asTable()))["completed"].truthy();
    }
    double percent(const std::shared_ptr<VXAchievementsManager>& m, std::int64_t position) {
        return m->getAchievementCompletePercent(m->achievements()->at(position).asTable());
    }
};

TEST_F(VXAchievementsManagerTest, EachComparisonCompletesOnItsOwnValuesAndAnUnknownOneNever) {
    struct Case {
        const char* evalFunc;
        double value;
        bool met;
    };
    // The target is 5 throughout. Each known comparison gets one value that meets it and one that
    // does not; "evalSimilar" is not known and must fail even on the equal value.
    const Case cases[] = {
        {"evalEqual", 5, true},          {"evalEqual", 4, false},          {"evalNotEqual", 4, true},
        {"evalNotEqual", 5, false},      {"evalGreater", 6, true},         {"evalGreater", 5, false},
        {"evalGreaterOrEqual", 5, true}, {"evalGreaterOrEqual", 4, false}, {"evalLower", 4, true},
        {"evalLower", 5, false},         {"evalLowerOrEqual", 5, true},    {"evalLowerOrEqual", 6, false},
        {"evalSimilar", 5, false}};
    platform::log::Capture log;
    for (const auto& c : cases) {
        auto m =
            configure(Table::list({achievement("a", 0, Table::record({{"x", condition(5, c.evalFunc)}}))}));
        m->postEvent("x", event(c.value));
        EXPECT_EQ(completed(m, 1), c.met) << c.evalFunc << " " << c.value;
        // Every round reuses the id "a", so its completion has to be wiped before the next
        // comparison is tried.
        m->reset();
    }
    // The default comparison is "at least".
    auto m = configure(Table::list({achievement("a", 0, Table::record({{"x", condition(5)}}))}));
    m->postEvent("x", event(5));
    EXPECT_TRUE(completed(m, 1));
    // Warned about once; the first start also says that there was no document yet.
    Lines warnings;
    // The capture covers the whole test and also catches lines of other classes, so only the
    // manager's own are kept.
    for (const auto& line : log.lines())
        if (line.find("VXAchievementsManager :") != std::string::npos) warnings.push_back(line);
    EXPECT_EQ(warnings,
              (Lines{"WARNING : VXAchievementsManager : postEvent - unknown evalFunc evalSimilar; the "
                     "condition is never met"}));
}

TEST_F(VXAchievementsManagerTest, ACumulativeConditionAddsTheValuesAndItsPercentageFollows) {
    auto m =
        configure(Table::list({achievement("sum", 0, Table::record({{"x", condition(10, nullptr, true)}}))}));
    std::vector<double> seen;
    // The running sum is 3, 6, 10 against a target of 10, giving 30, 60 and 100 percent. The last
    // value reaches the target exactly, which is enough for the default comparison.
    for (double v : {3, 3, 4}) {
        m->postEvent("x", event(v));
        seen.push_back(percent(m, 1));
    }
    EXPECT_EQ(seen, (std::vector<double>{30, 60, 100}));
    EXPECT_TRUE(completed(m, 1));
}

TEST_F(VXAchievementsManagerTest, TwoConditionsNeedTheirLatestResultsAndOneEventCanCompleteSeveral) {
    // Recording has to start before the manager does, so that the analytics of opening the
    // achievements are in the log.
    record();
    auto m = configure(Table::list({
        achievement("both", 0, Table::record({{"x", condition(5)}, {"y", condition(1)}})),
        achievement("x1", 0, Table::record({{"x", condition(1)}})),
        achievement("x2", 0, Table::record({{"x", condition(2)}})),
        achievement("other", 0, Table::record({{"z", condition(1)}})),
    }));
    m->updateCurrentAchievements();
    EXPECT_EQ(takeLog(), (Lines{"analytics objectiveOpen-both", "analytics objectiveOpen-x1",
                                "analytics objectiveOpen-x2", "analytics objectiveOpen-other"}));
    // 6 meets all three conditions on "x" (targets 5, 1 and 2), but "both" still lacks its "y" and
    // is not announced.
    m->postEvent("x", event(6));
    // Completions are logged, then announced in one event listing them in index order.
    EXPECT_EQ(takeLog(), (Lines{"analytics objectiveComplete-x1", "analytics objectiveComplete-x2",
                                "event completed x1 x2"}));
    m->postEvent("x", event(1));  // clears "both"'s x again: not cumulative, not yet completed
    // "y" is now met, but the last "x" was 1, below 5. Had the earlier 6 been remembered, "both"
    // would complete here.
    m->postEvent("y", event(1));
    EXPECT_FALSE(completed(m, 1));
    EXPECT_TRUE(takeLog().empty());
    // With "y" still met from before, a sufficient "x" finishes "both". "x1" and "x2" also receive
    // this event but are completed already, so neither is logged again.
    m->postEvent("x", event(5));
    EXPECT_EQ(takeLog(), (Lines{"analytics objectiveComplete-both", "event completed both"}));
    // An event that no condition names changes nothing and announces nothing.
    m->postEvent("nobody", event(1));
    EXPECT_TRUE(takeLog().empty());
    EXPECT_EQ(m->getCurrentCompletedAchievements()->length(), 3u);
    EXPECT_EQ(m->getCurrentAchievements().achievements->length(), 4u);  // completed ones stay until a rebuild
    m->updateCurrentAchievements();
    // The rebuild drops the three completed ones and leaves "other".
    EXPECT_EQ(m->getCurrentAchievements().achievements->length(), 1u);
    EXPECT_TRUE(takeLog().empty());  // opened once ever
}

TEST_F(VXAchievementsManagerTest, StepsAreGatedInOrderAndLaterStepsForgetWhatDoesNotPersist) {
    // Step 2 needs a single score of 50 and a bonus sum of 10; step 3 sums the same "bonus" event
    // on its own. This shows whether one event can count in two steps at once.
    auto steps =
        Table::list({Table::record({{"tap", condition(2, nullptr, true)}}),
                     Table::record({{"score", condition(50)}, {"bonus", condition(10, nullptr, true)}}),
                     Table::record({{"bonus", condition(3, nullptr, true, true)}})});
    auto m = configure(Table::list({achievement("steps", 0, nullptr, steps)}));
    // Progress of steps mirrors the configuration: a list with one table per step, holding one
    // record per condition name. It is fetched anew on each call, so it shows the state after the
    // latest event.
    auto progress = [&](std::int64_t step, const char* name) {
        auto list = (*m->progressOf(m->achievements()->at(1).asTable()))["sequentialConditions"].asTable();
        return list->at(step).asTable()->get(name).asTable();
    };
    auto accumulated = [&](std::int64_t step, const char* name) {
        // The sum may be absent until a condition has taken its first value; that reads as 0.
        return (*progress(step, name))["accumulatedValue"].numberOr(0);
    };
    // Step 1 is not finished: later steps take nothing.
    m->postEvent("score", event(60));
    m->postEvent("bonus", event(2));
    EXPECT_FALSE((*progress(2, "score"))["completed"].truthy());
    EXPECT_EQ(accumulated(2, "bonus"), 0);
    EXPECT_EQ(accumulated(3, "bonus"), 0);
    // A single event worth 2 finishes step 1, and step 2 starts taking values.
    m->postEvent("tap", event(2));
    m->postEvent("score", event(60));
    m->postEvent("bonus", event(4));
    EXPECT_TRUE((*progress(2, "score"))["completed"].truthy());
    EXPECT_EQ(accumulated(2, "bonus"), 4);
    // Step 1 counts 100, step 2 the mean of score (100) and bonus (40), which is 70, and step 3
    // counts 0. The steps weigh the same, so the result is about 56.7.
    EXPECT_DOUBLE_EQ(percent(m, 1), (100 + 70 + 0) / 3.0);
    // A finished step can be unfinished again; while it is, step 3 takes nothing.
    m->postEvent("score", event(10));
    m->postEvent("bonus", event(6));
    EXPECT_TRUE((*progress(2, "bonus"))["completed"].truthy());
    EXPECT_EQ(accumulated(3, "bonus"), 0);
    EXPECT_FALSE(completed(m, 1));
    // Step 2 is whole again, so this bonus of 3 counts in step 3, meets its target and completes
    // the achievement.
    m->postEvent("score", event(50));
    m->postEvent("bonus", event(3));
    EXPECT_TRUE(completed(m, 1));
}

TEST_F(VXAchievementsManagerTest, TheBufferHoldsTheLevelsUnfinishedAchievementsUpToItsSize) {
    // A function rather than a shared table, so that each configure() gets fresh records.
    auto list = [] {
        return Table::list({achievement("a", 0, Table::record({{"x", condition(1)}})),
                            achievement("b", 0, Table::record({{"x", condition(1)}})),
                            achievement("c", 1, Table::record({{"x", condition(1)}}))});
    };
    struct Case {
        Value size;
        std::size_t held;
    };
    // Size 0 still holds one achievement, while a missing size holds none. Size 10 holds two, not
    // three, because "c" belongs to level 1.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 2}, Case{10, 2}, Case{Value(), 0}}) {
        auto m = configure(list(), c.size);
        EXPECT_EQ(m->getCurrentAchievements().achievements->length(), c.held) << c.size.toString();
        m->postEvent("x", event(1));
        // All three conditions would accept this event, so the count shows that only the held
        // achievements receive it.
        EXPECT_EQ(m->getCurrentCompletedAchievements()->length(), c.held);
        m->reset();
    }
    // Completed achievements make room at the next rebuild.
    auto m = configure(list(), 1);
    // With room for one, only "a" was open; "b" ignored this event and comes in at the rebuild.
    m->postEvent("x", event(1));
    m->updateCurrentAchievements();
    auto current = m->getCurrentAchievements();
    ASSERT_EQ(current.achievements->length(), 1u);
    EXPECT_EQ((*current.achievements->at(1).asTable())["achievementID"], Value("b"));
    // The index from event name to achievements is rebuilt with the list; an entry left over from
    // "a" would make this 2.
    EXPECT_EQ((*current.index)["x"].asTable()->length(), 1u);
}

TEST_F(VXAchievementsManagerTest, ALevelEndsWhenAllItsAchievementsAreCompleted) {
    record();
    auto m = configure(Table::list({achievement("a", 0, Table::record({{"x", condition(1)}})),
                                    achievement("b", 0, Table::record({{"y", condition(1)}})),
                                    achievement("c", 1, Table::record({{"x", condition(1)}}))}));
    // The level is also kept in the settings, where a fresh start writes 0.
    EXPECT_EQ(vxlibrary::VXSettingsFile::current()->read(vxlibrary::kCurrentLevelKey), Value(0));
    m->postEvent("x", event(1));
    // "b" is still open, so the level must not change.
    m->updateLevel();
    EXPECT_EQ(m->getCurrentLevel(), 0);
    m->postEvent("y", event(1));
    (void)takeLog();
    // The completions were cleared from the log just before, so the level change must be the only
    // thing announced. Completing the last achievement does not raise the level by itself; this
    // call does.
    m->updateLevel();
    EXPECT_EQ(takeLog(), (Lines{"event levelup"}));
    EXPECT_EQ(m->getCurrentLevel(), 1);
    // Brings in "c", which belongs to the level just reached, so that the next event can complete
    // it.
    m->updateCurrentAchievements();
    m->postEvent("x", event(1));
    m->updateLevel();
    EXPECT_EQ(m->getCurrentLevel(), 2);
    (void)takeLog();
    m->updateLevel();  // level 2 has none: it is never left
    EXPECT_EQ(m->getCurrentLevel(), 2);
    EXPECT_TRUE(takeLog().empty());
    // A nil level is ignored and the current one stays; a value that is not a number throws.
    m->setCurrentLevel(Value());
    EXPECT_EQ(m->getCurrentLevel(), 2);
    EXPECT_THROW(m->setCurrentLevel("one"), platform::LibraryError);
}

TEST_F(VXAchievementsManagerTest, ARestartKeepsCompletionsAndPersistentProgressAndClearsTheRest) {
    auto list = [] {
        return Table::list(
            {achievement("once", 0, Table::record({{"x", condition(1)}})),
             achievement("kept", 0, Table::record({{"x", condition(10, nullptr, true, true)}})),
             achievement("lost", 0, Table::record({{"x", condition(10, nullptr, true)}}))});
    };
    auto m = configure(list());
    // One event of 3 does two things: it completes "once", which triggers the write, and brings
    // "kept" and "lost" to 3 of 10.
    m->postEvent("x", event(3));
    // The completion was written at once, with the progress of that moment.
    auto stored = document(VXAchievementsManager::kFileName);
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored->at(1).asTable())["completed"], Value(true));
    // The sums are now 6, but nothing completes, so this progress exists only in memory until the
    // suspend event below has it saved.
    m->postEvent("x", event(3));
    EXPECT_EQ(percent(m, 2), 60);
    rt().events().dispatchEvent(Table::record({{"name", "system"}, {"type", platform::kApplicationSuspend}}));
    restart();
    m = configure(list());
    EXPECT_TRUE(completed(m, 1));
    // 60 rather than 30 shows that the save on suspend, not the earlier one on completion, is what
    // was read back.
    EXPECT_EQ(percent(m, 2), 60);
    EXPECT_EQ(m->getPersistAchievementCompletePercent(m->achievements()->at(2).asTable()), 60);
    // "lost" had the same sum as "kept" before the restart; only the persists flag separates 0
    // from 60.
    EXPECT_EQ(percent(m, 3), 0);
    EXPECT_EQ(m->getPersistAchievementCompletePercent(m->achievements()->at(3).asTable()), 0);
}

TEST_F(VXAchievementsManagerTest, IdsOtherThanPositionsKeepTheirProgressAcrossAWriteAndARead) {
    // Neither 10 nor "named" is a position in this two-entry list. Progress is found by id, so a
    // number and a string must both come back from the document as the keys they were.
    auto list = [] {
        auto a = achievement("ten", 0, Table::record({{"x", condition(10, nullptr, true, true)}}));
        a->set("id", 10);
        auto b = achievement("named", 0, Table::record({{"x", condition(10, nullptr, true, true)}}));
        b->set("id", "named");
        return Table::list({a, b});
    };
    auto m = configure(list());
    m->postEvent("x", event(4));
    // 4 of 10 completes nothing, so no write has happened by itself.
    ASSERT_TRUE(m->save());
    restart();
    m = configure(list());
    EXPECT_EQ(percent(m, 1), 40);
    EXPECT_EQ(percent(m, 2), 40);
    // The restored 4 plus 6 reaches 10. A sum that began again at 0 would stop at 60 percent.
    m->postEvent("x", event(6));
    EXPECT_TRUE(completed(m, 1));
}

TEST_F(VXAchievementsManagerTest, ResetForgetsEverythingAndGoesBackToLevelZero) {
    auto m = configure(
        Table::list({achievement("a", 0, Table::record({{"x", condition(1)}})),
                     achievement("b", 1, Table::record({{"x", condition(5, nullptr, true, true)}}))}));
    // Sets up everything a reset has to undo: a completion, a raised level and, after the rebuild,
    // a persistent sum of 2 out of 5.
    m->postEvent("x", event(1));
    m->updateLevel();
    m->updateCurrentAchievements();
    m->postEvent("x", event(2));
    m->reset();
    EXPECT_EQ(m->getCurrentLevel(), 0);
    EXPECT_EQ(vxlibrary::VXSettingsFile::current()->read(vxlibrary::kCurrentLevelKey), Value(0));
    auto stored = document(VXAchievementsManager::kFileName);
    ASSERT_TRUE(stored);
    // The stored document ends up empty, while memory already holds a fresh record for each of the
    // two achievements.
    EXPECT_TRUE(stored->empty());
    EXPECT_EQ(m->progress()->length(), 2u);
    EXPECT_FALSE(completed(m, 1));
    // The persists flag protects progress across a restart, not across a reset.
    EXPECT_EQ(percent(m, 2), 0);
}

TEST_F(VXAchievementsManagerTest, PercentagesOfEmptyAndOddConfigurationsAreNumbers) {
    auto empty = Table::make();
    // A target of 0 would mean dividing by zero, and "ten" is no number; both give 0.
    EXPECT_EQ(VXAchievementsManager::getConditionCompletePercent(condition(0), empty), 0);
    EXPECT_EQ(VXAchievementsManager::getConditionCompletePercent(condition("ten"), empty), 0);
    EXPECT_EQ(VXAchievementsManager::getConditionCompletePercent(condition(4),
                                                                 Table::record({{"accumulatedValue", 6}})),
              150);  // not capped
    EXPECT_EQ(VXAchievementsManager::getConditionsCompletePercent(empty, empty), 0);
    EXPECT_EQ(VXAchievementsManager::getSequentialConditionsCompletePercent(empty, empty), 0);
    // "a" counts 100 by its completed flag alone, without a stored sum; "b" has no progress record
    // and counts 0. The mean is 50.
    EXPECT_EQ(VXAchievementsManager::getConditionsCompletePercent(
                  Table::record({{"a", condition(2)}, {"b", condition(2)}}),
                  Table::record({{"a", Table::record({{"completed", true}})}})),
              50);

    record();
    auto m = configure(
        Table::list({achievement("bare", 0, nullptr), achievement("noSteps", 0, nullptr, Table::make())}));
    // With nothing required, "bare" reads as 100 percent, yet no event can complete it. An empty
    // step list reads as 0, where averaging over no steps would give NaN.
    EXPECT_EQ(percent(m, 1), 100);
    EXPECT_EQ(percent(m, 2), 0);
    EXPECT_FALSE(std::isnan(m->getPersistAchievementCompletePercent(m->achievements()->at(2).asTable())));
    m->postEvent("x", event(1));
    EXPECT_FALSE(completed(m, 1));  // indexed under no name
    (void)takeLog();
    // Forcing is the way to complete an achievement without conditions; it takes the same route as
    // an earned one, analytics first and then the event.
    m->forceCompleteAchievement(m->achievements()->at(1).asTable());
    EXPECT_EQ(takeLog(), (Lines{"analytics objectiveComplete-bare", "event completed bare"}));
    EXPECT_TRUE(completed(m, 1));
}

TEST_F(VXAchievementsManagerTest, WithoutItsConfigurationEveryOperationWorksOnAnEmptyList) {
    // Publishing nil stands for a missing configuration. The manager must then warn once and carry
    // on with an empty list instead of throwing.
    vxlibrary::publish("configVXAchievementsManager", Value());
    platform::log::Capture log;
    auto m = VXAchievementsManager::load();
    EXPECT_EQ(log.lines(),
              (Lines{"WARNING : VXAchievementsManager : init - configVXAchievementsManager not found!"}));
    m->postEvent("x", event(1));
    m->updateLevel();
    m->reset();
    EXPECT_EQ(m->getCurrentAchievements().achievements->length(), 0u);
    EXPECT_EQ(m->getAchievementsForLevel(0)->length(), 0u);
    EXPECT_EQ(m->getCurrentLevel(), 0);
    // With no display around to take over the banners, the service is left to show its own.
    EXPECT_TRUE(m->showBanner());
}

}  // namespace

namespace {

// The gallery's samples: two levels using every kind of condition, each achievementID a key of the
// sample network table, each banner image a built frame.
TEST_F(VXAchievementsManagerTest, TheSamplesUseEveryConditionKindAndNameBuiltFramesAndNetworkKeys) {
    TableRef sample = vxlibrary::require("assets.Data.Samples.SampleAchievements").asTable();
    TableRef network = vxlibrary::require("assets.Data.Samples.SampleGameNetwork").asTable();
    TableRef keys = (*network)["achievements"].asTable();
    // Sets, because only the presence of each kind and level matters, not how often the samples
    // use it.
    std::set<std::string> kinds;
    std::set<double> levels;
    auto note = [&](const TableRef& conditions) {
        conditions->forEach([&](const Value&, const Value& c) {
            TableRef condition = c.asTable();
            // A condition without evalFunc is counted under the default comparison, as the manager
            // evaluates it. Inside this lambda `condition` is the table at hand and hides the
            // helper function of that name.
            kinds.insert((*condition)["evalFunc"].stringOr("evalGreaterOrEqual"));
            if ((*condition)["cumulative"].truthy()) kinds.insert("cumulative");
            if ((*condition)["persists"].truthy()) kinds.insert("persists");
        });
    };
    for (const Value& entry : (*sample)["achievements"].asTable()->listPart()) {
        TableRef a = entry.asTable();
        levels.insert((*a)["level"].numberOr(0));
        EXPECT_TRUE(keys->has((*a)["achievementID"])) << (*a)["achievementID"].toString();
        // Either form may be absent, in which case tableOr() gives null and the branch is skipped;
        // an achievement with both has both examined.
        if (TableRef conditions = (*a)["conditions"].tableOr()) note(conditions);
        if (TableRef steps = (*a)["sequentialConditions"].tableOr()) {
            kinds.insert("steps");
            for (const Value& step : steps->listPart()) note(step.asTable());
        }
        TableRef image = (*(*a)["info"].asTable())["image"].asTable();
        // A banner image needs three things to agree: a descriptor that loads, a frame of that
        // name within it, and an image file among the resources.
        auto sheet = platform::loadSheetDescriptor((*image)["sheetInfo"].stringOr(""));
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(sheet->getFrameIndex((*image)["name"].stringOr(""))) << (*image)["name"].toString();
        EXPECT_TRUE(rt().files().pathFor((*image)["imageSheet"].stringOr(""), platform::Folder::Resource));
    }
    EXPECT_EQ(levels, (std::set<double>{0, 1}));
    // The comparison is exact, so a kind dropped from the samples fails here, and so does a
    // misspelt evalFunc, which would appear as an extra entry.
    EXPECT_EQ(kinds,
              (std::set<std::string>{"evalEqual", "evalNotEqual", "evalGreater", "evalGreaterOrEqual",
                                     "evalLower", "evalLowerOrEqual", "cumulative", "persists", "steps"}));
}

}  // namespace
