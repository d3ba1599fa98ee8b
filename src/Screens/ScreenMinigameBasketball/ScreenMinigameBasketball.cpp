/*
 * Dresses the shared minigame scene as basketball through the hooks its base class offers. One
 * variant row, built on first use, goes to the base constructor and again to the HUD, so both work
 * from the same settings. createScene loads the sounds and then hands over to the base, while
 * buildGame and decorateBackdrop supply the parts that are particular to this game. registerScene
 * gives the registry a factory that keeps its own copy of the context for the scenes it makes.
 */
#include "Screens/ScreenMinigameBasketball/ScreenMinigameBasketball.hpp"

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameBasketball/BasketballSounds.hpp"
#include "Screens/ScreenMinigameBasketball/Game.hpp"
#include "Screens/ScreenMinigameBasketball/GameConfiguration.hpp"
#include "Screens/ScreenMinigameBasketball/GameConstants.hpp"
#include "Screens/ScreenMinigameBasketball/GameSheet.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/SceneManager.hpp"

namespace Screens::ScreenMinigameBasketball {

// The row is a function-local static: it is built on the first call and the returned reference
// stays valid until the program ends.
const MinigameVariant& basketballVariant() {
    using K = ExperienceRule::Kind;
    using C = CoinsRule::Kind;
    static const MinigameVariant row = timedArcadeRow(
        {"kMinigameBasketballHighscoreCategory", {1.6, Rounding::Down, C::SquareRoot}, {K::Coins, 0, 40}},
        "Basketzuu", "ScreenMinigameBasketball", "kMinigameBasketballSoundGroup",
        "kMinigameBasketballGameOverNotification", "kMinigameBasketballGameOverTimer", -60, false);
    return row;
}

ScreenMinigameBasketball::ScreenMinigameBasketball(::Game::ContextRef context)
    : MinigameScene(std::move(context), basketballVariant()) {}

void ScreenMinigameBasketball::createScene(const platform::TableRef& event) {
    (void)loadSoundTable(BasketballSounds::kTable);
    // The base runs after the sound table is loaded, so whatever it builds can already refer to
    // the sounds by key.
    MinigameScene::createScene(event);
}

MinigameScene::Built ScreenMinigameBasketball::buildGame() {
    return {Game::create(contextRef(), GameConfiguration::create()),
            TimedArcadeHud::create(contextRef(), GameConstants::names(), variant())};
}

void ScreenMinigameBasketball::decorateBackdrop(platform::display::Group& view) {
    const double cx = screen("centerX", 160), bottom = screen("screenBottom", 480);
    const double width = screen("screenWidth", 320);
    for (const char* frame : {"limit_area", "limit_area_mark"}) {
        auto image = gameImage(frame);
        if (!image) continue;
        image->setReferencePoint(platform::display::ReferencePoint::BottomCenter);
        // frame is a C string, so one side is made a std::string; comparing the two pointers would
        // compare addresses instead of text.
        if (frame == std::string("limit_area")) {
            const auto b = image->contentBounds();
            // Only the area is stretched, and only sideways: on a screen 320 wide a picture 160
            // wide gets the scale 2 by 1. Empty or zero-width bounds are passed over, which avoids
            // a division by zero.
            if (!b.empty && b.xMax > b.xMin) image->setScale(width / (b.xMax - b.xMin), 1);
        }
        image->setPosition(cx, bottom);
        view.insert(image);
    }
}

void ScreenMinigameBasketball::registerScene(platform::ModuleRegistry& registry,
                                             const ::Game::ContextRef& context) {
    platform::scenes::registerScene(
        registry, kSceneFile, [context] { return std::make_shared<ScreenMinigameBasketball>(context); });
}

}  // namespace Screens::ScreenMinigameBasketball
