/*
 * Keeps one play session's figures in a table of the care document and turns them into analytics
 * events when the session closes. A start compares the clock with the last suspend time; after a
 * long enough gap it reports the old table through exit and puts a fresh one in its place. In
 * between, the counting methods add to the table, and suspend stamps it and saves a copy that a
 * later start can fall back on.
 */
#include "Care/AnalyticsSession.hpp"

#include <algorithm>
#include <cmath>

#include "Care/ApplicationConfiguration.hpp"
#include "Care/CareDocument.hpp"
#include "Care/CharacterManager.hpp"
#include "platform/Clock.hpp"
#include "platform/LibraryError.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNormalizer.hpp"
#include "vxlibrary/VXTableToFile.hpp"

namespace Care {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

std::string text(double v) {
    return Value(v).toString();
}

}  // namespace

double AnalyticsSession::now() const {
    return std::floor(context_->clock().wallSeconds());
}

double AnalyticsSession::coins() const {
    return context_->wallet()->getCredits(kCreditCoins);
}

// Each limit is inclusive: 2 gives "2", 3 gives "5", 20 gives "20" and 21 gives "+20". The limits
// must stay in rising order, since the first one that fits wins.
std::string AnalyticsSession::sessionLengthBucket(double minutes) {
    for (double limit : {2.0, 5.0, 10.0, 20.0})
        if (limit >= minutes) return text(limit);
    return "+20";
}

// Groups positive amounts in steps of 50: 1 to 49 become 1, 50 becomes 51 and 120 becomes 101. The
// added 1 keeps a small gain apart from 0; zero and negative amounts pass ungrouped.
double AnalyticsSession::coarseCoins(double coins) {
    return coins > 0 ? std::floor(coins / 50) * 50 + 1 : coins;
}

TableRef AnalyticsSession::record() {
    return document_->record("session");
}

// exit works out spending from this running total, so coins granted without it make the reported
// spending too low.
void AnalyticsSession::addCoins(double coins) {
    TableRef s = record();
    s->set("earnedCoins", (*s)["earnedCoins"].numberOr(0) + coins);
}

void AnalyticsSession::countAction(const std::string& action, const TableRef& analyticsParams) {
    TableRef s = record();
    TableRef counts = (*s)["actionCount"].tableOr();
    if (!counts) {
        counts = Table::make();
        s->set("actionCount", counts);
    }
    counts->set(action, (*counts)[action].numberOr(0) + 1);
    context_->analytics()->logEvent(action, analyticsParams);
}

void AnalyticsSession::countBannerCall() {
    TableRef s = record();
    s->set("sessionBannerCalled", (*s)["sessionBannerCalled"].numberOr(0) + 1);
}

void AnalyticsSession::start() {
    const TableRef& data = document_->data();
    TableRef s = (*data)["session"].tableOr();
    if (!s) s = vxlibrary::VXTableToFile::readObject(kSummaryFile);
    if (!s) s = Table::make();
    const double t = now();
    // Times ahead of now (the clock wound forward, then back) would keep the session open until the
    // clock caught up: they are moved to now and the session is closed, as after a long gap.
    bool ahead = false;
    for (const char* key : {"startSessionTime", "sessionSuspendTime", "exitSessionTime"})
        if (Value v = (*s)[key]; v.isNumber() && v.asNumber() > t) {
            s->set(key, t);
            ahead = true;
        }
    const double last = (*s)["sessionSuspendTime"].numberOr(0);
    // A suspend time moved to now gives a gap of 0, which would pass as a short break, so the flag
    // forces the close. A gap of exactly 30 seconds still continues the session, and
    // startedParams_ then keeps its earlier values.
    if (!ahead && t - last <= kSessionGap) return;
    if (last > 0) exit(s);
    // exit must run first because it writes exitSessionTime, 30 seconds past the suspend.
    // Suspended at 1000 and started at 4600, the gap runs from 1030: 3570 seconds, or 59.5
    // minutes. The minimum stops it going negative when the suspend time was moved to now.
    const double gapStart = std::min(t, (*s)["exitSessionTime"].numberOr(t));
    data->set("session", Table::record({{"slotsUsed", 0},
                                        {"sessionBannerCalled", 0},
                                        {"startSessionTime", t},
                                        {"initialCoins", coins()}}));
    const double gapMinutes = (t - gapStart) / 60;
    startedParams_ = Table::record(
        {{"timeBetweenSessions30Min", text(vxlibrary::VXNormalizer::normalizeCeil(gapMinutes, 30))},
         // No gift boxes are kept yet: the gift spawner comes with the rooms.
         {"gifts", 0}});
}

void AnalyticsSession::exit(const TableRef& s) {
    const double t = now();
    // The session lasts until the gap allowance runs out: started at 1000 and suspended at 1570,
    // it ends at 1600 and counts as 10 minutes.
    const double end = (*s)["sessionSuspendTime"].numberOr(t) + kSessionGap;
    const double start = (*s)["startSessionTime"].numberOr(t);
    const double minutes = std::floor((end - start) / 60);

    const double delta = coins() - (*s)["initialCoins"].numberOr(0);
    const double earned = (*s)["earnedCoins"].numberOr(0);
    // Spending is inferred, not counted: with 100 coins at the opening, 60 earned and 40 left,
    // delta is -60 and spent is 120. These are sent as 51 earned, -60 delta and 101 spent.
    const double spent = earned - delta;

    auto analytics = context_->analytics();
    analytics->logEvent(
        "ApplicationClosed",
        Table::record({{"timeInSession", text(minutes)},
                       {"slotsUsed", text((*s)["usedSlots"].numberOr(0))},
                       {"sessionBannerCalled", text((*s)["sessionBannerCalled"].numberOr(0))}}));
    TableRef counts = (*s)["actionCount"].tableOr(Table::make());
    // An action that was not counted reads as 0. kActionNotSleep, kActionSuspend and kActionResume
    // appear in neither of the two events below.
    auto count = [&](const char* action) { return text((*counts)[action].numberOr(0)); };
    const std::string suffix = "-" + sessionLengthBucket(minutes) + "min";
    analytics->logEvent("ActionsStats" + suffix,
                        Table::record({{"actionFeed", count(kActionFeed)},
                                       {"actionCollectPoop", count(kActionCollectPoop)},
                                       {"actionTakeShower", count(kActionTakeShower)},
                                       {"actionUseItem", count(kActionUseItem)},
                                       {"actionSleep", count(kActionSleep)},
                                       {"actionActivity", count(kActionActivity)},
                                       {"actionTrick", count(kActionTrick)},
                                       {"actionMinigame", count(kActionMinigame)},
                                       {"actionPicture", count(kActionPicture)}}));
    analytics->logEvent("EconomyStats" + suffix,
                        Table::record({{"actionPurchaseSkin", count(kActionPurchaseSkin)},
                                       {"actionUnlockSkin", count(kActionUnlockSkin)},
                                       {"actionPurchaseItem", count(kActionPurchaseItem)},
                                       {"actionPurchaseFood", count(kActionPurchaseFood)},
                                       {"actionUnlockFood", count(kActionUnlockFood)},
                                       {"actionPreview", count(kActionPreview)},
                                       {"coinsEarned", text(coarseCoins(earned))},
                                       {"coinsDelta", text(coarseCoins(delta))},
                                       {"coinsSpent", text(coarseCoins(spent))}}));
    s->set("exitSessionTime", end);
    document_->data()->set("session", s);
}

void AnalyticsSession::suspend() {
    TableRef s = record();
    // Stamped before the write because start may have only the file to go by, and a record without
    // this time is replaced there without being reported.
    s->set("sessionSuspendTime", now());
    auto slots = slots_.lock();
    s->set("usedSlots", slots ? slots->countUsedSlot() : 0);
    if (!vxlibrary::VXTableToFile::write(s, kSummaryFile))
        platform::warn("Application", "suspendAnalyticsSession",
                       std::string("could not write ") + kSummaryFile);
}

void AnalyticsSession::logApplicationStarted(
    const std::optional<std::string>& startedWithNotification) const {
    // A new table, so that the notification does not end up in startedParams_. The gap fields are
    // left out until start has opened a session in this object.
    auto params = Table::make();
    if (startedParams_) {
        params->set("timeBetweenSessions30Min", (*startedParams_)["timeBetweenSessions30Min"]);
        params->set("gifts", (*startedParams_)["gifts"]);
    }
    params->set("notification", startedWithNotification.value_or(""));
    context_->analytics()->logEvent("ApplicationStarted", params);
}

}  // namespace Care
