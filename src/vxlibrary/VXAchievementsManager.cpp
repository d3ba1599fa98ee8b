/*
 * Tracks progress on configured achievements, level by level, and announces completions and level
 * changes. The configuration stays in achievements_, while progress_ is a separate document keyed
 * by achievement id that is written to file. postEvent drives the work: an index finds the current
 * achievements that use the event's name, evaluate updates their conditions, and complete marks,
 * saves and announces the finished ones. The current achievements and their index are built on
 * first use and kept until a rebuild, init or reset, so a completion or a new level does not
 * change them by itself.
 */
#include "vxlibrary/VXAchievementsManager.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXTableToFile.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXAchievementsManager";
constexpr const char* kConfig = "configVXAchievementsManager";

// The table under key, made (or made again over a value of another kind) when it is not one.
TableRef tableAt(const TableRef& owner, const Value& key) {
    if (TableRef t = owner->get(key).tableOr()) return t;
    auto made = Table::make();
    // Stored before it is returned, so what callers write into the new table belongs to owner.
    owner->set(key, made);
    return made;
}

// Missing, infinite and NaN values read as 0, so one unusable stored number does not spoil the
// sums built on it.
double numberAt(const TableRef& t, const char* key) {
    const double n = (*t)[key].numberOr(0);
    return std::isfinite(n) ? n : 0;
}

void clearProgress(const TableRef& progress) {
    progress->set("accumulatedValue", 0);
    progress->set("completed", false);
}

// Every condition of a map gets its progress entry; the ones that do not persist start again.
void cleanConditions(const TableRef& conditions, const TableRef& progress) {
    conditions->forEach([&](const Value& name, const Value& condition) {
        // The entry is made before the persists test, so a persistent condition gets one too and
        // keeps what it already holds. A condition that is not a table counts as not persistent.
        TableRef entry = tableAt(progress, name);
        TableRef c = condition.tableOr();
        if (!c || !(*c)["persists"].truthy()) clearProgress(entry);
    });
}

// Goes by the configured conditions, so leftover progress of a removed condition has no effect,
// and a condition without an entry counts as open. An empty map is completed.
bool allCompleted(const TableRef& conditions, const TableRef& progress) {
    bool all = true;
    conditions->forEach([&](const Value& name, const Value&) {
        TableRef entry = progress ? progress->get(name).tableOr() : nullptr;
        if (!entry || !(*entry)["completed"].truthy()) all = false;
    });
    return all;
}

// For an achievementID of "abc" the name becomes "objectiveOpen-abc"; without one it is the bare
// base.
std::string analyticsName(const char* base, const TableRef& achievement) {
    Value id = (*achievement)["achievementID"];
    return id.isNil() ? std::string(base) : std::string(base) + "-" + id.toString();
}

void logEvent(const std::string& name) {
    VXAnalytics::current()->logEvent(name);
}

}  // namespace

std::shared_ptr<VXAchievementsManager> VXAchievementsManager::load() {
    // Returned as it is: a second load does not run init again and so does not reset conditions.
    if (auto existing = global(kGlobal).asObjectOf<VXAchievementsManager>()) return existing;
    std::shared_ptr<VXAchievementsManager> manager(new VXAchievementsManager());
    std::weak_ptr<VXAchievementsManager> weak = manager;
    // Saves when the application is suspended or exits, because ordinary condition progress is not
    // written after each event. The weak reference keeps the listener from holding the manager
    // alive.
    manager->systemEvents_ =
        platform::Runtime::current().events().addEventListener("system", [weak](const TableRef& e) {
            const std::string type = (*e)["type"].stringOr("");
            if (type == platform::kApplicationSuspend || type == platform::kApplicationExit)
                if (auto self = weak.lock()) (void)self->save();
            return false;
        });
    publish("kCurrentLevelKey", kCurrentLevelKey);
    publish(kGlobal, manager);
    manager->init();
    return manager;
}

std::shared_ptr<VXAchievementsManager> VXAchievementsManager::current() {
    return requireGlobalObject<VXAchievementsManager>(kGlobal);
}

bool VXAchievementsManager::configured() const {
    return global(kConfig).isTable();
}

void VXAchievementsManager::loadAchievements() {
    TableRef config = global(kConfig).tableOr();
    achievements_ = Table::make();
    // -1 stands for no size given, which makes getCurrentAchievements return empty tables.
    bufferSize_ = -1;
    if (config) {
        Value list = (*config)["achievements"];
        // The config may hold the list under "achievements" or be the list itself. A value of
        // another kind under that key gives an empty list.
        achievements_ = list.isNil() ? config : list.tableOr(Table::make());
        Value size = (*config)["achievementsBufferSize"];
        // A negative size is raised to 0, which still differs from the -1 of a missing size: -3
        // becomes 0 and allows one achievement.
        if (size.isNumber() && std::isfinite(size.asNumber())) bufferSize_ = std::max(0.0, size.asNumber());
    }
    progress_ = VXTableToFile::read(kFileName);
    if (!progress_) progress_ = Table::make();
    std::int64_t position = 0;
    for (const Value& entry : std::vector<Value>(achievements_->listPart())) {
        // Counts unusable entries too, so an id stays equal to the place in the list: with a bad
        // second entry, the third still gets id 3. As ids key the saved progress, putting an entry
        // ahead of ones without ids changes which progress they find.
        ++position;
        TableRef achievement = entry.tableOr();
        if (!achievement) {
            platform::warn(kModule, "init", "achievement " + std::to_string(position) + " is not a table");
            continue;
        }
        if ((*achievement)["id"].isNil()) achievement->set("id", position);
        (void)progressFor((*achievement)["id"]);
    }
}

// Finds the progress entry of an id or makes an empty one, so callers get a table they can write
// to.
TableRef VXAchievementsManager::progressFor(const Value& id) {
    Value stored = progress_->get(id);
    // A number id other than a list position comes back from the document as its text.
    if (stored.isNil() && id.isNumber()) {
        const Value text(id.toString());
        stored = progress_->get(text);
        if (!stored.isNil()) {
            // Moves the entry from the text key to the number key, so one entry remains. Progress
            // found under "100" for the id 100 is from then on kept under 100.
            progress_->set(text, Value());
            progress_->set(id, stored);
        }
    }
    if (TableRef entry = stored.tableOr()) return entry;
    if (!stored.isNil())
        platform::warn(kModule, "init",
                       "the stored progress of " + id.toString() + " is unusable and starts empty");
    auto made = Table::make();
    progress_->set(id, made);
    return made;
}

TableRef VXAchievementsManager::progressOf(const TableRef& achievement) {
    Value id = (*achievement)["id"];
    // An achievement without an id keeps its progress in its own savedInfo, outside the saved
    // document. Listed achievements get an id in loadAchievements, so this serves tables handed in
    // by a caller, as in forceCompleteAchievement.
    if (id.isNil()) return tableAt(achievement, Value("savedInfo"));
    return progressFor(id);
}

// Starts the conditions that do not persist afresh for a new run. The completed flag of the
// achievement itself is left alone, so a finished achievement stays finished.
void VXAchievementsManager::clean() {
    for (const Value& entry : achievements_->listPart()) {
        TableRef achievement = entry.tableOr();
        if (!achievement) continue;
        TableRef progress = progressOf(achievement);
        if (TableRef conditions = (*achievement)["conditions"].tableOr())
            cleanConditions(conditions, tableAt(progress, Value("conditions")));
        if (TableRef steps = (*achievement)["sequentialConditions"].tableOr()) {
            TableRef stepProgress = tableAt(progress, Value("sequentialConditions"));
            // Steps are numbered from 1, and their progress is kept under the same number, so
            // reordering steps in the configuration also changes which progress they get.
            for (std::size_t i = 1; i <= steps->length(); ++i)
                if (TableRef step = steps->at(static_cast<std::int64_t>(i)).tableOr())
                    cleanConditions(step, tableAt(stepProgress, Value(i)));
        }
    }
}

bool VXAchievementsManager::save() {
    // The file holds progress alone; the current level lives in the settings file.
    return VXTableToFile::write(progress_, kFileName);
}

void VXAchievementsManager::init() {
    if (configured()) {
        // Order matters: clean needs both the list and the stored progress, and the save after it
        // puts the cleaned state in the file. The level is then read for its side effect, which
        // stores level 0 when there is no usable one.
        loadAchievements();
        clean();
        (void)save();
        (void)getCurrentLevel();
    } else {
        platform::warn(kModule, "init", "configVXAchievementsManager not found!");
        // With an empty list and no buffer size, posted events find no achievement and change
        // nothing.
        achievements_ = Table::make();
        bufferSize_ = -1;
    }
    // Dropping both makes the next getCurrentAchievements build them from the new list.
    buffer_ = nullptr;
    index_ = nullptr;
    showBanner_ = true;
}

TableRef VXAchievementsManager::getAchievementsForLevel(double level) const {
    auto list = Table::make();
    for (const Value& entry : achievements_->listPart()) {
        TableRef achievement = entry.tableOr();
        // An achievement without a level belongs to level 0. The match is exact, so a level of 1.5
        // is not found at 1.
        if (achievement && (*achievement)["level"].numberOr(0) == level) list->append(achievement);
    }
    return list;
}

double VXAchievementsManager::getCurrentLevel() {
    auto settings = VXSettingsFile::current();
    Value level = settings->read(kCurrentLevelKey);
    if (level.isNumber() && std::isfinite(level.asNumber())) return level.asNumber();
    // A level that was not stored yet is normal and passes without a warning; a stored one of the
    // wrong kind is reported. Both are overwritten with 0.
    if (!level.isNil()) platform::warn(kModule, "getCurrentLevel", "the stored level is unusable; level 0");
    settings->write(kCurrentLevelKey, 0);
    return 0;
}

void VXAchievementsManager::setCurrentLevel(const Value& level) {
    // Nil is ignored, while any other value that is not a finite number raises, so the settings
    // file receives usable levels from here.
    if (level.isNil()) return;
    if (!level.isNumber() || !std::isfinite(level.asNumber()))
        platform::raise(kModule, "setCurrentLevel", std::string("number expected got ") + level.typeName());
    VXSettingsFile::current()->write(kCurrentLevelKey, level);
}

// Collects the unfinished achievements of the current level, in list order and up to the buffer
// size, and indexes them by condition name so that postEvent looks at the ones an event can
// affect.
VXAchievementsManager::Current VXAchievementsManager::getCurrentAchievements(bool rebuild) {
    if (buffer_ && index_ && !rebuild) return {buffer_, index_};
    buffer_ = Table::make();
    index_ = Table::make();
    if (bufferSize_ < 0) return {buffer_, index_};
    TableRef level = getAchievementsForLevel(getCurrentLevel());
    for (const Value& entry : level->listPart()) {
        TableRef achievement = entry.asTable();
        TableRef progress = progressOf(achievement);
        // Finished ones take no room: with a size of 2 and the first of four finished, the buffer
        // holds the second and third.
        if ((*progress)["completed"].truthy()) continue;
        buffer_->append(achievement);
        auto indexUnder = [&](const TableRef& conditions) {
            conditions->forEach([&](const Value& name, const Value&) {
                TableRef listed = tableAt(index_, name);
                // A name can occur in the plain conditions and in several steps. Listing the
                // achievement twice under it would make postEvent add the same value twice to a
                // cumulative condition.
                for (const Value& a : listed->listPart())
                    if (a == Value(achievement)) return;
                listed->append(achievement);
            });
        };
        if (TableRef conditions = (*achievement)["conditions"].tableOr()) indexUnder(conditions);
        if (TableRef steps = (*achievement)["sequentialConditions"].tableOr())
            for (const Value& step : steps->listPart())
                if (TableRef s = step.tableOr()) indexUnder(s);
        // The mark is kept with the progress, so "objectiveOpen" is not logged again at each
        // rebuild.
        if (!(*progress)["open"].truthy()) {
            progress->set("open", true);
            logEvent(analyticsName("objectiveOpen", achievement));
        }
        achievement->set("savedInfo", progress);
        // These copies are for readers of the achievement table; the decisions in this class go by
        // the progress entry.
        achievement->set("completed", (*progress)["completed"].truthy());
        achievement->set("open", true);
        // The test follows the append: a size of 0 holds one achievement, as a size of 1 does.
        if (static_cast<double>(buffer_->length()) >= bufferSize_) break;
    }
    return {buffer_, index_};
}

void VXAchievementsManager::updateCurrentAchievements() {
    (void)getCurrentAchievements(true);
}

TableRef VXAchievementsManager::getCurrentCompletedAchievements() {
    auto list = Table::make();
    // Uses the buffer without a rebuild, because a rebuild leaves out exactly the completed
    // achievements wanted here.
    for (const Value& entry : getCurrentAchievements().achievements->listPart()) {
        TableRef achievement = entry.asTable();
        if ((*progressOf(achievement))["completed"].truthy()) list->append(achievement);
    }
    return list;
}

// Tests one condition against an event and stores the outcome. A cumulative condition compares its
// running sum: with target 10 and a sum of 7, an event of 3 gives 10 and meets the default
// comparison.
bool VXAchievementsManager::evaluate(const TableRef& condition, const TableRef& progress,
                                     const Value& event) {
    Value v = event;
    if ((*condition)["cumulative"].truthy()) {
        double sum = numberAt(progress, "accumulatedValue");
        // An event without a usable number adds nothing, but the sum so far is still compared.
        if (event.isNumber() && std::isfinite(event.asNumber())) sum += event.asNumber();
        progress->set("accumulatedValue", sum);
        v = sum;
    }
    const Value target = (*condition)["value"];
    const std::string comparison = (*condition)["evalFunc"].stringOr("evalGreaterOrEqual");
    // The ordered comparisons take two numbers or two texts; anything else is not met.
    auto ordered = [&](auto test) {
        // A number against a text is not met, so the operators below see two values of the same
        // kind.
        const bool comparable = (v.isNumber() && target.isNumber()) || (v.isString() && target.isString());
        return comparable && test();
    };
    bool met = false;
    if (comparison == "evalEqual") {
        met = v == target;
    } else if (comparison == "evalNotEqual") {
        met = !(v == target);
    } else if (comparison == "evalGreater") {
        met = ordered([&] { return target < v; });
    } else if (comparison == "evalGreaterOrEqual") {
        // Written with < alone, as are the other ordered tests. NaN would pass this form, so it is
        // turned back after the chain.
        met = ordered([&] { return !(v < target); });
    } else if (comparison == "evalLower") {
        met = ordered([&] { return v < target; });
    } else if (comparison == "evalLowerOrEqual") {
        met = ordered([&] { return !(target < v); });
    } else if (unknownComparisons_.insert(comparison).second) {
        // Reported at the first use of the name; later insertions of the same name fail and stay
        // quiet.
        platform::warn(kModule, "postEvent",
                       "unknown evalFunc " + comparison + "; the condition is never met");
    }
    // NaN is neither lower nor greater nor equal to anything.
    if (v.isNumber() && std::isnan(v.asNumber()) && comparison != "evalNotEqual") met = false;
    // Written each time, met or not, so a condition that is not cumulative can open again: with
    // target 5, an event of 6 completes it and a following 4 undoes that.
    progress->set("completed", met);
    return met;
}

void VXAchievementsManager::updateConditions(const TableRef& achievement, const TableRef& progress,
                                             const std::string& name, const Value& value) {
    // The index also lists achievements that use the name just in their steps, so finding no plain
    // condition here is normal.
    TableRef conditions = (*achievement)["conditions"].tableOr();
    if (!conditions) return;
    TableRef condition = (*conditions)[name].tableOr();
    if (!condition) return;
    (void)evaluate(condition, tableAt(tableAt(progress, Value("conditions")), Value(name)), value);
}

// Walks the steps in order and offers the event to those reached so far. A step is reached when
// the ones before it are complete.
void VXAchievementsManager::updateSteps(const TableRef& achievement, const TableRef& progress,
                                        const std::string& name, const Value& value) {
    TableRef steps = (*achievement)["sequentialConditions"].tableOr();
    if (!steps) return;
    TableRef stepProgress = tableAt(progress, Value("sequentialConditions"));
    bool open = true;
    for (std::size_t i = 1; i <= steps->length(); ++i) {
        TableRef step = steps->at(static_cast<std::int64_t>(i)).tableOr();
        TableRef entry = tableAt(stepProgress, Value(i));
        if (!step) continue;
        if (open) {
            if (TableRef condition = (*step)[name].tableOr())
                (void)evaluate(condition, tableAt(entry, Value(name)), value);
            // Judged after the evaluation, so one event can finish a step and count for the next
            // as well: if two steps both wait for the same name with target 1, a value of 1
            // completes both.
            open = allCompleted(step, entry);
        } else {
            // Steps behind an unfinished one start again, except for their persistent conditions,
            // so what was gained there does not count early.
            cleanConditions(step, entry);
        }
    }
}

// Requires both the plain conditions and the steps. An achievement with neither passes, though
// postEvent does not reach one, as it is not in the index.
bool VXAchievementsManager::isCompletedByConditions(const TableRef& achievement, const TableRef& progress) {
    if (TableRef conditions = (*achievement)["conditions"].tableOr())
        if (!allCompleted(conditions, (*progress)["conditions"].tableOr())) return false;
    if (TableRef steps = (*achievement)["sequentialConditions"].tableOr()) {
        TableRef stepProgress = (*progress)["sequentialConditions"].tableOr();
        for (std::size_t i = 1; i <= steps->length(); ++i) {
            TableRef step = steps->at(static_cast<std::int64_t>(i)).tableOr();
            // A step that is not a table does not block completion, just as updateSteps passes
            // over it.
            if (!step) continue;
            TableRef entry =
                stepProgress ? stepProgress->at(static_cast<std::int64_t>(i)).tableOr() : nullptr;
            if (!allCompleted(step, entry)) return false;
        }
    }
    return true;
}

void VXAchievementsManager::postEvent(const std::string& name, const TableRef& event) {
    // An event without a table still counts, with a nil value: a cumulative condition then
    // compares its unchanged sum.
    const Value value = event ? (*event)["value"] : Value();
    Current current = getCurrentAchievements();
    TableRef listed = (*current.index)[name].tableOr();
    if (!listed) return;
    auto completed = Table::make();
    for (const Value& entry : std::vector<Value>(listed->listPart())) {
        TableRef achievement = entry.asTable();
        TableRef progress = progressOf(achievement);
        // Finished achievements stay in the buffer until a rebuild, so this test keeps them from
        // being announced a second time.
        if ((*progress)["completed"].truthy()) continue;
        updateConditions(achievement, progress, name, value);
        updateSteps(achievement, progress, name, value);
        if (isCompletedByConditions(achievement, progress)) completed->append(achievement);
    }
    // Announced after the walk, as one list, because listeners run inside complete and may
    // themselves rebuild the buffer or post events.
    if (!completed->empty()) complete(completed);
}

// Marks the whole list, saves and then dispatches, so a listener finds the achievements completed
// and the file written.
void VXAchievementsManager::complete(const TableRef& list) {
    for (const Value& entry : list->listPart()) {
        TableRef achievement = entry.asTable();
        achievement->set("completed", true);
        progressOf(achievement)->set("completed", true);
        logEvent(analyticsName("objectiveComplete", achievement));
    }
    // A completion is kept even when the game ends before its next suspend.
    (void)save();
    // One event carries the whole list, also for several completions at once. showBanner tells its
    // receivers whether the network may show a banner of its own.
    platform::Runtime::current().events().dispatchEvent(Table::record(
        {{"name", kEventName}, {"phase", "completed"}, {"achievements", list}, {"showBanner", showBanner_}}));
}

void VXAchievementsManager::forceCompleteAchievement(const TableRef& achievement) {
    if (!achievement) platform::raise(kModule, "forceCompleteAchievement", "achievement expected got nil");
    // Takes the same path as an earned completion, so it is logged, saved and announced. The
    // conditions are not looked at and their progress is not changed.
    complete(Table::list({achievement}));
}

// Moves up one level at most per call, and just when the achievements of the current level are
// completed.
void VXAchievementsManager::updateLevel() {
    const double level = getCurrentLevel();
    TableRef list = getAchievementsForLevel(level);
    // A level without achievements stops the climb. With achievements at 0, 1 and 3, the level
    // goes to 2 and stays there.
    if (list->empty()) return;
    for (const Value& entry : list->listPart())
        if (!(*progressOf(entry.asTable()))["completed"].truthy()) return;
    // Stored before the event goes out, so listeners read the new level. The buffer still holds
    // the old level's achievements until updateCurrentAchievements is called.
    setCurrentLevel(level + 1);
    platform::Runtime::current().events().dispatchEvent(
        Table::record({{"name", kEventName}, {"phase", "levelup"}}));
}

void VXAchievementsManager::reset() {
    if (!configured()) return;
    buffer_ = nullptr;
    index_ = nullptr;
    // The empty progress must be written before loadAchievements, which reads the file again and
    // would otherwise bring the old progress back.
    progress_ = Table::make();
    (void)VXTableToFile::write(progress_, kFileName);
    loadAchievements();
    setCurrentLevel(0);
}

// A completed condition gives 100. An open one gives its running sum as a share of the target, so
// 3 of 4 is 75, and one that does not accumulate stays at 0 until it is met.
double VXAchievementsManager::getConditionCompletePercent(const TableRef& condition,
                                                          const TableRef& progress) {
    if (progress && (*progress)["completed"].truthy()) return 100;
    const double target = condition ? (*condition)["value"].numberOr(0) : 0;
    // A target of zero, below zero or not finite offers no scale to measure against, and testing
    // it here avoids a division by zero.
    if (!(target > 0) || !std::isfinite(target)) return 0;
    return 100 * (progress ? numberAt(progress, "accumulatedValue") : 0) / target;
}

// The plain average over the conditions: one at 100 and one at 50 give 75.
double VXAchievementsManager::getConditionsCompletePercent(const TableRef& conditions,
                                                           const TableRef& progress) {
    if (!conditions) return 0;
    double sum = 0;
    int count = 0;
    conditions->forEach([&](const Value& name, const Value& condition) {
        ++count;
        sum += getConditionCompletePercent(condition.tableOr(),
                                           progress ? progress->get(name).tableOr() : nullptr);
    });
    // For an empty map the sum is 0 and is returned without dividing.
    return count > 1 ? sum / count : sum;
}

double VXAchievementsManager::getSequentialConditionsCompletePercent(const TableRef& steps,
                                                                     const TableRef& progress) {
    if (!steps || steps->length() == 0) return 0;
    const double n = static_cast<double>(steps->length());
    double sum = 0;
    for (std::size_t i = 1; i <= steps->length(); ++i) {
        TableRef entry = progress ? progress->at(static_cast<std::int64_t>(i)).tableOr() : nullptr;
        // Steps weigh the same however many conditions they hold. With two steps, one complete and
        // one at 50, the result is 50 + 25 = 75. A step that is not a table adds 0 but still
        // counts in n.
        sum += getConditionsCompletePercent(steps->at(static_cast<std::int64_t>(i)).tableOr(), entry) / n;
    }
    return sum;
}

// Plain conditions and steps count half each when both are present, whatever their sizes: 100 and
// 50 give 75.
double VXAchievementsManager::getAchievementCompletePercent(const TableRef& achievement) {
    TableRef progress = progressOf(achievement);
    double sum = 0;
    int parts = 0;
    if (TableRef conditions = (*achievement)["conditions"].tableOr()) {
        sum += getConditionsCompletePercent(conditions, (*progress)["conditions"].tableOr());
        ++parts;
    }
    if (TableRef steps = (*achievement)["sequentialConditions"].tableOr()) {
        sum += getSequentialConditionsCompletePercent(steps, (*progress)["sequentialConditions"].tableOr());
        ++parts;
    }
    // With neither part there is nothing left to do, which agrees with isCompletedByConditions.
    return parts == 0 ? 100 : sum / parts;
}

// Averages over the persistent conditions alone, so others do not pull the figure down: a
// persistent one at 60 beside an ordinary one at 0 gives 60. Without a persistent one the result
// is 0.
double VXAchievementsManager::persistPercent(const TableRef& conditions, const TableRef& progress) const {
    double sum = 0;
    int count = 0;
    conditions->forEach([&](const Value& name, const Value& condition) {
        TableRef c = condition.tableOr();
        if (!c || !(*c)["persists"].truthy()) return;
        ++count;
        sum += getConditionCompletePercent(c, progress ? progress->get(name).tableOr() : nullptr);
    });
    return count > 1 ? sum / count : sum;
}

// Measures the share of progress that clean keeps at the next start, following the same split into
// plain conditions and steps as getAchievementCompletePercent.
double VXAchievementsManager::getPersistAchievementCompletePercent(const TableRef& achievement) {
    TableRef progress = progressOf(achievement);
    double sum = 0;
    int parts = 0;
    if (TableRef conditions = (*achievement)["conditions"].tableOr()) {
        sum += persistPercent(conditions, (*progress)["conditions"].tableOr());
        ++parts;
    }
    if (TableRef steps = (*achievement)["sequentialConditions"].tableOr()) {
        // Each step's persistent share, as for the plain part, averaged over the steps.
        TableRef stepProgress = (*progress)["sequentialConditions"].tableOr();
        double stepsSum = 0;
        const std::size_t n = steps->length();
        for (std::size_t i = 1; i <= n; ++i) {
            TableRef step = steps->at(static_cast<std::int64_t>(i)).tableOr();
            TableRef entry =
                stepProgress ? stepProgress->at(static_cast<std::int64_t>(i)).tableOr() : nullptr;
            // A step without persistent conditions adds 0 but still takes its share of n: two
            // steps, one at 80 and one with none, give 40.
            if (step) stepsSum += persistPercent(step, entry) / static_cast<double>(n);
        }
        sum += stepsSum;
        // The part counts when it is present, even if nothing in it persists, so plain conditions
        // at 80 beside such steps give 40.
        ++parts;
    }
    return parts == 0 ? 100 : sum / parts;
}

}  // namespace vxlibrary
