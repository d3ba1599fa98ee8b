/*
 * Turns a list of state records into a group of push buttons and switches between them by
 * visibility alone, so changing state creates and destroys nothing. newButton fills the button
 * list in the order of the records, and the rest relies on it: state position i, counted from 1,
 * is buttons_[i - 1]. Requests by number or by state value are resolved by indexOf, and setState
 * then moves visibility, index and current state together. The image form keeps no such object:
 * its release handlers pass visibility round the ring themselves.
 */
#include "vxlibrary/VXStateButton.hpp"

#include "platform/LibraryError.hpp"
#include "platform/widget/Widget.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXRequire.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXUI.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {
// StateButton's constructor is protected and std::make_shared is no friend of it; this derived
// type has a public one.
struct MakeStateButton : StateButton {};
}  // namespace

std::vector<platform::display::DisplayObjectRef> StateButton::buttonList() const {
    return {buttons_.begin(), buttons_.end()};
}

// Returns 0 for nil, a fractional number such as 2.5 or an unknown value. Positions start at 1, so
// the callers' range checks reject it.
std::int64_t StateButton::indexOf(const Value& value) const {
    if (value.isNumber()) return value.isInteger() ? value.asInteger() : 0;
    if (value.isNil()) return 0;
    Value i = states_->get(value);
    return i.isInteger() ? i.asInteger() : 0;
}

void StateButton::setState(const Value& value) {
    const std::int64_t i = indexOf(value);
    if (i < 1 || i > static_cast<std::int64_t>(buttons_.size())) return;
    for (std::size_t k = 0; k < buttons_.size(); ++k)
        buttons_[k]->setVisible(static_cast<std::int64_t>(k + 1) == i);
    currentIndex_ = i;
    // A record without a state leaves this nil, so such a state can be told only by its index.
    currentState_ = states_->at(i).isTable() ? states_->at(i).asTable()->get("state") : Value();
}

void StateButton::goToNextState() {
    if (buttons_.empty()) return;
    // With three buttons, index 3 wraps to 1; index 0, before a state is set, also gives 1.
    setState(Value(currentIndex_ >= static_cast<std::int64_t>(buttons_.size()) ? 1 : currentIndex_ + 1));
}

void StateButton::goToPreviousState() {
    if (buttons_.empty()) return;
    // With three buttons, both index 1 and the unset index 0 go to 3.
    setState(Value(currentIndex_ <= 1 ? static_cast<std::int64_t>(buttons_.size()) : currentIndex_ - 1));
}

// Null when the value names no button, which includes index 0 before a state is set.
std::shared_ptr<platform::widget::Button> StateButton::getButtonForState(const Value& value) const {
    const std::int64_t i = indexOf(value);
    if (i < 1 || i > static_cast<std::int64_t>(buttons_.size())) return nullptr;
    return buttons_[static_cast<std::size_t>(i - 1)];
}

std::shared_ptr<platform::widget::Button> StateButton::currentStateButton() const {
    return getButtonForState(Value(currentIndex_));
}

void StateButton::removeTouchListeners() {
    for (const auto& b : buttons_) b->removePressDragRelease();
}

std::shared_ptr<VXStateButton> VXStateButton::load() {
    if (auto existing = global("VXStateButton").asObjectOf<VXStateButton>()) return existing;
    auto module = std::make_shared<VXStateButton>();
    module->widget_ = require("widget").asObjectOf<platform::widget::Widget>();
    // Raised before publishing, so a failed load leaves no half-made module under the global name.
    if (!module->widget_)
        platform::raise("VXStateButton", "load", "the control library \"widget\" did not load");
    publish("VXStateButton", module);
    return module;
}

std::shared_ptr<VXStateButton> VXStateButton::current() {
    return requireGlobalObject<VXStateButton>("VXStateButton");
}

std::shared_ptr<StateButton> VXStateButton::newButton(TableRef params) const {
    auto p = VXTable::insertDefaultKeys(params ? params : Table::make(),
                                        Table::record({{"states", Table::make()}, {"initialState", 1}}));
    auto out = std::make_shared<MakeStateButton>();
    out->states_ = p->get("states").tableOr(Table::make());
    out->initialState_ = p->get("initialState");
    // Read once, before the loop adds state keys to this same table.
    const std::size_t n = out->states_->length();
    for (std::size_t i = 1; i <= n; ++i) {
        auto record = out->states_->at(static_cast<std::int64_t>(i)).tableOr(Table::make());
        auto button = widget_->newButton(record);
        out->insert(button);
        out->buttons_.push_back(button);
        Value state = record->get("state");
        // A number names a position already; mapping it would overwrite a record of the list.
        if (!state.isNil() && !state.isNumber()) out->states_->set(state, Value(static_cast<double>(i)));
    }
    // Must follow the loop, since setState checks the index against the buttons made. With states
    // "off" and "on", the loop has stored off = 1 and on = 2, so an initial "on" shows the second
    // button. If two records share a state value, the later position wins.
    out->setState(out->initialState_);
    return out;
}

platform::display::GroupRef VXStateButton::newImageStateButton(const TableRef& params) const {
    auto p = params ? params : Table::make();
    auto images = p->get("buttons").tableOr(Table::make());
    if (images->length() < 2) platform::raise("VXStateButton", "new", "at least two buttons are needed");
    auto overs = p->get("buttonsOver").tableOr(Table::make());
    auto onRelease = p->get("onReleaseArray").tableOr(Table::make());
    auto onPress = p->get("onPressArray").tableOr(Table::make());
    const std::int64_t shown = static_cast<std::int64_t>(p->get("defaultVisible").numberOr(1));
    auto group = platform::display::Group::create();
    const auto n = static_cast<std::int64_t>(images->length());
    // Shared by the handlers because each is made before the later buttons exist. The pointers are
    // weak so that a button's own handler does not keep it alive through this list.
    auto buttons = std::make_shared<std::vector<std::weak_ptr<VXUI::ImageButton>>>();
    for (std::int64_t i = 1; i <= n; ++i) {
        auto record = Table::record({{"defaultSrc", images->at(i)}, {"overSrc", overs->at(i)}});
        const Value release = onRelease->at(i), press = onPress->at(i);
        record->set("onRelease",
                    platform::makeFunction([buttons, i, n, release](const platform::Values& args) {
                        auto me = (*buttons)[static_cast<std::size_t>(i - 1)].lock();
                        // i counts from 1 and the list from 0, so i % n is the next button: with n
                        // = 3, i = 1 gives entry 1 and i = 3 gives entry 0.
                        auto next = (*buttons)[static_cast<std::size_t>(i % n)].lock();
                        if (me) me->setVisible(false);
                        if (next) next->setVisible(true);
                        // Runs after the switch, so the caller's handler already finds the next
                        // button visible, and its result becomes the release result.
                        if (release.isFunction()) return (*release.asFunction())(args);
                        return platform::Values{Value(true)};
                    }));
        if (press.isFunction()) record->set("onPress", press);
        auto button = VXUI::newButton(record);
        button->setVisible(i == shown);
        buttons->push_back(button);
        group->insert(button);
    }
    return group;
}

}  // namespace vxlibrary
