/*
 * Runs a round of the bubble minigame: it sets up shooter, grid and clock, keeps the score and
 * ends the round when the time is up. Removed bubbles arrive as a notification and turn into
 * points and extra seconds, while clock and frame events come through two listeners that are
 * attached only during play. initiated_ records that play has begun, so that resume knows whether
 * to attach them again, and finished_ lets finish act once. The notification handlers are separate
 * from these listeners and stay registered through a pause and through finish.
 */
#include "Screens/ScreenMinigameBubble/Game.hpp"

#include <algorithm>

#include "Navigation/SceneFiles.hpp"
#include "Screens/ScreenMinigameBubble/BubbleConstants.hpp"
#include "Screens/ScreenMinigameBubble/BubbleMessages.hpp"
#include "Screens/ScreenMinigameBubble/Grid.hpp"
#include "Screens/ScreenMinigameBubble/ScreenMinigameBubble.hpp"
#include "Screens/ScreenMinigameBubble/Shooter.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Runtime.hpp"
#include "platform/scenes/SceneManager.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTable.hpp"

namespace Screens::ScreenMinigameBubble {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

double screen(const char* name, double fallback) {
    return vxlibrary::global(name).numberOr(fallback);
}

// Handlers find their game in the first argument, the owner given at registration. They therefore
// capture no game, and one function can serve several.
std::shared_ptr<Game> gameOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<Game>();
}

platform::FunctionRef method(void (Game::*m)()) {
    return platform::makeFunction([m](const Values& args) {
        if (auto g = gameOf(args)) ((*g).*m)();
    });
}

// In a table a missing x or y counts as 0; a value that is no table leaves the Speed as
// constructed.
Speed speedOf(const Value& v) {
    Speed s;
    if (TableRef t = v.tableOr()) {
        s.x = (*t)["x"].numberOr(0);
        s.y = (*t)["y"].numberOr(0);
    }
    return s;
}

// Starts from the game's standard grid and overrides it with what the configuration holds. The
// fallbacks differ: inside gridDimensions a missing columns or rows keeps the standard value,
// while a missing offset becomes 0.
GridParams gridParams(const TableRef& configuration) {
    GridParams p = GridParams::game();
    if (!configuration) return p;
    if (TableRef d = (*configuration)["gridDimensions"].tableOr()) {
        p.columns = static_cast<int>((*d)["columns"].numberOr(p.columns));
        p.rows = static_cast<int>((*d)["rows"].numberOr(p.rows));
        p.columnsOffset = static_cast<int>((*d)["columnsOffset"].numberOr(0));
        p.rowsOffset = static_cast<int>((*d)["rowsOffset"].numberOr(0));
        if ((*d)["minNumberOfRows"].isNumber())
            p.minNumberOfRows = static_cast<int>((*d)["minNumberOfRows"].asNumber());
        if ((*d)["maxNumberOfRows"].isNumber())
            p.maxNumberOfRows = static_cast<int>((*d)["maxNumberOfRows"].asNumber());
    }
    if (TableRef s = (*configuration)["blockSize"].tableOr()) {
        p.blockSizeWidth = (*s)["width"].numberOr(29);
        p.blockSizeHeight = (*s)["height"].numberOr(30);
    }
    p.blocksInMatch = static_cast<int>((*configuration)["blocksInMatch"].numberOr(3));
    // The three keys share one loop through pointers to their fields; a key without a number
    // leaves its field as it was.
    for (auto [key, field] : {std::pair{"gridMinLines", &p.minLines}, std::pair{"gridMaxLines", &p.maxLines},
                              std::pair{"gridInsertLines", &p.insertLines}})
        if ((*configuration)[key].isNumber()) *field = (*configuration)[key].asNumber();
    return p;
}

// The high-score store is made sure of once per runtime, as the module does when it loads.
struct ModuleState {
    bool loaded = false;
};

}  // namespace

std::shared_ptr<Game> Game::create(::Game::ContextRef context, const TableRef& configuration) {
    if (auto state = platform::Runtime::current().cache<ModuleState>(); !state->loaded) {
        // Marked before init is called, so the store is set up at most once per runtime even if
        // init leads back here.
        state->loaded = true;
        if (auto scores = context->scores()) scores->init();
    }
    // The game must be owned by a shared pointer before init runs, because init and
    // addEventListeners both use shared_from_this, which cannot work inside the constructor.
    auto game = std::make_shared<Game>(std::move(context));
    game->setName("bubbleGame");
    game->init(configuration);
    // The handlers are registered last, when the grid and the clock they act on exist.
    game->addEventListeners();
    return game;
}

void Game::init(const TableRef& configuration) {
    finished_ = false;
    cameraGroup_ = platform::display::Group::create();
    cameraGroup_->setName("cameraGroup");
    insert(cameraGroup_);
    shooter_ = Shooter::create();
    // With the fallback screen values the shooter stands at 150, 458 and the grid, below, at 25,
    // -4.
    shooter_->setPosition(screen("centerX", 160) - 10, screen("screenBottom", 480) - 22);
    cameraGroup_->insert(shooter_);

    grid_ = Grid::create(gridParams(configuration));
    cameraGroup_->insert(grid_);
    grid_->setPosition(25, screen("centerY", 240) - 244);
    // initialY copies the y that was just set, so the position has to come first.
    grid_->initialY = grid_->y();
    grid_->update();
    // The grid gets its shooter before the first blocks are inserted.
    grid_->shooter = shooter_;
    grid_->insertNextBlocks();

    if (configuration) {
        const auto& c = *configuration;
        mode = c["mode"];
        difficulty = c["difficulty"];
        levels = c["levels"];
        initialLevel = c["initialLevel"];
        addDelay = c["addDelay"];
        setDelay = c["setDelay"];
        extraMatchPoints = c["extraMatchPoints"];
        timeIncreases = c["timeIncreases"];
        speedIncrease = speedOf(c["gameSpeedIncrease"]);
        maxSpeed = speedOf(c["gameMaxSpeed"]);
        speed_ = speedOf(c["gameSpeed"]);
    }

    TableRef clock = configuration ? (*configuration)["gameChronometer"].tableOr() : nullptr;
    clock = clock ? clock : Table::make();
    // The round lasts kInitialTime whatever the configuration says: an initialTime already in its
    // clock table is overwritten.
    clock->set("initialTime", kInitialTime);
    chronometer_ = vxlibrary::VXChronometer::newChronometer(clock);
    // Needs the clock made above, since it resets it, and has to precede startSteps, which begins
    // the countdown to play.
    resetVariables();
    startSteps();
}

// 100 ms after the set-up the start image, 100 ms later the clock; both are timers of the game, so a
// pause holds them. The clock counts from its reset: these 200 ms count against the round.
void Game::startSteps() {
    // The callbacks hold the game weakly, so a waiting timer neither keeps it alive nor touches it
    // once it is gone.
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    startTimer(Value(kStartStepTimer), kStartStep, [weak](const vxlibrary::TimerEvent&) {
        auto g = weak.lock();
        if (!g) return;
        playSoundNamed(g->context(), "kSFXBubbleStart");
        post(g->context(), kMessageNotification, {hudMessage(kMessageTypeStart)});
        g->startTimer(Value(kStartStepTimer), kStartStep, [weak](const vxlibrary::TimerEvent&) {
            auto game = weak.lock();
            if (!game) return;
            // The listeners are attached before the clock starts, so its first events are not
            // missed.
            game->addGameEventListeners();
            game->chronometer_->start();
            // Until this is set, resume leaves the listeners off; a pause during the start steps
            // therefore cannot switch play on early.
            game->initiated_ = true;
        });
    });
}

void Game::resetVariables() {
    scoreCurrent_ = 0;
    // The count is cleared before resetTimeIncrease, which takes it as the base for the next time
    // step.
    blocksCount_ = 0;
    resetTimeIncrease();
    if (chronometer_) chronometer_->reset();
    post(context(), kScoreChangedNotification, {scoreChangedMessage(scoreCurrent_)});
}

void Game::increaseScore(double points) {
    scoreCurrent_ += points;
    post(context(), kScoreChangedNotification, {scoreChangedMessage(scoreCurrent_)});
}

void Game::resetScore() {
    scoreCurrent_ = 0;
    post(context(), kScoreChangedNotification, {scoreChangedMessage(scoreCurrent_)});
}

double Game::getTimeRemaining() const {
    // Without a clock the answer is infinity, for which the clock-bubble chance is 0.
    return chronometer_ ? chronometer_->time() : std::numeric_limits<double>::infinity();
}

// Scores a removal by runs of equal type, so the order of the list matters. With bubbles of 10
// points, three of one type and then two of another give 3 x 10 + 2 x 20 = 70, while the order A,
// B, A gives 10 + 20 + 30 = 60.
void Game::gridRemovedBlocksListener(const std::vector<BlockRef>& list) {
    playSoundNamed(context(), "kSFXBubblepopExplode");
    double points = 0;
    int run = 0;
    std::optional<std::string> previous;
    const double extra = extraMatchPoints.numberOr(0);
    for (const auto& b : list) {
        if (!b) continue;
        // A clock bubble starts a run too: it scores 0 itself, but the bubbles after it count with
        // a higher factor.
        if (!previous || *previous != b->type()) ++run;
        previous = b->type();
        points += b->points() * run;
        if (b->extraMatches) points += *b->extraMatches * extra;
        if (b->time()) {
            playSoundNamed(context(), "kSFXBubblepopHitClock");
            if (chronometer_) chronometer_->increaseTime(*b->time());
        }
    }
    blocksCount_ += static_cast<double>(list.size());
    increaseScore(points);
    // Comes after the count has grown, because the time steps are measured in bubbles removed.
    updateTimeIncrease();
}

void Game::chronometerEventListener(const TableRef& event) {
    // "tick" and "setTime" both only refresh the current time; phases other than these and
    // "timeUp" are ignored.
    const std::string phase = (*event)["phase"].stringOr("");
    if (phase == "timeUp") {
        playSoundNamed(context(), "kSFXBubbleFinish");
        finish();
    } else if (phase == "tick" || phase == "setTime") {
        setTimeCurrent((*event)["time"].numberOr(0));
    }
}

void Game::finish() {
    // The guard keeps a second call from ending the round, and so reporting the score, twice.
    if (finished_) return;
    // With this cleared, a resume after the end does not attach the clock and frame listeners
    // again.
    initiated_ = false;
    finished_ = true;
    // Start steps that are still waiting must not bring the clock and listeners back. The timers
    // are stopped before endRound receives the game, so a timer set on the game there is not lost.
    stopAllTimers();
    removeGameEventListeners();
    if (chronometer_) chronometer_->stop();
    if (grid_) {
        grid_->removeEventListeners();
        grid_->clear();
        grid_->stop();
    }
    (void)endRound(context(), bubbleVariant(), scoreCurrent_, *this);
    // The time-over type holds no value: nothing shows.
    post(context(), kMessageNotification, {hudMessage()});
}

// The listeners are taken off as well as the clock being paused, so no frame callbacks run
// meanwhile.
void Game::pause() {
    pauseAllTimers();
    removeGameEventListeners();
    if (grid_) grid_->pause();
    if (chronometer_) chronometer_->pause();
}

void Game::resume() {
    resumeAllTimers();
    // If the pause fell into the start steps, the resumed timers attach the listeners themselves
    // when their time comes.
    if (initiated_) addGameEventListeners();
    if (grid_) grid_->resume();
    if (chronometer_) chronometer_->resume();
}

// The restart notification does not replay the round in place: it leaves for the pre-game scene,
// which is told to lead to the bubble scene next.
void Game::goToPreGame() {
    context().scenes().gotoScene(
        Navigation::sceneFile("preGameScreen"),
        Table::record({{"effect", "crossFade"},
                       {"time", 400},
                       {"params", Table::record({{"nextScreenFile",
                                                  Navigation::sceneFile("minigameBubbleScreen")}})}}));
}

void Game::addEventListeners() {
    // registered_ keeps a repeated call from registering the handlers twice and lets
    // removeEventListeners return early when there is nothing to undo.
    if (registered_) return;
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    static const auto removed = platform::makeFunction([](const Values& a) {
        auto g = gameOf(a);
        // A payload that is no removed-blocks message yields no list and is ignored.
        if (auto list = removedBlocks(a); g && list) g->gridRemovedBlocksListener(*list);
    });
    static const auto timeRemaining = platform::makeFunction([](const Values& a) {
        auto g = gameOf(a);
        return g ? Value(g->getTimeRemaining()) : Value();
    });
    centre->registerHandler(kGridRemovedBlocksNotification, owner, removed);
    centre->registerHandler(kGetTimeRemaining, owner, timeRemaining);
    centre->registerHandler(kPauseNotification, owner, method(&Game::pause));
    centre->registerHandler(kResumeNotification, owner, method(&Game::resume));
    centre->registerHandler(kRestartNotification, owner, method(&Game::goToPreGame));
    registered_ = true;
}

void Game::removeEventListeners() {
    if (!registered_) return;
    registered_ = false;
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    // These names must match the ones registered in addEventListeners; a handler added there has
    // to be added here too.
    for (const char* n : {kGridRemovedBlocksNotification, kGetTimeRemaining, kPauseNotification,
                          kResumeNotification, kRestartNotification})
        centre->deregister(n, owner);
}

// Each call stores new listeners in the two handles, and removeGameEventListeners detaches them by
// resetting those handles. The callbacks hold the game weakly.
void Game::addGameEventListeners() {
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    auto& events = context().events();
    clockListener_ = events.addEventListener(vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
        if (auto g = weak.lock()) g->chronometerEventListener(e);
        return false;
    });
    frameListener_ = events.addEventListener("enterFrame", [weak](const TableRef&) {
        if (auto g = weak.lock()) g->runFrameCallbacks();
        return false;
    });
}

void Game::removeGameEventListeners() {
    clockListener_.reset();
    frameListener_.reset();
}

// ---- what the live game never calls

void Game::restart() {
    finished_ = false;
    removeGameEventListeners();
    stopTimer(Value(kDispatchGameOverTimer));
    resetVariables();
    grid_->clear();
    grid_->setPosition(25, screen("screenBottom", 480) - 478);
    grid_->addEventListeners();
    grid_->update();
    grid_->insertNextBlocks();
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    startTimer(Value(kStartStepTimer), 2500, [weak](const vxlibrary::TimerEvent&) {
        auto g = weak.lock();
        if (!g) return;
        playSoundNamed(g->context(), "kSFXBubbleStart");
        // The clock is reset a second time, so that the wait of 2500 does not count against the
        // round as the start steps do.
        g->chronometer_->reset();
        g->chronometer_->start();
        g->addGameEventListeners();
        g->initiated_ = true;
    });
}

std::vector<std::string> Game::blockTypes() const {
    // Clamps the wanted number to the types there are: unset or negative gives none, 3 gives the
    // first three and 12 gives all eight.
    const std::size_t n =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(0, blocks.value_or(0))), kBlockTypes.size());
    return std::vector<std::string>(kBlockTypes.begin(),
                                    kBlockTypes.begin() + static_cast<std::ptrdiff_t>(n));
}

std::string Game::sortBlockType() const {
    const auto types = blockTypes();
    // An empty list has to return before the draw, whose upper bound would otherwise be -1.
    if (types.empty()) return {};
    return types[static_cast<std::size_t>(
        context().random().range(0, static_cast<std::int64_t>(types.size()) - 1))];
}

void Game::setSpeed(Speed s) {
    // maxSpeed works as a lower bound for both parts. If it is 0, -5, a speed of 0, -4 is taken
    // and 0, -6 is refused; a refusal keeps the old speed whole, even if only one part is out of
    // range.
    if (s.x < maxSpeed.x || s.y < maxSpeed.y) return;
    speed_ = s;
}

void Game::increaseSpeed(Speed s) {
    setSpeed({speed_.x + s.x, speed_.y + s.y});
}

void Game::runFrameCallbacks() {
    // A callback runs once per frame for as long as it returns true; one that returns false, or is
    // empty, is removed. Callbacks must not change this list themselves while it is being walked.
    std::erase_if(frameCallbacks_, [](const std::function<bool()>& f) { return !f || !f(); });
}

void Game::resetTimeIncrease() {
    // The index counts from 1, as the step table does.
    timeIncreaseIndex_ = 1;
    timeIncreaseBase_ = blocksCount_;
}

// Steps {time, blocks}: once more bubbles than the step's count are scored, the clock gains its time
// and the next step begins (the last repeats). The live game has no list.
void Game::updateTimeIncrease() {
    TableRef steps = timeIncreases.tableOr();
    if (!steps || steps->length() == 0) return;
    // The index may grow past the end of the list; the limit keeps it on the last step.
    const auto index =
        static_cast<std::int64_t>(std::min<double>(timeIncreaseIndex_, static_cast<double>(steps->length())));
    TableRef step = steps->at(index).tableOr();
    if (!step) return;
    // For a step of 20 blocks and time 5, the 20th bubble changes nothing and the 21st adds 5 to
    // the clock. Counting for the next step then starts at 21, so bubbles beyond the limit are not
    // carried over.
    if (blocksCount_ - timeIncreaseBase_ > (*step)["blocks"].numberOr(0)) {
        if (chronometer_) chronometer_->increaseTime((*step)["time"].numberOr(0));
        ++timeIncreaseIndex_;
        timeIncreaseBase_ = blocksCount_;
    }
    if (mode == Value("kGameModeTimeAttack"))
        post(context(), kUpdateBlocksLeftNotification,
             {Value((*step)["blocks"].numberOr(0) - (blocksCount_ - timeIncreaseBase_))});
}

}  // namespace Screens::ScreenMinigameBubble
