/*
 * Holds the helpers the activities share: pet input that is skipped without a pet, metrics with a
 * fallback, and the touch rectangle.
 */
#include "Screens/ScreenRoom1/Activity.hpp"

#include "platform/display/Rect.hpp"

namespace Screens::ScreenRoom1 {

void Activity::input(const char* name, const platform::Value& params) {
    if (character_) character_->transitionWithInput(name, params);
}

double Activity::screen(const char* name, double fallback) const {
    return context().constant(name).numberOr(fallback);
}

platform::display::DisplayObjectRef Activity::newTouchArea() const {
    auto area = platform::display::Rect::create(screen("screenLeft", 0), screen("screenTop", 0),
                                                screen("screenWidth", 320), screen("screenHeight", 480));
    // Alpha 0 hides it; the hit-testable flag keeps it receiving touches all the same.
    area->setAlpha(0);
    area->setHitTestable(true);
    return area;
}

}  // namespace Screens::ScreenRoom1
