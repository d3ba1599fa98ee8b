/*
 * Plugs this game into the shared minigame scene, which takes a variant row at construction and
 * gets its game and HUD from buildGame. The factory handed over in registerScene runs loadModule
 * before it makes the scene, so constants and sounds are in place when the game is built. Entering
 * and leaving wrap the base scene's own steps with the multi-touch switch.
 */
#include "Screens/ScreenMinigameJump/ScreenMinigameJump.hpp"

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameJump/Game.hpp"
#include "Screens/ScreenMinigameJump/GameConfiguration.hpp"
#include "Screens/ScreenMinigameJump/Hud.hpp"
#include "Screens/ScreenMinigameJump/JumpConstants.hpp"
#include "Screens/ScreenMinigameJump/JumpSounds.hpp"
#include "Screens/ScreenMinigameJump/SpritePlatform.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "platform/scenes/SceneManager.hpp"

namespace Screens::ScreenMinigameJump {

const MinigameVariant& jumpVariant() {
    using K = ExperienceRule::Kind;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const MinigameVariant row = minigameRow(
        {"kHighScoreCategoryMinigameJump", {500, Rounding::Down}, {K::ScoreSquared, 10000000, 40}}, "Jumping",
        "ScreenMinigameJump", "kMinigameJumpSoundGroup", Backdrop::None, Restart::PreGame, 1900,
        Ending::Teardown, false);
    return row;
}

ScreenMinigameJump::ScreenMinigameJump(::Game::ContextRef context)
    : MinigameScene(std::move(context), jumpVariant()) {}

ScreenMinigameJump::ScreenMinigameJump(::Game::ContextRef context, Screens::MinigameVariant variant)
    : MinigameScene(std::move(context), std::move(variant)) {}

Screens::MinigameScene::Built ScreenMinigameJump::buildGame() {
    // Game and HUD get the same table, so both work from one record.
    platform::TableRef configuration = GameConfiguration::create();
    // Draws again for this scene; without it currentFoodSet would keep handing out the set drawn
    // for an earlier one.
    SpritePlatform::loadFoodSet();
    auto game = Game::create(contextRef(), configuration);
    auto hud = Hud::create(configuration);
    return {game, hud};
}

void ScreenMinigameJump::enterScene(const platform::TableRef& event) {
    context().input().setMultitouch(true);
    MinigameScene::enterScene(event);
}

void ScreenMinigameJump::exitScene(const platform::TableRef& event) {
    // The switch belongs to the context's input, not to the scene, so it has to be turned back
    // here or it would outlast the scene.
    context().input().setMultitouch(false);
    MinigameScene::exitScene(event);
}

// Null when the frame's game is missing or of another type; jumpHud answers the same way.
std::shared_ptr<Game> ScreenMinigameJump::jumpGame() const {
    return std::dynamic_pointer_cast<Game>(game());
}

std::shared_ptr<Hud> ScreenMinigameJump::jumpHud() const {
    return std::dynamic_pointer_cast<Hud>(hud());
}

void loadModule() {
    publishConstants();
    (void)loadSoundTable(JumpSounds::kTable);
}

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, kSceneFile, [context] {
        loadModule();
        return std::make_shared<ScreenMinigameJump>(context);
    });
}

}  // namespace Screens::ScreenMinigameJump
