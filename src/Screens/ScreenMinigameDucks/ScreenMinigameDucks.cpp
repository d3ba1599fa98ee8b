/*
 * Sets up the minigame's scene on top of the shared frame. createScene publishes the score
 * notification's name and the sounds, then hands over to the frame. buildGame lays down the floor
 * and its border and returns the game and HUD, which receive the same configuration table. The
 * typed accessors cast the frame's general pointers back to this minigame's classes.
 */
#include "Screens/ScreenMinigameDucks/ScreenMinigameDucks.hpp"

#include <cmath>

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameDucks/DucksSounds.hpp"
#include "Screens/ScreenMinigameDucks/Game.hpp"
#include "Screens/ScreenMinigameDucks/GameConfiguration.hpp"
#include "Screens/ScreenMinigameDucks/Hud.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenMinigameDucks {

using platform::Table;
using platform::TableRef;
using platform::Value;

const MinigameVariant& ducksVariant() {
    using K = ExperienceRule::Kind;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const MinigameVariant row =
        minigameRow({"kHighScoreCategoryMinigameDucks", {400, Rounding::HalfUp}, {K::Fixed, 40}}, "Bowling",
                    "ScreenMinigameDucks", "kMinigameDucksSoundGroup", Backdrop::Own, Restart::InPlace, 300,
                    Ending::Finish, true);
    return row;
}

namespace {

constexpr double kIceTile = 132;
constexpr double kHudBar = 52;

}  // namespace

ScreenMinigameDucks::ScreenMinigameDucks(::Game::ContextRef context)
    : MinigameScene(std::move(context), ducksVariant()) {}

void ScreenMinigameDucks::createScene(const TableRef& event) {
    // What the scene module sets when it loads, before the frame loads the sound group.
    vxlibrary::publish(kScoreChangedNotification, kScoreChangedNotification);
    (void)loadSoundTable(DucksSounds::kTable);
    // Comes last because the frame's own creation step relies on the names published above.
    MinigameScene::createScene(event);
}

MinigameScene::Built ScreenMinigameDucks::buildGame() {
    auto style = context().style();
    const double sw = screen(context(), "screenWidth", 320), sh = screen(context(), "screenHeight", 480);
    const double cx = screen(context(), "centerX", 160), cy = screen(context(), "centerY", 240);
    const std::string folder = context().constant("generalResourcesFolder").stringOr("assets/General/");
    const std::string path = context().constant("generalResourcesPath").stringOr("assets.General.");
    // Whole tiles only: the block is as many tiles as cover the screen, centred on it.
    const double across = std::ceil(sw / kIceTile), down = std::ceil(sh / kIceTile);
    // A 320 by 480 screen needs ceil(2.42) = 3 by ceil(3.64) = 4 tiles, a block of 396 by 528 that
    // overhangs by 38 at each side and 24 at top and bottom.
    iceFloor_ = style->newTiledImage(
        Table::record({{"image", Table::record({{"name", "minigame_ice_back"},
                                                {"imageSheet", folder + "Tiles-sheet.png"},
                                                {"sheetInfo", path + "Tiles-sheet"}})},
                       {"width", across * kIceTile},
                       {"height", down * kIceTile}}));
    // Without an image the scene goes on with no floor; the border below is treated alike.
    if (iceFloor_) {
        iceFloor_->setName("iceFloor");
        iceFloor_->setPosition(cx, cy);
        view()->insert(iceFloor_);
    }
    // Moving the centre down by half the bar keeps the lower edge on the screen's edge: for a
    // height of 480 the frame is 428 high, centred at 266, and spans 52 to 480.
    iceFrame_ =
        style->newBorder({.style = 8, .width = sw, .height = sh - kHudBar, .x = cx, .y = cy + kHudBar / 2});
    if (iceFrame_) {
        iceFrame_->setName("iceFrame");
        view()->insert(iceFrame_);
    }
    auto configuration = GameConfiguration::newConfiguration(Table::make());
    return {Game::create(contextRef(), configuration), Hud::create(configuration)};
}

// Null when the frame holds no game or one of another class; ducksHud follows the same rule.
std::shared_ptr<Game> ScreenMinigameDucks::ducksGame() const {
    return std::dynamic_pointer_cast<Game>(game());
}

std::shared_ptr<Hud> ScreenMinigameDucks::ducksHud() const {
    return std::dynamic_pointer_cast<Hud>(hud());
}

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    // The factory keeps its own copy of the context reference and makes a new scene at each call.
    platform::scenes::registerScene(registry, ScreenMinigameDucks::kSceneFile,
                                    [context] { return std::make_shared<ScreenMinigameDucks>(context); });
}

}  // namespace Screens::ScreenMinigameDucks
