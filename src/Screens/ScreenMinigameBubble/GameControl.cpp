/*
 * Turns touches, device tilt or an on-screen pad into events on the runtime's global dispatcher.
 * addControl picks the control by type, attaches its listeners, initialises and calibrates it,
 * then stores it in a per-runtime registry under its owner. The listeners hold controls weakly, so
 * the registry is what keeps a control alive once the caller drops it. Touch and tilt post
 * kControlEvent directly. The pad posts kDPadEvent, and the pad-and-buttons control passes its
 * presses on as kDPadAndButtonsEvent, the event its buttons also post on release.
 */
#include "Screens/ScreenMinigameBubble/GameControl.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/EventDispatcher.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/SheetModule.hpp"
#include "platform/input/Input.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXMath.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Screens::ScreenMinigameBubble::GameControl {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;

namespace {

// Reads a screen measure from the globals; the fallbacks passed in this file describe a 320 by 480
// screen.
double screen(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

platform::EventDispatcher& globalEvents() {
    return platform::Runtime::current().events();
}

// A copy of the event under another name (the platform's event itself keeps its own).
TableRef renamed(const TableRef& event, const char* name) {
    // A null event gives a table holding just the name, which happens when a button's release
    // handler is called without arguments. The name is set after the copy, or the event's own name
    // would overwrite it.
    auto copy = Table::make();
    if (event) event->forEach([&copy](const Value& k, const Value& v) { copy->set(k, v); });
    copy->set("name", name);
    return copy;
}

// Owners are held weakly so that an entry does not keep a display object alive, while controls are
// held strongly. The entry of an owner that has gone stays until the next remember call or the
// control's own removal.
struct Registry {
    std::vector<std::pair<std::weak_ptr<platform::display::DisplayObject>, std::shared_ptr<Control>>> entries;
};

Registry& registry() {
    return *platform::Runtime::current().cache<Registry>();
}

// Drops entries whose owner has gone and the owner's earlier entry before adding, so controlOf
// finds at most one control for a live owner.
void remember(const DisplayObjectRef& owner, std::shared_ptr<Control> control) {
    auto& r = registry().entries;
    std::erase_if(r, [&owner](const auto& e) { return e.first.expired() || e.first.lock() == owner; });
    r.emplace_back(owner, std::move(control));
}

// Erasing the entry may release the last reference to the control, so the removeControl methods
// call this as their last step and touch no member afterwards.
void forget(const Control* control) {
    std::erase_if(registry().entries, [control](const auto& e) { return e.second.get() == control; });
}

// The device's orientation: a desktop stands in portrait.
std::string deviceOrientation() {
    return "portrait";
}

// ---------------------------------------------------------------- touch control

class TouchControl : public Control, public std::enable_shared_from_this<TouchControl> {
  public:
    TouchControl(const DisplayObjectRef& owner, TableRef record)
        : owner_(owner), record_(std::move(record)) {}
    // Kept out of the constructor because shared_from_this works only once a shared_ptr owns the
    // object. If the owner has already gone, nothing is registered.
    void attach() {
        std::weak_ptr<TouchControl> weak = shared_from_this();
        auto owner = owner_.lock();
        if (!owner) return;
        // Makes the touch and the tap handler from one body. Both store the position in the record
        // before posting, so a listener that reads the record sees the same point as the event;
        // the tap's event also carries isTap.
        auto handler = [weak](bool tap) {
            return [weak, tap](const TableRef& e) {
                auto self = weak.lock();
                if (!self) return false;
                self->record_->set("x", (*e)["x"]);
                self->record_->set("y", (*e)["y"]);
                auto out = renamed(e, kControlEvent);
                if (tap) out->set("isTap", true);
                (void)globalEvents().dispatchEvent(out);
                return false;
            };
        };
        touch_ = owner->addEventListener("touch", handler(false));
        tap_ = owner->addEventListener("tap", handler(true));
    }
    Value control() const override { return Value(record_); }
    void removeControl() override {
        touch_.reset();
        tap_.reset();
        forget(this);
    }
    // Leaves x and y nil until the first touch or tap, so a reader of the record must expect nil.
    void initializeControl() override {
        record_->set("x", Value());
        record_->set("y", Value());
    }
    void calibrateControl() override {}

  private:
    std::weak_ptr<platform::display::DisplayObject> owner_;
    TableRef record_;
    platform::Subscription touch_, tap_;
};

// ---------------------------------------------------------------- pad and buttons

class DPadAndButtonsControl : public Control, public std::enable_shared_from_this<DPadAndButtonsControl> {
  public:
    // Builds the group from a pad and the optional buttons, then starts forwarding the pad's
    // presses. Without a dPad table the pad is made from newDPad's defaults.
    void attach(const DisplayObjectRef& owner, const TableRef& params) {
        owner_ = owner;
        group_ = platform::display::Group::create();
        group_->setName("dPadAndButtons");
        pad_ = newDPad((*params)["dPad"].tableOr());
        group_->insert(pad_);
        std::weak_ptr<DPadAndButtonsControl> weak = shared_from_this();
        if (TableRef list = (*params)["buttons"].tableOr())
            for (const auto& v : list->listPart()) {
                TableRef record = v.tableOr();
                if (!record) continue;
                // The button gets a copy of its record, so the caller's table is not given the
                // handler. Setting onRelease after the copy replaces one supplied in the record.
                auto made = Table::make();
                record->forEach([&made](const Value& k, const Value& value) { made->set(k, value); });
                const Value id = (*record)["id"];
                made->set("onRelease", Value(platform::makeFunction([id](const Values& a) {
                              TableRef e = a.empty() ? nullptr : a[0].tableOr();
                              auto out = renamed(e, kDPadAndButtonsEvent);
                              out->set("button", id);
                              (void)globalEvents().dispatchEvent(out);
                              return Value(true);
                          })));
                if (auto button = platform::widget::Button::create(made)) group_->insert(button);
            }
        group_->setPosition((*params)["x"].numberOr(0), (*params)["y"].numberOr(0));
        // Only an owner that is a group receives the controls; for another kind of object the
        // group stays unparented and is reached through control().
        if (auto group = std::dynamic_pointer_cast<platform::display::Group>(owner)) group->insert(group_);
        // Only the "pressed" phase is passed on, including the repeats of a held button; "moved"
        // and "released" are seen only by listeners of kDPadEvent. The copy keeps the phase, which
        // events from the buttons' onRelease need not have.
        listener_ = globalEvents().addEventListener(kDPadEvent, [](const TableRef& e) {
            if ((*e)["phase"] == Value("pressed"))
                (void)globalEvents().dispatchEvent(renamed(e, kDPadAndButtonsEvent));
            return false;
        });
    }
    Value control() const override { return Value(group_); }
    // Releasing the pad also stops its hold timers, so a button held at this moment does not go on
    // repeating.
    void removeControl() override {
        listener_.reset();
        if (pad_) pad_->releaseAllButtons();
        forget(this);
    }
    void initializeControl() override {
        if (pad_) pad_->releaseAllButtons();
    }
    void calibrateControl() override {}
    const std::shared_ptr<DPad>& pad() const { return pad_; }

  private:
    std::weak_ptr<platform::display::DisplayObject> owner_;
    platform::display::GroupRef group_;
    std::shared_ptr<DPad> pad_;
    platform::Subscription listener_;
};

// ---------------------------------------------------------------- tilt

class AccelerometerControl : public Control, public std::enable_shared_from_this<AccelerometerControl> {
  public:
    AccelerometerControl(const DisplayObjectRef& owner, TableRef record)
        : owner_(owner), record_(std::move(record)) {}
    // Chooses a starting orientation, then listens for tilt and rotation. The record must hold a
    // non-empty suportedOrientations list, which addControl checks before it calls this.
    void attach() {
        TableRef list = (*record_)["suportedOrientations"].tableOr();
        std::string current = deviceOrientation();
        bool held = false;
        if (list)
            for (const auto& v : list->listPart()) held |= v == Value(current);
        // When the current orientation is not in the list, entry 1 is used instead: a list of just
        // "landscapeLeft" starts with the horizontal axis on y and the vertical one on x.
        if (!held) current = list->at(1).stringOr("portrait");
        setOrientation(current);
        std::weak_ptr<AccelerometerControl> weak = shared_from_this();
        // A control whose owner has gone reads nothing more.
        accelerometer_ = globalEvents().addEventListener("accelerometer", [weak](const TableRef& e) {
            if (auto self = weak.lock(); self && !self->owner_.expired()) self->onAccelerometer(e);
            return false;
        });
        orientation_ = globalEvents().addEventListener("orientation", [weak](const TableRef& e) {
            if (auto self = weak.lock(); self && !self->owner_.expired())
                self->setOrientation((*e)["type"].stringOr(""));
            return false;
        });
    }
    // A name that is not in the list or not known to orientationFor leaves the previous axes in
    // force. With the default list, turning to landscape therefore changes nothing.
    void setOrientation(const std::string& name) {
        TableRef list = (*record_)["suportedOrientations"].tableOr();
        bool held = false;
        if (list)
            for (const auto& v : list->listPart()) held |= v == Value(name);
        auto o = orientationFor(name);
        if (!held || !o) return;
        record_->set("horizontalAxis", o->horizontalAxis);
        record_->set("verticalAxis", o->verticalAxis);
        record_->set("xOrientation", o->xOrientation);
        record_->set("yOrientation", o->yOrientation);
    }
    // Maps gravity to a point in the configured range: the middle plus the scaled tilt times the
    // range's width, clamped to its ends. With x from 0 to 320, acceleration 5 and no offset, a
    // gravity of 0.05 gives 0.25 and x = 160 + 80 = 240; 0.1 already reaches the edge at 320.
    void onAccelerometer(const TableRef& e) {
        auto& r = *record_;
        const double gx =
            r["horizontalAxis"] == Value("y") ? (*e)["yGravity"].numberOr(0) : (*e)["xGravity"].numberOr(0);
        const double gy =
            r["verticalAxis"] == Value("x") ? (*e)["xGravity"].numberOr(0) : (*e)["yGravity"].numberOr(0);
        // The unscaled readings are kept apart because calibrateControl needs them, and xGravity
        // and yGravity are overwritten with scaled values below.
        r.set("accelerometerXGravity", gx);
        r.set("accelerometerYGravity", gy);
        const double sx = r["xOrientation"].numberOr(1) * r["xAcceleration"].numberOr(5) *
                          (gx + r["xGravityOffset"].numberOr(0));
        // The vertical term is negated: with y from 0 to 480 and the default acceleration, a
        // gravity of 0.05 moves the point up from 240 to 120.
        const double sy = r["yOrientation"].numberOr(1) * -r["yAcceleration"].numberOr(5) *
                          (gy + r["yGravityOffset"].numberOr(0));
        const double xMin = r["xMin"].numberOr(0), xMax = r["xMax"].numberOr(0);
        const double yMin = r["yMin"].numberOr(0), yMax = r["yMax"].numberOr(0);
        // std::clamp requires its lower bound not to exceed the upper one, so the ends are sorted;
        // a range given with xMin above xMax then mirrors the movement.
        const double x =
            std::clamp((xMax + xMin) / 2 + sx * (xMax - xMin), std::min(xMin, xMax), std::max(xMin, xMax));
        const double y =
            std::clamp((yMax + yMin) / 2 + sy * (yMax - yMin), std::min(yMin, yMax), std::max(yMin, yMax));
        // Writes the results to the record and to the incoming event, so the copy posted below
        // carries them. The event's raw gravity must have been read before this point.
        for (auto* t : {&r, e.get()}) {
            t->set("x", x);
            t->set("y", y);
            t->set("xGravity", sx);
            t->set("yGravity", sy);
        }
        (void)globalEvents().dispatchEvent(renamed(e, kControlEvent));
    }
    Value control() const override { return Value(record_); }
    void removeControl() override {
        accelerometer_.reset();
        orientation_.reset();
        forget(this);
    }
    // Puts the point in the middle of the range, 160 for 0 to 320, until the first reading
    // arrives.
    void initializeControl() override {
        auto& r = *record_;
        r.set("x", (r["xMax"].numberOr(0) + r["xMin"].numberOr(0)) / 2);
        r.set("y", (r["yMax"].numberOr(0) + r["yMin"].numberOr(0)) / 2);
    }
    // Makes the last reading the new rest position: after a reading of 0.2 the offset is -0.2, so
    // the same tilt yields 0 and the middle of the range. With no reading stored, both offsets
    // become zero.
    void calibrateControl() override {
        record_->set("xGravityOffset", -(*record_)["accelerometerXGravity"].numberOr(0));
        record_->set("yGravityOffset", -(*record_)["accelerometerYGravity"].numberOr(0));
    }

  private:
    std::weak_ptr<platform::display::DisplayObject> owner_;
    TableRef record_;
    platform::Subscription accelerometer_, orientation_;
};

// Returns null when the table, the sheet name, the image name or the sheet itself is missing;
// callers treat the image as optional.
platform::display::DisplayObjectRef sheetImage(const TableRef& params, const char* nameKey) {
    if (!params) return nullptr;
    const std::string info = (*params)["sheetInfo"].stringOr("");
    const std::string name = (*params)[nameKey].stringOr("");
    if (info.empty() || name.empty()) return nullptr;
    auto sheet = platform::display::loadSheetModule(info);
    return sheet ? platform::display::Image::fromSheet(sheet, name) : nullptr;
}

}  // namespace

// Landscape swaps the two gravity axes, and the reversed form of each orientation flips both
// signs. An unknown name gives no value, which setOrientation takes as a reason to change nothing.
std::optional<Orientation> orientationFor(const std::string& name) {
    if (name == "portrait") return Orientation{"x", "y", 1, 1};
    if (name == "portraitUpsideDown") return Orientation{"x", "y", -1, -1};
    if (name == "landscapeLeft") return Orientation{"y", "x", 1, 1};
    if (name == "landscapeRight") return Orientation{"y", "x", -1, -1};
    return std::nullopt;
}

// ---------------------------------------------------------------- the pad

void DPadButton::setPressed(bool pressed) {
    pressed_ = pressed;
    if (normal) normal->setVisible(!pressed);
    if (over) over->setVisible(pressed);
}

// Builds the pad from the given table completed with defaults: images and buttons first, then the
// measured box, then the touch area. holdDelayTime has no default, so a held button repeats only
// if the caller supplies one.
std::shared_ptr<DPad> newDPad(const TableRef& given) {
    auto buttons = Table::record({{"left", Table::record({{"id", kDPadLeft}})},
                                  {"up", Table::record({{"id", kDPadUp}})},
                                  {"right", Table::record({{"id", kDPadRight}})},
                                  {"down", Table::record({{"id", kDPadDown}})}});
    auto defaults = Table::record({{"x", screen("centerX", 160) - 160},
                                   {"y", screen("centerY", 240) + 75},
                                   {"padding", 0},
                                   {"holdRefreshTime", 75},
                                   {"buttons", buttons}});
    TableRef params = vxlibrary::VXTable::insertDefaultKeys(given ? given : Table::make(), defaults);
    auto pad = std::make_shared<DPad>();
    pad->setName("dPad");
    if (TableRef center = (*params)["center"].tableOr())
        if (auto image = sheetImage(center, "imageName")) pad->insert(image);
    TableRef list = (*params)["buttons"].tableOr();
    for (const char* side : {"left", "up", "right", "down"}) {
        TableRef p = list ? (*list)[side].tableOr() : nullptr;
        // A side without a table gets no button. Touches in its quarter of the box then find
        // nothing, just like touches outside the box.
        if (!p) continue;
        auto button = std::make_shared<DPadButton>();
        button->id = (*p)["id"].stringOr(side);
        button->setName(button->id);
        button->normal = sheetImage(p, "defaultImageName");
        button->over = sheetImage(p, "overImageName");
        for (const auto& image : {button->normal, button->over})
            if (image) {
                image->setPosition((*p)["xButtonOffset"].numberOr(0), (*p)["yButtonOffset"].numberOr(0));
                button->insert(image);
            }
        // Sets the first visibility of both images; until this call neither has been hidden.
        button->setPressed(false);
        pad->insert(button);
        pad->buttons.push_back(button);
    }
    pad->setPosition((*params)["x"].numberOr(0), (*params)["y"].numberOr(0));
    if ((*params)["holdDelayTime"].isNumber()) pad->holdDelayTime = (*params)["holdDelayTime"].asNumber();
    pad->holdRefreshTime = (*params)["holdRefreshTime"].numberOr(75);
    // Measured before the touch area is inserted, so padding enlarges the area that takes touches
    // but not the quarters used by buttonAt. For a 120 by 120 box with padding 10, the area runs
    // from -70 to 70 and the quarters from -60 to 60.
    const auto b = pad->localBounds();
    pad->boxWidth = b.width();
    pad->boxHeight = b.height();
    const double padding = (*params)["padding"].numberOr(0);
    auto catcher =
        platform::display::Rect::create(-pad->boxWidth / 2 - padding, -pad->boxHeight / 2 - padding,
                                        pad->boxWidth + 2 * padding, pad->boxHeight + 2 * padding);
    // Almost transparent rather than fully so, and marked hit-testable, so that it catches touches
    // between the button images and in the padding.
    catcher->setAlpha(0.01);
    catcher->setHitTestable(true);
    catcher->setName("touchArea");
    pad->insert(catcher);
    // The pad stores this listener, so capturing the pad strongly would make it keep itself alive.
    std::weak_ptr<DPad> weak = pad;
    pad->touchListener_ = pad->addEventListener("touch", [weak](const TableRef& e) {
        auto p = weak.lock();
        return p ? p->touch(e) : false;
    });
    return pad;
}

std::shared_ptr<DPadButton> DPad::find(const std::string& id) const {
    for (const auto& b : buttons)
        if (b->id == id) return b;
    return nullptr;
}

// Splits the box into four triangles that meet at the pad's origin and returns the button of the
// first one containing the point. In a 120 by 120 box the local point (40, 10) lies in the right
// triangle, since its distance across exceeds its distance down. The result is null outside the
// box, for a side without a button, or when the point cannot be converted.
std::shared_ptr<DPadButton> DPad::buttonAt(double x, double y) const {
    auto local = contentToLocal({x, y});
    if (!local) return nullptr;
    const vxlibrary::VXMath::Point p{local->x, local->y}, o{0, 0};
    const double w = boxWidth / 2, h = boxHeight / 2;
    const vxlibrary::VXMath::Point tl{-w, -h}, tr{w, -h}, br{w, h}, bl{-w, h};
    struct Side {
        vxlibrary::VXMath::Point a, b;
        const char* id;
    };
    for (const Side& s :
         {Side{tl, tr, kDPadUp}, Side{tr, br, kDPadRight}, Side{br, bl, kDPadDown}, Side{bl, tl, kDPadLeft}})
        if (vxlibrary::VXMath::pPointInTriangle(p, o, s.a, s.b)) return find(s.id);
    return nullptr;
}

// The button key is left out when nothing is pressed, so listeners must allow for its absence. The
// target is the pad for touches and the held button for repeats.
void DPad::dispatch(const char* phase, const std::optional<std::string>& button, const Value& target) {
    auto e = Table::record({{"name", kDPadEvent}, {"phase", phase}, {"target", target}});
    if (button) e->set("button", *button);
    (void)globalEvents().dispatchEvent(e);
}

// Makes the given button the single pressed one, or none for null, and restarts the hold delay. It
// posts nothing itself; touch sends the phases around it.
void DPad::pressButton(const std::shared_ptr<DPadButton>& button) {
    for (const auto& b : buttons) b->setPressed(false);
    // Only the delay timer is stopped. A refresh timer already running goes on, and its tick looks
    // up pressedButton afresh, so it reports the button held at that time and nothing while there
    // is none.
    stopTimer(Value(kHoldDelayTimerID));
    if (!button) {
        pressedButton.reset();
        return;
    }
    button->setPressed(true);
    pressedButton = button->id;
    if (!holdDelayTime) return;
    std::weak_ptr<DPad> weak = std::static_pointer_cast<DPad>(shared_from_this());
    // Repeats start in two stages, the delay and then the refresh interval. With a delay of 400
    // and the default refresh of 75, the first repeat is due 475 after the press.
    startTimer(Value(kHoldDelayTimerID), *holdDelayTime, [weak](const vxlibrary::TimerEvent&) {
        auto pad = weak.lock();
        if (!pad) return;
        pad->startTimer(
            Value(kHoldRefreshTimerID), pad->holdRefreshTime,
            [weak](const vxlibrary::TimerEvent&) {
                auto p = weak.lock();
                if (!p || !p->pressedButton) return;
                auto held = p->find(*p->pressedButton);
                p->dispatch("pressed", p->pressedButton, held ? Value(held) : Value());
            },
            0);
    });
}

// Posts no "released" event, so a caller that needs one must dispatch it first, while
// pressedButton is still set, as touch does.
void DPad::releaseAllButtons() {
    pressedButton.reset();
    for (const auto& b : buttons) b->setPressed(false);
    stopTimer(Value(kHoldDelayTimerID));
    stopTimer(Value(kHoldRefreshTimerID));
}

// Follows one touch over the pad and reports changes of button as released and pressed pairs.
// Sliding from left to up posts "released" for left, then "pressed" for up; sliding off the
// buttons posts only the release.
bool DPad::touch(const TableRef& event) {
    const std::string phase = (*event)["phase"].stringOr("");
    const int id = static_cast<int>((*event)["id"].numberOr(1));
    const double x = (*event)["x"].numberOr(0), y = (*event)["y"].numberOr(0);
    auto& input = platform::Runtime::current().input();
    const Value self(shared_from_this());
    if (phase == "began") {
        // Focus sends the later phases of this touch to the pad even when the finger leaves it, so
        // the release is still seen.
        input.setFocus(std::static_pointer_cast<platform::display::DisplayObject>(shared_from_this()), id);
        focusTouch_ = id;
        pressButton(buttonAt(x, y));
        // Posted even when the touch began on no button, in which case the event has no button
        // key; the moved branch posts "pressed" only for a real button.
        dispatch("pressed", pressedButton, self);
    } else if (phase == "moved") {
        auto under = buttonAt(x, y);
        if (under && pressedButton && under->id == *pressedButton) {
            dispatch("moved", pressedButton, self);
        } else {
            // Must precede pressButton, which replaces pressedButton and with it the name of the
            // button being released.
            if (pressedButton) dispatch("released", pressedButton, self);
            pressButton(under);
            if (pressedButton) dispatch("pressed", pressedButton, self);
        }
    } else if (phase == "ended" || phase == "cancelled") {
        if (pressedButton) dispatch("released", pressedButton, self);
        releaseAllButtons();
        // The focus goes with the touch, so the rest of the screen takes the next one.
        if (focusTouch_) {
            // The focus is cleared only if the pad still holds it, so that another object which
            // has taken this touch in the meantime keeps it.
            if (input.focus(*focusTouch_).get() == this) input.setFocus(nullptr, *focusTouch_);
            focusTouch_.reset();
        }
    }
    return true;
}

// ---------------------------------------------------------------- adding and removing

std::shared_ptr<Control> addControl(const DisplayObjectRef& owner, const Value& kind) {
    TableRef params = kind.tableOr();
    const std::string type = params ? (*params)["type"].stringOr("") : kind.stringOr("");
    if (type == kControlTypeTouch) {
        auto record = vxlibrary::VXTable::insertDefaultKeys(
            params ? params : Table::make(),
            Table::record({{"type", kControlTypeTouch}, {"event", kControlEvent}}));
        // Only these three fields go into the control's record; other options in the table are
        // dropped.
        auto kept = Table::record(
            {{"type", (*record)["type"]}, {"event", (*record)["event"]}, {"tapTime", (*record)["tapTime"]}});
        auto control = std::make_shared<TouchControl>(owner, kept);
        control->attach();
        control->initializeControl();
        control->calibrateControl();
        remember(owner, control);
        return control;
    }
    if (type == kControlTypeDPadAndButtons) {
        auto control = std::make_shared<DPadAndButtonsControl>();
        control->attach(owner, params ? params : Table::make());
        control->initializeControl();
        control->calibrateControl();
        remember(owner, control);
        return control;
    }
    if (type == kControlTypeAccelerometer) {
        // By default the tilt range covers the whole screen, and only the two portrait
        // orientations are accepted.
        auto defaults = Table::record(
            {{"type", kControlTypeAccelerometer},
             {"event", kControlEvent},
             {"xMin", screen("screenLeft", 0)},
             {"xMax", screen("screenRight", 320)},
             {"yMin", screen("screenTop", 0)},
             {"yMax", screen("screenBottom", 480)},
             {"xAcceleration", 5},
             {"yAcceleration", 5},
             {"xGravityOffset", 0},
             {"yGravityOffset", 0},
             {"xGravity", 0},
             {"yGravity", 0},
             {"suportedOrientations", Table::list({Value("portrait"), Value("portraitUpsideDown")})}});
        // An empty list given is refused before the defaults fill it in.
        TableRef given = params ? (*params)["suportedOrientations"].tableOr() : nullptr;
        if (given && given->length() == 0)
            throw std::invalid_argument(
                "ERROR : GameControl : addAccelerometerControl - Suported orientations is empty!");
        TableRef record = vxlibrary::VXTable::insertDefaultKeys(params ? params : Table::make(), defaults);
        // attach reads entry 1 of this list without testing it, so a non-empty list must be
        // certain by now.
        TableRef list = (*record)["suportedOrientations"].tableOr();
        if (!list || list->length() == 0)
            throw std::invalid_argument(
                "ERROR : GameControl : addAccelerometerControl - Suported orientations is empty!");
        auto control = std::make_shared<AccelerometerControl>(owner, record);
        control->attach();
        control->initializeControl();
        control->calibrateControl();
        remember(owner, control);
        return control;
    }
    // The message shows the unknown type. A table without a type, or a nil kind, is reported as
    // "nil".
    throw std::invalid_argument("ERROR : GameControls : addControl - Control type " +
                                (type.empty() ? kind.stringOr("nil") : type) + " is invalid.");
}

// Does nothing when the owner has no control. The local reference keeps the control alive while
// its own removeControl erases the registry entry.
void removeControl(const DisplayObjectRef& owner) {
    if (auto control = controlOf(owner)) control->removeControl();
}

// Returns null when the owner has no entry, as after its control was removed.
std::shared_ptr<Control> controlOf(const DisplayObjectRef& owner) {
    for (const auto& [o, c] : registry().entries)
        if (o.lock() == owner) return c;
    return nullptr;
}

}  // namespace Screens::ScreenMinigameBubble::GameControl
