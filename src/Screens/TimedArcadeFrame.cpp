#include "Screens/TimedArcadeFrame.hpp"

#include <cmath>
#include <limits>

#include "Care/Services.hpp"
#include "Navigation/SceneFiles.hpp"
#include "Screens/MinigameFrame.hpp"
#include "Screens/MinigamesBackground.hpp"
#include "Screens/OverlaySupport.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Format.hpp"
#include "platform/Runtime.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAds.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXBackKeyListeners.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

TimedArcadeNames timedArcadeNames(std::string finish, std::string teardown, std::string gameOver,
                                  std::string scoreChanged) {
    TimedArcadeNames n;
    n.finish = std::move(finish);
    n.teardown = std::move(teardown);
    n.gameOver = std::move(gameOver);
    n.scoreChanged = std::move(scoreChanged);
    return n;
}

vxlibrary::GameObjectNotifications timedArcadeObjectNotifications(const std::string& teardown) {
    vxlibrary::GameObjectNotifications n;
    n.pause = TimedArcadeConstants::kPauseNotification;
    n.resume = TimedArcadeConstants::kResumeNotification;
    n.teardown = teardown;
    return n;
}

TimedArcadeVariant timedArcadeVariant(::Game::RoundRules rules, std::string title, std::string folder,
                                      std::string soundGroup, TimedArcadeNames names,
                                      std::string gameOverTimer) {
    TimedArcadeVariant v;
    static_cast<::Game::RoundRules&>(v.minigame) = std::move(rules);
    v.minigame.title = std::move(title);
    v.minigame.folder = std::move(folder);
    v.minigame.soundGroup = std::move(soundGroup);
    v.minigame.gameOverDelay = 1000;
    v.minigame.gameOverNotification = names.gameOver;
    v.minigame.gameOverTimer = std::move(gameOverTimer);
    v.names = std::move(names);
    return v;
}

TableRef timedArcadeChronometer() {
    return Table::record({{"tick", 10},
                          {"countdown", true},
                          {"initialTime", 60},
                          {"minTime", 0},
                          {"maxTime", std::numeric_limits<double>::infinity()}});
}

namespace {

void hideBanner(const ::Game::Context& context) {
    if (auto ads = context.ads()) ads->hideBanner();
}

template <class T>
std::shared_ptr<T> ownerOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<T>();
}

template <class T>
platform::FunctionRef method(void (T::*m)()) {
    return platform::makeFunction([m](const Values& args) {
        if (auto o = ownerOf<T>(args)) ((*o).*m)();
    });
}

}  // namespace

// ---- HUD

std::shared_ptr<TimedArcadeHud> TimedArcadeHud::create(::Game::ContextRef context,
                                                       const TimedArcadeNames& names,
                                                       const std::string& tickSound,
                                                       const std::string& hurrySound) {
    auto hud = std::make_shared<TimedArcadeHud>(std::move(context));
    hud->names_ = names;
    hud->build(tickSound, hurrySound);
    return hud;
}

void TimedArcadeHud::build(const std::string& tickSound, const std::string& hurrySound) {
    setName("hud");
    const auto& c = context();
    auto style = c.style();
    const double top = screen(c, "screenTop", 0), left = screen(c, "screenLeft", 0),
                 right = screen(c, "screenRight", 320);
    const double sw = screen(c, "screenWidth", 320), cx = screen(c, "centerX", 160);
    if (auto border = style->newBorder({.style = 10, .width = sw})) {
        border->setReferencePoint(platform::display::ReferencePoint::TopCenter);
        border->setPosition(cx, top);
        insert(border);
    }
    auto plate = [&](const char* frame, bool atRight) {
        auto image = style->newImage(
            sheetFrame(c, "minigamesResourcesFolder", "minigamesResourcesPath", "Minigames-sheet", frame));
        if (!image) return std::pair<double, double>{atRight ? right - 40 : left + 40, top + 20};
        image->setReferencePoint(atRight ? platform::display::ReferencePoint::TopRight
                                         : platform::display::ReferencePoint::TopLeft);
        image->setPosition(atRight ? right - 6 : left + 6, top);
        insert(image);
        const auto b = image->contentBounds();
        return std::pair<double, double>{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
    };
    const auto [sx, sy] = plate("hud_score", true);
    scoreTextGroup_ = platform::display::Group::create();
    scoreTextGroup_->setName("scoreTextGroup");
    insert(scoreTextGroup_);
    scoreText_ = style->newText({.style = 20, .label = "00000", .x = sx, .y = sy + 20});
    scoreText_->setName("scoreText");
    scoreTextGroup_->insert(scoreText_);

    const auto [tx, ty] = plate("hud_time", false);
    timeTextGroup_ = platform::display::Group::create();
    timeTextGroup_->setName("timeTextGroup");
    insert(timeTextGroup_);
    auto timeText = style->newText({.style = 20, .label = formatClock(60), .x = tx + 24, .y = ty});
    timeText->setName("timeText");
    timeTextGroup_->insert(timeText);
    clock_ = std::make_unique<MinigameClockLabel>(timeText, tickSound, hurrySound, 10);

    std::weak_ptr<TimedArcadeHud> weak = std::static_pointer_cast<TimedArcadeHud>(shared_from_this());
    pauseButton_ = style->newButton({.id = "pauseButton",
                                     .style = 16,
                                     .x = cx,
                                     .y = top + 26,
                                     .onRelease = platform::makeFunction([weak](const Values&) {
                                         if (auto h = weak.lock()) h->onPauseRelease();
                                         return Value(true);
                                     })});
    pauseButton_->setName("pauseButton");
    insert(pauseButton_);
}

void TimedArcadeHud::onPauseRelease() {
    if (pauseDisabled_) return;
    playSoundNamed(context(), "kSFXButton1");
    post(context(), names_.pause);
}

void TimedArcadeHud::addEventListeners() {
    if (listening_) return;
    listening_ = true;
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    centre->registerHandler(names_.scoreChanged, owner, platform::makeFunction([](const Values& a) {
                                if (auto h = ownerOf<TimedArcadeHud>(a); h && a.size() > 2)
                                    h->updateScoreText(a[2].numberOr(0));
                            }));
    centre->registerHandler(names_.pause, owner, method(&TimedArcadeHud::pauseHud));
    centre->registerHandler(names_.resume, owner, method(&TimedArcadeHud::resumeHud));
    centre->registerHandler(names_.finish, owner, platform::makeFunction([](const Values& a) {
                                if (auto h = ownerOf<TimedArcadeHud>(a)) h->pauseDisabled_ = true;
                            }));
    centre->registerHandler(names_.multitouchActivation, owner, platform::makeFunction([](const Values& a) {
                                auto h = ownerOf<TimedArcadeHud>(a);
                                const TableRef e = a.size() > 2 ? a[2].tableOr() : nullptr;
                                if (h && e && !(*e)["isActive"].truthy() && h->pauseButton_)
                                    vxlibrary::VXUtil::depressButton(Value(h->pauseButton_));
                            }));
    std::weak_ptr<TimedArcadeHud> weak = std::static_pointer_cast<TimedArcadeHud>(shared_from_this());
    chronometerEvents_ =
        context().events().addEventListener(vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
            if (auto h = weak.lock(); h && (*e)["time"].isNumber()) h->onChronometer((*e)["time"].asNumber());
            return false;
        });
}

void TimedArcadeHud::removeEventListeners() {
    if (!listening_) return;
    listening_ = false;
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    for (const std::string* n :
         {&names_.scoreChanged, &names_.pause, &names_.resume, &names_.finish, &names_.multitouchActivation})
        centre->deregister(*n, owner);
    chronometerEvents_.reset();
}

void TimedArcadeHud::onChronometer(double time) {
    clock_->onChronometer(time);
}

void TimedArcadeHud::updateTimeText(double time) {
    clock_->updateTimeText(time);
}

void TimedArcadeHud::updateScoreText(double score) {
    scoreText_->setText(platform::format("%05d", {Value(score)}));
}

void TimedArcadeHud::pauseHud() {
    pauseAllTimers();
    pauseAllTransitions();
}

void TimedArcadeHud::resumeHud() {
    resumeAllTimers();
    resumeAllTransitions();
}

// ---- waves

std::function<TableRef()> newWaveIterator(TableRef waves, std::function<void(const TableRef&)> prepare) {
    struct State {
        TableRef waves;
        std::function<void(const TableRef&)> prepare;
        std::int64_t next = 1;
        std::int64_t p = 0;  // the last variant of the endless phase, 0 before it
    };
    auto state = std::make_shared<State>(State{std::move(waves), std::move(prepare)});
    return [state]() -> TableRef {
        auto& random = platform::Runtime::current().random();
        const auto count = static_cast<std::int64_t>(state->waves->length());
        TableRef variant;
        if (state->next <= count) {
            TableRef wave = state->waves->at(state->next++).tableOr();
            variant = wave->at(random.range(1, static_cast<std::int64_t>(wave->length()))).tableOr();
        } else {
            TableRef last = state->waves->at(count).tableOr();
            const auto n = static_cast<std::int64_t>(last->length());
            if (state->p == 0) {
                state->p = random.range(1, n);
            } else {
                std::int64_t k = random.range(1, n - 1);
                if (k >= state->p) ++k;
                state->p = k;
            }
            variant = last->at(state->p).tableOr();
        }
        if (state->prepare) state->prepare(variant);
        return variant;
    };
}

// ---- scene

TimedArcadeScene::TimedArcadeScene(::Game::ContextRef context, TimedArcadeVariant variant)
    : WithContext(std::move(context)), variant_(std::move(variant)) {}

TimedArcadeScene::~TimedArcadeScene() = default;

void TimedArcadeScene::createScene(const TableRef&) {
    const auto& c = context();
    if (auto audio = c.loaded<vxlibrary::VXAudio>())
        audio->loadSoundGroup(constantNamed(c, variant_.minigame.soundGroup));
    auto style = c.style();
    if (auto bottom = style->newBackground(Table::record({{"style", "minigameColorBottomBackground"},
                                                          {"width", screen(c, "screenWidth", 320)},
                                                          {"height", screen(c, "screenHeight", 480)}}))) {
        bottom->setPosition(screen(c, "centerX", 160), screen(c, "centerY", 240));
        view()->insert(bottom);
    }
    background_ = MinigamesBackground::create(false);
    if (variant_.backdropFromScreenTop)
        background_->setY(screen(c, "screenTop", 0) + variant_.backdropOffset);
    else
        background_->setY(background_->y() + variant_.backdropOffset);
    view()->insert(background_);
    decorateBackdrop(*view());
    game_ = buildGame();
    if (game_) view()->insert(game_);
    hud_ = TimedArcadeHud::create(contextRef(), variant_.names, variant_.tickSound, variant_.hurrySound);
    hud_->setPosition(0, 0);
    view()->insert(hud_);
    std::weak_ptr<TimedArcadeScene> weak = std::static_pointer_cast<TimedArcadeScene>(selfScene());
    backKeyListener_ = platform::makeFunction([weak](const Values&) {
        if (auto s = weak.lock(); s && !s->leaving_) post(s->context(), s->variant_.names.pause);
    });
}

void TimedArcadeScene::listenToSystem() {
    std::weak_ptr<TimedArcadeScene> weak = std::static_pointer_cast<TimedArcadeScene>(selfScene());
    pauseGameBeforeExit_ = context().events().addEventListener("system", [weak](const TableRef& e) {
        auto s = weak.lock();
        const std::string type = (*e)["type"].stringOr("");
        if (s && !s->leaving_ && (type == "applicationSuspend" || type == "applicationExit"))
            post(s->context(), s->variant_.names.pause);
        return false;
    });
}

void TimedArcadeScene::addBackKeyListener() {
    if (auto keys = context().loaded<vxlibrary::VXBackKeyListeners>())
        keys->addBackKeyListener(backKeyListener_);
}

void TimedArcadeScene::removeBackKeyListener() {
    if (auto keys = context().loaded<vxlibrary::VXBackKeyListeners>())
        keys->removeBackKeyListener(backKeyListener_);
}

void TimedArcadeScene::willEnterScene(const TableRef&) {
    pendingBackKey_.listen(context());
}

void TimedArcadeScene::enterScene(const TableRef&) {
    const bool pausedWhileFading = pendingBackKey_.take();
    if (game_) game_->gameObject_start();
    if (hud_) hud_->addEventListeners();
    listenToSystem();
    auto centre = context().notifications();
    const Value owner(selfScene());
    centre->registerHandler(variant_.minigame.gameOverNotification, owner,
                            platform::makeFunction([](const Values& a) {
                                auto s = ownerOf<TimedArcadeScene>(a);
                                if (auto result = ::Game::gameOverResult(a); s && result)
                                    s->gameOverHandler(*result);
                            }));
    centre->registerHandler(variant_.names.pause, owner, method(&TimedArcadeScene::pauseHandler));
    centre->registerHandler(variant_.names.restart, owner, method(&TimedArcadeScene::restartHandler));
    centre->registerHandler(variant_.names.gameExit, owner, method(&TimedArcadeScene::exitHandler));
    registered_ = true;
    addBackKeyListener();
    logEvent(context(), "Navigation", Table::record({{"screenName", variant_.minigame.folder}}));
    if (pausedWhileFading) post(context(), variant_.names.pause);
}

void TimedArcadeScene::pauseHandler() {
    if (leaving_) return;
    pauseGameBeforeExit_.reset();
    removeBackKeyListener();
    logEvent(context(), "Navigation", Table::record({{"from", "Game"}, {"to", "Pause"}}));
    hideBanner(context());
    platform::scenes::SceneOptions options;
    options.effect = "fade";
    options.time = 400;
    options.isModal = true;
    context().scenes().showOverlay(Navigation::sceneFile("pauseScreen"), options);
}

void TimedArcadeScene::overlayEnded(const TableRef& event) {
    if ((*event)["sceneName"].stringOr("") != Navigation::sceneFile("pauseScreen")) return;
    // After RESTART or EXIT the scene is leaving: no resume, no listeners to go with it.
    if (leaving_) return;
    post(context(), variant_.names.resume);
    listenToSystem();
    addBackKeyListener();
}

void TimedArcadeScene::restartHandler() {
    if (leaving_) return;
    leaving_ = true;
    context().scenes().gotoScene(
        Navigation::sceneFile("preGameScreen"),
        Table::record({{"effect", "crossFade"},
                       {"time", 400},
                       {"params", Table::record({{"nextScreenFile", sceneName()}})}}));
}

void TimedArcadeScene::exitHandler() {
    if (leaving_) return;
    leaving_ = true;
    leaveMinigame(context());
}

void TimedArcadeScene::gameOverHandler(const RoundResult& result) {
    if (leaving_) return;
    leaving_ = gameOver_ = true;
    pauseGameBeforeExit_.reset();
    // The round is over: the back key no longer pauses what is left of the scene.
    removeBackKeyListener();
    logEvent(context(), "Navigation", Table::record({{"from", "Game"}, {"to", "GameOver"}}));
    hideBanner(context());
    auto params = gameOverParams(sceneName(), result);
    const std::string file = Navigation::sceneFile("gameOverScreen");
    timers_.startTimer(Value("gameOverSceneTimer"), 500, [this, file, params](const vxlibrary::TimerEvent&) {
        context().scenes().gotoScene(
            file, Table::record({{"effect", "crossFade"}, {"time", 400}, {"params", params}}));
    });
}

void TimedArcadeScene::exitScene(const TableRef&) {
    (void)pendingBackKey_.take();
    if (background_) background_->stop();
    pauseGameBeforeExit_.reset();
    if (registered_) {
        auto centre = context().notifications();
        const Value owner(selfScene());
        for (const std::string* n : {&variant_.minigame.gameOverNotification, &variant_.names.pause,
                                     &variant_.names.restart, &variant_.names.gameExit})
            centre->deregister(*n, owner);
        registered_ = false;
    }
    removeBackKeyListener();
    hideBanner(context());
    if (hud_) hud_->removeEventListeners();
    post(context(), variant_.names.teardown);
    if (game_) game_->removeSelf();
    if (hud_) hud_->removeSelf();
}

}  // namespace Screens
