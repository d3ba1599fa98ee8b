/*
 * Draws the aiming line and times the reload. rotateShooter stores the angle in the cannon group
 * and has newTrace replace the old dots with a new group placed at the cannon; animationReload
 * runs independently of both on a named timer.
 */
#include "Screens/ScreenMinigameBubble/Shooter.hpp"

#include <cmath>
#include <numbers>

#include "platform/Value.hpp"
#include "platform/display/Circle.hpp"
#include "platform/display/SheetModule.hpp"
#include "vxlibrary/Globals.hpp"

namespace Screens::ScreenMinigameBubble {

using platform::Value;

std::shared_ptr<Shooter> Shooter::create() {
    auto shooter = std::make_shared<Shooter>();
    shooter->setName("shooter");
    shooter->insert(platform::display::Group::create());
    shooter->cannon_ = platform::display::Group::create();
    shooter->cannon_->setName("cannon");
    shooter->cannon_->setPosition(2, -10);
    shooter->insert(shooter->cannon_);
    // The shared minigame sheet is loaded with the shooter, though nothing of it is drawn.
    (void)platform::display::loadSheetModule(
        vxlibrary::global("minigamesResourcesPath").stringOr("assets.Minigames.") + "Minigames-sheet");
    return shooter;
}

void Shooter::rotateShooter(double angle, const std::optional<std::vector<double>>& colour) {
    cannon_->setRotation(angle);
    newTrace(angle, colour);
}

void Shooter::newTrace(double angle, const std::optional<std::vector<double>>& colour) {
    if (traceGroup_) traceGroup_->removeSelf();
    traceGroup_ = platform::display::Group::create();
    traceGroup_->setName("trace");
    const double rad = angle * std::numbers::pi / 180;
    const double s = std::sin(rad), c = std::cos(rad);
    double a = -50, b = -50, sa = -17, sb = -17;
    // a drives the height and b the sideways offset, so a reflection turns b alone and the line
    // keeps climbing. At 60 degrees dot 8 has b = -169 and x = 146; dot 9 would have b = -186 and
    // x = 161, past 150, so b becomes -152 and x 132, and dot 10 follows at 117.
    for (int i = 1; i <= traceLenght; ++i) {
        double x = -s * b;
        if (x < -135 || x > 150) {
            // The dot lands one step back on the inner side, and the following dots run the other way.
            sb = -sb;
            b += 2 * sb;
            x = -s * b;
        }
        // Dot 1 has radius 5 and full alpha, dot 20 radius 0.25 and alpha 0.05. A 21st dot would
        // reach zero, so a longer trace needs a smaller step.
        const double fade = 0.05 * (i - 1);
        auto dot = platform::display::Circle::create(x, c * a, 5 * (1 - fade));
        dot->setAlpha(1 - fade);
        if (colour && colour->size() >= 3) dot->setFillColor((*colour)[0], (*colour)[1], (*colour)[2]);
        traceGroup_->insert(dot);
        a += sa;
        b += sb;
    }
    traceGroup_->setPosition(cannon_->x(), cannon_->y());
    insert(0, traceGroup_);
}

void Shooter::animationReload(std::function<void()> onDone) {
    startTimer(Value(kReloadTimer), kReloadTime, [onDone = std::move(onDone)](const vxlibrary::TimerEvent&) {
        if (onDone) onDone();
    });
}

}  // namespace Screens::ScreenMinigameBubble
