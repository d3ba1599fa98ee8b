/*
 * Builds the screen from the minigame's record and passes the player on to the minigame or back
 * out. createScene reads the params once and keeps the file, options, title and music key in
 * fields that the later steps use. enterScene then starts the music and adds the back key
 * listener, and exitScene takes that listener away and halts the animations. Without a record or a
 * pet the screen still opens, with those parts left out.
 */
#include "Screens/ScreenPreGame/ScreenPreGame.hpp"

#include "Care/CharacterManager.hpp"
#include "Care/CharacterPet.hpp"
#include "Care/Services.hpp"
#include "Character/Character.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/MinigameRegistry.hpp"
#include "Screens/MinigamesBackground.hpp"
#include "Screens/MinigamesData.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Utils/Utils.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Stage.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens::ScreenPreGame {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::ReferencePoint;

namespace {

// Wraps a member function as a callback. It holds the scene weakly because the scene owns the
// buttons and they own their callbacks: a strong pointer would close a cycle and keep the scene
// alive.
platform::FunctionRef method(const std::weak_ptr<ScreenPreGame>& weak, void (ScreenPreGame::*m)()) {
    return platform::makeFunction([weak, m](const Values&) {
        if (auto s = weak.lock()) ((*s).*m)();
        return Value(true);
    });
}

// Moves the object so that the centre of its content bounds lies at (x, y).
void centreAt(const platform::display::DisplayObjectRef& o, double x, double y) {
    const auto b = o->contentBounds();
    // Empty bounds have no centre to measure, so the origin itself goes to the point.
    if (b.empty) return o->setPosition(x, y);
    // Shifts by the distance between the wanted and the present centre. An object at x 110 with
    // bounds from 100 to 140 has its centre at 120; for a target of 160 it moves to 110 + 160 -
    // 120 = 150.
    o->setPosition(o->x() + x - (b.xMin + b.xMax) / 2, o->y() + y - (b.yMin + b.yMax) / 2);
}

}  // namespace

void ScreenPreGame::createScene(const TableRef& event) {
    // With no params an empty table stands in, so the lookups below fall to their defaults.
    TableRef params = (*event)["params"].tableOr(Table::make());
    nextScreenFile_ = (*params)["nextScreenFile"].stringOr(
        Navigation::sceneFile(std::string(MinigameRegistry::kFallbackFileGlobal)));
    nextScreenOptions_ = (*params)["nextScreenOptions"].tableOr();
    // The record is null for a file the data does not know. The title is then empty, the tutorial
    // is left out and the music is kBGMMinigame.
    const Metadata* record = MinigamesData::load()->minigamesMetadata(nextScreenFile_);
    gameTitle_ = record ? record->gameTitle : "";
    bgm_ = record && !record->bgm.empty() ? record->bgm : "kBGMMinigame";

    auto style = context().style();
    const double cx = screen(context(), "centerX", 160), cy = screen(context(), "centerY", 240);
    const double top = screen(context(), "screenTop", 0), left = screen(context(), "screenLeft", 0),
                 right = screen(context(), "screenRight", 320);

    background_ = MinigamesBackground::create(false);
    view()->insert(background_);
    view()->insert(style->newHeader(
        Table::record({{"style", "hudTitleHeader"}, {"label", gameTitle_}, {"x", cx}, {"y", top + 20}})));
    auto box = style->newBox(
        Table::record({{"style", 2}, {"width", 312}, {"height", 278}, {"x", cx}, {"y", cy - 36}}));
    view()->insert(box);
    if (record) {
        auto tutorial = style->newImage({.name = record->tutorialImage,
                                         .imageSheet = record->tutorialImageSheet(),
                                         .sheetInfo = record->tutorialSheetInfo()});
        // The tutorial and PLAY! are children of the box, so their positions count from the box
        // and follow it when it moves.
        tutorial->setPosition(0, -34);
        box->insert(tutorial);
    }

    std::weak_ptr<ScreenPreGame> weak = std::static_pointer_cast<ScreenPreGame>(selfScene());
    close_ = style->newButton({.style = 6, .onRelease = method(weak, &ScreenPreGame::closeButtonEvent)});
    // Half the button's own size is added so that its edges, not its centre, keep the margin. A
    // button 40 wide on a 320 screen gets x 297 and ends at 317, 3 short of the edge.
    close_->setPosition(right - close_->width() / 2 - 3, top + close_->height() / 2 + 4);
    view()->insert(close_);
    back_ = style->newButton({.style = 13, .onRelease = method(weak, &ScreenPreGame::backButtonEvent)});
    back_->setPosition(left + back_->width() / 2 + 3, top + back_->height() / 2 + 4);
    view()->insert(back_);
    play_ = style->newButton({.id = "btPlay",
                              .style = 1,
                              .label = "PLAY!",
                              .x = 0,
                              .y = 96,
                              .onRelease = method(weak, &ScreenPreGame::playButtonEvent)});
    box->insert(play_);

    makeCharacter();
    // Kept in a field because exitScene must hand over the same function object that enterScene
    // added. The back key thus does exactly what the close button does.
    backKeyListener_ = method(weak, &ScreenPreGame::closeButtonEvent);
}

// A fresh copy of the current pet at its level, never saved; it runs its own idle animations.
void ScreenPreGame::makeCharacter() {
    auto app = context().care();
    auto manager = app ? app->characterManager() : nullptr;
    // Without a manager there is neither pet nor balloon, and character_ stays null, which
    // exitScene allows for.
    if (!manager) return;
    character_ = Character::Character::create(contextRef(),
                                              Care::CharacterPet::paramsFrom(manager->characterParams()));
    if (manager->levelManager()) character_->setLevel(manager->levelManager()->getLevel());
    // The scale comes before the measuring below, since the bounds must be those of the reduced
    // pet.
    character_->setScale(0.6, 0.6);
    view()->insert(character_);
    const auto size = character_->contentBounds();
    const double w = size.width(), h = size.height();
    // Leaves 12 units between the pet and the right and bottom edges. A pet 100 wide on a 320
    // screen has its centre at 320 - 50 - 12 = 258 and its right side at 308.
    const double petX = screen(context(), "screenRight", 320) - w / 2 - 12,
                 petY = screen(context(), "screenBottom", 480) - h / 2 - 12;
    centreAt(character_, petX, petY);

    const std::string folder = context().constant("minigamesResourcesFolder").stringOr("assets/Minigames/");
    const std::string path = context().constant("minigamesResourcesPath").stringOr("assets.Minigames.");
    auto style = context().style();
    balloon_ = style->newImage({.name = "ballon",
                                .imageSheet = folder + "Minigames-sheet.png",
                                .sheetInfo = path + "Minigames-sheet"});
    balloon_->setReferencePoint(ReferencePoint::BottomRight);
    // The balloon's bottom right corner lies 8 left of the pet's left side and 20 below its top.
    // With a pet of 100 by 120 centred at (258, 408) that is (200, 368).
    balloon_->setPosition(petX - w / 2 - 8, petY - h / 2 + 20);
    view()->insert(balloon_);
    // Measured only after the balloon is placed, so the text lands in the middle of it wherever
    // the pet's size has put it.
    const auto b = balloon_->contentBounds();
    auto text = style->newText({.style = 21,
                                .label = "LET'S PLAY!",
                                .width = 100,
                                .align = "center",
                                .x = (b.xMin + b.xMax) / 2,
                                .y = (b.yMin + b.yMax) / 2});
    view()->insert(text);
}

void ScreenPreGame::willEnterScene(const TableRef& event) {
    Scene::willEnterScene(event);
    // An advert asked for at the game over the player has just left must not cover the new round.
    if (auto ads = context().ads()) ads->ignorePendingInterstitial();
}

void ScreenPreGame::enterScene(const TableRef&) {
    // The controller blocked the stage's touches when it started the change to this screen.
    Utils::enableUI(context().stage().root());
    // bgm_ is the name of a constant; the sound key is its value. A nil value means no music is
    // started.
    music_ = context().constant(bgm_);
    if (auto audio = context().loaded<vxlibrary::VXAudio>(); audio && !music_.isNil())
        (void)audio->playSound(music_);
    if (auto keys = context().loaded<vxlibrary::VXBackKeyListeners>())
        keys->addBackKeyListener(backKeyListener_);
    logEvent(context(), "Navigation", Table::record({{"screenName", "ScreenPreGame"}}));
}

// Stops what would otherwise keep animating after the player has left. The music is not touched
// here, as the minigame carries it on.
void ScreenPreGame::exitScene(const TableRef&) {
    if (background_) background_->stop();
    if (character_) {
        character_->stopAllTimers();
        character_->cancelAllTransitions();
    }
    if (auto keys = context().loaded<vxlibrary::VXBackKeyListeners>())
        keys->removeBackKeyListener(backKeyListener_);
}

void ScreenPreGame::closeButtonEvent() {
    playSoundNamed("kSFXButton1");
    Utils::disableUI(view());
    returnToGameRoom(context());
}

// Same steps as the close button, but the way out is leaveMinigame instead of the game room.
void ScreenPreGame::backButtonEvent() {
    playSoundNamed("kSFXButton1");
    Utils::disableUI(view());
    leaveMinigame(context());
}

void ScreenPreGame::playButtonEvent() {
    playSoundNamed("kSFXButton1");
    Utils::disableUI(view());
    // Checked before the change of scene. On this path the player stays here and enterScene does
    // not run again, so the touches blocked above must be given back by hand.
    if (!context().modules().hasFactory(nextScreenFile_)) {
        // The minigames of a later wave have their records but no scene yet.
        context().popups().showAlert(gameTitle_, gameTitle_ + " is not built yet.", {}, nullptr);
        Utils::enableUI(view());
        return;
    }
    context().scenes().gotoScene(nextScreenFile_, nextScreenOptions_);
}

void registerScene(platform::ModuleRegistry& registry, const ::Game::ContextRef& context) {
    platform::scenes::registerScene(registry, "Screens.ScreenPreGame.ScreenPreGame",
                                    [context] { return std::make_shared<ScreenPreGame>(context); });
}

}  // namespace Screens::ScreenPreGame
