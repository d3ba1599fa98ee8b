/*
 * Makes the short-lived labels that show points or extra seconds won. Both kinds go through one
 * builder that takes a content factory; starting the label then runs a rise and a fade, whose end
 * stops the label, and stopping removes it from the display. Position the label before starting
 * it, as the rise is measured from its y at that moment.
 */
#include "Screens/ScreenMinigameBasketball/Label.hpp"

#include <algorithm>
#include <cmath>

#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameBasketball/GameConstants.hpp"
#include "Screens/ScreenMinigameBasketball/GameSheet.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameBasketball {

using platform::Table;
using platform::Value;
using platform::Values;
namespace C = GameConstants;

std::shared_ptr<Label> Label::create(const std::function<platform::display::DisplayObjectRef()>& factory) {
    auto label = std::make_shared<Label>();
    label->setName("label");
    // The factory runs once, right here; without one, or when it gives null, the label stays empty
    // but still works.
    if (auto content = factory ? factory() : nullptr) label->insert(content);
    label->setScale(1.5, 1.5);
    label->setGameObjectFeatures({}, C::gameObjectNotifications());
    return label;
}

std::shared_ptr<Label> Label::newPointsLabel(double points) {
    // Rounds to whole hundreds and clamps to the three frame names used: 250 gives 2.5, then
    // "300points"; 0 gives "100points" and 900 gives "300points".
    const int hundreds = static_cast<int>(std::clamp(std::round(points / 100), 1.0, 3.0));
    return create([hundreds] { return gameImage(std::to_string(hundreds * 100) + "points"); });
}

std::shared_ptr<Label> Label::newTimeLabel(double seconds) {
    return create([seconds]() -> platform::display::DisplayObjectRef {
        auto group = platform::display::Group::create();
        auto icon = gameImage("icon_time_up");
        if (icon) {
            icon->setX(-15);
            group->insert(icon);
        }
        // The cast drops fractions, so 5.9 shows as "+5".
        auto text = vxlibrary::VXStyle::current()->newText(
            {.style = "basketLabelTime",
             .label = "+" + std::to_string(static_cast<long long>(seconds)),
             .x = 12});
        if (text) {
            text->setName("labelText");
            group->insert(text);
        }
        playSoundNamed("kSFXClockGet");
        return group;
    });
}

void Label::gameObject_callback(Step step, const Values& arguments) {
    GameObject::gameObject_callback(step, arguments);
    if (step == Step::Start) rise();
    if (step == Step::Stop) {
        // Removal may release the last outside reference, so this one keeps the label alive until
        // the callback returns.
        auto keep = shared_from_this();
        removeSelf();
    }
}

void Label::rise() {
    auto tweens = vxlibrary::VXTransitionImproved::shared();
    // The callbacks hold the label weakly, so a pending tween's callback does not keep it alive;
    // if it is gone, the chain just ends.
    std::weak_ptr<Label> weak = std::static_pointer_cast<Label>(shared_from_this());
    vxlibrary::TweenParams up;
    up.y = y() - 50;
    up.time = 280;
    up.transition = "outQuad";
    up.onComplete = [weak](const Value&) {
        auto label = weak.lock();
        if (!label) return;
        vxlibrary::TweenParams fade;
        fade.alpha = 0;
        fade.time = 80;
        fade.onComplete = [weak](const Value&) {
            if (auto done = weak.lock()) done->gameObject_stop();
        };
        label->startTransition(kLabelTransition,
                               vxlibrary::VXTransitionImproved::shared()->to(
                                   Value(std::shared_ptr<platform::Object>(label)), std::move(fade)));
    };
    startTransition(kLabelTransition, tweens->to(Value(shared_from_this()), std::move(up)));
}

}  // namespace Screens::ScreenMinigameBasketball
