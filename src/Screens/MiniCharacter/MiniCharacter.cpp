/*
 * Builds the pet figure and the sparkle burst, and runs them by state machine, timers, tweens and
 * sprite events. A figure loops by itself: entering idle starts a timer, the timer inputs a
 * randomly drawn animation state, entering that state plays the body sequence of the same name,
 * and its "ended" event inputs idle again. Timer, tween and sprite callbacks hold their object
 * weakly and look for its parent before acting, so one that was dropped or taken out of its group
 * ends its work. Both sheets and the machine definition sit in one cache slot of the runtime,
 * shared by its figures and bursts.
 */
#include "Screens/MiniCharacter/MiniCharacter.hpp"

#include <array>
#include <stdexcept>
#include <utility>

#include "platform/LibraryError.hpp"
#include "platform/Random.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/SheetModule.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace Screens::MiniCharacter {

using platform::TableRef;
using platform::Value;
using platform::display::ImageSheetRef;
using platform::display::Sprite;
using platform::display::SpriteSequence;
using vxlibrary::StateMachine;
using vxlibrary::TweenParams;

namespace {

constexpr const char* kModule = "MiniCharacter";
// The frame's notifications; each holds its own name.
constexpr const char* kPauseNotification = "kPauseNotification";
constexpr const char* kResumeNotification = "kResumeNotification";
constexpr const char* kMinigameFinishedNotification = "kMinigameFinishedNotification";

// enterIdle draws an index from 0 to 3 into this array, and figureMachine makes one state for each
// entry. A further name therefore needs a wider draw there and a body sequence of the same name in
// create().
constexpr std::array<const char*, 4> kRandomAnimations = {kBlink, kSquashVertical, kSquashHorizontal,
                                                          kSquashAll};

// What the module reads once per runtime: both sheets and the figure's machine.
struct Loaded {
    ImageSheetRef figureSheet, burstSheet;
    vxlibrary::MachineDefinitionRef machine;
};

// Given to the figure and the burst alike, so the same three posts reach both. enterFinished later
// reads the teardown name back from the figure to withdraw that registration.
vxlibrary::GameObjectNotifications frameNotifications() {
    vxlibrary::GameObjectNotifications n;
    n.pause = kPauseNotification;
    n.resume = kResumeNotification;
    n.teardown = kMinigameFinishedNotification;
    return n;
}

// The global is a prefix that has to bring its own separator, since the sheet name is joined
// straight on: with the fallback, "Minigames-sheet" becomes "assets.Minigames.Minigames-sheet".
std::string sheetPath(const char* sheet) {
    return vxlibrary::global("minigamesResourcesPath").stringOr("assets.Minigames.") + sheet;
}

// Declared ahead because loaded() calls it, while its body needs the handlers of FigureStates,
// which are defined further down.
vxlibrary::MachineDefinitionRef figureMachine();

const Loaded& loaded() {
    auto slot = platform::Runtime::current().cache<Loaded>();
    // The machine doubles as the mark of a filled slot and is set last. If loading a sheet throws,
    // the mark stays empty and the next call tries again from the start.
    if (!slot->machine) {
        slot->figureSheet = platform::display::loadSheetModule(sheetPath("MiniCharacter-sheet"));
        slot->burstSheet = platform::display::loadSheetModule(sheetPath("Minigames-sheet"));
        slot->machine = figureMachine();
    }
    return *slot;
}

// The module value: nothing to call through it, its load is what counts.
class Module final : public platform::Object {
  public:
    std::string typeName() const override { return kModule; }
};

}  // namespace

// The machine's handlers reach the figure's private parts through here.
struct FigureStates {
    static MiniCharacter* figureOf(StateMachine& machine) { return dynamic_cast<MiniCharacter*>(&machine); }
    // For callbacks that outlast the current call. A strong pointer in a timer or listener of the
    // figure would keep the figure alive through its own callback.
    static std::weak_ptr<MiniCharacter> weakOf(MiniCharacter& figure) {
        return std::static_pointer_cast<MiniCharacter>(figure.shared_from_this());
    }

    // Draws both the next animation and the wait on entry, so the choice is settled before the
    // timer starts. A uniform draw of 0.5, for example, waits 100 + 500 = 600 ms.
    static void enterIdle(StateMachine& machine, const Value&) {
        MiniCharacter* figure = figureOf(machine);
        if (!figure) return;
        if (figure->body_) figure->body_->setSequence(kIdle);
        auto& random = figure->context_->random();
        const char* next = kRandomAnimations[static_cast<std::size_t>(random.range(0, 3))];
        const double delay = 100 + random.uniform() * 1000;
        figure->startTimer(
            Value(kRandomAnimationTimer), delay,
            vxlibrary::TimerCallback([weak = weakOf(*figure), next](const vxlibrary::TimerEvent&) {
                auto f = weak.lock();
                if (!f) return;
                // A figure without a parent has been removed by its owner: it shuts down here
                // instead of entering an animation, which breaks the idle loop.
                if (f->removed()) return f->retire();
                f->transitionWithInput(Value(next));
            }));
    }

    // The state's value is used directly as the sequence name, so state kBlink plays sequence
    // kBlink. Without a body no "ended" event can come, and the figure stays in this state until
    // it is finished.
    static void enterAnimation(StateMachine& machine, const Value&) {
        MiniCharacter* figure = figureOf(machine);
        if (!figure || !figure->body_) return;
        figure->body_->setSequence(machine.state().asString());
        figure->body_->play();
    }

    // The last stop of the machine, reached from idle or from an animation. Stopping the timers
    // drops a pending wait, and cancelling the transitions drops what is left of a chain together
    // with its completion.
    static void enterFinished(StateMachine& machine, const Value&) {
        MiniCharacter* figure = figureOf(machine);
        if (!figure) return;
        if (figure->body_) figure->body_->pause();
        figure->stopAllTimers();
        figure->cancelAllTransitions();
        const auto& names = figure->gameObject_notifications();
        // The observer and the teardown name may each be missing, and there is then nothing to
        // withdraw.
        if (names.notificationsObserver && names.teardown)
            names.notificationsObserver->deregister(*names.teardown, Value(figure->gameObject_machine()));
    }
};

namespace {

// The table is a star around idle: idle leads to each animation, and an animation leads only back
// to idle or to finished. Blink has no row for a squash, so an animation has to end before the
// next one. Finished has no rows at all, which makes it final.
vxlibrary::MachineDefinitionRef figureMachine() {
    auto def = std::make_shared<vxlibrary::MachineDefinition>();
    def->initialState = Value(kIdle);
    // This reference is used while further states are added below, so the states container must
    // not move its elements on insertion.
    auto& idle = def->states[Value(kIdle)];
    idle.onEnter = &FigureStates::enterIdle;
    for (const char* animation : kRandomAnimations) {
        idle.transitionTable[Value(animation)] = Value(animation);
        auto& state = def->states[Value(animation)];
        state.onEnter = &FigureStates::enterAnimation;
        state.transitionTable[Value(kIdle)] = Value(kIdle);
        state.transitionTable[Value(kFinished)] = Value(kFinished);
    }
    idle.transitionTable[Value(kFinished)] = Value(kFinished);
    def->states[Value(kFinished)].onEnter = &FigureStates::enterFinished;
    return def;
}

}  // namespace

// Reading the sheets here spares the first figure or burst that work; later calls find the slot
// filled.
Value load() {
    (void)loaded();
    return Value(std::make_shared<Module>());
}

// ---------------------------------------------------------------- the figure

std::shared_ptr<MiniCharacter> MiniCharacter::create() {
    return create(Game::Context::of(platform::Runtime::current()));
}

std::shared_ptr<MiniCharacter> MiniCharacter::create(Game::ContextRef context) {
    if (!context) throw std::invalid_argument("a minigame figure needs the game context, got none");
    const Loaded& module = loaded();
    auto figure = std::make_shared<MiniCharacter>(Private{});
    figure->context_ = std::move(context);
    figure->eyes_ = platform::display::Image::fromSheet(module.figureSheet, "minigame_zuueyes");
    if (figure->eyes_) figure->insert(figure->eyes_);
    // Turns frame numbers into sheet names: {1, 5, 6, 5} gives "minigame_zuubody1",
    // "minigame_zuubody5", "minigame_zuubody6" and "minigame_zuubody5".
    auto frames = [](std::vector<int> numbers) {
        std::vector<std::string> names;
        for (int n : numbers) names.push_back("minigame_zuubody" + std::to_string(n));
        return names;
    };
    // The sequence names must equal the state names, since the handlers pass one for the other.
    // The animated sequences start on body frame 1, the only frame of idle, so leaving idle makes
    // no jump.
    figure->body_ = Sprite::create(module.figureSheet,
                                   {SpriteSequence{kIdle, {}, frames({1}), 2000, 0, {}},
                                    SpriteSequence{kBlink, {}, frames({1, 3, 2, 4, 2}), 500, 1, {}},
                                    SpriteSequence{kSquashVertical, {}, frames({1, 5, 6, 5}), 400, 1, {}},
                                    SpriteSequence{kSquashHorizontal, {}, frames({1, 7, 8, 7}), 400, 1, {}},
                                    SpriteSequence{kSquashAll, {}, frames({1, 9, 10, 9}), 400, 1, {}}});
    if (figure->body_) {
        figure->insert(figure->body_);
        figure->bodyEvents_ = figure->body_->addEventListener(
            "sprite", [weak = FigureStates::weakOf(*figure)](const TableRef& event) {
                // "began" comes from play() itself, maybe before the owner has inserted the figure.
                auto f = weak.lock();
                if (!f || (*event)["phase"] == Value("began")) return false;
                // Checked on any phase after "began", so a removed figure is noticed while its
                // animation is still running and not only at the end.
                if (f->removed()) {
                    f->retire();
                    return false;
                }
                if ((*event)["phase"] == Value("ended")) f->transitionWithInput(Value(kIdle));
                return false;
            });
    }
    // context_ and body_ have to be in place before the machine runs, because entering kIdle uses
    // context_ without a check and schedules the first animation from it.
    vxlibrary::VXStateMachine::addStateMachine(*figure, module.machine);

    vxlibrary::GameObjectCallbacks callbacks;
    // Ties the two ends together: stopping the game object, by the teardown notification or by
    // retire(), also brings the machine to kFinished.
    callbacks.onStop = [](vxlibrary::GameObject& object, const platform::Values&) {
        if (auto* f = dynamic_cast<MiniCharacter*>(&object)) f->finish();
    };
    figure->setGameObjectFeatures(std::move(callbacks), frameNotifications());
    figure->resetState();
    figure->gameObject_start();
    return figure;
}

void MiniCharacter::finish() {
    transitionWithInput(Value(kFinished));
}

// Called by the figure's own callbacks once they find no parent. The sprite subscription goes
// first, so pausing the body cannot call back into the listener. Stopping the game object then
// leads through onStop to enterFinished; the check for a dead object keeps a second call from
// stopping it twice.
void MiniCharacter::retire() {
    bodyEvents_.reset();
    if (body_) body_->pause();
    stopAllTimers();
    cancelAllTransitions();
    // Withdraws the pause and teardown registrations; its onStop finishes the figure.
    if (!gameObject_isDead()) gameObject_stop();
}

// Runs the steps one after another by handing the rest of the list to the completion of the first.
// For explode() that is chain({swell, shrink}), then chain({shrink}), then chain({}), which calls
// onComplete. An empty list therefore completes at once, within the call. An onComplete already
// set on a step is overwritten.
void MiniCharacter::chain(std::vector<TweenParams> steps, std::function<void()> onComplete) {
    if (steps.empty()) {
        if (onComplete) onComplete();
        return;
    }
    TweenParams first = std::move(steps.front());
    steps.erase(steps.begin());
    // A later tween under the same name cancels this one, and with it the rest of the chain.
    first.onComplete = [weak = FigureStates::weakOf(*this), steps = std::move(steps),
                        onComplete = std::move(onComplete)](const Value&) mutable {
        auto f = weak.lock();
        if (!f) return;
        if (f->removed()) return f->retire();
        // The captures are moved on, so this completion is good for a single call.
        f->chain(std::move(steps), std::move(onComplete));
    };
    startTransition(kExplosionTransition,
                    context_->transitions()->to(Value(shared_from_this()), std::move(first)));
}

// Takes 20 + 200 = 220 ms in all. The figure is left in its group at a tenth of its size; taking
// it out is up to the caller's onComplete.
void MiniCharacter::explode(std::function<void()> onComplete) {
    TweenParams swell;
    swell.xScale = 1.1;
    swell.yScale = 1.1;
    swell.time = 20;
    swell.transition = "outQuad";
    TweenParams shrink;
    shrink.xScale = 0.1;
    shrink.yScale = 0.1;
    shrink.time = 200;
    shrink.transition = "inQuad";
    chain({std::move(swell), std::move(shrink)}, std::move(onComplete));
}

// The hold aims at the scale the figure has at the call. Since it runs under the shared transition
// name, it also displaces an explode() still under way. The fall is relative: from y 100 with dy
// 50 it ends at 150, and with the default dy of 0 it is just a 300 ms wait before onComplete.
void MiniCharacter::fallExploding(std::function<void()> onComplete, double dy) {
    TweenParams hold;
    hold.xScale = xScale();
    hold.yScale = yScale();
    hold.time = 0;
    TweenParams fall;
    fall.y = dy;
    fall.delta = true;
    fall.time = 300;
    fall.transition = "inQuad";
    chain({std::move(hold), std::move(fall)}, std::move(onComplete));
}

// ---------------------------------------------------------------- the burst

std::shared_ptr<Explosion> newExplosion(const std::vector<double>& color) {
    // Goes through the same checks as a list from a table, so a vector of two numbers also gives a
    // null burst and a warning.
    auto list = platform::Table::make();
    for (double c : color) list->append(Value(c));
    return newExplosion(Value(list));
}

std::shared_ptr<Explosion> newExplosion(const Value& color) {
    // Only the leading numbers of the list count; nothing past them is read.
    std::vector<double> rgba;
    if (const TableRef list = color.tableOr())
        for (const Value& c : list->listPart()) {
            // Stops at the first entry that is not a number, or once four are taken: {10, 20, 30,
            // "x", 40} yields 10, 20, 30 and later gets alpha 255. A value that is no table yields
            // nothing and ends in the warning below.
            if (!c.isNumber() || rgba.size() == 4) break;
            rgba.push_back(c.asNumber());
        }
    if (rgba.size() < 3) {
        platform::warn(kModule, "newExplosion",
                       "expected a colour of red, green, blue and alpha, got " +
                           vxlibrary::VXUtil::injectiveToString(color));
        return nullptr;
    }
    if (rgba.size() == 3) rgba.push_back(255);

    const Loaded& module = loaded();
    auto burst = std::make_shared<Explosion>(Explosion::Private{});
    burst->sprite_ = Sprite::create(
        module.burstSheet, {SpriteSequence{kExplosionSequence,
                                           {},
                                           {"sparkles_match301", "sparkles_match302", "sparkles_match303",
                                            "sparkles_match304", "sparkles_match305"},
                                           500,
                                           1,
                                           {}}});
    if (!burst->sprite_) return nullptr;
    burst->sprite_->setFillColor(rgba[0], rgba[1], rgba[2], rgba[3]);
    burst->insert(burst->sprite_);

    // Finds the sprite from the object handed in. Capturing the burst here would make it own
    // itself through its callbacks.
    auto spriteOf = [](vxlibrary::GameObject& object) -> Sprite* {
        auto* b = dynamic_cast<Explosion*>(&object);
        return b ? b->sprite_.get() : nullptr;
    };
    vxlibrary::GameObjectCallbacks callbacks;
    // Unlike the figure, whose body plays on, a paused burst halts its frames and goes on from
    // there on resume.
    callbacks.onPause = [spriteOf](vxlibrary::GameObject& o, const platform::Values&) {
        if (auto* s = spriteOf(o)) s->pause();
    };
    callbacks.onResume = [spriteOf](vxlibrary::GameObject& o, const platform::Values&) {
        if (auto* s = spriteOf(o)) s->play();
    };
    callbacks.onStop = [spriteOf](vxlibrary::GameObject& o, const platform::Values&) {
        if (auto* s = spriteOf(o)) s->pause();
    };
    burst->setGameObjectFeatures(std::move(callbacks), frameNotifications());

    std::weak_ptr<Explosion> weak = burst;
    burst->spriteEvents_ = burst->sprite_->addEventListener("sprite", [weak](const TableRef& event) {
        // "began" comes from play() itself, before the owner has inserted the burst.
        auto b = weak.lock();
        if (!b || (*event)["phase"] == Value("began")) return false;
        // Taken out by its owner: it stops where it is (its onStop pauses the sprite).
        const bool removed = !b->parent();
        if (!removed && (*event)["phase"] != Value("ended")) return false;
        // The subscription goes first, so the pause made by onStop cannot come back into this
        // listener. removeSelf comes last and may drop the group's hold on the burst; the locked
        // pointer keeps it alive until the listener returns.
        b->spriteEvents_.reset();
        b->gameObject_stop();
        if (!removed) b->removeSelf();
        return false;
    });
    burst->sprite_->play();
    burst->gameObject_start();
    return burst;
}

}  // namespace Screens::MiniCharacter
