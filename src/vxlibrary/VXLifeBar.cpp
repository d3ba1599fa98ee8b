/*
 * Builds a bar out of one or more fill segments and moves them, or the mask over them, between an
 * empty and a full place. The factories complete the params, let build make the images and work
 * out the two places, and then call setValue, which depends on both. setValue turns a value into a
 * chain of segment steps; animateSegment carries out one step and calls back for the next. The
 * counter walk_ tells the chains apart, so that a newer value ends an older chain. The labelled
 * bar adds a counting text and passes its calls on to both.
 */
#include "vxlibrary/VXLifeBar.hpp"

#include <cmath>

#include "platform/Format.hpp"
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
using platform::Values;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kModule = "VXLifeBar";
// A step's duration when the bar has no speed.
constexpr double kStepTime = 200;
// The label counts in steps of this many ms.
constexpr double kLabelInterval = 20;

struct MakeLifeBar : LifeBar {};
struct MakeLabeledLifeBar : LabeledLifeBar {};

// Reduces an orientation to its direction: x of 0.5 and x of 1 place the fill alike, and 0 means
// no shift on that axis.
double sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// A name that stands for no reference point leaves the object's present one as it is.
void applyReferencePoint(platform::display::DisplayObject& o, const Value& name) {
    if (auto p = platform::widget::referencePointOf(name)) o.setReferencePoint(*p);
}

// Raises instead of returning null, so build may use the result without a check.
DisplayObjectRef image(const Value& descriptor, const char* operation, const std::string& what) {
    auto made = VXStyle::current()->newImage(descriptor);
    if (!made)
        platform::raise(kModule, operation,
                        what + " gives no image: " + VXUtil::injectiveToString(descriptor));
    return made;
}

// A missing record, a missing key and a value that is not a number all read as 0, so an inset may
// name just the sides it needs.
double numberIn(const Value& record, const char* key) {
    return record.isTable() ? record.asTable()->get(key).numberOr(0) : 0;
}

// Made afresh on each call, so the nested tables are not shared through this function. The mask is
// left out because the plain and the labelled bar have different ones, and the empty fillImages
// makes build raise when the caller gives none.
TableRef lifeBarDefaults() {
    return Table::record(
        {{"initialValue", 0},
         {"barValue", 0},
         {"x", 0},
         {"y", 0},
         {"fillImages", Table::make()},
         {"fillInset", Table::record({{"left", 0}, {"top", 0}, {"right", 0}, {"bottom", 0}})},
         {"fillOffset", Table::record({{"x", 0}, {"y", 0}})},
         {"speed", 1},
         {"orientation", Table::record({{"x", 1}, {"y", 0}})},
         {"animation", kLifeBarAnimationMove},
         {"transition", "linear"}});
}

std::string folder() {
    return global("generalResourcesFolder").stringOr("");
}

}  // namespace

// ---------------------------------------------------------------- life bar

void LifeBar::setValue(double value, bool animated) {
    // Stops the tweens of an earlier change, which would otherwise go on moving segments that this
    // call is about to place.
    cancelAllTransitions();
    const double previous = value_.value_or(0);
    const std::size_t count = fills_.size();
    // n is the segment the value ends in, counted from 1, and f its filled part. With barValue 100
    // and three fills, 250 gives n 3 and f 0.5; 200 gives n 2 and f 1, not an empty third segment;
    // 350 needs four segments, so it shows as three full ones. A value or barValue of 0 or less
    // leaves n 1 and f 0.
    std::size_t n = 1;
    double f = 0;
    if (value > 0 && barValue_ > 0) {
        const double segments = std::ceil(value / barValue_);
        if (segments > static_cast<double>(count)) {
            n = count;
            f = 1;
        } else {
            n = static_cast<std::size_t>(segments);
            f = (value - (segments - 1) * barValue_) / barValue_;
        }
    }
    // Stored as given, not limited to what the fills can show, so the next change is compared with
    // the real value.
    value_ = value;

    // Each step runs when the one before has completed; a later change ends this walk.
    auto steps = std::make_shared<std::vector<std::pair<std::size_t, double>>>();
    // Going up, the segments above n are emptied at once and those below it fill in turn. Going
    // down, or with no change, the lower ones are full at once and the upper ones empty from the
    // top. From 250 to 120, with barValue 100 and three fills, segment 1 is set full, 3 empties,
    // then 2 moves to 0.2.
    if (value > previous) {
        for (std::size_t i = n + 1; i <= count; ++i) animateSegment(i, 0, false, {});
        for (std::size_t i = 1; i < n; ++i) steps->emplace_back(i, 1);
    } else {
        for (std::size_t i = 1; i < n; ++i) animateSegment(i, 1, false, {});
        for (std::size_t i = count; i > n; --i) steps->emplace_back(i, 0);
    }
    steps->emplace_back(n, f);

    // Needed besides the cancelling above: a custom animation function may keep its done callback
    // and call it after a newer change, and the old number then makes that call do nothing.
    const std::uint64_t walk = ++walk_;
    // Weak, so a pending step does not keep a dropped bar alive. shared_from_this requires the bar
    // to be owned by a shared_ptr already, so setValue cannot be called from a constructor.
    std::weak_ptr<LifeBar> weak = std::static_pointer_cast<LifeBar>(shared_from_this());
    auto run = std::make_shared<std::function<void(std::size_t)>>();
    // The walk holds itself only through the completions it hands out, which end with it.
    std::weak_ptr<std::function<void(std::size_t)>> weakRun = run;
    *run = [weak, weakRun, steps, walk, animated](std::size_t k) {
        auto self = weak.lock();
        auto again = weakRun.lock();
        if (!self || !again || self->walk_ != walk || k >= steps->size()) return;
        const auto [index, fraction] = (*steps)[k];
        // Without animation a built-in step completes inside this call, so the whole chain has run
        // by the time setValue returns.
        self->animateSegment(index, fraction, animated, [again, k] { (*again)(k + 1); });
    };
    (*run)(0);
}

void LifeBar::animateSegment(std::size_t index, double fraction, bool animated,
                             std::function<void()> completion) {
    // Calling an empty std::function throws, and setValue passes one for the segments it places at
    // once.
    if (!completion) completion = [] {};
    // A custom function takes over the whole step. It receives the bar, the segment number from 1,
    // the fraction, the animated flag and a done function, and the chain goes on only when it
    // calls done.
    if (animation_.isFunction()) {
        auto done = platform::makeFunction([completion](const Values&) { completion(); });
        (*animation_.asFunction())(
            {Value(shared_from_this()), static_cast<double>(index), fraction, animated, done});
        return;
    }
    // Fraction 0 is the empty place and 1 the full one: between -200 and 0, a fraction of 0.25
    // gives -150.
    const double tx = initialX_ + fraction * (finalX_ - initialX_);
    const double ty = initialY_ + fraction * (finalY_ - initialY_);
    const bool onMask = animation_ == Value(kLifeBarAnimationMoveMask);
    double cx = 0, cy = 0;
    Value target;
    // The mask belongs to the group of all fills, so in this mode the segment number plays no part
    // in what moves.
    if (onMask) {
        cx = fillGroup_->maskPlacement().x;
        cy = fillGroup_->maskPlacement().y;
        target = Value(fillGroup_);
    } else {
        const auto& segment = fills_.at(index - 1);
        // Set before the position is read, so that the start and the target of the move refer to
        // the same point of the image.
        applyReferencePoint(*segment, fillReferencePoint_);
        cx = segment->x();
        cy = segment->y();
        target = Value(segment);
    }
    if (!animated) {
        if (onMask)
            fillGroup_->setMaskPosition(tx, ty);
        else
            fills_.at(index - 1)->setPosition(tx, ty);
        completion();
        return;
    }
    TweenParams tp;
    if (onMask) {
        tp.maskX = tx;
        tp.maskY = ty;
    } else {
        tp.x = tx;
        tp.y = ty;
    }
    // Speed is distance per millisecond: 100 units at speed 0.5 take 200 ms. The distance counts
    // from the present place, so a move begun after an interrupted one is timed by what is left.
    // Speed 0 would divide by zero and takes the fixed time instead.
    tp.time = speed_ == 0 ? kStepTime : std::hypot(tx - cx, ty - cy) / speed_;
    tp.transition = transition_;
    tp.onComplete = [completion](const Value&) { completion(); };
    startTransition(VXTransitionImproved::shared()->to(target, std::move(tp)));
}

// ---------------------------------------------------------------- labelled bar

void LabeledLifeBar::setValue(double value, bool animated) {
    if (animated) {
        // The label goes first because LifeBar::setValue overwrites value_, and the difference
        // needs the old one.
        const double d = value - value_.value_or(0);
        double tx = 0, ty = 0;
        if (barValue_ != 0) {
            // The way the fill has to travel for this difference. From 20 to 50 with barValue 100
            // and 200 units between empty and full it is 60 units; at speed 1 the label takes 60 /
            // 1.5 = 40 ms and is done before the fill, which takes 60.
            tx = d * (finalX_ - initialX_) / barValue_;
            ty = d * (finalY_ - initialY_) / barValue_;
        }
        const double duration = speed_ == 0 ? kStepTime : std::hypot(tx, ty) / (speed_ * 1.5);
        label_->setValue(value, duration, kLabelInterval);
    } else {
        label_->setValue(value);
    }
    LifeBar::setValue(value, animated);
}

// The label counts by its own duration and interval, so it is told separately from the fill;
// resume and stop do the same.
void LabeledLifeBar::pause() {
    LifeBar::pause();
    label_->pause();
}

void LabeledLifeBar::resume() {
    LifeBar::resume();
    label_->resume();
}

void LabeledLifeBar::stop() {
    LifeBar::stop();
    label_->stop();
}

// ---------------------------------------------------------------- module

std::shared_ptr<VXLifeBar> VXLifeBar::load() {
    // A second load returns the published module and leaves the globals alone. The two animation
    // names are published with their own text as value, so params can refer to them by global.
    if (auto existing = global(kModule).asObjectOf<VXLifeBar>()) return existing;
    auto module = std::make_shared<VXLifeBar>();
    publish(kLifeBarAnimationMove, Value(kLifeBarAnimationMove));
    publish(kLifeBarAnimationMoveMask, Value(kLifeBarAnimationMoveMask));
    publish(kModule, module);
    return module;
}

void VXLifeBar::build(LifeBar& bar, const TableRef& p, const char* operation) {
    // The list and the animation are checked before the bar is touched. The end places below are
    // taken from the last fill, so at least one must exist.
    const TableRef list = p->get("fillImages").tableOr();
    if (!list || list->length() == 0)
        platform::raise(kModule, operation, "fillImages needs at least one image");
    const Value animation = p->get("animation");
    if (!animation.isFunction() && animation != Value(kLifeBarAnimationMove) &&
        animation != Value(kLifeBarAnimationMoveMask))
        platform::raise(
            kModule, operation,
            "animation expected kLifeBarAnimationMove, kLifeBarAnimationMoveMask or a function, got " +
                VXUtil::injectiveToString(animation));

    bar.animation_ = animation;
    bar.barValue_ = p->get("barValue").numberOr(0);
    if (Value total = p->get("totalValue"); total.isNumber()) bar.totalValue_ = total.asNumber();
    bar.fillReferencePoint_ = p->get("fillReferencePoint");
    // A speed that is not a number becomes 0, which selects the fixed step time.
    bar.speed_ = p->get("speed").numberOr(0);
    bar.transition_ = p->get("transition").stringOr("linear");
    bar.orientationX_ = numberIn(p->get("orientation"), "x");
    bar.orientationY_ = numberIn(p->get("orientation"), "y");

    if (Value d = p->get("backgroundImage"); !d.isNil()) {
        bar.background_ = image(d, operation, "backgroundImage");
        bar.background_->setPosition(0, 0);
        bar.insert(bar.background_);
    }
    // The fills get a group of their own so that one mask can clip them all and move without
    // affecting the background or the foreground, which go in before and after it.
    bar.fillGroup_ = platform::display::Group::create();
    for (std::size_t i = 1; i <= list->length(); ++i) {
        auto segment = image(list->get(static_cast<double>(i)), operation, "fill image " + std::to_string(i));
        applyReferencePoint(*segment, bar.fillReferencePoint_);
        segment->setPosition(0, 0);
        bar.fillGroup_->insert(segment);
        bar.fills_.push_back(std::move(segment));
    }
    // A value that is not a string means no mask. A file that cannot be found is only warned
    // about, and the bar is built without it.
    if (Value mask = p->get("mask"); mask.isString()) {
        auto file = platform::Runtime::current().files().pathFor(mask.asString(), platform::Folder::Resource);
        // setMaskFile warns itself about a file it cannot read.
        if (!file)
            platform::warn(kModule, operation,
                           "the mask is not a file name: " + VXUtil::injectiveToString(mask));
        else
            (void)bar.fillGroup_->setMaskFile(*file);
    }
    const Value offset = p->get("fillOffset");
    bar.fillGroup_->setPosition(numberIn(offset, "x"), numberIn(offset, "y"));
    bar.insert(bar.fillGroup_);
    if (Value d = p->get("foregroundImage"); !d.isNil()) {
        bar.foreground_ = image(d, operation, "foregroundImage");
        bar.foreground_->setPosition(0, 0);
        bar.insert(bar.foreground_);
    }

    const auto& last = *bar.fills_.back();
    const Value inset = p->get("fillInset");
    const double ox = sign(bar.orientationX_), oy = sign(bar.orientationY_);
    // One pair of places, from the size of the last fill, serves all segments. A fill 200 wide
    // with orientation x 1, left inset 4 and right inset 6 starts at 4 - 200 = -196 and ends at
    // -6; with x -1 it starts at 204. With y 0 the height plays no part.
    bar.initialX_ = numberIn(inset, "left") - ox * last.width();
    bar.finalX_ = -numberIn(inset, "right");
    bar.initialY_ = numberIn(inset, "top") - oy * last.height();
    bar.finalY_ = -numberIn(inset, "bottom");
    bar.setPosition(p->get("x").numberOr(0), p->get("y").numberOr(0));
}

std::shared_ptr<LifeBar> VXLifeBar::newLifeBar(const TableRef& params) {
    TableRef p = params ? params : Table::make();
    VXTable::insertDefaultKeys(p, lifeBarDefaults());
    if (!p->has("mask")) p->set("mask", folder() + "mask_life_bar");
    auto bar = std::make_shared<MakeLifeBar>();
    build(*bar, p, "new");
    // Not animated, so the fills are in their places before the caller gets the bar.
    bar->setValue(p->get("initialValue").numberOr(0), false);
    return bar;
}

std::shared_ptr<LabeledLifeBar> VXLifeBar::newLabeled(const TableRef& params) {
    TableRef p = params ? params : Table::make();
    VXTable::insertDefaultKeys(p, Table::record({{"totalValue", 0},
                                                 {"mask", folder() + "mask_loading_bar"},
                                                 {"labelStyle", 1},
                                                 {"labelOffset", Table::record({{"x", 0}, {"y", 0}})},
                                                 {"labelFormat", "%s/%s"},
                                                 {"valueLabelFormat", "%d"},
                                                 {"totalLabelFormat", "%d"},
                                                 {"labelReferencePoint", "center"}}));
    VXTable::insertDefaultKeys(p, lifeBarDefaults());
    auto bar = std::make_shared<MakeLabeledLifeBar>();
    build(*bar, p, "newLabeled");

    bar->labelFormat_ = p->get("labelFormat").stringOr("%s/%s");
    // The text is formatted in two passes. A total of 100 becomes "100", and "%s/%s" then joins it
    // with the still unused value format to "%d/100", which the label fills in whenever its value
    // changes. Percent signs left by these passes are therefore read once more by the label.
    const std::string total =
        platform::format(p->get("totalLabelFormat").stringOr("%d"), {p->get("totalValue")});
    const std::string format =
        platform::format(bar->labelFormat_, {p->get("valueLabelFormat"), Value(total)});
    const Value offset = p->get("labelOffset");
    auto label =
        VXStyle::current()->newUpdatableText(Table::record({{"style", p->get("labelStyle")},
                                                            {"value", 0},
                                                            {"stringFormat", format},
                                                            {"referencePoint", p->get("labelReferencePoint")},
                                                            {"x", numberIn(offset, "x")},
                                                            {"y", numberIn(offset, "y")}}));
    // Must be set before setValue below, which uses label_ without a check.
    bar->label_ = label;
    bar->insert(label);
    // Through the labelled setValue, so that a bar made at 30 also reads 30 on its label.
    bar->setValue(p->get("initialValue").numberOr(0), false);
    return bar;
}

}  // namespace vxlibrary
