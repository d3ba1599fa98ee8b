#pragma once
// Three look-ups by name; the one in this comment, Runtime::current(), is not counted.
#include "Screens/Room.hpp"

inline void room() {
    auto& rt = platform::Runtime::current();
    auto centre = vxlibrary::VXNotification::shared();
    auto x = vxlibrary::global("centerX");  // global("y") after a comment is not counted either
}
