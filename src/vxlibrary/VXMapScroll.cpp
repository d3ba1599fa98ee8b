// Pan-and-zoom maps (see VXMapScroll.hpp).

#include "vxlibrary/VXMapScroll.hpp"

#include <algorithm>
#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/ImageSheet.hpp"
#include "platform/display/RoundedRect.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXTransition.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::TableRef;
using platform::Value;
using platform::display::Bounds;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kModule = "VXMapScroll";
constexpr double kFlickMs = 250;
// Applied once per frame, not per millisecond, so the glide's length depends on the frame rate. A
// speed of 1 falls below kGlideStop after 44 frames.
constexpr double kGlideDecay = 0.9;
constexpr double kGlideStop = 0.01;
// pinchStep compares squared distances, so 1.1 here means the fingers moved about 4.9 percent
// apart or together.
constexpr double kPinchRatio = 1.1;
// Zooming out uses 2 - 1.05 = 0.95, so one step in and one step out give 0.9975 of the old scale,
// not exactly 1.
constexpr double kZoomIn = 1.05;
constexpr int kFocusSteps = 25;
constexpr double kEdgeSlop = 5;

// The glide all the maps of the module share on one runtime, kept by the runtime.
struct ModuleGlide {
    MapGlide glide;
};
// There is one glide per runtime, so a flick on one map takes it over from another.
MapGlide& moduleGlide() {
    return platform::Runtime::current().cache<ModuleGlide>()->glide;
}

// A null table is allowed and gives the fallback, as does a key that holds no number.
double num(const TableRef& t, const char* key, double fallback) {
    return t ? t->get(key).numberOr(fallback) : fallback;
}

// Gives null after a warning when the file cannot be resolved; callers test for it and go on
// without the picture. A record without width or height gives 0 for that side.
std::shared_ptr<platform::display::Image> imageOf(const TableRef& record, const char* op) {
    const Value file = record->get("file");
    auto path = file.isString()
                    ? Runtime::current().files().pathFor(file.asString(), platform::Folder::Resource)
                    : std::nullopt;
    if (!path) {
        platform::warn(kModule, op, "the image file is not a resource file");
        return nullptr;
    }
    // Shown at the record's size, so the screen's larger variant is the sharper picture.
    return platform::display::Image::create(
        platform::display::ImageSheet::pictureFor(*path, Runtime::current().contentArea().scale()),
        num(record, "width", 0), num(record, "height", 0));
}

}  // namespace

MapGlide& MapScrolling::glide() const {
    return moduleGlide();
}

bool MapScrolling::mayStartGlide(double elapsed) {
    // flick divides by the elapsed time, so zero must be refused here. A touch of 249 ms may
    // glide, one of 250 ms may not.
    return elapsed != 0 && elapsed < kFlickMs;
}

// Turns a point in the map's own coordinates into content coordinates at the map's present
// position and scale.
platform::display::Point MapScrolling::focusTarget(double x, double y) const {
    auto m = map_.lock();
    return m ? m->localToContent({x, y}) : platform::display::Point{x, y};
}

MapScrolling::~MapScrolling() {
    // The scrolling goes with its map: nothing it started may run on. (The glide's weak reference
    // to this object has expired by now.) A map kept past its runtime has no glide left to end.
    if (Runtime::hasCurrent()) {
        auto& g = glide();
        // The glide may belong to another map that is still alive, so its frame listener is
        // dropped only when the map it points to is gone.
        if (g.map.expired()) g.frame.reset();
    }
    if (Runtime::hasCurrent()) {
        auto& rt = Runtime::current();
        if (fadeTimer_) rt.timers().cancel(fadeTimer_);
        // A running tween means the tween engine is still there (it stops them all as it goes).
        if (fadeIn_ && fadeIn_->isRunning()) libraryCancelTween(fadeIn_);
        if (fadeOut_ && fadeOut_->isRunning()) libraryCancelTween(fadeOut_);
    }
}

// No value means that the map is destroyed, has no parent or is empty. Callers take this as the
// sign to leave the map alone.
std::optional<Bounds> MapScrolling::mapBounds() const {
    auto m = map_.lock();
    if (!m || !m->parent()) return std::nullopt;
    Bounds b = m->contentBounds();
    if (b.empty) return std::nullopt;
    return b;
}

// Moves the map by at most the distance that keeps its edges outside the window, then moves the
// sliders by the same clamped step. With the window's left at 0, the map's left at -30 and dx 40,
// the step becomes 30. The result is false only when the map has no bounds; a step clamped to
// nothing still gives true, so a glide at the edge runs on until its speed has decayed.
bool MapScrolling::boundedMove(double dx, double dy) {
    auto m = map_.lock();
    auto b = mapBounds();
    if (!b) return false;
    // The extra unit snaps a step that ends just short of the edge: from -10 a step of 9.5 becomes
    // 10.
    if (dx > 0 && b->xMin + dx + 1 >= borders_.xMin)
        dx = borders_.xMin - b->xMin;
    else if (dx < 0 && b->xMax + dx - 1 <= borders_.xMax)
        dx = borders_.xMax - b->xMax;
    // Tested after the clamp, so steps of one unit or less are dropped on this axis, including a
    // remainder of 0.8 at the edge.
    if (std::fabs(dx) <= 1) dx = 0;
    if (dy > 0 && b->yMin + dy >= borders_.yMin)
        dy = borders_.yMin - b->yMin;
    else if (dy < 0 && b->yMax + dy <= borders_.yMax)
        dy = borders_.yMax - b->yMax;
    if (std::fabs(dy) <= 1) dy = 0;
    m->setPosition(m->x() + dx, m->y() + dy);
    xOffset_ += dx;
    yOffset_ += dy;
    sliderFollow(dx, dy);
    return true;
}

// Sliders run against the map, scaled to their bar: with a map 1000 wide and a bar 200 wide,
// moving the map by -100 moves the bottom slider by +20. The arrows are put back on their sliders.
void MapScrolling::sliderFollow(double dx, double dy) {
    if (auto b = mapBounds()) {
        if (dx != 0 && b->width() > 0) {
            bottomSlider_->setX(bottomSlider_->x() - dx / b->width() * bottomBar_->width());
            if (bottomArrow_) bottomArrow_->setPosition(bottomSlider_->x(), bottomSlider_->y());
        }
        if (dy != 0 && b->height() > 0) {
            sideSlider_->setY(sideSlider_->y() - dy / b->height() * sideBar_->height());
            if (sideArrow_) sideArrow_->setPosition(sideSlider_->x(), sideSlider_->y());
        }
    }
    // This also happens for a step of zero, so pushing against an edge still shows fading bars.
    if (fadeEnabled_) barFlash();
}

// Keeps the bars visible while moves keep coming. Each call restarts the 500 ms timer, and when it
// runs out the bars fade away. fadeIn_ stays set from the first move until that moment, so further
// moves do not start the fade-in again.
void MapScrolling::barFlash() {
    auto& rt = Runtime::current();
    // A fade-out still under way must go first, or two tweens would drive the same alpha.
    if (fadeOut_) libraryCancelTween(std::exchange(fadeOut_, nullptr));
    if (fadeTimer_) rt.timers().cancel(std::exchange(fadeTimer_, {}));
    if (!fadeIn_) {
        platform::TweenParams in;
        in.values = {{"alpha", 1}};
        in.time = 150;
        fadeIn_ = libraryTweenTo(barGroup_, std::move(in));
    }
    std::weak_ptr<MapScrolling> weak = weak_from_this();
    fadeTimer_ = rt.timers().schedule(500, [weak](const platform::TimerEvent&) {
        auto self = weak.lock();
        if (!self) return;
        // The timer has fired, so its handle is forgotten and not cancelled later.
        self->fadeTimer_ = {};
        platform::TweenParams out;
        out.values = {{"alpha", 0}};
        out.time = 500;
        self->fadeOut_ = libraryTweenTo(self->barGroup_, std::move(out));
        // Clearing fadeIn_ lets the next barFlash start a new fade-in.
        if (self->fadeIn_) libraryCancelTween(std::exchange(self->fadeIn_, nullptr));
    });
}

// Creates both sliders from the current proportions and map position, so the bars must exist and
// the proportions be set before the call. Without map bounds it assumes a 1x1 map centred in the
// window, which puts the sliders in the middle of their bars.
void MapScrolling::placeSliders() {
    auto b = mapBounds();
    const double w = b ? b->width() : 1, h = b ? b->height() : 1;
    const double mcx = b ? (b->xMin + b->xMax) / 2 : cx(), mcy = b ? (b->yMin + b->yMax) / 2 : cy();
    const Bounds bt = bottomBar_->contentBounds(), st = sideBar_->contentBounds();
    const double bw = bottomBar_->width(), sh = sideBar_->height();
    auto make = [&](double len, bool horizontal) {
        // A slider is at least as long as it is thick, so it stays visible on a very large map and
        // its rounded ends still fit.
        len = std::max(len, t_);
        auto s = horizontal ? platform::display::RoundedRect::create(0, 0, len, t_, t_ / 2)
                            : platform::display::RoundedRect::create(0, 0, t_, len, t_ / 2);
        s->setFillColor(sliderColour_);
        s->setReferencePoint(platform::display::ReferencePoint::Center);
        // Keeps the choice made by hideBars or showBars when zooming replaces the sliders.
        s->setVisible(barsVisible_);
        return s;
    };
    bottomSlider_ = make(xProportion_ * bw, true);
    // The offset from the bar's middle is the map's offset from the window's centre, reversed and
    // scaled. Window centre 160, map centre 0, map width 1000 and bar width 320 put the slider
    // 51.2 to the right.
    bottomSlider_->setPosition((bt.xMin + bt.xMax) / 2 + (cx() - mcx) / w * bw, (bt.yMin + bt.yMax) / 2);
    sideSlider_ = make(yProportion_ * sh, false);
    sideSlider_->setPosition((st.xMin + st.xMax) / 2, (st.yMin + st.yMax) / 2 + (cy() - mcy) / h * sh);
    if (bottomArrow_) bottomArrow_->setPosition(bottomSlider_->x(), bottomSlider_->y());
    if (sideArrow_) sideArrow_->setPosition(sideSlider_->x(), sideSlider_->y());
}

// The smallest factor on the current scale that still lets the map cover the window. A 320x480
// window and a 640x600 map give max(0.5, 0.8) = 0.8. Without usable bounds the answer is 1.
double MapScrolling::getMaxZoomOut() const {
    auto b = mapBounds();
    if (!b || b->width() <= 0 || b->height() <= 0) return 1;
    return std::max(W() / b->width(), H() / b->height());
}

// Scaling can pull an edge of the map inside the window; this shifts the map back until the edges
// meet. zoom keeps the map at least as large as the window, so the bounds read once at the top
// serve all four tests.
void MapScrolling::coverCorrection() {
    auto m = map_.lock();
    auto b = mapBounds();
    if (!b) return;
    auto shift = [&](double dx, double dy) {
        m->setPosition(m->x() + dx, m->y() + dy);
        xOffset_ += dx;
        yOffset_ += dy;
        sliderFollow(dx, dy);
    };
    if (b->xMin > borders_.xMin) shift(borders_.xMin - b->xMin, 0);
    if (b->xMax < borders_.xMax) shift(borders_.xMax - b->xMax, 0);
    if (b->yMin > borders_.yMin) shift(0, borders_.yMin - b->yMin);
    if (b->yMax < borders_.yMax) shift(0, borders_.yMax - b->yMax);
}

void MapScrolling::zoom(double factor) {
    if (!std::isfinite(factor) || factor <= 0) platform::raise(kModule, "zoom", "the factor must be above 0");
    auto m = map_.lock();
    auto b0 = mapBounds();
    if (!b0) return;
    // The map's offset from the window's centre in half map sizes. With an offset of 100 and a
    // half width of 200 this is 0.5; growing the half width to 210 then moves the map by 5 to 105,
    // so the point at the window's centre stays put.
    const double rx = (m->x() - cx()) / (b0->width() / 2), ry = (m->y() - cy()) / (b0->height() / 2);
    const double c = getMaxZoomOut();
    double sx = m->xScale() * factor, sy = m->yScale() * factor;
    // The order sets the priority: the upper limit comes first, then covering the window, then the
    // lower limit. With a maximum of 1 and 1.2 needed to cover, the scale becomes 1.2.
    if (zoomMax_) sx = std::min(*zoomMax_, sx), sy = std::min(*zoomMax_, sy);
    sx = std::max(m->xScale() * c, sx);
    sy = std::max(m->yScale() * c, sy);
    if (zoomMin_) sx = std::max(*zoomMin_, sx), sy = std::max(*zoomMin_, sy);
    m->setScale(sx, sy);
    const Bounds b1 = m->contentBounds();
    m->setPosition(m->x() + rx * (b1.xMax - b0->xMax), m->y() + ry * (b1.yMax - b0->yMax));
    coverCorrection();
    if (auto b = mapBounds()) {
        // rebuildSliders takes the slider lengths from these and the slider drags divide by them,
        // so they must be fresh before the next call.
        xProportion_ = W() / b->width();
        yProportion_ = H() / b->height();
    }
    rebuildSliders();
    if (fadeEnabled_) barFlash();
}

// Replaces both sliders because their lengths change with the zoom. They return to the old place
// in the group, which keeps the drawing order.
void MapScrolling::rebuildSliders() {
    auto parent = bottomSlider_->parent();
    const std::size_t at = parent ? parent->indexOf(*bottomSlider_).value_or(2) : 2;
    bottomSlider_->removeSelf();
    sideSlider_->removeSelf();
    placeSliders();
    if (parent) {
        // Both go in at the same index, so the bottom slider, inserted second, ends up before the
        // side slider.
        parent->insert(at, sideSlider_);
        parent->insert(at, bottomSlider_);
    }
    // The drag listeners were on the removed sliders and must be attached to the new ones.
    if (barControl_) attachSliderDrags();
    if (bottomArrow_) bottomArrow_->toFront();
    if (sideArrow_) sideArrow_->toFront();
}

// Hides the sliders and leaves the bars behind them as they are.
void MapScrolling::hideBars() {
    bottomSlider_->setVisible(false);
    sideSlider_->setVisible(false);
    barsVisible_ = false;
}

void MapScrolling::showBars() {
    bottomSlider_->setVisible(true);
    sideSlider_->setVisible(true);
    barsVisible_ = true;
}

void MapScrolling::attachSliderDrags() {
    std::weak_ptr<MapScrolling> weak = weak_from_this();
    sideDrag_ = sideSlider_->addEventListener("touch", [weak](const TableRef& e) {
        auto self = weak.lock();
        return self && self->sideSliderControl(e);
    });
    bottomDrag_ = bottomSlider_->addEventListener("touch", [weak](const TableRef& e) {
        auto self = weak.lock();
        return self && self->bottomSliderControl(e);
    });
}

void MapScrolling::enableBarControl() {
    attachSliderDrags();
    // The flag makes rebuildSliders attach the drags again after a zoom.
    barControl_ = true;
}

void MapScrolling::disableBarControl() {
    sideDrag_.reset();
    bottomDrag_.reset();
    barControl_ = false;
}

// Turns a drag of the slider into an opposite, larger move of the map. With yProportion_ 0.25, 10
// units down move the map 40 up, and sliderFollow brings the slider along, so it also stops where
// the map does. A phase other than began or moved ends the drag and releases the focus.
bool MapScrolling::sideSliderControl(const TableRef& event) {
    auto& input = Runtime::current().input();
    const int id = static_cast<int>(event->get("id").numberOr(1));
    const std::string phase = event->get("phase").stringOr("");
    const double y = event->get("y").numberOr(0);
    if (phase == "began") {
        lastY_ = y;
        input.setFocus(sideSlider_, id);
    } else if (phase == "moved") {
        // A move without a known last position just sets it, so the first step is zero.
        if (!lastY_) lastY_ = y;
        boundedMove(0, -(y - *lastY_) / yProportion_);
        lastY_ = y;
    } else {
        lastY_.reset();
        input.setFocus(nullptr, id);
    }
    return true;
}

bool MapScrolling::bottomSliderControl(const TableRef& event) {
    auto& input = Runtime::current().input();
    const int id = static_cast<int>(event->get("id").numberOr(1));
    const std::string phase = event->get("phase").stringOr("");
    const double x = event->get("x").numberOr(0);
    if (phase == "began") {
        lastX_ = x;
        input.setFocus(bottomSlider_, id);
    } else if (phase == "moved") {
        if (!lastX_) lastX_ = x;
        // The same reversal and scaling as for the side slider, along x.
        boundedMove(-(x - *lastX_) / xProportion_, 0);
        lastX_ = x;
    } else {
        lastX_.reset();
        input.setFocus(nullptr, id);
    }
    return true;
}

// Ends the runtime's one glide, whichever map it belongs to.
void MapScrolling::endGlideNow() {
    auto& g = glide();
    g.frame.reset();
    g.map.reset();
}

void MapScrolling::askGlideEnd() {
    if (mayEndGlide()) endGlideNow();
}

// The new finger's position becomes the drag origin, so the map does not jump to it. A running
// glide is asked to end, and the event is kept under its id for pinchStep to measure from.
void MapScrolling::startTracking(const TableRef& event) {
    const int id = static_cast<int>(event->get("id").numberOr(1));
    lastX_ = event->get("x").numberOr(0);
    lastY_ = event->get("y").numberOr(0);
    downTime_ = event->get("time").numberOr(0);
    Runtime::current().input().setFocus(hitArea_, id);
    askGlideEnd();
    ++numTouches_;
    touches_[id] = event;
}

// Zooms one step when the squared distance of the first two tracked fingers has changed enough.
// The reference moves only when a step is taken, so a slow pinch adds up: from 100 apart (10000)
// zooming in starts above 11000, at about 105 apart.
void MapScrolling::pinchStep() {
    if (touches_.size() < 2) return;
    auto it = touches_.begin();
    const TableRef a = it->second, b = std::next(it)->second;
    const double dx = a->get("x").numberOr(0) - b->get("x").numberOr(0);
    const double dy = a->get("y").numberOr(0) - b->get("y").numberOr(0);
    const double d2 = dx * dx + dy * dy;
    if (!pinchRef_) {
        pinchRef_ = d2;
    } else if (*pinchRef_ * kPinchRatio < d2) {
        zoom(kZoomIn);
        pinchRef_ = d2;
    } else if (d2 * kPinchRatio < *pinchRef_) {
        zoom(2 - kZoomIn);
        pinchRef_ = d2;
    }
}

void MapScrolling::flick(const TableRef& event) {
    if (!downTime_) return;
    const double time = event->get("time").numberOr(0);
    const double elapsed = time - *downTime_;
    if (!mayStartGlide(elapsed)) return;
    const double x = event->get("x").numberOr(0), y = event->get("y").numberOr(0);
    // The mean speed over the whole touch in units per millisecond: 60 units in 120 ms give 0.5,
    // or 8 units in a 16 ms frame.
    const double vx = (x - event->get("xStart").numberOr(x)) / elapsed;
    const double vy = (y - event->get("yStart").numberOr(y)) / elapsed;
    auto& g = glide();
    g.map = weak_from_this();
    g.vx = vx;
    g.vy = vy;
    // The first frame then only records its time, as there is no earlier frame to measure a step
    // from.
    g.lastFrame.reset();
    g.frame = Runtime::current().events().addEventListener("enterFrame", [gp = &g](const TableRef& e) {
        auto& glide = *gp;
        const double now = e->get("time").numberOr(0);
        if (!glide.lastFrame) {
            glide.lastFrame = now;
            return false;
        }
        auto self = glide.map.lock();
        const double dt = now - *glide.lastFrame;
        glide.lastFrame = now;
        // A destroyed map or one without bounds ends the glide here, without asking mayEndGlide.
        if (!self || !self->boundedMove(glide.vx * dt, glide.vy * dt)) {
            glide.frame.reset();
            glide.map.reset();
            return false;
        }
        glide.vx *= kGlideDecay;
        glide.vy *= kGlideDecay;
        if (std::fabs(glide.vx) < kGlideStop && std::fabs(glide.vy) < kGlideStop) self->askGlideEnd();
        return false;
    });
}

// One finger pans, two or more pinch, chosen by numTouches_ and by whether this finger's id is
// already tracked. While map control is on, each event is reported as handled, even in a phase
// that changes nothing.
bool MapScrolling::hitAreaTouch(const TableRef& event) {
    if (!mapControl_) return false;
    auto& input = Runtime::current().input();
    const int id = static_cast<int>(event->get("id").numberOr(1));
    const std::string phase = event->get("phase").stringOr("");
    const double x = event->get("x").numberOr(0), y = event->get("y").numberOr(0);
    const bool recorded = touches_.count(id) > 0;
    if (phase == "began") {
        startTracking(event);
    } else if (phase == "moved" && numTouches_ < 2 && recorded) {
        askGlideEnd();
        if (!lastX_) lastX_ = x;
        if (!lastY_) lastY_ = y;
        if (!downTime_) downTime_ = event->get("time").numberOr(0);
        boundedMove(x - *lastX_, y - *lastY_);
        lastX_ = x;
        lastY_ = y;
    } else if (phase == "moved" && numTouches_ < 2) {
        // A finger that slid in without a began phase is tracked from here, so its first move does
        // not pan.
        startTracking(event);
    } else if (phase == "moved" && zoomEnabled_) {
        touches_[id] = event;
        pinchStep();
    } else if (phase == "moved") {
        // Two fingers with zoom off: hold still and keep both tracked.
    } else if ((phase == "ended" || phase == "cancelled") && numTouches_ >= 2) {
        --numTouches_;
        touches_.erase(id);
        // The remaining finger is elsewhere; forgetting the last position lets its next move start
        // a new drag without a jump.
        lastX_.reset();
        lastY_.reset();
        if (phase == "ended" && overlay_) overlayCountDown(event);
    } else if (phase == "ended" && numTouches_ == 1) {
        // flick needs downTime_, so it runs before the touch state is cleared.
        flick(event);
        --numTouches_;
        touches_.erase(id);
        lastX_.reset();
        lastY_.reset();
        downTime_.reset();
        input.setFocus(nullptr, id);
        if (overlay_) overlayCountDown(event);
    } else if (phase == "cancelled") {
        // A cancelled touch starts no glide, and the count is held at zero or above.
        numTouches_ = std::max(0, numTouches_ - 1);
        touches_.erase(id);
        lastX_.reset();
        lastY_.reset();
        downTime_.reset();
        if (numTouches_ == 0) input.setFocus(nullptr, id);
        if (overlay_) overlayCountDown(event);
    }
    return true;
}

void MapScrolling::overlayCountDown(const TableRef& event) {
    // Called from hitAreaTouch, overlayTouch and the runtime's touch listener, so the count is
    // kept from going below zero.
    overlayCount_ = std::max(0, overlayCount_ - 1);
    const Value id = event->get("id");
    if (overlayCount_ == 0 || (firstTouch_ && firstTouch_->get("id") == id)) firstTouch_ = nullptr;
}

// Watches fingers in front of the map. The first finger's events are reported as unhandled so that
// objects below can have them too; once a second finger comes down, events go to hitAreaTouch as a
// map gesture and are reported as handled.
bool MapScrolling::overlayTouch(const TableRef& event) {
    const std::string phase = event->get("phase").stringOr("");
    const double x = event->get("x").numberOr(0), y = event->get("y").numberOr(0);
    if (overlayCount_ >= 2 && phase != "ended") {
        hitAreaTouch(event);
        return true;
    }
    if (overlayCount_ == 1 && phase == "began") {
        overlayCount_ = 2;
        // The first finger's kept event is replayed if hitAreaTouch tracks no finger yet, since a
        // pinch needs both of them.
        if (numTouches_ == 0 && firstTouch_) hitAreaTouch(firstTouch_);
        hitAreaTouch(event);
        return true;
    }
    if (phase == "began") {
        overlayCount_ = 1;
        firstTouch_ = event;
        return false;
    }
    if (phase == "ended" || phase == "cancelled") {
        // A cancelled finger is gone as surely as a lifted one.
        overlayCountDown(event);
        return false;
    }
    if (phase == "moved") {
        const Bounds& o = overlayBounds_;
        // A finger within 5 units of the border counts as having left: in a window from 0 to 320,
        // x = 316 is out. Its end may not arrive here, so it is counted down now.
        if (x >= o.xMax - kEdgeSlop || x <= o.xMin + kEdgeSlop || y >= o.yMax - kEdgeSlop ||
            y <= o.yMin + kEdgeSlop) {
            overlayCount_ = std::max(0, overlayCount_ - 1);
            if (firstTouch_ && firstTouch_->get("id") == event->get("id")) firstTouch_ = nullptr;
            return false;
        }
        // A finger that slid in without a began phase is taken as the first one.
        if (overlayCount_ == 0) {
            overlayCount_ = 1;
            firstTouch_ = event;
        }
        hitAreaTouch(event);
    }
    return false;
}

// Runs on suspend, when the end of a touch may not arrive; a leftover count would make the next
// single finger look like a second one.
void MapScrolling::resetMapScrollTouches() {
    overlayCount_ = 0;
    firstTouch_ = nullptr;
    numTouches_ = 0;
    touches_.clear();
}

// Moves the map in 25 equal steps, one per frame, until the point is at the window's centre. A
// point at 410 with the centre at 160 gives -10 per frame. The steps go through boundedMove, so
// near an edge the map stops early and the point stays off centre.
void MapScrolling::focusOnPoint(double x, double y, FocusCallback callback) {
    auto m = map_.lock();
    if (!m) return;
    const auto p = focusTarget(x, y);
    const double sx = (cx() - p.x) / kFocusSteps, sy = (cy() - p.y) / kFocusSteps;
    // Stopping the earlier move gives its controls back first, so the flags saved below are the
    // real settings and not the ones switched off during a move.
    if (focus_.frame.active()) stopFocusMove(true);
    focus_.sx = sx;
    focus_.sy = sy;
    focus_.x = x;
    focus_.y = y;
    focus_.steps = 0;
    focus_.mapControl = mapControl_;
    focus_.barControl = barControl_;
    focus_.callback = std::move(callback);
    std::weak_ptr<MapScrolling> weak = weak_from_this();
    focus_.frame = Runtime::current().events().addEventListener("enterFrame", [weak](const TableRef&) {
        auto self = weak.lock();
        if (!self) return false;
        auto mm = self->map_.lock();
        // User control is off from the first frame of the move; stopFocusMove restores what was on
        // before.
        self->disableMapControl();
        self->disableBarControl();
        // A removed map ends the glide at once, with its controls given back.
        const bool moved = self->boundedMove(self->focus_.sx, self->focus_.sy);
        ++self->focus_.steps;
        if (!moved || self->focus_.steps >= kFocusSteps ||
            (mm && mm->x() == -self->focus_.x && mm->y() == -self->focus_.y))
            self->stopFocusMove(false);
        return false;
    });
}

void MapScrolling::focusOnItem(const platform::display::DisplayObject& item, FocusCallback callback) {
    // The item's x and y are read as map coordinates, so the item should sit directly in the map
    // group.
    focusOnPoint(item.x(), item.y(), std::move(callback));
}

void MapScrolling::stopFocusMove(bool cancelled) {
    if (!focus_.frame.active()) return;
    // The listener goes first, so a nested call returns at the top. The controls are back and the
    // callback is moved out before it runs, so it can start another focus move.
    focus_.frame.reset();
    if (focus_.mapControl) enableMapControl();
    if (focus_.barControl) enableBarControl();
    if (auto cb = std::exchange(focus_.callback, nullptr)) {
        auto result = platform::Table::record({});
        if (cancelled) result->set("cancelled", true);
        cb(result);
    }
}

std::shared_ptr<MapScrolling> VXMapScroll::glidingMap() {
    auto& g = moduleGlide();
    return g.frame.active() ? g.map.lock() : nullptr;
}

// Builds what both kinds of map share. big gives visible bars with draggable sliders that do not
// fade; otherwise the bars stay hidden behind the sliders. The argument checks come before any
// display object is made or moved, so a refused call leaves the map where it was.
void MapScrolling::assemble(const std::shared_ptr<MapScrolling>& s,
                            const std::shared_ptr<platform::display::Group>& map,
                            const MapScrollBorders& borders, const TableRef& bars, const TableRef& maskParams,
                            bool big, const char* module) {
    const char* op = "addMapScrolling";
    if (!map || !map->parent()) platform::raise(module, op, "the map must be in a group");
    const Bounds mb = map->contentBounds();
    if (mb.width() <= 0 || mb.height() <= 0) platform::raise(module, op, "the map has no width or height");
    if (borders.xMax <= borders.xMin || borders.yMax <= borders.yMin)
        platform::raise(module, op, "the window has no width or height");

    s->map_ = map;
    s->borders_ = borders;
    // No table at all: thin light bars that fade.
    s->t_ = bars ? num(bars, "width", 10) : 5;
    const double grey = bars ? 75 : 175;
    s->sliderColour_ = platform::display::Color::rgba(grey, grey, grey);
    if (bars && bars->get("customSliderRGB").isTable()) {
        const TableRef c = bars->get("customSliderRGB").asTable();
        s->sliderColour_ = platform::display::Color::rgba(c->at(1).numberOr(grey), c->at(2).numberOr(grey),
                                                          c->at(3).numberOr(grey));
    }
    // With a bars table fading must be asked for; without one it is on.
    s->fadeEnabled_ = !big && (bars ? bars->get("fade").truthy() : true);
    const double xOff = num(bars, "xOffset", 0), yOff = num(bars, "yOffset", 0);
    const double t = s->t_, W = s->W(), H = s->H();

    if (bars && bars->get("customArrow").isTable()) {
        const TableRef a = bars->get("customArrow").asTable();
        s->bottomArrow_ = imageOf(a, op);
        s->sideArrow_ = imageOf(a, op);
        if (s->bottomArrow_) s->bottomArrow_->setRotation(90);
    }
    // The share of the map that the window shows: 320 of 1280 gives 0.25.
    s->xProportion_ = W / mb.width();
    s->yProportion_ = H / mb.height();

    s->hitArea_ = platform::display::Rect::create(borders.xMin, borders.yMin, W, H);
    s->hitArea_->setVisible(false);
    // An invisible rectangle that still receives touches.
    s->hitArea_->setHitTestable(true);

    // Uses the custom picture if its record is there and its file resolves, otherwise a plain
    // rounded bar. The hidden bar is still needed: placeSliders reads its bounds and size.
    auto track = [&](const char* key, bool bottom) -> DisplayObjectRef {
        if (bars && bars->get(key).isTable()) {
            const TableRef record = bars->get(key).asTable();
            if (auto img = imageOf(record, op)) {
                const double w = num(record, "width", 0), h = num(record, "height", 0);
                img->setReferencePoint(platform::display::ReferencePoint::Center);
                if (bottom)
                    img->setPosition(borders.xMin + w / 2 + num(record, "xOffset", 0),
                                     borders.yMax + h + num(record, "yOffset", 0));
                else
                    img->setPosition(borders.xMax + w + num(record, "xOffset", 0),
                                     borders.yMin + h / 2 + num(record, "yOffset", 0));
                return img;
            }
        }
        auto r = bottom ? platform::display::RoundedRect::create(borders.xMin, borders.yMax + t / 2 + yOff, W,
                                                                 t, t / 2)
                        : platform::display::RoundedRect::create(borders.xMax + t / 2 + xOff, borders.yMin, t,
                                                                 H, t / 2);
        if (big) {
            r->setFillColor(175, 175, 175);
            r->setAlpha(0.75);
        } else {
            r->setVisible(false);
        }
        return r;
    };
    s->bottomBar_ = track("bottomBarBG", true);
    s->sideBar_ = track("sideBarBG", false);
    s->placeSliders();

    // Taken before the map is inserted into scrollGroup_, because that changes its parent.
    auto parent = map->parent();
    s->scrollGroup_ = platform::display::Group::create();
    s->scrollGroup_->insert(s->hitArea_);
    s->scrollGroup_->insert(map);
    auto barHolder = platform::display::Group::create();
    if (!big) s->barGroup_ = barHolder;
    for (const auto& o :
         {s->bottomBar_, s->sideBar_, s->bottomSlider_, s->sideSlider_, s->bottomArrow_, s->sideArrow_})
        if (o) barHolder->insert(o);
    if (maskParams) {
        // The mask applies to scrollGroup_, so the bars go beside it in an outer group and are not
        // cut off. If the mask cannot be used, a warning is given and the map shows unmasked.
        s->outerGroup_ = platform::display::Group::create();
        s->outerGroup_->insert(s->scrollGroup_);
        s->outerGroup_->insert(barHolder);
        const Value file = maskParams->get("maskFile");
        auto path = file.isString()
                        ? Runtime::current().files().pathFor(file.asString(), platform::Folder::Resource)
                        : std::nullopt;
        if (path && s->scrollGroup_->setMaskFile(*path))
            s->scrollGroup_->setMaskPosition(num(maskParams, "centerX", 0), num(maskParams, "centerY", 0));
        else
            platform::warn(module, op, "the mask file is not a resource file");
        parent->insert(s->outerGroup_);
    } else {
        s->scrollGroup_->insert(barHolder);
        parent->insert(s->scrollGroup_);
    }
    std::weak_ptr<MapScrolling> weak = s;
    s->hitAreaSub_ = s->hitArea_->addEventListener("touch", [weak](const TableRef& e) {
        auto self = weak.lock();
        return self && self->hitAreaTouch(e);
    });
    s->xOffset_ = s->yOffset_ = 0;
    s->mapControl_ = true;
    if (big) s->enableBarControl();
    // zoom relies on the centre reference point when it reckons in half widths and half heights.
    map->setReferencePoint(platform::display::ReferencePoint::Center);
}

std::shared_ptr<MapScrolling> VXMapScroll::addMapScrolling(
    const std::shared_ptr<platform::display::Group>& map, const MapScrollBorders& borders,
    const Value& scrollBarParams, const TableRef& maskParams, const Value& zoomLimits, bool useOverlay) {
    std::shared_ptr<MapScrolling> s(new MapScrolling());
    const TableRef bars = scrollBarParams.isTable() ? scrollBarParams.asTable() : nullptr;
    // A plain number sets the maximum alone; a table may set either limit or both. Limits left out
    // leave covering the window as the bound for zooming out.
    if (zoomLimits.isNumber()) {
        s->zoomMax_ = zoomLimits.asNumber();
    } else if (zoomLimits.isTable()) {
        if (auto v = zoomLimits.asTable()->get("max"); v.isNumber()) s->zoomMax_ = v.asNumber();
        if (auto v = zoomLimits.asTable()->get("min"); v.isNumber()) s->zoomMin_ = v.asNumber();
    }
    MapScrolling::assemble(s, map, borders, bars, maskParams, false, kModule);

    std::weak_ptr<MapScrolling> weak = s;
    auto& rt = Runtime::current();
    if (useOverlay) {
        s->overlay_ = platform::display::Rect::create(borders.xMin, borders.yMin, s->W(), s->H());
        s->overlay_->setVisible(false);
        s->overlay_->setHitTestable(true);
        // Inserted last, so it lies in front of the map and sees touches first.
        s->scrollGroup_->insert(s->overlay_);
        s->overlayBounds_ = s->overlay_->contentBounds();
        s->overlaySub_ = s->overlay_->addEventListener("touch", [weak](const TableRef& e) {
            auto self = weak.lock();
            return self && self->overlayTouch(e);
        });
        s->suspendSub_ = rt.events().addEventListener(platform::kApplicationSuspend, [weak](const TableRef&) {
            if (auto self = weak.lock()) self->resetMapScrollTouches();
            return false;
        });
        // Counts down a finger whose end reaches the runtime's own touch event, so the overlay
        // does not go on counting it.
        s->unhandledSub_ = rt.events().addEventListener("touch", [weak](const TableRef& e) {
            auto self = weak.lock();
            if (self && e->get("phase").stringOr("") == "ended") self->overlayCountDown(e);
            return false;
        });
    }
    // assemble does not turn pinching on, so it is done here, with or without limits.
    s->zoomEnabled_ = true;
    return s;
}

}  // namespace vxlibrary
