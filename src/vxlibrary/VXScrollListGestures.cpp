// The scroll list's touch handler and glide (see VXScrollListGestures.hpp).

#include "vxlibrary/VXScrollListGestures.hpp"

#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXScrollList.hpp"
#include "vxlibrary/VXTransition.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::TableRef;
using platform::display::Bounds;
using namespace scroll_gestures;

namespace {

// Guards the glide operations below, with op naming the refused call in the raised error. touch()
// tests disableFocus_ before it calls them, so a focus list handles touches without raising here.
void requireGlide(const ScrollListGroup& list, const char* op) {
    if (!list.isGlideList()) platform::raise("VXScrollList", op, "only a glide list (disableFocus) glides");
}

}  // namespace

// Returns the dragging flag. The end of a touch leaves the flag as it is, so the release of a drag
// still returns true, and the next "began" clears it.
bool ScrollListGroup::touch(const TableRef& event) {
    auto& input = Runtime::current().input();
    const int id = static_cast<int>(event->get("id").numberOr(1));
    const std::string phase = event->get("phase").stringOr("");
    const double x = event->get("x").numberOr(0), y = event->get("y").numberOr(0);
    const double time = event->get("time").numberOr(0);
    // These factors scale the steps of each axis: a factor of 0 drops that axis from thresholds,
    // movement and release speed alike.
    const double ox = orientation_.x, oy = orientation_.y;

    // The rest of the touch comes to the list wherever the finger goes.
    input.setFocus(hitArea_, id);

    if (phase == "began") {
        touch_.last = platform::display::Point{x, y};
        touch_.dragging = false;
        touch_.startTime = time;
        // A finger put down on a gliding list halts it. The test is needed because
        // stopMovementWithSpeed() raises on a focus list.
        if (disableFocus_) stopMovementWithSpeed();
    } else if (phase == "moved") {
        double dx = 0, dy = 0;
        if (touch_.last) {
            dx = (x - touch_.last->x) * ox;
            dy = (y - touch_.last->y) * oy;
        } else {
            // A move without a "began" has no reference point. Its step counts as 0 and
            // touch_.last stays absent, so further moves do not shift the list until a new
            // "began".
            touch_.dragging = false;
        }
        lazyLoad(dx, dy);
        // Until the drag starts, touch_.last stays at the "began" point, so small steps add up.
        // With ox = 1 and a start at x = 100, moves to 104 and 108 give dx 4 and 8 and do nothing;
        // 112 gives 12, passes the threshold of 10, and the list moves by the whole 12.
        if (touch_.last && !touch_.dragging &&
            (std::fabs(dx) * ox > kDragThreshold || std::fabs(dy) * oy > kDragThreshold)) {
            touch_.dragging = true;
            // A focus move still under way would pull the list away from the finger.
            if (focusTween_) libraryCancelTween(std::exchange(focusTween_, nullptr));
        }
        if (touch_.dragging) {
            if (disableFocus_) {
                const Bounds b = contentBounds();
                // A step that would bring an edge to its border or past it is dropped whole, not
                // shortened as in moveGroup(). With leftBorder_ 0 and xMin -5, a dx of 8 becomes 0
                // and the list stays at -5, while a dx of 4 moves it to -1.
                if ((leftBorder_ && dx > 0 && b.xMin + dx >= *leftBorder_) ||
                    (rightBorder_ && dx < 0 && b.xMax + dx <= *rightBorder_))
                    dx = 0;
                if ((topBorder_ && dy > 0 && b.yMin + dy >= *topBorder_) ||
                    (bottomBorder_ && dy < 0 && b.yMax + dy <= *bottomBorder_))
                    dy = 0;
            }
            setPosition(this->x() + dx, this->y() + dy);
            // The reference follows the finger even when a border cancelled the step, so the list
            // answers at once when the finger turns back.
            touch_.last = platform::display::Point{x, y};
            // The first drag step takes the focus away. lastFocus_ keeps the item for the release,
            // which needs it to recognise a quick swipe.
            if (focusedItem_) {
                auto old = std::exchange(focusedItem_, nullptr);
                lastFocus_ = old;
                dispatchFocus(old, "lost");
            }
        }
    } else {
        // Every phase other than "began" and "moved" ends the touch, a cancelled one included. The
        // focus set at the top of the call is given back here.
        touch_.last.reset();
        input.setFocus(nullptr, id);
        const double xStart = event->get("xStart").numberOr(x), yStart = event->get("yStart").numberOr(y);
        if (touch_.dragging && !disableFocus_) {
            const int p = getClosestItem();
            const double displacement = std::fabs(x - xStart) * ox + std::fabs(y - yStart) * oy;
            const bool forward = (x - xStart) * ox + (y - yStart) * oy < 0;
            // Paging applies only while the item that lost the focus is still the closest one; if
            // the drag already brought another item nearest, locking on the closest is enough.
            // With ox = 1, a swipe from 200 to 150 in 300 ms has displacement 50 and a negative
            // sum, so forward is true.
            if (p >= 1 && time - touch_.startTime < kQuickSwipeMs && displacement > kDragThreshold &&
                itemAt(p) == lastFocus_)
                lockOnNextItem(p, forward);
            if (!focusedItem_) lockOnClosestItem();
        } else if (touch_.dragging) {
            // A drag that ends in the millisecond it began has no finite speed: the list stays put.
            const double t = (time - touch_.startTime) / 1000;
            if (t > 0) {
                // The speed is the average over the whole touch, not that of the last step. With
                // ox = 1, 100 units in 0.2 s are 500 units per second, which gives 10 units per
                // frame.
                const double vx = (x - xStart) / t / kSpeedDivisor * ox;
                const double vy = (y - yStart) / t / kSpeedDivisor * oy;
                startMovementWithSpeed(vx, vy, leftBorder_ ? leftBorder_ : topBorder_,
                                       rightBorder_ ? rightBorder_ : bottomBorder_);
            }
        }
    }
    return touch_.dragging;
}

// Replaces any running glide. Each frame moves first and slows down afterwards: a start speed of
// 10 moves 10, 9, 8.1 and so on, and falls below kStopSpeed after 38 moves, having covered less
// than 100 units in all.
void ScrollListGroup::startMovementWithSpeed(double vx, double vy, std::optional<double> minBorder,
                                             std::optional<double> maxBorder) {
    requireGlide(*this, "startMovementWithSpeed");
    stopMovementWithSpeed();
    // Friction never brings an infinite or NaN speed below kStopSpeed, so such a glide would not
    // end by itself. The earlier glide is already stopped at this point.
    if (!std::isfinite(vx) || !std::isfinite(vy)) return;
    glide_.vx = vx;
    glide_.vy = vy;
    glide_.minBorder = minBorder;
    glide_.maxBorder = maxBorder;
    // The list owns the subscription, so a strong pointer in its handler could keep the list alive
    // through itself.
    std::weak_ptr<ScrollListGroup> weak = std::static_pointer_cast<ScrollListGroup>(self());
    glide_.frame = Runtime::current().events().addEventListener("enterFrame", [weak](const TableRef&) {
        auto self = weak.lock();
        if (!self) return false;
        auto& g = self->glide_;
        if (!Runtime::current().stage().holds(*self) ||
            (std::fabs(g.vx) < kStopSpeed && std::fabs(g.vy) < kStopSpeed)) {
            self->stopMovementWithSpeed();
            return false;
        }
        // The speeds go in by value: a border shortens this frame's step but leaves the stored
        // speed to friction alone.
        self->moveGroup(g.vx, g.vy, g.minBorder, g.maxBorder);
        g.vx *= kFriction;
        g.vy *= kFriction;
        return false;
    });
}

void ScrollListGroup::stopMovementWithSpeed() {
    requireGlide(*this, "stopMovementWithSpeed");
    glide_.frame.reset();
}

// Moves the list by one step, cut so that its edges stop at the borders. The same pair of borders
// serves whichever axis has a speed.
void ScrollListGroup::moveGroup(double vx, double vy, std::optional<double> minBorder,
                                std::optional<double> maxBorder) {
    requireGlide(*this, "moveGroup");
    // Loading is repeated until lazyLoad() reports false, because the edges measured next decide
    // how far the step may go.
    while (lazyLoad(vx, vy)) {
    }
    const Bounds b = contentBounds();
    if (b.empty) return;
    const bool both = minBorder && maxBorder;
    if (vx != 0) {
        // Content that fits between both borders has nothing to scroll, so the glide ends and
        // neither axis moves.
        if (both && *minBorder <= b.xMin && b.xMax <= *maxBorder) {
            stopMovementWithSpeed();
            return;
        }
        // With maxBorder 300, xMax 310 and vx -20, the edge would land at 290, so vx becomes -10
        // and the edge stops at 300. minBorder is applied last and wins when both cannot be met.
        if (maxBorder && b.xMax + vx < *maxBorder) vx = *maxBorder - b.xMax;
        if (minBorder && b.xMin + vx > *minBorder) vx = *minBorder - b.xMin;
    }
    if (vy != 0) {
        if (both && *minBorder <= b.yMin && b.yMax <= *maxBorder) {
            stopMovementWithSpeed();
            return;
        }
        if (maxBorder && b.yMax + vy < *maxBorder) vy = *maxBorder - b.yMax;
        if (minBorder && b.yMin + vy > *minBorder) vy = *minBorder - b.yMin;
    }
    setPosition(x() + vx, y() + vy);
}

}  // namespace vxlibrary
