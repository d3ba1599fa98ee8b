/*
 * Runs a slide-puzzle round from level choice to final score. create draws a level and builds the
 * board; init starts clock and listeners after a delay. Grid events then reach gridEventListener,
 * which counts moves, adds score or time, and ends the round or moves on to another floor.
 * Restarts, whether asked for, lost, won or caused by a paid hint, go through restart, which swaps
 * the board behind a black curtain. finished_ closes the round: once set, late events, hints and
 * restarts are ignored.
 */
#include "Screens/ScreenMinigameSlidePuzzle/Game.hpp"
#include "Screens/GridEventMessage.hpp"

#include <cmath>

#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameSlidePuzzle/GameStyleSheet.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXMath.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXText.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::Group;
using vxlibrary::TweenParams;

namespace {

// The handlers take the game from their first argument, so they capture nothing and a single
// static function serves whichever game is registered. No argument or another type gives null, and
// the handler does nothing.
std::shared_ptr<Game> gameOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<Game>();
}

const platform::FunctionRef& pauseHandler() {
    static const auto f = platform::makeFunction([](const Values& args) {
        if (auto g = gameOf(args)) g->pause();
    });
    return f;
}
const platform::FunctionRef& resumeHandler() {
    static const auto f = platform::makeFunction([](const Values& args) {
        if (auto g = gameOf(args)) g->resume();
    });
    return f;
}
const platform::FunctionRef& restartHandler() {
    static const auto f = platform::makeFunction([](const Values& args) {
        auto g = gameOf(args);
        if (!g) return;
        std::weak_ptr<Game> weak = g;
        // Hints already paid for survive the restart.
        g->restart([weak] {
            auto game = weak.lock();
            // Runs after the curtain has lifted, when moves are already being counted. With five
            // hints paid and one move made in the meantime, step 2 is shown.
            if (game && game->hintsUsed() > game->movesCount()) {
                game->grid()->showHint = game->movesCount() + 1;
                game->grid()->showCurrentHint();
            }
        });
    });
    return f;
}
const platform::FunctionRef& gridHandler() {
    static const auto f = platform::makeFunction([](const Values& args) {
        auto g = gameOf(args);
        if (auto e = gridEvent(args); g && e) g->gridEventListener(e->name, e->data);
    });
    return f;
}
const platform::FunctionRef& hintHandler() {
    static const auto f = platform::makeFunction([](const Values& args) {
        if (auto g = gameOf(args)) g->hintEventListener();
    });
    return f;
}

}  // namespace

const MinigameVariant& slidePuzzleVariant() {
    using K = ExperienceRule::Kind;
    using C = CoinsRule::Kind;
    // In thousandths, so that 100 gives 4.5 and then 5 exactly.
    static const MinigameVariant row = minigameRow(
        {"kHighScoreCategoryMinigameSlidePuzzle", {1000, Rounding::HalfUp, C::Linear, 45}, {K::Fixed, 40}},
        "Zuu Slide", "ScreenMinigameSlidePuzzle", "kMinigameSlidePuzzleSoundGroup", Backdrop::Own,
        Restart::InPlace, 0, Ending::Teardown, true);
    return row;
}

// Uses the rule of the row that finish passes to endRound; a score of 200 gives 9 coins.
double coinsForScore(double score) {
    return slidePuzzleVariant().coins.coins(score);
}

// Only the chronometer subscription is dropped here. The notification handlers are removed by
// owner, which needs shared_from_this and so can't be done from a destructor.
Game::~Game() {
    chronometerEvents_.reset();
}

std::shared_ptr<Game> Game::create(::Game::ContextRef context, const GameConfiguration& configuration) {
    return create(std::move(context), configuration, GameLevels::load());
}

std::shared_ptr<Game> Game::create(::Game::ContextRef context, const GameConfiguration& configuration,
                                   LevelLists levels) {
    if (auto scores = context->scores()) scores->init();
    auto game = std::make_shared<Game>(Private{}, std::move(context));
    game->gameMode_ = configuration.gameMode;
    game->cameraGroup_ = Group::create();
    game->cameraGroup_->setName("cameraGroup");
    game->chronometer_ = vxlibrary::VXChronometer::newChronometer(configuration.chronometerParams());

    auto style = game->context().style();
    auto sheet = GameStyleSheet::get();
    const double cx = screen(game->context(), "centerX", 160), cy = screen(game->context(), "centerY", 240);
    game->background_ =
        style->newBackground(Table::record({{"style", "gameBackground"}, {"styleSheet", Value(sheet)}}));
    if (game->background_) {
        game->background_->setPosition(cx, cy);
        // Goes in before the camera group and outside it, so the background lies beneath the board
        // and does not move with that group.
        game->insert(game->background_);
    }
    game->insert(game->cameraGroup_);

    game->currentFloor_ = 1;
    game->wavesManager_.loadWaves(GameWaves::get());
    // Must come before getALevel. currentLevel_ points into these lists, so they must stay
    // unchanged while the game uses them.
    game->levels_ = std::move(levels);
    game->currentLevel_ = game->getALevel();
    // The lines below read through currentLevel_, so creation has to end here when no level was
    // drawn.
    if (!game->currentLevel_)
        platform::raise("SlidePuzzleGame", "new", "no level to play in the levels document");
    game->pointsPerGift_ = game->currentLevel_->level.pointsPerGift;

    game->grid_ = BlockGrid::create(game->contextRef(), game->currentLevel_->level);
    game->grid_->setName("board");
    // The board is placed by its top-left corner, the border by its centre; both end up centred 35
    // below the screen's middle. With a centre at 240 and a board 300 high, the board's y is 240 +
    // 35 - 150 = 125.
    game->grid_->setPosition(cx - game->grid_->gridWidth() / 2, cy + 35 - game->grid_->gridHeight() / 2);
    game->border_ = style->newBorder({.style = "gameAreaBorder",
                                      .styleSheet = Value(sheet),
                                      .width = kGridWidth + 110,
                                      .height = game->grid_->gridHeight() + 110,
                                      .x = cx,
                                      .y = cy + 35});
    if (game->border_) {
        game->border_->setName("border");
        game->cameraGroup_->insert(game->border_);
    }
    game->cameraGroup_->insert(game->grid_);
    // Inserted after the board so that the labels are drawn over it, and within the camera group
    // so that they move along with it.
    game->labels_ = Group::create();
    game->labels_->setName("labels");
    game->cameraGroup_->insert(game->labels_);
    game->hintsUsed_ = 0;
    return game;
}

// ---- score

void Game::resetVariables() {
    // hintsUsed_ is left out of this reset on purpose of the restart handlers, which compare it
    // with the new move count to show paid hints again.
    movesCount_ = 0;
    post(Table::record({{"phase", "movesChanged"}, {"value", 0}}));
    resetScore();
}

// ---- levels

const LevelEntry* Game::getALevel() {
    // Draws in two steps: the wave's distribution gives the name of a level list by frequency,
    // then a random index picks a level from that list. Null when there is no wave, the name is
    // unknown or its list is empty.
    const Wave* wave = wavesManager_.currentWave();
    if (!wave) return nullptr;
    std::vector<vxlibrary::VXMath::DistributionEntry> distribution;
    for (const auto& d : wave->patternDistributions) distribution.push_back({Value(d.number), d.freq});
    const std::string name = vxlibrary::VXMath::drawNumberFromDistribution(distribution).stringOr("");
    auto it = levels_.find(name);
    if (it == levels_.end() || it->second.empty()) return nullptr;
    const auto& list = it->second;
    // A one-level list is replayed: there is nothing else to draw.
    std::size_t index = 1;
    if (list.size() > 1) {
        auto& random = context().random();
        // Draws again until the number differs from the last one: after level 2 of three, only 1
        // or 3 is accepted. The loop can end because the list has at least two levels. Numbers
        // count from 1, hence the index - 1 below.
        do {
            index = static_cast<std::size_t>(random.range(1, static_cast<std::int64_t>(list.size())));
        } while (lastLevel_ && index == *lastLevel_);
    }
    lastLevel_ = index;
    return &list[index - 1];
}

void Game::updateWaves() {
    const Wave* wave = wavesManager_.currentWave();
    // The limit is the last floor of the wave: with a limit of 5, floor 5 stays and floor 6 moves
    // on. One step per call is taken, as the floor rises by one per win.
    if (wave && currentFloor_ > wave->floorLimit) (void)wavesManager_.goToNextWave();
}

// ---- the round

void Game::init() {
    finished_ = false;
    resetVariables();
    grid_->init();
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    // The timer holds the game weakly, so a pending start does not keep a discarded game alive.
    startTimer(kStartDelay, [weak](const vxlibrary::TimerEvent&) {
        auto g = weak.lock();
        if (!g || g->finished_) return;
        // Listeners go on before the clock starts, so its first events are heard; the grid takes
        // input last.
        g->addGameEventListeners();
        g->chronometer_->start();
        g->grid_->addEventListeners(g);
    });
}

// Pause, resume and restart stay registered for longer than a board does: resetBoard takes down
// and renews only the listeners of addGameEventListeners.
void Game::addEventListeners() {
    // The flag makes a second call harmless; otherwise the handlers would be registered twice.
    if (listening_) return;
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    centre->registerHandler(kPauseNotification, owner, pauseHandler());
    centre->registerHandler(kResumeNotification, owner, resumeHandler());
    centre->registerHandler(kRestartNotification, owner, restartHandler());
    listening_ = true;
}

void Game::removeEventListeners() {
    if (!listening_) return;
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    for (const char* name : {kPauseNotification, kResumeNotification, kRestartNotification})
        centre->deregister(name, owner);
    listening_ = false;
}

void Game::addGameEventListeners() {
    if (gameListening_) return;
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    // The clock reports through the event dispatcher and is dropped by resetting this handle,
    // whereas grid and hint messages go through the notification centre and are removed by name
    // and owner.
    chronometerEvents_ =
        context().events().addEventListener(vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
            if (auto g = weak.lock()) g->chronometerEventListener(e);
            return false;
        });
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    centre->registerHandler(kGridEvent, owner, gridHandler());
    centre->registerHandler(kHintNotification, owner, hintHandler());
    gameListening_ = true;
}

void Game::removeGameEventListeners() {
    chronometerEvents_.reset();
    if (!gameListening_) return;
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    centre->deregister(kGridEvent, owner);
    centre->deregister(kHintNotification, owner);
    gameListening_ = false;
}

void Game::chronometerEventListener(const TableRef& event) {
    if (!event) return;
    if (gameMode_ == kGameModeNormal) {
        const double elapsed = chronometer_->elapsedTime();
        // Before the first move the wait counts from zero. Storing the time afterwards starts a
        // new wait: with a limit of 10 and a last move at 4, the glow comes after 14, and again
        // once 10 more have passed.
        if (lastMove_.value_or(0) + kGlowHintAfter < elapsed) {
            post(Table::record({{"phase", "glowHint"}}));
            lastMove_ = elapsed;
        }
    }
    if ((*event)["phase"] == Value("timeUp")) finish();
}

void Game::gridEventListener(const std::string& name, const Value& data) {
    // The result is fixed when the time runs out; a pug still sliding scores nothing more.
    if (finished_) return;
    if (name == "PugMoved") {
        ++movesCount_;
        post(Table::record({{"phase", "movesChanged"}, {"value", movesCount_}}));
        // Points the grid at the next paid step: with five hints, move 2 asks for step 3, and move
        // 5 clears the hint.
        if (hintsUsed_ > movesCount_)
            grid_->showHint = movesCount_ + 1;
        else
            grid_->showHint.reset();
        // A move also restarts the wait for the glowing hint.
        lastMove_ = chronometer_->elapsedTime();
    } else if (name == "Gift") {
        playSound(soundKeys().kSFXGiftBox);
        // The label needs a display object to stand on; the score below is added even when the
        // event brings none.
        floatingLabel(data.asObjectOf<platform::display::DisplayObject>(), pointsPerGift_, "%d");
        increaseScore(pointsPerGift_);
    } else if (name == "Clock") {
        chronometer_->increaseTime(kClockTimeIncrease);
        floatingLabel(data.asObjectOf<platform::display::DisplayObject>(), kClockTimeIncrease, "+%ds");
    } else if (name == "GameWon") {
        // In the normal mode one solved board ends the round; in other modes it leads to the next
        // floor.
        if (gameMode_ == kGameModeNormal) {
            finish();
            return;
        }
        ++currentFloor_;
        post(Table::record({{"phase", "floorChanged"}, {"value", currentFloor_}}));
        // Runs after the floor is raised and before the draw, so the new level already comes from
        // the wave that belongs to that floor.
        updateWaves();
        // When nothing can be drawn, the current level stays and is played again.
        if (const LevelEntry* next = getALevel()) {
            currentLevel_ = next;
            pointsPerGift_ = next->level.pointsPerGift;
            grid_->setLevel(next->level);
        }
        // Stops the clock while the curtain falls; resetBoard sets it going again.
        chronometer_->pause();
        restart();
    } else if (name == "GameLose") {
        std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
        // The round may end during this delay. finish stops the timers, and restart itself refuses
        // once finished_ is set.
        startTimer(Value(kDispatchGameOverTimer), 600, [weak](const vxlibrary::TimerEvent&) {
            if (auto g = weak.lock()) g->restart();
        });
    }
}

void Game::hintEventListener() {
    if (finished_ || !currentLevel_) return;
    auto wallet = context().wallet();
    const auto& hints = currentLevel_->level.hints;
    // Checked before paying: once the whole solution is bought, hintsUsed_ equals the number of
    // hints and another request takes no credit.
    if (!wallet || wallet->getCredits(constantNamed("kCreditHints")) < 1 ||
        hintsUsed_ >= static_cast<int>(hints.size()))
        return;
    (void)wallet->removeCredits(constantNamed("kCreditHints"), 1);
    // One credit pays for the whole solution.
    hintsUsed_ = static_cast<int>(hints.size());
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    // The solution counts from the first move, so the board goes back to its start before a step
    // is shown.
    restart([weak] {
        if (auto g = weak.lock()) g->showPaidHint();
    });
}

void Game::showPaidHint() {
    grid_->showHint = movesCount_ + 1;
    if (hintsUsed_ > movesCount_) grid_->showCurrentHint();
}

void Game::pause() {
    // A finished round has already stopped its timers and clock.
    if (finished_) return;
    pauseAllTimers();
    chronometer_->pause();
    // Goes through loaded, so a game without audio skips this step.
    if (auto a = context().loaded<vxlibrary::VXAudio>()) a->pauseGroup(kMinigameSlidePuzzleSoundGroup);
    grid_->pause();
}

void Game::resume() {
    // Takes up again what pause held: timers, clock, sound group and grid.
    resumeAllTimers();
    chronometer_->resume();
    if (auto a = context().loaded<vxlibrary::VXAudio>()) a->resumeGroup(kMinigameSlidePuzzleSoundGroup);
    grid_->resume();
}

// Fades a black curtain in, resets the board while it is covered, fades the curtain out, then runs
// the continuation. The call returns at once, so work that needs the new board belongs in the
// continuation.
void Game::restart(std::function<void()> continuation) {
    if (finished_) return;
    // A restart during another one replaces the curtain, so two are not stacked.
    if (curtain_) curtain_->removeSelf();
    const double w = screen(context(), "screenWidth", 320), h = screen(context(), "screenHeight", 480);
    auto curtain = platform::display::Rect::create(screen(context(), "screenLeft", 0),
                                                   screen(context(), "screenTop", 0), w, h);
    curtain->setFillColor(0, 0, 0);
    curtain->setAlpha(0);
    curtain->setName("curtain");
    insert(curtain);
    curtain_ = curtain;
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    std::weak_ptr<platform::display::DisplayObject> weakCurtain = curtain;
    TweenParams in;
    in.alpha = 1;
    in.time = kCurtainTime;
    in.onComplete = [weak, weakCurtain, continuation = std::move(continuation)](const Value&) {
        auto g = weak.lock();
        auto c = weakCurtain.lock();
        if (!g || !c) return;
        // A time-up while the curtain fell has ended the game: nothing is reset any more.
        if (!g->finished_) g->resetBoard();
        TweenParams out;
        out.alpha = 0;
        out.time = kCurtainTime;
        // The continuation is captured again, because the outer callback is gone or finished by
        // the time this one runs.
        out.onComplete = [weak, weakCurtain, continuation](const Value&) {
            auto game = weak.lock();
            if (auto cur = weakCurtain.lock()) {
                cur->removeSelf();
                // A newer restart may have put up its own curtain; the member is cleared only if
                // it still refers to this one.
                if (game && game->curtain_ == cur) game->curtain_.reset();
            }
            // The clock runs while the curtain lifts, so the round can end in that time; the
            // continuation is then dropped. It may also be empty, as after a win or a loss.
            if (game && !game->finished_ && continuation) continuation();
        };
        g->startTransition(g->context().transitions()->to(Value(c), std::move(out)));
    };
    startTransition(context().transitions()->to(Value(curtain), std::move(in)));
}

// The order matters: pugs are stopped and listeners removed before the board is cleared, so that
// nothing from the old board counts towards the new one. The listeners return only after the grid
// is set up again.
void Game::resetBoard() {
    resetVariables();
    for (const auto& pug : grid_->pugs()) pug->stop();
    removeGameEventListeners();
    grid_->removeEventListeners();
    grid_->clear(gameMode_);
    chronometer_->reset();
    grid_->init();
    addGameEventListeners();
    grid_->addEventListeners(std::static_pointer_cast<Group>(shared_from_this()));
    chronometer_->resume();
    grid_->removeArrow();
}

void Game::finish() {
    if (finished_) return;
    // Set before anything else, so that a second call, or an event arriving during the steps
    // below, finds the round closed and the result is reported once.
    finished_ = true;
    // Also cancels a start or a restart after a loss that is still waiting.
    stopAllTimers();
    chronometer_->stop();
    // No delay: the game-over message goes at once.
    (void)endRound(context(), slidePuzzleVariant(), currentScore(), *this);
}

// Takes the round down without reporting a result. A shared pointer must still own the game, as
// removing the notification handlers calls shared_from_this.
void Game::teardown() {
    grid_->removeEventListeners();
    grid_->stop();
    grid_->clear(gameMode_);
    removeGameEventListeners();
    stopAllTimers();
    chronometer_->stop();
}

// ---- floating labels

std::size_t Game::floatingLabels() const {
    // Counts the labels still in flight, since each removes itself at the end of its animation.
    return labels_->numChildren();
}

void Game::floatingLabel(const platform::display::DisplayObjectRef& at, double amount, const char* format) {
    if (!at) return;
    // The object lives in another group, so its origin goes through content coordinates into those
    // of the labels group. If that conversion fails, the content position is used as it is.
    const auto content = at->localToContent({0, 0});
    const auto p = labels_->contentToLocal(content).value_or(content);
    auto group = Group::create();
    group->setName("pointsLabel");
    group->setPosition(p.x, p.y - 20);
    auto text =
        context().style()->newUpdatableText(Table::record({{"style", "gamePointsLabel"},
                                                           {"styleSheet", Value(GameStyleSheet::get())},
                                                           {"stringFormat", format},
                                                           {"value", 0},
                                                           {"referencePoint", "center"}}));
    if (!text) return;
    // Only elements with a colour, the stars, tint the text; others keep the style's colour.
    if (auto e = std::dynamic_pointer_cast<Element>(at); e && e->color()) text->setTextColor(*e->color());
    group->insert(text);
    labels_->insert(group);
    // The text is created at 0 and brought to the amount from here.
    text->setValue(amount, 250, 20);
    group->setScale(0.01, 0.01);

    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    std::weak_ptr<Group> weakGroup = group;
    TweenParams grow;
    grow.xScale = 1;
    grow.yScale = 1;
    grow.time = 50;
    grow.transition = "inElastic";
    // Each step starts the next from its completion and locks the weak pointers anew, so the chain
    // ends quietly if the game or label has gone.
    grow.onComplete = [weak, weakGroup](const Value&) {
        auto g = weak.lock();
        auto label = weakGroup.lock();
        if (!g || !label) return;
        TweenParams rise;
        // Relative to where the label is now: for an object at y 100 the label starts at 80, rises
        // to 60, falls back to 80 and is removed.
        rise.y = label->y() - 20;
        rise.time = 200;
        rise.transition = "outQuad";
        rise.onComplete = [weak, weakGroup](const Value&) {
            auto game = weak.lock();
            auto l = weakGroup.lock();
            if (!game || !l) return;
            TweenParams fall;
            fall.y = l->y() + 20;
            fall.time = 500;
            fall.transition = "outBounce";
            fall.onComplete = [weakGroup](const Value&) {
                if (auto last = weakGroup.lock()) last->removeSelf();
            };
            game->startTransition(game->context().transitions()->to(Value(l), std::move(fall)));
        };
        g->startTransition(g->context().transitions()->to(Value(label), std::move(rise)));
    };
    startTransition(context().transitions()->to(Value(group), std::move(grow)));
}

}  // namespace Screens::ScreenMinigameSlidePuzzle
