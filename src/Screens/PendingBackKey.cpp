/*
 * Catches a back-key press in a shared flag: listen installs a listener that sets it, take removes
 * the listener and hands the flag out once.
 */
#include "Screens/PendingBackKey.hpp"

#include "vxlibrary/VXBackKeyListeners.hpp"

namespace Screens {

void PendingBackKey::listen(const Game::Context& context) {
    auto keys = context.loaded<vxlibrary::VXBackKeyListeners>();
    if (!keys) return;
    context_ = &context;
    pressed_ = std::make_shared<bool>(false);
    // The closure shares the flag instead of pointing at this object, so it can outlive it.
    listener_ = platform::makeFunction([pressed = pressed_](const platform::Values&) {
        *pressed = true;
        return platform::Value();
    });
    keys->addBackKeyListener(listener_);
}

bool PendingBackKey::take() {
    if (!listener_) return false;
    if (auto keys = context_->loaded<vxlibrary::VXBackKeyListeners>()) keys->removeBackKeyListener(listener_);
    listener_ = nullptr;
    const bool pressed = pressed_ && *pressed_;
    pressed_.reset();
    return pressed;
}

}  // namespace Screens
