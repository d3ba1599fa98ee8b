/*
 * Builds a wallet-backed button and decides whether a press counts. The widget's callback leads to
 * onRelease, which asks countFor for the current balance, calls the owner's handler and then
 * rewrites the label. The button itself takes nothing from the wallet.
 */
#include "Screens/ScreenMinigameBubble/SpecialsButton.hpp"

#include "Screens/ScreenMinigameBubble/BubbleConstants.hpp"
#include "platform/Format.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenMinigameBubble {

using platform::Table;
using platform::Value;
using platform::Values;

int SpecialsButton::styleFor(const std::string& kind) {
    if (kind == kSpecialBlockType2) return 24;
    if (kind == kSpecialBlockType3) return 23;
    return 25;
}

double SpecialsButton::countFor(const std::string& kind) {
    // A kind outside these three leaves credit null, and the result is then 0, as it is without a
    // wallet. A button of such a kind shows 0 and ignores its presses.
    const char* credit = kind == kSpecialBlockType2   ? kCreditRainbowBall
                         : kind == kSpecialBlockType3 ? kCreditBomb
                         : kind == kSpecialBlockType4 ? kCreditSpikeBall
                                                      : nullptr;
    auto wallet = vxlibrary::VXCredits::current();
    return credit && wallet ? wallet->getCredits(credit) : 0;
}

std::shared_ptr<SpecialsButton> SpecialsButton::create(SpecialsButtonParams params) {
    auto b = std::make_shared<SpecialsButton>();
    b->setName("specialsButton");
    b->id_ = params.id;
    b->foodNeeded_ = params.foodNeeded;
    b->onReleaseDispatch_ = std::move(params.onRelease);
    auto style = vxlibrary::VXStyle::current();
    // The button widget is held by this object, so a strong reference in its callback would form a
    // cycle and neither would be freed.
    std::weak_ptr<SpecialsButton> weak = b;
    b->button_ = style->newButton({.id = params.id,
                                   .style = styleFor(params.id),
                                   .x = 0,
                                   .y = 0,
                                   .onRelease = platform::makeFunction([weak](const Values&) {
                                       if (auto self = weak.lock()) self->onRelease();
                                       return Value(true);
                                   })});
    if (b->button_) b->insert(b->button_);
    b->unitText_ = style->newText(
        {.style = 10, .label = platform::format("%d", {Value(countFor(params.id))}), .x = 0, .y = 7});
    if (b->unitText_) b->insert(b->unitText_);
    b->setScale(1.2, 1.2);
    b->setPosition(params.x, params.y);
    return b;
}

void SpecialsButton::onRelease() {
    // The balance is read at the press and not taken from the label, which may be out of date if
    // the wallet changed since it was written.
    if (countFor(id_) <= 0) return;
    if (onReleaseDispatch_) onReleaseDispatch_(id_);
    // Read after the handler has run, so a credit spent there already shows: with 3 held and one
    // spent, the label goes to 2.
    if (unitText_) unitText_->setText(platform::format("%d", {Value(countFor(id_))}));
}

}  // namespace Screens::ScreenMinigameBubble
