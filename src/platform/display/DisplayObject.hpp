#pragma once

// The base of everything on the display list. An object lives in its parent group's coordinates:
// its position (x, y) is where its reference point sits in the parent, and it rotates (degrees,
// clockwise) and scales about that point. The reference point is an offset in the object's local
// coordinates, (0, 0) by default: the centre of a shape, image or text, the origin of a group.
// Moving the reference point does not move the object.
//
// Each object has its own event dispatcher for "touch" and "tap" listeners; the input delivers to
// the topmost object first and stops at the first listener that reports the event handled.
//
// An object may have a mask (a picture, see Mask.hpp) or a rectangular clip; either limits what
// shows of the object and what of it touches hit.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Animatable.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Subscription.hpp"
#include "platform/Value.hpp"
#include "platform/display/Canvas.hpp"
#include "platform/display/Geometry.hpp"
#include "platform/display/Mask.hpp"

namespace platform::display {

class Group;

enum class ReferencePoint {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Center,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

class DisplayObject : public Object, public Animatable {
  public:
    ~DisplayObject() override;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // "group", "rect", "roundedRect", "circle", "line", "image", "sprite", "text".
    std::string typeName() const override = 0;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    double xScale() const { return xScale_; }
    double yScale() const { return yScale_; }
    void setXScale(double s);
    void setYScale(double s);
    void setScale(double sx, double sy);
    // 0 to 1; values outside are clamped.
    double alpha() const { return alpha_; }
    void setAlpha(double a);
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // An invisible object (hidden or alpha 0) is hit by touches only when it asks to be.
    bool isHitTestable() const { return hitTestable_; }
    void setHitTestable(bool h) { hitTestable_ = h; }

    double xReference() const { return xReference_; }
    double yReference() const { return yReference_; }
    // Moves the reference point to (x, y) in local coordinates and changes the position so that the
    // object stays where it is.
    void setReference(double x, double y);
    void setReferencePoint(ReferencePoint point);

    // The untransformed size: the local bounds' width and height (an image of a trimmed sheet
    // frame reports its untrimmed size).
    virtual double width() const { return localBounds().width(); }
    virtual double height() const { return localBounds().height(); }

    // What the object covers in its own coordinates (a group: the union of its children).
    virtual Bounds localBounds() const = 0;
    // The axis-aligned bounds in content units, through every parent (an image of a trimmed sheet
    // frame: those of its untrimmed picture).
    virtual Bounds contentBounds() const;
    // The axis-aligned bounds of what the object draws, under a local-to-content matrix.
    virtual Bounds drawnBounds(const Matrix& toContent) const { return localBounds().transformed(toContent); }

    // Local to parent coordinates.
    const Matrix& localMatrix() const;
    // Local to content coordinates, through every parent (to the topmost one when not on a stage).
    Matrix contentMatrix() const;
    Point localToContent(Point local) const;
    // Nothing when a scale of 0 somewhere on the way flattens the object.
    std::optional<Point> contentToLocal(Point content) const;

    // Whether a local point is on the object (for hit tests); groups answer through their children.
    virtual bool containsLocal(Point local) const { return localBounds().contains(local); }
    // Whether the object's mask and clip let a local point through (true without either).
    bool passesMaskAndClip(Point local) const;

    // The mask picture; nothing removes the mask. A new mask starts centred, unscaled, unturned.
    const std::shared_ptr<const Bitmap>& mask() const { return mask_; }
    void setMask(std::shared_ptr<const Bitmap> mask);
    // The mask read from a file (shared with its other users); false, with a warning and the old
    // mask kept, when the file cannot be read.
    bool setMaskFile(const std::filesystem::path& file);
    const MaskPlacement& maskPlacement() const { return maskPlacement_; }
    void setMaskPosition(double x, double y);
    void setMaskScale(double sx, double sy);
    void setMaskRotation(double degrees);

    // A rectangle in local coordinates outside which nothing of the object shows or is hit;
    // nothing removes it. Drawing clips to its content-aligned bounds, which is exact while the
    // object is not turned.
    const std::optional<Bounds>& clip() const { return clip_; }
    void setClip(std::optional<Bounds> localRect);

    BlendMode blendMode() const { return blend_; }
    // A group's mode applies to the children whose own mode is normal.
    void setBlendMode(BlendMode mode) { blend_ = mode; }

    std::shared_ptr<Group> parent() const { return parent_.lock(); }
    // Takes the object out of its group; nothing when it has none.
    void removeSelf();
    // Moves the object above (front) or below (back) its siblings.
    void toFront();
    void toBack();

    EventDispatcher& events() { return events_; }
    Subscription addEventListener(const std::string& name, EventDispatcher::Listener listener) {
        return events_.addEventListener(name, std::move(listener));
    }
    // A function or table listener, kept with its identity (see EventDispatcher).
    Subscription addEventListener(const std::string& name, const Value& listener) {
        return events_.addEventListener(name, listener);
    }

    // Numeric properties by name, for code that animates any of them: "x", "y", "rotation", "xScale",
    // "yScale", "alpha", "xReference", "yReference", "width", "height", with a mask "maskX",
    // "maskY", "maskScaleX", "maskScaleY", "maskRotation", and each type's own. Reading an unknown
    // name gives nothing; writing an unknown or read-only one returns false.
    virtual std::optional<double> property(std::string_view name) const;
    virtual bool setProperty(std::string_view name, double value);
    // The same for the tween engines.
    std::optional<double> getNumeric(std::string_view name) const override { return property(name); }
    bool setNumeric(std::string_view name, double value) override { return setProperty(name, value); }

    // The fill colour; objects without a fill (groups, lines) ignore it.
    virtual Color fillColor() const { return {}; }
    virtual void setFillColor(const Color&) {}
    void setFillColor(double r, double g, double b, double a = 255) { setFillColor(Color::rgba(r, g, b, a)); }

    // Draws the object and what it holds unless it is hidden or fully transparent.
    void draw(Canvas& canvas, const DrawState& parentState) const;

    std::shared_ptr<DisplayObject> self() {
        return std::static_pointer_cast<DisplayObject>(shared_from_this());
    }

  protected:
    DisplayObject() = default;
    // Draws the object itself with its accumulated state.
    virtual void drawSelf(Canvas& canvas, const DrawState& state) const = 0;

  private:
    friend class Group;
    void changed() { matrixValid_ = false; }

    std::weak_ptr<Group> parent_;
    std::string name_;
    double x_ = 0, y_ = 0;
    double rotation_ = 0;
    double xScale_ = 1, yScale_ = 1;
    double alpha_ = 1;
    double xReference_ = 0, yReference_ = 0;
    bool visible_ = true;
    bool hitTestable_ = false;
    BlendMode blend_ = BlendMode::Normal;
    std::shared_ptr<const Bitmap> mask_;
    MaskPlacement maskPlacement_;
    std::optional<Bounds> clip_;
    mutable bool matrixValid_ = false;
    mutable Matrix matrix_;
    EventDispatcher events_;
};

using DisplayObjectRef = std::shared_ptr<DisplayObject>;

// The point of the bounds that a named reference point stands for.
Point referencePointOf(const Bounds& bounds, ReferencePoint point);

}  // namespace platform::display
