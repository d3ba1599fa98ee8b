#pragma once

// What the rooms that drag things onto the pet share: the eye focus that follows a drag, the flight
// of a let-go object back to its resting place, and the owned-item list with its selector label.
// The kitchen's foods, the bathroom's potions and its sponge all go through these, so the rules stay
// the same in every room.

#include <functional>
#include <string>
#include <vector>

#include "Game/Context.hpp"
#include "platform/Value.hpp"
#include "platform/display/DisplayObject.hpp"
#include "vxlibrary/ImprovedTransitionControls.hpp"

namespace Screens::RoomDrag {

// Units a millisecond of a flight home.
inline constexpr double kReturnSpeed = 1.2;

// "began" and "moved" make the pet's eyes follow (x, y), "ended" resets them; "cancelled" (and any
// other phase) posts nothing.
void postEyeFocus(const Game::Context& context, const std::string& phase, double x, double y);

// Tweens the object to (x, y) at kReturnSpeed under the owner's transition name (replacing the one
// running under it); onArrival runs on arrival only while the object still exists.
void flyTo(const Game::Context& context, vxlibrary::ImprovedTransitionControls& owner,
           const std::string& transition, const platform::display::DisplayObjectRef& object, double x,
           double y, std::function<void()> onArrival);

// The wallet balance of a credit; 0 without a wallet.
double balance(const Game::Context& context, const std::string& credit);

// The ids of the order list whose balance is above 0, in that order.
std::vector<std::string> ownedIds(const Game::Context& context, const platform::TableRef& order);

// "name (count)" with the name in lower case and the balance of the credit.
std::string itemLabel(const Game::Context& context, const std::string& name, const std::string& credit);

// The selector index kept inside 1 to count (1 when nothing is owned).
int clampIndex(int index, std::size_t count);

// The same for callers that are not handed the context yet: each asks the runtime for it.
void postEyeFocus(const std::string& phase, double x, double y);
void flyTo(vxlibrary::ImprovedTransitionControls& owner, const std::string& transition,
           const platform::display::DisplayObjectRef& object, double x, double y,
           std::function<void()> onArrival);
double balance(const std::string& credit);
std::string itemLabel(const std::string& name, const std::string& credit);

}  // namespace Screens::RoomDrag
