// The controller's analytics session and device-clock check steps, and the time-travel warning.

#include "Application/Application.hpp"
#include "PopUps/WarningPopUp.hpp"

namespace Application {

// The controller builds the care layer and uses its names throughout.
using namespace Care;

using platform::Table;
using platform::TableRef;
using platform::Value;

// The analytics session and the clock check are services of their own (src/Care); the controller
// calls them at its start, resume, suspend and exit steps.

void Application::startAnalyticsSession() {
    session_->start();
}

void Application::exitAnalyticsSession(const TableRef& s) {
    session_->exit(s);
}

void Application::suspendAnalyticsSession() {
    session_->suspend();
}

void Application::logApplicationStarted() {
    session_->logApplicationStarted(reminders_->startedWithNotification());
}

void Application::checkDeviceClock() {
    (void)clockCheck_->check(statusManagers());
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
