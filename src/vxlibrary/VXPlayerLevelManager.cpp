/*
 * Keeps a level and a running experience total in one settings record and turns gained experience
 * into level rises. create prepares the record, and the other methods work directly on that table.
 * setCurrentExperience drives the rise: it asks getExperienceToLevelUp for the next threshold,
 * calls increaseLevel while the total reaches it, then stores the total and posts an event.
 * Thresholds come from getExperienceForLevel, which looks in the cache first and otherwise has
 * calculateExperienceForLevel add up the spans of the progression rule.
 */
#include "vxlibrary/VXPlayerLevelManager.hpp"

#include <cmath>
#include <limits>

#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXPlayerLevelManager";
constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr const char* kConfigurationFields[] = {
    "initialLevel",         "minLevel", "maxLevel", "initialExperience", "initialExperienceToLevelUp",
    "experienceProgression"};

// Fresh every time: default sub-records are placed by reference into the caller's record.
TableRef defaults() {
    // No maxLevel is given, so levels are unbounded unless the caller sets one. With these values
    // level 2 begins at 1500 and level 3 at 1500 + 1500 × 1.32 = 3480.
    return Table::record(
        {{"key", "VXPlayerLevelManager"},
         {"initialLevel", 1},
         {"minLevel", 0},
         {"initialExperience", 0},
         {"initialExperienceToLevelUp", 1500},
         {"experienceProgression",
          Table::record({{"type", kGeometricProgression}, {"params", Table::record({{"base", 1.32}})}})}});
}

// Cache keys are level numbers written as text.
Value levelKey(double level) {
    return Value(Value(level).toString());
}

// Raises when the table is null or the field is no number, so callers can calculate with the
// result unchecked; operation only names the failing call in the error.
double numberField(const TableRef& t, const char* name, const char* operation) {
    Value v = t ? (*t)[name] : Value();
    if (!v.isNumber())
        platform::raise(kModule, operation, std::string(name) + " expected a number, got " + v.typeName());
    return v.asNumber();
}

}  // namespace

void VXPlayerLevelManager::load() {
    for (const char* rule :
         {kGeometricProgression, kLinearProgression, kConstantProgression, kTabledProgression})
        publish(rule, rule);
    auto module = Table::make();
    module->set("new", platform::makeFunction([](const platform::Values& args) {
                    return Value(create(args.empty() ? nullptr : args[0].tableOr()));
                }));
    publish("VXPlayerLevelManager", module);
}

std::shared_ptr<VXPlayerLevelManager> VXPlayerLevelManager::create(TableRef params) {
    params = VXTable::insertDefaultKeys(std::move(params), defaults());
    std::shared_ptr<VXPlayerLevelManager> manager(new VXPlayerLevelManager());
    manager->key_ = (*params)["key"].toString();
    auto settings = VXSettingsFile::current();
    Value stored = settings->read(manager->key_);
    TableRef record = stored.tableOr();
    // Builds a first-start record, its cache seeded with the two totals whose difference is the
    // first step the progression grows from. It runs for an existing record too, so the three
    // initial values in params must be numbers on every start.
    auto fresh = [&] {
        const double initialLevel = numberField(params, "initialLevel", "new");
        const double initialExperience = numberField(params, "initialExperience", "new");
        const double toLevelUp = numberField(params, "initialExperienceToLevelUp", "new");
        auto cache = Table::make();
        cache->set(levelKey(initialLevel), initialExperience);
        cache->set(levelKey(initialLevel + 1), toLevelUp);
        return Table::record({{"currentLevel", initialLevel},
                              {"currentExperience", initialExperience},
                              {"currentExperienceDelta", 0},
                              {"experienceDeltaToLevelUp", toLevelUp - initialExperience},
                              {"experienceForLevel", cache}});
    };
    if (!record) {
        if (!stored.isNil())
            platform::warn(kModule, "new",
                           "the stored record under \"" + manager->key_ + "\" is no record; it starts again");
        record = fresh();
        settings->write(manager->key_, record);
    } else {
        // Each stored field the manager cannot count with takes its first-start value.
        const TableRef initial = fresh();
        std::string bad;
        for (const char* name :
             {"currentLevel", "currentExperience", "currentExperienceDelta", "experienceDeltaToLevelUp"}) {
            Value v = (*record)[name];
            if (v.isNumber() && std::isfinite(v.asNumber())) continue;
            bad += (bad.empty() ? "" : ", ") + std::string(name);
            record->set(name, (*initial)[name]);
        }
        // An absent cache is accepted, as getExperienceForLevel makes one on demand.
        if (Value cache = (*record)["experienceForLevel"]; !cache.isNil() && !cache.isTable()) {
            bad += (bad.empty() ? "" : ", ") + std::string("experienceForLevel");
            record->set("experienceForLevel", (*initial)["experienceForLevel"]);
        }
        if (!bad.empty()) {
            platform::warn(kModule, "new",
                           "the stored record under \"" + manager->key_ + "\" has unusable " + bad +
                               "; they take their first-start values");
            settings->write(manager->key_, record);
        }
    }
    // The values from params replace what the record held, with nil where params has none. Totals
    // already cached stay, so a changed progression affects only levels not yet computed.
    for (const char* name : kConfigurationFields) {
        Value v = (*params)[name];
        // JSON holds no infinity: an unbounded maximum is stored as absent.
        if (v.isNumber() && !std::isfinite(v.asNumber())) v = Value();
        record->set(name, v);
    }
    manager->savedInfo_ = record;
    return manager;
}

double VXPlayerLevelManager::field(const char* name) const {
    return numberField(savedInfo_, name, name);
}

// Without a number the bound is infinite, so comparisons and clamping need no special case.
double VXPlayerLevelManager::minLevel() const {
    return (*savedInfo_)["minLevel"].numberOr(-kInfinity);
}
double VXPlayerLevelManager::maxLevel() const {
    return (*savedInfo_)["maxLevel"].numberOr(kInfinity);
}

void VXPlayerLevelManager::writeRecord() {
    VXSettingsFile::current()->write(key_, savedInfo_);
}

double VXPlayerLevelManager::getLevel() const {
    return field("currentLevel");
}

void VXPlayerLevelManager::setLevel(std::optional<double> level) {
    if (!level || *level > maxLevel() || *level < minLevel()) return;
    savedInfo_->set("currentLevel", *level);
    writeRecord();
}

// The experience that level adds, grown from step. A step of 1500 gives 1980 under the geometric
// rule with base 1.32, and 1700 under the linear rule with base 200; the ceiling caps just these
// two. The tabled rule looks the level up and falls back to step without an entry. An absent or
// unknown type raises.
double VXPlayerLevelManager::span(double level, double step) const {
    TableRef progression = (*savedInfo_)["experienceProgression"].tableOr();
    Value type = progression ? (*progression)["type"] : Value();
    TableRef params = progression ? (*progression)["params"].tableOr() : nullptr;
    auto param = [&](const char* name) { return numberField(params, name, "calculateExperienceForLevel"); };
    auto ceiling = [&] { return params ? (*params)["ceiling"].numberOr(kInfinity) : kInfinity; };
    if (type == Value(kGeometricProgression)) return std::min(ceiling(), step * param("base"));
    if (type == Value(kLinearProgression)) return std::min(ceiling(), step + param("base"));
    if (type == Value(kConstantProgression)) return param("base");
    if (type == Value(kTabledProgression)) {
        TableRef table = params ? (*params)["progressionTable"].tableOr() : nullptr;
        if (!table) return step;
        Value entry = table->get(Value(level));
        // A table read back from JSON has its level numbers as texts.
        if (entry.isNil()) entry = table->get(levelKey(level));
        return entry.isNumber() ? entry.asNumber() : step;
    }
    platform::raise(kModule, "calculateExperienceForLevel",
                    "unknown experienceProgression type " + type.toString());
}

// Adds one span for each level after the first to the first level's total. For level 3 from start
// 2 with the defaults: total 1500, step 1500 - 0, span 1980, result 3480. The start and the level
// below it are clamped to the bounds, but level is not, so a threshold past maxLevel can still be
// computed.
double VXPlayerLevelManager::calculateExperienceForLevel(double level, std::optional<double> start) {
    auto limited = [&](double l) { return std::max(minLevel(), std::min(maxLevel(), l)); };
    const double initialLevel = field("initialLevel");
    const double first = start ? limited(*start) : initialLevel;
    double total = *getExperienceForLevel(first);
    const double below = start ? limited(*start - 1) : initialLevel;
    // The span of the first level serves the whole loop, as the rules were tuned with it.
    const double step = total - *getExperienceForLevel(below);
    for (double l = first + 1; l <= level; l += 1) total += span(l, step);
    return total;
}

// Empty only when level is absent. A cached total wins whatever start says, so start matters only
// the first time a level is computed. A miss also writes the settings, which is why methods that
// merely ask for a threshold are not const.
std::optional<double> VXPlayerLevelManager::getExperienceForLevel(std::optional<double> level,
                                                                  std::optional<double> start) {
    if (!level) return std::nullopt;
    TableRef cache = (*savedInfo_)["experienceForLevel"].tableOr();
    if (!cache) {
        cache = Table::make();
        savedInfo_->set("experienceForLevel", cache);
    }
    Value cached = cache->get(levelKey(*level));
    if (cached.isNumber()) return cached.asNumber();
    // Every computation counts from the initial level's total: without it in the cache it is the
    // initial experience, which also ends the recursion.
    double total = *level == field("initialLevel") ? field("initialExperience")
                                                   : calculateExperienceForLevel(*level, start);
    cache->set(levelKey(*level), total);
    writeRecord();
    return total;
}

// The total at which the next level begins, not the distance to it. Passing the current level as
// start makes the span grow from the latest step: at level 3 that is 3480 - 1500 = 1980, so level
// 4 begins at 3480 + 2613.6 = 6093.6.
double VXPlayerLevelManager::getExperienceToLevelUp() {
    const double level = getLevel();
    return *getExperienceForLevel(level + 1, level);
}

double VXPlayerLevelManager::getExperienceDeltaToLevelUp() const {
    return field("experienceDeltaToLevelUp");
}
double VXPlayerLevelManager::getCurrentExperience() const {
    return field("currentExperience");
}
double VXPlayerLevelManager::getExperienceDelta() const {
    return field("currentExperienceDelta");
}
bool VXPlayerLevelManager::isMaxed() const {
    return getLevel() >= maxLevel();
}

// Puts the total exactly on the new level's threshold, even if less had been gained. From level 1
// with the defaults the total becomes 1500 and the distance to the next level 3480 - 1500 = 1980.
// Outside the bounds nothing changes and no event is posted.
void VXPlayerLevelManager::increaseLevel() {
    const double level = getLevel() + 1;
    if (level > maxLevel() || level < minLevel()) return;
    // Taken before setLevel, because it depends on the current level.
    const double threshold = getExperienceToLevelUp();
    const double next = *getExperienceForLevel(level + 1, level);
    savedInfo_->set("currentExperience", threshold);
    savedInfo_->set("currentExperienceDelta", 0);
    savedInfo_->set("experienceDeltaToLevelUp", next - threshold);
    setLevel(level);
    writeRecord();
    dispatchLevelUpEvent();
}

// With the defaults, a total of 4000 at level 1 passes 1500 and 3480, ends at level 3 and reports
// 520, after one level event for each rise. A total under the next threshold is stored as it is,
// so experience can go down, but the level never falls here.
void VXPlayerLevelManager::setCurrentExperience(std::optional<double> total, Value increase) {
    if (!total) return;
    double target = *total;
    for (;;) {
        const double threshold = getExperienceToLevelUp();
        if (target < threshold) break;
        const double before = getLevel();
        increaseLevel();
        if (getLevel() != before) {
            // The new level starts at its threshold; what lies beyond it is reported.
            increase = target - threshold;
            // A span of 0 below an unbounded maximum would raise the level for ever: one level a call.
            if (getExperienceToLevelUp() <= threshold && !isMaxed()) break;
            continue;
        }
        // The level cannot rise: take the distance to the threshold off again and again until the
        // total stays below it, in one step. A distance of 0 (or less) can never be got below, so
        // the experience stays where it is.
        const double current = getCurrentExperience();
        // With 1500 held at the top level and a threshold of 3480, a total of 6000 leaves
        // fmod(4500, 1980) = 540, so 2040 is stored.
        const double distance = threshold - current;
        const double remainder = distance > 0 ? std::fmod(target - current, distance) : 0;
        target = current + remainder;
        increase = remainder;
        break;
    }
    // The delta gathers the changes since increaseLevel last set it to 0; it is updated before the
    // total because it needs the old one.
    savedInfo_->set("currentExperienceDelta", getExperienceDelta() + (target - getCurrentExperience()));
    savedInfo_->set("currentExperience", target);
    writeRecord();
    dispatchExperienceChangedEvent(increase);
}

void VXPlayerLevelManager::increaseExperience(std::optional<double> amount) {
    if (!amount || *amount < 0) return;
    setCurrentExperience(getCurrentExperience() + *amount, *amount);
}

// Writes the common fields into the given table itself, over any of the same name, with values
// read at the time of the call. The target needs a manager owned by a shared_ptr, as create
// returns.
void VXPlayerLevelManager::dispatchLevelManagerEvent(const std::string& phase, TableRef fields) {
    if (!fields) fields = Table::make();
    fields->set("name", "playerLevel");
    fields->set("phase", phase);
    fields->set("target", Value(std::static_pointer_cast<VXPlayerLevelManager>(shared_from_this())));
    fields->set("currentLevel", getLevel());
    fields->set("currentExperience", getCurrentExperience());
    fields->set("experienceToLevelUp", getExperienceToLevelUp());
    fields->set("currentExperienceDelta", getExperienceDelta());
    fields->set("experienceDeltaToLevelUp", getExperienceDeltaToLevelUp());
    platform::Runtime::current().events().dispatchEvent(fields);
}

void VXPlayerLevelManager::dispatchExperienceChangedEvent(Value increase) {
    dispatchLevelManagerEvent("experienceIncrease",
                              Table::record({{"increasedExperience", std::move(increase)}}));
}

void VXPlayerLevelManager::dispatchLevelUpEvent() {
    dispatchLevelManagerEvent("levelIncrease");
}

}  // namespace vxlibrary
