/*
 * Lays out a modal alert once, in the constructor, and turns button taps, scripted answers and
 * cancellation into a single closing event. Construction only draws; listen has to follow once a
 * shared pointer owns the alert, because it calls shared_from_this. The tap handlers and answer go
 * through press, and press and cancel both end in close. The showing_ flag lets only the first of
 * them through.
 */
#include "platform/popups/Alert.hpp"

#include <algorithm>
#include <charconv>

#include "platform/EventDispatcher.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/RoundedRect.hpp"
#include "platform/display/Text.hpp"

namespace platform::popups {

namespace {

using namespace display;

constexpr double kBoxWidth = 260;
constexpr double kPadding = 16;
constexpr double kButtonHeight = 44;
const Color kBoxColour = Color::rgba(246, 246, 248, 250);
const Color kLineColour = Color::rgba(200, 200, 206);
const Color kTitleColour = Color::rgba(20, 20, 24);
const Color kMessageColour = Color::rgba(50, 50, 56);
const Color kButtonColour = Color::rgba(0, 112, 230);

// Text wraps at 228 units, the box width less the padding on both sides, so long text grows in
// height, which the constructor measures afterwards.
std::shared_ptr<Text> wrapped(const std::string& text, const char* font, double size, const Color& colour) {
    auto t = Text::create(text, font, size);
    t->setWrapWidth(kBoxWidth - 2 * kPadding);
    t->setFillColor(colour);
    return t;
}

}  // namespace

Alert::Alert(std::string title, std::string message, std::vector<std::string> buttons, AlertListener listener,
             double centreX, double centreY, double screenLeft, double screenTop, double screenWidth,
             double screenHeight)
    : title_(std::move(title)),
      message_(std::move(message)),
      buttons_(std::move(buttons)),
      listener_(std::move(listener)) {
    // With at least one button the division by n below never meets zero, and the player has
    // something to tap.
    if (buttons_.empty()) buttons_.push_back("OK");
    view_ = Group::create();
    view_->setName("alert");

    auto dimmer = Rect::create(screenLeft, screenTop, screenWidth, screenHeight);
    dimmer->setName("alertDimmer");
    dimmer->setFillColor(0, 0, 0, 110);
    view_->insert(dimmer);
    dimmer_ = dimmer;

    std::shared_ptr<Text> titleText =
        title_.empty() ? nullptr : wrapped(title_, "systemBold", 17, kTitleColour);
    std::shared_ptr<Text> messageText =
        message_.empty() ? nullptr : wrapped(message_, "", 14, kMessageColour);
    double textHeight = 0;
    if (titleText) textHeight += titleText->height();
    // The gap of 6 counts only between two texts; a title or a message alone adds just its own
    // height.
    if (titleText && messageText) textHeight += 6;
    if (messageText) textHeight += messageText->height();
    // One or two buttons share a single row, 260 or 130 wide each; three or more are stacked at
    // full width, so three take 132 in height.
    const bool row = buttons_.size() <= 2;
    const double buttonsHeight = row ? kButtonHeight : kButtonHeight * static_cast<double>(buttons_.size());
    // For example, a title 20 high, a message 34 high and two buttons give 32 + 60 + 44 = 136, so
    // the box starts 68 above centreY.
    const double boxHeight = 2 * kPadding + textHeight + buttonsHeight;
    const double top = centreY - boxHeight / 2;
    const double left = centreX - kBoxWidth / 2;

    auto box = RoundedRect::create(left, top, kBoxWidth, boxHeight, 12);
    box->setName("alertBox");
    box->setFillColor(kBoxColour);
    view_->insert(box);

    double y = top + kPadding;
    if (titleText) {
        titleText->setName("alertTitle");
        titleText->setPosition(centreX, y + titleText->height() / 2);
        view_->insert(titleText);
        y += titleText->height() + 6;
    }
    if (messageText) {
        messageText->setName("alertMessage");
        messageText->setPosition(centreX, y + messageText->height() / 2);
        view_->insert(messageText);
    }

    const double buttonsTop = top + boxHeight - buttonsHeight;
    auto rule = Rect::create(left, buttonsTop, kBoxWidth, 1);
    rule->setFillColor(kLineColour);
    view_->insert(rule);
    const double n = static_cast<double>(buttons_.size());
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const double k = static_cast<double>(i);
        const double bx = row ? left + k * kBoxWidth / n : left;
        const double by = row ? buttonsTop : buttonsTop + k * kButtonHeight;
        const double bw = row ? kBoxWidth / n : kBoxWidth;
        // Separators go only between buttons; the first one already has the rule above it.
        if (i > 0) {
            auto line = row ? Rect::create(bx, by, 1, kButtonHeight) : Rect::create(bx, by, kBoxWidth, 1);
            line->setFillColor(kLineColour);
            view_->insert(line);
        }
        // The touch area is clear; the box shows through it.
        auto area = Rect::create(bx, by, bw, kButtonHeight);
        area->setName("alertButton" + std::to_string(i + 1));
        area->setFillColor(0, 0, 0, 0);
        view_->insert(area);
        // Kept in the same order as buttons_, since listen turns a position here into the index
        // for press.
        buttonViews_.push_back(area);
        auto label = Text::create(buttons_[i], i + 1 == buttons_.size() ? "systemBold" : "", 16);
        label->setName("alertLabel" + std::to_string(i + 1));
        label->setFillColor(kButtonColour);
        label->setPosition(bx + bw / 2, by + kButtonHeight / 2);
        view_->insert(label);
    }
}

void Alert::listen() {
    // A strong pointer in the tap handlers would form a cycle, as the alert owns the view whose
    // buttons hold those handlers.
    std::weak_ptr<Alert> weak = std::static_pointer_cast<Alert>(shared_from_this());
    // The darkened screen takes every touch: nothing under the alert reacts.
    for (const char* name : {"touch", "tap"})
        listeners_.push_back(dimmer_->addEventListener(name, [](const TableRef&) { return true; }));
    for (std::size_t i = 0; i < buttonViews_.size(); ++i) {
        listeners_.push_back(
            buttonViews_[i]->addEventListener("touch", [](const TableRef&) { return true; }));
        listeners_.push_back(buttonViews_[i]->addEventListener("tap", [weak, i](const TableRef&) {
            if (auto self = weak.lock()) self->press(i + 1);
            return true;
        }));
    }
}

bool Alert::press(std::size_t index) {
    if (!showing_ || index < 1 || index > buttons_.size()) return false;
    return close(makeEvent("completion", {{"action", "clicked"}, {"index", index}}));
}

// Labels win over numbers: with buttons "2" and "1", the answer "1" presses the second. Of equal
// labels the first is taken.
bool Alert::answer(const std::string& button) {
    for (std::size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i] == button) return press(i + 1);
    std::size_t index = 0;
    auto [end, ec] = std::from_chars(button.data(), button.data() + button.size(), index);
    // The whole string must be a number, so "2x", "-1" and an empty string are refused here; 0 or
    // a number past the last button is refused by press.
    if (ec == std::errc() && end == button.data() + button.size()) return press(index);
    return false;
}

bool Alert::cancel() {
    if (!showing_) return false;
    return close(makeEvent("completion", {{"action", "cancelled"}}));
}

bool Alert::close(const TableRef& event) {
    // Cleared before any callback runs, so a press or cancel made from onClosed or the listener
    // returns false and cannot close the alert twice.
    showing_ = false;
    auto keep = shared_from_this();  // the one holding it may let go in onClosed
    listeners_.clear();
    // This callback and the listener are moved into locals, so what they capture is released after
    // the call. A listener that captures the alert itself then no longer keeps it alive.
    if (auto onClosed = std::move(onClosed_)) onClosed(*this);
    view_->removeSelf();
    // Told last, when the view has been removed, so the listener can put up another alert without
    // this one still on screen.
    if (auto listener = std::move(listener_)) listener(event);
    return true;
}

}  // namespace platform::popups
