/*
 * Keeps an object's placement, mask, clip and blend state, and uses them to map points, test hits
 * and draw. The setters that affect placement mark the cached local matrix stale, and localMatrix
 * rebuilds it on the next request. Content coordinates come from walking up the parents each time,
 * so moving a group needs no notice to its children. Drawing takes the other direction: each
 * object combines its parent's state with its own and hands the result to drawSelf.
 */
#include "platform/display/DisplayObject.hpp"

#include <cmath>
#include <numbers>

#include "platform/display/Group.hpp"

namespace platform::display {

namespace {

// Non-finite numbers would poison every matrix below the object; they leave the value as it was.
bool usable(double v) {
    return std::isfinite(v);
}

}  // namespace

DisplayObject::~DisplayObject() = default;

void DisplayObject::setX(double x) {
    if (!usable(x)) return;
    x_ = x;
    changed();
}

void DisplayObject::setY(double y) {
    if (!usable(y)) return;
    y_ = y;
    changed();
}

// Each coordinate is checked by itself, so a NaN x leaves x alone while a finite y still takes
// effect.
void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void DisplayObject::setRotation(double degrees) {
    if (!usable(degrees)) return;
    rotation_ = degrees;
    changed();
}

void DisplayObject::setXScale(double s) {
    if (!usable(s)) return;
    xScale_ = s;
    changed();
}

void DisplayObject::setYScale(double s) {
    if (!usable(s)) return;
    yScale_ = s;
    changed();
}

void DisplayObject::setScale(double sx, double sy) {
    setXScale(sx);
    setYScale(sy);
}

void DisplayObject::setAlpha(double a) {
    // NaN has to be caught here because clamp would let it through; infinities simply end up at 0
    // or 1. Alpha is no part of the matrix, so the cache stays valid.
    if (std::isnan(a)) return;
    alpha_ = std::clamp(a, 0.0, 1.0);
}

void DisplayObject::setReference(double x, double y) {
    if (!usable(x) || !usable(y)) return;
    // The new reference point's place in the parent becomes the position, so nothing moves.
    Point there = localMatrix().apply({x, y});
    xReference_ = x;
    yReference_ = y;
    x_ = there.x;
    y_ = there.y;
    changed();
}

void DisplayObject::setReferencePoint(ReferencePoint point) {
    // The point is taken from the bounds as they are now; if the bounds change later, the
    // reference stays where it was put.
    Point p = referencePointOf(localBounds(), point);
    setReference(p.x, p.y);
}

const Matrix& DisplayObject::localMatrix() const {
    if (!matrixValid_) {
        double radians = rotation_ * std::numbers::pi / 180.0;
        double cs = std::cos(radians), sn = std::sin(radians);
        if (rotation_ == 0) {
            cs = 1;
            sn = 0;
        }
        Matrix m{cs * xScale_, sn * xScale_, -sn * yScale_, cs * yScale_, 0, 0};
        // Chosen so that the reference point lands exactly on (x, y). With x 100, reference 10,
        // scale 2 and no rotation, tx is 100 - 20 = 80, and local 10 maps to 20 + 80 = 100.
        m.tx = x_ - (m.a * xReference_ + m.c * yReference_);
        m.ty = y_ - (m.b * xReference_ + m.d * yReference_);
        matrix_ = m;
        matrixValid_ = true;
    }
    return matrix_;
}

Matrix DisplayObject::contentMatrix() const {
    Matrix m = localMatrix();
    // Each parent multiplies from the left, so the object's own transform is applied first and the
    // topmost group's last.
    for (auto p = parent(); p; p = p->parent()) m = p->localMatrix() * m;
    return m;
}

Point DisplayObject::localToContent(Point local) const {
    return contentMatrix().apply(local);
}

std::optional<Point> DisplayObject::contentToLocal(Point content) const {
    auto inverse = contentMatrix().inverted();
    if (!inverse) return std::nullopt;
    return inverse->apply(content);
}

Bounds DisplayObject::contentBounds() const {
    return drawnBounds(contentMatrix());
}

bool DisplayObject::passesMaskAndClip(Point local) const {
    if (clip_ && !clip_->contains(local)) return false;
    if (mask_) {
        // The placement maps mask pixels to local coordinates, so the test needs its inverse. A
        // mask scaled to 0 has none and lets no point through.
        auto toMask = maskPlacement_.toLocal(*mask_).inverted();
        if (!toMask) return false;
        Point p = toMask->apply(local);
        if (maskCoverage(*mask_, p.x, p.y) <= 0) return false;
    }
    return true;
}

void DisplayObject::setMask(std::shared_ptr<const Bitmap> mask) {
    if (mask && mask->width() > 0 && mask->height() > 0) {
        // The placement is reset only when there was no mask before; replacing one picture with
        // another keeps position, scale and rotation. A null or zero-sized picture removes the
        // mask and clears the placement.
        if (!mask_) maskPlacement_ = {};
        mask_ = std::move(mask);
    } else {
        mask_.reset();
        maskPlacement_ = {};
    }
}

bool DisplayObject::setMaskFile(const std::filesystem::path& file) {
    auto mask = loadMask(file);
    if (!mask) return false;
    setMask(std::move(mask));
    return true;
}

void DisplayObject::setMaskPosition(double x, double y) {
    if (usable(x)) maskPlacement_.x = x;
    if (usable(y)) maskPlacement_.y = y;
}

void DisplayObject::setMaskScale(double sx, double sy) {
    if (usable(sx)) maskPlacement_.xScale = sx;
    if (usable(sy)) maskPlacement_.yScale = sy;
}

void DisplayObject::setMaskRotation(double degrees) {
    if (usable(degrees)) maskPlacement_.rotation = degrees;
}

void DisplayObject::setClip(std::optional<Bounds> localRect) {
    // One non-finite edge rejects the whole rectangle and keeps the old clip, whereas an empty
    // optional passes the test and removes it.
    if (localRect && !(usable(localRect->xMin) && usable(localRect->yMin) && usable(localRect->xMax) &&
                       usable(localRect->yMax)))
        return;
    clip_ = localRect;
}

void DisplayObject::removeSelf() {
    if (auto p = parent()) p->remove(*this);
}

void DisplayObject::toFront() {
    if (auto p = parent()) p->insert(self());
}

void DisplayObject::toBack() {
    if (auto p = parent()) p->insert(0, self());
}

std::optional<double> DisplayObject::property(std::string_view name) const {
    if (name == "x") return x_;
    if (name == "y") return y_;
    if (name == "rotation") return rotation_;
    if (name == "xScale") return xScale_;
    if (name == "yScale") return yScale_;
    if (name == "alpha") return alpha_;
    if (name == "xReference") return xReference_;
    if (name == "yReference") return yReference_;
    if (name == "width") return width();
    if (name == "height") return height();
    // The mask names exist only while there is a mask; otherwise they are reported as unknown, and
    // setProperty refuses them too.
    if (mask_) {
        if (name == "maskX") return maskPlacement_.x;
        if (name == "maskY") return maskPlacement_.y;
        if (name == "maskScaleX") return maskPlacement_.xScale;
        if (name == "maskScaleY") return maskPlacement_.yScale;
        if (name == "maskRotation") return maskPlacement_.rotation;
    }
    return std::nullopt;
}

// True means the name was recognised, not that the value was taken: a NaN for "x" is ignored by
// setX and still returns true. "width" and "height" have no branch here, which makes them
// read-only at this level.
bool DisplayObject::setProperty(std::string_view name, double value) {
    if (name == "x") {
        setX(value);
    } else if (name == "y") {
        setY(value);
    } else if (name == "rotation") {
        setRotation(value);
    } else if (name == "xScale") {
        setXScale(value);
    } else if (name == "yScale") {
        setYScale(value);
    } else if (name == "alpha") {
        setAlpha(value);
    } else if (name == "xReference") {
        setReference(value, yReference_);
    } else if (name == "yReference") {
        setReference(xReference_, value);
    } else if (mask_ && name == "maskX") {
        setMaskPosition(value, maskPlacement_.y);
    } else if (mask_ && name == "maskY") {
        setMaskPosition(maskPlacement_.x, value);
    } else if (mask_ && name == "maskScaleX") {
        setMaskScale(value, maskPlacement_.yScale);
    } else if (mask_ && name == "maskScaleY") {
        setMaskScale(maskPlacement_.xScale, value);
    } else if (mask_ && name == "maskRotation") {
        setMaskRotation(value);
    } else {
        return false;
    }
    return true;
}

void DisplayObject::draw(Canvas& canvas, const DrawState& parentState) const {
    if (!visible_ || alpha_ <= 0) return;
    // Alphas multiply down the tree, so 0.5 inside a 0.5 group draws at 0.25. An object's own
    // blend mode wins unless it is normal, in which case the parent's carries on.
    const DrawState state{parentState.matrix * localMatrix(), parentState.alpha * alpha_,
                          blend_ == BlendMode::Normal ? parentState.blend : blend_};
    if (clip_ && !canvas.pushClip(state, *clip_)) return;
    if (mask_ && !canvas.pushMask(state, *mask_, maskPlacement_.toLocal(*mask_))) {
        // A refused mask has no popMask to follow, but the clip pushed before it is still active
        // and must be taken off, or it would limit whatever is drawn next.
        if (clip_) canvas.popClip();
        return;
    }
    drawSelf(canvas, state);
    // Popped in the reverse of the order in which they were pushed.
    if (mask_) canvas.popMask();
    if (clip_) canvas.popClip();
}

std::optional<BlendMode> blendModeNamed(std::string_view name) {
    if (name == "normal") return BlendMode::Normal;
    if (name == "add") return BlendMode::Add;
    if (name == "multiply") return BlendMode::Multiply;
    if (name == "screen") return BlendMode::Screen;
    return std::nullopt;
}

const char* blendModeName(BlendMode mode) {
    switch (mode) {
        case BlendMode::Normal:
            return "normal";
        case BlendMode::Add:
            return "add";
        case BlendMode::Multiply:
            return "multiply";
        case BlendMode::Screen:
            return "screen";
    }
    return "normal";
}

Point referencePointOf(const Bounds& b, ReferencePoint point) {
    // Empty bounds have no meaningful corners, so the local origin stands in for every named
    // point.
    if (b.empty) return {0, 0};
    // Top is yMin because y grows downwards. Bounds from (0, 0) to (10, 4) give (5, 2) for Center
    // and (5, 4) for BottomCenter.
    double cx = (b.xMin + b.xMax) / 2, cy = (b.yMin + b.yMax) / 2;
    switch (point) {
        case ReferencePoint::TopLeft:
            return {b.xMin, b.yMin};
        case ReferencePoint::TopCenter:
            return {cx, b.yMin};
        case ReferencePoint::TopRight:
            return {b.xMax, b.yMin};
        case ReferencePoint::CenterLeft:
            return {b.xMin, cy};
        case ReferencePoint::Center:
            return {cx, cy};
        case ReferencePoint::CenterRight:
            return {b.xMax, cy};
        case ReferencePoint::BottomLeft:
            return {b.xMin, b.yMax};
        case ReferencePoint::BottomCenter:
            return {cx, b.yMax};
        case ReferencePoint::BottomRight:
            return {b.xMax, b.yMax};
    }
    return {cx, cy};
}

}  // namespace platform::display
