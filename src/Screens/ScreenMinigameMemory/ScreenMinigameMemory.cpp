/*
 * Puts the card game on the minigame frame: memoryVariant supplies the frame's settings, buildGame
 * supplies the game, and createScene lays the bar, the pause button and the game's score display
 * over the frame's view. registerScene hands over a factory that loads the sounds and readies the
 * high scores before it makes the scene. createScene publishes the game as a global and exitScene
 * clears it again, so the two belong together.
 */
#include "Screens/ScreenMinigameMemory/ScreenMinigameMemory.hpp"

#include "Game/Context.hpp"
#include "Screens/MinigameSoundLoader.hpp"
#include "Screens/ScreenMinigameMemory/MemoryCardGame.hpp"
#include "Screens/ScreenMinigameMemory/MemoryCardGameConfiguration.hpp"
#include "Screens/ScreenMinigameMemory/MemorySounds.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenMinigameMemory {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

// The row is made on the first call and kept in a static, so the reference stays valid after the
// call returns.
const MinigameVariant& memoryVariant() {
    using K = ExperienceRule::Kind;
    static const MinigameVariant row =
        minigameRow({"kHighScoreCategoryMinigameMemory", {2, Rounding::HalfUp}, {K::Fixed, 20}}, "Memory",
                    "ScreenMinigameMemory", "kMinigameMemorySoundGroup", Backdrop::WithFloor,
                    Restart::InPlace, 500, Ending::Finish, false);
    return row;
}

ScreenMinigameMemory::ScreenMinigameMemory(::Game::ContextRef context)
    : MinigameScene(std::move(context), memoryVariant()) {}

std::shared_ptr<MemoryCardGame> ScreenMinigameMemory::memoryGame() const {
    // The cast is unchecked and rests on buildGame making nothing but a MemoryCardGame; a
    // different game there needs a change here.
    return std::static_pointer_cast<MemoryCardGame>(game());
}

MinigameScene::Built ScreenMinigameMemory::buildGame() {
    auto configuration = MemoryCardGameConfiguration::create(Table::make());
    return {MemoryCardGame::create(contextRef(), configuration), nullptr};
}

void ScreenMinigameMemory::createScene(const TableRef& event) {
    // The frame's part has to come first, since the code below inserts into view() and asks
    // memoryGame() for its score display.
    MinigameScene::createScene(event);
    auto style = context().style();
    const double top = context().constant("screenTop").numberOr(0),
                 left = context().constant("screenLeft").numberOr(0);
    // The bar is placed at the top and then shifted by how far its pieces overshoot. With top at 0
    // and bounds starting at -12, the new y is 0 + 0 + 12 = 12, which brings the upper edge to 0.
    topBar_ = style->newBorder({.style = 10,
                                .width = context().constant("screenWidth").numberOr(320),
                                .height = 0,
                                .x = context().constant("centerX").numberOr(160),
                                .y = top});
    // Its pieces (the turned-over edge among them) reach above the origin: the top edge goes to
    // the screen's top.
    topBar_->setY(topBar_->y() + top - topBar_->contentBounds().yMin);
    topBar_->setName("topBar");
    view()->insert(topBar_);
    pauseButton_ = style->newButton(
        {.id = "pauseButton", .style = 16, .onRelease = platform::makeFunction([](const Values&) {
                                               playSoundNamed("kSFXButton1");
                                               post(kPauseNotification);
                                               return Value(true);
                                           })});
    // Half the button's size is added so that its edges can be set: for a centred button 40 wide
    // with left at 0, x is 26 and the left edge lies 6 in from the screen's, while the upper edge
    // lies 2 above the top.
    pauseButton_->setPosition(left + pauseButton_->width() / 2 + 6, top + pauseButton_->height() / 2 - 2);
    view()->insert(pauseButton_);
    auto game = memoryGame();
    view()->insert(game->scoreHolder());
    view()->insert(game->scoreText());
    vxlibrary::publish("game", Value(game));
}

// Clears the global only while it still holds this scene's game, so a game published by another
// scene in the meantime stays in place.
void ScreenMinigameMemory::exitScene(const TableRef& event) {
    MinigameScene::exitScene(event);
    // The global goes with the scene, so the ended game does not outlive it.
    if (context().constant("game").asObject() == game()) vxlibrary::publish("game", Value());
}

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    // The factory keeps its own copy of the context reference, because it runs on a later load and
    // not during this call.
    platform::scenes::registerScene(registry, kSceneFile, [context] {
        (void)loadSoundTable(MemorySounds::kTable);
        if (auto scores = context->loaded<vxlibrary::VXHighScoresManager>()) scores->init();
        vxlibrary::publish("kGameModeTimeAttack", "kGameModeTimeAttack");
        return std::make_shared<ScreenMinigameMemory>(context);
    });
}

}  // namespace Screens::ScreenMinigameMemory
