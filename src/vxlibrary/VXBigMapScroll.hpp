#pragma once

// The map scroll for large maps: the drag, flick glide, pinch zoom, bars and focus glide of
// VXMapScroll, with three callbacks of the module through which the game follows and may refuse
// movement (onStartMoving before a glide starts, onMoving before every step with the step written
// into its params as deltaX and deltaY, onStopMoving whenever the glide is to end). A callback
// that returns nothing or false refuses; every set-up replaces all three for every map of the
// module. Steps are cut exactly at the window's edges and otherwise made in full. The map's own
// touch handler (setTouch) sees every touch that reaches it; touches also go on behind the map.
// No fading bars, no overlay, no reset on suspend. The handle's removal (or cleanMapScrolling)
// ends its glides.

#include <functional>
#include <memory>
#include <optional>

#include "vxlibrary/VXMapScroll.hpp"

namespace vxlibrary {

class BigMapScrolling : public MapScrolling {
  public:
    ~BigMapScrolling() override;

    void zoom(double factor) override;
    // focusOnPoint takes content coordinates here; focusOnItem converts the item's map position.
    // Neither calls back.
    void focusOnItem(const platform::display::DisplayObject& item, FocusCallback callback = {}) override;
    void hideBars() override;
    void showBars() override;
    bool boundedMove(double dx, double dy) override;
    bool hitAreaTouch(const platform::TableRef& event) override;
    // The zoom switch of the module, for all its maps.
    void canZoom(bool flag) override;
    static bool zoomSwitch();

    // {x, y}: clamped in place so that the view stays on the map, and returned.
    platform::TableRef setNewCenterPoint(const platform::TableRef& point);
    // Inserts the object into the map at a position that keeps it inside the map's width and height
    // (the map's getWidth / getHeight when set), plus the offset.
    void insertObjectAt(const platform::display::DisplayObjectRef& object, const platform::TableRef& position,
                        const platform::TableRef& offset = nullptr);
    // Removes the hit area, ends the focus glide, the module's glide and the slider drags.
    void cleanMapScrolling();

    // The map's own touch handler and size operations (optional).
    void setTouch(std::function<void(const platform::TableRef&)> touch) { touch_ = std::move(touch); }
    void setSize(std::function<double()> getWidth, std::function<double()> getHeight) {
        getWidth_ = std::move(getWidth);
        getHeight_ = std::move(getHeight);
    }

  protected:
    MapGlide& glide() const override;
    bool mayStartGlide(double elapsed) override;
    bool mayEndGlide() override;
    platform::display::Point focusTarget(double x, double y) const override { return {x, y}; }

  private:
    friend class VXBigMapScroll;
    BigMapScrolling() = default;
    bool barsShown_ = true;
    std::optional<double> maxZoom_;
    std::function<void(const platform::TableRef&)> touch_;
    std::function<double()> getWidth_, getHeight_;
};

class VXBigMapScroll {
  public:
    // The callbacks are function values (or nil), each called with its own params table. Raises
    // "onStartMoving must be a function", "onStartMovingParams must be a table" and the like.
    static std::shared_ptr<BigMapScrolling> addMapScrolling(
        const std::shared_ptr<platform::display::Group>& map, const MapScrollBorders& scrollBorders,
        const platform::TableRef& scrollBarParams = nullptr, const platform::TableRef& maskParams = nullptr,
        std::optional<double> maxZoom = std::nullopt, const platform::Value& onStartMoving = {},
        const platform::Value& onStartMovingParams = {}, const platform::Value& onMoving = {},
        const platform::Value& onMovingParams = {}, const platform::Value& onStopMoving = {},
        const platform::Value& onStopMovingParams = {});
    static std::shared_ptr<BigMapScrolling> glidingMap();
};

}  // namespace vxlibrary
