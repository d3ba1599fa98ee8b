#pragma once

// The scroll list's touch handling: a drag along the axis on the hit area; on release a focus list
// pages to the neighbouring item (a quick swipe) or locks on the nearest one, and a glide list glides
// on with friction between its borders. The operations live on the list group
// (ScrollListGroup::touch and the glide operations, VXScrollListGestures.cpp); this header holds
// their numbers and the state the list group keeps for them.

#include <optional>

#include "platform/Subscription.hpp"
#include "platform/display/Geometry.hpp"

namespace vxlibrary::scroll_gestures {

// A touch becomes a drag once a step along the axis exceeds it; also the least displacement of a
// quick swipe.
inline constexpr double kDragThreshold = 10;
// A quick swipe lasts less than this from "began" to its end.
inline constexpr double kQuickSwipeMs = 500;
// The glide speed is multiplied by it after every frame.
inline constexpr double kFriction = 0.9;
// The glide stops when both speeds are below it (units per frame).
inline constexpr double kStopSpeed = 0.2;
// Turns the release speed in units per second into the glide's units per frame.
inline constexpr double kSpeedDivisor = 50;

// One set per list, not per touch.
struct TouchState {
    std::optional<platform::display::Point> last;  // absent while no touch is under way
    bool dragging = false;
    double startTime = 0;
};

// A running glide: the per-frame handler and its speeds and borders.
struct Glide {
    platform::Subscription frame;
    double vx = 0, vy = 0;
    std::optional<double> minBorder, maxBorder;
};

}  // namespace vxlibrary::scroll_gestures
