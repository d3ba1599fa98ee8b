// The controller's reminder steps: the schedule is a service of its own (src/Care/Reminders.*).

#include "Application/Application.hpp"

namespace Application {

std::vector<Application::Reminder> Application::reminderSchedule() {
    return reminders_->schedule(statusManagers(), statusTresholds());
}

void Application::reconfigureLocalNotifications() {
    reminders_->reconfigure(statusManagers(), statusTresholds());
}

void Application::matchLaunchingNotification(const platform::TableRef& notification) {
    reminders_->matchLaunchingNotification(notification);
}

}  // namespace Application
