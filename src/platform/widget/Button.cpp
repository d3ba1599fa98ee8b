/*
 * Builds a button from a parameter table and turns raw touches into press, moved, release and
 * releaseOutside events. create picks one look (sheet frames, else image files, else a drawn
 * shape), adds the label and subscribes to touches. From then on onTouch drives the button: it
 * remembers the touch in touch_, takes the input focus, switches the look through setPressed and
 * reports through fire. A release counts when touch_ and the focus kept by the input both still
 * point to this button, so the two are checked before either is cleared.
 */
#include "platform/widget/Button.hpp"

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Image.hpp"
#include "platform/display/RoundedRect.hpp"
#include "platform/input/Input.hpp"
#include "platform/widget/Widget.hpp"

namespace platform::widget {

using display::Color;
using display::DisplayObjectRef;

namespace {

// Button's constructor is protected, so std::make_shared cannot call it; this derived type has a
// public implicit one.
struct MakeButton : Button {};

// Anything but a function becomes null, which fire skips, so a missing or mistyped handler is
// ignored without an error.
FunctionRef functionOf(const TableRef& p, const char* key) {
    Value v = p->get(key);
    return v.isFunction() ? v.asFunction() : nullptr;
}

// Null when the path is not a string or the file is not found; create raises for the default image
// and does without the pressed one. Width and height must both be positive to count: one alone is
// ignored.
DisplayObjectRef imageFile(const Value& path, double width, double height) {
    if (!path.isString()) return nullptr;
    auto& rt = Runtime::current();
    auto file = rt.files().pathFor(path.asString(), Folder::Resource);
    if (!file) return nullptr;
    auto picked = display::ImageSheet::pictureFor(*file, rt.contentArea().scale());
    auto image = width > 0 && height > 0 ? display::Image::create(picked, width, height)
                                         : display::Image::create(picked);
    return image;
}

DisplayObjectRef drawn(double w, double h, double radius, const Color& fill,
                       const std::optional<Color>& stroke, double strokeWidth) {
    // The shape is laid around the origin, so 100 x 40 starts at (-50, -20) and the button's
    // origin falls on its centre.
    auto r = display::RoundedRect::create(-w / 2, -h / 2, w, h, radius);
    r->setFillColor(fill);
    if (stroke) {
        r->setStrokeColor(*stroke);
        r->setStrokeWidth(strokeWidth);
    }
    return r;
}

// The emboss copies: light text gets a faint highlight and a dark shadow, dark text the reverse.
struct Emboss {
    Color highlight;
    Color shadow;
};
Emboss embossFor(const Color& text) {
    // The plain mean of the channels decides: yellow (255, 255, 0) gives 170, so it is light and
    // gets alphas 20 and 128; black gives 0 and gets 140 and 20.
    const bool light = (text.r + text.g + text.b) / 3 > 127;
    return {Color::rgba(255, 255, 255, light ? 20 : 140), Color::rgba(0, 0, 0, light ? 128 : 20)};
}

}  // namespace

std::shared_ptr<Button> Button::create(const TableRef& p) {
    auto b = std::make_shared<MakeButton>();
    b->id_ = p->get("id");
    const double width = p->get("width").numberOr(0), height = p->get("height").numberOr(0);

    // The first look that applies wins: a sheet hides defaultFile, and either hides the drawn
    // shape's parameters.
    if (auto sheet = SheetValue::from(p->get("sheet"))) {
        b->default_ = display::Image::fromSheet(sheet, static_cast<int>(p->get("defaultIndex").numberOr(0)));
        // A null pressed picture is allowed here and below; setPressed then keeps the rest picture
        // and changes the label colour alone.
        b->over_ = display::Image::fromSheet(sheet, static_cast<int>(p->get("overIndex").numberOr(0)));
        if (!b->default_) raise("widget", "newButton", "the sheet has no frame defaultIndex");
    } else if (p->get("defaultFile").isString()) {
        b->default_ = imageFile(p->get("defaultFile"), width, height);
        b->over_ = imageFile(p->get("overFile"), width, height);
        if (!b->default_)
            raise("widget", "newButton", "cannot show the image " + p->get("defaultFile").toString());
    } else {
        // Zero and negative sizes count as not given.
        const double w = width > 0 ? width : 100, h = height > 0 ? height : 40;
        const double radius = p->get("cornerRadius").numberOr(8);
        const auto stroke = colorOf(p->get("strokeColor"));
        // A stroke colour without a width gives an outline 1 wide; a width without a colour draws
        // no outline.
        const double strokeWidth = p->get("strokeWidth").numberOr(stroke ? 1 : 0);
        const Color rest = colorOf(p->get("defaultColor")).value_or(Color::rgba(230, 230, 230));
        const Color down = colorOf(p->get("overColor")).value_or(Color::rgba(190, 190, 190));
        b->default_ = drawn(w, h, radius, rest, stroke, strokeWidth);
        b->over_ = drawn(w, h, radius, down, stroke, strokeWidth);
    }
    b->insert(b->default_);
    if (b->over_) {
        b->over_->setVisible(false);
        b->insert(b->over_);
    }

    Value labelColor = p->get("labelColor");
    // A single colour is tried first and serves both states; a table that is not itself a colour
    // is then read as the default/over pair.
    if (auto c = colorOf(labelColor)) {
        b->labelDefault_ = b->labelOver_ = *c;
    } else if (labelColor.isTable()) {
        b->labelDefault_ = colorOf(labelColor.asTable()->get("default")).value_or(b->labelDefault_);
        // Falls back to the rest colour set just above, so the order matters: {default = red}
        // gives red in both states.
        b->labelOver_ = colorOf(labelColor.asTable()->get("over")).value_or(b->labelDefault_);
    }
    const std::string font = p->get("font").stringOr("");
    const double fontSize = p->get("fontSize").numberOr(14);
    const Value label = p->get("label");
    // Made even without a label, as setLabel, setPressed and placeLabelCopies use label_ without a
    // null test.
    b->label_ = display::Text::create(label.isNil() ? "" : label.toString(), font, fontSize);
    if (double wrap = p->get("labelWidth").numberOr(0); wrap > 0) b->label_->setWrapWidth(wrap);
    b->label_->setFillColor(b->labelDefault_);
    if (p->get("emboss").truthy()) {
        // Chosen once from the rest colour; the copies keep their colours while the button is
        // pressed.
        const auto e = embossFor(b->labelDefault_);
        b->highlight_ = display::Text::create(b->label_->text(), font, fontSize);
        b->highlight_->setFillColor(e.highlight);
        b->shadow_ = display::Text::create(b->label_->text(), font, fontSize);
        b->shadow_->setFillColor(e.shadow);
        b->insert(b->highlight_);
        b->insert(b->shadow_);
    }
    b->label_->setPosition(p->get("xOffset").numberOr(0), p->get("yOffset").numberOr(0));
    b->insert(b->label_);
    // Must follow the label's positioning, since the copies are placed from the label's bounds and
    // matrix.
    b->placeLabelCopies();

    b->onPress_ = functionOf(p, "onPress");
    b->onDrag_ = functionOf(p, "onDrag");
    b->onRelease_ = functionOf(p, "onRelease");
    b->onReleaseOutside_ = functionOf(p, "onReleaseOutside");
    b->onEvent_ = functionOf(p, "onEvent");

    if (Value x = p->get("x"); x.isNumber()) b->setX(x.asNumber());
    if (Value y = p->get("y"); y.isNumber()) b->setY(y.asNumber());

    // The button owns this subscription, so a strong pointer in the listener would keep the button
    // alive for good. The locked pointer holds it through the call, even if a handler drops the
    // last other reference.
    std::weak_ptr<Button> weak = b;
    b->touchListener_ = b->addEventListener("touch", [weak](const TableRef& event) {
        auto self = weak.lock();
        return self && self->onTouch(event);
    });
    return b;
}

Button::~Button() = default;

void Button::setLabel(const std::string& text) {
    // x and y are the anchor's place, read before the new text can change the label's size and
    // written back once the anchor is set again.
    const double x = label_->x(), y = label_->y();
    label_->setText(text);
    label_->setReferencePoint(labelAnchor_);
    label_->setPosition(x, y);
    if (highlight_) highlight_->setText(text);
    if (shadow_) shadow_->setText(text);
    placeLabelCopies();
}

void Button::setLabelReferencePoint(display::ReferencePoint point) {
    const double x = label_->x(), y = label_->y();
    // Remembered because setLabel applies it again after each change of text.
    labelAnchor_ = point;
    label_->setReferencePoint(point);
    label_->setPosition(x, y);
    placeLabelCopies();
}

void Button::placeLabelCopies() {
    // The copies follow the label's drawn place, 1.5 up-left and 1 down-right of it.
    for (auto* copy : {&highlight_, &shadow_}) {
        if (!*copy) continue;
        const double d = copy == &highlight_ ? 1.5 : -1;
        // The label's box is brought into the button's coordinates and its middle used, because
        // with another anchor than the centre label_->x() and y() are not the middle of the text.
        const auto b = label_->localBounds().transformed(label_->localMatrix());
        (*copy)->setPosition((b.xMin + b.xMax) / 2 + d, (b.yMin + b.yMax) / 2 + d);
    }
}

// Changes the look alone: no handler is called and the followed touch stays as it is.
void Button::setPressed(bool pressed) {
    pressed_ = pressed;
    if (over_) {
        default_->setVisible(!pressed);
        over_->setVisible(pressed);
    }
    label_->setFillColor(pressed ? labelOver_ : labelDefault_);
}

// Replaces the phase's earlier C++ handler, and an empty one removes it; the record's function for
// that phase is untouched. An unknown phase raises.
void Button::setHandler(const std::string& phase, Handler handler) {
    if (phase == "press")
        press_ = std::move(handler);
    else if (phase == "moved")
        drag_ = std::move(handler);
    else if (phase == "release")
        release_ = std::move(handler);
    else if (phase == "releaseOutside")
        releaseOutside_ = std::move(handler);
    else
        raise("widget", "setHandler", "no phase \"" + phase + "\"");
}

// releaseOutside and onEvent handlers stay in place.
void Button::removePressDragRelease() {
    onPress_ = onDrag_ = onRelease_ = nullptr;
    press_ = drag_ = release_ = nullptr;
}

// Other code may give the focus away while touch_ is still set, so both are compared.
bool Button::holdsFocus(int id) const {
    if (!touch_ || *touch_ != id) return false;
    auto focus = Runtime::current().input().focus(id);
    return focus.get() == this;
}

// Returns true for a touch the button takes and false for one it leaves to others. Any phase other
// than began and moved ends the touch.
bool Button::onTouch(const TableRef& event) {
    const std::string phase = event->get("phase").stringOr("");
    const int id = static_cast<int>(event->get("id").numberOr(1));
    const double x = event->get("x").numberOr(0), y = event->get("y").numberOr(0);
    if (phase == "began") {
        if (!enabled_ || !isVisible()) return false;
        // State, focus and look are set before the handler runs, so a press handler sees a pressed
        // button and may already take its focus away.
        touch_ = id;
        Runtime::current().input().setFocus(self(), id);
        setPressed(true);
        fire("press", event);
        return true;
    }
    if (!touch_ || *touch_ != id) return false;
    const bool inside = contentBounds().contains({x, y});
    if (phase == "moved") {
        if (!holdsFocus(id)) {
            // The focus was taken away (depressButton): the rest look until the touch ends.
            setPressed(false);
            return true;
        }
        // Sliding off shows the rest look and sliding back the pressed one; the moved event is
        // fired in both cases.
        setPressed(inside);
        fire("moved", event);
        return true;
    }
    // Must come before touch_ is reset: holdsFocus needs touch_, so after the reset it would
    // answer false and no release would be fired.
    const bool owned = holdsFocus(id);
    touch_.reset();
    setPressed(false);
    // Skipped when the focus was taken away, so as not to clear a focus that now belongs to
    // something else.
    if (owned) Runtime::current().input().setFocus(nullptr, id);
    // A cancelled touch restores the look but calls no handler.
    if (phase == "ended" && owned) fire(inside ? "release" : "releaseOutside", event);
    return true;
}

// One event record is built and handed in turn to the C++ handler, the record's function for the
// phase and onEvent. Coordinates are copied from the touch as they are.
void Button::fire(const char* phase, const TableRef& touch) {
    auto event = makeEvent("buttonEvent", {{"phase", phase},
                                           {"id", id_},
                                           {"target", Value(self())},
                                           {"x", touch->get("x")},
                                           {"y", touch->get("y")},
                                           {"xStart", touch->get("xStart")},
                                           {"yStart", touch->get("yStart")}});
    const std::string p = phase;
    auto call = [&](const Handler& h, const FunctionRef& f) {
        if (h) h(event);
        if (f) (*f)({Value(event)});
    };
    if (p == "press")
        call(press_, onPress_);
    else if (p == "moved")
        call(drag_, onDrag_);
    else if (p == "release")
        call(release_, onRelease_);
    else
        call(releaseOutside_, onReleaseOutside_);
    if (onEvent_) (*onEvent_)({Value(event)});
}

}  // namespace platform::widget
