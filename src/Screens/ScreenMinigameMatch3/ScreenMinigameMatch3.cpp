/*
 * Defines the Matching scene and puts it in the module registry. Registration only stores a
 * factory; when that factory runs it publishes the shared globals, loads the sound table and then
 * makes the scene. The scene's hooks add to those of MinigameScene: creation puts a banner group
 * over the view and hands it to the game, entering starts the game, and leaving undoes the
 * multitouch switch. Game and HUD are built from one configuration table.
 */
#include "Screens/ScreenMinigameMatch3/ScreenMinigameMatch3.hpp"

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameMatch3/Match3Names.hpp"
#include "Screens/ScreenMinigameMatch3/Match3Sounds.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXSettingsFile.hpp"

namespace Screens::ScreenMinigameMatch3 {

using platform::Table;
using platform::Value;

// The row is built on the first call and lives until the program ends, so the reference handed to
// MinigameScene's constructor stays valid.
const MinigameVariant& match3Variant() {
    using K = ExperienceRule::Kind;
    static const MinigameVariant row =
        minigameRow({"kHighScoreCategoryMinigameMatch3", {1000, Rounding::Down}, {K::Fixed, 40}}, "Matching",
                    "ScreenMinigameMatch3", "kMinigameMatch3SoundGroup", Backdrop::WithFloor,
                    Restart::PreGame, 500, Ending::Finish, true);
    return row;
}

void publishMatch3Globals() {
    // One name stands for the whole set. A second call must publish nothing, since a new kEmpty
    // table would no longer be identical to the one already in use.
    if (vxlibrary::hasGlobal(kGridEvent)) return;
    auto types = Table::make();
    for (const char* t : kBlockTypes) {
        vxlibrary::publish(t, t);
        types->append(Value(t));
    }
    for (const char* t : kLiberatorTypes) vxlibrary::publish(t, t);
    vxlibrary::publish(kBlockTypeCat, kBlockTypeCat);
    vxlibrary::publish("kBlockTypes", types);
    // Compared by identity; the board's cells hold no figure for it.
    vxlibrary::publish("kEmpty", Table::make());
    for (const char* n :
         {kGridEvent, "kScoreChangedNotification", kSpellCastChangedNotification, kBonusTimeNotification,
          kSpellCastUsedNotification, kSpellCastMissNotification, kSpellCastButtonNotification,
          kSpellCastNotUsedNotification, kRemoveFocusNotification, kLevelChangedNotification, kBuffType1,
          kBuffType2, kBuffType3})
        vxlibrary::publish(n, n);
    vxlibrary::publish("kSpellCastBlocksMissPenalty", kSpellCastBlocksMissPenalty);
}

ScreenMinigameMatch3::ScreenMinigameMatch3(::Game::ContextRef context)
    : MinigameScene(std::move(context), match3Variant()) {}

MinigameScene::Built ScreenMinigameMatch3::buildGame() {
    Value mode;
    // Without settings the mode stays an empty Value, and the configuration is created from that.
    if (auto settings = context().settings()) mode = settings->read("currentMode");
    auto configuration = GameConfiguration::create(Table::record({{"gameMode", mode}}));
    auto game = GameRush::create(contextRef(), configuration);
    auto hud = Hud::create(contextRef(), configuration);
    return {game, hud};
}

void ScreenMinigameMatch3::createScene(const platform::TableRef& event) {
    MinigameScene::createScene(event);
    // Above the HUD: the game's shuffle and extra-time banners show here.
    frontmostGroup_ = platform::display::Group::create();
    view()->insert(frontmostGroup_);
    if (auto g = gameRush()) g->setFrontmostGroup(frontmostGroup_);
}

void ScreenMinigameMatch3::enterScene(const platform::TableRef& event) {
    // The game is initialised and listening before the base scene's own enter step runs.
    if (auto g = gameRush()) {
        g->init();
        g->addEventListeners();
    }
    context().input().setMultitouch(true);
    MinigameScene::enterScene(event);
}

void ScreenMinigameMatch3::exitScene(const platform::TableRef& event) {
    context().input().setMultitouch(false);
    // Ends a round still running (EXIT, RESTART): its score is stored and its coins paid.
    MinigameScene::exitScene(event);
}

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    // The lambda copies the context reference, so the factory can still use it after this function
    // has returned.
    platform::scenes::registerScene(registry, kSceneFile, [context] {
        publishMatch3Globals();
        (void)loadSoundTable(Match3Sounds::kTable);
        return std::make_shared<ScreenMinigameMatch3>(context);
    });
}

}  // namespace Screens::ScreenMinigameMatch3
