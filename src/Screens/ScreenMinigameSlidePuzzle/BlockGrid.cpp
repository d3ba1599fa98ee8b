/*
 * Turns a swipe into a slide made of single-cell steps. After create() and init(), the recognizer
 * hands a gesture to gestureRecognizerListener(), which picks a pug and calls movePug(); each step
 * is judged, tweened and, on completion, starts the next through movePug() again, until a refusal
 * plays the bump and the pug comes to rest. The pugs' column, row and target record which cells
 * are taken, and both the step check and the star placement read from them. Callbacks that outlast
 * a call hold weak references, so they do nothing once their object is gone.
 */
#include "Screens/ScreenMinigameSlidePuzzle/BlockGrid.hpp"
#include "Screens/GridEventMessage.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "Screens/ScreenMinigameSlidePuzzle/MoveRules.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXStyle.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameSlidePuzzle {

using platform::Table;
using platform::Value;
using platform::display::Group;

namespace {

// Ties a recognizer gesture to the pug input, the step and the word a level's hints use for it;
// rows count downwards, so up is row step -1.
struct Swipe {
    const char* gesture;
    const char* input;
    int rowStep, columnStep;
    const char* hint;
};
constexpr Swipe kSwipes[] = {
    {vxlibrary::kGestureSwipeUp, kPugInputSlideUp, -1, 0, "Up"},
    {vxlibrary::kGestureSwipeDown, kPugInputSlideDown, 1, 0, "Down"},
    {vxlibrary::kGestureSwipeLeft, kPugInputSlideLeft, 0, -1, "Left"},
    {vxlibrary::kGestureSwipeRight, kPugInputSlideRight, 0, 1, "Right"},
};

vxlibrary::ImageParams hudFrame(const ::Game::Context& context, const char* name) {
    const std::string folder = context.constant("minigameSlidePuzzleResourcesFolder")
                                   .stringOr("assets/Minigames/MinigameSlidePuzzle/");
    const std::string path = context.constant("minigameSlidePuzzleResourcesPath")
                                 .stringOr("assets.Minigames.MinigameSlidePuzzle.");
    return {.name = name, .imageSheet = folder + "Hud-sheet.png", .sheetInfo = path + "Hud-sheet"};
}

// A missing cell and an empty one read the same here, so a caller that must tell the board's edge
// from bare ice has to test the cell itself.
int kindOf(const BlockRef& b) {
    return b && b->element() ? b->element()->type() : kElementTypeNothing;
}

}  // namespace

// The recognizer goes with the board, and its touch listener with it.
BlockGrid::~BlockGrid() = default;

std::weak_ptr<BlockGrid> BlockGrid::weakSelf() {
    return std::static_pointer_cast<BlockGrid>(shared_from_this());
}

std::shared_ptr<BlockGrid> BlockGrid::create(::Game::ContextRef context, Level level) {
    auto b = std::make_shared<BlockGrid>(Private{}, std::move(context));
    const auto& ctx = b->context();
    // Cells are square and sized by the width alone; max() keeps a width of 0 from dividing by
    // zero.
    const double side = kGridWidth / std::max(1, level.width);
    b->configure(level.width, level.height, side);
    b->floor_ = Group::create();
    b->floor_->setName("iceFloor");
    auto style = ctx.style();
    const std::string folder =
        ctx.constant("minigameSlidePuzzleResourcesFolder").stringOr("assets/Minigames/MinigameSlidePuzzle/");
    const std::string path =
        ctx.constant("minigameSlidePuzzleResourcesPath").stringOr("assets.Minigames.MinigameSlidePuzzle.");
    const vxlibrary::ImageParams tile{
        .name = "ice_tile", .imageSheet = folder + "Tile-sheet.png", .sheetInfo = path + "Tile-sheet"};
    for (int c = 1; c <= b->columns(); ++c)
        for (int r = 1; r <= b->rows(); ++r) {
            auto image = style->newImage(tile);
            if (!image) continue;
            auto [x, y] = b->positionForCoordinates(c, r);
            image->setPosition(x, y);
            b->floor_->insert(image);
        }
    b->insert(b->floor_);
    b->spawnGroup_ = Group::create();
    b->spawnGroup_->setName("stars");
    b->insert(b->spawnGroup_);
    // The palette is a set: its first numberOfColors entries are this board's colours.
    const auto& palette = kGameColors();
    // The clamp keeps the index inside the four-colour palette and leaves at least one colour,
    // which the modulo in drawNewColor() and the random draw rely on.
    for (int i = 0; i < std::clamp(level.numberOfColors, 1, 4); ++i) b->colorList_.push_back(palette[i]);
    b->minSpawns_ = level.spawns;
    b->level_ = std::move(level);
    return b;
}

// Steps the index before reading it: with three colours the pugs get entries 1, 2, 0, then 1
// again.
ColorRef BlockGrid::drawNewColor() {
    currentColorIndex_ = (currentColorIndex_ + 1) % numberOfColors();
    return colorList_[static_cast<std::size_t>(currentColorIndex_)];
}

ColorRef BlockGrid::drawSpawnColor() const {
    auto& random = context().random();
    return colorList_[static_cast<std::size_t>(random.range(1, numberOfColors()) - 1)];
}

// Call it on a board fresh from create() or after clear(), since it appends to pugs_ and inserts
// new cells without removing old ones.
void BlockGrid::init() {
    initializeMatrix();
    const double scale = blockWidth() / kTileSide;
    loopMatrix([&](const BlockRef&, int column, int row) {
        const int tile = level_.tile(column, row);
        auto block = Block::create(column, row);
        block->setScale(scale, scale);
        insert(block);
        auto [x, y] = positionForCoordinates(column, row);
        block->setPosition(x, y);
        setBlock(column, row, block);
        if (tile == kElementTypeStart) {
            auto pug = Pug::create(drawNewColor());
            pug->currentScale = 0.9 * scale;
            pug->setScale(pug->currentScale, pug->currentScale);
            pug->setPosition(x, y - kPugOffsetY * pug->currentScale);
            pug->column = column;
            pug->row = row;
            insert(pug);
            pugs_.push_back(pug);
        } else if (tile != kElementTypeSpawn) {
            block->addElementToBlock(tile);
        }
    });
    // Layering waits for the whole matrix, because layer() looks up a cell two rows further down;
    // the stars come last, because their placement reads the pugs and elements.
    for (const auto& pug : pugs_) layer(pug, pug->row);
    updateSpawns();
}

void BlockGrid::clear(const std::string&) {
    // Stopped first, so no step or timer finishes on cells that are being removed.
    stop();
    removeArrow();
    loopMatrix([&](const BlockRef& block, int column, int row) {
        if (!block) return;
        block->removeSpawn();
        block->removeSelf();
        setBlock(column, row, nullptr);
    });
    currentSpawns_ = 0;
    for (const auto& pug : pugs_) pug->removeSelf();
    pugs_.clear();
}

void BlockGrid::addEventListeners(const platform::display::GroupRef& group) {
    if (!group) return;
    if (recognizer_) recognizer_->stop();
    touchGroup_ = group;
    // The board owns the recognizer, so a strong reference in its callback would keep both alive
    // for ever.
    auto weak = weakSelf();
    recognizer_ = vxlibrary::VXGestureRecognizer::create(
        group, group,
        [weak](const std::string& gesture, int count, const vxlibrary::GestureRecognizer::Touches& t) {
            if (auto b = weak.lock()) b->gestureRecognizerListener(gesture, count, t);
        });
    recognizer_->start();
    // One finger at a time.
    context().input().setMultitouch(false);
}

void BlockGrid::removeEventListeners() {
    if (recognizer_) {
        recognizer_->stop();
        recognizer_.reset();
    }
    auto group = touchGroup_.lock();
    if (!group) return;
    auto& input = context().input();
    // The recognizer gives every touch that began on the group the focus of its target or the group.
    for (int id = 0; id <= 16; ++id)
        if (auto f = input.focus(id); f && (f.get() == group.get() || group->holds(*f)))
            input.setFocus(nullptr, id);
}

// A slide's tween is started on the pug, not on the board, so pausing, resuming and stopping have
// to go through the pugs as well.
void BlockGrid::pause() {
    pauseAllTimers();
    pauseAllTransitions();
    for (const auto& pug : pugs_) pug->pause();
}

void BlockGrid::resume() {
    resumeAllTimers();
    resumeAllTransitions();
    for (const auto& pug : pugs_) pug->resume();
}

void BlockGrid::stop() {
    stopAllTimers();
    cancelAllTransitions();
    for (const auto& pug : pugs_) pug->stop();
}

void BlockGrid::post(const char* name, const Value& data) {
    (void)context().notifications()->notify(kGridEvent, {gridEventMessage({shared_from_this(), name, data})});
}

// ---- swipes

PugRef BlockGrid::getClosestPug(double x, double y) const {
    PugRef best;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const auto& pug : pugs_) {
        const auto p = pug->localToContent({0, 0});
        // Squared distances order the same as real ones; a tie keeps the pug earlier in pugs_, and
        // a board without pugs gives null.
        const double d = (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y);
        if (d < bestDistance) {
            bestDistance = d;
            best = pug;
        }
    }
    return best;
}

void BlockGrid::gestureRecognizerListener(const std::string& gesture, int,
                                          const vxlibrary::GestureRecognizer::Touches& touches) {
    if (touches.empty()) return;
    const auto& [id, touch] = *touches.begin();
    if (!touch) return;
    // A touch the system took away is no swipe of the player's.
    if (touch->get("phase").stringOr("") == "cancelled") {
        context().input().setFocus(nullptr, id);
        return;
    }
    auto pug = getClosestPug(touch->get("xStart").numberOr(0), touch->get("yStart").numberOr(0));
    // The nearest pug is chosen before its state is looked at, so a swipe beside a busy pug is
    // dropped rather than passed to another.
    if (!pug || !pug->canMove()) return;
    const Swipe* swipe = nullptr;
    for (const auto& s : kSwipes)
        if (gesture == s.gesture) swipe = &s;
    // With hints "Up" and "Left", showHint 2 lets only a left swipe through; at 3 the list is
    // exhausted and a swipe in any direction passes.
    if (showHint) {
        const auto& hints = level_.hints;
        const auto at = static_cast<std::size_t>(*showHint);
        if (!swipe || (at >= 1 && at <= hints.size() && hints[at - 1] != swipe->hint)) return;
    }
    if (!swipe) return;
    // The slide input goes in before the first step, since that step may be refused at once and
    // send the bump input. PugMoved is posted once per accepted swipe, also when the pug never
    // leaves its cell.
    pug->input(swipe->input);
    movePug(pug, swipe->rowStep, swipe->columnStep);
    post("PugMoved");
}

// ---- sliding

void BlockGrid::movePug(const PugRef& pug, int rowStep, int columnStep) {
    // Takes one step and lets its completion call this method again, so each cell is judged when
    // the pug reaches the one before it, against the other pugs' places at that moment.
    removeArrow();
    auto source = getBlock(pug->column, pug->row);
    auto target = getBlock(pug->column + columnStep, pug->row + rowStep);
    if (canPugMoveToBlock(pug, target, source, columnStep, rowStep)) {
        auto weak = weakSelf();
        std::weak_ptr<Pug> weakPug = pug;
        movePugToBlock(
            pug, target,
            [weak, weakPug, rowStep, columnStep] {
                auto b = weak.lock();
                auto p = weakPug.lock();
                if (b && p) b->movePug(p, rowStep, columnStep);
            },
            kStepDuration);
        return;
    }
    const char* bump = rowStep < 0      ? kPugInputBumpUp
                       : rowStep > 0    ? kPugInputBumpDown
                       : columnStep < 0 ? kPugInputBumpLeft
                                        : kPugInputBumpRight;
    auto weak = weakSelf();
    std::weak_ptr<Pug> weakPug = pug;
    pug->input(bump, [weak, weakPug] {
        auto b = weak.lock();
        auto p = weakPug.lock();
        if (b && p) b->comeToRest(p);
    });
}

// Besides answering, this changes the board: a solid target is shown as touched. A pug denies
// others both the cell it stands on and the one it is entering, so one sliding from column 2 to 3
// blocks both until the step completes.
bool BlockGrid::canPugMoveToBlock(const PugRef& pug, const BlockRef& target, const BlockRef& source,
                                  int columnStep, int rowStep) {
    bool occupied = false;
    if (target)
        for (const auto& other : pugs_) {
            if (other == pug) continue;
            const bool standing = other->column == target->col && other->row == target->row;
            const bool entering = other->target && *other->target == std::pair{target->col, target->row};
            if (standing || entering) occupied = true;
        }
    const auto verdict = judgeStep(kindOf(source), target ? std::optional<int>(kindOf(target)) : std::nullopt,
                                   occupied, columnStep, rowStep);
    // Solid must mean a target with an element, as both are dereferenced here.
    if (verdict == StepVerdict::Solid) {
        // The snowman shows it was hit, for a moment.
        std::weak_ptr<Element> element = target->element();
        target->element()->transitionWithInput(Value(kElementInputTouch));
        startTimer(kTouchedRestore, [element](const vxlibrary::TimerEvent&) {
            if (auto e = element.lock()) e->transitionWithInput(Value(kElementInputRestore));
        });
    }
    return verdict == StepVerdict::Allowed;
}

void BlockGrid::movePugToBlock(const PugRef& pug, const BlockRef& target, std::function<void()> whenDone,
                               double duration) {
    // While it moves up it still stands in the lower row, whose elements must not cover it.
    layer(pug, std::max(pug->row, target->row));
    // Reserved before the tween starts; column and row still name the old cell until onComplete
    // moves them.
    pug->target = std::pair{target->col, target->row};
    auto [x, y] = positionForCoordinates(target->col, target->row);
    vxlibrary::TweenParams p;
    p.x = x;
    p.y = y - kPugOffsetY * pug->currentScale;
    p.time = duration;
    auto weak = weakSelf();
    std::weak_ptr<Pug> weakPug = pug;
    std::weak_ptr<Block> weakTarget = target;
    p.onComplete = [weak, weakPug, weakTarget, whenDone = std::move(whenDone)](const Value&) {
        auto b = weak.lock();
        auto pg = weakPug.lock();
        auto t = weakTarget.lock();
        if (!b || !pg || !t) return;
        // The place is updated before the star check, because a caught star is replaced at once
        // and the new one must avoid the row and column the pug has now.
        pg->column = t->col;
        pg->row = t->row;
        pg->target.reset();
        if (b->verifyPugOnBlock(pg, t)) {
            b->layer(pg, pg->row);
            if (whenDone) whenDone();
        } else {
            b->comeToRest(pg);
        }
    };
    pug->startTransition("move", context().transitions()->to(Value(pug), std::move(p)));
}

bool BlockGrid::verifyPugOnBlock(const PugRef& pug, const BlockRef& cell) {
    if (auto star = cell->spawn(); star && !star->caught && star->color() == pug->color()) {
        // Marked before the post, so a listener that leads back here cannot collect it twice; the
        // local star keeps the object alive past removeSpawn().
        star->caught = true;
        post("Gift", Value(star));
        cell->removeSpawn();
        currentSpawns_ = std::max(0, currentSpawns_ - 1);
        updateSpawns();
    }
    if (auto e = cell->element()) e->transitionWithInput(Value(kElementInputTouch));
    // Every kind the levels use lets the slide go on (a pug enters a wall corner only by an open side).
    return true;
}

void BlockGrid::comeToRest(const PugRef& pug) {
    if (showHint) showCurrentHint();
    layer(pug, pug->row);
    // Retries stars that earlier found no cell, as this pug's new place may have opened a row or
    // column.
    if (currentSpawns_ < minSpawns_) updateSpawns();
}

void BlockGrid::layer(const PugRef& pug, int row) {
    // Elements stand on their cell's bottom edge and reach up over the cell above, so a pug goes in
    // front of the row below its own: just before the first cell two rows down (found, not counted,
    // so other pugs earlier in the order do not shift it), or last but the hint arrow. Pugs of lower
    // rows already in that place stay in front of it.
    pug->removeSelf();
    // Read after the pug is taken out, so the index passed to insert() below counts without it.
    const auto& drawn = children();
    // On a board of 6 rows a pug in row 2 goes before the first cell of row 4; from row 5 on there
    // is no such cell and it goes to the end.
    const BlockRef next = row + 2 <= totalRows() ? getBlock(1, row + 2) : nullptr;
    auto at = next ? std::find(drawn.begin(), drawn.end(), next) : drawn.end();
    if (!next && arrow_) at = std::find(drawn.begin(), drawn.end(), arrow_);
    // Rows 5 and 6 of a 6-row board share the end, so a row 5 pug steps back past a row 6 pug,
    // which is drawn over it.
    while (at != drawn.begin()) {
        auto before = std::dynamic_pointer_cast<Pug>(*(at - 1));
        if (!before || before->row <= row) break;
        --at;
    }
    insert(static_cast<std::size_t>(at - drawn.begin()), pug);
}

// ---- stars

BlockRef BlockGrid::drawSpawnBlock() const {
    // A row or column with a pug in it is ruled out whole: with pugs at (1, 1) and (4, 5) on a 6 x
    // 6 board, 16 cells remain before solid and starred ones drop out. A sliding pug counts at the
    // cell it is leaving.
    std::set<int> pugColumns, pugRows;
    for (const auto& pug : pugs_) {
        pugColumns.insert(pug->column);
        pugRows.insert(pug->row);
    }
    std::vector<BlockRef> candidates;
    loopMatrix([&](const BlockRef& block, int column, int row) {
        if (!block || pugColumns.contains(column) || pugRows.contains(row) || block->spawn()) return;
        if (isSolidElement(kindOf(block))) return;
        candidates.push_back(block);
    });
    if (candidates.empty()) return nullptr;
    auto& random = context().random();
    return candidates[static_cast<std::size_t>(random.range(1, static_cast<std::int64_t>(candidates.size())) -
                                               1)];
}

void BlockGrid::updateSpawns() {
    // Tries once for each missing star and no more; with 1 of 3 laid that is two tries, and a
    // failed one leaves the count short for comeToRest() to make up.
    for (int i = currentSpawns_; i < minSpawns_; ++i) {
        auto block = drawSpawnBlock();
        auto color = drawSpawnColor();
        if (block && block->addSpawn(spawnGroup_, color)) ++currentSpawns_;
    }
}

// ---- hints

void BlockGrid::removeArrow() {
    if (!arrow_) return;
    arrow_->removeSelf();
    arrow_.reset();
}

void BlockGrid::showCurrentHint() {
    if (arrow_ || pugs_.empty() || !showHint) return;
    for (const auto& pug : pugs_)
        if (!pug->canMove()) return;
    const auto at = static_cast<std::size_t>(*showHint);
    if (at < 1 || at > level_.hints.size()) return;
    const std::string& hint = level_.hints[at - 1];
    const auto& pug = pugs_.front();
    // Without fabs() a negative scale would put the arrow on the opposite side; at scale 0.9 the
    // distance is 54.
    const double scale = std::fabs(pug->currentScale);
    const double d = kArrowDistance * scale;
    const char* frame = hint == "Up" ? "hintarrow_up" : hint == "Down" ? "hintarrow_down" : "hintarrow_side";
    arrow_ = context().style()->newImage(hudFrame(context(), frame));
    if (!arrow_) return;
    arrow_->setName(frame);
    double x = pug->x(), y = pug->y();
    if (hint == "Up") y -= d;
    if (hint == "Down") y += d;
    if (hint == "Right") x += d;
    if (hint == "Left") x -= d;
    // Left and right share one frame, mirrored for left by the negative x scale.
    arrow_->setScale(hint == "Left" ? -scale : scale, scale);
    arrow_->setPosition(x, y);
    insert(arrow_);
}

}  // namespace Screens::ScreenMinigameSlidePuzzle
