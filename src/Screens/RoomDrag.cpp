/*
 * Turns the steps of a drag into eye notifications and return flights, and reads the owned items
 * from the wallet. balance is the base of the item functions: ownedIds filters by it and itemLabel
 * prints it, so a missing wallet shows up as nothing owned and a count of 0. The overloads without
 * a context look it up and forward.
 */
#include "Screens/RoomDrag.hpp"

#include <algorithm>
#include <cctype>
#include <memory>

#include "Utils/Utils.hpp"
#include "platform/Format.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::RoomDrag {

using platform::Table;
using platform::Value;

namespace {

// The runtime's context, for the callers that are not handed it yet.
const Game::Context& ambient() {
    return *Game::Context::of(platform::Runtime::current());
}

}  // namespace

void postEyeFocus(const Game::Context& context, const std::string& phase, double x, double y) {
    auto centre = context.notifications();
    if (phase == "began" || phase == "moved")
        (void)centre->notify("kSetEyeFocusNotification", {Value(Table::record({{"x", x}, {"y", y}}))});
    else if (phase == "ended")
        (void)centre->notify("kResetEyeFocusNotification");
}

void flyTo(const Game::Context& context, vxlibrary::ImprovedTransitionControls& owner,
           const std::string& transition, const platform::display::DisplayObjectRef& object, double x,
           double y, std::function<void()> onArrival) {
    if (!object) return;
    vxlibrary::TweenParams p;
    p.x = x;
    p.y = y;
    // The time follows from the distance, so the speed stays the same: 120 units at 1.2 take 100
    // milliseconds.
    p.time = Utils::timeForSpeed(kReturnSpeed, x - object->x(), y - object->y());
    // A weak reference keeps the tween's callback from holding the object alive; once it is gone,
    // onArrival is skipped.
    std::weak_ptr<platform::display::DisplayObject> weak = object;
    p.onComplete = [weak, onArrival = std::move(onArrival)](const Value&) {
        if (weak.lock() && onArrival) onArrival();
    };
    (void)owner.startTransition(transition, context.transitions()->to(Value(object), std::move(p)));
}

double balance(const Game::Context& context, const std::string& credit) {
    auto wallet = context.wallet();
    return wallet ? wallet->getCredits(credit) : 0;
}

std::vector<std::string> ownedIds(const Game::Context& context, const platform::TableRef& order) {
    std::vector<std::string> ids;
    // No list gives an empty result, and entries that are not strings are passed over.
    if (!order) return ids;
    for (const Value& id : order->listPart())
        if (id.isString() && balance(context, id.asString()) > 0) ids.push_back(id.asString());
    return ids;
}

std::string itemLabel(const Game::Context& context, const std::string& name, const std::string& credit) {
    std::string lower = name;
    // The lambda takes an unsigned char because tolower is undefined for negative values, which
    // bytes above 127 can be as plain char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return platform::format("%s (%d)", {Value(lower), Value(balance(context, credit))});
}

int clampIndex(int index, std::size_t count) {
    // The lower limit is applied last, so a count of 0 gives 1 and not 0; with 3 items, 5 becomes
    // 3.
    return std::max(1, std::min(static_cast<int>(count), index));
}

void postEyeFocus(const std::string& phase, double x, double y) {
    postEyeFocus(ambient(), phase, x, y);
}
void flyTo(vxlibrary::ImprovedTransitionControls& owner, const std::string& transition,
           const platform::display::DisplayObjectRef& object, double x, double y,
           std::function<void()> onArrival) {
    flyTo(ambient(), owner, transition, object, x, y, std::move(onArrival));
}
double balance(const std::string& credit) {
    return balance(ambient(), credit);
}
std::string itemLabel(const std::string& name, const std::string& credit) {
    return itemLabel(ambient(), name, credit);
}

}  // namespace Screens::RoomDrag
