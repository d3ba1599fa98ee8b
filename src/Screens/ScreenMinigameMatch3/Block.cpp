/*
 * Implements one block of the match board: its type data, its state machine and the pet figure it
 * shows. create() checks the type, builds the figure and starts the machine. input() then drives
 * the states, carrying an optional callback that an entry handler unwraps and runs, at once or
 * after the collected animation. Collecting ends with the block removing itself from its parent.
 */
#include "Screens/ScreenMinigameMatch3/Block.hpp"

#include <array>
#include <utility>

#include "Screens/ScreenMinigameMatch3/Match3Names.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"

namespace Screens::ScreenMinigameMatch3 {

using platform::Value;
using platform::display::Color;
using vxlibrary::StateMachine;

bool isBasicType(std::string_view type) {
    for (const char* t : kBlockTypes)
        if (type == t) return true;
    return false;
}

bool isLiberatorType(std::string_view type) {
    for (const char* t : kLiberatorTypes)
        if (type == t) return true;
    return false;
}

// Basic and liberator types share colours by position, so the third entry of either list gives 3.
// The result counts from 1, and 0 means the name is in neither list.
int colourIndex(std::string_view type) {
    for (std::size_t i = 0; i < kBlockTypes.size(); ++i)
        if (type == kBlockTypes[i] || type == kLiberatorTypes[i]) return static_cast<int>(i) + 1;
    return 0;
}

// Empty for an unknown type. A liberator gets values without a tint, so its figure keeps its own
// colour.
std::optional<BlockTypeValues> blockTypeValues(std::string_view type) {
    static const std::array<Color, 6> tints = {Color{255, 99, 44, 255},   Color{153, 255, 33, 255},
                                               Color{26, 179, 255, 255},  Color{214, 91, 255, 255},
                                               Color{188, 100, 255, 255}, Color{255, 91, 195, 255}};
    const int colour = colourIndex(type);
    if (colour == 0) return std::nullopt;
    BlockTypeValues values;
    // Colours count from 1 and the array from 0, so colour 1 takes tints[0].
    if (isBasicType(type)) values.tint = tints[static_cast<std::size_t>(colour - 1)];
    return values;
}

namespace {

// A callback carried through the state machine's input parameters.
class Callback final : public platform::Object {
  public:
    explicit Callback(std::function<void()> f) : f_(std::move(f)) {}
    std::string typeName() const override { return "BlockCallback"; }
    void call() const {
        if (f_) f_();
    }

  private:
    std::function<void()> f_;
};

// Returns an empty function when the parameters hold no Callback, so callers can test the result.
// The lambda shares ownership, which keeps the callback usable after the parameters are gone.
std::function<void()> callbackOf(const Value& params) {
    auto c = params.asObjectOf<Callback>();
    if (!c) return {};
    return [c] { c->call(); };
}

}  // namespace

// Gathers the entry handlers and the machine definition that all blocks share; each handler finds
// its block through the machine it is given.
struct BlockStates {
    static Block* of(StateMachine& m) { return dynamic_cast<Block*>(&m); }

    static void enterInitial(StateMachine& m, const Value&) {
        Block* b = of(m);
        if (!b) return;
        std::weak_ptr<Block> weak = std::static_pointer_cast<Block>(b->shared_from_this());
        // The move to the stand state waits for a timer, so the entry into the initial state
        // finishes first. The weak pointer lets the timer fire harmlessly after the block is gone.
        b->startTimer(1, [weak](const vxlibrary::TimerEvent&) {
            if (auto f = weak.lock()) f->transitionWithInput(Value(kBlockInputStand));
        });
        b->makeStandAnimation({});
    }
    static void enterStand(StateMachine& m, const Value& params) {
        if (Block* b = of(m)) b->makeStandAnimation(callbackOf(params));
    }
    static void enterSelected(StateMachine&, const Value& params) {
        if (auto cb = callbackOf(params)) cb();
    }
    static void enterCollected(StateMachine& m, const Value& params) {
        if (Block* b = of(m)) b->makeCollectedAnimation(callbackOf(params));
    }

    static vxlibrary::MachineDefinitionRef machine() {
        static const auto def = [] {
            auto d = std::make_shared<vxlibrary::MachineDefinition>();
            d->initialState = Value(kBlockStateInitial);
            auto& initial = d->states[Value(kBlockStateInitial)];
            initial.onEnter = &enterInitial;
            // Stand is the only input accepted here, so a select or collect sent before the timer
            // fires has no transition to follow.
            initial.transitionTable[Value(kBlockInputStand)] = Value(kBlockStateStand);
            auto& stand = d->states[Value(kBlockStateStand)];
            stand.onEnter = &enterStand;
            stand.transitionTable[Value(kBlockInputSelect)] = Value(kBlockStateSelected);
            stand.transitionTable[Value(kBlockInputLastSelected)] = Value(kBlockStateLastSelected);
            stand.transitionTable[Value(kBlockInputCollect)] = Value(kBlockStateCollected);
            auto& selected = d->states[Value(kBlockStateSelected)];
            selected.onEnter = &enterSelected;
            selected.transitionTable[Value(kBlockInputDeselect)] = Value(kBlockStateStand);
            selected.transitionTable[Value(kBlockInputLastSelected)] = Value(kBlockStateLastSelected);
            selected.transitionTable[Value(kBlockInputCollect)] = Value(kBlockStateCollected);
            auto& last = d->states[Value(kBlockStateLastSelected)];
            last.transitionTable[Value(kBlockInputSelect)] = Value(kBlockStateSelected);
            last.transitionTable[Value(kBlockInputDeselect)] = Value(kBlockStateStand);
            last.transitionTable[Value(kBlockInputCollect)] = Value(kBlockStateCollected);
            // Collected has no transition table: it is the final state, and a second collect
            // cannot start the explosion again.
            d->states[Value(kBlockStateCollected)].onEnter = &enterCollected;
            return d;
        }();
        return def;
    }
};

// Raises for a type that is neither basic nor liberator, before anything is built.
std::shared_ptr<Block> Block::create(const BlockParams& params) {
    auto values = blockTypeValues(params.type);
    if (!values)
        platform::raise("Block", "new", "expected one of the twelve block types, got " + params.type);
    auto b = std::make_shared<Block>(Private{});
    b->type_ = params.type;
    b->specialType_ = params.specialType;
    b->sound_ = params.sound;
    b->level_ = params.level;
    b->points_ = values->points;
    b->pointIncrement_ = values->pointIncrement;
    b->pointExtra_ = values->pointExtra;
    b->tint_ = values->tint;
    b->imageGroup_ = platform::display::Group::create();
    // Puts the figure in the middle of the cell while the block's own origin stays at the corner:
    // a cell of 40 by 40 places it at (20, 20).
    b->imageGroup_->setPosition(params.width / 2, params.height / 2);
    b->insert(b->imageGroup_);
    b->sprite_ = MiniCharacter::MiniCharacter::create();
    b->sprite_->setScale(0.82, 0.82);
    if (b->tint_ && b->sprite_->body()) b->sprite_->body()->setFillColor(*b->tint_);
    b->imageGroup_->insert(b->sprite_);
    // The machine must be attached before resetState() can act on it.
    vxlibrary::VXStateMachine::addStateMachine(*b, BlockStates::machine());
    b->resetState(Value(platform::Table::record({{"animated", params.initialAnimation}})));
    return b;
}

// Parameters travel as a Value, so the function is wrapped in an object. Without a callback the
// Value stays empty, and callbackOf() gives back an empty function.
void Block::input(const char* in, std::function<void()> callback) {
    Value params;
    if (callback) params = Value(std::make_shared<Callback>(std::move(callback)));
    transitionWithInput(Value(in), params);
}

void Block::makeStandAnimation(const std::function<void()>& callback) {
    // The pet animates itself; nothing new shows.
    if (callback) callback();
}

// Without a figure the block goes and the callback runs at once. Otherwise both wait for the end
// of the explosion.
void Block::makeCollectedAnimation(std::function<void()> callback) {
    auto pet = sprite_;
    if (!pet) {
        removeSelf();
        if (callback) callback();
        return;
    }
    std::weak_ptr<Block> weak = std::static_pointer_cast<Block>(shared_from_this());
    // The lambda holds the pet strongly and the block weakly: the pet lasts until its explosion
    // ends even if stop() drops sprite_, and the callback still runs if the block is already gone.
    pet->explode([weak, pet, callback = std::move(callback)] {
        if (!pet->gameObject_isDead()) pet->gameObject_stop();
        auto b = weak.lock();
        // The block is removed before the callback, so the callback finds it already off the
        // board's display.
        if (b) b->removeSelf();
        if (callback) callback();
    });
}

void Block::startAnimation(const std::string& sequence, const std::function<void()>& callback) {
    // Settles any pending animation callback before the new request is looked at.
    stopAnimation();
    // The figure has no sequences of its own: a named one shows nothing.
    if (sequence.empty() && callback) callback();
}

void Block::stopAnimation() {
    // Empties the field before calling, so a callback that stops the animation again does not run
    // twice.
    if (auto cb = std::exchange(animationCallback_, {})) cb();
}

// Holds the block's own transitions and timers, including the one that leads to the stand state; a
// block paused before it fires stays in the initial state until resume().
void Block::pause() {
    pauseAllTransitions();
    pauseAllTimers();
}

void Block::resume() {
    resumeAllTransitions();
    resumeAllTimers();
}

// Drops the figure but leaves the block in place. A second call returns at once, and a later
// collect takes the path without a figure.
void Block::stop() {
    if (!sprite_) return;
    if (!sprite_->gameObject_isDead()) sprite_->gameObject_stop();
    sprite_->removeSelf();
    sprite_.reset();
}

}  // namespace Screens::ScreenMinigameMatch3
