/*
 * Sets up the sorting minigame on the shared scene: the variant row goes to the base class at
 * construction, createScene() publishes the score notification and loads the sounds, and
 * buildGame() puts the backdrop in the view before making the game and the HUD. After an overlay,
 * control either goes to the base class, for the pause screen, or just restores the back key.
 */
#include "Screens/ScreenMinigameSort/ScreenMinigameSort.hpp"

#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameSort/SortGame.hpp"
#include "Screens/ScreenMinigameSort/SortGameConfiguration.hpp"
#include "Screens/ScreenMinigameSort/SortHud.hpp"
#include "Screens/ScreenMinigameSort/SortSounds.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"

namespace Screens::ScreenMinigameSort {

using platform::Table;
using platform::TableRef;
using platform::Value;

const MinigameVariant& sortVariant() {
    using K = ExperienceRule::Kind;
    // Built on the first call and kept for the life of the program, so the reference returned
    // stays valid.
    static const MinigameVariant row =
        minigameRow({"kHighScoreCategoryMinigameSort", {2, Rounding::HalfUp}, {K::Fixed, 40}}, "Sorting",
                    "ScreenMinigameSort", "kMinigameSortSoundGroup", Backdrop::Own, Restart::InPlace, 500,
                    Ending::StopChronometer, false);
    return row;
}

ScreenMinigameSort::ScreenMinigameSort(::Game::ContextRef context)
    : MinigameScene(std::move(context), sortVariant()) {}

void ScreenMinigameSort::createScene(const TableRef& event) {
    // What the scene module sets when it loads, before the frame loads the sound group.
    vxlibrary::publish(kScoreChangedNotification, kScoreChangedNotification);
    (void)loadSoundTable(SortSounds::kTable);
    MinigameScene::createScene(event);
}

MinigameScene::Built ScreenMinigameSort::buildGame() {
    // The numbers are fallbacks for missing screen values: a 320 by 480 area centred on 160, 240.
    background_ = context().style()->newBox(Table::record({{"style", 3},
                                                           {"width", screen(context(), "screenWidth", 320)},
                                                           {"height", screen(context(), "screenHeight", 480)},
                                                           {"x", screen(context(), "centerX", 160)},
                                                           {"y", screen(context(), "centerY", 240)}}));
    // If no box is made, the scene goes on without a backdrop.
    if (background_) {
        background_->setName("background");
        view()->insert(background_);
    }
    // The game and the HUD are given the same configuration object, so both work from one set of
    // values.
    auto configuration = SortGameConfiguration::newConfiguration(Table::make());
    return {SortGame::create(contextRef(), configuration), SortHud::create(configuration)};
}

void ScreenMinigameSort::overlayEnded(const TableRef& event) {
    if ((*event)["sceneName"].stringOr("") == Navigation::sceneFile("pauseScreen")) {
        MinigameScene::overlayEnded(event);
        return;
    }
    // Whatever the overlay was, the back key pauses again.
    auto keys = context().loaded<vxlibrary::VXBackKeyListeners>();
    // Comparing first avoids adding this scene's listener when it is already the current one. If
    // the key module is not loaded, nothing is done.
    if (keys && keys->backKeyListener() != backKeyListener()) addBackKeyListener();
}

// Null until a game of this type exists, so callers check before use; sortHud() works the same
// way.
std::shared_ptr<SortGame> ScreenMinigameSort::sortGame() const {
    return std::dynamic_pointer_cast<SortGame>(game());
}

std::shared_ptr<SortHud> ScreenMinigameSort::sortHud() const {
    return std::dynamic_pointer_cast<SortHud>(hud());
}

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    // The lambda keeps its own copy of the context reference, because scenes are made from it
    // later than this call.
    platform::scenes::registerScene(registry, ScreenMinigameSort::kSceneFile,
                                    [context] { return std::make_shared<ScreenMinigameSort>(context); });
}

}  // namespace Screens::ScreenMinigameSort
