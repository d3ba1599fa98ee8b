/*
 * Builds the message pop-up and runs its appearance over an overlay's view. The presentation makes
 * the dimming layer and the pop-up on first use, then keeps them hidden between uses and only
 * animates them. Fade and slide run under two transition names, so they overlap without disturbing
 * each other. Callers show the layer first and the pop-up second, which puts the pop-up above the
 * layer; OK sends both away.
 */
#include "Screens/ScreenPicture/PicturePopUp.hpp"

#include <cmath>
#include <stdexcept>

#include "Screens/OverlaySupport.hpp"
#include "Utils/Utils.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenPicture {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

constexpr double kWidth = 300, kHeight = 260;
constexpr double kLineSpacing = 25;
constexpr double kShowSpeed = 0.75, kHideSpeed = 1.25;  // units per ms
// A full fade takes 1 / 0.002 = 500 ms.
constexpr double kAlphaSpeed = 0.002;                   // alpha per ms

// Gives std::make_shared a type with a reachable constructor, as PicturePopUp's own is protected.
struct MakePicturePopUp : PicturePopUp {};

vxlibrary::ImageParams pictureFrame(const char* frame) {
    return sheetFrame("screenPictureResourcesFolder", "screenPictureResourcesPath", "ScreenPicture-sheet",
                      frame);
}

}  // namespace

// Positions count from the middle of the box, so the box spans -150 to 150 across and -130 to 130
// down. The text and the balloon's height must be set before setMessage(), which places the lines
// from both.
std::shared_ptr<PicturePopUp> PicturePopUp::create(const ::Game::Context& context, const std::string& message,
                                                   std::function<void()> buttonCallback) {
    auto style = context.style();
    std::shared_ptr<PicturePopUp> popUp = std::make_shared<MakePicturePopUp>();
    popUp->insert(style->newBox(
        Table::record({{"style", 2}, {"x", 0}, {"y", 0}, {"width", kWidth}, {"height", kHeight}})));
    auto balloon = style->newImage(generalFrame("text_balloon"));
    const double balloonW = balloon ? balloon->width() : 170, balloonH = balloon ? balloon->height() : 106;
    const double balloonX = -kWidth / 2 + 20 + balloonW / 2;
    popUp->balloonY_ = -kHeight / 2 + 24 + balloonH / 2;
    if (balloon) {
        balloon->setPosition(balloonX, popUp->balloonY_);
        popUp->insert(balloon);
    }
    if (auto pet = style->newImage(pictureFrame("hipsterzuu"))) {
        pet->setScale(0.8, 0.8);
        // The pet is drawn at 0.8, so 0.4 of its width is half of what shows. Its left edge
        // overlaps the balloon by 8 units.
        pet->setPosition(balloonX + balloonW / 2 + pet->width() * 0.4 - 8, popUp->balloonY_ + 16);
        popUp->insert(pet);
    }
    popUp->text_ = Utils::UtilsText::newLineSpacedText(Table::record({{"style", "picturePopUpMessage"},
                                                                      {"align", "center"},
                                                                      {"width", balloonW},
                                                                      {"height", balloonH},
                                                                      {"lineSpacing", kLineSpacing}}));
    popUp->text_->setX(balloonX);
    popUp->insert(popUp->text_);
    popUp->setMessage(message);
    auto callback = std::make_shared<std::function<void()>>(std::move(buttonCallback));
    popUp->ok_ = style->newButton({.id = "btOk",
                                   .style = 1,
                                   .label = "OK",
                                   .x = 0,
                                   .y = kHeight / 2 - 46,
                                   .onRelease = platform::makeFunction([callback](const Values&) {
                                       // Calling an empty std::function throws, and the callback
                                       // is optional.
                                       if (*callback) (*callback)();
                                       return Value(true);
                                   })});
    popUp->insert(popUp->ok_);
    return popUp;
}

// The lines have to be placed again after each change, because their number decides where the
// first one goes.
void PicturePopUp::setMessage(const std::string& text) {
    text_->setText(text);
    placeText();
}

// The lines stand centred on the balloon, a little above its middle (its tail is below).
void PicturePopUp::placeText() {
    // Hidden or empty lines take no part in the centring.
    std::size_t shown = 0;
    for (const auto& line : text_->lines())
        if (line->isVisible() && !line->text().empty()) ++shown;
    const double n = shown > 0 ? static_cast<double>(shown) : 1;
    // Each further line moves the start up by half a line spacing. With the balloon's centre at
    // -53, one line starts at -61, two at -73.5 and three at -86. No lines at all are treated as
    // one.
    text_->setY(balloonY_ - 8 - kLineSpacing * (n - 1) / 2);
}

// ---- presentation

std::shared_ptr<PopUpPresentation> PopUpPresentation::create(::Game::ContextRef context,
                                                             const platform::display::GroupRef& view) {
    // Every later step reads the context, so a missing one is refused here.
    if (!context) throw std::invalid_argument("a game part needs the game context, got none");
    auto p = std::make_shared<PopUpPresentation>(Private{}, std::move(context));
    // Held weakly: the presentation does not keep the overlay's view alive, and the show methods
    // do nothing once it is gone.
    p->view_ = view;
    return p;
}

std::shared_ptr<PopUpPresentation> PopUpPresentation::create(const platform::display::GroupRef& view) {
    return create(::Game::Context::of(platform::Runtime::current()), view);
}

double PopUpPresentation::metric(const char* name, double fallback) const {
    return context_->constant(name).numberOr(fallback);
}

// Just below the screen with 10 units to spare. The pop-up is placed by its centre and its whole
// height is added, so half a height more is left for the slide: for a height of 260 and a bottom
// of 480 this gives 750. Before the pop-up exists, kHeight stands in for its height.
double PopUpPresentation::hiddenY() const {
    return metric("screenBottom", 480) + (popUp_ ? popUp_->height() : kHeight) + 10;
}

// Can be called while the layer is fading out: the fade then turns round from the alpha it has
// reached.
void PopUpPresentation::showOverlay() {
    auto view = view_.lock();
    if (!view) return;
    if (!overlay_) {
        auto style = context_->style();
        overlay_ = style->newBackground(Table::record(
            {{"style", 2}, {"width", metric("screenWidth", 320)}, {"height", metric("screenHeight", 480)}}));
        overlay_->setPosition(metric("centerX", 160), metric("centerY", 240));
        overlay_->setName("popUpOverlay");
        // A new layer starts clear, so its first fade runs the full way.
        overlay_->setAlpha(0);
        swallowTouches(overlay_);
        view->insert(overlay_);
    }
    // A finished hideOverlay() leaves the layer invisible and open to touches, so both are set
    // back on each show.
    overlay_->setVisible(true);
    overlay_->setHitTestable(true);
    vxlibrary::TweenParams t;
    t.alpha = 1;
    // The time follows the distance left, so the speed stays the same: from alpha 0.4 the fade
    // takes 0.6 / 0.002 = 300 ms.
    t.time = std::abs(1 - overlay_->alpha()) / kAlphaSpeed;
    (void)startTransition(kAlphaTransition, context_->transitions()->to(Value(overlay_), std::move(t)));
}

void PopUpPresentation::hideOverlay() {
    if (!overlay_) return;
    vxlibrary::TweenParams t;
    t.alpha = 0;
    t.time = std::abs(overlay_->alpha()) / kAlphaSpeed;
    // The completion handler only watches the layer, so a pending fade does not keep it alive.
    std::weak_ptr<platform::display::DisplayObject> layer = overlay_;
    // Hidden, it takes no touch: the overlay's buttons are free again.
    t.onComplete = [layer](const Value&) {
        if (auto l = layer.lock()) {
            l->setVisible(false);
            l->setHitTestable(false);
        }
    };
    (void)startTransition(kAlphaTransition, context_->transitions()->to(Value(overlay_), std::move(t)));
}

void PopUpPresentation::showPopUp(const std::string& message) {
    if (showingPopUp_) return;
    auto view = view_.lock();
    if (!view) return;
    // Set only once the view is known to exist. Set earlier, a call without a view would leave the
    // flag on and stop later pop-ups.
    showingPopUp_ = true;
    if (!popUp_) {
        // The presentation owns the pop-up and the pop-up owns this callback, so a strong pointer
        // would keep both alive for good.
        std::weak_ptr<PopUpPresentation> weak =
            std::static_pointer_cast<PopUpPresentation>(shared_from_this());
        popUp_ = PicturePopUp::create(*context_, message, [weak] {
            if (auto p = weak.lock()) p->onOk();
        });
        popUp_->setName("picturePopUp");
        popUp_->setPosition(metric("centerX", 160), hiddenY());
        view->insert(popUp_);
    }
    // Needed for a pop-up that is used again, which still carries its last message and was hidden
    // after its slide.
    popUp_->setMessage(message);
    popUp_->setVisible(true);
    const double target = metric("centerY", 240);
    vxlibrary::TweenParams t;
    t.y = target;
    t.transition = "outBack";
    // Measured from where the pop-up stands, so one still sinking comes back in less time. From
    // 750 to 240 it covers 510 units, about 680 ms at 0.75 units a millisecond.
    t.time = Utils::timeForSpeed(kShowSpeed, 0, target - popUp_->y());
    (void)startTransition(kMoveTransition, context_->transitions()->to(Value(popUp_), std::move(t)));
}

void PopUpPresentation::hidePopUp() {
    if (!popUp_ || !showingPopUp_) return;
    // Cleared when the slide starts, not when it ends, so a new message can be shown while the old
    // one is still sinking.
    showingPopUp_ = false;
    const double target = hiddenY();
    vxlibrary::TweenParams t;
    t.y = target;
    t.transition = "inBack";
    // The same 510 units take 408 ms on the way out, at 1.25 units a millisecond.
    t.time = Utils::timeForSpeed(kHideSpeed, 0, target - popUp_->y());
    std::weak_ptr<PicturePopUp> popUp = popUp_;
    t.onComplete = [popUp](const Value&) {
        if (auto p = popUp.lock()) p->setVisible(false);
    };
    (void)startTransition(kMoveTransition, context_->transitions()->to(Value(popUp_), std::move(t)));
}

// Both calls return early when there is nothing to hide, so a second tap on OK replays the click
// and at most restarts the fade.
void PopUpPresentation::onOk() {
    playSounds({"kSFXButton1"});
    hidePopUp();
    hideOverlay();
}

}  // namespace Screens::ScreenPicture
