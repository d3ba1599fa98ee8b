#pragma once

// The install registration: one GET of the store build's registration address, with the device
// browser's user agent, at every start until one is answered with a 2xx status ("kVXRegistered" in
// the settings then), and the install published to the social network at every start. The first
// loader loads the module and calls register_ at once; nothing retries within a run.

#include "platform/Value.hpp"

namespace vxlibrary::VXRegister {

inline constexpr const char* kVXRegistered = "kVXRegistered";
inline constexpr double kTimeoutSeconds = 30;
inline constexpr std::size_t kMaxAnswerBytes = 64 * 1024;

// The module's load: {register = the operation}.
platform::Value load();

// The module's one operation, "register" (a C++ keyword, hence the underscore). Without
// configVXRegister it stops with "ERROR : VXRegister : getRegisterURL - configVXRegister not found!".
void register_();

}  // namespace vxlibrary::VXRegister
