#pragma once

// The hardware back key ("back" key events on the runtime's dispatcher) for one handler at a time.
// Overlays, catalogues and minigames install theirs on entering and remove it on leaving. The
// blocker and the quit listener are independent of the handler slot and of each other.
//
// The slot holds its handler weakly: the installer keeps the FunctionRef for as long as it wants the
// key, so a screen that has gone is never called. Removing empties the slot whoever installed it: a
// screen that leaves must do so before the next one installs its own.

#include <memory>
#include <string>

#include "platform/Subscription.hpp"
#include "platform/Value.hpp"

namespace vxlibrary {

class VXBackKeyListeners : public platform::Object {
    struct Private {
        explicit Private() = default;
    };

  public:
    explicit VXBackKeyListeners(Private) {}

    // Publishes the registry as the global VXBackKeyListeners; a second call returns the one published.
    static std::shared_ptr<VXBackKeyListeners> load();
    // Raises when it is not loaded.
    static std::shared_ptr<VXBackKeyListeners> shared();
    std::string typeName() const override { return "VXBackKeyListeners"; }

    // Replaces the installed handler, with a warning. The handler is called without arguments when
    // the back key is released, and the release is reported handled; the press and other keys are not.
    void addBackKeyListener(const platform::FunctionRef& handler);
    // Empties the slot, whatever handler it holds; an argument is ignored (callers pass their own).
    void removeBackKeyListener(const platform::FunctionRef& ignored = nullptr);
    // The installed handler, or null (also once its holder has let it go).
    platform::FunctionRef backKeyListener() const { return handler_.lock(); }

    // Reports every press and release of the back key handled and does nothing else, so the
    // system's own reaction to the key does not happen.
    void addBackKeyBlocker();
    void removeBackKeyBlocker();
    // A release of the back key asks the runtime to end the application.
    void addQuitAppEvent();
    void removeQuitAppEvent();
    // removeBackKeyBlocker, then addQuitAppEvent.
    void addHomeBackKeyListener();
    // removeQuitAppEvent, then addBackKeyBlocker.
    void removeHomeBackKeyListener();

  private:
    std::weak_ptr<platform::Function> handler_;
    platform::Subscription handlerListener_, blocker_, quit_;
};

}  // namespace vxlibrary
