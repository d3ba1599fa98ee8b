/*
 * Turns the present state of the needs into named delays in seconds and registers them as local
 * notifications. In schedule(), a need that is already active mostly takes the next staggered
 * slot, while one still to come gets its forecast time plus kReminderMargin. reconfigure()
 * replaces what was registered with that list, which is a snapshot and has to be rebuilt when the
 * needs change. matchLaunchingNotification() goes the other way, from a notification's alert back
 * to its configuration key.
 */
#include "Care/Reminders.hpp"

#include <cmath>
#include <limits>

#include "Care/ApplicationConfiguration.hpp"
#include "Care/AttributesManager.hpp"
#include "Care/CharacterManager.hpp"
#include "platform/Clock.hpp"
#include "platform/services/Services.hpp"
#include "vxlibrary/VXLocalNotifications.hpp"

namespace Care {

using platform::TableRef;
using platform::Value;

namespace {

bool finite(double t) {
    return std::isfinite(t);
}

}  // namespace

std::vector<Reminders::Reminder> Reminders::schedule(const Needs& needs, const Thresholds& thresholds) const {
    std::vector<Reminder> out;
    double slot = kFirstReminderSlot;
    // Each use moves the slot on by one step, so needs active together do not remind at the same
    // moment; the order of the blocks below decides which comes first.
    auto atSlot = [&](const char* name) {
        out.push_back({name, slot});
        slot += kReminderSlotStep;
    };
    auto at = [&](const char* name, double seconds) { out.push_back({name, seconds}); };
    const double now = std::floor(context_->clock().wallSeconds());
    auto slots = slots_.lock();
    // Once the slot manager is gone, an empty record stands in, and the statuses read as inactive.
    auto statusRecord = [&slots](const char* status) {
        return slots ? slots->statusRecord(status) : platform::Table::make();
    };
    auto trials = [&needs](const char* status) -> std::shared_ptr<vxlibrary::VXTrialsManager> {
        auto it = needs.find(status);
        return it == needs.end() ? nullptr : it->second->trials();
    };
    auto active = [&](const char* status) { return (*statusRecord(status))["isActive"].truthy(); };
    auto threshold = [&thresholds](const char* status) {
        auto it = thresholds.find(status);
        return it == thresholds.end() ? 10.0 : it->second;
    };
    // A need without a manager gives infinity, which the finite() checks turn into no reminder.
    auto timeTo = [&](const char* status, double value) {
        auto manager = trials(status);
        return manager ? manager->timeToTrials(value) : std::numeric_limits<double>::infinity();
    };

    // Food.
    const double foodToThreshold = timeTo(kStatusHungry, threshold(kStatusHungry));
    if (active(kStatusHungry))
        atSlot("FoodLocalNotification");
    else if (finite(foodToThreshold))
        at("FoodLocalNotification", foodToThreshold + kReminderMargin);

    // Love.
    if (active(kStatusSad)) {
        atSlot("LoveLocalNotification");
    } else {
        const double t = timeTo(kStatusSad, threshold(kStatusSad));
        if (finite(t)) at("LoveLocalNotification", t + kReminderMargin);
    }

    // Energy: full is 0 at 100, positive while the pet sleeps below 100, infinite while awake.
    if (auto energy = trials(kStatusTired)) {
        const double full = energy->timeToMaxTrials();
        if (!finite(full)) {
            if (active(kStatusTired)) {
                atSlot("TiredLocalNotification");
            } else {
                const double t = timeTo(kStatusTired, threshold(kStatusTired));
                if (finite(t)) at("TiredLocalNotification", t + kReminderMargin);
            }
        } else if (full > 0) {
            at("EnergyLocalNotification", full + kReminderMargin);
        } else {
            // Energy is already full, so there is no time left to forecast and the reminder takes
            // a slot.
            atSlot("EnergyLocalNotification");
        }
    }

    // Dirty: the moment the next dropping is due. Food stops at its minimum, so a dropping that
    // needs food to fall further never comes and gets no reminder.
    if (active(kStatusDirty)) {
        atSlot("DirtyLocalNotification");
    } else if (auto food = trials(kStatusHungry)) {
        const double hungerLoss = (*configuration_)["hungerLoss"].numberOr(50);
        const double rest = hungerLoss - (*statusRecord(kStatusHungry))["totalStatusLoss"].numberOr(0);
        // The food level at which the loss since the last count reaches hungerLoss. With
        // hungerLoss 50, 20 already lost and food at 70, rest is 30 and target 40; with food at 25
        // the target is -5, below a minimum of 0, and nothing is scheduled.
        const double target = food->getCurrentTrials() - rest;
        const double minimum = (*food->params())["minTrials"].numberOr(0);
        if (hungerLoss > 0 && target >= minimum) {
            const double t = food->timeToTrials(target);
            // A target already reached gives no positive time and is left out.
            if (finite(t) && t > 0) at("DirtyLocalNotification", t + kReminderMargin);
        }
    }

    // Sick: two days of hunger (the heal protection is not considered).
    const double sickTime = (*configuration_)["sickTime"].numberOr(172800);
    TableRef hungry = statusRecord(kStatusHungry);
    if (active(kStatusSick)) {
        atSlot("SickLocalNotification");
    } else if (active(kStatusHungry) && (*hungry)["initialTime"].isNumber()) {
        // The hunger already endured counts: with sickTime 172800 and hunger begun 100000 s ago,
        // 72800 s remain. Once nothing remains, no reminder is added.
        const double rest = sickTime - (now - (*hungry)["initialTime"].asNumber());
        if (rest > 0) at("SickLocalNotification", rest + kReminderMargin);
    } else if (finite(foodToThreshold)) {
        // Hunger has yet to start, so the whole sickTime follows the time to the threshold: 3600 s
        // to hunger gives 176400 s plus the margin.
        at("SickLocalNotification", foodToThreshold + sickTime + kReminderMargin);
    }

    // Come back.
    at("Reminder1LocalNotification", 86400);
    at("Reminder4LocalNotification", 172800);
    // These delays run from the moment of scheduling, whatever the needs are. This one and the
    // next fall at 71 and 72 hours, the last two at 95 and 96.
    at("Reminder2LocalNotification", 255600);
    at("Reminder5LocalNotification", 259200);
    at("Reminder6LocalNotification", 342000);
    at("Reminder3LocalNotification", 345600);
    return out;
}

// One change of the schedule: the platform writes it down once, not once per reminder.
void Reminders::reconfigure(const Needs& needs, const Thresholds& thresholds) const {
    auto notifications = context_->localNotifications();
    context_->services().notifications().batch([&] {
        // Clearing comes first, or reminders forecast from an earlier state would remain beside
        // the new ones.
        notifications->unregisterAll();
        for (const auto& reminder : schedule(needs, thresholds))
            notifications->registerIfEnabled(Value(reminder.name), Value(reminder.seconds));
    });
}

void Reminders::matchLaunchingNotification(const TableRef& notification) {
    if (!notification) return;
    const Value alert = (*notification)["alert"];
    TableRef entries = context_->constant("configVXLocalNotifications").tableOr();
    // A nil alert must stop here, as it could otherwise equal the absent alert of an entry that
    // has none.
    if (!entries || alert.isNil()) return;
    // The last match wins.
    for (const auto& key : entries->keys()) {
        TableRef entry = entries->get(key).tableOr();
        // Without a match startedWithNotification_ keeps its former value.
        if (entry && (*entry)["alert"] == alert) startedWithNotification_ = key.toString();
    }
}

}  // namespace Care
