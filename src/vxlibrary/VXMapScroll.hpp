#pragma once

// Pan and zoom a display group (the map) that is larger than a window of the screen. One finger
// drags, a flick glides on, two fingers zoom in steps about the window's centre, two slim bars show
// and drag the part in view, and the map can glide until a point stands at the window's centre.
// Every move and zoom is cut so that the map's edges never come inside the window.
//
// addMapScrolling builds the assembly around the map (hit area, map, bar group, overlay; an outer
// group with a mask when maskParams are given), sets the map's reference point to its centre and
// returns the handle that carries what the scrolling adds to the map. Dropping the handle removes
// the scrolling's listeners, timers and tweens and ends the map's glides. One flick glide runs at a
// time for all the maps of the module.
//
// Params: scrollBarParams (nil: width 5, colour 175 grey, fading; a table: width 10, colour 75 grey,
// fade off, xOffset, yOffset, customArrow {file, width, height}, bottomBarBG / sideBarBG {file,
// width, height, xOffset, yOffset}); maskParams {maskFile, centerX, centerY}; zoomLimits (a number:
// the largest scale; or {max, min}); useOverlay (lets the map's items take single touches).

#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "platform/PlatformTweens.hpp"
#include "platform/Subscription.hpp"
#include "platform/Timers.hpp"
#include "platform/Value.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"

namespace vxlibrary {

struct MapScrollBorders {
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

class MapScrolling;

// A module's one flick glide, whichever of its maps it moves.
struct MapGlide {
    platform::Subscription frame;
    std::weak_ptr<MapScrolling> map;
    double vx = 0, vy = 0;
    std::optional<double> lastFrame;
};

class MapScrolling : public std::enable_shared_from_this<MapScrolling> {
  public:
    virtual ~MapScrolling();
    MapScrolling(const MapScrolling&) = delete;
    MapScrolling& operator=(const MapScrolling&) = delete;

    using FocusCallback = std::function<void(const platform::TableRef& result)>;

    // One zoom step by the factor (above 0), cut by the limits and the cover scale.
    virtual void zoom(double factor);
    // A 25-frame glide that brings the point (map coordinates) to the window's centre.
    void focusOnPoint(double x, double y, FocusCallback callback = {});
    virtual void focusOnItem(const platform::display::DisplayObject& item, FocusCallback callback = {});
    // Ends a running focus glide; its callback gets {cancelled = flag}.
    void stopFocusMove(bool cancelled = false);
    bool focusMoving() const { return focus_.frame.active(); }
    // The factor by which the current scale must grow for the map to just cover the window.
    double getMaxZoomOut() const;
    virtual void hideBars();
    virtual void showBars();
    void enableMapControl() { mapControl_ = true; }
    void disableMapControl() { mapControl_ = false; }
    void enableBarControl();
    void disableBarControl();
    virtual void canZoom(bool flag) { zoomEnabled_ = flag; }
    void resetMapScrollTouches();
    bool sideSliderControl(const platform::TableRef& event);
    bool bottomSliderControl(const platform::TableRef& event);

    // The one movement step; false when the map has been removed.
    virtual bool boundedMove(double dx, double dy);
    // The hit area's and the overlay's touch handling (true: claimed).
    virtual bool hitAreaTouch(const platform::TableRef& event);
    bool overlayTouch(const platform::TableRef& event);

    const MapScrollBorders& scrollBorders() const { return borders_; }
    double xOffset() const { return xOffset_; }
    double yOffset() const { return yOffset_; }
    double xProportion() const { return xProportion_; }
    double yProportion() const { return yProportion_; }
    const std::shared_ptr<platform::display::Rect>& hitArea() const { return hitArea_; }
    int numTouches() const { return numTouches_; }
    const std::map<int, platform::TableRef>& touches() const { return touches_; }
    const platform::display::DisplayObjectRef& bottomBar() const { return bottomBar_; }
    const platform::display::DisplayObjectRef& sideBar() const { return sideBar_; }
    const platform::display::DisplayObjectRef& bottomSlider() const { return bottomSlider_; }
    const platform::display::DisplayObjectRef& sideSlider() const { return sideSlider_; }
    const platform::display::DisplayObjectRef& bottomArrow() const { return bottomArrow_; }
    const platform::display::DisplayObjectRef& sideArrow() const { return sideArrow_; }
    const platform::display::GroupRef& barGroup() const { return barGroup_; }
    const platform::display::GroupRef& scrollGroup() const { return scrollGroup_; }
    bool fadeEnabled() const { return fadeEnabled_; }
    bool barsVisible() const { return barsVisible_; }
    const std::shared_ptr<platform::display::Rect>& overlay() const { return overlay_; }
    int overlayTouches() const { return overlayCount_; }
    bool mapControl() const { return mapControl_; }
    bool barControl() const { return barControl_; }
    bool zoomEnabled() const { return zoomEnabled_; }
    double thickness() const { return t_; }
    const std::optional<double>& pinchReference() const { return pinchRef_; }
    std::shared_ptr<platform::display::Group> map() const { return map_.lock(); }

  protected:
    friend class VXMapScroll;
    MapScrolling() = default;
    // The set-up both map modules share; big: visible default tracks, no bar group, bar drags on.
    static void assemble(const std::shared_ptr<MapScrolling>& s,
                         const std::shared_ptr<platform::display::Group>& map,
                         const MapScrollBorders& borders, const platform::TableRef& bars,
                         const platform::TableRef& maskParams, bool big, const char* module);
    virtual MapGlide& glide() const;
    virtual bool mayStartGlide(double elapsed);
    virtual bool mayEndGlide() { return true; }
    // Ends the module's glide when mayEndGlide allows it.
    void askGlideEnd();
    void endGlideNow();
    // The content point a focus glide brings to the centre.
    virtual platform::display::Point focusTarget(double x, double y) const;
    void rebuildSliders();

    double cx() const { return (borders_.xMin + borders_.xMax) / 2; }
    double cy() const { return (borders_.yMin + borders_.yMax) / 2; }
    double W() const { return borders_.xMax - borders_.xMin; }
    double H() const { return borders_.yMax - borders_.yMin; }
    std::optional<platform::display::Bounds> mapBounds() const;
    void sliderFollow(double dx, double dy);
    void barFlash();
    void placeSliders();
    void coverCorrection();
    void pinchStep();
    void flick(const platform::TableRef& event);
    void startTracking(const platform::TableRef& event);
    void overlayCountDown(const platform::TableRef& event);
    void attachSliderDrags();

    std::weak_ptr<platform::display::Group> map_;
    MapScrollBorders borders_;
    double xOffset_ = 0, yOffset_ = 0, xProportion_ = 1, yProportion_ = 1;
    double t_ = 5;
    platform::display::Color sliderColour_;
    std::optional<double> zoomMax_, zoomMin_;
    bool fadeEnabled_ = false, barsVisible_ = true, mapControl_ = false, barControl_ = false;
    bool zoomEnabled_ = false;

    platform::display::GroupRef scrollGroup_, outerGroup_, barGroup_;
    std::shared_ptr<platform::display::Rect> hitArea_, overlay_;
    platform::display::DisplayObjectRef bottomBar_, sideBar_, bottomSlider_, sideSlider_, bottomArrow_,
        sideArrow_;
    platform::Subscription hitAreaSub_, overlaySub_, sideDrag_, bottomDrag_, suspendSub_, unhandledSub_;

    int numTouches_ = 0;
    std::map<int, platform::TableRef> touches_;
    std::optional<double> lastX_, lastY_, downTime_, pinchRef_;
    int overlayCount_ = 0;
    platform::TableRef firstTouch_;
    platform::display::Bounds overlayBounds_;

    platform::TweenRef fadeIn_, fadeOut_;
    platform::TimerHandle fadeTimer_;

    struct Focus {
        platform::Subscription frame;
        double sx = 0, sy = 0, x = 0, y = 0;
        int steps = 0;
        bool mapControl = false, barControl = false;
        FocusCallback callback;
    } focus_;
};

class VXMapScroll {
  public:
    static std::shared_ptr<MapScrolling> addMapScrolling(const std::shared_ptr<platform::display::Group>& map,
                                                         const MapScrollBorders& scrollBorders,
                                                         const platform::Value& scrollBarParams = {},
                                                         const platform::TableRef& maskParams = nullptr,
                                                         const platform::Value& zoomLimits = {},
                                                         bool useOverlay = false);
    // The map the module's flick glide moves, or nothing.
    static std::shared_ptr<MapScrolling> glidingMap();
};

}  // namespace vxlibrary
