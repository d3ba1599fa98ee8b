/*
 * Refills one wallet credit from elapsed wall-clock time. After init has set the params and the
 * stored start of the period, check compares that time with the clock, stores the new start and
 * hands the number of whole periods to update, which adds to the balance in VXCredits up to the
 * maximum. Time and balance live in the settings document and the wallet, so the object itself
 * holds nothing but the params.
 */
#include "vxlibrary/VXTrialsManagerV1.hpp"

#include <algorithm>
#include <cmath>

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
// Where the module keeps its one manager between loads in a runtime.
constexpr const char* kInstance = "vxlibrary.old.VXTrialsManager-v1 instance";

}  // namespace

std::shared_ptr<VXTrialsManagerV1> VXTrialsManagerV1::load() {
    // The instance is kept among the runtime's globals, not in a static, so each runtime gets a
    // manager of its own.
    if (auto existing = global(kInstance).asObjectOf<VXTrialsManagerV1>()) return existing;
    auto manager = std::make_shared<VXTrialsManagerV1>(Key{});
    publish(kInstance, Value(manager));
    return manager;
}

double VXTrialsManagerV1::now() {
    return std::floor(platform::Runtime::current().clock().wallSeconds());
}

void VXTrialsManagerV1::requireInit(const char* operation) const {
    if (!params_) platform::raise(kModule, operation, "init must be called first");
}

// Dereferences params_ unchecked, so requireInit must have run first. The field is read afresh on
// each call.
double VXTrialsManagerV1::number(const char* field) const {
    return (*params_)[field].asNumber();
}

double VXTrialsManagerV1::balance() const {
    return VXCredits::current()->getCredits((*params_)["trialsCredit"].asString());
}

double VXTrialsManagerV1::lastUpdateTime(const char* operation) {
    Value stored = VXSettingsFile::current()->read(kKey);
    Value last = stored.isTable() ? (*stored.asTable())["lastUpdateTime"] : Value();
    if (!last.isNumber() || !std::isfinite(last.asNumber())) {
        // A record damaged or removed since init: the period starts again rather than failing.
        platform::warn(kModule, operation, "no usable lastUpdateTime stored; the period starts from now");
        VXSettingsFile::current()->write(kKey, Table::record({{"lastUpdateTime", now()}}));
        return now();
    }
    return last.asNumber();
}

void VXTrialsManagerV1::init(TableRef params) {
    params = VXTable::insertDefaultKeys(std::move(params), Table::record({{"trialsCredit", "kCreditTrial"},
                                                                          {"trialsForUpdate", 1},
                                                                          {"maxTrials", 50},
                                                                          {"updateTime", 10}}));
    if (!(*params)["trialsCredit"].isString())
        platform::raise(kModule, "init",
                        std::string("trialsCredit expected a string got ") +
                            (*params)["trialsCredit"].typeName() + " instead.");
    for (const char* field : {"trialsForUpdate", "maxTrials", "updateTime"}) {
        Value v = (*params)[field];
        if (!v.isNumber() || !std::isfinite(v.asNumber()))
            platform::raise(kModule, "init",
                            std::string(field) + " expected a number got " + v.toString() + " instead.");
    }
    // The period divides the elapsed time.
    if ((*params)["updateTime"].asNumber() <= 0)
        platform::raise(kModule, "init", "updateTime must be above 0");
    // Set only once the checks above have passed, so an init that raises leaves the earlier params
    // in force.
    params_ = params;
    // A time already stored is kept, so the periods that passed since the last session still count
    // at the next check.
    if (VXSettingsFile::current()->read(kKey).isNil())
        VXSettingsFile::current()->write(kKey, Table::record({{"lastUpdateTime", now()}}));
}

void VXTrialsManagerV1::check() {
    requireInit("check");
    const double t = now();
    const double elapsed = t - lastUpdateTime("check");
    const double period = number("updateTime");
    // Also covers a negative elapsed time, so the division below sees at least one whole period.
    if (elapsed < period) return;
    // With a period of 10 and 37 seconds elapsed this gives 3; storing t then drops the remaining
    // 7 seconds.
    const double periods = std::floor(elapsed / period);
    VXSettingsFile::current()->write(kKey, Table::record({{"lastUpdateTime", t}}));
    update(periods);
}

void VXTrialsManagerV1::update(std::optional<double> periods) {
    requireInit("update");
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // counts.
    if (periods && !(*periods > 0 && std::isfinite(*periods))) return;
    const double max = number("maxTrials");
    const double current = balance();
    if (current >= max) return;
    const double step = number("trialsForUpdate") * periods.value_or(1);
    // With a maximum of 50, a balance of 48 and a step of 3, only 2 are added.
    const double change = std::min(step, max - current);
    if (change > 0) VXCredits::current()->addCredits((*params_)["trialsCredit"].asString(), change);
}

double VXTrialsManagerV1::timeToUpdate() {
    requireInit("timeToUpdate");
    // Negative when a period has passed and check has not run yet; above updateTime when the clock
    // lies before the stored time.
    return number("updateTime") - (now() - lastUpdateTime("timeToUpdate"));
}

bool VXTrialsManagerV1::isMaxed() {
    requireInit("isMaxed");
    return balance() >= number("maxTrials");
}

double VXTrialsManagerV1::timeToFullTrials() {
    requireInit("timeToFullTrials");
    const double current = balance();
    const double max = number("maxTrials");
    return current >= max ? 0 : (max - current) * number("updateTime");
}

}  // namespace vxlibrary
