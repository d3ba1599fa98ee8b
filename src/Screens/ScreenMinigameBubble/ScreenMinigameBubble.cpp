/*
 * Connects Bubble Pop's game and HUD to the shared minigame scene. The constructor gives the frame
 * the variant row, createScene prepares names and sounds before handing over to the frame, and
 * buildGame returns the pair the frame then holds. One configuration table is shared by game and
 * HUD, and clearGame cuts its link to the game.
 */
#include "Screens/ScreenMinigameBubble/ScreenMinigameBubble.hpp"

#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameBubble/BubbleConstants.hpp"
#include "Screens/ScreenMinigameBubble/BubbleSounds.hpp"
#include "Screens/ScreenMinigameBubble/Game.hpp"
#include "Screens/ScreenMinigameBubble/GameConfiguration.hpp"
#include "Screens/ScreenMinigameBubble/Grid.hpp"
#include "Screens/ScreenMinigameBubble/Hud.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/scenes/SceneManager.hpp"

namespace Screens::ScreenMinigameBubble {

using platform::Table;
using platform::TableRef;
using platform::Value;

const MinigameVariant& bubbleVariant() {
    using K = ExperienceRule::Kind;
    // Built at the first call and kept for the life of the program, so the reference handed out
    // stays valid for the scenes constructed with it.
    static const MinigameVariant row =
        minigameRow({"kHighScoreCategoryMinigameBubble", {125, Rounding::HalfUp}, {K::Fixed, 40}},
                    "Bubble Pop", "ScreenMinigameBubble", "kMinigameBubbleSoundGroup", Backdrop::WithFloor,
                    Restart::PreGame, 500, Ending::Finish, true);
    return row;
}

ScreenMinigameBubble::ScreenMinigameBubble(::Game::ContextRef context)
    : MinigameScene(std::move(context), bubbleVariant()) {}

void ScreenMinigameBubble::createScene(const TableRef& event) {
    // What the scene module sets when it loads, before the other modules of the folder and before the
    // frame loads the sound group.
    publishVocabulary();
    (void)loadSoundTable(BubbleSounds::kTable);
    MinigameScene::createScene(event);
}

MinigameScene::Built ScreenMinigameBubble::buildGame() {
    configuration_ = GameConfiguration::newConfiguration(Table::make());
    auto game = Game::create(contextRef(), configuration_);
    // The scene holds this table, so from here on it also keeps the game alive through the entry,
    // until clearGame sets the entry to nil.
    configuration_->set("game", Value(std::static_pointer_cast<platform::Object>(game)));
    auto hud = Hud::create(configuration_);
    return {game, hud};
}

void ScreenMinigameBubble::clearGame() {
    // The game is null before buildGame has run, and it may have no grid, so both are tested
    // before clearing.
    if (auto g = bubbleGame(); g && g->grid()) g->grid()->clear();
    // The shared record must not keep the game of a purged scene alive.
    if (configuration_) configuration_->set("game", Value());
}

std::shared_ptr<Game> ScreenMinigameBubble::bubbleGame() const {
    // Gives null both when the frame holds no game and when what it holds is of another class.
    return std::dynamic_pointer_cast<Game>(game());
}

std::shared_ptr<Hud> ScreenMinigameBubble::bubbleHud() const {
    return std::dynamic_pointer_cast<Hud>(hud());
}

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, ScreenMinigameBubble::kSceneFile,
                                    [context] { return std::make_shared<ScreenMinigameBubble>(context); });
}

}  // namespace Screens::ScreenMinigameBubble
