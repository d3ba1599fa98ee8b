/*
 * Builds a pair of arrow buttons around a slot and shows one list entry in it at a time. create
 * checks the callbacks, fills in defaults, places the arrows and ends by showing the starting
 * entry; from then on an arrow's release goes through step to setIndex, which swaps the entries.
 * The list stays with the caller: its length is asked for anew at each change, so it may grow or
 * shrink between steps.
 */
#include "Utils/Selector.hpp"

#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXStyle.hpp"

#include "platform/LibraryError.hpp"
#include "vxlibrary/Globals.hpp"

namespace Utils {

using platform::Value;
using platform::display::DisplayObject;
using platform::display::DisplayObjectRef;

namespace {

constexpr const char* kModule = "Selector";

void require(bool given, const char* name) {
    if (!given) platform::raise(kModule, "new", std::string(name) + " expected a function, got nil");
}

}  // namespace

std::shared_ptr<Selector> Selector::create(Params params) {
    require(static_cast<bool>(params.rangeOfItems), "rangeOfItems");
    require(static_cast<bool>(params.getItemOfIndex), "getItemOfIndex");
    // By default the arrows are the style sheet's buttons and the click is the sound service's.
    if (!params.newButton && vxlibrary::hasGlobal("VXStyle"))
        params.newButton = [](const Value& style, std::function<void()> onRelease) -> DisplayObjectRef {
            auto release = platform::makeFunction([onRelease](const platform::Values&) {
                onRelease();
                return Value(true);
            });
            return vxlibrary::VXStyle::current()->newButton(
                platform::Table::record({{"style", style}, {"onRelease", release}}));
        };
    if (!params.playSound && vxlibrary::hasGlobal("VXAudio"))
        params.playSound = [](const Value& key) {
            if (auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>())
                (void)audio->playSound(key);
        };
    // Checked after the defaults, so these raise only when neither the caller nor a published
    // global supplied one.
    require(static_cast<bool>(params.newButton), "newButton");
    require(static_cast<bool>(params.playSound), "playSound");

    auto selector = std::make_shared<Selector>(Private{});
    // The selector holds the buttons, whose release handlers hold this pointer; a strong one would
    // form a cycle and keep the selector alive.
    std::weak_ptr<Selector> weak = selector;
    auto arrow = [&](const Value& style, int direction, double side) {
        DisplayObjectRef button = params.newButton(style, [weak, direction] {
            if (auto self = weak.lock()) self->step(direction);
        });
        if (!button) platform::raise(kModule, "new", "newButton gave no button");
        // The arrows' inner edges stand `width` apart, centred on the origin.
        const double contentWidth = button->contentBounds().width();
        selector->insert(button);
        // With width 100 and an arrow 20 wide, the centre goes to 60 on its side, which leaves the
        // inner edge at 50.
        button->setPosition(side * (params.width + contentWidth) / 2, 0);
        return button;
    };
    selector->leftButton = arrow(params.leftButtonStyle, -1, -1);
    selector->rightButton = arrow(params.rightButtonStyle, 1, 1);

    selector->width_ = params.width;
    selector->rangeOfItems_ = std::move(params.rangeOfItems);
    selector->getItemOfIndex_ = std::move(params.getItemOfIndex);
    selector->getItemOffsetOfIndex_ = std::move(params.getItemOffsetOfIndex);
    selector->onShowItemOfIndex_ = std::move(params.onShowItemOfIndex);
    selector->onHideItemOfIndex_ = std::move(params.onHideItemOfIndex);
    selector->hasInsertionGroup_ = static_cast<bool>(params.insertionGroup);
    selector->insertionGroup_ = params.insertionGroup;
    selector->playSound_ = std::move(params.playSound);
    selector->currentIndex = params.startingIndex;
    selector->currentItem = Value();
    selector->setIndex(selector->currentIndex);
    return selector;
}

void Selector::step(int direction) {
    auto keep = selfGroup();
    playSound_(vxlibrary::global("kSFXButton1"));
    const int n = rangeOfItems_();
    // Hidden arrows take no touches; with nothing to show there is nowhere to step.
    if (n < 1) return;
    // Adding n before the second remainder keeps a step back from going negative: with n = 3,
    // index 1 and direction -1, the remainder -1 becomes 2 and setIndex gets 3. Forward from 3
    // gives position 0, so index 1.
    const int position = ((currentIndex - 1 + direction) % n + n) % n;
    setIndex(position + 1);
}

void Selector::setIndex(int index) {
    auto keep = selfGroup();  // a listener may let go of the selector
    // The old entry goes first, even when index equals currentIndex; the listener gets the old
    // index because currentIndex changes only further down.
    if (!currentItem.isNil()) {
        const Value entry = currentItem;
        if (auto object = entry.asObjectOf<DisplayObject>()) object->setVisible(false);
        if (onHideItemOfIndex_) onHideItemOfIndex_(entry, currentIndex);
        currentItem = Value();
    }
    const int n = rangeOfItems_();
    if (index >= 1 && index <= n) {
        const Value entry = getItemOfIndex_(index);
        if (onShowItemOfIndex_) onShowItemOfIndex_(entry, index);
        if (auto object = entry.asObjectOf<DisplayObject>()) {
            const auto [x, y] = getItemOffsetOfIndex_ ? getItemOffsetOfIndex_(index) : std::pair{0.0, 0.0};
            object->setPosition(x, y);
            object->setVisible(true);
            // hasInsertionGroup_ tells a group never given from one since destroyed. In the second
            // case the entry is not inserted, yet it still becomes currentItem.
            if (!hasInsertionGroup_) {
                insert(object);
            } else if (auto group = insertionGroup_.lock()) {
                group->insert(object);
            }
        }
        // Set after the show listener has run, which therefore still finds currentItem nil and the
        // old currentIndex.
        currentItem = entry;
        currentIndex = index;
    }
    setButtonsVisible(n > 1);
}

void Selector::setButtonsVisible(bool visible) {
    if (leftButton) leftButton->setVisible(visible);
    if (rightButton) rightButton->setVisible(visible);
}

}  // namespace Utils
