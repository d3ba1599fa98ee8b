/*
 * Runs the match board's cycle from a tap to the next resting state. An accepted group goes
 * through endPath, joinPath and joinBlocks; once its timers have run, fill puts new figures into
 * the hidden rows, update lets columns fall, and settle either rests the board or shuffles it. The
 * matrix is the truth for the rules and is changed at once, while tweens only bring the picture
 * after it. pendingMoves_ counts the tweens still running, and the last to finish calls settle.
 * Taps are taken in the default state alone, which keeps a new path from starting while figures
 * are being joined or moved.
 */
#include "Screens/ScreenMinigameMatch3/BlockGrid.hpp"
#include "Screens/GridEventMessage.hpp"

#include <algorithm>
#include <cmath>
#include <map>

#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameMatch3/Match3Names.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameMatch3 {

using platform::Table;
using platform::TableRef;
using platform::Value;
using vxlibrary::TweenParams;

namespace {

// Tweens are started on a figure under these names, so a fall and a wobble are tracked separately.
constexpr const char* kMoveTransition = "moveBlockOnGrid";
constexpr const char* kMissTransition = "missBlock";
// A leg's time follows from its angle: a swing from 0 to 8 degrees takes 8 / 0.05 = 160 ms, and
// the next one from 8 to -8 takes 320 ms.
constexpr double kWobbleSpeed = 0.05;  // degrees per ms

// The definition is built on the first call and shared by all boards, so it must hold nothing that
// belongs to one board.
vxlibrary::MachineDefinitionRef boardMachine() {
    static const auto def = [] {
        auto d = std::make_shared<vxlibrary::MachineDefinition>();
        d->initialState = Value(kGridStateDefault);
        d->states[Value(kGridStateDefault)].transitionTable[Value(kGridInputBeginPath)] =
            Value(kGridStateEditingPath);
        auto& editing = d->states[Value(kGridStateEditingPath)].transitionTable;
        editing[Value(kGridInputBeginJoining)] = Value(kGridStateJoiningPath);
        // The same input opens and closes a path: beginPath sends it to go from default to
        // editing, destroyPath to go back. The two calls must therefore stay paired.
        editing[Value(kGridInputBeginPath)] = Value(kGridStateDefault);
        auto& joining = d->states[Value(kGridStateJoiningPath)].transitionTable;
        joining[Value(kGridInputEndJoining)] = Value(kGridStateDefault);
        // fill ends in update, which sends this input; a joined board goes from joining to
        // updating and stays closed to taps until settle sends kGridInputFinishUpdate.
        joining[Value(kGridInputStartUpdate)] = Value(kGridStateUpdating);
        auto& updating = d->states[Value(kGridStateUpdating)].transitionTable;
        updating[Value(kGridInputFinishUpdate)] = Value(kGridStateDefault);
        updating[Value(kGridInputStartFill)] = Value(kGridStateUpdating);
        d->states[Value(kGridStateFilling)].transitionTable[Value(kGridInputFinishFill)] =
            Value(kGridStateDefault);
        return d;
    }();
    return def;
}

// A percentage draw. Callers test it with a strict "less than" and check that the configured
// chance is above 0 first, so a rule at 0 draws nothing and leaves the random sequence as it was.
double chance(platform::Random& random) {
    return random.uniform() * 100;
}

TableRef figureList(const std::vector<Grid::Cell>& figures) {
    auto list = Table::make();
    for (const auto& f : figures) list->append(Value(f));
    return list;
}

// The miss wobble: legs to +6..10, to -10..-6 and back to 0 degrees at a fixed speed, each under
// the figure's one wobble name, so a new wobble replaces a running one from where it stands.
void wobbleLeg(const ::Game::ContextRef& context, const std::shared_ptr<Block>& figure,
               std::vector<double> angles) {
    // A figure whose pet has been dropped ends the chain here, as does an empty list after the
    // third leg.
    auto pet = figure->sprite();
    if (!pet || angles.empty()) return;
    const double target = angles.front();
    angles.erase(angles.begin());
    TweenParams leg;
    leg.rotation = target;
    // The time is worked out when the leg starts, from the pet's present rotation, so the speed
    // stays the same even if an earlier wobble was cut short.
    leg.time = std::fabs(target - pet->rotation()) / kWobbleSpeed;
    leg.transition = "linear";
    // The completion holds the figure weakly, so a pending leg doesn't keep a removed figure
    // alive. It carries the remaining angles by value.
    std::weak_ptr<Block> weak = figure;
    leg.onComplete = [context, weak, angles](const Value&) {
        if (auto f = weak.lock()) wobbleLeg(context, f, angles);
    };
    figure->startTransition(kMissTransition, context->transitions()->to(Value(pet), std::move(leg)));
}

// Draws both swings anew for each call, so the figures of a missed group don't wobble in step.
// With draws of 0.5 and 0.25 the legs are +8, -7 and 0 degrees.
void wobbleBlock(const ::Game::ContextRef& context, const std::shared_ptr<Block>& figure) {
    auto& random = context->random();
    const double right = 6 + random.uniform() * 4;
    const double left = -(6 + random.uniform() * 4);
    wobbleLeg(context, figure, {right, left, 0});
}

}  // namespace

// Builds a board without figures; init places them. configure must come before the area is made,
// because gridWidth and gridHeight are read for its size.
std::shared_ptr<BlockGrid> BlockGrid::create(::Game::ContextRef context, const BlockGridParams& p) {
    auto g = std::make_shared<BlockGrid>(Private{}, std::move(context));
    g->configure(p);
    g->initialConfiguration_ = p.initialConfiguration;
    g->blockConfigurations_ = p.blockConfigurations;
    g->block6Configuration_ = p.block6Configuration;
    g->buffsEnabled_ = p.buffsEnabled;
    g->blockLevels_ = p.blockLevels;
    g->moveAnimationDelay_ = p.moveAnimationDelay;
    g->moveAnimationTime_ = p.moveAnimationTime;
    g->minPathLength_ = p.minPathLength;
    g->chanceToBlockEqualToBelow_ = p.chanceToBlockEqualToBelow;
    // Invisible, it gives the board its whole extent, so centring the board centres the grid.
    auto area = platform::display::Rect::create(0, 0, g->gridWidth(), g->gridHeight());
    area->setFillColor(19, 15, 21);
    area->setVisible(false);
    g->area_ = area;
    g->insert(area);
    vxlibrary::VXStateMachine::addStateMachine(*g, boardMachine());
    g->resetState();
    return g;
}

bool BlockGrid::buffEnabled(const char* buff) const {
    return std::find(buffsEnabled_.begin(), buffsEnabled_.end(), buff) != buffsEnabled_.end();
}

// Taken from the display children, not from the matrix. Figures being collected have already left
// their cells but can still be on display, and pause and resume must reach them too.
std::vector<std::shared_ptr<Block>> BlockGrid::figures() const {
    std::vector<std::shared_ptr<Block>> out;
    for (const auto& child : children())
        if (auto b = std::dynamic_pointer_cast<Block>(child)) out.push_back(b);
    return out;
}

void BlockGrid::postGridEvent(const char* phase, const Value& data) {
    Screens::post(kGridEvent, {gridEventMessage({shared_from_this(), phase, data})});
}

// ---------------------------------------------------------------- life

void BlockGrid::init() {
    initializeMatrix();
    for (std::size_t i = 0; i < initialConfiguration_.size(); ++i) {
        const auto& line = initialConfiguration_[i];
        const int row = static_cast<int>(i) + 1 + offset_.top;
        for (std::size_t c = 0; c < line.size(); ++c) {
            if (line[c].empty()) continue;
            BlockParams params;
            params.type = line[c];
            params.width = blockWidth_;
            params.height = blockHeight_;
            params.level = 0;
            (void)addBlock(static_cast<int>(c) + 1, row, params, false, false);
        }
    }
    fill(true);
}

void BlockGrid::addEventListeners() {
    // The listener holds the board weakly, so the subscription stored in the board doesn't form an
    // ownership cycle with it.
    std::weak_ptr<BlockGrid> weak = std::static_pointer_cast<BlockGrid>(shared_from_this());
    touches_ = addEventListener("touch", [weak](const TableRef& e) {
        auto g = weak.lock();
        return g ? g->touchEventListener(e) : false;
    });
}

void BlockGrid::removeEventListeners() {
    auto& input = context().input();
    // Focus is given up only if this board holds it, so that another object's focus on touch 1
    // isn't taken away.
    if (input.focus(1) == shared_from_this()) input.setFocus(nullptr, 1);
    touches_.reset();
}

void BlockGrid::pause() {
    pauseAllTimers();
    pauseAllTransitions();
    for (const auto& f : figures()) f->pause();
}

void BlockGrid::resume() {
    resumeAllTimers();
    resumeAllTransitions();
    for (const auto& f : figures()) f->resume();
}

// Ends the activity but leaves the matrix entries in place; clear is the method that empties
// cells.
void BlockGrid::stop() {
    loopMatrix([](const Cell& f, int, int) {
        if (!f) return;
        // Moves and wobbles end here without their completions.
        f->cancelAllTransitions();
        f->stopAllTimers();
        f->stop();
        f->removeSelf();
    });
    // The board's own timers include the ones joinBlocks waits on. Cancelling them means no
    // removal and no refill follows.
    stopAllTimers();
    cancelAllTransitions();
}

// Empties the whole matrix, hidden rows included. The parent is checked because a figure may
// already have left the display.
void BlockGrid::clear() {
    for (int c = 1; c <= totalColumns_; ++c)
        for (int r = 1; r <= totalRows_; ++r)
            if (Cell f = cell(c, r)) {
                f->stop();
                if (f->parent()) f->removeSelf();
                setCell(c, r, nullptr);
            }
}

// ---------------------------------------------------------------- figures and moves

std::pair<double, double> BlockGrid::calculateGridAnimationTime(const Cell& f, int column, int row) const {
    const double dc = static_cast<double>(f->col - column) / columns_;
    const double dr = static_cast<double>(f->row - row) / rows_;
    return {moveAnimationTime_ * std::sqrt(dc * dc + dr * dr), moveAnimationDelay_};
}

void BlockGrid::setBlockCoordinates(const Cell& f, int column, int row, bool animated,
                                    std::function<void()> onComplete) {
    if (!f) return;
    // The cell is emptied only if it still holds this figure. In an exchange of a at (1, 3) and b
    // at (2, 5), moving a first puts it into (2, 5); when b moves, that cell holds a and must be
    // kept.
    if (cell(f->col, f->row) == f) setCell(f->col, f->row, nullptr);
    const auto [x, y] = positionForCoordinates(column, row);
    if (!animated) {
        f->setPosition(x, y);
    } else {
        // This must run before col and row are overwritten below, or the distance and with it the
        // time would be 0.
        const auto [time, delay] = calculateGridAnimationTime(f, column, row);
        TweenParams move;
        move.x = x;
        move.y = y;
        move.time = time;
        move.delay = delay;
        move.transition = "linear";
        move.onComplete = [done = std::move(onComplete)](const Value&) {
            if (done) done();
        };
        // A moved-from std::function has an unspecified value. Clearing it makes sure that the
        // call at the end of the method serves just the unanimated case and an animated move
        // reports once, from its tween.
        onComplete = {};
        f->startTransition(kMoveTransition, context().transitions()->to(Value(f), std::move(move)));
    }
    f->col = column;
    f->row = row;
    // The target cell is taken at once, even if the tween has yet to run, so scans and path
    // searches see the final layout.
    setCell(column, row, f);
    if (onComplete) onComplete();
}

BlockGrid::Cell BlockGrid::addBlock(int column, int row, std::optional<BlockParams> params,
                                    bool initialAnimation, bool doubleChance) {
    // Given parameters win, as init uses for its fixed layout; without them the type is drawn for
    // this cell. The figure is placed without a tween, and falling is left to update.
    BlockParams p = params ? *params : sortBlockParams(column, row, doubleChance);
    p.initialAnimation = initialAnimation;
    auto f = Block::create(p);
    insert(f);
    setBlockCoordinates(f, column, row, false);
    return f;
}

void BlockGrid::removeBlock(const Cell& f) {
    if (!f) return;
    // joinBlocks has already emptied the cells of a collected group, so this clears a cell only if
    // the figure still stands in it.
    if (cell(f->col, f->row) == f) setCell(f->col, f->row, nullptr);
    f->stop();
    // The collect animation may have taken the figure off the display by now.
    if (f->parent()) f->removeSelf();
}

void BlockGrid::removeBlocks(const std::vector<Cell>& figures, const Cell& lastBlock,
                             const std::string& pathType) {
    // Removal comes before the "removed" notification, so its listeners find the figures gone from
    // the board; the list keeps them alive until then.
    for (const auto& f : figures) removeBlock(f);
    postGridEvent("removed", Value(Table::record({{"removedBlocks", figureList(figures)},
                                                  {"lastBlock", Value(lastBlock)},
                                                  {"pathType", pathType}})));
}

// Collects a group and calls onDone once, after its figures are removed. The group must not be
// empty: timers are started per figure, so with none neither the removal nor onDone would happen.
void BlockGrid::joinBlocks(const std::vector<Cell>& group, const Cell& lastBlock,
                           std::function<void()> onDone) {
    // The game scores while the figures still stand where they were.
    postGridEvent(
        "joined",
        Value(Table::record({{"joinedBlocks", figureList(group)}, {"lastBlock", Value(lastBlock)}})));
    std::weak_ptr<BlockGrid> weak = std::static_pointer_cast<BlockGrid>(shared_from_this());
    const std::string type = group.empty() ? std::string() : group.front()->type();
    auto counted = std::make_shared<std::size_t>(0);
    auto done = std::make_shared<std::function<void()>>(std::move(onDone));
    for (const auto& f : group) {
        // Cells are freed before the animations end. The figures' own col and row stay, and the
        // burst position is worked out from them.
        setCell(f->col, f->row, nullptr);
        const auto [x, y] = positionForCoordinates(f->col, f->row);
        // The position is the cell's top-left corner, so half a cell is added to reach the centre:
        // a 37 by 37 cell at (74, 111) gives (92.5, 129.5).
        const double cx = x + blockWidth_ / 2, cy = y + blockHeight_ / 2;
        const auto tint = f->tint().value_or(platform::display::Color{255, 255, 255, 255});
        f->input(kBlockInputCollect, [weak, cx, cy, tint] {
            auto g = weak.lock();
            if (!g) return;
            if (auto burst =
                    MiniCharacter::newExplosion(std::vector<double>{tint.r, tint.g, tint.b, tint.a})) {
                burst->setPosition(cx, cy);
                g->insert(burst);
            }
        });
        startTimer(300, [weak, counted, group, lastBlock, type, done](const vxlibrary::TimerEvent&) {
            auto g = weak.lock();
            // Each figure's timer raises the shared count, and only the last goes on. For 3
            // figures the counts 1 and 2 return here; the third removes the whole group and calls
            // onDone.
            if (!g || ++*counted < group.size()) return;
            g->removeBlocks(group, lastBlock, type);
            if (*done) (*done)();
        });
    }
}

// Draws the parameters of a new figure. The rules run in order, and a later one may replace the
// type chosen by an earlier one. With no configurations, the default type of BlockParams is used.
BlockParams BlockGrid::sortBlockParams(int column, int row, bool doubleChance) {
    BlockParams p;
    p.width = blockWidth_;
    p.height = blockHeight_;
    p.level = 0;
    if (blockConfigurations_.empty()) return p;
    auto& random = context().random();
    // Entries are drawn with equal weight, so a type listed twice comes up twice as often.
    const auto& entry = blockConfigurations_[static_cast<std::size_t>(
        random.range(0, static_cast<std::int64_t>(blockConfigurations_.size()) - 1))];
    p.type = entry.blockType;
    const bool bottom = row == totalRows_;
    // Rules the live configuration leaves off: type 6, liberators and bombs.
    if (block6Configuration_) {
        const auto& six = *block6Configuration_;
        const auto sixes = numberOfBlocksOfType(kBlockType6, 0, 0).size();
        const auto freed = numberOfBlocksOfType(kLiberatorTypes[5], 0, 0).size();
        // While there are fewer than max figures of type 6, counted over the whole matrix, a new
        // one may appear. At the limit its liberator may come instead, provided the column has no
        // type 6 and the cell isn't in the last row.
        if (static_cast<int>(sixes) < six.max) {
            if (six.chance > 0 && chance(context().random()) < six.chance) p.type = kBlockType6;
        } else if (sixes > 0 && static_cast<int>(freed) < six.liberatorMax && !bottom &&
                   numberOfBlocksOfType(kBlockType6, column, 0).empty() && six.liberatorChance > 0 &&
                   chance(context().random()) < six.liberatorChance) {
            p.type = kLiberatorTypes[5];
        }
    }
    if (isBasicType(p.type) && !bottom && entry.liberatorChance > 0 &&
        chance(context().random()) < entry.liberatorChance)
        p.type = kLiberatorTypes[static_cast<std::size_t>(colourIndex(p.type) - 1)];
    // A figure just turned into a liberator is no longer of a basic type, so it can't get a bomb
    // as well.
    if (buffEnabled(kBuffType3) && !bottom && colourIndex(p.type) <= 5 && isBasicType(p.type) &&
        chance(context().random()) < kBuffType3Probability)
        p.specialType = "kBlockType" + std::to_string(colourIndex(p.type)) + "Bomb";
    // The figure below, when there is one of a basic type, may be copied.
    if (Cell below = cell(column, row + 1); below && isBasicType(below->type())) {
        // A chance of 20 becomes 40 with doubleChance. Running last, this copy also replaces a
        // liberator type chosen above.
        const double c = chanceToBlockEqualToBelow_ * (doubleChance ? 2 : 1);
        if (c > 0 && chance(context().random()) < c) p.type = below->type();
    }
    return p;
}

// The initial fill puts figures straight into the free visible cells. Later fills put them above
// the visible board, to be brought down by the update at the end.
void BlockGrid::fill(bool initial) {
    transitionWithInput(Value(kGridInputStartFill));
    if (initial) {
        loopMatrix([this](const Cell& f, int c, int r) {
            if (!f && isVisibleRow(r)) (void)addBlock(c, r, std::nullopt, false, true);
        });
    } else {
        // A column gets as many new figures as it has free visible cells, stacked directly above
        // the visible edge. With offset_.top = 8 and 2 free cells they go to rows 7 and 8. There
        // must be at least as many hidden rows as free cells, or the row number would drop below
        // 1.
        for (int c = 1; c <= totalColumns_; ++c) {
            int empty = 0;
            for (int r = offset_.top + 1; r <= offset_.top + rows_; ++r)
                if (!cell(c, r)) ++empty;
            // The highest first: only the lowest new figure can find one below it.
            for (int r = offset_.top + 1 - empty; r <= offset_.top; ++r)
                (void)addBlock(c, r, std::nullopt, true, false);
        }
    }
    transitionWithInput(Value(kGridInputFinishFill));
    update();
}

void BlockGrid::update() {
    transitionWithInput(Value(kGridInputStartUpdate));
    pendingMoves_ = 0;
    std::weak_ptr<BlockGrid> weak = std::static_pointer_cast<BlockGrid>(shared_from_this());
    // Scans each column from the bottom and drops a figure into the lowest hole. With rows 11 and
    // 12 free, the figure of row 10 goes to 12, the scan resumes at 11, finds it free, and the
    // figure of row 9 goes there. The order of the figures in a column is kept.
    for (int c = 1; c <= totalColumns_; ++c) {
        int hole = 0;
        for (int r = totalRows_; r >= 1; --r) {
            Cell f = cell(c, r);
            if (!f) {
                if (!hole) hole = r;
                continue;
            }
            if (!hole) continue;
            ++pendingMoves_;
            const int target = hole;
            hole = 0;
            setBlockCoordinates(f, c, target, true, [weak] {
                if (auto g = weak.lock()) g->moveEnded(false);
            });
            r = target;  // the scan goes on just above the filled hole
        }
    }
    // With nothing to move, no tween will report back, so the board has to be settled here. The
    // initial fill ends this way when there are no gaps.
    if (pendingMoves_ == 0) settle(false);
}

void BlockGrid::moveEnded(bool fromShuffle) {
    if (--pendingMoves_ == 0) settle(fromShuffle);
}

// Runs when the matrix and the picture agree again. A shuffle that leaves no group comes back here
// through moveEnded(true) and shuffles again, but "shuffle" is posted for the first round only.
void BlockGrid::settle(bool afterShuffle) {
    if (!verify()) return;
    postGridEvent("update");
    collectBottomLiberators();
    if (hasPossibleMatch()) {
        // The state is changed before "ended" is posted, so that the board has left updating when
        // listeners hear of it.
        transitionWithInput(Value(kGridInputFinishUpdate));
        postGridEvent("ended");
        return;
    }
    if (!shuffleBoard()) {
        // Too few figures to shuffle: the board rests as it is and takes taps again.
        transitionWithInput(Value(kGridInputFinishUpdate));
        return;
    }
    if (!afterShuffle) postGridEvent("shuffle");
}

void BlockGrid::collectBottomLiberators() {
    std::vector<Cell> group;
    std::string type;
    for (int c = 1; c <= totalColumns_; ++c) {
        // A liberator takes effect on reaching the lowest visible row. It brings in the visible
        // figures of its colour and the bombs of that colour.
        Cell f = cell(c, offset_.top + rows_);
        if (!f || !isLiberatorType(f->type())) continue;
        const int colour = colourIndex(f->type());
        const std::string bomb = "kBlockType" + std::to_string(colour) + "Bomb";
        for (int cc = 1; cc <= totalColumns_; ++cc)
            for (int r = offset_.top + 1; r <= offset_.top + rows_; ++r) {
                Cell o = cell(cc, r);
                // Two liberators of one colour would find the same figures; a figure must be in
                // the group once, since joinBlocks starts a timer for every entry.
                if (!o || std::find(group.begin(), group.end(), o) != group.end()) continue;
                if (colourIndex(o->type()) == colour || o->specialType() == bomb) group.push_back(o);
            }
        if (type.empty()) type = f->type();
    }
    if (group.empty()) return;
    transitionWithInput(Value(kGridInputBeginPath));
    transitionWithInput(Value(kGridInputBeginJoining));
    std::weak_ptr<BlockGrid> weak = std::static_pointer_cast<BlockGrid>(shared_from_this());
    joinBlocks(group, group.back(), [weak] {
        if (auto g = weak.lock()) g->fill(false);
    });
}

// Looks for a group with the same path calls as a tap. Figures of groups already walked are
// skipped, as walking them from another member would give the same group.
bool BlockGrid::hasPossibleMatch() {
    std::vector<Cell> met;
    auto wasMet = [&met](const Cell& f) { return std::find(met.begin(), met.end(), f) != met.end(); };
    for (int c = 1; c <= columns_ + offset_.left; ++c)
        for (int r = offset_.top + 1; r <= offset_.top + rows_; ++r) {
            Cell f = cell(c, r);
            if (!f || !isBasicType(f->type()) || wasMet(f)) continue;
            beginPath(f);
            gatherPath();
            met.insert(met.end(), path_->blocks.begin(), path_->blocks.end());
            const bool enough = static_cast<int>(path_->blocks.size()) >= minPathLength_;
            // The path is dropped before returning, so the search leaves no figure selected and
            // the state input of beginPath is matched by a second one.
            destroyPath();
            if (enough) return true;
        }
    return false;
}

bool BlockGrid::shuffleBoard() {
    std::vector<Cell> eligible;
    for (int c = 1; c <= columns_ + offset_.left; ++c)
        for (int r = offset_.top + 1; r <= offset_.top + rows_; ++r)
            if (Cell f = cell(c, r); f && isBasicType(f->type())) eligible.push_back(f);
    constexpr int kExchanges = 10;
    if (eligible.size() < 2 * kExchanges) {
        platform::warn(
            "BlockGrid", "shuffleBoard",
            "needs 20 figures of a basic type on the board, found " + std::to_string(eligible.size()));
        return false;
    }
    auto& random = context().random();
    // Drawn figures leave the list, so the 20 draws give 20 different figures and none is moved
    // twice.
    auto draw = [&]() {
        const auto i =
            static_cast<std::size_t>(random.range(0, static_cast<std::int64_t>(eligible.size()) - 1));
        Cell f = eligible[i];
        eligible.erase(eligible.begin() + static_cast<std::ptrdiff_t>(i));
        return f;
    };
    // The full number is set before the first move starts, so settle waits for all 20 tweens.
    pendingMoves_ = 2 * kExchanges;
    std::weak_ptr<BlockGrid> weak = std::static_pointer_cast<BlockGrid>(shared_from_this());
    auto ended = [weak] {
        if (auto g = weak.lock()) g->moveEnded(true);
    };
    for (int i = 0; i < kExchanges; ++i) {
        Cell a = draw();
        Cell b = draw();
        // Both cells are read first, because the first move overwrites a's col and row.
        const int ac = a->col, ar = a->row, bc = b->col, br = b->row;
        setBlockCoordinates(a, bc, br, true, ended);
        setBlockCoordinates(b, ac, ar, true, ended);
    }
    return true;
}

// ---------------------------------------------------------------- paths

void BlockGrid::beginPath(const Cell& f) {
    transitionWithInput(Value(kGridInputBeginPath));
    path_ = Path{f->type(), {f}, f};
    checkPath();
}

void BlockGrid::addBlockToPath(const Cell& f) {
    if (!path_ || !f) return;
    // Ignoring figures already in the path is what brings gatherPath to an end, since neighbours
    // find each other again.
    if (std::find(path_->blocks.begin(), path_->blocks.end(), f) != path_->blocks.end()) return;
    path_->blocks.push_back(f);
    path_->lastBlock = f;
    checkPath();
}

void BlockGrid::checkPath() {
    if (!path_) return;
    // Restates the whole path after each addition: the figure that was last until now becomes an
    // ordinary selected one, and the new last one is drawn on top.
    for (const auto& f : path_->blocks)
        if (f != path_->lastBlock) f->input(kBlockInputSelect);
    path_->lastBlock->toFront();
    path_->lastBlock->input(kBlockInputLastSelected);
}

bool BlockGrid::shouldJoinPath() const {
    // A path of a liberator type is accepted at any length; others need minPathLength_ figures.
    return path_ &&
           (static_cast<int>(path_->blocks.size()) >= minPathLength_ || isLiberatorType(path_->type));
}

std::vector<std::pair<int, int>> BlockGrid::blockNeighbours(const Cell& f) const {
    std::vector<std::pair<int, int>> out;
    if (f->col - 1 >= 1) out.emplace_back(f->col - 1, f->row);
    if (f->col + 1 <= columns_) out.emplace_back(f->col + 1, f->row);
    // Hidden rows don't count as neighbours: with offset_.top = 8, a figure in row 9 has none
    // above it. Groups therefore can't run through figures still waiting to fall.
    if (f->row - 1 > offset_.top) out.emplace_back(f->col, f->row - 1);
    if (f->row + 1 <= rows_ + offset_.top) out.emplace_back(f->col, f->row + 1);
    return out;
}

void BlockGrid::gatherPath() {
    if (!path_) return;
    // First in, first out: figures added during the walk are visited too.
    for (std::size_t i = 0; i < path_->blocks.size(); ++i) {
        // The figure is copied and the walk goes by index, because addBlockToPath appends to this
        // vector and may move its storage.
        const Cell f = path_->blocks[i];
        for (const auto& [c, r] : blockNeighbours(f)) {
            Cell n = cell(c, r);
            if (n && n->type() == path_->type) addBlockToPath(n);
        }
    }
}

// Needs an open path, which endPath has checked. The group is a copy, so bombs can widen it and
// the path can be dropped while the figures are still being collected.
void BlockGrid::joinPath() {
    transitionWithInput(Value(kGridInputBeginJoining));
    std::vector<Cell> group = path_->blocks;
    // Special (bomb) figures bring in every visible figure of their type.
    std::vector<std::string> specials;
    for (const auto& f : group)
        if (!f->specialType().empty()) specials.push_back(f->type());
    for (const auto& type : specials)
        for (const auto& f : cleanBlocksOfSameType(type))
            if (std::find(group.begin(), group.end(), f) == group.end()) group.push_back(f);
    std::weak_ptr<BlockGrid> weak = std::static_pointer_cast<BlockGrid>(shared_from_this());
    joinBlocks(group, path_->lastBlock, [weak] {
        auto g = weak.lock();
        if (!g) return;
        g->path_.reset();
        g->fill(false);
    });
}

// Call this only with a path open: the input is sent in any case, and from the default state it
// would start editing instead of ending it.
void BlockGrid::destroyPath() {
    transitionWithInput(Value(kGridInputBeginPath));
    if (path_)
        for (const auto& f : path_->blocks) f->input(kBlockInputDeselect);
    path_.reset();
}

void BlockGrid::endPath(bool fromTap) {
    if (!path_) return;
    if (shouldJoinPath()) {
        Screens::playSoundNamed("kSFXMatchExplode");
        joinPath();
        // joinBlocks keeps its own group and last figure, so the path isn't needed during the
        // wait. "touch" is posted after "joined", which joinPath has sent by now.
        path_.reset();
        if (fromTap) postGridEvent("touch");
        return;
    }
    Screens::post(kSpellCastMissNotification);
    // The wobble needs the path's figures, so it has to start before destroyPath clears them.
    for (const auto& f : path_->blocks) wobbleBlock(contextRef(), f);
    destroyPath();
}

bool BlockGrid::touchEventListener(const TableRef& event) {
    if (!event || (*event)["phase"] != Value("began")) return false;
    // While a group is being joined or columns fall, cells and figures don't match the picture, so
    // taps are dropped, not queued.
    if (state() != Value(kGridStateDefault)) return false;
    Cell f = getBlockForTouch(event);
    if (!f || !isBasicType(f->type())) return false;
    beginPath(f);
    gatherPath();
    endPath(true);
    return false;
}

// ---------------------------------------------------------------- rules the live game leaves off

std::vector<Grid::Cell> BlockGrid::cleanBlocksOfSameType(const std::string& type) const {
    std::vector<Cell> out;
    for (int c = 1; c <= totalColumns_; ++c)
        for (int r = offset_.top + 1; r <= offset_.top + rows_; ++r)
            if (Cell f = cell(c, r); f && f->type() == type) out.push_back(f);
    return out;
}

std::vector<Grid::Cell> BlockGrid::numberOfBlocksOfType(const std::string& type, int column, int row) const {
    std::vector<Cell> out;
    for (int c = 1; c <= totalColumns_; ++c) {
        if (column && c != column) continue;
        for (int r = 1; r <= totalRows_; ++r) {
            if (row && r != row) continue;
            if (Cell f = cell(c, r); f && f->type() == type) out.push_back(f);
        }
    }
    return out;
}

// On equal counts the first row or column found is kept, and a row wins over a column. A count of
// 0 is a valid minimum, so a line without the type can be the answer.
std::pair<bool, int> BlockGrid::leastCommonBlockTypeRowOrCol(const std::string& type) const {
    std::pair<bool, int> bestRow{true, offset_.top + 1};
    std::size_t rowCount = SIZE_MAX;
    for (int r = offset_.top + 1; r <= offset_.top + rows_; ++r)
        if (auto n = numberOfBlocksOfType(type, 0, r).size(); n < rowCount) {
            rowCount = n;
            bestRow.second = r;
        }
    std::pair<bool, int> bestCol{false, 1};
    std::size_t colCount = SIZE_MAX;
    for (int c = 1; c <= columns_; ++c) {
        std::size_t n = 0;
        for (const auto& f : numberOfBlocksOfType(type, c, 0))
            if (isVisibleRow(f->row)) ++n;
        // The count comes from the whole column, so hidden figures were left out above to make it
        // comparable with the visible rows.
        if (n < colCount) {
            colCount = n;
            bestCol.second = c;
        }
    }
    return colCount < rowCount ? bestCol : bestRow;
}

// Counts the whole matrix. A tie goes to the type listed first in kBlockTypes, and the result is
// empty when none of them is present.
std::string BlockGrid::mostCommonBlockType() const {
    std::string best;
    std::size_t most = 0;
    for (const char* type : kBlockTypes)
        if (auto n = numberOfBlocksOfType(type, 0, 0).size(); n > most) {
            most = n;
            best = type;
        }
    return best;
}

// Returns the path's figures that share a side with f; diagonal ones don't count, and an empty
// list means that f doesn't touch the path.
std::vector<Grid::Cell> BlockGrid::isBlockAdjacentToPath(const Path& path, const Cell& f) const {
    std::vector<Cell> out;
    for (const auto& p : path.blocks)
        if ((std::abs(p->col - f->col) == 1 && p->row == f->row) ||
            (std::abs(p->row - f->row) == 1 && p->col == f->col))
            out.push_back(p);
    return out;
}

std::optional<double> BlockGrid::pathTypeToMultiplier(const std::string& type) {
    if (colourIndex(type) >= 1 && colourIndex(type) <= 5 && isBasicType(type)) return 1;
    return std::nullopt;
}

void BlockGrid::spellCastColumn(int column) {
    std::vector<Cell> group;
    for (int r = offset_.top + 1; r <= offset_.top + rows_; ++r)
        if (Cell f = cell(column, r)) group.push_back(f);
    if (group.empty()) return;
    // Two inputs take the board from default through editing to joining without a path. It must
    // start from the default state, as from editing the first input would lead back to default.
    transitionWithInput(Value(kGridInputBeginPath));
    transitionWithInput(Value(kGridInputBeginJoining));
    std::weak_ptr<BlockGrid> weak = std::static_pointer_cast<BlockGrid>(shared_from_this());
    // The column was read from the top, so its lowest figure is reported as the last one, while
    // the type posted with "removed" is that of the highest.
    joinBlocks(group, group.back(), [weak] {
        if (auto g = weak.lock()) g->fill(false);
    });
}

}  // namespace Screens::ScreenMinigameMatch3
