/*
 * Builds a progress bar from image descriptors and moves or scales its fill images to match a
 * value. The module's newLoadingBar completes the parameter table, creates images and groups,
 * works out the empty and full ends of the travel, and finishes with an unanimated setValue. From
 * then on setValue turns a value into a fraction and setPercent hands it to the chosen animation,
 * which interpolates between the stored ends. Animated changes start one tween per moving image
 * through startTransition, the shared transition controls behind pause, resume and stop.
 */
#include "vxlibrary/VXLoadingBar.hpp"

#include <cmath>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/widget/Widget.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kModule = "VXLoadingBar";
// The empty scale: 0 would flatten the image past converting points.
constexpr double kEmptyScale = 0.001;

// LoadingBar has a protected constructor, which std::make_shared cannot call; this derived type
// has a public one.
struct MakeLoadingBar : LoadingBar {};

double sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// A name that referencePointOf does not recognise, or a missing one, leaves the object's reference
// point as it was.
void applyReferencePoint(platform::display::DisplayObject& o, const Value& name) {
    if (auto p = platform::widget::referencePointOf(name)) o.setReferencePoint(*p);
}

// Never returns null: a descriptor that yields no image raises an error naming the parameter given
// in what.
DisplayObjectRef image(const Value& descriptor, const char* what) {
    auto made = VXStyle::current()->newImage(descriptor);
    if (!made)
        platform::raise(kModule, "new",
                        std::string(what) + " gives no image: " + VXUtil::injectiveToString(descriptor));
    return made;
}

}  // namespace

// Equal limits return early because the division below would have a zero divisor. With limits 0
// and 120, a value of 30 gives 30 / 120 = 0.25.
void LoadingBar::setValue(double value, bool animated) {
    if (minValue_ == maxValue_) {
        value_ = 0;
        setPercent(0, false);
        return;
    }
    value_ = value;
    setPercent(std::abs(value - minValue_) / std::abs(maxValue_ - minValue_), animated);
}

// Stores the fraction before drawing, so a function animation that reads percent() sees the new
// one. Called directly, it leaves value() at what the last setValue stored. An animation that is
// neither a function nor one of the two constants changes no image.
void LoadingBar::setPercent(double fraction, bool animated) {
    percent_ = fraction;
    if (animation_.isFunction()) {
        (*animation_.asFunction())({Value(shared_from_this()), fraction, animated});
    } else if (animation_ == Value(kLoadingBarAnimationMove)) {
        animateMove(fraction, animated);
    } else if (animation_ == Value(kLoadingBarAnimationScale)) {
        animateScale(fraction, animated);
    }
}

void LoadingBar::animateMove(double fraction, bool animated) {
    // With an empty place of x = -200 and a full place of 0, fraction 0.25 gives -200 + 0.25 * 200
    // = -150. The fill images share this target and differ in how long they take to reach it.
    const double tx = initialX_ + fraction * (finalX_ - initialX_);
    const double ty = initialY_ + fraction * (finalY_ - initialY_);
    for (const Fill& fill : fills_) {
        applyReferencePoint(*fill.image, fillReferencePoint_);
        if (!animated) {
            fill.image->setPosition(tx, ty);
            continue;
        }
        // A bar speed of 0 would give an endless tween; the image stands still as with speed 0.
        const double rate = speed_ * fill.speed.value_or(0);
        // A fill without a speed counts as 0, so an animated change leaves it standing while an
        // unanimated one still places it.
        if (rate == 0) continue;
        TweenParams tp;
        tp.x = tx;
        tp.y = ty;
        // Distance over rate keeps the pace constant: from x = -200 to -150 with bar speed 1 and
        // image speed 0.5 the tween lasts 50 / 0.5 = 100. The distance is taken from where the
        // image stands now, which may be partway through an earlier change.
        tp.time = std::hypot(tx - fill.image->x(), ty - fill.image->y()) / rate;
        tp.transition = transition_;
        startTransition(VXTransitionImproved::shared()->to(Value(fill.image), std::move(tp)));
    }
}

void LoadingBar::animateScale(double fraction, bool animated) {
    const double sx = initialXScale_ + fraction * (finalXScale_ - initialXScale_);
    const double sy = initialYScale_ + fraction * (finalYScale_ - initialYScale_);
    // The whole list is checked before the first tween starts, so one bad entry cannot leave some
    // images scaling and others not. The loop below relies on this when it dereferences
    // fill.speed.
    if (animated)
        for (const Fill& fill : fills_)
            if (fill.speed.value_or(0) == 0)
                platform::raise(kModule, "setPercent",
                                "an animated scale needs a speed that is not 0 on every fill image");
    for (const Fill& fill : fills_) {
        applyReferencePoint(*fill.image, fillReferencePoint_);
        if (!animated) {
            fill.image->setScale(sx, sy);
            continue;
        }
        const double rate = speed_ * *fill.speed;
        // A bar speed of 0 passes the check above; skipping here avoids dividing by it, and the
        // image keeps its scale.
        if (rate == 0) continue;
        TweenParams tp;
        tp.xScale = sx;
        tp.yScale = sy;
        // The way is measured in scale units, not points: growing xScale from 0.001 to 1 at rate
        // 0.5 takes 0.999 / 0.5 = 1.998.
        tp.time = std::hypot(sx - fill.image->xScale(), sy - fill.image->yScale()) / rate;
        tp.transition = transition_;
        startTransition(VXTransitionImproved::shared()->to(Value(fill.image), std::move(tp)));
    }
}

std::shared_ptr<VXLoadingBar> VXLoadingBar::load() {
    // A repeated load returns the module already published, so there is one shared instance.
    if (auto existing = global(kModule).asObjectOf<VXLoadingBar>()) return existing;
    auto module = std::make_shared<VXLoadingBar>();
    publish(kLoadingBarAnimationMove, Value(kLoadingBarAnimationMove));
    publish(kLoadingBarAnimationScale, Value(kLoadingBarAnimationScale));
    publish(kModule, module);
    return module;
}

std::shared_ptr<LoadingBar> VXLoadingBar::newLoadingBar(const TableRef& params) {
    if (!params) platform::raise(kModule, "new", "the parameters are nil; fillImages is required");
    VXTable::insertDefaultKeys(params, Table::record({{"initialValue", 0},
                                                      {"minValue", 0},
                                                      {"maxValue", 100},
                                                      {"x", global("centerX").numberOr(160)},
                                                      {"y", global("screenTop").numberOr(0)},
                                                      {"fillOffsetX", 0},
                                                      {"fillOffsetY", 0},
                                                      {"fillInsetLeft", 0},
                                                      {"fillInsetTop", 0},
                                                      {"fillInsetRight", 0},
                                                      {"fillInsetBottom", 0},
                                                      {"speed", 1},
                                                      {"orientation", Table::record({{"x", 1}, {"y", 0}})},
                                                      {"animation", kLoadingBarAnimationMove},
                                                      {"transition", "linear"}}));
    const TableRef fillList = params->get("fillImages").tableOr();
    // Besides rejecting bad input, this guarantees that fills_ is not empty when its last image is
    // measured further down.
    if (!fillList || fillList->length() == 0)
        platform::raise(kModule, "new",
                        "fillImages expected a list of {image, speed}, got " +
                            VXUtil::injectiveToString(params->get("fillImages")));

    auto bar = std::make_shared<MakeLoadingBar>();
    bar->minValue_ = params->get("minValue").numberOr(0);
    bar->maxValue_ = params->get("maxValue").numberOr(100);
    bar->fillReferencePoint_ = params->get("fillReferencePoint");
    bar->speed_ = params->get("speed").numberOr(1);
    bar->animation_ = params->get("animation");
    bar->transition_ = params->get("transition").stringOr("linear");
    // A given table without x or y gets 0 for that axis; if orientation is not a table, the bar
    // keeps its own default of 1, 0.
    if (TableRef o = params->get("orientation").tableOr()) {
        bar->orientationX_ = o->get("x").numberOr(0);
        bar->orientationY_ = o->get("y").numberOr(0);
    }

    if (Value d = params->get("backgroundImage"); !d.isNil()) {
        bar->background_ = image(d, "backgroundImage");
        bar->background_->setPosition(0, 0);
        bar->insert(bar->background_);
    }
    bar->fillGroup_ = platform::display::Group::create();
    for (std::size_t i = 1; i <= fillList->length(); ++i) {
        const TableRef entry = fillList->get(static_cast<double>(i)).tableOr();
        if (!entry)
            platform::raise(kModule, "new",
                            "fillImages entry " + std::to_string(i) + " is not a record {image, speed}");
        LoadingBar::Fill fill;
        fill.image = image(entry->get("image"), "a fill image");
        // A speed that is not a number stays unset, which matters only once a change is animated:
        // a move skips the image, a scale raises an error.
        if (Value s = entry->get("speed"); s.isNumber()) fill.speed = s.asNumber();
        applyReferencePoint(*fill.image, bar->fillReferencePoint_);
        fill.image->setPosition(0, 0);
        bar->fillGroup_->insert(fill.image);
        bar->fills_.push_back(std::move(fill));
    }
    if (Value mask = params->get("mask"); mask.isString()) {
        auto file = platform::Runtime::current().files().pathFor(mask.asString(), platform::Folder::Resource);
        // setMaskFile warns itself about a file it cannot read.
        if (!file)
            platform::warn(kModule, "new", "the mask is not a file name: " + VXUtil::injectiveToString(mask));
        else
            (void)bar->fillGroup_->setMaskFile(*file);
    }
    bar->fillGroup_->setPosition(params->get("fillOffsetX").numberOr(0),
                                 params->get("fillOffsetY").numberOr(0));
    bar->insert(bar->fillGroup_);
    if (Value d = params->get("foregroundImage"); !d.isNil()) {
        bar->foreground_ = image(d, "foregroundImage");
        bar->foreground_->setPosition(0, 0);
        bar->insert(bar->foreground_);
    }

    // The last fill image alone sets the length of the travel for all of them.
    const auto& last = *bar->fills_.back().image;
    const double w = last.width(), h = last.height();
    // Only the sign of the orientation counts, so 0.5 acts like 1.
    const double ox = sign(bar->orientationX_), oy = sign(bar->orientationY_);
    const double insetLeft = params->get("fillInsetLeft").numberOr(0);
    const double insetTop = params->get("fillInsetTop").numberOr(0);
    // The empty place lies one image size back against the orientation. With width 200,
    // orientation x 1, left inset 5 and right inset 3, x runs from -5 - 200 = -205 to 3; an axis
    // with orientation 0 travels only between its insets.
    bar->initialX_ = -insetLeft - ox * w;
    bar->finalX_ = params->get("fillInsetRight").numberOr(0);
    bar->initialY_ = -insetTop - oy * h;
    bar->finalY_ = params->get("fillInsetBottom").numberOr(0);
    // An axis with orientation 0 has 1 at both ends, so scaling leaves it at full size.
    bar->initialXScale_ = ox > 0 ? kEmptyScale : 1;
    bar->finalXScale_ = ox < 0 ? kEmptyScale : 1;
    bar->initialYScale_ = oy > 0 ? kEmptyScale : 1;
    bar->finalYScale_ = oy < 0 ? kEmptyScale : 1;

    bar->setPosition(params->get("x").numberOr(0), params->get("y").numberOr(0));
    // Must come last, since it draws from the ends, speed and animation set above; a function
    // animation is already called here, with the assembled bar.
    bar->setValue(params->get("initialValue").numberOr(0), false);
    return bar;
}

}  // namespace vxlibrary
