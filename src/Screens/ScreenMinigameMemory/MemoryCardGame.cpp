/*
 * Runs the Memory round from dealt cards to final score. A touch goes from the card's listener to
 * the game, which remembers up to two open cards, compares their foods and leaves sounds,
 * turn-backs and the finish to timers on the second card. The open cards are weak references and
 * the callbacks capture weakly, so nothing pending keeps an old board alive. Pause, resume and
 * restart arrive as notifications. A restart replaces the cards but keeps the game object, its
 * colours and its score label.
 */
#include "Screens/ScreenMinigameMemory/MemoryCardGame.hpp"

#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameMemory/ScreenMinigameMemory.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/Format.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXChronometer.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTable.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameMemory {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

vxlibrary::ImageParams minigamesFrame(const ::Game::Context& context, const std::string& frame) {
    return sheetFrame(context, "minigamesResourcesFolder", "minigamesResourcesPath", "Minigames-sheet",
                      frame);
}

// Turns a member function into a platform function that takes the game as its first argument. With
// no argument, or an object of another type, the call does nothing.
platform::FunctionRef method(void (MemoryCardGame::*m)()) {
    return platform::makeFunction([m](const Values& args) {
        if (auto g = args.empty() ? nullptr : args[0].asObjectOf<MemoryCardGame>()) ((*g).*m)();
    });
}

}  // namespace

const std::vector<Food>& foods() {
    static const std::vector<Food> list = {
        {"watermelon", "Watermelon-sheet"},
        {"broccoli", "Broccoli-sheet"},
        {"bread", "Bread-sheet"},
        {"roll_egg", "RollEgg-sheet"},
        {"egg", "Egg-sheet"},
        {"juice_strawberry", "JuiceStrawberry-sheet"},
        {"apple_green", "AppleGreen-sheet"},
        {"banana", "Banana-sheet"},
    };
    return list;
}

// Columns are 78 apart and rows 89. With a centre of (160, 240) the first card lies at (43, 123)
// and the last at (277, 390). The rows reach further down than up, from -117 to 150.
std::vector<std::pair<double, double>> cardPositions(const ::Game::Context& context) {
    const double cx = screen(context, "centerX", 160), cy = screen(context, "centerY", 240);
    std::vector<std::pair<double, double>> out;
    for (double dy : {-117.0, -28.0, 61.0, 150.0})
        for (double dx : {-117.0, -39.0, 39.0, 117.0}) out.emplace_back(cx + dx, cy + dy);
    return out;
}

// ---- the card

MemoryCard::MemoryCard(Private, ::Game::ContextRef context)
    : WithContext(std::move(context)),
      GameObject({}, vxlibrary::GameObjectNotifications{.pause = kPauseNotification,
                                                        .resume = kResumeNotification,
                                                        .teardown = kTeardownNotification}) {}

std::shared_ptr<MemoryCard> MemoryCard::create(::Game::ContextRef context, const Food& food,
                                               const CardColours& colours, double x, double y) {
    // Fetched before the context is moved into the card; from the next line on, only the card's
    // own context may be used.
    auto style = context->style();
    auto card = std::make_shared<MemoryCard>(Private{}, std::move(context));
    const auto& ctx = card->context();
    card->name_ = food.name;
    card->setName(food.name);
    card->faceB_ = platform::display::Group::create();
    card->faceB_->setName("faceB");
    auto bg = style->newImage(minigamesFrame(ctx, colours.front));
    bg->setName("bg");
    card->faceB_->insert(bg);
    auto img =
        style->newImage(sheetFrame(ctx, "foodResourcesFolder", "foodResourcesPath", food.sheet, food.name));
    img->setName("img");
    card->faceB_->insert(img);
    // The face waits hidden and almost edge-on, which is the state flipAB expects to grow it from.
    card->faceB_->setXScale(0.001);
    card->faceB_->setVisible(false);
    card->insert(card->faceB_);
    card->faceA_ = style->newImage(minigamesFrame(ctx, colours.back));
    card->faceA_->setName("faceA");
    card->insert(card->faceA_);
    card->setPosition(x, y);
    card->gameObject_start();
    return card;
}

// One turn is two tweens in a row: `from` shrinks to a sliver, and its completion hides it, shows
// `to` and starts the growth. Both tweens are started through the card's startTransition, so they
// belong to the card. If the card or the next side has gone by the halfway point, the turn simply
// stops there.
void MemoryCard::halfTurn(const platform::display::DisplayObjectRef& from,
                          const platform::display::DisplayObjectRef& to, double endScale) {
    std::weak_ptr<MemoryCard> weak = std::static_pointer_cast<MemoryCard>(shared_from_this());
    std::weak_ptr<platform::display::DisplayObject> weakTo = to;
    vxlibrary::TweenParams shrink;
    shrink.xScale = 0.001;
    shrink.time = kFlipStepMs;
    shrink.onComplete = [weak, weakTo, endScale](const Value& object) {
        auto card = weak.lock();
        auto next = weakTo.lock();
        if (!card || !next) return;
        if (auto shrunk = object.asObjectOf<platform::display::DisplayObject>()) shrunk->setVisible(false);
        // The starting sliver takes the sign of the end scale. Growing from 0.001 to -1 would pass
        // through zero and show the face the other way round for a moment.
        next->setXScale(endScale < 0 ? -0.001 : 0.001);
        next->setVisible(true);
        vxlibrary::TweenParams grow;
        grow.xScale = endScale;
        grow.time = kFlipStepMs;
        (void)card->startTransition(card->context().transitions()->to(Value(next), std::move(grow)));
    };
    (void)startTransition(context().transitions()->to(Value(from), std::move(shrink)));
}

void MemoryCard::flipAB() {
    // The face ends mirrored (-1), as the turn has always left it.
    halfTurn(faceA_, faceB_, -1);
}

void MemoryCard::flipBA() {
    halfTurn(faceB_, faceA_, 1);
}

// ---- the game

std::shared_ptr<MemoryCardGame> MemoryCardGame::create(::Game::ContextRef context,
                                                       const TableRef& configuration) {
    auto game = std::make_shared<MemoryCardGame>(Private{}, std::move(context));
    // Building waits until make_shared has returned, because the touch and notification listeners
    // call shared_from_this, which has no owner to share during construction.
    game->build(configuration);
    return game;
}

MemoryCardGame::~MemoryCardGame() = default;

void MemoryCardGame::build(const TableRef& configuration) {
    setName("game");
    auto style = context().style();
    scoreHolder_ = style->newImage(minigamesFrame(context(), "hud_score"));
    scoreHolder_->setName("scoreHolder");
    scoreHolder_->setPosition(screen(context(), "screenRight", 320) - scoreHolder_->width() / 2 - 6,
                              screen(context(), "screenTop", 0) + scoreHolder_->height() / 2);
    insert(scoreHolder_);
    scoreText_ = style->newText({.style = 20,
                                 .label = platform::format("%d", {Value(kInitialScore)}),
                                 .x = scoreHolder_->x(),
                                 .y = scoreHolder_->y() + 20});
    scoreText_->setName("scoreText");
    insert(scoreText_);
    init(configuration);
    // Chosen once per game and before the board, since every card is made from colours_; a restart
    // deals again in the same pair.
    const bool red = context().random().uniform() < 0.5;
    colours_ = red ? CardColours{"card_red_front", "card_red_back"}
                   : CardColours{"card_blue_front", "card_blue_back"};
    buildCardBoard();
    addEventListeners();
}

void MemoryCardGame::init(const TableRef& configuration) {
    finished_ = false;
    boardComplete_ = false;
    // Without a configuration, or without a clock table in it, the clock is made from an empty
    // table.
    TableRef clock = configuration ? (*configuration)["gameChronometer"].tableOr() : nullptr;
    chronometer_ = vxlibrary::VXChronometer::newChronometer(clock ? clock : Table::make());
    resetVariables();
}

void MemoryCardGame::showScore() {
    if (scoreText_) scoreText_->setText(platform::format("%d", {Value(scoreCurrent_)}));
}

void MemoryCardGame::resetVariables() {
    if (chronometer_) chronometer_->reset();
    resetScore();
}

void MemoryCardGame::resetScore() {
    scoreCurrent_ = kInitialScore;
    showScore();
}

void MemoryCardGame::increaseScore(double points) {
    scoreCurrent_ += points;
    showScore();
}

// Deals the foods in fixed order onto shuffled places. `order` holds indexes from 0 but is itself
// read from 1, hence the + 1. If it starts 9, 2, the two watermelons go to places[9], offset (-39,
// 61), and places[2], offset (39, -117). Foods times two must not exceed the sixteen places: a
// ninth food would read past the end.
void MemoryCardGame::buildCardBoard() {
    const auto places = cardPositions(context());
    auto order = Table::make();
    for (std::size_t i = 0; i < places.size(); ++i) order->append(static_cast<double>(i));
    vxlibrary::VXTable::shuffle(order);
    std::size_t i = 0;
    for (const auto& food : foods()) {
        for (int twice = 0; twice < 2; ++twice, ++i) {
            const auto& [x, y] =
                places[static_cast<std::size_t>(order->at(static_cast<std::int64_t>(i) + 1).asNumber())];
            auto card = MemoryCard::create(contextRef(), food, colours_, x, y);
            insert(card);
            listenTo(card);
            cards_.push_back(card);
        }
    }
    first_.reset();
    second_.reset();
}

void MemoryCardGame::resetCardBoard() {
    // Every card's pending sound, turn-back and turning ends before its card goes.
    post(kTeardownNotification);
    for (const auto& card : cards_) {
        card->stopListening();
        (void)remove(*card);
    }
    cards_.clear();
    buildCardBoard();
}

// The game owns the card and the card owns this subscription, so a strong capture of either would
// form a cycle and keep both alive. It is called for a new card and again after a turn-back, since
// touched drops the listener.
void MemoryCardGame::listenTo(const std::shared_ptr<MemoryCard>& card) {
    std::weak_ptr<MemoryCardGame> weakGame = std::static_pointer_cast<MemoryCardGame>(shared_from_this());
    std::weak_ptr<MemoryCard> weakCard = card;
    card->listen(card->addEventListener("touch", [weakGame, weakCard](const TableRef& event) {
        auto game = weakGame.lock();
        auto c = weakCard.lock();
        return game && c ? game->touched(c, event) : false;
    }));
}

// Takes a card through one of three cases: it opens a pair, completes a matching pair or completes
// a wrong one. A match clears both references at once, so the next card can be touched
// immediately; a wrong pair keeps them set, which blocks further touches until the turn-back timer
// fires.
bool MemoryCardGame::touched(const std::shared_ptr<MemoryCard>& card, const TableRef& event) {
    // Only the beginning of a touch turns a card, and only while a pair is not open.
    if ((*event)["phase"].stringOr("") != "began" || (first_.lock() && second_.lock())) return true;
    playSoundNamed("kSFXMemoryTurn");
    auto first = first_.lock();
    if (!first) {
        first_ = card;
    } else {
        second_ = card;
        std::weak_ptr<MemoryCardGame> weakGame = std::static_pointer_cast<MemoryCardGame>(shared_from_this());
        if (first->foodName() == card->foodName()) {
            // The sound comes at 500 ms, while the 600 ms turn of two 300 ms steps is still
            // ending.
            card->startTimer(kPairSoundMs,
                             [](const vxlibrary::TimerEvent&) { playSoundNamed("kSFXMemoryCorrect"); });
            // Both cards must be marked before isBoardComplete looks, or the last pair would not
            // count.
            first->setCorrect(true);
            card->setCorrect(true);
            first_.reset();
            second_.reset();
            if (isBoardComplete()) {
                card->startTimer(kFinishMs, [weakGame](const vxlibrary::TimerEvent&) {
                    playSoundNamed("kSFXMemoryFinish");
                    if (auto game = weakGame.lock()) game->finish();
                });
            }
        } else {
            card->startTimer(kPairSoundMs,
                             [](const vxlibrary::TimerEvent&) { playSoundNamed("kSFXMemoryIncorrect"); });
            std::weak_ptr<MemoryCard> weakFirst = first, weakSecond = card;
            // At 1000 ms the 600 ms turn is over, so the turn back starts from an open face. Both
            // cards get a new touch listener here, and clearing the two references then opens the
            // board again.
            card->startTimer(kTurnBackMs, [weakGame, weakFirst, weakSecond](const vxlibrary::TimerEvent&) {
                auto game = weakGame.lock();
                if (!game) return;
                for (const auto& weak : {weakFirst, weakSecond}) {
                    if (auto c = weak.lock()) {
                        c->flipBA();
                        game->listenTo(c);
                    }
                }
                game->first_.reset();
                game->second_.reset();
            });
        }
        // Right and wrong pairs both cost a point. Eight pairs without a miss leave 60 - 8 = 52,
        // and from the fiftieth pair on the score stays at 10.
        if (scoreCurrent_ > kLowestScore) increaseScore(-1);
    }
    // An open card stops listening, so a second touch on it can't make it its own partner. Matched
    // cards never get the listener back.
    card->stopListening();
    card->flipAB();
    return true;
}

// More than a query: success also sets boardComplete_, without which finish ends no round. With no
// cards it would answer true.
bool MemoryCardGame::isBoardComplete() {
    for (const auto& card : cards_)
        if (!card->correct()) return false;
    boardComplete_ = true;
    return true;
}

// The teardown post goes out on every call, even for an unfinished board. What follows runs once
// per board, because finished_ is set before the round is ended and only init and restart clear
// it.
void MemoryCardGame::finish() {
    post(kTeardownNotification);
    if (finished_ || !boardComplete_) return;
    initiated_ = false;
    finished_ = true;
    removeGameEventListeners();
    // A stored best of exactly 60 goes before the score is added, as the game has always done.
    if (auto scores = context().scores()) {
        TableRef best = scores->getHighScoresForCategory(constantNamed(memoryVariant().highScoreCategory));
        if (best && best->length() > 0 && best->at(1) == Value(kInitialScore)) (void)best->remove(1);
    }
    (void)endRound(context(), memoryVariant(), scoreCurrent_, *this);
}

void MemoryCardGame::pause() {
    removeGameEventListeners();
    if (chronometer_) chronometer_->pause();
}

// initiated_ is set by restart and cleared by finish, so before the first restart, and after a
// finish, resuming leaves the frame and clock listeners off.
void MemoryCardGame::resume() {
    if (initiated_) addGameEventListeners();
    if (chronometer_) chronometer_->resume();
}

void MemoryCardGame::restart() {
    // finish returns early while finished_ is set, so both flags have to be cleared before the new
    // board can be ended in its turn.
    finished_ = false;
    boardComplete_ = false;
    // The finished board's game-over post must not cut into the new one.
    stopTimer(Value(kDispatchGameOverTimer));
    resetCardBoard();
    removeGameEventListeners();
    resetVariables();
    playSoundNamed("kSFXMemoryStart");
    addGameEventListeners();
    initiated_ = true;
}

// The three function objects are static and shared by all games; the owner tells the registrations
// apart and is also what removeEventListeners deregisters by.
void MemoryCardGame::addEventListeners() {
    auto centre = context().notifications();
    const Value owner(shared_from_this());
    static const auto pauseHandler = method(&MemoryCardGame::pause);
    static const auto restartHandler = method(&MemoryCardGame::restart);
    static const auto resumeHandler = method(&MemoryCardGame::resume);
    centre->registerHandler(kPauseNotification, owner, pauseHandler);
    centre->registerHandler(kRestartNotification, owner, restartHandler);
    centre->registerHandler(kResumeNotification, owner, resumeHandler);
}

void MemoryCardGame::removeEventListeners() {
    auto centre = context().notifications();
    // shared_from_this needs a living owner, so this has to be called before destruction begins,
    // not from the destructor.
    const Value owner(shared_from_this());
    for (const char* name : {kPauseNotification, kRestartNotification, kResumeNotification})
        centre->deregister(name, owner);
}

void MemoryCardGame::addGameEventListeners() {
    std::weak_ptr<MemoryCardGame> weak = std::static_pointer_cast<MemoryCardGame>(shared_from_this());
    auto& events = context().events();
    enterFrame_ = events.addEventListener("enterFrame", [weak](const TableRef&) {
        if (auto game = weak.lock()) game->callEnterFrameCallbacks();
        return false;
    });
    clockEvents_ = events.addEventListener(vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
        if (auto game = weak.lock()) game->chronometerEventListener(e);
        return false;
    });
}

void MemoryCardGame::removeGameEventListeners() {
    enterFrame_.reset();
    clockEvents_.reset();
}

void MemoryCardGame::chronometerEventListener(const TableRef& event) {
    // No clock sends "tick" or "setTime"; "timeUp" does nothing in this game.
    const std::string phase = (*event)["phase"].stringOr("");
    if (phase == "tick" || phase == "setTime") timeCurrent_ = (*event)["time"].numberOr(timeCurrent_);
}

void MemoryCardGame::addEnterFrameCallback(platform::FunctionRef callback) {
    // Null callbacks are dropped here because the per-frame loop calls each entry unchecked.
    if (callback) enterFrameCallbacks_.push_back(std::move(callback));
}

void MemoryCardGame::callEnterFrameCallbacks() {
    // The loop runs over a copy, so a callback may add another without upsetting the iteration;
    // the new one is first called on the next frame.
    const auto callbacks = enterFrameCallbacks_;
    for (const auto& callback : callbacks) (void)(*callback)({Value(shared_from_this())});
}

}  // namespace Screens::ScreenMinigameMemory
