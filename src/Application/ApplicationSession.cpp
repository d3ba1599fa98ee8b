// The analytics session of the controller and the device-clock check of every start and resume.

#include <cmath>

#include "Application/Application.hpp"
#include "Care/ApplicationConfiguration.hpp"
#include "PopUps/WarningPopUp.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNormalizer.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXTableToFile.hpp"

namespace Application {

// The controller builds the care layer and uses its names throughout.
using namespace Care;

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

double now() {
    return std::floor(platform::Runtime::current().clock().wallSeconds());
}

double coins() {
    return vxlibrary::VXCredits::current()->getCredits(kCreditCoins);
}

std::string text(double v) {
    return Value(v).toString();
}

}  // namespace

std::string Application::sessionLengthBucket(double minutes) {
    for (double limit : {2.0, 5.0, 10.0, 20.0})
        if (limit >= minutes) return text(limit);
    return "+20";
}

double Application::coarseCoins(double coins) {
    return coins > 0 ? std::floor(coins / 50) * 50 + 1 : coins;
}

void Application::startAnalyticsSession() {
    TableRef s = (*data_)["session"].tableOr();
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
    if (!ahead && t - last <= kSessionGap) return;
    if (last > 0) exitAnalyticsSession(s);
    const double gapStart = std::min(t, (*s)["exitSessionTime"].numberOr(t));
    data_->set("session", Table::record({{"slotsUsed", 0},
                                         {"sessionBannerCalled", 0},
                                         {"startSessionTime", t},
                                         {"initialCoins", coins()}}));
    const double gapMinutes = (t - gapStart) / 60;
    applicationStartedEventParams_ = Table::record(
        {{"timeBetweenSessions30Min", text(vxlibrary::VXNormalizer::normalizeCeil(gapMinutes, 30))},
         // No gift boxes are kept yet: the gift spawner comes with the rooms.
         {"gifts", 0}});
}

void Application::exitAnalyticsSession(const TableRef& s) {
    const double t = now();
    const double end = (*s)["sessionSuspendTime"].numberOr(t) + kSessionGap;
    const double start = (*s)["startSessionTime"].numberOr(t);
    const double minutes = std::floor((end - start) / 60);

    const double delta = coins() - (*s)["initialCoins"].numberOr(0);
    const double earned = (*s)["earnedCoins"].numberOr(0);
    const double spent = earned - delta;

    auto analytics = vxlibrary::VXAnalytics::current();
    analytics->logEvent(
        "ApplicationClosed",
        Table::record({{"timeInSession", text(minutes)},
                       {"slotsUsed", text((*s)["usedSlots"].numberOr(0))},
                       {"sessionBannerCalled", text((*s)["sessionBannerCalled"].numberOr(0))}}));
    TableRef counts = (*s)["actionCount"].tableOr(Table::make());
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
    data_->set("session", s);
}

void Application::suspendAnalyticsSession() {
    TableRef s = session();
    s->set("sessionSuspendTime", now());
    s->set("usedSlots", characterManager_ ? characterManager_->countUsedSlot() : 0);
    if (!vxlibrary::VXTableToFile::write(s, kSummaryFile))
        platform::warn("Application", "suspendAnalyticsSession",
                       std::string("could not write ") + kSummaryFile);
}

void Application::logApplicationStarted() {
    auto params = Table::make();
    if (applicationStartedEventParams_) {
        params->set("timeBetweenSessions30Min",
                    (*applicationStartedEventParams_)["timeBetweenSessions30Min"]);
        params->set("gifts", (*applicationStartedEventParams_)["gifts"]);
    }
    params->set("notification", startedWithNotification_.value_or(""));
    vxlibrary::VXAnalytics::current()->logEvent("ApplicationStarted", params);
}

void Application::checkDeviceClock() {
    // Every manager restarts its period when the clock lies before it; the warning comes once.
    double largest = 0;
    for (const auto& [status, manager] : statusManagers_) {
        auto [back, difference] = manager->trials()->checkForNegativeTime(true);
        if (back && difference > largest) largest = difference;
    }
    if (largest <= kClockBackLimit) return;
    showTimeTravelWarning();
    auto settings = vxlibrary::VXSettingsFile::current();
    const double count = settings->read(kTimeChangedCountKey).numberOr(0) + 1;
    settings->write(kTimeChangedCountKey, count);
    settings->save();
    vxlibrary::VXAnalytics::current()->logEvent("changedDeviceTime", Table::record({{"count", count}}));
}

void Application::showTimeTravelWarning() {
    if (auto old = warningPopUp_.lock()) old->removeSelf();
    // The button's handler is made before the pop-up it hides.
    auto holder = std::make_shared<std::weak_ptr<PopUps::WarningPopUp>>();
    auto hide = platform::makeFunction([holder](const platform::Values&) {
        if (auto popUp = holder->lock()) popUp->hide();
        return Value(true);
    });
    auto confirm = Table::record({{"label", "OK"},
                                  {"style", "warningBuyButton"},
                                  {"xPosition", 0},
                                  {"yPosition", 90},
                                  {"onRelease", hide}});
    auto popUp = PopUps::WarningPopUp::create(Table::record(
        {{"title", "WARNING: Time Travel"},
         {"description",
          "Zuu doesn't like when you change the time of your device.\n\nParts of the game may stop working."},
         {"descriptionHeight", 150},
         {"descriptionWidth", 280},
         {"titleY", -80},
         {"descriptionY", 10},
         {"boxHeight", 260},
         {"confirmButtonParams", confirm}}));
    *holder = popUp;
    popUp->show();
    warningPopUp_ = popUp;
}

}  // namespace Application
