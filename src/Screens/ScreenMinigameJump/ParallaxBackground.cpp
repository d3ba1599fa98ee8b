/*
 * Builds a group of two rectangles, the second inserted in front of the first, and moves both
 * together while the front one's opacity follows the vertical position.
 */
#include "Screens/ScreenMinigameJump/ParallaxBackground.hpp"

#include <algorithm>

#include "vxlibrary/Globals.hpp"

namespace Screens::ScreenMinigameJump {

std::shared_ptr<ParallaxBackground> ParallaxBackground::create(const platform::TableRef&) {
    auto g = std::make_shared<ParallaxBackground>(Private{});
    auto n = [](const char* name, double fallback) { return vxlibrary::global(name).numberOr(fallback); };
    g->white_ = platform::display::Rect::create(n("screenLeft", 0), n("screenTop", 0), n("screenWidth", 320),
                                                n("screenHeight", 480));
    g->white_->setFillColor(0, 127, 255, 255);
    g->insert(g->white_);
    g->colored_ = platform::display::Rect::create(0, 0, 100, 100);
    g->colored_->setFillColor(255, 127, 0, 255);
    g->insert(g->colored_);
    return g;
}

void ParallaxBackground::move(double x, double y) {
    white_->setPosition(x, y);
    colored_->setPosition(x, y);
    // At y 5000 the alpha is 0.25; from 20000 up it stays 1, and a negative y gives 0.
    colored_->setAlpha(std::clamp(y / 20000, 0.0, 1.0));
}

std::shared_ptr<platform::display::Rect> ParallaxBackground::newPlaceholderItem() {
    auto r = platform::display::Rect::create(0, 0, 200, 200);
    // The alpha runs from 0 to 255 like the colours, so 127.5 is exactly half.
    r->setFillColor(127, 127, 127, 127.5);
    return r;
}

}  // namespace Screens::ScreenMinigameJump
