/*
 * Shows a wrapped text that turns into a native text box when touched. A touch on the invisible
 * touch area opens the box and takes the focus for all touches, so the next touch, wherever it
 * lands, comes back to the field and closes the box. Each edit event stores the typed text,
 * rebuilds the hidden drawn text and runs the callback; a submit or a line break ends editing as
 * well. The drawn text and the native box take turns: one is hidden or gone while the other is in
 * use. After remove() the field builds neither again.
 */
#include "vxlibrary/VXTextField.hpp"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/Runtime.hpp"
#include "platform/Utf8.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/display/Text.hpp"
#include "platform/input/Input.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/popups/TextInput.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary {

using platform::Runtime;
using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::Color;
using platform::display::Group;
using platform::display::GroupRef;
using platform::display::Rect;
using platform::display::Text;
using platform::display::TextAlign;
using platform::popups::TextInput;

namespace {

constexpr double kLineSpacing = 1.3;  // times the size
constexpr double kDefaultSize = 12;
// No touch has this id: asking for its focus gives the focus for every touch.
constexpr int kNoTouch = -1;

// A hyphen counts as a separator too, so a line may break after it. All of these are ASCII bytes,
// which never occur inside a longer UTF-8 character, so a break cannot split one.
bool isSeparator(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == '-';
}

// The text's first n characters (the text is whole UTF-8).
std::string firstCharacters(const std::string& text, std::size_t n) {
    // Bytes of the form 10xxxxxx continue a character and are not counted. The cut falls just
    // before the lead byte of character n + 1: for "né!" and n = 2 it is made at the "!", which
    // keeps three bytes.
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
        if (count == n) return text.substr(0, i);
        ++count;
    }
    return text;
}

// A number, or a text that is one ("16").
std::optional<double> numericValue(const Value& v) {
    if (v.isNumber()) return v.asNumber();
    if (!v.isString() || v.asString().empty()) return std::nullopt;
    const char* begin = v.asString().c_str();
    char* end = nullptr;
    // Spaces and tabs after the number are accepted, other trailing characters are not: "16 "
    // gives 16, "16px" gives nothing.
    double d = std::strtod(begin, &end);
    while (end && (*end == ' ' || *end == '\t')) ++end;
    if (end == begin || (end && *end != '\0')) return std::nullopt;
    return d;
}

// Here a missing or unknown value means centred.
TextAlign alignOf(const Value& v) {
    const std::string a = v.stringOr("center");
    if (a == "left") return TextAlign::Left;
    if (a == "right") return TextAlign::Right;
    return TextAlign::Center;
}

// The channels stand at positions 1 to 4 of the table. A missing red, green or blue counts as 0, a
// missing alpha as missingAlpha; the fallback is used, with its own alpha, only when there is no
// table at all.
Color colourOf(const Value& v, const Color& fallback, double missingAlpha) {
    if (!v.isTable()) return fallback;
    const TableRef& t = v.asTable();
    return Color::rgba(t->at(1).numberOr(0), t->at(2).numberOr(0), t->at(3).numberOr(0),
                       t->at(4).numberOr(missingAlpha));
}

Color opaque(const Color& c) {
    return Color::rgba(c.r, c.g, c.b, 255);
}

// Zero, negative, infinite and NaN sizes become 12, so the line spacing and box heights derived
// from the size stay positive.
double usableSize(double size) {
    return std::isfinite(size) && size > 0 ? size : kDefaultSize;
}

Value argument(const Values& args, std::size_t i) {
    return i < args.size() ? args[i] : Value();
}

}  // namespace

// ---------------------------------------------------------------- wrapping

std::vector<std::string> wrappedLines(std::string_view text, double width,
                                      const std::function<double(const std::string&)>& measure) {
    // Each paragraph is filled greedily, word by word. Empty paragraphs add no line, so blank
    // lines vanish and an empty text gives an empty list.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        std::string_view paragraph = text.substr(start, stop - start);
        start = stop + 1;
        if (paragraph.empty()) continue;

        std::size_t i = 0;
        while (i < paragraph.size() && isSeparator(paragraph[i])) ++i;
        std::string line;
        while (i < paragraph.size()) {
            const std::size_t wordStart = i;
            while (i < paragraph.size() && !isSeparator(paragraph[i])) ++i;
            const std::string word(paragraph.substr(wordStart, i - wordStart));
            const std::size_t separatorStart = i;
            while (i < paragraph.size() && isSeparator(paragraph[i])) ++i;
            const std::string separator(paragraph.substr(separatorStart, i - separatorStart));

            // The separator after the word is measured with it. At a width of 10 with every
            // character 1 wide, "one two three" first collects "one two " (8); adding "three"
            // would make 13, so that line is closed and "three" starts the next.
            std::string candidate = line + word + separator;
            if (measure(candidate) <= width) {
                line = std::move(candidate);
                continue;
            }
            // The current line is closed even when it is empty. A paragraph that is one overlong
            // word therefore gives three lines: an empty one, the word and an empty one.
            lines.push_back(line);
            if (measure(word) <= width) {
                line = word + separator;
            } else {
                lines.push_back(word);
                line.clear();
            }
        }
        lines.push_back(line);
    }
    return lines;
}

GroupRef autoWrappedText(std::string_view text, const std::string& font, double size, const Color& color,
                         std::optional<double> width, TextAlign align, const Color& backgroundColor) {
    size = usableSize(size);
    // Without a width, or with NaN, the text wraps at the content width; a negative width counts
    // as 0.
    double w = width.value_or(Runtime::current().contentArea().contentWidth);
    if (std::isnan(w)) w = Runtime::current().contentArea().contentWidth;
    w = std::max(0.0, w);

    auto group = Group::create();
    // The background is centred on the group's origin and two sizes high, however many lines
    // follow. It goes in first so that the lines lie over it.
    auto background = Rect::create(-w / 2, -size, w, 2 * size);
    background->setFillColor(backgroundColor);
    group->insert(background);

    // One text object, never put into the group, serves for all measuring. It is made without a
    // wrap width, so its width is that of the whole candidate on one line.
    auto measurer = Text::create("", font, size);
    const auto lines = wrappedLines(text, w, [&measurer](const std::string& candidate) {
        measurer->setText(candidate);
        return measurer->width();
    });
    // One line on the origin; of more, the second on the origin and the others above and below it.
    const double spacing = kLineSpacing * size;
    // At size 20 the spacing is 26, so three lines stand at y -26, 0 and 26, and a fourth at 52.
    const double firstY = lines.size() < 2 ? 0 : -spacing;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto line = Text::create(lines[i], font, size, w, align);
        // The alpha of the text colour is dropped here; the background keeps its own.
        line->setFillColor(opaque(color));
        line->setPosition(0, firstY + static_cast<double>(i) * spacing);
        group->insert(line);
    }
    return group;
}

// ---------------------------------------------------------------- the field

VXTextField::Params VXTextField::Params::fromTable(const TableRef& params) {
    Params p;
    if (!params) return p;
    p.x = params->get("x").numberOr(p.x);
    p.y = params->get("y").numberOr(p.y);
    p.group = params->get("group").asObjectOf<Group>();
    p.font = params->get("font").stringOr("");
    // The size may also come as a text such as "16"; if it is not a number, the default stays.
    if (auto size = numericValue(params->get("size"))) p.size = *size;
    p.width = params->get("width").numberOr(p.width);
    p.align = alignOf(params->get("align"));
    p.color = colourOf(params->get("color"), p.color, 255);
    p.backgroundColor = colourOf(params->get("backgroundColor"), p.backgroundColor, 255);
    // Negative numbers and NaN mean no limit, and a fraction is cut off: 10.9 allows 10
    // characters. The upper bound also keeps the conversion to an integer within range.
    const double maxLength = params->get("maxLength").numberOr(-1);
    // Past any text a box can hold, a limit is none.
    if (maxLength >= 0 && maxLength < 1e12) p.maxLength = static_cast<std::size_t>(maxLength);
    p.text = params->get("text").stringOr("");
    if (Value fn = params->get("callback"); fn.isFunction()) {
        platform::FunctionRef callback = fn.asFunction();
        p.callback = [callback](const std::string& text) { (*callback)({Value(text)}); };
    }
    return p;
}

VXTextField::VXTextField(Private, Params params)
    : x_(params.x),
      y_(params.y),
      group_(std::move(params.group)),
      font_(std::move(params.font)),
      size_(usableSize(params.size)),
      width_(params.width),
      align_(params.align),
      color_(params.color),
      backgroundColor_(params.backgroundColor),
      maxLength_(params.maxLength),
      text_(platform::utf8::valid(params.text)),
      callback_(std::move(params.callback)) {}

VXTextField::~VXTextField() {
    // Nothing of the runtime is used here: the field may go after it. A touch focus left on the touch
    // area ends once the area is off the display; the text box goes with its last holder.
    touches_.clear();
    if (touchArea_) touchArea_->removeSelf();
    shieldListeners_.clear();
    if (shield_) shield_->removeSelf();
}

// The wrap function is both published as a global and returned beside "new". Its arguments are
// text, font, size, colour, width, alignment and background colour; a width that is not a number
// selects the content width.
Value VXTextField::load() {
    auto wrap = platform::makeFunction([](const Values& a) -> Value {
        const auto size = numericValue(argument(a, 2));
        const Value width = argument(a, 4);
        return autoWrappedText(
            argument(a, 0).stringOr(""), argument(a, 1).stringOr(""), size.value_or(kDefaultSize),
            colourOf(argument(a, 3), Color::rgba(255, 255, 255), 255),
            width.isNumber() ? std::optional<double>(width.asNumber()) : std::nullopt,
            alignOf(argument(a, 5)), colourOf(argument(a, 6), Color::rgba(0, 0, 0, 0), 255));
    });
    publish("autoWrappedText", wrap);
    return Table::record({{"new", platform::makeFunction([](const Values& a) -> Value {
                               return create(argument(a, 0).tableOr());
                           })},
                          {"autoWrappedText", wrap}});
}

std::shared_ptr<VXTextField> VXTextField::create(Params params) {
    auto field = std::make_shared<VXTextField>(Private{}, std::move(params));
    // Building is a separate step because it calls shared_from_this(), which works only once a
    // shared_ptr owns the field, so not in the constructor.
    field->build();
    return field;
}

std::shared_ptr<VXTextField> VXTextField::create(const TableRef& params) {
    return create(Params::fromTable(params));
}

void VXTextField::build() {
    updateText();
    // The area is centred on the field's position: x 160, y 100, width 200 and size 12 give a left
    // edge of 60, a top of 94 and a height of 12. It is not drawn, yet still receives touches
    // because it is marked hit-testable.
    touchArea_ = Rect::create(x_ - width_ / 2, y_ - size_ / 2, width_, size_);
    touchArea_->setName("touchArea");
    touchArea_->setVisible(false);
    touchArea_->setHitTestable(true);
    if (group_) group_->insert(touchArea_);
    // The field owns the touch area, so a strong pointer in the listener would form a cycle and
    // the field would never be freed.
    std::weak_ptr<VXTextField> weak = std::static_pointer_cast<VXTextField>(shared_from_this());
    touches_.push_back(touchArea_->addEventListener("touch", [weak](const TableRef& e) {
        auto self = weak.lock();
        return self ? self->onTouch(e) : false;
    }));
    touches_.push_back(touchArea_->addEventListener("tap", [](const TableRef&) { return true; }));
}

void VXTextField::updateText() {
    if (removed_) return;
    // The drawn text is replaced as a whole, since a change can alter the number of lines. The new
    // group starts out visible, so a caller that is editing has to hide it again.
    if (textArea_) textArea_->removeSelf();
    textArea_ = autoWrappedText(text_, font_, size_, color_, width_, align_, backgroundColor_);
    textArea_->setName("textArea");
    textArea_->setReferencePoint(platform::display::ReferencePoint::Center);
    textArea_->setPosition(x_, y_);
    if (group_) group_->insert(textArea_);
}

bool VXTextField::onTouch(const TableRef& event) {
    const std::string phase = event->get("phase").stringOr("");
    const int id = static_cast<int>(event->get("id").numberOr(1));
    auto& input = Runtime::current().input();
    if (phase == "began") {
        if (isEditing_) {
            // The focus for all touches is given up before this one touch is captured by its id.
            releaseTouchFocus();
            removeEditableTextField();
            isEditing_ = false;
            // The rest of this touch still comes here, so nothing under it reacts.
            input.setFocus(touchArea_, id);
            // The id is remembered so that only the end of this touch raises the cover, not the
            // end of another finger's touch.
            closingTouch_ = id;
        } else {
            // Without an id the focus covers every touch, which is how a touch outside the field
            // reaches this method and closes the box.
            input.setFocus(touchArea_);
            addEditableTextField();
            isEditing_ = true;
        }
    } else if ((phase == "ended" || phase == "cancelled") && closingTouch_ == id) {
        closingTouch_.reset();
        // A cancelled touch needs no cover, as no tap follows it.
        if (phase == "ended") shieldTap();
    }
    return true;
}

// The tap that follows a touch goes to whatever lies under it, focus or not: a cover over the
// screen takes it, and goes once the input has been handled.
void VXTextField::shieldTap() {
    auto& runtime = Runtime::current();
    const auto& area = runtime.stage().contentArea();
    // A cover still standing from an earlier touch is taken down first; otherwise it would stay on
    // the stage once shield_ points to the new one.
    dropShield();
    // The rectangle starts at the screen's origin and spans the visible size, so it also covers
    // margins outside the content area.
    shield_ =
        Rect::create(area.screenOriginX(), area.screenOriginY(), area.visibleWidth(), area.visibleHeight());
    shield_->setVisible(false);
    shield_->setHitTestable(true);
    for (const char* name : {"touch", "tap"})
        shieldListeners_.push_back(shield_->addEventListener(name, [](const TableRef&) { return true; }));
    runtime.stage().root()->insert(shield_);
    std::weak_ptr<VXTextField> weak = std::static_pointer_cast<VXTextField>(shared_from_this());
    runtime.defer([weak] {
        if (auto self = weak.lock()) self->dropShield();
    });
}

void VXTextField::dropShield() {
    shieldListeners_.clear();
    if (shield_) shield_->removeSelf();
    shield_.reset();
}

void VXTextField::addEditableTextField() {
    if (removed_) return;
    if (nativeTextField_) removeEditableTextField();
    auto& popups = Runtime::current().popups();
    platform::display::Point at{x_, y_};
    // The native box is placed in content coordinates, not inside the field's group, so the text's
    // origin is converted. In a group shifted by 50, a field at x 100 gets its box centred on 150.
    if (textArea_) at = textArea_->localToContent({0, 0});
    auto box = TextInput::create(popups, at.x - width_ / 2, at.y - size_, width_, 2 * size_);
    box->setText(text_);
    box->setTextColor(opaque(color_));
    box->setHasBackground(false);
    box->setEditable(true);
    box->setFont(font_, size_);
    box->setAlign(TextAlign::Center);
    std::weak_ptr<VXTextField> weak = std::static_pointer_cast<VXTextField>(shared_from_this());
    box->setListener([weak](const TableRef& e) {
        if (auto self = weak.lock()) self->handlerFunction(e);
    });
    // The box is stored before it gets the keyboard, because handlerFunction ignores events while
    // nativeTextField_ is null.
    nativeTextField_ = box;
    popups.setKeyboardFocus(box);
    if (textArea_) textArea_->setVisible(false);
}

void VXTextField::removeEditableTextField() {
    // This must come first: it compares the keyboard's holder with nativeTextField_, which the
    // next line empties.
    clearKeyboardFocus();
    // The member is already null when the box is removed, so an event raised by the removal is
    // ignored by handlerFunction.
    if (auto box = std::move(nativeTextField_)) box->removeSelf();
    nativeTextField_.reset();
    if (textArea_) textArea_->setVisible(true);
}

void VXTextField::handlerFunction(const TableRef& event) {
    if (!event || !nativeTextField_) return;
    const std::string phase = event->get("phase").stringOr("");
    if (phase == "editing") {
        std::string typed = nativeTextField_->text();
        // A line break counts as a submit. The method returns before storing anything, so text_
        // keeps the value of the previous edit and the callback does not run.
        if (typed.find_first_of("\r\n") != std::string::npos) {
            endEditing();
            return;
        }
        // The limit counts characters, not bytes: with a limit of 5, "héllos" becomes "héllo",
        // which is also written back into the box.
        if (maxLength_ && platform::utf8::length(typed) > *maxLength_) {
            typed = firstCharacters(typed, *maxLength_);
            nativeTextField_->setText(typed);
        }
        text_ = std::move(typed);
        updateText();
        // updateText has just made a new, visible text, which would show through the box because
        // that has no background.
        if (textArea_) textArea_->setVisible(false);
        if (callback_) {
            // The call runs on a local copy and comes last, so no member is needed after it
            // returns.
            auto callback = callback_;  // it may remove the field
            callback(text_);
        }
    } else if (phase == "submitted") {
        endEditing();
    }
}

// Ends editing without a closing touch, so no cover is raised. The touch focus is released too;
// otherwise the field would go on taking every touch on the screen.
void VXTextField::endEditing() {
    clearKeyboardFocus();
    removeEditableTextField();
    isEditing_ = false;
    releaseTouchFocus();
}

void VXTextField::releaseTouchFocus() {
    if (!touchArea_) return;
    auto& input = Runtime::current().input();
    // The focus is cleared only while this area holds it, so a focus that another object has taken
    // since then is left alone.
    if (input.focus(kNoTouch) == touchArea_) input.setFocus(nullptr);
}

void VXTextField::clearKeyboardFocus() {
    if (!nativeTextField_) return;
    auto& popups = Runtime::current().popups();
    // Likewise, the keyboard stays with another box that has taken it over.
    if (popups.keyboardFocus() == nativeTextField_) popups.setKeyboardFocus(nullptr);
}

// Takes everything off the display and ends both kinds of focus. The keyboard is released before
// the box pointer is emptied, for the same reason as in removeEditableTextField. The drawn text is
// dropped rather than shown again.
void VXTextField::remove() {
    if (textArea_) textArea_->removeSelf();
    textArea_.reset();
    releaseTouchFocus();
    touches_.clear();
    if (touchArea_) touchArea_->removeSelf();
    clearKeyboardFocus();
    if (auto box = std::move(nativeTextField_)) box->removeSelf();
    nativeTextField_.reset();
    dropShield();
    isEditing_ = false;
    // From here on updateText and addEditableTextField return at once, so a later call cannot put
    // anything back on the display.
    removed_ = true;
}

}  // namespace vxlibrary
