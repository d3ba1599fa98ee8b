/*
 * Sends named events to the analytics service, or prints them in debug mode. load builds the one
 * published object, gives it the store's key and subscribes it to unhandled errors, which then
 * travel through logUnhandledError into logEvent like other events. Failures to send stop inside
 * logEvent, so a caller needn't guard against them.
 */
#include "vxlibrary/VXAnalytics.hpp"

#include <exception>

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

bool debugOn() {
    Value config = global("configVX");
    return config.isTable() && config.asTable()->get("debug").truthy();
}

// Sends through the service the runtime holds now (a test may swap it after load).
void send(const std::string& name, const TableRef& params) {
    platform::Runtime::current().services().analytics().logEvent(name, params);
}

}  // namespace

std::shared_ptr<VXAnalytics> VXAnalytics::load() {
    if (auto loaded = global(kGlobal).asObjectOf<VXAnalytics>()) return loaded;
    auto analytics = std::make_shared<VXAnalytics>();
    analytics->init(storeKey());
    // The listener is itself a member of the object, so it holds a weak pointer; a strong one
    // could keep the object alive for good.
    std::weak_ptr<VXAnalytics> weak = analytics;
    analytics->errorListener_ = platform::Runtime::current().events().addEventListener(
        kUnhandledErrorEvent, [weak](const TableRef& event) {
            if (auto self = weak.lock())
                self->logUnhandledError(event->get("errorMessage").stringOr(""),
                                        event->get("stackTrace").stringOr(""));
            return false;  // not handled: the platform still reports the error
        });
    // Read once here: a later change of the configuration doesn't switch this object between
    // printing and sending.
    analytics->debug_ = debugOn();
    publish(kGlobal, analytics);
    return analytics;
}

std::shared_ptr<VXAnalytics> VXAnalytics::current() {
    return requireGlobalObject<VXAnalytics>(kGlobal);
}

std::string VXAnalytics::storeKey() {
    Value store = global("VXStore");
    Value keys = global("configVXAnalytics");
    if (!store.isTable() || !keys.isTable()) return "";
    const auto& s = store.asTable();
    // The first truthy flag wins in the order google, apple, amazon; with both google and amazon
    // set, the android key is used.
    const char* field = s->get("google").truthy()   ? "android"
                        : s->get("apple").truthy()  ? "iOS"
                        : s->get("amazon").truthy() ? "amazon"
                                                    : nullptr;
    return field ? keys.asTable()->get(field).stringOr("") : "";
}

void VXAnalytics::logEvent(const std::string& name, const TableRef& params) {
    if (debug_) {
        platform::log::print(name);
        if (params) VXUtil::printTable(Value(params));
        return;
    }
    try {
        send(name, params);
    } catch (const std::exception&) {
        // Calls send directly rather than logEvent, so a service that keeps failing can't start an
        // endless chain of reports.
        try {
            send("analyticsError", Table::record({{"event", name}}));
        } catch (const std::exception&) {
            // Reported once; a report that fails too is dropped and the game goes on.
        }
    }
}

void VXAnalytics::logUnhandledError(const std::string& message, const std::string& stackTrace) {
    logEvent("nimboError", Table::record({{"error", message}, {"stackTrace", stackTrace}}));
}

}  // namespace vxlibrary
