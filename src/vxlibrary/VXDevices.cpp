/*
 * Turns device facts into a table of platform flags and, at load, publishes the desktop's table as
 * a global. A system flag that does not apply is left unset, while iPad and tablet are set to true
 * or false in every case.
 */
#include "vxlibrary/VXDevices.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

DeviceFacts desktopDeviceFacts() {
    return {"Linux", "Desktop", std::nullopt, std::nullopt};
}

namespace VXDevices {

TableRef describe(const DeviceFacts& facts) {
    std::string name = facts.platformName;
    // Lower case makes the comparisons below ignore case; the unsigned char parameter matters
    // because tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    auto p = Table::make();
    p->set("name", name);
    if (name == "android") p->set("android", true);
    if (name == "iphone os") p->set("ios", true);
    if (name == "win") p->set("win", true);
    if (name == "mac os x") p->set("mac", true);
    bool iPad = facts.model == "iPad" || facts.model == "iPad Simulator";
    p->set("iPad", iPad);
    if (name == "android") {
        // An unknown side counts as one inch, so an Android device that tells nothing is a phone.
        double w = facts.displayWidthInches.value_or(1);
        double h = facts.displayHeightInches.value_or(1);
        // The diagonal decides: 3.5 by 6 inches is about 6.95, a phone, and 4 by 6 is about 7.2, a
        // tablet.
        p->set("tablet", std::sqrt(w * w + h * h) >= 7);
    } else {
        p->set("tablet", iPad);
    }
    return p;
}

Value load() {
    auto p = describe(desktopDeviceFacts());
    publish("platform", p);
    return p;
}

}  // namespace VXDevices
}  // namespace vxlibrary
