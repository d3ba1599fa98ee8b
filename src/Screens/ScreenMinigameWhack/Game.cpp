/*
 * Runs one round of the whack play on notifications and timers. The create function builds the
 * board, the touch area, the chronometer and the handlers; the Start step then resets the state
 * and calls nextWave. Both nextWave and spawn start the timer for their own next run, and spawn
 * posts messages to raise targets, whose hit and hidden reports come back to onHit and onHidden.
 * The cells free for a spawn are kept in availableCoordinates_. A timeUp event posts
 * kFinishNotification, which leads through endOfPlay to cleanup and endRound; a Stop before that
 * runs cleanup alone.
 */
#include "Screens/ScreenMinigameWhack/Game.hpp"

#include <cmath>

#include "Screens/MinigameFrame.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameWhack/GameConstants.hpp"
#include "Screens/ScreenMinigameWhack/GameWaves.hpp"
#include "Screens/ScreenMinigameWhack/Pieces.hpp"
#include "Screens/ScreenMinigameWhack/ScreenMinigameWhack.hpp"
#include "Screens/ScreenMinigameWhack/Target.hpp"
#include "Screens/ScreenMinigameWhack/TargetMessages.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/World.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace Screens::ScreenMinigameWhack {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
namespace C = GameConstants;

namespace {

// The handlers are registered with the game as owner and read it back as the first argument. The
// result can be null, so each handler tests it.
std::shared_ptr<Game> gameOf(const Values& a) {
    return a.empty() ? nullptr : a[0].asObjectOf<Game>();
}

}  // namespace

Game::Game(::Game::ContextRef context) : TimedArcadeGame(std::move(context), C::kFinishNotification) {}

std::shared_ptr<Game> Game::create(::Game::ContextRef context, const TableRef& configuration) {
    // Taken before context is moved into the game below; the parameter must not be used after that
    // move.
    auto& world = context->physics();
    world.start();
    // Set on every build: the basketball minigame leaves its own gravity in the shared world.
    world.setGravity(0, 0);
    auto game = std::make_shared<Game>(std::move(context));
    game->setName("game");
    // Called here and not from the constructor because build uses shared_from_this, which needs a
    // shared_ptr that already owns the game.
    game->build(configuration);
    game->setGameObjectFeatures({}, C::gameObjectNotifications());
    return game;
}

void Game::build(const TableRef& configuration) {
    configuration_ = configuration;
    highscoreCategory_ = (*configuration)["highscoreCategory"].stringOr(C::kHighscoreCategory);
    spawnDurationAmountMultipliers_ = (*configuration)["spawnDurationAmountMultipliers"].tableOr();
    for (int row = 1; row <= 3; ++row) {
        auto layer = platform::display::Group::create();
        layer->setName("layer" + std::to_string(row));
        layers_.push_back(layer);
        insert(layer);
    }
    // Places in sixtieths of the screen width: a third is 20, so 10, 30 and 50 are the middles of
    // three equal columns.
    const double positions[] = {10, 30, 50};
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 3; ++column) {
            auto target = Target::create(column, row);
            targets_.push_back(target);
            insertInGrid(positions[column - 1], row, target);
        }
    hammer_ = Hammer::create();
    insert(hammer_);

    const double left = screen("screenLeft", 0), top = screen("screenTop", 0);
    // Covers the screen and goes in after the layers and the hammer. Its fill is fully
    // transparent, as it serves only to catch touches.
    touchArea_ =
        platform::display::Rect::create(left, top, screen("screenWidth", 320), screen("screenHeight", 480));
    touchArea_->setName("gameTouchArea");
    touchArea_->setFillColor(0, 0, 0, 0);
    insert(touchArea_);
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    // The game owns this subscription, so the listener holds the game weakly; a strong capture
    // could keep both alive. Only the began phase counts, so dragging a finger does not swing the
    // hammer again.
    touches_ = touchArea_->addEventListener("touch", [weak](const TableRef& e) {
        auto g = weak.lock();
        if (!g || !g->takesTouches_ || (*e)["phase"] != Value("began")) return false;
        g->hammer_->setPosition((*e)["x"].numberOr(0), (*e)["y"].numberOr(0));
        g->hammer_->setVisible(true);
        g->hammer_->smash();
        return false;  // the target under the touch judges the hit
    });

    chronometer_ = vxlibrary::VXChronometer::newChronometer((*configuration)["chronometer"].tableOr());

    auto centre = context().notifications();
    // The Stop step must deregister with this same owner, or the three handlers would stay
    // registered.
    const Value owner(shared_from_this());
    centre->registerHandler(C::kTargetHitNotification, owner, platform::makeFunction([](const Values& a) {
                                auto g = gameOf(a);
                                if (auto type = hitTargetType(a); g && type) g->onHit(*type);
                            }));
    centre->registerHandler(C::kTargetHiddenNotification, owner, platform::makeFunction([](const Values& a) {
                                auto g = gameOf(a);
                                if (auto cell = hiddenTarget(a); g && cell)
                                    g->onHidden(cell->column, cell->row);
                            }));
    centre->registerHandler(C::kFinishNotification, owner, platform::makeFunction([](const Values& a) {
                                if (auto g = gameOf(a)) g->endOfPlay();
                            }));
}

void Game::insertInGrid(double columnPosition, int row, const std::shared_ptr<Target>& target) {
    const double factor = 1;  // every row at full size
    target->setScale(target->xScale() * factor, target->yScale() * factor);
    const double left = screen("screenLeft", 0), width = screen("screenWidth", 320);
    const double bottom = screen("screenBottom", 480), height = screen("screenHeight", 480);
    // On a 320 by 480 screen with left 0 and bottom 480, column place 10 gives x = 320 * 10 / 60 =
    // 53.3, and rows 1, 2 and 3 give y = 217.5, 325 and 432.5. While factor is 1, the second x
    // formula returns x unchanged.
    double x = left + width * columnPosition / 60;
    const double y = bottom + 60 - (height - 50) * (4 - row) / 4;
    x = factor * (x - left) + (1 - factor) * width / 2 + left;
    target->setPosition(x, y);
    layers_[static_cast<std::size_t>(row - 1)]->insert(target);
}

void Game::gameObject_callback(Step step, const Values& arguments) {
    GameObject::gameObject_callback(step, arguments);
    switch (step) {
        case Step::Start:
            startPlay();
            break;
        case Step::Pause:
            if (!finished_) {
                takesTouches_ = false;
                hearsTargets_ = false;
                if (chronometer_) chronometer_->pause();
            }
            setMultitouch(false);
            break;
        case Step::Resume:
            // Once the round is over, a resume must not open the touches and reports that cleanup
            // has shut, nor turn multitouch back on.
            if (!finished_) {
                takesTouches_ = true;
                hearsTargets_ = true;
                if (chronometer_) chronometer_->resume();
                setMultitouch(true);
            }
            break;
        case Step::Stop: {
            // Holds the game until this step is done, in case the calls below drop the last other
            // reference to it.
            auto keep = shared_from_this();
            // Left before the end: nothing is stored or paid.
            if (!finished_) cleanup();
            setMultitouch(false);
            auto centre = context().notifications();
            for (const char* n :
                 {C::kTargetHitNotification, C::kTargetHiddenNotification, C::kFinishNotification})
                centre->deregister(n, Value(keep));
            break;
        }
    }
}

void Game::setMultitouch(bool on) {
    post(context(), C::kMultitouchActivationNotification, {multitouchMessage(on)});
    context().input().setMultitouch(on);
}

// The order matters: resetVariables makes wavesIterator_, and nextWave would throw on an empty
// one. The chronometer from build must still be there, and cleanup gives it away, so a game object
// plays one round.
void Game::startPlay() {
    finished_ = false;
    hearsFinish_ = true;
    resetVariables();
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    std::weak_ptr<vxlibrary::Chronometer> clock = chronometer_;
    chronometerEvents_ =
        context().events().addEventListener(vxlibrary::kChronometerEvent, [weak, clock](const TableRef& e) {
            auto g = weak.lock();
            // The event's target is compared with this game's own chronometer, so a report about
            // another one does not end the round. The end is posted, not called directly, so other
            // listeners to kFinishNotification hear it too.
            if (g && (*e)["phase"] == Value("timeUp") && (*e)["target"].asObject() == clock.lock())
                post(g->context(), C::kFinishNotification);
            return false;
        });
    chronometer_->start();
    nextWave();
    setMultitouch(true);
}

void Game::resetVariables() {
    takesTouches_ = true;
    hearsTargets_ = true;
    chronometer_->reset();
    resetScore();
    wavesIterator_ = GameWaves::newIterator();
    // Cleared first so that each of the nine cells is listed once. A cell is stored as column,
    // then row.
    availableCoordinates_.clear();
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) availableCoordinates_.push_back({j, i});
}

// Score changes go through here, so the posted number and score_ agree; the reset to 0 is posted
// as well.
void Game::setScore(double score) {
    score_ = score;
    post(context(), C::kScoreChangedNotification, {scoreChangedMessage(score_)});
}

void Game::increaseScore(double points) {
    setScore(score_ + points);
}

void Game::resetScore() {
    setScore(0);
}

// Each wave starts the timer that brings the next one. The new currentWave_ must be in place
// before startSpawnTimer, which reads its delays from it.
void Game::nextWave() {
    currentWave_ = wavesIterator_();
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    startTimer(Value(C::kNextWaveTimer), (*currentWave_)["waveDuration"].numberOr(10000),
               [weak](const vxlibrary::TimerEvent&) {
                   if (auto g = weak.lock()) g->nextWave();
               });
    startSpawnTimer();
}

void Game::startSpawnTimer() {
    const TableRef interval = (*currentWave_)["spawnDelayInterval"].tableOr();
    const double lo = (*interval)["min"].numberOr(1000), hi = (*interval)["max"].numberOr(lo);
    // An interval of 1200 to 1500 with a random number of 0.5 gives 1350. Without a max, hi equals
    // lo and the delay is fixed.
    const double delay = lo + context().random().uniform() * (hi - lo);
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    startTimer(Value(C::kSpawnTimer), delay, [weak](const vxlibrary::TimerEvent&) {
        if (auto g = weak.lock()) g->spawn();
    });
}

// More targets at once stay up longer. With a base of 1800 and k = 3 the configured multiplier is
// 2, giving 3600, or 1800 for kBallType2 and kBallTypeTime, which get half. Without a multiplier
// the base time stands.
double Game::showTime(const std::string& type, int k) const {
    const double base = (*currentWave_)["spawnDuration"].numberOr(1500);
    const double multiplier =
        spawnDurationAmountMultipliers_ ? spawnDurationAmountMultipliers_->at(k).numberOr(1) : 1;
    const double t = base * multiplier;
    return type == C::kBallType2 || type == C::kBallTypeTime ? t / 2 : t;
}

void Game::spawn() {
    auto& random = context().random();
    const TableRef amounts = (*currentWave_)["spawnAmountProb"].tableOr();
    const TableRef types = (*currentWave_)["spawnTypeProb"].tableOr();
    // Relies on the "index" and "total" that prepareVariant adds to the weights. An empty draw
    // counts as one target.
    const int n = static_cast<int>(
        GameWaves::draw(amounts, random.uniform() * (*amounts)["total"].numberOr(0)).numberOr(1));
    std::vector<Cell> taken;
    // Stops early when the free cells run out. Erasing each chosen cell keeps one spawn from
    // picking it twice.
    while (static_cast<int>(taken.size()) < n && !availableCoordinates_.empty()) {
        const auto at = static_cast<std::size_t>(
            random.range(1, static_cast<std::int64_t>(availableCoordinates_.size())) - 1);
        taken.push_back(availableCoordinates_[at]);
        availableCoordinates_.erase(availableCoordinates_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // Show times follow the number really raised, not the number drawn: a draw of 4 with two free
    // cells gives k = 2, hence multiplier 1.5.
    const int k = static_cast<int>(taken.size());
    for (const auto& [j, i] : taken) {
        const std::string type =
            GameWaves::draw(types, random.uniform() * (*types)["total"].numberOr(0)).stringOr(C::kBallType1);
        post(context(), C::kShowTargetsNotification, {showTargetMessage({{j, i}, type, showTime(type, k)})});
    }
    // Started even when no cell was free, or spawning would stop until the next wave.
    startSpawnTimer();
}

// Reports are ignored while paused or after the end. A kBallType3 hit matches no branch and
// changes nothing; the points come with kBallType3Half. The bomb's amount is negative, so the same
// increaseTime call takes time off.
void Game::onHit(const std::string& type) {
    if (!hearsTargets_ || finished_) return;
    if (type == C::kBallType1) {
        playSoundNamed(context(), "kSFXRegularBallBreak");
        increaseScore(C::kBallType1Score);
    } else if (type == C::kBallType2) {
        playSoundNamed(context(), "kSFXGoldenBallBreak");
        increaseScore(C::kBallType2Score);
    } else if (type == C::kBallType3Half) {
        playSoundNamed(context(), "kSFXGlassBallBreak");
        increaseScore(C::kBallType3Score);
    } else if (type == C::kBallTypeTime) {
        playSoundNamed(context(), "kSFXClockGet");
        if (chronometer_) chronometer_->increaseTime(C::kBallTypeTimeTime);
    } else if (type == C::kBallTypeBomb) {
        playSoundNamed(context(), "kSFXBombExplodes");
        if (chronometer_) chronometer_->increaseTime(C::kBallTypeBombTime);
    }
}

// Gives back the cell that spawn took out. There is no check for duplicates here, so a cell must
// be reported once per showing; listed twice, it could be drawn twice in one spawn.
void Game::onHidden(int j, int i) {
    if (!hearsTargets_ || finished_) return;
    availableCoordinates_.push_back({j, i});
}

// Shared by endOfPlay and an early Stop. It leaves score_ and highscoreCategory_ alone because
// endOfPlay still needs them afterwards.
void Game::cleanup() {
    hearsFinish_ = false;
    hearsTargets_ = false;
    chronometerEvents_.reset();
    takesTouches_ = false;
    touches_.reset();
    if (touchArea_) touchArea_->removeSelf();
    touchArea_.reset();
    if (chronometer_) {
        chronometer_->stop();
        // Dropped after the call: the end may come from inside the chronometer's own report.
        context().defer([clock = std::move(chronometer_)] { (void)clock; });
        chronometer_.reset();
    }
    finished_ = true;
}

void Game::endOfPlay() {
    // Lets through the first finish after startPlay and no other, so a repeated notification
    // cannot run endRound twice.
    if (finished_ || !hearsFinish_) return;
    cleanup();
    // The category may come from the configuration.
    MinigameVariant row = whackVariant();
    row.highScoreCategory = highscoreCategory_;
    (void)endRound(context(), row, score_, *this);
}

}  // namespace Screens::ScreenMinigameWhack
