/*
 * Builds a gallery page that tries out three touch inputs side by side and writes what they report
 * into one shared line. The swipe panel reports through a listener on the panel itself, while the
 * pad and the touch control report through the context's dispatcher. Pad presses move the marker
 * at once. Steering works differently: each frame reads the control point and moves the sprite
 * part of the way there. In moving mode the frame handler supplies the target and the presses
 * itself.
 */
#include "Galleries/WidgetGalleryControls.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <string>

#include "platform/EventDispatcher.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Text.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXDPad.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXSwipe.hpp"
#include "vxlibrary/VXTouchControl.hpp"

namespace Galleries::WidgetGalleryControls {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::display::DisplayObjectRef;
using platform::display::Group;
using platform::display::ReferencePoint;
using platform::display::Text;

namespace {

constexpr const char* kImageSheet = "assets/WidgetGallery/Controls-sheet.png";
constexpr const char* kSheetInfo = "assets.WidgetGallery.Controls-sheet";
// Every frame the page draws has to be listed here, because page() builds its image list from this
// array. arrow() puts its names together from pieces, so searching for a full name such as
// "arrow_up_pressed" finds only this list.
constexpr const char* kFrames[] = {"arrow_left",  "arrow_left_pressed",  "arrow_up",   "arrow_up_pressed",
                                   "arrow_right", "arrow_right_pressed", "arrow_down", "arrow_down_pressed",
                                   "dpad_center", "swipe_panel",         "marker",     "steer_sprite",
                                   "touch_area"};
constexpr double kButtonOffset = 46;  // from the pad's middle to each arrow's
constexpr double kFieldSize = 130;    // the square the marker moves in
// Distance the marker travels for each "pressed" event.
constexpr double kMarkerStep = 6;
constexpr double kSteering = 0.18;  // of the way to the control point, each frame
// Number of events the line keeps; older ones drop off its end.
constexpr std::size_t kEventLines = 3;

// Describes one frame of the controls sheet in the form that both the style's newImage() and the
// pad's centre image take.
TableRef frame(const char* name) {
    return Table::record({{"name", name}, {"imageSheet", kImageSheet}, {"sheetInfo", kSheetInfo}});
}

DisplayObjectRef image(const ::Game::Context& context, const char* name) {
    return context.style()->newImage(Value(frame(name)));
}

std::shared_ptr<Text> text(const std::string& s, double size) {
    auto t = Text::create(s, "systemBold", size);
    t->setFillColor(40, 40, 70);
    return t;
}

// From "left" come the frames "arrow_left" at rest and "arrow_left_pressed" while touched, so the
// direction must match the sheet's naming. The offsets are measured from the middle of the pad,
// with y growing downwards: "up" is given -46.
TableRef arrow(const char* direction, double x, double y) {
    const std::string rest = std::string("arrow_") + direction;
    return Table::record({{"imageSheet", kImageSheet},
                          {"sheetInfo", kSheetInfo},
                          {"defaultImageName", rest},
                          {"overImageName", rest + "_pressed"},
                          {"xButtonOffset", x},
                          {"yButtonOffset", y}});
}

std::string shortId(const std::string& id) {
    // "kDPadLeft" reads as "left".
    std::string s = id.rfind("kDPad", 0) == 0 ? id.substr(5) : id;
    // The unsigned char parameter matters: passing tolower() a negative char is undefined
    // behaviour.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

class ControlsPage : public Group {
  public:
    void build(const ::Game::ContextRef& context, const WidgetGalleryArea& area, bool moving) {
        // Steering is meant for two fingers, which needs more than one touch reported at a time.
        context->input().setMultitouch(true);
        vxlibrary::VXDPad::load();
        vxlibrary::VXTouchControl::load();
        vxlibrary::VXSwipe::load();
        // Listeners stored in the page's own subscriptions hold it weakly, otherwise the page
        // would keep itself alive.
        std::weak_ptr<ControlsPage> weak = std::static_pointer_cast<ControlsPage>(self());
        const double left = area.left + area.width / 4, right = area.left + area.width * 3 / 4;

        // The swipe panel, top left.
        auto panel = image(*context, "swipe_panel");
        panel->setName("swipePanel");
        panel->setPosition(left, area.top + 62);
        insert(panel);
        auto panelTitle = text("Swipe here", 9);
        panelTitle->setPosition(left, area.top + 30);
        insert(panelTitle);
        swipeLabel_ = text("-", 16);
        swipeLabel_->setPosition(left, area.top + 68);
        insert(swipeLabel_);
        // Makes the panel send the "swipe" events that the listener below waits for.
        vxlibrary::VXSwipe::addSwipeEventListener(panel, Table::record({{"xLimit", 60}, {"yLimit", 45}}));
        swipe_ = panel->addEventListener("swipe", [weak](const TableRef& e) {
            if (auto self = weak.lock()) {
                const std::string d = e->get("direction").stringOr("");
                self->swipeLabel_->setText(d);
                self->log("swipe " + d);
            }
            return true;
        });

        // The touch area and its sprite, top right.
        steerArea_ = image(*context, "touch_area");
        steerArea_->setName("touchArea");
        steerArea_->setPosition(right, area.top + 62);
        insert(steerArea_);
        auto areaTitle = text("Steer (two fingers)", 9);
        areaTitle->setPosition(right, area.top + 30);
        insert(areaTitle);
        sprite_ = image(*context, "steer_sprite");
        sprite_->setName("steerSprite");
        // The sprite lies on top of the touch area. Taking it out of hit testing lets a finger
        // that lands on it reach the area underneath.
        sprite_->setHitTestable(false);
        sprite_->setPosition(right, area.top + 62);
        insert(sprite_);
        control_ = vxlibrary::VXTouchControl::newTouchControl(Table::record({{"group", Value(steerArea_)}}));
        control_->activate();

        // The events line, in the middle.
        events_ = text("", 8);
        eventsX_ = area.left + 4;
        eventsY_ = area.top + 134;
        insert(events_);

        // The pad, bottom left, and the marker's field beside it.
        const double padY = area.top + 250;
        // The four arrows sit 46 from the pad's middle, one on each side, around the centre image.
        auto pad = vxlibrary::VXDPad::newDPad(
            Table::record({{"x", left},
                           {"y", padY},
                           {"padding", 6},
                           {"holdDelayTime", 300},
                           {"buttons", Table::record({{"left", arrow("left", -kButtonOffset, 0)},
                                                      {"up", arrow("up", 0, -kButtonOffset)},
                                                      {"right", arrow("right", kButtonOffset, 0)},
                                                      {"down", arrow("down", 0, kButtonOffset)},
                                                      {"center", frame("dpad_center")}})}}));
        pad->setName("dPad");
        insert(pad);
        pad_ = pad;
        // The rectangle is given by its top left corner, half the field size (65) left of and
        // above the field's middle.
        auto fieldBack = platform::display::Rect::create(right - kFieldSize / 2, padY - kFieldSize / 2,
                                                         kFieldSize, kFieldSize);
        fieldBack->setFillColor(250, 246, 236);
        fieldBack->setStrokeColor(200, 170, 120);
        fieldBack->setStrokeWidth(2);
        fieldBack->setHitTestable(false);
        insert(fieldBack);
        // The middle of the field, which moveMarker() needs for its limits.
        fieldX_ = right;
        fieldY_ = padY;
        marker_ = image(*context, "marker");
        marker_->setName("marker");
        marker_->setPosition(right, padY);
        insert(marker_);

        dPad_ = context->events().addEventListener(vxlibrary::kDPadEvent, [weak](const TableRef& e) {
            if (auto self = weak.lock()) self->onDPad(e);
            return false;
        });
        touchControl_ =
            context->events().addEventListener(vxlibrary::kTouchControlEvent, [weak](const TableRef& e) {
                if (auto self = weak.lock()) {
                    const std::string phase = e->get("phase").stringOr("");
                    // "moved" can arrive many times during one drag and would push everything else
                    // out of the three-entry line. The sprite does not need it, as onFrame() reads
                    // the control point directly.
                    if (phase != "moved") self->log("steer " + phase);
                }
                return false;
            });
        frames_ = context->events().addEventListener("enterFrame", [weak, moving](const TableRef&) {
            if (auto self = weak.lock()) self->onFrame(moving);
            return false;
        });
    }

  private:
    // Only the "pressed" phase moves the marker; other phases are just logged. An event without a
    // button is logged by its phase alone.
    void onDPad(const TableRef& e) {
        const std::string phase = e->get("phase").stringOr("");
        const std::string button = e->get("button").stringOr("");
        if (phase == "pressed" && !button.empty()) moveMarker(button);
        log(std::string("pad ") + phase + (button.empty() ? "" : " " + shortId(button)));
    }

    // The marker's centre may go 65 - 12 = 53 from the middle of the field, which leaves a margin
    // of 12 at the border. Eight steps to the right reach 48; the ninth would reach 54 and is held
    // at 53. An unknown button id leaves the position as it is.
    void moveMarker(const std::string& button) {
        double x = marker_->x(), y = marker_->y();
        if (button == vxlibrary::kDPadLeft) x -= kMarkerStep;
        if (button == vxlibrary::kDPadRight) x += kMarkerStep;
        if (button == vxlibrary::kDPadUp) y -= kMarkerStep;
        if (button == vxlibrary::kDPadDown) y += kMarkerStep;
        const double half = kFieldSize / 2 - 12;
        marker_->setPosition(std::clamp(x, fieldX_ - half, fieldX_ + half),
                             std::clamp(y, fieldY_ - half, fieldY_ + half));
    }

    // Newest entry first, for example "steer began  |  swipe left  |  pad pressed up".
    void log(const std::string& line) {
        lines_.push_front(line);
        while (lines_.size() > kEventLines) lines_.pop_back();
        std::string all;
        for (const auto& l : lines_) all += (all.empty() ? "" : "  |  ") + l;
        events_->setText(all);
        // New text has a new width, so the left-centre reference point and the position are set
        // again each time; this keeps the line's left edge in place while its length changes.
        events_->setReferencePoint(ReferencePoint::CenterLeft);
        events_->setPosition(eventsX_, eventsY_);
    }

    void onFrame(bool moving) {
        ++frame_;
        if (moving) {
            // Hands of their own: the control point circles, the pad turns from arrow to arrow.
            const double t = frame_ * 0.05;
            // The target stays within 50 across and 38 up or down of the touch area's middle. The
            // vertical part runs 1.3 times as fast, so the path is a shifting loop, not a plain
            // circle. One horizontal swing takes about 126 frames.
            target_ = {steerArea_->x() + std::cos(t) * 50, steerArea_->y() + std::sin(t * 1.3) * 38};
            if (frame_ % 12 == 0) {
                static constexpr const char* kTurn[] = {vxlibrary::kDPadRight, vxlibrary::kDPadDown,
                                                        vxlibrary::kDPadLeft, vxlibrary::kDPadUp};
                // Every twelfth frame picks the next arrow. Frame 12 gives index 1, so the turn
                // begins with down, followed by left, up and right.
                const char* id = kTurn[(frame_ / 12) % 4];
                if (auto pad = pad_.lock()) pad->pressButton(pad->button(id));
                moveMarker(id);
                swipeLabel_->setText(shortId(id));
                log(std::string("pad pressed ") + shortId(id));
            }
        } else if (control_->x() && control_->y()) {
            // Both coordinates are optional values and are read only when both are present.
            target_ = {*control_->x(), *control_->y()};
        } else {
            // With no control point the sprite stays where it is and does not drift on toward an
            // old target.
            return;
        }
        // Covers 18 percent of the remaining distance each frame: from 100 away it moves 18, then
        // 14.76, and so on, slowing as it gets near. The step is per frame, so a lower frame rate
        // makes the steering slower.
        sprite_->setPosition(sprite_->x() + (target_.first - sprite_->x()) * kSteering,
                             sprite_->y() + (target_.second - sprite_->y()) * kSteering);
    }

    std::shared_ptr<Text> swipeLabel_, events_;
    DisplayObjectRef steerArea_, sprite_, marker_;
    // The group owns the pad through insert(); this pointer is only for pressing its buttons in
    // moving mode.
    std::weak_ptr<vxlibrary::DPad> pad_;
    vxlibrary::TouchControlRef control_;
    std::deque<std::string> lines_;
    // Set anew in each frame that uses it, so the starting value is never steered toward.
    std::pair<double, double> target_{0, 0};
    double fieldX_ = 0, fieldY_ = 0, eventsX_ = 0, eventsY_ = 0;
    long frame_ = 0;
    platform::Subscription swipe_, dPad_, touchControl_, frames_;
};

}  // namespace

WidgetGalleryPage page() {
    WidgetGalleryPage p;
    p.name = "controls";
    p.title = "Directional pad, touch-control area, swipe";
    p.build = [](const ::Game::ContextRef& context, Group& into, const WidgetGalleryArea& area, bool moving) {
        // The group's reference keeps the page alive once this lambda has returned, so the insert
        // must not be left out.
        auto controls = std::make_shared<ControlsPage>();
        into.insert(controls);
        controls->build(context, area, moving);
    };
    for (const char* f : kFrames) p.images.push_back({kImageSheet, kSheetInfo, f});
    return p;
}

}  // namespace Galleries::WidgetGalleryControls
