// The map scroll for large maps (see VXBigMapScroll.hpp).

#include "vxlibrary/VXBigMapScroll.hpp"

#include <algorithm>
#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::TableRef;
using platform::Value;
using platform::display::Bounds;

namespace {

constexpr const char* kModule = "VXBigMapScroll";

// What all the maps of the module share on one runtime: the glide, the zoom switch and the
// callbacks of the last set-up. Kept by the runtime, so a later runtime starts without them.
struct BigModule {
    MapGlide glide;
    bool zoom = true;
    Value onStartMoving, onStartMovingParams, onMoving, onMovingParams, onStopMoving, onStopMovingParams;
};
// The state belongs to the current runtime, so fetch it anew for each use and do not keep the
// reference beyond that runtime.
BigModule& module() {
    return *Runtime::current().cache<BigModule>();
}

// Yes unless the callback returns nothing or false; yes without a callback.
bool ask(const Value& callback, const Value& params) {
    if (!callback.isFunction()) return true;
    const auto results = callback.asFunction()->call({params});
    return !results.empty() && results.front().truthy();
}

}  // namespace

BigMapScrolling::~BigMapScrolling() {
    // A map kept past its runtime has no glide left to end.
    if (!Runtime::hasCurrent()) return;
    auto& g = module().glide;
    // The weak reference to a map has already expired when its destructor runs. So this ends the
    // glide of the map being destroyed, while the glide of another map that still lives goes on.
    if (g.map.expired()) g.frame.reset();
}

// One glide for all the maps of the module: starting one on a second map takes over the state of
// the first.
MapGlide& BigMapScrolling::glide() const {
    return module().glide;
}

// With an elapsed time of 0 the glide is refused before onStartMoving is asked.
bool BigMapScrolling::mayStartGlide(double elapsed) {
    return elapsed != 0 && ask(module().onStartMoving, module().onStartMovingParams);
}

bool BigMapScrolling::mayEndGlide() {
    return ask(module().onStopMoving, module().onStopMovingParams);
}

void BigMapScrolling::canZoom(bool flag) {
    module().zoom = flag;
}

bool BigMapScrolling::zoomSwitch() {
    return module().zoom;
}

// Moves the map by at most what the borders allow, each axis for itself. False means that the map
// has no bounds to move; a move refused by onMoving or stopped at a border still returns true.
bool BigMapScrolling::boundedMove(double dx, double dy) {
    auto& mod = module();
    if (mod.onMoving.isFunction()) {
        if (mod.onMovingParams.isTable()) {
            // The caller's own params table is written to. It receives the deltas as requested,
            // before the borders cut them, and changing them in the callback does not change the
            // move.
            mod.onMovingParams.asTable()->set("deltaX", dx);
            mod.onMovingParams.asTable()->set("deltaY", dy);
        }
        if (!ask(mod.onMoving, mod.onMovingParams)) return true;
    }
    auto m = map_.lock();
    auto b = mapBounds();
    if (!b) return false;
    // Cuts the step so that the map's left edge stops on the border. With the border at 0, the
    // edge at -30 and dx 50, the edge would reach 20, so dx becomes 30. An edge already past the
    // border gives a negative dx, which pulls the map back and then goes through the next test as
    // well.
    if (dx > 0 && b->xMin + dx > borders_.xMin) dx = borders_.xMin - b->xMin;
    if (dx < 0 && b->xMax + dx < borders_.xMax) dx = borders_.xMax - b->xMax;
    if (dx != 0) {
        m->setX(m->x() + dx);
        // Sums the steps really made, after the cut, and the slider follows by the same amount.
        xOffset_ += dx;
        sliderFollow(dx, 0);
    }
    if (dy > 0 && b->yMin + dy > borders_.yMin) dy = borders_.yMin - b->yMin;
    if (dy < 0 && b->yMax + dy < borders_.yMax) dy = borders_.yMax - b->yMax;
    if (dy != 0) {
        m->setY(m->y() + dy);
        yOffset_ += dy;
        sliderFollow(0, dy);
    }
    return true;
}

void BigMapScrolling::zoom(double factor) {
    if (!std::isfinite(factor) || factor <= 0) platform::raise(kModule, "zoom", "the factor must be above 0");
    auto m = map_.lock();
    auto b0 = mapBounds();
    if (!b0) return;
    // The map's distance from cx() and cy(), in halves of its size before the scaling. It is taken
    // now because the scaling changes the bounds.
    const double rx = (m->x() - cx()) / (b0->width() / 2), ry = (m->y() - cy()) / (b0->height() / 2);
    if (factor > 1) {
        // A step that would reach or pass the maximum lands exactly on it: at scale 1.8 with
        // maximum 2, a factor of 1.2 would give 2.16, so 2 is set. The x scale alone decides, and
        // both axes get the maximum. Without a maximum the scale grows freely.
        if (maxZoom_ && !(m->xScale() * factor < *maxZoom_))
            m->setScale(*maxZoom_, *maxZoom_);
        else
            m->setScale(m->xScale() * factor, m->yScale() * factor);
    } else {
        // The larger of the two factors wins, so the map shrinks no further than getMaxZoomOut
        // allows: with 0.8 from there, a requested 0.5 becomes 0.8.
        const double c = getMaxZoomOut();
        const double by = c < factor ? factor : c;
        m->setScale(m->xScale() * by, m->yScale() * by);
    }
    const Bounds b1 = m->contentBounds();
    // Keeps the spot under cx() and cy() in place for a map positioned by its centre. A map 1000
    // wide lying 100 right of cx() has rx 0.2; scaled by 1.2 its right edge moves out by 100, so x
    // shifts by 20 to a distance of 120, which is 100 times 1.2.
    m->setPosition(m->x() + rx * (b1.xMax - b0->xMax), m->y() + ry * (b1.yMax - b0->yMax));
    coverCorrection();
    // The bounds are read again, after the scaling and coverCorrection. A proportion is the view's
    // size over the map's: a view of 480 on a map 1920 wide gives 0.25.
    if (auto b = mapBounds()) {
        xProportion_ = W() / b->width();
        yProportion_ = H() / b->height();
    }
    rebuildSliders();
}

void BigMapScrolling::focusOnItem(const platform::display::DisplayObject& item, FocusCallback) {
    auto m = map_.lock();
    if (!m) return;
    // The item's position is converted as a point of the map's own space, so the item must be a
    // direct child of the map.
    const auto p = m->localToContent({item.x(), item.y()});
    focusOnPoint(p.x, p.y);
}

void BigMapScrolling::hideBars() {
    for (const auto& o : {bottomBar_, sideBar_, bottomSlider_, sideSlider_, bottomArrow_, sideArrow_})
        if (o) o->setVisible(false);
    barsShown_ = barsVisible_ = false;
}

void BigMapScrolling::showBars() {
    for (const auto& o : {bottomBar_, sideBar_, bottomSlider_, sideSlider_, bottomArrow_, sideArrow_})
        if (o) o->setVisible(true);
    barsShown_ = barsVisible_ = true;
}

// Sorts touches by numTouches_: below two a move drags the map and the end may flick it, from two
// on a move pinches. While map control is off nothing happens, and touch_ is not told either.
bool BigMapScrolling::hitAreaTouch(const TableRef& event) {
    if (!mapControl_) return false;
    if (touch_) touch_(event);
    auto& input = Runtime::current().input();
    const int id = static_cast<int>(event->get("id").numberOr(1));
    const std::string phase = event->get("phase").stringOr("");
    const double x = event->get("x").numberOr(0), y = event->get("y").numberOr(0);
    if (phase == "began") {
        startTracking(event);
    } else if (phase == "moved" && numTouches_ < 2) {
        askGlideEnd();
        // Without a last position the current one is taken, so the first move gives a step of 0
        // instead of a jump. That happens after one finger of a pinch lifts, since the end of that
        // touch clears the position.
        if (!lastX_) lastX_ = x;
        if (!lastY_) lastY_ = y;
        if (!downTime_) downTime_ = event->get("time").numberOr(0);
        boundedMove(x - *lastX_, y - *lastY_);
        lastX_ = x;
        lastY_ = y;
    } else if (phase == "moved") {
        if (module().zoom) {
            // Keeps the latest event of each finger by its id, which is what the pinch step has to
            // work with.
            touches_[id] = event;
            pinchStep();
        }
    } else if (phase == "ended" && numTouches_ >= 2) {
        --numTouches_;
        touches_.erase(id);
        lastX_.reset();
        lastY_.reset();
    } else if (phase == "ended") {
        // The flick comes first, while the last position and the down time of the drag are still
        // there; they are cleared below.
        flick(event);
        numTouches_ = std::max(0, numTouches_ - 1);
        touches_.erase(id);
        lastX_.reset();
        lastY_.reset();
        downTime_.reset();
        input.setFocus(nullptr, id);
    } else if (phase == "cancelled") {
        numTouches_ = std::max(0, numTouches_ - 1);
        touches_.erase(id);
        lastX_.reset();
        lastY_.reset();
        if (numTouches_ == 0) {
            downTime_.reset();
            input.setFocus(nullptr, id);
        }
    }
    // Never handled: a touch-down on the map also reaches what lies behind it.
    return false;
}

// Centres the view on a point measured from the map's top left corner, held half a view away from
// the edges. The caller's table is changed to the point really used and returned; if the map has
// gone it comes back unchanged.
TableRef BigMapScrolling::setNewCenterPoint(const TableRef& point) {
    if (!point || !point->get("x").isNumber() || !point->get("y").isNumber())
        platform::raise(kModule, "setNewCenterPoint", "x and y must be present");
    auto m = map_.lock();
    auto b = mapBounds();
    if (!m || !b) return point;
    const double w = b->width(), h = b->height();
    double x = point->get("x").asNumber(), y = point->get("y").asNumber();
    if (x < W() / 2)
        x = W() / 2;
    else if (x > w - W() / 2)
        x = w - W() / 2;
    if (y < H() / 2)
        y = H() / 2;
    else if (y > h - H() / 2)
        y = h - H() / 2;
    point->set("x", x);
    point->set("y", y);
    const double left = global("screenLeft").numberOr(0), top = global("screenTop").numberOr(0);
    // Assumes a map positioned by its centre. With a view of 480, a map 1000 wide and screenLeft
    // 0, x 100 is raised to 240 and the map goes to 500, its left edge at 0; x 900 is lowered to
    // 760 and the map goes to -20, its right edge at 480.
    m->setPosition(-x + w / 2 + left + W() / 2, -y + h / 2 + top + H() / 2);
    auto& mod = module();
    // Told after the move, so its answer changes nothing, and deltaX and deltaY are not updated
    // for this call.
    if (mod.onMoving.isFunction()) ask(mod.onMoving, mod.onMovingParams);
    return point;
}

void BigMapScrolling::insertObjectAt(const platform::display::DisplayObjectRef& object,
                                     const TableRef& position, const TableRef& offset) {
    auto m = map_.lock();
    if (!m || !object || !position)
        platform::raise(kModule, "insertObjectAt", "a map, an object and a position");
    // The map is measured before the object goes in, so that the object cannot widen the bounds it
    // is fitted into.
    const double mw = getWidth_ ? getWidth_() : m->contentBounds().width();
    const double mh = getHeight_ ? getHeight_() : m->contentBounds().height();
    object->setReferencePoint(platform::display::ReferencePoint::Center);
    object->setPosition(0, 0);
    m->insert(object);
    // Measured once the object is in the map, so that the map's scale counts in its size.
    const Bounds ob = object->contentBounds();
    const double ow = ob.width(), oh = ob.height();
    const double left = global("screenLeft").numberOr(0), top = global("screenTop").numberOr(0);
    const double px = position->get("x").numberOr(0), py = position->get("y").numberOr(0);
    double x = 0, y = 0;
    // Keeps the whole object inside the map. With screenLeft 0, a map 1000 wide and an object 100
    // wide, px 980 would end at 1030, so x becomes 950; px 20 would begin at -30, so x becomes 50.
    if (left + px + ow / 2 > mw)
        x = left + mw - ow / 2;
    else if (px - ow / 2 < left)
        x = left + ow / 2;
    else
        x = left + px;
    if (top + py + oh / 2 > mh)
        y = top + mh - oh / 2;
    else if (py - oh / 2 < top)
        y = top + oh / 2;
    else
        y = top + py;
    // The offset is added after the fitting, so it can carry the object over the map's edge.
    if (offset) {
        x += offset->get("x").numberOr(0);
        y += offset->get("y").numberOr(0);
    }
    object->setPosition(x, y);
}

void BigMapScrolling::cleanMapScrolling() {
    hitAreaSub_.reset();
    if (hitArea_) hitArea_->removeSelf();
    // The focus glide ends without giving the controls back; its pending stop goes too.
    focus_.frame.reset();
    focus_.callback = nullptr;
    disableMapControl();
    disableBarControl();
    endGlideNow();
}

// Null when no glide is running, and also when the gliding map has gone or is not a
// BigMapScrolling.
std::shared_ptr<BigMapScrolling> VXBigMapScroll::glidingMap() {
    auto& g = module().glide;
    return g.frame.active() ? std::dynamic_pointer_cast<BigMapScrolling>(g.map.lock()) : nullptr;
}

std::shared_ptr<BigMapScrolling> VXBigMapScroll::addMapScrolling(
    const std::shared_ptr<platform::display::Group>& map, const MapScrollBorders& borders,
    const TableRef& scrollBarParams, const TableRef& maskParams, std::optional<double> maxZoom,
    const Value& onStartMoving, const Value& onStartMovingParams, const Value& onMoving,
    const Value& onMovingParams, const Value& onStopMoving, const Value& onStopMovingParams) {
    const char* op = "addMapScrolling";
    // A nil callback needs no params; a callback that is given needs a table. The checks run
    // before anything is built or stored, so a bad argument leaves the callbacks of the earlier
    // set-up in force.
    auto check = [op](const Value& fn, const Value& params, const char* fnName, const char* paramsName) {
        if (fn.isNil()) return;
        if (!fn.isFunction()) platform::raise(kModule, op, std::string(fnName) + " must be a function");
        if (!params.isTable()) platform::raise(kModule, op, std::string(paramsName) + " must be a table");
    };
    check(onStartMoving, onStartMovingParams, "onStartMoving", "onStartMovingParams");
    check(onStopMoving, onStopMovingParams, "onStopMoving", "onStopMovingParams");
    check(onMoving, onMovingParams, "onMoving", "onMovingParams");

    std::shared_ptr<BigMapScrolling> s(new BigMapScrolling());
    s->maxZoom_ = maxZoom;
    // Without a table the bars take a table's defaults.
    MapScrolling::assemble(s, map, borders, scrollBarParams ? scrollBarParams : platform::Table::record({}),
                           maskParams, true, kModule);
    // The callbacks are shared by all maps of the module: the last set-up wins, and nil arguments
    // clear what an earlier map had installed. They are stored once assemble has succeeded, so a
    // raise in there keeps the old ones.
    auto& mod = module();
    mod.onStartMoving = onStartMoving;
    mod.onStartMovingParams = onStartMovingParams;
    mod.onMoving = onMoving;
    mod.onMovingParams = onMovingParams;
    mod.onStopMoving = onStopMoving;
    mod.onStopMovingParams = onStopMovingParams;
    return s;
}

}  // namespace vxlibrary
