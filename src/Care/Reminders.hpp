#pragma once

// The care reminders: at every suspend and exit the local notifications are cancelled and the
// schedule of the moment is registered (each only while it is switched on), one reminder per need or
// condition (at the moment it becomes due, or in a slot of its own when it is already active) and
// six come-back reminders; and the notification that opened the game, matched by its alert.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "platform/Value.hpp"

namespace Care {

class AttributesManager;
class CharacterManager;

class Reminders {
  public:
    // Slots for conditions already active, and the margin after a computed moment (s).
    static constexpr double kFirstReminderSlot = 10800;
    static constexpr double kReminderSlotStep = 3600;
    static constexpr double kReminderMargin = 300;

    struct Reminder {
        std::string name;
        double seconds = 0;  // from now
    };
    using Needs = std::map<std::string, std::shared_ptr<AttributesManager>>;
    using Thresholds = std::map<std::string, double>;

    // configuration: the care balance table (hungerLoss, sickTime); slots: the status records.
    Reminders(Game::ContextRef context, platform::TableRef configuration,
              std::weak_ptr<CharacterManager> slots)
        : context_(std::move(context)), configuration_(std::move(configuration)), slots_(std::move(slots)) {}

    // The schedule of a suspend or exit now over the needs and their activation thresholds (10 for
    // one without), in scheduling order.
    std::vector<Reminder> schedule(const Needs& needs, const Thresholds& thresholds) const;
    // Cancels every scheduled notification and registers schedule(...) in one change.
    void reconfigure(const Needs& needs, const Thresholds& thresholds) const;
    // The configured notification whose alert is the notification's (the last match) becomes
    // startedWithNotification; nothing for one without an alert or without a match.
    void matchLaunchingNotification(const platform::TableRef& notification);
    const std::optional<std::string>& startedWithNotification() const { return startedWithNotification_; }

  private:
    Game::ContextRef context_;
    platform::TableRef configuration_;
    std::weak_ptr<CharacterManager> slots_;
    std::optional<std::string> startedWithNotification_;
};

}  // namespace Care
