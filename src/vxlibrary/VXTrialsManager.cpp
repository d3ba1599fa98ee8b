/*
 * Grants or takes credits as wall-clock time goes by, one step per full period since a stored
 * time, within a lower and an upper limit. init has to run first, because it writes the record
 * that check and the time queries read. check compares that record with the clock, saves the new
 * time and passes the number of whole periods to update, which changes the balance in VXCredits.
 * The settings in params_ are read afresh at each use, so the setters take effect at once. A clock
 * found running behind is kept in movedBack_ until checkForNegativeTime is asked to clear it.
 */
#include "vxlibrary/VXTrialsManager.hpp"

#include <cmath>
#include <limits>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXTrialsManager";
constexpr double kInfinity = std::numeric_limits<double>::infinity();

TableRef defaults() {
    return Table::record({{"key", "kTrialsManagerDefaultKey"},
                          {"trialsCredit", "kCreditTrial"},
                          {"trialsForUpdate", 1},
                          {"maxTrials", 50},
                          {"minTrials", 0},
                          {"updateTime", 10}});
}

}  // namespace

void VXTrialsManager::load() {
    auto module = Table::make();
    module->set("new", platform::makeFunction([](const platform::Values& args) {
                    return Value(create(args.empty() ? nullptr : args[0].tableOr()));
                }));
    publish("VXTrialsManager", module);
}

std::shared_ptr<VXTrialsManager> VXTrialsManager::create(TableRef params) {
    std::shared_ptr<VXTrialsManager> manager(new VXTrialsManager());
    manager->params_ = VXTable::insertDefaultKeys(std::move(params), defaults());
    return manager;
}

// Whole seconds, so elapsed times taken from records written here are whole as well.
double VXTrialsManager::now() {
    return std::floor(platform::Runtime::current().clock().wallSeconds());
}

std::string VXTrialsManager::key() const {
    return (*params_)["key"].toString();
}
std::string VXTrialsManager::credit() const {
    return (*params_)["trialsCredit"].toString();
}

// Checked on every read, since the table comes from the caller and may hold any type; the error
// names the field.
double VXTrialsManager::number(const char* field) const {
    Value v = (*params_)[field];
    if (!v.isNumber())
        platform::raise(kModule, field, std::string("expected a number, got ") + v.typeName() + " instead");
    return v.asNumber();
}

// Raises unless lastUpdateTime is a number, which is why callers use asNumber on it without a
// test.
TableRef VXTrialsManager::record(const char* operation) {
    TableRef stored = VXSettingsFile::current()->read(key()).tableOr();
    if (!stored || !(*stored)["lastUpdateTime"].isNumber())
        platform::raise(kModule, operation, "no record under \"" + key() + "\": init must run first");
    return stored;
}

void VXTrialsManager::init() {
    auto settings = VXSettingsFile::current();
    Value stored = settings->read(key());
    if (stored.isNil()) {
        settings->write(key(), Table::record({{"lastUpdateTime", now()}}));
        return;
    }
    Value last = stored.isTable() ? (*stored.asTable())["lastUpdateTime"] : Value();
    // A usable record is kept, so time spent with the game closed counts. NaN has to be refused:
    // it would fail both comparisons in check and arrive in update as the number of periods.
    if (last.isNumber() && std::isfinite(last.asNumber())) return;
    platform::warn(
        kModule, "init",
        "the stored record under \"" + key() + "\" has no usable lastUpdateTime; it starts from now");
    settings->write(key(), Table::record({{"lastUpdateTime", now()}}));
}

void VXTrialsManager::check(bool noSave) {
    auto stored = record("check");
    const double t = now();
    const double elapsed = t - (*stored)["lastUpdateTime"].asNumber();
    // With 1000 stored and the clock at 940, movedBack_ becomes 60 and the period starts again
    // from 940. No credits change in this call.
    if (elapsed < 0) {
        // Waiting for the stored time to come round again could take years after one jump ahead.
        movedBack_ = -elapsed;
        stored->set("lastUpdateTime", t);
        VXSettingsFile::current()->write(key(), stored, true);
        return;
    }
    const double period = number("updateTime");
    // A period of zero or less turns updates off and keeps the division below defined. Too short a
    // wait leaves the record alone, so the seconds go on adding up.
    if (period <= 0 || elapsed < period) return;
    // One multiplication however long the game was closed.
    const double periods = std::floor(elapsed / period);
    // The record moves to the present, not to the end of the last full period: 25 s with a period
    // of 10 count as 2 periods and the other 5 s are dropped. Saving before update means an error
    // there cannot lead to the same periods being counted again.
    stored->set("lastUpdateTime", t);
    VXSettingsFile::current()->write(key(), stored, true);
    update(periods, noSave);
}

// Limits the change, not the step: at balance 49 with maximum 50, a step of 3 adds 1. A balance of
// 60 gives -10, so one above the maximum is brought down to it. Negative steps stop at the minimum
// in the same way.
void VXTrialsManager::update(double periods, bool noSave) {
    const double step = number("trialsForUpdate") * periods;
    const double balance = getCurrentTrials();
    const double change =
        std::max(number("minTrials") - balance, std::min(number("maxTrials") - balance, step));
    if (change != 0) VXCredits::current()->addCredits(credit(), change, noSave);
}

// Goes below zero when a period is over but check has not run: with 1000 stored and a period of
// 10, it is 6 at 1004 and -3 at 1013.
double VXTrialsManager::timeToUpdate() {
    return number("updateTime") - (now() - (*record("timeToUpdate"))["lastUpdateTime"].asNumber());
}

double VXTrialsManager::getLastUpdateTime() {
    return (*record("getLastUpdateTime"))["lastUpdateTime"].asNumber();
}

double VXTrialsManager::getCurrentTrials() {
    return VXCredits::current()->getCredits(credit());
}

double VXTrialsManager::getMaxTrials() const {
    return number("maxTrials");
}

bool VXTrialsManager::isMaxed() {
    return getCurrentTrials() >= getMaxTrials();
}

// Assumes a fresh period and does not round up to whole ones: from 2 to 5 with step 2 and 10 s per
// period gives 15.
double VXTrialsManager::timeToTrials(double target) {
    const double balance = getCurrentTrials();
    const double step = number("trialsForUpdate");
    const double distance = target - balance;
    if (distance == 0) return 0;
    if (step > 0) {
        // The balance moves away from the target, so it is never reached.
        if (distance < 0) return kInfinity;
        // At the limit no time is left to wait, even for a target beyond it.
        if (balance >= number("maxTrials")) return 0;
        return distance * number("updateTime") / step;
    }
    if (step < 0) {
        if (distance > 0) return kInfinity;
        if (balance <= number("minTrials")) return 0;
        // Distance and step are both negative here, so the time comes out positive.
        return distance * number("updateTime") / step;
    }
    return kInfinity;
}

double VXTrialsManager::timeToMinTrials() {
    return timeToTrials(number("minTrials"));
}

double VXTrialsManager::timeToMaxTrials() {
    return timeToTrials(number("maxTrials"));
}

double VXTrialsManager::getTrialsForUpdate() const {
    return number("trialsForUpdate");
}

// Zero and negative numbers are accepted; a negative step takes credits away. Periods that have
// passed but were not yet checked are counted with the new step.
void VXTrialsManager::setTrialsForUpdate(const Value& value) {
    if (!value.isNumber())
        platform::raise(
            kModule, "setTrialsForUpdate",
            std::string("expected type number on argument #2 got ") + value.typeName() + " instead");
    params_->set("trialsForUpdate", value);
}

double VXTrialsManager::getUpdateTime() const {
    return number("updateTime");
}

void VXTrialsManager::setUpdateTime(const Value& value) {
    if (!value.isNumber())
        platform::raise(
            kModule, "setUpdateTime",
            std::string("expected type number on argument #2 got ") + value.typeName() + " instead");
    params_->set("updateTime", value);
}

// Returns whether the clock went back, and by how many seconds. Without fix the state stays, so
// the next call reports the same jump again.
std::pair<bool, double> VXTrialsManager::checkForNegativeTime(bool fix) {
    auto stored = record("checkForNegativeTime");
    const double t = now();
    const double elapsed = t - (*stored)["lastUpdateTime"].asNumber();
    if (elapsed >= 0 && movedBack_ > 0) {
        // check met the clock behind and restarted the period already.
        const double back = movedBack_;
        if (fix) movedBack_ = 0;
        return {true, back};
    }
    if (elapsed < 0 && fix) {
        stored->set("lastUpdateTime", t);
        VXSettingsFile::current()->write(key(), stored, true);
    }
    // When the clock is in order, the second value is the time since the last update.
    return {elapsed < 0, std::abs(elapsed)};
}

}  // namespace vxlibrary
