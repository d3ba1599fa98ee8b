#include "Screens/ScreenRoom1/ActivityNotifications.hpp"

#include "vxlibrary/VXNotification.hpp"

namespace Screens::ScreenRoom1::ActivityNotifications {

using platform::Table;
using platform::Value;

void notifyActivityNotification(const Value& activity, platform::TableRef payload) {
    if (!payload) payload = Table::make();
    payload->set("target", activity);
    (void)vxlibrary::VXNotification::shared()->notify(kActivityNotification, {Value(payload)});
}

namespace {
void post(const Value& activity, const char* phase) {
    notifyActivityNotification(activity, Table::record({{"phase", phase}}));
}
}  // namespace

void notifyActivityDidStartNotification(const Value& activity) {
    post(activity, kDidStart);
}
void notifyActivityDidFinishNotification(const Value& activity) {
    post(activity, kDidFinish);
}
void notifyActivityDidRestartNotification(const Value& activity) {
    post(activity, kDidRestart);
}
void notifyActivityDidActionNotification(const Value& activity) {
    post(activity, kDidAction);
}

}  // namespace Screens::ScreenRoom1::ActivityNotifications
