#include "Screens/MinigameFrame.hpp"

#include <algorithm>
#include <cmath>

#include "Care/CharacterManager.hpp"
#include "Care/Services.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigamesBackground.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Runtime.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAnalytics.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace Screens {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

// ---- small shared services

void playSoundNamed(const std::string& global) {
    auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>();
    const Value key = vxlibrary::global(global);
    if (audio && !key.isNil()) (void)audio->playSound(key);
}

void post(const std::string& notification, const Values& values) {
    (void)vxlibrary::VXNotification::shared()->notify(notification, values);
}

std::string constantNamed(const std::string& global) {
    return vxlibrary::global(global).stringOr(global);
}

// ---- the ways back

namespace {

void goToRoom(const TableRef& params) {
    auto options = Table::record({{"time", 400}, {"effect", "crossFade"}});
    if (params) options->set("params", params);
    post(Navigation::kNavigationNotification,
         {Value(Table::record({{"phase", "goToScene"},
                               {"screenFile", Navigation::sceneFile("screenRoom1")},
                               {"options", options}}))});
}

}  // namespace

void returnToGameRoom() {
    goToRoom(nullptr);
}

void returnToMinigameList() {
    // The room calls it with its view once entered; the room itself is the scene on show.
    auto callback = platform::makeFunction([](const Values& args) {
        auto host = !args.empty() && args[0].isObject()
                        ? std::dynamic_pointer_cast<MinigamesOverlayHost>(args[0].asObject())
                        : nullptr;
        if (!host)
            host = std::dynamic_pointer_cast<MinigamesOverlayHost>(
                platform::Runtime::current().scenes().currentScene());
        if (host) host->showMinigamesOverlay();
    });
    goToRoom(Table::record({{"callback", Value(callback)}}));
}

bool isPetTired(const ::Game::Context& context) {
    auto app = context.care();
    if (!app || !app->characterManager()) return false;
    const std::string tired = constantNamed("kStatusTired");
    app->updateStatus(tired);
    TableRef statuses = app->characterManager()->statuses();
    TableRef record = statuses ? statuses->get(Value(tired)).tableOr() : nullptr;
    return record && (*record)["isActive"].truthy();
}

void leaveMinigame(const ::Game::Context& context) {
    if (isPetTired(context))
        returnToGameRoom();
    else
        returnToMinigameList();
}

// ---- the variants

double roundHalfUp(double value) {
    return std::floor(value + 0.5);
}

double CoinsRule::coins(double score) const {
    const double raw = score / divisor;
    return rounding == Rounding::HalfUp ? roundHalfUp(raw) : std::floor(raw);
}

double ExperienceRule::experience(double score, const CoinsRule& coins) const {
    switch (kind) {
        case Kind::Fixed:
            return value;
        case Kind::ScoreSquared:
            return std::clamp(std::floor(score * score / value), 0.0, maximum);
        case Kind::Coins:
            return std::clamp(coins.coins(score), 0.0, maximum);
    }
    return 0;
}

const std::vector<MinigameVariant>& minigameVariants() {
    using K = ExperienceRule::Kind;
    static const std::vector<MinigameVariant> rows = {
        {"Bubble Pop",
         "ScreenMinigameBubble",
         "kMinigameBubbleSoundGroup",
         Backdrop::WithFloor,
         Restart::PreGame,
         "kHighScoreCategoryMinigameBubble",
         {125, Rounding::HalfUp},
         {K::Fixed, 40},
         500,
         Ending::Finish,
         true},
        {"Bowling",
         "ScreenMinigameDucks",
         "kMinigameDucksSoundGroup",
         Backdrop::Own,
         Restart::InPlace,
         "kHighScoreCategoryMinigameDucks",
         {400, Rounding::HalfUp},
         {K::Fixed, 40},
         300,
         Ending::Finish,
         true},
        {"Memory",
         "ScreenMinigameMemory",
         "kMinigameMemorySoundGroup",
         Backdrop::WithFloor,
         Restart::InPlace,
         "kHighScoreCategoryMinigameMemory",
         {2, Rounding::HalfUp},
         {K::Fixed, 20},
         500,
         Ending::Finish,
         false},
        {"Sorting",
         "ScreenMinigameSort",
         "kMinigameSortSoundGroup",
         Backdrop::Own,
         Restart::InPlace,
         "kHighScoreCategoryMinigameSort",
         {2, Rounding::HalfUp},
         {K::Fixed, 40},
         500,
         Ending::StopChronometer,
         false},
        {"Jumping",
         "ScreenMinigameJump",
         "kMinigameJumpSoundGroup",
         Backdrop::None,
         Restart::PreGame,
         "kHighScoreCategoryMinigameJump",
         {500, Rounding::Down},
         {K::ScoreSquared, 10000000, 40},
         1900,
         Ending::Teardown,
         false},
        {"Zuu Hop",
         "ScreenMinigameJump2",
         "kMinigameJumpSoundGroup",
         Backdrop::None,
         Restart::PreGame,
         "kHighScoreCategoryMinigameJump2",
         {312.5, Rounding::Down},
         {K::Coins, 0, 40},
         1900,
         Ending::Teardown,
         false},
        {"Matching",
         "ScreenMinigameMatch3",
         "kMinigameMatch3SoundGroup",
         Backdrop::WithFloor,
         Restart::PreGame,
         "kHighScoreCategoryMinigameMatch3",
         {1000, Rounding::Down},
         {K::Fixed, 40},
         500,
         Ending::Finish,
         true},
    };
    return rows;
}

const MinigameVariant* variantOf(const std::string& folder) {
    for (const auto& v : minigameVariants())
        if (v.folder == folder) return &v;
    return nullptr;
}

// ---- the end of a round

RoundResult settleRound(const ::Game::Context& context, const MinigameVariant& variant, double score) {
    RoundResult r;
    r.score = score;
    r.highScore = score;
    if (auto scores = vxlibrary::VXHighScoresManager::current()) {
        const std::string category = constantNamed(variant.highScoreCategory);
        scores->addScoreToCategory(category, Value(score));
        TableRef best = scores->getHighScoresForCategory(category);
        if (best && best->length() > 0) r.highScore = best->at(1).numberOr(score);
    }
    r.coins = variant.coins.coins(score);
    if (auto wallet = vxlibrary::VXCredits::current())
        (void)wallet->addCredits(constantNamed("kCreditCoins"), r.coins);
    if (auto app = context.care()) app->addCoinsToAnalyticsSession(r.coins);
    r.experience = variant.experience.experience(score, variant.coins);
    return r;
}

RoundResult endRound(const ::Game::Context& context, const MinigameVariant& variant, double score,
                     vxlibrary::TimerControls& owner) {
    const RoundResult r = settleRound(context, variant, score);
    owner.startTimer(Value(kDispatchGameOverTimer), variant.gameOverDelay, [r](const vxlibrary::TimerEvent&) {
        post(kGameOverNotification,
             {Value(r.score), Value(r.highScore), Value(r.coins), Value(r.experience)});
    });
    return r;
}

// ---- the scene

namespace {

std::shared_ptr<MinigameScene> sceneOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<MinigameScene>();
}

const platform::FunctionRef& pauseListener() {
    static const auto f = platform::makeFunction([](const Values& args) {
        if (auto s = sceneOf(args)) s->pauseHandler();
    });
    return f;
}

const platform::FunctionRef& gameOverListener() {
    static const auto f = platform::makeFunction([](const Values& args) {
        if (auto s = sceneOf(args))
            s->gameOverHandler(Values(args.begin() + std::min<std::size_t>(2, args.size()), args.end()));
    });
    return f;
}

const platform::FunctionRef& gameListener() {
    static const auto f = platform::makeFunction([](const Values& args) {
        auto scene = sceneOf(args);
        TableRef payload = args.size() > 2 ? args[2].tableOr() : nullptr;
        if (scene && payload && (*payload)["phase"] == Value("gameOver")) scene->gameOver(payload);
    });
    return f;
}

const platform::FunctionRef& exitListener() {
    static const auto f = platform::makeFunction([](const Values& args) {
        if (auto s = sceneOf(args)) s->exitHandler();
    });
    return f;
}

double number(const Values& values, std::size_t i) {
    return i < values.size() ? values[i].numberOr(0) : 0;
}

}  // namespace

MinigameScene::MinigameScene(::Game::ContextRef context, MinigameVariant variant,
                             std::string gameNotification)
    : WithContext(std::move(context)),
      variant_(std::move(variant)),
      gameNotification_(std::move(gameNotification)) {}

MinigameScene::~MinigameScene() = default;

void MinigameScene::createScene(const TableRef&) {
    if (auto audio = vxlibrary::global("VXAudio").asObjectOf<vxlibrary::VXAudio>())
        audio->loadSoundGroup(constantNamed(variant_.soundGroup));
    if (variant_.backdrop == Backdrop::WithFloor) {
        background_ = MinigamesBackground::create(false);
        view()->insert(background_);
    }
    Built built = buildGame();
    game_ = std::move(built.game);
    hud_ = std::move(built.hud);
    if (game_) view()->insert(game_);
    if (hud_) view()->insert(hud_);
    std::weak_ptr<MinigameScene> weak = std::static_pointer_cast<MinigameScene>(selfScene());
    backKeyListener_ = platform::makeFunction([weak](const Values&) {
        if (weak.lock()) post(kPauseNotification);
    });
}

void MinigameScene::listenToSystem() {
    std::weak_ptr<MinigameScene> weak = std::static_pointer_cast<MinigameScene>(selfScene());
    pauseGameBeforeExit_ =
        platform::Runtime::current().events().addEventListener("system", [weak](const TableRef& e) {
            auto s = weak.lock();
            const std::string type = (*e)["type"].stringOr("");
            if (s && (type == "applicationSuspend" || type == "applicationExit") &&
                !(s->game_ && s->game_->finished()))
                post(kPauseNotification);
            return false;
        });
}

void MinigameScene::addBackKeyListener() {
    if (auto keys = vxlibrary::global("VXBackKeyListeners").asObjectOf<vxlibrary::VXBackKeyListeners>())
        keys->addBackKeyListener(backKeyListener_);
}

void MinigameScene::removeBackKeyListener() {
    if (auto keys = vxlibrary::global("VXBackKeyListeners").asObjectOf<vxlibrary::VXBackKeyListeners>())
        keys->removeBackKeyListener(backKeyListener_);
}

void MinigameScene::willEnterScene(const TableRef&) {
    pendingBackKey_.listen();
}

void MinigameScene::enterScene(const TableRef&) {
    const bool pausedWhileFading = pendingBackKey_.take();
    listenToSystem();
    auto centre = vxlibrary::VXNotification::shared();
    const Value owner(selfScene());
    centre->registerHandler(kPauseNotification, owner, pauseListener());
    centre->registerHandler(kGameOverNotification, owner, gameOverListener());
    centre->registerHandler(kExitGameNotification, owner, exitListener());
    registered_ = true;
    addBackKeyListener();
    logEvent("Navigation", Table::record({{"screenName", variant_.folder}}));
    if (!gameNotification_.empty()) {
        centre->registerHandler(gameNotification_, owner, gameListener());
        hearsGame_ = true;
    }
    if (pausedWhileFading) post(kPauseNotification);
}

void MinigameScene::pauseHandler() {
    // Neither the back key nor another suspend reaches the scene while the overlay shows.
    removeBackKeyListener();
    pauseGameBeforeExit_.reset();
    platform::scenes::SceneOptions options;
    options.effect = "crossFade";
    options.time = 400;
    options.isModal = true;
    platform::Runtime::current().scenes().showOverlay(Navigation::sceneFile("pauseScreen"), options);
}

void MinigameScene::overlayEnded(const TableRef& event) {
    if ((*event)["sceneName"].stringOr("") != Navigation::sceneFile("pauseScreen")) return;
    addBackKeyListener();
    listenToSystem();
}

void MinigameScene::gameOverHandler(const Values& values) {
    auto params = Table::record({{"previousScreenFile", sceneName()},
                                 {"score", number(values, 0)},
                                 {"highScore", number(values, 1)},
                                 {"coins", number(values, 2)},
                                 {"experience", number(values, 3)}});
    platform::Runtime::current().scenes().gotoScene(
        Navigation::sceneFile("gameOverScreen"),
        Table::record({{"effect", "crossFade"}, {"time", 500}, {"params", params}}));
}

void MinigameScene::gameOver(const TableRef& payload) {
    gameOverHandler(
        {(*payload)["score"], (*payload)["highScore"], (*payload)["coins"], (*payload)["experience"]});
}

void MinigameScene::exitHandler() {
    leaveMinigame(context());
}

void MinigameScene::exitScene(const TableRef&) {
    (void)pendingBackKey_.take();
    if (variant_.postsMinigameFinished) post(kMinigameFinishedNotification);
    if (background_) background_->stop();
    clearGame();
    pauseGameBeforeExit_.reset();
    if (registered_) {
        auto centre = vxlibrary::VXNotification::shared();
        const Value owner(selfScene());
        for (const char* name : {kPauseNotification, kGameOverNotification, kExitGameNotification})
            centre->deregister(name, owner);
        registered_ = false;
    }
    removeBackKeyListener();
    if (game_) {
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
        }
        game_->removeEventListeners();
        game_->removeGameEventListeners();
    }
    if (hud_) hud_->removeEventListeners();
    if (hearsGame_) {
        vxlibrary::VXNotification::shared()->deregister(gameNotification_, Value(selfScene()));
        hearsGame_ = false;
    }
}

}  // namespace Screens
