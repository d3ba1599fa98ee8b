/*
 * Draws an editable text box and turns typing, deleting, submitting and focus changes into events
 * for its listener. The setters and edits change fields and then call refresh, which redraws the
 * frame and the text from them. The box does not take the focus itself: a touch asks Popups
 * through requestFocus_, and Popups answers with setFocused, which redraws and reports.
 */
#include "platform/popups/TextInput.hpp"

#include "platform/EventDispatcher.hpp"
#include "platform/Utf8.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Text.hpp"
#include "platform/popups/Popups.hpp"

namespace platform::popups {

namespace {

constexpr double kInset = 4;
const display::Color kFocusColour = display::Color::rgba(0, 120, 255);
const display::Color kIdleColour = display::Color::rgba(150, 150, 156);

}  // namespace

std::shared_ptr<TextInput> TextInput::create(Popups& popups, double left, double top, double width,
                                             double height) {
    // Building is a second step because build calls shared_from_this, which needs a shared_ptr
    // that already owns the box.
    auto box = std::shared_ptr<TextInput>(new TextInput());
    box->build(left, top, std::max(0.0, width), std::max(0.0, height));
    popups.adopt(box);
    return box;
}

TextInput::~TextInput() {
    touches_.clear();
    // Null is passed because shared_from_this cannot be used in a destructor; Popups then finds
    // the focus expired and drops its receivers.
    if (focused_ && releaseFocus_) releaseFocus_(nullptr);
    if (view_) view_->removeSelf();
}

void TextInput::build(double left, double top, double width, double height) {
    width_ = width;
    height_ = height;
    view_ = display::Group::create();
    view_->setName("textBox");
    // The group sits at the centre of the box and its children are placed around that: left 10 and
    // width 100 give x = 60, with the frame from -50 to 50.
    view_->setPosition(left + width / 2, top + height / 2);
    frame_ = display::Rect::create(-width / 2, -height / 2, width, height);
    view_->insert(frame_);
    shown_ = display::Text::create("", font_, size_);
    view_->insert(shown_);
    std::weak_ptr<TextInput> weak = std::static_pointer_cast<TextInput>(shared_from_this());
    // A native box takes the touches on it; the first one gives it the keyboard.
    touches_.push_back(frame_->addEventListener("touch", [weak](const TableRef& e) {
        auto self = weak.lock();
        if (!self) return false;
        if (e->get("phase").stringOr("") == "began" && !self->focused_ && self->requestFocus_)
            self->requestFocus_(self);
        return true;
    }));
    // Taps are taken as well as touches, so they do not go on to objects below the box.
    touches_.push_back(frame_->addEventListener("tap", [](const TableRef&) { return true; }));
    refresh();
}

void TextInput::refresh() {
    frame_->setFillColor(background_ ? display::Color::rgba(255, 255, 255)
                                     : display::Color::rgba(0, 0, 0, 0));
    frame_->setStrokeColor(focused_ ? kFocusColour : kIdleColour);
    // A focused box has a border of 2 even without a background; an idle one has 1 with a
    // background and none without.
    frame_->setStrokeWidth(background_ || focused_ ? (focused_ ? 2 : 1) : 0);
    // The caret stands at the end of the text while the box has the keyboard.
    shown_->setFont(font_);
    shown_->setSize(size_);
    shown_->setWrapWidth(std::max(1.0, width_ - 2 * kInset));
    shown_->setAlign(align_);
    shown_->setFillColor(colour_);
    shown_->setText(focused_ ? text_ + "|" : text_);
    // Top-aligned inside the box.
    shown_->setPosition(0, -height_ / 2 + kInset + shown_->height() / 2);
}

void TextInput::setText(std::string_view text) {
    text_ = utf8::valid(text);
    refresh();
}

void TextInput::setTextColor(const display::Color& colour) {
    colour_ = colour;
    refresh();
}

void TextInput::setFont(std::string font, double size) {
    font_ = std::move(font);
    // A size of zero or less keeps the present one, so the font can be changed alone.
    if (size > 0) size_ = size;
    refresh();
}

void TextInput::setAlign(display::TextAlign align) {
    align_ = align;
    refresh();
}

void TextInput::setHasBackground(bool on) {
    background_ = on;
    refresh();
}

double TextInput::x() const {
    return view_->x();
}
double TextInput::y() const {
    return view_->y();
}
void TextInput::setPosition(double x, double y) {
    view_->setPosition(x, y);
}

void TextInput::report(const std::string& phase, const TableRef& event) {
    if (!listener_) return;
    // An event passed in is filled up and sent on; without one a bare event is made.
    auto e = event ? event : makeEvent("userInput");
    e->set("name", "userInput");
    e->set("phase", phase);
    e->set("target", Value(std::static_pointer_cast<TextInput>(shared_from_this())));
    auto listener = listener_;  // it may set another while it runs
    listener(e);
}

void TextInput::type(std::string_view typed) {
    if (!focused_ || !editable_ || removed_) return;
    std::string added = utf8::valid(typed);
    // Input with nothing valid in it becomes empty and is dropped without an event.
    if (added.empty()) return;
    std::string old = text_;
    text_ += added;
    refresh();
    report("editing", makeEvent("userInput", {{"text", text_}, {"oldText", old}, {"newCharacters", added}}));
}

void TextInput::deleteBackward() {
    if (!focused_ || !editable_ || removed_) return;
    std::string old = text_;
    // False means there was nothing to delete, so an empty box reports no "editing".
    if (!utf8::popBack(text_)) return;
    refresh();
    report("editing", makeEvent("userInput", {{"text", text_}, {"oldText", old}, {"newCharacters", ""}}));
}

void TextInput::submit() {
    if (!focused_ || removed_) return;
    report("submitted");
}

void TextInput::setFocused(bool on) {
    // Only a real change goes on, so "began" and "ended" are not repeated.
    if (focused_ == on) return;
    focused_ = on;
    refresh();
    report(on ? "began" : "ended");
}

void TextInput::removeSelf() {
    if (removed_) return;
    // The focus is given up while the box is still in place, so its "ended" listener runs before
    // removed_ is set and the view is taken off.
    if (focused_ && releaseFocus_) releaseFocus_(std::static_pointer_cast<TextInput>(shared_from_this()));
    removed_ = true;
    touches_.clear();
    view_->removeSelf();
}

}  // namespace platform::popups
