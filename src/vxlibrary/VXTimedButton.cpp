/*
 * Builds a button that disables itself for a set time and shows the wait as an image sliding
 * through a group. The factory assembles the parts, works out both ends of the slide and only then
 * attaches a two-state machine. The delay input leads to state 2, whose entry handler starts the
 * slide; the slide's completion feeds the restore input back into the same machine, which returns
 * it to state 1. Callbacks reach the button through weak pointers, so a running slide does not
 * keep it alive.
 */
#include "vxlibrary/VXTimedButton.hpp"

#include <utility>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXTimedButton";
constexpr const char* kDelayTransition = "delayAnimation";

// TimedButton's constructor is protected, and friendship with VXTimedButton does not extend to
// std::make_shared; this derived struct has a public implicit constructor that it can call.
struct MakeTimedButton : TimedButton {};

// Zero and NaN both give 0, so such an orientation adds no shift on that axis.
double sign(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

TimedButton* buttonOf(StateMachine& machine) {
    return dynamic_cast<TimedButton*>(&machine);
}

// The handlers find their button through the machine they are given and capture nothing, so the
// definition holds no reference to a button.
MachineDefinitionRef machine() {
    auto def = std::make_shared<MachineDefinition>();
    def->initialState = Value(1);
    auto& enabled = def->states[Value(1)];
    enabled.onEnter = [](StateMachine& m, const Value&) {
        TimedButton* b = buttonOf(m);
        if (!b) return;
        b->button()->setState(Value(1));
        b->fillGroup()->setVisible(false);
    };
    // Each state lists one input only: a delay during state 2 and a restore during state 1 find no
    // entry here.
    enabled.transitionTable[Value(kInputDelay)] = Value(2);
    auto& disabled = def->states[Value(2)];
    disabled.onEnter = [](StateMachine& m, const Value&) {
        TimedButton* b = buttonOf(m);
        if (!b) return;
        b->button()->setState(Value(2));
        b->fillGroup()->setVisible(true);
        std::weak_ptr<TimedButton> weak = std::static_pointer_cast<TimedButton>(b->shared_from_this());
        b->makeDelayAnimation([weak] {
            if (auto button = weak.lock()) button->transitionWithInput(Value(kInputRestore));
        });
    };
    disabled.transitionTable[Value(kInputRestore)] = Value(1);
    return def;
}

}  // namespace

void TimedButton::delay() {
    transitionWithInput(Value(kInputDelay));
}

// The slide is left running. When it ends it sends kInputRestore again, which has no entry in
// state 1.
void TimedButton::restore() {
    transitionWithInput(Value(kInputRestore));
}

// Every run starts from the initial position, wherever an earlier slide left the image.
void TimedButton::makeDelayAnimation(std::function<void()> onComplete) {
    fillImage_->setPosition(initialX_, initialY_);
    TweenParams slide;
    slide.x = finalX_;
    slide.y = finalY_;
    // A negative or NaN delay becomes 0.
    slide.time = delayTime_ > 0 ? delayTime_ : 0;
    std::weak_ptr<TimedButton> weak = std::static_pointer_cast<TimedButton>(shared_from_this());
    slide.onComplete = [weak, onComplete = std::move(onComplete)](const Value&) {
        auto button = weak.lock();
        if (!button) return;
        // Without a parent the completion is dropped, so the restore input is not sent and the
        // button stays in state 2.
        if (!button->parent()) return button->cancelAllTransitions();
        if (onComplete) onComplete();
    };
    // The fixed name makes a new slide replace the old one. After an early restore and a second
    // delay, the first slide can therefore not enable the button too soon.
    startTransition(kDelayTransition,
                    VXTransitionImproved::shared()->to(Value(fillImage_), std::move(slide)));
}

std::shared_ptr<VXTimedButton> VXTimedButton::load() {
    return std::make_shared<VXTimedButton>();
}

std::shared_ptr<TimedButton> VXTimedButton::newTimedButton(const TableRef& given) {
    const TableRef params = given ? given : Table::make();
    // The defaults are written into the caller's own table, so a table reused for another button
    // already carries them.
    VXTable::insertDefaultKeys(params,
                               Table::record({{"enabledButtonParams", Table::make()},
                                              {"disabledButtonParams", Table::make()},
                                              {"fillInitialOffsetX", 0},
                                              {"fillInitialOffsetY", -50},
                                              {"fillFinalOffsetX", 0},
                                              {"fillFinalOffsetY", -50},
                                              {"fillOffsetX", 0},
                                              {"fillOffsetY", 0},
                                              {"delayTime", 1000},
                                              {"orientation", Table::record({{"x", 0}, {"y", -1}})}}));
    auto& style = *VXStyle::current();
    auto button = std::make_shared<MakeTimedButton>();
    // The list order matters: the machine's handlers select these looks by the numbers 1 and 2.
    button->button_ = style.newStateButton(Table::record(
        {{"states", Table::list({params->get("enabledButtonParams"), params->get("disabledButtonParams")})},
         {"initialState", 1}}));
    button->button_->setPosition(0, 0);
    button->insert(button->button_);

    // fillImage has no default, and its width and height are needed below for the start of the
    // slide.
    button->fillImage_ = style.newImage(params->get("fillImage"));
    if (!button->fillImage_)
        platform::raise(kModule, "new",
                        "fillImage gives no image: " + VXUtil::injectiveToString(params->get("fillImage")));
    button->fillGroup_ = platform::display::Group::create();
    button->fillGroup_->insert(button->fillImage_);
    // The mask is set on the group while the slide moves only the image inside it, so the mask
    // stays in place. A value that is no usable file name gives a warning and an unmasked fill.
    if (Value mask = params->get("fillMask"); !mask.isNil()) {
        auto file = mask.isString() ? platform::Runtime::current().files().pathFor(mask.asString(),
                                                                                   platform::Folder::Resource)
                                    : std::nullopt;
        // setMaskFile warns itself about a file it cannot read.
        if (!file)
            platform::warn(kModule, "new", "the mask is not a file name: " + VXUtil::injectiveToString(mask));
        else
            (void)button->fillGroup_->setMaskFile(*file);
    }
    button->fillGroup_->setPosition(params->get("fillOffsetX").numberOr(0),
                                    params->get("fillOffsetY").numberOr(0));
    button->insert(button->fillGroup_);

    // Only the direction counts, not the length: y = -5 acts like y = -1. An orientation that is
    // no table leaves the start at the initial offset.
    const TableRef orientation = params->get("orientation").tableOr();
    const double ox = orientation ? sign(orientation->get("x").numberOr(0)) : 0;
    const double oy = orientation ? sign(orientation->get("y").numberOr(0)) : 0;
    // With the defaults and an image 80 high, the start is y = -50 - (-1 x 80) = 30 and the end is
    // y = -50, a path of one image height.
    button->initialX_ = params->get("fillInitialOffsetX").numberOr(0) - ox * button->fillImage_->width();
    button->initialY_ = params->get("fillInitialOffsetY").numberOr(0) - oy * button->fillImage_->height();
    button->finalX_ = params->get("fillFinalOffsetX").numberOr(0);
    button->finalY_ = params->get("fillFinalOffsetY").numberOr(0);
    button->delayTime_ = params->get("delayTime").numberOr(1000);
    button->fillImage_->setPosition(button->initialX_, button->initialY_);

    // The machine comes last because the entry handlers use button_ and fillGroup_, which must
    // exist by then.
    VXStateMachine::addStateMachine(*button, machine());
    button->resetState();
    return button;
}

}  // namespace vxlibrary
