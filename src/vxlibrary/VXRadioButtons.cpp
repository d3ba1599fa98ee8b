/*
 * Builds groups of two-state buttons and keeps their selection consistent. newRadioButtons wraps
 * the release handlers so that a tap reaches the group's selectButton or deselectButton, which
 * change button states and call the group's callbacks. No selected index is stored: the buttons'
 * own states are the record, and selectedButtonsCount reads them afresh.
 */
#include "vxlibrary/VXRadioButtons.hpp"

#include <cmath>

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::Table;
using platform::TableRef;
using platform::Value;

namespace {

constexpr const char* kModule = "VXRadioButtons";
// These are positions in the "states" list given to newStateButton, so they must match its order:
// selected look first, normal look second.
constexpr std::int64_t kSelected = 1, kNormal = 2;

// RadioButtons has a protected constructor that make_shared cannot call; this derived type has a
// public one.
struct MadeRadioButtons : RadioButtons {};

void call(const Value& f, const std::shared_ptr<StateButton>& button, std::size_t index) {
    if (f.isFunction())
        (*f.asFunction())(
            {Value(std::static_pointer_cast<platform::Object>(button)), Value(static_cast<double>(index))});
}

}  // namespace

std::shared_ptr<VXRadioButtons> VXRadioButtons::load() {
    if (auto existing = global(kModule).asObjectOf<VXRadioButtons>()) return existing;
    auto module = std::make_shared<VXRadioButtons>();
    publish(kModule, module);
    return module;
}

std::shared_ptr<RadioButtons> VXRadioButtons::newRadioButtons(const TableRef& params) {
    if (!params) platform::raise(kModule, "new", "expected a table of params");
    VXTable::insertDefaultKeys(params, Table::record({{"buttonsParams", Table::make()},
                                                      {"buttonOffset", Table::record({{"x", 100}, {"y", 0}})},
                                                      {"initialIndex", 1}}));
    auto group = std::make_shared<MadeRadioButtons>();
    group->onSelect_ = params->get("onSelectButton");
    group->onDeselect_ = params->get("onDeselectButton");
    const TableRef offset = params->get("buttonOffset").tableOr(Table::make());
    const double dx = offset->get("x").numberOr(0), dy = offset->get("y").numberOr(0);
    const auto initial = static_cast<std::int64_t>(params->get("initialIndex").numberOr(1));
    // The group holds the buttons, so release handlers that held the group strongly could keep
    // both alive for ever.
    std::weak_ptr<RadioButtons> weak = std::static_pointer_cast<RadioButtons>(group->self());
    auto style = VXStyle::current();

    const TableRef list = params->get("buttonsParams").tableOr(Table::make());
    for (std::size_t i = 1; i <= list->length(); ++i) {
        const TableRef pair = list->at(static_cast<std::int64_t>(i)).tableOr();
        const TableRef selected = pair ? pair->at(1).tableOr() : nullptr;
        const TableRef normal = pair ? pair->at(2).tableOr() : nullptr;
        if (!selected || !normal)
            platform::raise(kModule, "new",
                            "button " + std::to_string(i) + " expected two button param records");
        // Each button needs two records of its own: wrapping one record twice nests the handlers,
        // and one release would then act for both buttons.
        const Value index(static_cast<double>(i));
        // The caller's own action runs after the group's, and its result is the release's.
        auto wrap = [&weak, &index](const TableRef& p, bool select) {
            const Value own = p->get("onRelease");
            p->set("onRelease",
                   platform::makeFunction([weak, index, own, select](const platform::Values& args) {
                       if (auto self = weak.lock()) {
                           if (select)
                               self->selectButton(index);
                           else
                               self->deselectButton(index);
                       }
                       if (own.isFunction()) return (*own.asFunction())(args);
                       return platform::Values{};
                   }));
        };
        // Releasing the selected look asks for an unforced deselect, which does nothing while it
        // is the only selected button. Releasing the normal look selects.
        wrap(selected, false);
        wrap(normal, true);
        // The initial look is set as a state and not through selectButton, so onSelectButton is
        // not called while building. An initialIndex outside the list leaves all buttons normal.
        auto button = style->newStateButton(
            Table::record({{"states", Table::list({selected, normal})},
                           {"initialState", static_cast<std::int64_t>(i) == initial ? kSelected : kNormal}}));
        // The first button sits at the group's origin; with the default offset the third lands at
        // x = 2 * 100 = 200, y = 0.
        button->setPosition(static_cast<double>(i - 1) * dx, static_cast<double>(i - 1) * dy);
        group->insert(button);
        group->buttons_.push_back(button);
    }
    return group;
}

std::size_t RadioButtons::indexOf(const Value& buttonOrIndex, const char* operation) const {
    if (buttonOrIndex.isNumber()) {
        const double i = buttonOrIndex.asNumber();
        // Zero, fractions such as 1.5, NaN and numbers past the last button all fail this test and
        // end in the raise below.
        if (i >= 1 && i <= static_cast<double>(buttons_.size()) && std::floor(i) == i)
            return static_cast<std::size_t>(i);
    } else if (auto button = buttonOrIndex.asObjectOf<StateButton>()) {
        for (std::size_t i = 0; i < buttons_.size(); ++i)
            if (buttons_[i] == button) return i + 1;
    }
    platform::raise(kModule, operation,
                    "no button for " + VXUtil::injectiveToString(buttonOrIndex) + " (" +
                        std::to_string(buttons_.size()) + " buttons)");
}

void RadioButtons::selectButton(const Value& buttonOrIndex) {
    // Resolved before anything changes, so a bad argument raises with the selection intact.
    const std::size_t i = indexOf(buttonOrIndex, "selectButton");
    // With button 2 selected, selecting 3 first calls onDeselectButton for 2, then onSelectButton
    // for 3. Selecting 2 again calls both for 2.
    deselectAllButtons();
    buttons_[i - 1]->setState(Value(kSelected));
    call(onSelect_, buttons_[i - 1], i);
}

void RadioButtons::deselectButton(const Value& buttonOrIndex, bool force) {
    const std::size_t i = indexOf(buttonOrIndex, "deselectButton");
    auto& button = buttons_[i - 1];
    // Leaving here keeps onDeselectButton for real changes; deselectAllButtons relies on it, as it
    // visits every button.
    if (button->currentStateIndex() == kNormal) return;
    if (!force && selectedButtonsCount() < 2) return;
    button->setState(Value(kNormal));
    call(onDeselect_, button, i);
}

void RadioButtons::deselectAllButtons() {
    // Without force the last selected button would stay selected.
    for (std::size_t i = 1; i <= buttons_.size(); ++i) deselectButton(Value(static_cast<double>(i)), true);
}

std::size_t RadioButtons::selectedButtonsCount() const {
    std::size_t n = 0;
    for (const auto& b : buttons_) n += b->currentStateIndex() == kSelected ? 1 : 0;
    return n;
}

}  // namespace vxlibrary
