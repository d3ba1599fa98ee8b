#include "Screens/PendingBackKey.hpp"

#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"

namespace Screens {

namespace {

std::shared_ptr<vxlibrary::VXBackKeyListeners> backKeys() {
    return vxlibrary::global("VXBackKeyListeners").asObjectOf<vxlibrary::VXBackKeyListeners>();
}

}  // namespace

void PendingBackKey::listen() {
    auto keys = backKeys();
    if (!keys) return;
    pressed_ = std::make_shared<bool>(false);
    listener_ = platform::makeFunction([pressed = pressed_](const platform::Values&) {
        *pressed = true;
        return platform::Value();
    });
    keys->addBackKeyListener(listener_);
}

bool PendingBackKey::take() {
    if (!listener_) return false;
    if (auto keys = backKeys()) keys->removeBackKeyListener(listener_);
    listener_ = nullptr;
    const bool pressed = pressed_ && *pressed_;
    pressed_.reset();
    return pressed;
}

}  // namespace Screens
