/*
 * Lays a coin or a symbol picture onto a button that is already built, measuring from the button's
 * first child so that labels and earlier decorations do not widen the result. layFaceOverlay
 * returns how much of the face its symbol takes, and that width can go to showCoinBeforePrice as
 * leftReserved. The short overloads fetch the context and call the full ones.
 */
#include "Screens/PriceButton.hpp"

#include "Screens/OverlaySupport.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Group.hpp"
#include "platform/display/Text.hpp"
#include "platform/widget/Button.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens {

namespace {

constexpr double kCoinHeight = 18;
constexpr double kCoinGap = 3;
// The overlay frames put their symbol 4% of the width in from the left, as wide as 72% of the height.
constexpr double kSymbolInset = 0.04, kSymbolWidth = 0.72;

// The button's own picture (its first child), without the label and decorations.
platform::display::Bounds faceOf(const platform::display::DisplayObject& button) {
    const auto* group = dynamic_cast<const platform::display::Group*>(&button);
    // An object that is no group, or an empty one, has no face child, so its whole bounds serve.
    if (!group || group->children().empty()) return button.localBounds();
    const auto& face = group->children().front();
    // The matrix turns the child's own bounds into the button's coordinates, where the coin and
    // the label are placed.
    return face->localBounds().transformed(face->localMatrix());
}

// The runtime's context, for the callers that are not handed it yet.
const Game::Context& ambient() {
    return *Game::Context::of(platform::Runtime::current());
}

}  // namespace

void showCoinBeforePrice(const Game::Context& context, const platform::display::DisplayObjectRef& object,
                         double leftReserved) {
    auto button = std::dynamic_pointer_cast<platform::widget::Button>(object);
    if (!button || !button->label()) return;
    auto coin = context.style()->newImage(generalFrame(context, "coin1"));
    if (!coin || coin->height() <= 0) return;
    const double scale = kCoinHeight / coin->height();
    coin->setScale(scale, scale);
    coin->setHitTestable(false);
    coin->setName("coin");
    const auto face = faceOf(*button);
    const double coinWidth = coin->width() * scale;
    const double labelWidth = button->label()->width();
    const double labelY = button->label()->y();
    // With a face from -50 to 50, 20 reserved, a coin 18 wide and a label 30 wide, the centre is
    // 10 and the pair of 51 starts at -15.5; the coin then sits at -6.5 and the label at 20.5.
    const double centre = (face.xMin + leftReserved + face.xMax) / 2;
    const double left = centre - (coinWidth + kCoinGap + labelWidth) / 2;
    coin->setPosition(left + coinWidth / 2, labelY);
    // setLabel puts the emboss copies back on the moved label.
    button->label()->setPosition(left + coinWidth + kCoinGap + labelWidth / 2, labelY);
    button->setLabel(button->label()->text());
    button->insert(coin);
}

FaceOverlay layFaceOverlay(const Game::Context& context, const platform::display::DisplayObjectRef& button,
                           platform::display::Group& into, const char* frame) {
    if (!button) return {};
    auto overlay = context.style()->newImage(generalFrame(context, frame));
    if (!overlay || overlay->width() <= 0 || overlay->height() <= 0) return {};
    const auto face = faceOf(*button);
    overlay->setScale(face.width() / overlay->width(), face.height() / overlay->height());
    overlay->setHitTestable(false);
    overlay->setName(frame);
    // A child of the button counts from the button's origin, while a sibling in the parent must
    // add the button's position.
    const bool inside = &into == button.get();
    overlay->setPosition((inside ? 0 : button->x()) + (face.xMin + face.xMax) / 2,
                         (inside ? 0 : button->y()) + (face.yMin + face.yMax) / 2);
    into.insert(overlay);
    // A face 100 by 40 gives 4 + 28.8, so 32.8 units.
    return {overlay, face.width() * kSymbolInset + face.height() * kSymbolWidth};
}

void showCoinBeforePrice(const platform::display::DisplayObjectRef& button, double leftReserved) {
    showCoinBeforePrice(ambient(), button, leftReserved);
}
FaceOverlay layFaceOverlay(const platform::display::DisplayObjectRef& button, platform::display::Group& into,
                           const char* frame) {
    return layFaceOverlay(ambient(), button, into, frame);
}

}  // namespace Screens
