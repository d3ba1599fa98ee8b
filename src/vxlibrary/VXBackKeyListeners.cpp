/*
 * Listens for the back key on the runtime's dispatcher through three separate subscriptions: the
 * handler slot, the blocker and the quit listener. Resetting a subscription ends its listener, and
 * assigning a new one replaces the old, so adding twice leaves one in place. A listener returns
 * true to report the event handled and false to let it pass. The home pair swaps the blocker and
 * the quit listener and leaves the handler slot alone.
 */
#include "vxlibrary/VXBackKeyListeners.hpp"

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::FunctionRef;
using platform::TableRef;

namespace {

// A null phase matches press and release alike; the blocker relies on that.
bool isBackKey(const TableRef& event, const char* phase) {
    return event->get("keyName") == platform::Value(platform::input::kBackKey) &&
           (!phase || event->get("phase") == platform::Value(phase));
}

platform::Subscription onKey(platform::EventDispatcher::Listener listener) {
    return platform::Runtime::current().events().addEventListener("key", std::move(listener));
}

}  // namespace

std::shared_ptr<VXBackKeyListeners> VXBackKeyListeners::load() {
    if (auto existing = global("VXBackKeyListeners").asObjectOf<VXBackKeyListeners>()) return existing;
    auto module = std::make_shared<VXBackKeyListeners>(Private{});
    publish("VXBackKeyListeners", module);
    return module;
}

std::shared_ptr<VXBackKeyListeners> VXBackKeyListeners::shared() {
    return requireGlobalObject<VXBackKeyListeners>("VXBackKeyListeners");
}

void VXBackKeyListeners::addBackKeyListener(const FunctionRef& handler) {
    // Locks the weak slot, so a handler whose holder has already let it go is replaced without a
    // warning.
    if (backKeyListener()) {
        platform::log::print(
            "WARNING :: VXBackkeyListener :: Already has a back button listener, removing old one first");
    }
    handlerListener_.reset();
    handler_.reset();
    // A null handler leaves the slot empty, just as removal does.
    if (!handler) return;
    handler_ = handler;
    // The listener captures the handler weakly too; a FunctionRef captured here would keep it
    // alive as long as the subscription.
    std::weak_ptr<platform::Function> weak = handler;
    handlerListener_ = onKey([weak](const TableRef& event) {
        if (!isBackKey(event, "up")) return false;
        // The locked reference keeps the handler alive through the call, even if the call makes
        // its owner drop it.
        FunctionRef installed = weak.lock();
        if (!installed) return false;
        (*installed)({});
        return true;
    });
}

void VXBackKeyListeners::removeBackKeyListener(const FunctionRef&) {
    handlerListener_.reset();
    handler_.reset();
}

void VXBackKeyListeners::addBackKeyBlocker() {
    blocker_ = onKey([](const TableRef& event) { return isBackKey(event, nullptr); });
}

void VXBackKeyListeners::removeBackKeyBlocker() {
    blocker_.reset();
}

void VXBackKeyListeners::addQuitAppEvent() {
    quit_ = onKey([](const TableRef& event) {
        if (!isBackKey(event, "up")) return false;
        platform::Runtime::current().requestExit();
        return true;
    });
}

void VXBackKeyListeners::removeQuitAppEvent() {
    quit_.reset();
}

void VXBackKeyListeners::addHomeBackKeyListener() {
    removeBackKeyBlocker();
    addQuitAppEvent();
}

// Leaves the back key blocked until removeBackKeyBlocker or addHomeBackKeyListener is called.
void VXBackKeyListeners::removeHomeBackKeyListener() {
    removeQuitAppEvent();
    addBackKeyBlocker();
}

}  // namespace vxlibrary
