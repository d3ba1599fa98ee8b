/*
 * Runs one timed round on a block grid, from the countdown to the final score. The countdown hands
 * over to onCompleteInitAnimation, which starts the clock and registers the round's listeners;
 * from then on grid events feed the score and the spell bar, and the clock's timeUp event leads to
 * finish. Results leave as posted notifications, so the game holds no reference to the display
 * that shows them. Pause, resume and restart have listeners of their own, apart from the round's,
 * because a pause removes the latter.
 */
#include "Screens/ScreenMinigameMatch3/GameRush.hpp"
#include "Screens/GridEventMessage.hpp"

#include <algorithm>
#include <array>

#include "Navigation/SceneFiles.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameMatch3/Match3Names.hpp"
#include "Screens/ScreenMinigameMatch3/ScreenMinigameMatch3.hpp"
#include "Screens/ScreenMinigameMatch3/SpellCastMessage.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/SheetModule.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXParticles.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameMatch3 {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using vxlibrary::TweenParams;

namespace {

constexpr const char* kCounterFade = "counterFadeTransitions";
constexpr const char* kShuffleFade = "shuffle";
constexpr const char* kExtraTimeFade = "extraTime";

// Handlers find their game in the first argument; null when there are no arguments or the first is
// something else.
std::shared_ptr<GameRush> gameOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<GameRush>();
}

// Wraps a member function as a notification handler. It captures only the member pointer, not a
// game, so the handler itself keeps no game alive.
platform::FunctionRef method(void (GameRush::*m)()) {
    return platform::makeFunction([m](const Values& args) {
        if (auto g = gameOf(args)) ((*g).*m)();
    });
}

// One shared handler that does nothing, for notifications the round registers for but doesn't act
// on.
platform::FunctionRef nothing() {
    static const auto f = platform::makeFunction([](const Values&) {});
    return f;
}

struct Countdown {
    const char* frame;
    const char* sound;
};
// Shown in array order, one entry for each countdownStep; the length of this table also decides
// when the countdown ends.
constexpr std::array<Countdown, 4> kCountdown{{{"counter_3", "kSFXCountdownStart3"},
                                               {"counter_2", "kSFXCountdownStart2"},
                                               {"counter_1", "kSFXCountdownStart1"},
                                               {"counter_start", "kSFXCountdownStartStartMatch3"}}};

// Must list the same names that addGameEventListeners registers: one missing here would stay
// registered through a pause and after the end of the round.
constexpr std::array<const char*, 6> kRoundNotifications = {kGridEvent,
                                                            kSpellCastButtonNotification,
                                                            kSpellCastUsedNotification,
                                                            kSpellCastNotUsedNotification,
                                                            kBonusTimeNotification,
                                                            kSpellCastMissNotification};

}  // namespace

// The configuration has to be in place before build, which sizes the grid and sets up the clock
// from it.
std::shared_ptr<GameRush> GameRush::create(::Game::ContextRef context, GameConfiguration configuration) {
    auto g = std::make_shared<GameRush>(Private{}, std::move(context));
    g->configuration_ = std::move(configuration);
    g->build();
    return g;
}

void GameRush::build() {
    variant_ = match3Variant();
    // Without the constant, the module name becomes "assets.Minigames.Minigames-sheet".
    sheet_ = platform::display::loadSheetModule(
        context().constant("minigamesResourcesPath").stringOr("assets.Minigames.") + "Minigames-sheet");
    cameraGroup_ = platform::display::Group::create();
    insert(cameraGroup_);

    BlockGridParams p;
    // The board's size is fixed here; gridColumns and gridRows of the configuration aren't used.
    p.columns = 8;
    p.rows = 9;
    p.offset = {0, 9, 0, 0};
    p.blockWidth = configuration_.blockWidth;
    p.blockHeight = configuration_.blockHeight;
    p.initialConfiguration = configuration_.level.gridConfiguration;
    p.blockConfigurations = configuration_.level.blockConfiguration;
    p.block6Configuration = configuration_.level.block6Configuration;
    p.buffsEnabled = configuration_.buffsEnabled;
    p.blockLevels = configuration_.gridBlockLevels;
    p.chanceToBlockEqualToBelow = configuration_.level.chanceToBlockEqualToBelow;
    grid_ = BlockGrid::create(contextRef(), p);
    // The board's centre at (centerX, centerY - 175): the hidden rows stand above the screen.
    grid_->setPosition(screen(context(), "centerX", 160) - grid_->gridWidth() / 2,
                       screen(context(), "centerY", 240) - 175 - grid_->gridHeight() / 2);
    cameraGroup_->insert(grid_);

    const auto& c = configuration_.chronometer;
    chronometer_ = vxlibrary::VXChronometer::newChronometer(Table::record({{"tick", c.tick},
                                                                           {"countdown", c.countdown},
                                                                           {"initialTime", c.initialTime},
                                                                           {"minTime", c.minTime},
                                                                           {"maxTime", c.maxTime}}));
    extraMatchPoints_ = configuration_.extraMatchPoints;
    blocksInMatch_ = configuration_.blocksInMatch;
    numberOfBlocksToSpellCast_ = configuration_.numberOfBlocksToSpellCast;
    // Comes last, because it resets the chronometer and divides by numberOfBlocksToSpellCast_,
    // both set just above.
    resetVariables();
}

// Posts the empty bar and the zero score as well as storing them, so a display that is already
// listening starts from the same values.
void GameRush::resetVariables() {
    spellCastBlocks_ = 0;
    postSpellCastFraction();
    // The clock's reference instant is now: the first tick after the countdown takes off
    // everything since the game was built.
    chronometer_->reset();
    combo_ = 1;
    scoreCurrent_ = 0;
    post(kScoreChangedNotification, {scoreChangedMessage(scoreCurrent_)});
}

// Posts the bar as a fraction of at most 1: with 140 blocks needed, 70 give 0.5 and 150 give 1.
// The count itself isn't capped, so a miss is taken off the full number.
void GameRush::postSpellCastFraction() {
    const double f = std::min(1.0, spellCastBlocks_ / numberOfBlocksToSpellCast_);
    post(kSpellCastChangedNotification, {spellCastMessage(f)});
}

void GameRush::increaseScore(double points) {
    scoreCurrent_ += points;
    post(kScoreChangedNotification, {scoreChangedMessage(scoreCurrent_)});
}

// ---------------------------------------------------------------- the start

void GameRush::init() {
    // Stays false until the countdown is over, so that a resume during the countdown doesn't
    // register the round's listeners early.
    initiated_ = false;
    std::weak_ptr<GameRush> weak = std::static_pointer_cast<GameRush>(shared_from_this());
    // Started before the grid is filled, so the touch swallower already covers the board while the
    // blocks settle.
    startCountdownAnimation([weak] {
        if (auto g = weak.lock()) g->onCompleteInitAnimation();
    });
    // Built, settled and if need be shuffled while the first image shows; no banner for that.
    grid_->removeEventListeners();
    grid_->stop();
    grid_->clear();
    grid_->init();
}

// Covers the screen with an invisible rectangle that consumes touches and taps. An earlier one is
// removed first, so at most one exists at a time and a single removal is enough.
void GameRush::showTouchSwallower() {
    removeTouchSwallower();
    touchSwallower_ = platform::display::Rect::create(
        screen(context(), "screenLeft", 0), screen(context(), "screenTop", 0),
        screen(context(), "screenWidth", 320), screen(context(), "screenHeight", 480));
    touchSwallower_->setFillColor(0, 0, 0, 0);
    // The fill is fully transparent, so hit testing is switched on explicitly to have the
    // rectangle receive touches.
    touchSwallower_->setHitTestable(true);
    insert(touchSwallower_);
    swallowerTouches_ = touchSwallower_->addEventListener("touch", [](const TableRef&) { return true; });
    swallowerTaps_ = touchSwallower_->addEventListener("tap", [](const TableRef&) { return true; });
}

// Can be called when no swallower is up; it then changes nothing.
void GameRush::removeTouchSwallower() {
    swallowerTouches_.reset();
    swallowerTaps_.reset();
    if (touchSwallower_) touchSwallower_->removeSelf();
    touchSwallower_.reset();
}

// Gives a centred banner in the starting look that fadeBanner animates from, or null when the
// sheet has no such frame. The caller chooses the group it goes into.
std::shared_ptr<platform::display::Image> GameRush::bannerImage(const char* frame) {
    auto image = platform::display::Image::fromSheet(sheet_, frame);
    if (!image) return nullptr;
    image->setName(frame);
    image->setPosition(screen(context(), "centerX", 160), screen(context(), "centerY", 240) - 10);
    image->setAlpha(1);
    image->setScale(1, 1);
    return image;
}

// Fades the image out while it grows to twice its size, after the given delay, then calls
// onComplete, which may be empty. The image isn't removed here; that is left to the callback.
void GameRush::fadeBanner(const std::shared_ptr<platform::display::DisplayObject>& image,
                          const std::string& name, std::function<void()> onComplete, double delay,
                          double time) {
    TweenParams fade;
    fade.alpha = 0;
    fade.xScale = 2;
    fade.yScale = 2;
    fade.delay = delay;
    fade.time = time;
    fade.transition = "linear";
    fade.onComplete = [done = std::move(onComplete)](const Value&) {
        if (done) done();
    };
    // Started through the game's own transition list, so that pauseAllTransitions also holds a
    // banner.
    startTransition(name, context().transitions()->to(Value(image), std::move(fade)));
}

void GameRush::startCountdownAnimation(std::function<void()> onComplete) {
    showTouchSwallower();
    countdownStep(0, std::move(onComplete));
}

// Shows one image and calls itself with the next index when its fade is over. Indexes 0 to 3 show
// an image each; index 4 is past the table, so it lifts the swallower and calls onComplete.
void GameRush::countdownStep(std::size_t index, std::function<void()> onComplete) {
    if (index >= kCountdown.size()) {
        removeTouchSwallower();
        if (onComplete) onComplete();
        return;
    }
    auto image = bannerImage(kCountdown[index].frame);
    if (image) insert(image);
    // Above the board, below the HUD; the swallower stays on top of the image.
    if (touchSwallower_) touchSwallower_->toFront();
    playSoundNamed(kCountdown[index].sound);
    std::weak_ptr<GameRush> weak = std::static_pointer_cast<GameRush>(shared_from_this());
    auto next = [weak, image, index, onComplete = std::move(onComplete)]() mutable {
        // Removes the image even when the game is gone; in that case the chain stops here and
        // onComplete isn't called.
        if (image) image->removeSelf();
        if (auto g = weak.lock()) g->countdownStep(index + 1, std::move(onComplete));
    };
    if (image)
        fadeBanner(image, kCounterFade, std::move(next));
    else
        startTimer(Value(kCounterFade), kBannerTime,
                   [next](const vxlibrary::TimerEvent&) mutable { next(); });
}

// The round proper begins here. The grid's own listeners come last, when the clock is running and
// the game is ready to take in grid events.
void GameRush::onCompleteInitAnimation() {
    playSoundNamed("kSFXMatch3Start");
    chronometer_->start();
    addGameEventListeners();
    initiated_ = true;
    grid_->addEventListeners();
}

// ---------------------------------------------------------------- listeners

void GameRush::addEventListeners() {
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    centre->registerHandler(kPauseNotification, owner, method(&GameRush::pause));
    centre->registerHandler(kRestartNotification, owner, method(&GameRush::restart));
    centre->registerHandler(kResumeNotification, owner, method(&GameRush::resume));
}

void GameRush::removeEventListeners() {
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    for (const char* n : {kPauseNotification, kRestartNotification, kResumeNotification})
        centre->deregister(n, owner);
}

void GameRush::addGameEventListeners() {
    // A resume without a pause before it, or a second start, would otherwise register everything
    // twice.
    if (gameListeners_) return;
    gameListeners_ = true;
    auto& events = context().events();
    // Updates the particles on every frame. Being one of the round's listeners, it stops with a
    // pause, which also freezes the particles.
    frames_ = events.addEventListener("enterFrame", [context = contextRef()](const TableRef&) {
        if (auto particles = context->constant("VXParticles").asObjectOf<vxlibrary::VXParticles>())
            particles->Update();
        return false;
    });
    // The game owns this subscription, so the listener holds it weakly and takes a strong pointer
    // only for the length of a call.
    std::weak_ptr<GameRush> weak = std::static_pointer_cast<GameRush>(shared_from_this());
    chronometerEvents_ = events.addEventListener(vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
        auto g = weak.lock();
        if (g && (*e)["phase"] == Value("timeUp")) {
            playSoundNamed("kSFXMatch3Finish");
            g->finish();
        }
        return false;
    });
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    centre->registerHandler(kGridEvent, owner, platform::makeFunction([](const Values& args) {
                                auto g = gameOf(args);
                                // Messages that can't be read as a grid event are dropped, as are
                                // those without a game.
                                if (auto e = gridEvent(args); g && e)
                                    g->gridEventListener(e->name, e->data.tableOr());
                            }));
    centre->registerHandler(kSpellCastButtonNotification, owner, nothing());
    centre->registerHandler(kSpellCastUsedNotification, owner, method(&GameRush::spellCastUsedListener));
    centre->registerHandler(kSpellCastNotUsedNotification, owner, nothing());
    centre->registerHandler(kBonusTimeNotification, owner, method(&GameRush::bonusTimeListener));
    centre->registerHandler(kSpellCastMissNotification, owner, method(&GameRush::spellCastMissListener));
}

void GameRush::removeGameEventListeners() {
    // Cleared so that the next addGameEventListeners registers again instead of returning early.
    gameListeners_ = false;
    frames_.reset();
    chronometerEvents_.reset();
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    for (const char* n : kRoundNotifications) centre->deregister(n, owner);
}

// ---------------------------------------------------------------- scoring

double GameRush::groupPoints(const std::vector<std::shared_ptr<Block>>& group) {
    if (group.empty()) return 0;
    const auto n = static_cast<double>(group.size());
    if (n <= 2) return group.front()->points();
    double p = 0, i = 0, e = 0;
    for (const auto& f : group) {
        p = std::max(p, f->points());
        i = std::max(i, f->pointIncrement());
        e = std::max(e, f->pointExtra());
    }
    return p + (n - 3) * i + (n - 3) * e;
}

// Acts on two phases: "shuffle" shows the banner, "joined" scores a group. Others are ignored, and
// so is a joined event without data or without a single Block in its list.
void GameRush::gridEventListener(const std::string& phase, const TableRef& data) {
    if (phase == "shuffle") {
        startShuffleAnimation();
        return;
    }
    if (phase != "joined" || !data) return;
    std::vector<std::shared_ptr<Block>> group;
    if (TableRef list = (*data)["joinedBlocks"].tableOr())
        for (const auto& v : list->listPart())
            if (auto b = v.asObjectOf<Block>()) group.push_back(b);
    if (group.empty()) return;
    const double n = static_cast<double>(group.size());
    // The bar counts blocks, not groups, so a match of five fills it by five.
    spellCastBlocks_ += n;
    // A bar that becomes full makes the HUD post the bonus at once, inside this step.
    postSpellCastFraction();
    const double points = groupPoints(group);
    increaseScore(points);
    showPointsLabel(group.front(), points);
}

// Pops up the points beside a block and removes the label after three chained tweens of 50, 200
// and 500 ms. Without a style or a block there is no label, but the score has already been
// counted.
void GameRush::showPointsLabel(const std::shared_ptr<Block>& figure, double points) {
    auto style = context().style();
    if (!style || !figure) return;
    // The block and the label have different parents, so the point goes through content
    // coordinates into those of cameraGroup_.
    const auto corner = figure->localToContent({20, -5});
    const auto at = cameraGroup_->contentToLocal(corner).value_or(corner);
    auto label = platform::display::Group::create();
    label->setPosition(at.x, at.y);
    auto text = style->newText({.style = 1,
                                .label = std::to_string(static_cast<long long>(points)),
                                .width = 100,
                                .align = "center",
                                .x = 0,
                                .y = 0});
    if (text) label->insert(text);
    cameraGroup_->insert(label);
    label->setScale(0.01, 0.01);
    auto& tweens = *context().transitions();
    std::weak_ptr<GameRush> weak = std::static_pointer_cast<GameRush>(shared_from_this());
    TweenParams grow;
    grow.xScale = 1;
    grow.yScale = 1;
    grow.time = 50;
    grow.transition = "inElastic";
    grow.onComplete = [weak, label](const Value&) {
        auto g = weak.lock();
        if (!g) return;
        TweenParams rise;
        // The target is worked out when the tween before it has ended: a label at y 100 rises to
        // 80 and then sinks back to 100.
        rise.y = label->y() - 20;
        rise.time = 200;
        rise.transition = "outQuad";
        rise.onComplete = [weak, label](const Value&) {
            auto g2 = weak.lock();
            if (!g2) return;
            TweenParams sink;
            sink.y = label->y() + 20;
            sink.time = 500;
            sink.transition = "outBounce";
            // The callbacks hold the label strongly, which keeps it alive until this last one
            // takes it off the display.
            sink.onComplete = [label](const Value&) { label->removeSelf(); };
            g2->startTransition(g2->context().transitions()->to(Value(label), std::move(sink)));
        };
        g->startTransition(g->context().transitions()->to(Value(label), std::move(rise)));
    };
    startTransition(tweens.to(Value(label), std::move(grow)));
}

void GameRush::bonusTimeListener() {
    // The time is added before the banner is tried, so it counts even when the image is missing.
    chronometer_->increaseTime(10);
    startExtraTimeAnimation();
}

void GameRush::spellCastMissListener() {
    // Stops at zero, since a negative count would post a negative fraction.
    spellCastBlocks_ = std::max(0.0, spellCastBlocks_ - kSpellCastBlocksMissPenalty);
    postSpellCastFraction();
}

// Empties the bar and posts it at once, so the display doesn't keep showing the old level.
void GameRush::spellCastUsedListener() {
    spellCastBlocks_ = 0;
    postSpellCastFraction();
}

// ---------------------------------------------------------------- banners

void GameRush::startShuffleAnimation() {
    auto image = bannerImage("shuffle_time");
    // Returns before the swallower goes up: the fade's callback is what removes it, and without an
    // image there would be no fade.
    if (!image) return;
    if (frontmostGroup_) frontmostGroup_->insert(image);
    showTouchSwallower();
    std::weak_ptr<GameRush> weak = std::static_pointer_cast<GameRush>(shared_from_this());
    fadeBanner(
        image, kShuffleFade,
        [weak, image] {
            image->removeSelf();
            if (auto g = weak.lock()) g->removeTouchSwallower();
        },
        600);
}

// Unlike the shuffle banner it puts up no swallower, so play goes on underneath.
void GameRush::startExtraTimeAnimation() {
    auto image = bannerImage("extra_time");
    if (!image) return;
    if (frontmostGroup_) frontmostGroup_->insert(image);
    playSoundNamed("kSFXBonusTimeMatch3");
    fadeBanner(
        image, kExtraTimeFade, [image] { image->removeSelf(); }, 600);
}

// ---------------------------------------------------------------- pause, restart, end

void GameRush::pause() {
    pauseAllTimers();
    removeGameEventListeners();
    grid_->pause();
    // Counts the time up to now; the resume makes now its reference, so a pause costs no time.
    chronometer_->pause();
    pauseAllTransitions();
}

void GameRush::resume() {
    resumeAllTimers();
    // Before the countdown is over this is false, and onCompleteInitAnimation registers the
    // listeners later. After finish it is false again, so a late resume doesn't bring them back.
    if (initiated_) addGameEventListeners();
    grid_->resume();
    chronometer_->resume();
    resumeAllTransitions();
}

// Resets nothing in place: it leaves for the pre-game scene and names the match screen as the one
// to open next.
void GameRush::restart() {
    context().scenes().gotoScene(
        Navigation::sceneFile("preGameScreen"),
        Table::record({{"effect", "crossFade"},
                       {"time", 400},
                       {"params", Table::record({{"nextScreenFile",
                                                  Navigation::sceneFile("minigameMatch3Screen")}})}}));
}

void GameRush::finish() {
    // The flag is set before anything is taken down, so a second call, even one made during the
    // teardown, does nothing and the round is ended once.
    if (finished_) return;
    initiated_ = false;
    finished_ = true;
    stopAllTimers();
    // Done before the grid is cleared, so that nothing the grid posts from here on can still
    // change the score passed to endRound.
    removeGameEventListeners();
    grid_->stop();
    grid_->clear();
    grid_->removeEventListeners();
    chronometer_->stop();
    (void)endRound(context(), variant_, scoreCurrent_, *this);
}

}  // namespace Screens::ScreenMinigameMatch3
