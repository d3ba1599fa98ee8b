/*
 * Renders a text to bitmaps and draws them centred on the object's origin. A change of content,
 * font, size, wrap width or alignment runs layout, which renders the base bitmap and takes the
 * object's size from it. Drawing asks rasterAt for a bitmap made for the canvas's pixel scale, so
 * letters are rendered anew and not stretched.
 */
#include "platform/display/Text.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"

namespace platform::display {

namespace {
// Text's constructor is protected, so make_shared needs this derived type to reach it.
struct MakeText : Text {};

// NaN, infinite and negative widths become 0, which layout takes as no wrapping.
double wrapWidthOf(double width) {
    return std::isfinite(width) ? std::max(0.0, width) : 0;
}
}  // namespace

std::shared_ptr<Text> Text::create(std::string text, std::string font, double size) {
    return create(std::move(text), std::move(font), size, 0, TextAlign::Center);
}

std::shared_ptr<Text> Text::create(std::string text, std::string font, double size, double wrapWidth,
                                   TextAlign align) {
    auto t = std::make_shared<MakeText>();
    t->text_ = std::move(text);
    t->font_ = std::move(font);
    t->fontFile_ = fonts::resolve(t->font_);
    // An unusable size leaves the default of the field in place.
    if (std::isfinite(size) && size > 0) t->size_ = size;
    t->wrapWidth_ = wrapWidthOf(wrapWidth);
    t->align_ = align;
    t->layout();
    return t;
}

void Text::openFacesAhead(std::string_view font, double size) {
    if (!Runtime::hasCurrent() || !std::isfinite(size) || size <= 0) return;
    const auto file = fonts::resolve(font);
    const double scale = Runtime::current().stage().contentArea().scale();
    // Rounds as layout and rasterAt do, so the sizes match those asked for later: size 14 at scale
    // 1.5 opens 14 and 21.
    fonts::openAhead(file, static_cast<int>(std::lround(size)));
    if (std::abs(scale - 1) >= 1e-6 && std::isfinite(scale) && scale > 0)
        fonts::openAhead(file, static_cast<int>(std::lround(size * scale)));
}

void Text::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    layout();
}

void Text::setFont(std::string font) {
    font_ = std::move(font);
    fontFile_ = fonts::resolve(font_);
    layout();
}

void Text::setSize(double size) {
    // Bad sizes are ignored silently; setProperty still answers true for them.
    if (!std::isfinite(size) || size <= 0 || size == size_) return;
    size_ = size;
    layout();
}

void Text::setWrapWidth(double width) {
    const double wrap = wrapWidthOf(width);
    if (wrap == wrapWidth_) return;
    wrapWidth_ = wrap;
    layout();
}

void Text::setAlign(TextAlign align) {
    if (align == align_) return;
    align_ = align;
    layout();
}

void Text::layout() {
    base_ = fonts::render(fontFile_, text_, static_cast<int>(std::lround(size_)),
                          static_cast<int>(std::lround(wrapWidth_)), align_);
    // The scaled bitmap shows the former text or style, so it must go with the old base.
    scaled_.reset();
    scaledAt_ = 0;
    w_ = wrapWidth_ > 0 ? wrapWidth_ : (base_ ? base_->width() : 0);
    h_ = base_ ? base_->height() : 0;
}

Bounds Text::localBounds() const {
    return Bounds::of(-w_ / 2, -h_ / 2, w_ / 2, h_ / 2);
}

std::optional<double> Text::property(std::string_view name) const {
    if (name == "size") return size_;
    return DisplayObject::property(name);
}

bool Text::setProperty(std::string_view name, double value) {
    if (name == "size") {
        setSize(value);
        return true;
    }
    return DisplayObject::setProperty(name, value);
}

std::shared_ptr<const Bitmap> Text::rasterAt(double scale) const {
    if (std::abs(scale - 1) < 1e-6) return base_;
    // One scaled bitmap is cached, with its scale beside it; both are mutable because drawing is
    // const.
    if (!scaled_ || std::abs(scaledAt_ - scale) > 1e-6) {
        scaled_ = fonts::render(fontFile_, text_, static_cast<int>(std::lround(size_ * scale)),
                                static_cast<int>(std::lround(wrapWidth_ * scale)), align_);
        scaledAt_ = scale;
    }
    return scaled_;
}

void Text::drawSelf(Canvas& canvas, const DrawState& state) const {
    if (text_.empty() || fill_.a <= 0) return;
    const double scale = canvas.pixelScale() > 0 ? canvas.pixelScale() : 1;
    auto raster = rasterAt(scale);
    if (!raster || raster->width() == 0 || raster->height() == 0) return;
    // The raster keeps its own pixel size (sharp), placed in the box as the alignment says.
    const double rw = raster->width() / scale, rh = raster->height() / scale;
    // With w_ 100 and a raster 60 units wide, left is -50 for left alignment, -30 for centre and
    // -10 for right.
    double left = -w_ / 2;
    if (align_ == TextAlign::Center) left = -rw / 2;
    if (align_ == TextAlign::Right) left = w_ / 2 - rw;
    const double top = -rh / 2;
    canvas.drawBitmap(state, *raster, Bounds::of(0, 0, raster->width(), raster->height()),
                      Bounds::of(left, top, left + rw, top + rh), fill_);
}

}  // namespace platform::display
