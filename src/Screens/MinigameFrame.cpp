/*
 * Hosts a minigame round as a scene, from building the backdrop, game and HUD to leaving for the
 * next screen. createScene builds the parts, enterScene starts them and registers the notification
 * handlers, and exitScene takes everything down in a fixed order. In between, the handlers turn
 * notifications into the pause overlay or a scene change; pausing takes the back key and system
 * listeners away and overlayEnded puts them back. A variant row steers the differences between
 * games. The free functions play sounds, post notifications, settle a round and choose where the
 * player lands afterwards.
 */
#include "Screens/MinigameFrame.hpp"

#include <algorithm>
#include <cmath>

#include "Care/CharacterManager.hpp"
#include "Care/Services.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigameRegistry.hpp"
#include "Screens/MinigamesBackground.hpp"
#include "Screens/TimedArcadeFrame.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"

namespace Screens {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

// ---- small shared services

void playSoundNamed(const std::string& global) {
    // The argument is the name of a global that holds the sound's key, not the key itself. Without
    // audio or with an unset global it stays silent.
    auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>();
    const Value key = vxlibrary::global(global);
    if (audio && !key.isNil()) (void)audio->playSound(key);
}

void post(const std::string& notification, const Values& values) {
    (void)vxlibrary::VXNotification::shared()->notify(notification, values);
}

// An unset global falls back to its own name, so "kStatusTired" without a value gives
// "kStatusTired".
std::string constantNamed(const std::string& global) {
    return vxlibrary::global(global).stringOr(global);
}

// Takes audio and key from the given context instead of the globals, with the same silence when
// either is missing.
void playSoundNamed(const ::Game::Context& context, const std::string& global) {
    auto audio = context.loaded<vxlibrary::VXAudio>();
    const Value key = context.constant(global);
    if (audio && !key.isNil()) (void)audio->playSound(key);
}

void post(const ::Game::Context& context, const std::string& notification, const Values& values) {
    (void)context.notifications()->notify(notification, values);
}

std::string constantNamed(const ::Game::Context& context, const std::string& global) {
    return context.constant(global).stringOr(global);
}

// ---- the ways back

namespace {

// Asks for the room by a navigation notification instead of changing the scene directly. Null
// params leave the "params" key out altogether.
void goToRoom(const ::Game::Context& context, const TableRef& params) {
    auto options = Table::record({{"time", 400}, {"effect", "crossFade"}});
    if (params) options->set("params", params);
    post(context, Navigation::kNavigationNotification,
         {Value(Table::record({{"phase", "goToScene"},
                               {"screenFile", Navigation::sceneFile("screenRoom1")},
                               {"options", options}}))});
}

// The room calls it with its view once entered; the room itself is the scene on show.
platform::FunctionRef openListCallback(const ::Game::Context& context) {
    // Keeps only the address of the context, which therefore has to outlive the callback.
    return platform::makeFunction([context = &context](const Values& args) {
        auto host = !args.empty() && args[0].isObject()
                        ? std::dynamic_pointer_cast<MinigamesOverlayHost>(args[0].asObject())
                        : nullptr;
        // If the first argument is no overlay host, the current scene is tried; if that is none
        // either, nothing opens.
        if (!host) host = std::dynamic_pointer_cast<MinigamesOverlayHost>(context->scenes().currentScene());
        if (host) host->showMinigamesOverlay();
    });
}

}  // namespace

void returnToGameRoom(const ::Game::Context& context) {
    goToRoom(context, nullptr);
}

void returnToMinigameList(const ::Game::Context& context) {
    goToRoom(context, Table::record({{"callback", Value(openListCallback(context))}}));
}

bool isPetTired(const ::Game::Context& context) {
    auto app = context.care();
    if (!app || !app->characterManager()) return false;
    const std::string tired = constantNamed(context, "kStatusTired");
    // The status is brought up to date before its record is read, so the answer fits this moment
    // and not the last update. A missing manager, status table or record counts as not tired,
    // which sends leaveMinigame to the list.
    app->updateStatus(tired);
    TableRef statuses = app->characterManager()->statuses();
    TableRef record = statuses ? statuses->get(Value(tired)).tableOr() : nullptr;
    return record && (*record)["isActive"].truthy();
}

void leaveMinigame(const ::Game::Context& context) {
    if (isPetTired(context))
        returnToGameRoom(context);
    else
        returnToMinigameList(context);
}

// ---- the variants

MinigameVariant minigameRow(::Game::RoundRules rules, std::string title, std::string folder,
                            std::string soundGroup, Backdrop backdrop, Restart restart, double gameOverDelay,
                            Ending ending, bool postsMinigameFinished, std::string gameOverTimer) {
    MinigameVariant v;
    // Assigns only the RoundRules base of the variant. Fields of the row not set in this function
    // keep their defaults.
    static_cast<::Game::RoundRules&>(v) = std::move(rules);
    v.title = std::move(title);
    v.folder = std::move(folder);
    v.soundGroup = std::move(soundGroup);
    v.backdrop = backdrop;
    v.restart = restart;
    v.gameOverDelay = gameOverDelay;
    v.ending = ending;
    v.postsMinigameFinished = postsMinigameFinished;
    v.gameOverTimer = std::move(gameOverTimer);
    return v;
}

// Built from the registry on the first call and never changed afterwards, so the pointers given
// out by variantOf stay valid.
const std::vector<MinigameVariant>& minigameVariants() {
    static const std::vector<MinigameVariant> rows = [] {
        std::vector<MinigameVariant> v;
        for (const auto& row : MinigameRegistry::kRows) v.push_back(row.variant());
        return v;
    }();
    return rows;
}

// The first row with this folder wins; an unknown folder gives null, which callers have to check.
const MinigameVariant* variantOf(const std::string& folder) {
    for (const auto& v : minigameVariants())
        if (v.folder == folder) return &v;
    return nullptr;
}

// ---- the end of a round

RoundResult endRound(const ::Game::Context& context, const MinigameVariant& variant, double score,
                     vxlibrary::TimerControls& owner, std::optional<double> delay) {
    // The round is settled at once, whatever the delay; only the notification waits. Calling this
    // twice for one round would settle it twice.
    const RoundResult r = ::Game::settleRound(context, variant, score);
    // A delay given by the caller replaces the variant's own, even when it is 0: the game over
    // notification then goes out before this function returns.
    const double ms = delay.value_or(variant.gameOverDelay);
    if (ms <= 0) {
        postGameOver(context, variant, r);
        return r;
    }
    // The result and the notification name are copied, so the variant need not live until the
    // timer fires, but the context must. The timer belongs to owner: if that stops its timers
    // first, the notification never goes out although the round is settled.
    owner.startTimer(Value(variant.gameOverTimer), ms,
                     [r, &context, name = variant.gameOverNotification](const vxlibrary::TimerEvent&) {
                         post(context, name, {::Game::gameOverMessage(r)});
                     });
    return r;
}

void postGameOver(const ::Game::Context& context, const MinigameVariant& variant, const RoundResult& result) {
    post(context, variant.gameOverNotification, {::Game::gameOverMessage(result)});
}

// Puts the same message under "round" that the game over notification carries, so both ways of
// learning the result agree.
TableRef gameOverParams(const std::string& previousScreenFile, const RoundResult& result) {
    return Table::record(
        {{"previousScreenFile", previousScreenFile}, {"round", ::Game::gameOverMessage(result)}});
}

// ---- the scene

namespace {

// The listeners below are shared by all minigame scenes and hold none of them. The scene comes in
// as the first argument; without one, or with another kind of object, they do nothing.
std::shared_ptr<MinigameScene> sceneOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<MinigameScene>();
}

platform::FunctionRef sceneMethod(void (MinigameScene::*m)()) {
    return platform::makeFunction([m](const Values& args) {
        if (auto s = sceneOf(args)) ((*s).*m)();
    });
}

// Static, so each registration passes the same function object and no scene is captured in it.
const platform::FunctionRef& pauseListener() {
    static const auto f = sceneMethod(&MinigameScene::pauseHandler);
    return f;
}

const platform::FunctionRef& gameOverListener() {
    static const auto f = platform::makeFunction([](const Values& args) {
        auto s = sceneOf(args);
        // Needs both a scene and a readable result in the arguments; a game over notification
        // without a result is passed over.
        if (auto result = ::Game::gameOverResult(args); s && result) s->gameOverHandler(*result);
    });
    return f;
}

const platform::FunctionRef& exitListener() {
    static const auto f = sceneMethod(&MinigameScene::exitHandler);
    return f;
}

const platform::FunctionRef& restartListener() {
    static const auto f = sceneMethod(&MinigameScene::restartHandler);
    return f;
}

}  // namespace

MinigameScene::MinigameScene(::Game::ContextRef context, MinigameVariant variant)
    : WithContext(std::move(context)), variant_(std::move(variant)) {}

MinigameScene::~MinigameScene() = default;

// Handles the two kinds of backdrop that draw something. With any other kind background_ stays
// empty, which is why exitScene checks it before stopping it.
void MinigameScene::makeBackdrop() {
    const auto& c = context();
    if (variant_.backdrop == Backdrop::WithFloor) {
        background_ = MinigamesBackground::create(false);
        view()->insert(background_);
    } else if (variant_.backdrop == Backdrop::OverColour) {
        // The colour panel goes in before the background. Its fallback numbers describe a 320 x
        // 480 screen with its centre at 160, 240.
        if (auto bottom =
                c.style()->newBackground(Table::record({{"style", "minigameColorBottomBackground"},
                                                        {"width", screen(c, "screenWidth", 320)},
                                                        {"height", screen(c, "screenHeight", 480)}}))) {
            bottom->setPosition(screen(c, "centerX", 160), screen(c, "centerY", 240));
            view()->insert(bottom);
        }
        background_ = MinigamesBackground::create(false);
        // The offset counts either from the top of the screen or from the y the background was
        // created with: with screenTop at -40 and an offset of 10, the first gives -30.
        if (variant_.backdropFromScreenTop)
            background_->setY(screen(c, "screenTop", 0) + variant_.backdropOffset);
        else
            background_->setY(background_->y() + variant_.backdropOffset);
        view()->insert(background_);
    }
}

// The sound group is loaded before buildGame(), so the game can rely on the request having been
// made. Either part of what buildGame() returns may be null, and the later methods check for that.
void MinigameScene::createScene(const TableRef&) {
    if (auto audio = context().loaded<vxlibrary::VXAudio>())
        audio->loadSoundGroup(constantNamed(context(), variant_.soundGroup));
    makeBackdrop();
    decorateBackdrop(*view());
    Built built = buildGame();
    game_ = std::move(built.game);
    hud_ = std::move(built.hud);
    if (game_) view()->insert(game_);
    if (hud_) view()->insert(hud_);
    // The scene owns this listener, so a strong capture would keep the scene alive for good. It is
    // made once and kept, because adding and removing must name the same function.
    std::weak_ptr<MinigameScene> weak = std::static_pointer_cast<MinigameScene>(selfScene());
    backKeyListener_ = platform::makeFunction([weak](const Values&) {
        if (auto s = weak.lock(); s && !s->leaving_) post(s->context(), kPauseNotification);
    });
}

// Called on entering and again after each pause, because pauseHandler drops the subscription.
// Suspending or quitting the app during a round then pauses the game first.
void MinigameScene::listenToSystem() {
    std::weak_ptr<MinigameScene> weak = std::static_pointer_cast<MinigameScene>(selfScene());
    pauseGameBeforeExit_ = context().events().addEventListener("system", [weak](const TableRef& e) {
        auto s = weak.lock();
        const std::string type = (*e)["type"].stringOr("");
        if (!s || (type != "applicationSuspend" && type != "applicationExit")) return false;
        // A leavesOnce scene counts as over once a way out is taken; the others ask the game
        // itself. With no game the round counts as still running, and the pause is posted.
        const bool over = s->variant_.leavesOnce ? s->leaving_ : s->game_ && s->game_->finished();
        if (!over) post(s->context(), kPauseNotification);
        return false;
    });
}

void MinigameScene::addBackKeyListener() {
    if (auto keys = context().loaded<vxlibrary::VXBackKeyListeners>())
        keys->addBackKeyListener(backKeyListener_);
}

void MinigameScene::removeBackKeyListener() {
    if (auto keys = context().loaded<vxlibrary::VXBackKeyListeners>())
        keys->removeBackKeyListener(backKeyListener_);
}

// The gate that each way out passes. With leavesOnce the first caller gets true and later ones
// false, so an exit arriving after game over is dropped. Without it the answer is always true and
// leaving_ stays unset.
bool MinigameScene::leave() {
    if (!variant_.leavesOnce) return true;
    if (leaving_) return false;
    leaving_ = true;
    return true;
}

void MinigameScene::hideBanner() {
    if (!variant_.flowEvents) return;
    if (auto ads = context().ads()) ads->hideBanner();
}

// The scene's own back key listener is added only in enterScene, so a press during the fade is
// caught here and looked up there.
void MinigameScene::willEnterScene(const TableRef&) {
    pendingBackKey_.listen(context());
}

void MinigameScene::enterScene(const TableRef&) {
    const bool pausedWhileFading = pendingBackKey_.take();
    // The game and HUD are told first, before a notification can reach the scene's handlers.
    if (game_) game_->sceneEntered();
    if (hud_) hud_->sceneEntered();
    listenToSystem();
    auto centre = context().notifications();
    const Value owner(selfScene());
    centre->registerHandler(kPauseNotification, owner, pauseListener());
    centre->registerHandler(variant_.gameOverNotification, owner, gameOverListener());
    centre->registerHandler(kExitGameNotification, owner, exitListener());
    // exitScene deregisters under the same condition; the two have to change together.
    if (variant_.restartsToPreGame) centre->registerHandler(kRestartNotification, owner, restartListener());
    registered_ = true;
    addBackKeyListener();
    logEvent(context(), "Navigation", Table::record({{"screenName", variant_.folder}}));
    // Left to the end because the post runs into pauseHandler, which must be registered by now and
    // takes away the listeners added just above. Posted earlier, those listeners would be added
    // after the pause and stay active under the overlay.
    if (pausedWhileFading) post(context(), kPauseNotification);
}

void MinigameScene::pauseHandler() {
    // A pause arriving after a way out was taken would open the overlay in the middle of the scene
    // change.
    if (leaving_) return;
    // Neither the back key nor another suspend reaches the scene while the overlay shows.
    removeBackKeyListener();
    pauseGameBeforeExit_.reset();
    if (variant_.flowEvents)
        logEvent(context(), "Navigation", Table::record({{"from", "Game"}, {"to", "Pause"}}));
    hideBanner();
    platform::scenes::SceneOptions options;
    options.effect = variant_.pauseEffect;
    options.time = 400;
    options.isModal = true;
    context().scenes().showOverlay(Navigation::sceneFile("pauseScreen"), options);
}

void MinigameScene::overlayEnded(const TableRef& event) {
    // Other overlays may end over this scene too; only the end of the pause screen gives back what
    // pauseHandler took.
    if ((*event)["sceneName"].stringOr("") != Navigation::sceneFile("pauseScreen")) return;
    // After RESTART or EXIT a leavesOnce scene is leaving: no resume, no listeners to go with it.
    if (leaving_) return;
    if (variant_.resumesAfterPause) post(context(), kResumeNotification);
    addBackKeyListener();
    listenToSystem();
}

void MinigameScene::gameOverHandler(const RoundResult& result) {
    // With leavesOnce, a second game over notification stops here and cannot start a second scene
    // change.
    if (!leave()) return;
    if (variant_.leavesOnce) {
        pauseGameBeforeExit_.reset();
        // The round is over: the back key no longer pauses what is left of the scene.
        removeBackKeyListener();
    }
    if (variant_.flowEvents)
        logEvent(context(), "Navigation", Table::record({{"from", "Game"}, {"to", "GameOver"}}));
    hideBanner();
    // The scene names itself as the previous screen, so the game over screen knows which game was
    // played.
    auto params = gameOverParams(sceneName(), result);
    const double fade = variant_.gameOverFade;
    if (variant_.gameOverSceneDelay <= 0) {
        context().scenes().gotoScene(
            Navigation::sceneFile("gameOverScreen"),
            Table::record({{"effect", "crossFade"}, {"time", fade}, {"params", params}}));
        return;
    }
    // The wait holds the scene weakly: if the scene is gone when the timer fires, no scene change
    // follows. The params were built beforehand and are kept by the timer.
    std::weak_ptr<MinigameScene> weak = std::static_pointer_cast<MinigameScene>(selfScene());
    timers_.startTimer(
        Value("gameOverSceneTimer"), variant_.gameOverSceneDelay,
        [weak, params, fade](const vxlibrary::TimerEvent&) {
            if (auto s = weak.lock())
                s->context().scenes().gotoScene(
                    Navigation::sceneFile("gameOverScreen"),
                    Table::record({{"effect", "crossFade"}, {"time", fade}, {"params", params}}));
        });
}

void MinigameScene::exitHandler() {
    if (!leave()) return;
    leaveMinigame(context());
}

// Goes through the pre-game screen and names this scene as the one to follow it, instead of
// resetting the game in place.
void MinigameScene::restartHandler() {
    if (!leave()) return;
    context().scenes().gotoScene(
        Navigation::sceneFile("preGameScreen"),
        Table::record({{"effect", "crossFade"},
                       {"time", 400},
                       {"params", Table::record({{"nextScreenFile", sceneName()}})}}));
}

// Takes the scene down in the reverse sense of enterScene. The handlers go before the game is
// ended, so a notification posted while it ends no longer reaches this scene.
void MinigameScene::exitScene(const TableRef&) {
    (void)pendingBackKey_.take();
    // Posted while the game still stands, so pieces that stop on this notification, such as the
    // small figures and bursts, can end themselves before the game is taken down.
    if (variant_.postsMinigameFinished) post(context(), kMinigameFinishedNotification);
    if (background_) background_->stop();
    clearGame();
    pauseGameBeforeExit_.reset();
    // Only a scene that got as far as registering has handlers to withdraw; clearing the flag
    // keeps a second exit from doing it again.
    if (registered_) {
        auto centre = context().notifications();
        const Value owner(selfScene());
        // These names have to match the ones registered in enterScene, or a handler would stay
        // behind with this scene as its owner.
        for (const std::string& name : {std::string(kPauseNotification), variant_.gameOverNotification,
                                        std::string(kExitGameNotification)})
            centre->deregister(name, owner);
        if (variant_.restartsToPreGame) centre->deregister(kRestartNotification, owner);
        registered_ = false;
    }
    removeBackKeyListener();
    hideBanner();
    if (game_) {
        // How a game must be ended differs by game, so the variant names the call to use.
        switch (variant_.ending) {
            case Ending::Finish:
                game_->finish();
                break;
            case Ending::Teardown:
                game_->teardown();
                break;
            case Ending::StopChronometer:
                game_->stopChronometer();
                break;
            case Ending::TeardownAfterHud:
                // The HUD stops listening before the game is torn down, so it hears nothing of the
                // teardown; then both leave the display. The HUD's listeners are removed once more
                // at the end of this method, so that call has to bear repeating.
                if (hud_) hud_->removeEventListeners();
                game_->teardown();
                game_->removeSelf();
                if (hud_) hud_->removeSelf();
                break;
        }
        // Comes after the ending, whichever it was, so the game's own listeners still hear what
        // the ending sends.
        game_->removeEventListeners();
        game_->removeGameEventListeners();
    }
    if (hud_) hud_->removeEventListeners();
}

}  // namespace Screens
