/*
 * Ties the hop game to the shared minigame scene. The constructor hands the base scene this game's
 * variant row, and buildGame() supplies the game and its HUD. registerScene() stores a factory
 * that loads the module's globals and sounds before it makes the scene.
 */
#include "Screens/ScreenMinigameJump2/ScreenMinigameJump2.hpp"

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameJump/JumpConstants.hpp"
#include "Screens/ScreenMinigameJump/JumpSounds.hpp"
#include "Screens/ScreenMinigameJump2/Game.hpp"
#include "Screens/ScreenMinigameJump2/GameConfiguration.hpp"
#include "Screens/ScreenMinigameJump2/Hud.hpp"
#include "Screens/ScreenMinigameJump2/PlatformKinds.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"

namespace Screens::ScreenMinigameJump2 {

const MinigameVariant& hopVariant() {
    using K = ExperienceRule::Kind;
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const MinigameVariant row =
        minigameRow({"kHighScoreCategoryMinigameJump2", {312.5, Rounding::Down}, {K::Coins, 0, 40}},
                    "Zuu Hop", "ScreenMinigameJump2", "kMinigameJumpSoundGroup", Backdrop::None,
                    Restart::PreGame, 1900, Ending::Teardown, false);
    return row;
}

ScreenMinigameJump2::ScreenMinigameJump2(::Game::ContextRef context)
    : ScreenMinigameJump(std::move(context), hopVariant()) {}

Screens::MinigameScene::Built ScreenMinigameJump2::buildGame() {
    // Game and HUD receive the same configuration table, not one each.
    platform::TableRef configuration = GameConfiguration::create();
    auto game = Game::create(contextRef(), configuration);
    auto hud = Hud::create(configuration);
    return {game, hud};
}

std::shared_ptr<Game> ScreenMinigameJump2::hopGame() const {
    // Null when the current game is absent or of another type, so callers must check it.
    return std::dynamic_pointer_cast<Game>(game());
}

void loadModule() {
    ScreenMinigameJump::publishConstants();
    for (const char* name : {kPlatformTypeNormal, kPlatformTypeBounce, kPlatformTypeBreak, kPlatformTypeMove,
                             kPlatformTypeRandom})
        vxlibrary::publish(name, name);
    (void)loadSoundTable(ScreenMinigameJump::JumpSounds::kTable);
}

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    // The lambda keeps its own copy of the context, since it runs after this call has returned.
    platform::scenes::registerScene(registry, kSceneFile, [context] {
        loadModule();
        return std::make_shared<ScreenMinigameJump2>(context);
    });
}

}  // namespace Screens::ScreenMinigameJump2
