/*
 * Plays a round as a loop of board, answer and next board. Starting resets score, clock and waves
 * and builds a board; a touch passes through elementTouched to answer, which scores a hit, lets
 * the figures react and animates a mark, and the end of that animation builds the next board.
 * Beside the loop, the clock's time-up event drives a two-state machine to its final state, whose
 * entry closes the round, and from then on touches change nothing. The touch, tween and clock
 * callbacks hold the game weakly, so they do not keep it alive.
 */
#include "Screens/ScreenMinigameOddOneOut/Game.hpp"

#include <algorithm>

#include "ItemsManager/ItemDBManager.hpp"
#include "Screens/MinigamesBackground.hpp"
#include "Screens/OverlaySupport.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameConstants.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameStyleSheet.hpp"
#include "platform/EventDispatcher.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXAudio.hpp"
#include "vxlibrary/VXHighScoresManager.hpp"
#include "vxlibrary/VXMath.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameOddOneOut {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;
using vxlibrary::TweenParams;

namespace {

constexpr const char* kModule = "OddOneOutGame";

// One function serves all games: it captures none and takes the game to restart from its first
// argument, doing nothing if that is no Game. The stop comes first so that onStop drops the old
// clock listener before onStart adds a new one.
const platform::FunctionRef& restartHandler() {
    static const auto f = platform::makeFunction([](const Values& args) {
        auto game = args.empty() ? nullptr : args[0].asObjectOf<Game>();
        if (!game) return;
        game->gameObject_stop();
        game->gameObject_start();
    });
    return f;
}

}  // namespace

// The machine behind finished() and finish(). One definition is shared by all rounds, so its
// callback must find the game through the machine it is handed. The final state lists no
// transitions; leaving it is the work of resetState in onStart.
struct RoundStates {
    static vxlibrary::MachineDefinitionRef definition() {
        static const vxlibrary::MachineDefinitionRef d = [] {
            auto def = std::make_shared<vxlibrary::MachineDefinition>();
            def->initialState = Value(kGameStateInitial);
            vxlibrary::StateDefinition initial, final;
            initial.transitionTable[Value(kGameStateFinal)] = vxlibrary::Transition(Value(kGameStateFinal));
            final.onEnter = [](vxlibrary::StateMachine& m, const Value&) {
                dynamic_cast<Game&>(m).endOfRound();
            };
            def->states[Value(kGameStateInitial)] = std::move(initial);
            def->states[Value(kGameStateFinal)] = std::move(final);
            return def;
        }();
        return d;
    }
};

const MinigameVariant& oddOneOutVariant() {
    using K = ExperienceRule::Kind;
    static const MinigameVariant row =
        minigameRow({"kHighScoreCategoryMinigameOddOneOut", {1, Rounding::Down}, {K::Coins, 0, 40}},
                    "Odd Zuu Out", "ScreenMinigameOddOneOut", "kMinigameOddOneOutSoundGroup", Backdrop::Own,
                    Restart::InPlace, 1000, Ending::Teardown, true, "gameOverTimerId");
    return row;
}

Game::~Game() = default;

std::shared_ptr<Game> Game::create(::Game::ContextRef context, const GameConfiguration& configuration) {
    if (auto scores = context->scores()) scores->init();
    auto game = std::make_shared<Game>(Private{}, std::move(context));
    game->configuration_ = configuration;
    game->chronometer_ = vxlibrary::VXChronometer::newChronometer(configuration.chronometerParams());
    game->wavesManager_.loadWaves(configuration.waves);

    const auto& c = game->context();
    auto style = c.style();
    auto colour = style->newBackground(
        Table::record({{"style", "colorBackground"}, {"styleSheet", Value(GameStyleSheet::get())}}));
    if (colour) {
        colour->setPosition(screen(c, "centerX", 160), screen(c, "centerY", 240));
        game->insert(colour);
    }
    game->background_ = MinigamesBackground::create(false);
    game->background_->setPosition(game->background_->x(), screen(c, "screenTop", 0) - 280);
    game->insert(game->background_);

    const std::string folder = vxlibrary::requireGlobal("minigameOddOneOutResourcesFolder").asString();
    const std::string path = vxlibrary::requireGlobal("minigameOddOneOutResourcesPath").asString();
    // One image of each mark serves the whole round. Both wait hidden until an answer calls
    // showSymbol, which positions them.
    for (auto [frame, slot] :
         {std::pair{"rightmark", &game->correctSymbol_}, std::pair{"wrongmark", &game->incorrectSymbol_}}) {
        *slot = style->newImage(
            {.name = frame, .imageSheet = folder + "Game-sheet.png", .sheetInfo = path + "Game-sheet"});
        (*slot)->setVisible(false);
        game->insert(*slot);
    }

    vxlibrary::VXStateMachine::addStateMachine(*game, RoundStates::definition());
    vxlibrary::GameObjectCallbacks callbacks;
    // The callbacks capture nothing and reach the game through their argument, so storing them in
    // the game makes no ownership cycle.
    callbacks.onStart = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Game&>(o).onStart(); };
    callbacks.onStop = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Game&>(o).onStop(); };
    callbacks.onPause = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Game&>(o).onPause(); };
    callbacks.onResume = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Game&>(o).onResume(); };
    vxlibrary::GameObjectNotifications names;
    names.pause = kPauseNotification;
    names.resume = kResumeNotification;
    names.teardown = kMinigameFinishedNotification;
    game->setGameObjectFeatures(std::move(callbacks), std::move(names));
    return game;
}

// ---- walk

void Game::beginWalk() {
    // Must run whenever the current wave changes, because the index and step only fit the list
    // they were computed for. Without a wave the count is 0, which also keeps the modulo below
    // from dividing by zero.
    const Wave* wave = wavesManager_.currentWave();
    currentProductSets_ = wave ? wave->productSets.size() : 0;
    currentPrime_ = vxlibrary::VXMath::nextPrime[std::min<std::size_t>(
        currentProductSets_, vxlibrary::VXMath::nextPrime.size() - 1)];
    const auto r = static_cast<std::size_t>(context().random().range(1, 20));
    // Picks a random start; addBoard then advances by the same step. If step and count share no
    // factor, each entry comes up once before any repeats. For example, 3 entries, a step of 5 and
    // r = 4 start at 20 % 3 = 2, then give 1, 0 and 2 again.
    currentIndex_ = currentProductSets_ ? (r * currentPrime_) % currentProductSets_ : 0;
}

void Game::resetVariables() {
    resetScore();
    chronometer_->stop();
    chronometer_->reset();
    // The waves go back before beginWalk, which reads the size of the current wave's list.
    wavesManager_.resetWaves();
    beginWalk();
}

void Game::updateWaves() {
    // Limits are compared with the total score, and one call moves on by at most one wave. With a
    // limit of 3, the third hit leaves the wave; if goToNextWave declines, the walk through the
    // current list simply goes on.
    const Wave* wave = wavesManager_.currentWave();
    if (wave && currentScore() >= wave->roundsLimit && wavesManager_.goToNextWave()) beginWalk();
}

// ---- boards

std::vector<TableRef> Game::itemsOf(const std::vector<std::string>& ids) {
    // Looks the ids up in order and leaves out those not found, so the result can be shorter than
    // the list, or empty without a database. Each missing id is warned about once per game,
    // however many boards use it.
    std::vector<TableRef> items;
    auto db = ItemsManager::ItemDBManager::load();
    for (const auto& id : ids) {
        auto item = db ? db->getItemForID(id) : nullptr;
        if (item) {
            items.push_back(item->toPlainTable());
        } else if (warnedIds_.insert(id).second) {
            platform::warn(kModule, "addBoard", "item " + id + " is not in the items table: left out");
        }
    }
    return items;
}

void Game::addBoard() {
    removeBoard();
    const Wave* wave = wavesManager_.currentWave();
    if (!wave || wave->productSets.empty()) return;
    lastEntry_ = currentIndex_;
    const ProductSetEntry& entry = wave->productSets[currentIndex_];
    // The step is taken when a board is built, not when it is answered, so a miss also brings the
    // next entry.
    currentIndex_ = (currentIndex_ + currentPrime_) % currentProductSets_;
    const auto common = itemsOf(entry.common);
    const auto odd = itemsOf(entry.odd);

    auto& random = context().random();
    const auto c0 = random.range(1, wave->columns);
    const auto r0 = random.range(1, wave->rows);
    board_ = platform::display::Group::create();
    board_->setName("board");
    // The listeners live with the figures, which the game holds, so strong captures of either
    // would form a cycle.
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    for (int c = 1; c <= wave->columns; ++c)
        for (int r = 1; r <= wave->rows; ++r) {
            auto figure = Element::newElement();
            figure->setPosition((c - 1) * kSpacing, (r - 1) * kSpacing);
            board_->insert(figure);
            boardElements_.push_back(figure);
            const bool isOdd = c == c0 && r == r0;
            figure->setName(isOdd ? "oddElement" : "element");
            figure->start(isOdd ? odd : common);
            if (isOdd) oddElement_ = figure;
            std::weak_ptr<Element> weakFigure = figure;
            elementTouches_.emplace_back(
                figure, figure->addEventListener("touch", [weak, weakFigure](const TableRef& event) {
                    auto g = weak.lock();
                    auto f = weakFigure.lock();
                    return g && f ? g->elementTouched(f, event) : true;
                }));
        }
    insert(board_);
    // Measured after the insertion, so the bounds include the figures and the board's place in the
    // game. The shift moves their midpoint to the screen centre, 50 lower: with x bounds of -40 to
    // 120 the midpoint is 40, and a centre of 160 moves the board by 120.
    const auto b = board_->contentBounds();
    board_->setPosition(board_->x() + screen(context(), "centerX", 160) - (b.xMin + b.xMax) / 2,
                        board_->y() + screen(context(), "centerY", 240) + 50 - (b.yMin + b.yMax) / 2);
}

// Clears the way for the next board. The finish notification goes out even when there is no board.
// The touch subscriptions are dropped before the figures enter the cache, so a figure taken from
// there again does not carry this board's listener.
void Game::removeBoard() {
    (void)context().notifications()->notify(kFinishElementsNotification);
    if (!board_) return;
    auto board = std::move(board_);
    board_.reset();
    elementTouches_.clear();
    for (const auto& figure : boardElements_) (void)Element::addToCache(figure);
    boardElements_.clear();
    board->removeSelf();
}

bool Game::elementTouched(const ElementRef& figure, const TableRef& event) {
    // Only the start of a touch counts as an answer; later phases are consumed without effect.
    if ((*event)["phase"].stringOr("") != "began") return true;
    // The round's result is fixed when the time runs out.
    if (finished()) return true;
    answer(figure, figure == oddElement_);
    return true;
}

void Game::answer(const ElementRef& touched, bool hit) {
    // The wave may change here, but the board on screen stays as it is; the new size and list
    // apply from the reload.
    if (hit) {
        increaseScore(1);
        updateWaves();
    }
    // The ping collects the figures that respond. Each gets the same input, right or wrong, and
    // loses its touch subscription, so a second touch during the animation cannot score again or
    // start another reload.
    auto live = context().notifications()->notify(kPingElementsNotification);
    const Value input(hit ? Element::kElementStateCorrect : Element::kElementStateIncorrect);
    if (live)
        for (const auto& v : *live)
            if (auto f = v.asObjectOf<Element>()) {
                f->transitionWithInput(input);
                std::erase_if(elementTouches_, [&](const auto& entry) { return entry.first == f; });
            }
    // The mark is a child of the game while the figure sits inside the shifted board, so the
    // figure's origin goes through content coordinates into the game's own.
    const auto content = touched->localToContent({0, 0});
    const auto q = contentToLocal(content).value_or(content);
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    auto reload = [weak] {
        if (auto g = weak.lock()) g->reloadBoard();
    };
    // The callbacks chain show, hide and reload: 200 ms growing, 200 ms waiting and 200 ms fading
    // make up the 600 ms before the new board.
    if (hit) {
        showCorrectSymbol(
            q.x, q.y,
            [weak, reload] {
                if (auto g = weak.lock()) g->hideCorrectSymbol(reload, true);
            },
            true);
        playSound(soundKeys().kSFXCorrect);
    } else {
        showIncorrectSymbol(
            q.x, q.y,
            [weak, reload] {
                if (auto g = weak.lock()) g->hideIncorrectSymbol(reload, true);
            },
            true);
        playSound(soundKeys().kSFXIncorrect);
    }
}

// ---- the marks

void Game::showSymbol(const DisplayObjectRef& mark, double fromScale, double x, double y,
                      std::function<void()> onDone, bool animated) {
    // The marks were inserted in create, before any board, and would otherwise lie beneath the
    // current one. Alpha and scale are set anew because an animated hide leaves them at 0 and 1.5.
    mark->toFront();
    mark->setVisible(true);
    mark->setPosition(x, y);
    mark->setAlpha(1);
    if (!animated) {
        mark->setScale(1, 1);
        if (onDone) onDone();
        return;
    }
    mark->setScale(fromScale, fromScale);
    TweenParams p;
    p.xScale = 1;
    p.yScale = 1;
    p.time = 200;
    p.transition = "inQuad";
    p.onComplete = [onDone = std::move(onDone)](const Value&) {
        if (onDone) onDone();
    };
    startTransition(context().transitions()->to(Value(mark), std::move(p)));
}

// Without animation the mark vanishes and onDone runs before the call returns; otherwise onDone
// waits for the tween to complete. An empty onDone is allowed in both cases.
void Game::hideSymbol(const DisplayObjectRef& mark, std::function<void()> onDone, bool animated) {
    if (!animated) {
        mark->setVisible(false);
        if (onDone) onDone();
        return;
    }
    std::weak_ptr<platform::display::DisplayObject> weakMark = mark;
    TweenParams p;
    p.delay = 200;
    p.time = 200;
    p.xScale = 1.5;
    p.yScale = 1.5;
    p.alpha = 0;
    p.transition = "outQuad";
    p.onComplete = [weakMark, onDone = std::move(onDone)](const Value&) {
        if (auto m = weakMark.lock()) m->setVisible(false);
        if (onDone) onDone();
    };
    startTransition(context().transitions()->to(Value(mark), std::move(p)));
}

void Game::showCorrectSymbol(double x, double y, std::function<void()> onDone, bool animated) {
    showSymbol(correctSymbol_, 0.5, x, y, std::move(onDone), animated);
}
void Game::hideCorrectSymbol(std::function<void()> onDone, bool animated) {
    hideSymbol(correctSymbol_, std::move(onDone), animated);
}
void Game::showIncorrectSymbol(double x, double y, std::function<void()> onDone, bool animated) {
    showSymbol(incorrectSymbol_, 0.1, x, y, std::move(onDone), animated);
}
void Game::hideIncorrectSymbol(std::function<void()> onDone, bool animated) {
    hideSymbol(incorrectSymbol_, std::move(onDone), animated);
}

// ---- the round

bool Game::finished() const {
    return state() == Value(kGameStateFinal);
}

void Game::finish() {
    transitionWithInput(Value(kGameStateFinal));
}

// Runs on entry to the final state. The score passed on is settled, since elementTouched already
// turns touches away in that state.
void Game::endOfRound() {
    playSound(soundKeys().kSFXGameOver);
    (void)endRound(context(), oddOneOutVariant(), currentScore(), *this);
}

void Game::onStart() {
    resetVariables();
    // Needed for a restart after time ran out: while the machine is in its final state,
    // elementTouched ignores touches on the new board.
    resetState();
    std::weak_ptr<Game> weak = std::static_pointer_cast<Game>(shared_from_this());
    chronometerEvents_ =
        context().events().addEventListener(vxlibrary::kChronometerEvent, [weak](const TableRef& e) {
            auto g = weak.lock();
            if (g && (*e)["phase"] == Value("timeUp")) g->finish();
            return false;
        });
    if (!restartRegistered_) {
        context().notifications()->registerHandler(kRestartNotification, Value(shared_from_this()),
                                                   restartHandler());
        restartRegistered_ = true;
    }
    // The clock starts once its listener is in place, so a time-up event cannot be missed.
    chronometer_->start();
    addBoard();
}

// Serves both teardown and the first half of a restart. The marks are hidden at once with empty
// callbacks, so this hiding brings no new board. The current board stays until the addBoard of a
// later start replaces it.
void Game::onStop() {
    if (background_) background_->stop();
    chronometer_->stop();
    hideCorrectSymbol({}, false);
    hideIncorrectSymbol({}, false);
    removeEventListeners();
}

// Can be called repeatedly: the flag lets only the first call deregister, and clearing it lets the
// next onStart register again.
void Game::removeEventListeners() {
    if (restartRegistered_) {
        context().notifications()->deregister(kRestartNotification, Value(shared_from_this()));
        restartRegistered_ = false;
    }
    chronometerEvents_.reset();
}

void Game::onPause() {
    chronometer_->pause();
    if (auto a = context().loaded<vxlibrary::VXAudio>()) a->pauseGroup(kMinigameSoundGroup);
}

void Game::onResume() {
    chronometer_->resume();
    if (auto a = context().loaded<vxlibrary::VXAudio>()) a->resumeGroup(kMinigameSoundGroup);
}

}  // namespace Screens::ScreenMinigameOddOneOut
