// The controller's reminder steps: the schedule is a service of its own (src/Care/Reminders.*).

#include "Application/Application.hpp"

namespace Application {

std::vector<Application::Reminder> Application::reminderSchedule() {
    return reminders_->schedule(statusManagers_, statusTresholds_);
}

void Application::reconfigureLocalNotifications() {
    reminders_->reconfigure(statusManagers_, statusTresholds_);
}

void Application::matchLaunchingNotification(const platform::TableRef& notification) {
    reminders_->matchLaunchingNotification(notification);
}

}  // namespace Application
