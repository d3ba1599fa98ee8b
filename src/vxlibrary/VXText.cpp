/*
 * Builds text groups from params tables and changes their wording without letting them drift. A
 * factory completes the params, makes the platform texts, places them by their top-left corner and
 * puts them into a group. Later text changes of the anchored types run through keepingAnchor,
 * which brings the group back to its recorded point. A counting text wraps one of the other
 * objects and sets a new label at each step, where each timer starts the next one.
 */
#include "vxlibrary/VXText.hpp"

#include <cmath>

#include "platform/Format.hpp"
#include "vxlibrary/VXTable.hpp"

namespace vxlibrary::VXText {

using platform::Table;
using platform::Value;
using platform::display::Text;

namespace {

// The factories are free functions, so these derived structs open the protected constructors and
// members to them. Callers get the base type back, in which the members stay protected.
struct MakePlain : PlainText {
    using PlainText::text_;
};
struct MakeAutoAlign : AutoAlignText {
    using AutoAlignText::text_;
};
struct MakeShadow : ShadowText {
    using ShadowText::main_;
    using ShadowText::shadow_;
};
struct MakeUpdatable : UpdatableText {
    using UpdatableText::inner_;
    using UpdatableText::stringFormat_;
    using UpdatableText::value_;
};

const TableRef& textDefaults() {
    static const TableRef d = Table::record({{"label", ""}, {"left", 0}, {"top", 0}});
    return d;
}

TableRef completed(TableRef params, const TableRef& defaults) {
    return VXTable::insertDefaultKeys(params ? params : Table::make(), defaults);
}

// A label given as a number is shown as its text, a missing one as an empty text.
std::string labelOf(const TableRef& p) {
    Value label = p->get("label");
    return label.isNil() ? "" : label.toString();
}

// Every value but "center" and "right", a missing one included, aligns left.
platform::display::TextAlign alignOf(const Value& v) {
    const std::string a = v.stringOr("left");
    if (a == "center") return platform::display::TextAlign::Center;
    if (a == "right") return platform::display::TextAlign::Right;
    return platform::display::TextAlign::Left;
}

// A text of the params' label, font and size, wrapped at a positive width.
std::shared_ptr<Text> makeText(const TableRef& p, const std::string& label, const char* fontKey,
                               const char* sizeKey, bool withAlign) {
    auto font = p->get(fontKey);
    const double width = p->get("width").numberOr(0);
    return Text::create(label, font.isString() ? font.asString() : "", p->get(sizeKey).numberOr(14),
                        width > 0 ? width : 0,
                        withAlign ? alignOf(p->get("align")) : platform::display::TextAlign::Center);
}

// Places a text by its top-left corner; its position is its centre.
void placeByCorner(Text& t, double left, double top) {
    // With left 10 and top 5, a text of 100 by 20 gets the centre (60, 15).
    t.setPosition(left + t.width() / 2, top + t.height() / 2);
}

template <typename Make>
std::shared_ptr<Make> single(const TableRef& p) {
    auto out = std::make_shared<Make>();
    out->text_ = makeText(p, labelOf(p), "font", "size", true);
    out->insert(out->text_);
    // The group sits where the text's centre does, so its own origin is the text's centre.
    const double left = p->get("left").numberOr(0), top = p->get("top").numberOr(0);
    out->setPosition(left + out->text_->width() / 2, top + out->text_->height() / 2);
    return out;
}

}  // namespace

// ---------------------------------------------------------------- StyledText

void StyledText::setReferencePoint(ReferencePoint point) {
    anchor_ = point;
    platform::display::DisplayObject::setReferencePoint(point);
}

Color StyledText::fillColor() const {
    auto t = mainText();
    return t ? t->fillColor() : Color{};
}

// The position is read first because both the new text and the point applied again can alter it. A
// text 40 wide and anchored on its left edge at x 100 covers 100 to 140; grown to 60 it covers 100
// to 160. With no recorded point only the position is restored.
void StyledText::keepingAnchor(const std::function<void()>& change) {
    const double x = this->x(), y = this->y();
    change();
    if (anchor_) platform::display::DisplayObject::setReferencePoint(*anchor_);
    setPosition(x, y);
}

void AutoAlignText::setText(const std::string& text) {
    keepingAnchor([&] { text_->setText(text); });
}

void ShadowText::setText(const std::string& text) {
    // Each text keeps its own centre; the group keeps its anchor.
    keepingAnchor([&] {
        main_->setText(text);
        shadow_->setText(text);
    });
}

// ---------------------------------------------------------------- UpdatableText

void UpdatableText::setText(const std::string& text) {
    // The inner text first keeps its own anchor within this group, then this group's anchor is
    // restored around the new size.
    keepingAnchor([&] { inner_->setText(text); });
}

std::string UpdatableText::getLabel(double number) const {
    return platform::format(stringFormat_, {Value(number)});
}

void UpdatableText::setValue(double target, double duration, double interval, std::function<void()> onDone) {
    // From 0 to 10 in 100 ms at interval 20 makes 5 steps of 2: it shows 2 at once, then 4, 6, 8
    // and, 80 ms after the call, 10. With 50 ms there are 2.5 steps of 4, which show 4, 8 and then
    // the target.
    const double steps = interval >= 1 && duration > 0 ? duration / interval : 1;
    const double increment = (target - value_) / steps;
    // Timers of an earlier count would otherwise go on writing their values between the new ones.
    stopAllTimers();
    step(value_, increment, steps, 1, target, interval, onDone);
}

void UpdatableText::step(double start, double increment, double steps, long long k, double target,
                         double interval, const std::function<void()>& onDone) {
    if (static_cast<double>(k) >= steps) {
        // The target is stored before onDone runs, so onDone can read it or start the next count
        // from it.
        value_ = target;
        setText(getLabel(target));
        if (onDone) onDone();
        return;
    }
    // From the start rather than summed, so that 0.8 x 5 reads 4 and not 3.999...
    value_ = start + increment * static_cast<double>(k);
    setText(getLabel(value_));
    // The weak pointer keeps a waiting timer from holding the text alive; if the text is gone, the
    // count just ends.
    std::weak_ptr<UpdatableText> weak = std::static_pointer_cast<UpdatableText>(shared_from_this());
    startTimer(interval, [weak, start, increment, steps, k, target, interval, onDone](const TimerEvent&) {
        if (auto self = weak.lock()) self->step(start, increment, steps, k + 1, target, interval, onDone);
    });
}

// ---------------------------------------------------------------- factories

std::shared_ptr<PlainText> newText(TableRef params) {
    auto p = completed(std::move(params), textDefaults());
    return single<MakePlain>(p);
}

std::shared_ptr<AutoAlignText> newAutoAlignText(TableRef params) {
    auto p = completed(std::move(params), textDefaults());
    return single<MakeAutoAlign>(p);
}

std::shared_ptr<ShadowText> newShadowText(TableRef params) {
    auto p = completed(std::move(params), textDefaults());
    // The shadow takes the main text's font and size unless it has its own. If neither text has
    // them, makeText falls back to the same values for both.
    if (!p->has("shadowFont") && p->get("font").isString()) p->set("shadowFont", p->get("font"));
    if (!p->has("shadowSize") && p->get("size").isNumber()) p->set("shadowSize", p->get("size"));
    p = VXTable::insertDefaultKeys(p, Table::record({{"shadowOffset", Table::record({{"x", 0}, {"y", 0}})}}));
    const auto offset = p->get("shadowOffset").tableOr(Table::make());
    const double left = p->get("left").numberOr(0), top = p->get("top").numberOr(0);

    auto out = std::make_shared<MakeShadow>();
    const std::string label = labelOf(p);
    out->main_ = makeText(p, label, "font", "size", false);
    out->shadow_ = makeText(p, label, "shadowFont", "shadowSize", false);
    // Unlike in single(), the group stays at its origin and the two texts carry left and top
    // themselves.
    placeByCorner(*out->main_, left, top);
    placeByCorner(*out->shadow_, left + offset->get("x").numberOr(0), top + offset->get("y").numberOr(0));
    // The shadow goes in first so that the main text is drawn over it.
    out->insert(out->shadow_);
    out->insert(out->main_);
    return out;
}

namespace {

TableRef updatableParams(TableRef params) {
    static const TableRef d = Table::record({{"value", 0}, {"stringFormat", "%d"}, {"left", 0}, {"top", 0}});
    auto p = completed(std::move(params), d);
    // The defaults must be in place before this, as the format needs both keys. A label passed by
    // the caller is replaced: value 7 with "%d" gives "7".
    p->set("label", platform::format(p->get("stringFormat").stringOr("%d"), {p->get("value")}));
    return p;
}

template <typename Inner>
std::shared_ptr<UpdatableText> wrap(std::shared_ptr<Inner> inner, const TableRef& p) {
    auto out = std::make_shared<MakeUpdatable>();
    out->inner_ = inner;
    // The number is kept unrounded: 2.5 under "%d" shows 2, but the next count starts from 2.5.
    out->value_ = p->get("value").numberOr(0);
    out->stringFormat_ = p->get("stringFormat").stringOr("%d");
    out->insert(inner);
    return out;
}

}  // namespace

std::shared_ptr<UpdatableText> newUpdatableText(TableRef params) {
    auto p = updatableParams(std::move(params));
    return wrap(newAutoAlignText(p), p);
}

std::shared_ptr<UpdatableText> newUpdatableShadowText(TableRef params) {
    auto p = updatableParams(std::move(params));
    return wrap(newShadowText(p), p);
}

}  // namespace vxlibrary::VXText
