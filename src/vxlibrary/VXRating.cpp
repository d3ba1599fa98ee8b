/*
 * Decides when to ask the player for a rating and acts on the answer. Start and resume events, and
 * other callers of logEvent, change values in record_; check then looks for a reason to prompt,
 * the due date first, then the number of uses, then the custom events. The reason travels with the
 * alert to answer, which rates, postpones or cancels. Once the record is marked rated or canceled,
 * ended blocks further prompts until reset.
 */
#include "vxlibrary/VXRating.hpp"

#include <cmath>
#include <ctime>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/services/Services.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXRating";

// A null table, a missing key and a value that is not a string all give the fallback, so callers
// may pass optional tables unchecked. An empty string counts as text and is returned as it is.
std::string text(const TableRef& table, const char* key, const char* fallback) {
    const Value v = table ? (*table)[key] : Value();
    return v.isString() ? v.asString() : fallback;
}

// The local calendar record of a moment, as the platform's date gives it.
TableRef localRecord(double unixSeconds) {
    const auto s = static_cast<std::time_t>(std::floor(unixSeconds));
    std::tm t{};
    ::localtime_r(&s, &t);
    // std::tm counts years from 1900 and months from 0; the record holds calendar numbers, and
    // momentOf reverses both shifts.
    return Table::record({{"year", t.tm_year + 1900},
                          {"month", t.tm_mon + 1},
                          {"day", t.tm_mday},
                          {"hour", t.tm_hour},
                          {"minute", t.tm_min},
                          {"second", t.tm_sec}});
}

// The moment of a local calendar record; a day past the month's end runs into the next months.
double momentOf(const TableRef& record) {
    auto field = [&](const char* name, double fallback) {
        return static_cast<int>((*record)[name].numberOr(fallback));
    };
    std::tm t{};
    t.tm_year = field("year", 1970) - 1900;
    t.tm_mon = field("month", 1) - 1;
    t.tm_mday = field("day", 1);
    t.tm_hour = field("hour", 0);
    t.tm_min = field("minute", 0);
    t.tm_sec = field("second", 0);
    // A negative value makes mktime work out whether daylight saving applies on the resulting
    // date, which can differ from the day the record was made.
    t.tm_isdst = -1;
    // mktime normalizes the fields: January 28 plus 7 days is stored as day 35 of January and
    // comes out as February 4.
    return static_cast<double>(std::mktime(&t));
}

double now() {
    return platform::Runtime::current().clock().wallSeconds();
}

void logAnalytics(const char* name) {
    if (auto analytics = global("analytics").asObjectOf<VXAnalytics>()) analytics->logEvent(name);
}

}  // namespace

std::shared_ptr<VXRating> VXRating::load() {
    // A second load returns the same object, so a start or resume is not counted by two listeners.
    if (auto existing = global(kGlobal).asObjectOf<VXRating>()) return existing;
    TableRef config = global("configVXRating").tableOr();
    if (!config) platform::raiseText("ERROR : configVXRating - configVXRating not found!");
    std::shared_ptr<VXRating> rating(new VXRating());
    rating->config_ = config;
    const Value stored = VXSettingsFile::current()->read(kStatusKey);
    if (stored.isTable()) {
        rating->record_ = stored.asTable();
    } else {
        if (!stored.isNil())
            platform::warn(kModule, "load",
                           std::string("the stored rating record is a ") + stored.typeName() +
                               ", not a table; a new record replaces it");
        rating->record_ = Table::make();
    }
    // Runs before publish, so a daysToPrompt of the wrong type raises without leaving a half-built
    // global.
    rating->init();
    publish(kGlobal, rating);
    return rating;
}

std::shared_ptr<VXRating> VXRating::current() {
    return requireGlobalObject<VXRating>(kGlobal);
}

void VXRating::init() {
    // A due date already in the record is kept, so restarting the game does not push the prompt
    // back.
    if ((*record_)[kEventDays].isNil()) resetDaysEvent();
    std::weak_ptr<VXRating> weak = std::static_pointer_cast<VXRating>(shared_from_this());
    systemEvents_ =
        platform::Runtime::current().events().addEventListener("system", [weak](const TableRef& e) {
            const std::string type = (*e)["type"].stringOr("");
            if (type == platform::kApplicationStart || type == platform::kApplicationResume)
                if (auto self = weak.lock()) (void)self->logEvent(kEventUses);
            return false;
        });
}

bool VXRating::ended() const {
    return (*record_)[kApplicationRated].truthy() || (*record_)[kRatingCanceled].truthy();
}

bool VXRating::alertShowing() const {
    auto alert = alert_.lock();
    return alert && alert->isShowing();
}

Value VXRating::logEvent(const std::string& name, const Value& value) {
    // A given value replaces the stored one; without a value the entry counts up by one, from 0
    // when it is missing or not a number.
    if (!value.isNil())
        record_->set(name, value);
    else
        record_->set(name, (*record_)[name].numberOr(0) + 1);
    return check();
}

Value VXRating::check() {
    // After a final answer events are still recorded, but no reason is looked for and nil is
    // returned.
    if (ended()) return {};
    std::string reason;
    // A due date stays passed until it is renewed, so each later check finds it again. Nothing
    // fires at the moment itself; the next logged event notices it.
    if (TableRef due = (*record_)[kEventDays].tableOr(); due && momentOf(due) <= now()) reason = kEventDays;
    if (reason.empty()) {
        const Value uses = (*config_)["usesToPrompt"];
        if (!uses.isNil()) {
            if (!uses.isNumber())
                platform::raise(kModule, "logEvent",
                                std::string("number expected on configVXRating.usesToPrompt ( got ") +
                                    uses.typeName() + ")!");
            // The count must equal usesToPrompt: with 5, the fifth use gives the reason and the
            // sixth does not. "Not now." clears the count, so the fifth use after that asks again.
            if ((*record_)[kEventUses] == uses) reason = kEventUses;
        }
    }
    if (reason.empty())
        if (TableRef custom = (*config_)["customEvents"].tableOr())
            for (const Value& key : custom->keys()) {
                // Each custom event maps to a list of values that prompt: with the list 3, 10, a
                // logged value of 3 or 10 gives the reason and 4 does not. The first key that
                // matches wins, since a set reason skips the rest.
                TableRef listed = custom->get(key).tableOr();
                const Value logged = key.isString() ? record_->get(key) : Value();
                if (!listed || logged.isNil() || !reason.empty()) continue;
                for (const Value& v : listed->listPart())
                    if (v == logged) reason = key.asString();
            }
    if (reason.empty()) return {};
    displayRateAlert(reason);
    return Value(reason);
}

void VXRating::displayRateAlert(const std::string& reason) {
    // Keeps a second alert from opening over the first. check still returns its reason in that
    // case, so a reason does not prove that a new alert opened.
    if (ended() || alertShowing()) return;
    std::weak_ptr<VXRating> weak = std::static_pointer_cast<VXRating>(shared_from_this());
    alert_ = platform::Runtime::current().popups().showAlert(
        text(config_, "title", ""), text(config_, "message", ""),
        {text(config_, "rateButton", "Let's do it!"), text(config_, "rateLaterButton", "Not now."),
         text(config_, "rateCancelButton", "No, thanks.")},
        [weak, reason](const TableRef& e) {
            auto self = weak.lock();
            if (!self || (*e)["action"].stringOr("") != "clicked") return;
            self->answer(reason, static_cast<int>((*e)["index"].numberOr(0)));
        });
}

// Numbers follow the label order in displayRateAlert: rate, later, cancel. A click without an
// index arrives as 0 and changes nothing.
void VXRating::answer(const std::string& reason, int button) {
    if (button == 1) {
        rate();
        logAnalytics("Rate-Yes");
    } else if (button == 2) {
        // The days reason needs a fresh due date; merely clearing it would leave no date to check
        // until the next load. Other reasons are cleared and start again from nothing.
        if (reason == kEventDays)
            resetDaysEvent();
        else
            resetEvent(reason);
        logAnalytics("Rate-Later");
    } else if (button == 3) {
        cancelRate();
        logAnalytics("Rate-Never");
    }
}

void VXRating::rate() {
    TableRef vx = global("configVX").tableOr();
    TableRef stores = global("VXStore").tableOr();
    const bool amazon = stores && (*stores)["amazon"].truthy();
    const bool apple = stores && (*stores)["apple"].truthy();
    TableRef pages = vx ? (*vx)["storePages"].tableOr() : nullptr;
    platform::services::RateRequest request;
    request.appstoreID = text(vx, "appstoreID", "");
    request.nookEAN = text(vx, "nookAppEAN", "");
    request.androidBundle = text(vx, "androidBundle", "");
    request.androidStore = amazon ? "amazon" : "google";
    // Amazon is tested before Apple, and Google is the choice when neither flag is set.
    request.storePage = text(pages, amazon ? "amazon" : apple ? "apple" : "google", "");
    auto& rt = platform::Runtime::current();
    if (!rt.services().rating().showRatePopup(request)) {
        // Used only when the platform's own rating popup reports that it could not be shown.
        const std::string storeUrl = text(vx, "amazonStoreUrl", "");
        if (amazon && !storeUrl.empty())
            (void)rt.services().links().openUrl(storeUrl + "/gp/mas/dl/android?p=" + request.androidBundle);
        else
            platform::warn(kModule, "rate", "the store's rating is not available");
    }
    record_->set(kApplicationRated, true);
    store();
}

void VXRating::cancelRate() {
    record_->set(kRatingCanceled, true);
    store();
}

void VXRating::reset() {
    record_->set(kApplicationRated, false);
    record_->set(kRatingCanceled, false);
    resetDaysEvent();
    // A nil value removes the count, so the next start or resume logs 1.
    record_->set(kEventUses, Value());
    if (TableRef custom = (*config_)["customEvents"].tableOr())
        for (const Value& key : custom->keys()) record_->set(key, Value());
}

void VXRating::resetEvent(const std::string& name) {
    record_->set(name, Value());
}

void VXRating::resetDaysEvent() {
    const Value days = (*config_)["daysToPrompt"];
    // Without daysToPrompt there is no due date, which switches the days reason off.
    if (days.isNil()) {
        record_->set(kEventDays, Value());
        return;
    }
    if (!days.isNumber())
        platform::raise(
            kModule, "resetDaysEvent",
            std::string("number expected on configVXRating.daysToPrompt ( got ") + days.typeName() + ")!");
    TableRef due = localRecord(now());
    // Counted from now and not from the earlier due date, keeping the local time of day. The day
    // may exceed the month's length here, as momentOf carries it over.
    due->set("day", (*due)["day"].numberOr(1) + days.asNumber());
    record_->set(kEventDays, due);
}

// Writes the whole record, counts and due date included, under the key that load reads.
void VXRating::store() {
    VXSettingsFile::current()->write(kStatusKey, Value(record_));
}

}  // namespace vxlibrary
