/*
 * Wraps each progress phase in a payload table and posts it through the context's notification
 * centre; the four phase functions differ only in the phase string they hand to post.
 */
#include "Screens/ScreenRoom1/ActivityNotifications.hpp"

#include "vxlibrary/VXNotification.hpp"

namespace Screens::ScreenRoom1::ActivityNotifications {

using platform::Table;
using platform::Value;

void notifyActivityNotification(const ::Game::Context& context, const Value& activity,
                                platform::TableRef payload) {
    if (!payload) payload = Table::make();
    // The target is written into the caller's own table, so one already set there is replaced and
    // the caller sees the change. The phase is left as given: a null payload goes out with a
    // target and no phase.
    payload->set("target", activity);
    (void)context.notifications()->notify(kActivityNotification, {Value(payload)});
}

namespace {
void post(const ::Game::Context& context, const Value& activity, const char* phase) {
    notifyActivityNotification(context, activity, Table::record({{"phase", phase}}));
}
}  // namespace

void notifyActivityDidStartNotification(const ::Game::Context& context, const Value& activity) {
    post(context, activity, kDidStart);
}
void notifyActivityDidFinishNotification(const ::Game::Context& context, const Value& activity) {
    post(context, activity, kDidFinish);
}
void notifyActivityDidRestartNotification(const ::Game::Context& context, const Value& activity) {
    post(context, activity, kDidRestart);
}
void notifyActivityDidActionNotification(const ::Game::Context& context, const Value& activity) {
    post(context, activity, kDidAction);
}

}  // namespace Screens::ScreenRoom1::ActivityNotifications
