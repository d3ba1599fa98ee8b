/*
 * Builds and runs an animated figure from three parts: a dressed background object, a state
 * machine that picks its look, and a game-object life cycle that dresses it on start and undresses
 * it on stop. `start` stores the items, then onStart resets the machine, puts them on and
 * registers for the ping and finish notifications. The idle look runs looping tweens and two
 * timers that renew themselves; the other two looks stop those timers and change the face. Stopped
 * figures wait in a cache kept per runtime, where newElement looks before it builds one.
 */
#include "Screens/ScreenMinigameOddOneOut/Element.hpp"

#include "Screens/MinigameFrame.hpp"
#include "Screens/ScreenMinigameOddOneOut/GameConstants.hpp"
#include "Utils/Utils.hpp"
#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Sprite.hpp"
#include "platform/display/Stage.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXCache.hpp"
#include "vxlibrary/VXNotification.hpp"
#include "vxlibrary/VXTransitionImproved.hpp"

namespace Screens::ScreenMinigameOddOneOut {

using platform::Table;
using platform::TableRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObjectRef;
using vxlibrary::LoopDirection;
using vxlibrary::TweenParams;

namespace {

constexpr const char* kModule = "OddOneOutElement";

// The runtime's one figure cache; null while closed.
struct ElementCache {
    vxlibrary::CacheRef cache;
};

ElementCache& elementCache() {
    return *platform::Runtime::current().cache<ElementCache>();
}

double uniform() {
    return platform::Runtime::current().random().uniform();
}

std::shared_ptr<Element> ownerOf(const Values& args) {
    return args.empty() ? nullptr : args[0].asObjectOf<Element>();
}

// The handler's result is the answer to the ping: the figure itself, or an empty value when the
// first argument is no figure.
const platform::FunctionRef& pingHandler() {
    static const auto f = platform::makeFunction([](const Values& args) -> Value {
        if (auto e = ownerOf(args)) return Value(e);
        return Value();
    });
    return f;
}

// Stopping leads to onStop, which deregisters this same handler while its notification is still
// being delivered.
const platform::FunctionRef& finishHandler() {
    static const auto f = platform::makeFunction([](const Values& args) {
        if (auto e = ownerOf(args)) e->gameObject_stop();
    });
    return f;
}

}  // namespace

// Links the machine's plain callbacks to Element's private look methods, which it may call as a
// friend. The cast to a reference throws std::bad_cast for a machine that is no Element.
struct ElementStates {
    static Element& of(vxlibrary::StateMachine& m) { return dynamic_cast<Element&>(m); }

    static vxlibrary::MachineDefinitionRef definition() {
        // One definition serves all figures, so it must hold nothing that belongs to a single one;
        // the callbacks get their figure from the machine argument.
        static const vxlibrary::MachineDefinitionRef d = [] {
            auto def = std::make_shared<vxlibrary::MachineDefinition>();
            def->initialState = Value(Element::kElementStateIdle);
            vxlibrary::StateDefinition idle, correct, incorrect;
            idle.onEnter = [](vxlibrary::StateMachine& m, const Value&) { of(m).idleLook(); };
            correct.onEnter = [](vxlibrary::StateMachine& m, const Value&) { of(m).correctLook(); };
            incorrect.onEnter = [](vxlibrary::StateMachine& m, const Value&) { of(m).incorrectLook(); };
            // Idle may lead to any of the three states, itself included, while correct and
            // incorrect lead only to idle. A figure going from the happy to the sad face must
            // therefore pass through idle.
            for (const char* s :
                 {Element::kElementStateIdle, Element::kElementStateCorrect, Element::kElementStateIncorrect})
                idle.transitionTable[Value(s)] = vxlibrary::Transition(Value(s));
            correct.transitionTable[Value(Element::kElementStateIdle)] =
                vxlibrary::Transition(Value(Element::kElementStateIdle));
            incorrect.transitionTable[Value(Element::kElementStateIdle)] =
                vxlibrary::Transition(Value(Element::kElementStateIdle));
            def->states[Value(Element::kElementStateIdle)] = std::move(idle);
            def->states[Value(Element::kElementStateCorrect)] = std::move(correct);
            def->states[Value(Element::kElementStateIncorrect)] = std::move(incorrect);
            return def;
        }();
        return d;
    }
};

Element::~Element() = default;

std::shared_ptr<Element> Element::create() {
    auto figure = std::make_shared<Element>(Private{});
    // The figure owns the background and the background keeps this hook, so a strong reference
    // would tie the two in a cycle.
    std::weak_ptr<Element> weak = figure;
    ScreensBackground::Params params;
    params.assembleFileName = kAssembleFileName;
    params.saveFileName = kSaveFileName;
    params.onAddElementToPath = [weak](ScreensBackground& bg, const TableRef& description,
                                       const TableRef& path) {
        if (auto f = weak.lock()) f->tint(bg, description, path);
    };
    // Wears the base items at once, which tints the figure through the hook.
    figure->background_ = ScreensBackground::create(std::move(params));
    figure->insert(figure->background_);

    // The background must exist before the life cycle is attached, since onStart and onStop use
    // background_ without testing it.
    vxlibrary::VXStateMachine::addStateMachine(*figure, ElementStates::definition());
    vxlibrary::GameObjectCallbacks callbacks;
    callbacks.onStart = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Element&>(o).onStart(); };
    callbacks.onStop = [](vxlibrary::GameObject& o, const Values&) { dynamic_cast<Element&>(o).onStop(); };
    vxlibrary::GameObjectNotifications names;
    names.pause = kPauseNotification;
    names.resume = kResumeNotification;
    names.teardown = kMinigameFinishedNotification;
    figure->setGameObjectFeatures(std::move(callbacks), std::move(names));
    return figure;
}

// Gives null for an unknown path name or while there is no background; the looks test for this and
// skip the part.
DisplayObjectRef Element::elementAt(const std::string& pathName) const {
    auto path = background_ ? background_->pathNamed(pathName) : nullptr;
    return path ? background_->getElementByPath(path) : nullptr;
}

// Reads the colour from the item just put on Body and paints Body and both eyelids with it, so
// that the lids match. The hook fires for other paths too, and those return at once. The list
// counts from 1: red, green, blue, then an optional alpha and blend mode. A list of 200, 150, 100
// is long enough, gets alpha 255 and sets no blend mode; a list of two is refused with a warning.
void Element::tint(ScreensBackground& bg, const TableRef& description, const TableRef& path) {
    // Called while the background is built too, before background_ is set.
    if (!path || path != bg.pathNamed("Body")) return;
    auto params = description ? description->get("params").tableOr() : nullptr;
    auto color = params ? params->get("color").tableOr() : nullptr;
    // A body drawn without a colour keeps the tint the figure had.
    if (!color || color->length() < 3) {
        platform::warn(kModule, "onAddElementToPath", "an element added to Body carries no color");
        return;
    }
    color_ = color;
    std::optional<platform::display::BlendMode> mode;
    if (Value b = color->at(5); b.isString()) mode = platform::display::blendModeNamed(b.asString());
    for (const char* name : {"Body", "EyeLidRight", "EyeLidLeft"})
        if (auto element = bg.pathNamed(name) ? bg.getElementByPath(bg.pathNamed(name)) : nullptr)
            Utils::setGroupFillColor(element, color->at(1).numberOr(255), color->at(2).numberOr(255),
                                     color->at(3).numberOr(255), color->at(4).numberOr(255), mode);
}

// The items wait in pending_ because onStart, which runs from gameObject_start, takes no
// arguments.
void Element::start(std::vector<TableRef> productSet) {
    pending_ = std::move(productSet);
    gameObject_start();
}

void Element::onStart() {
    // The reset comes before the dressing, so a figure used again does not keep the happy or sad
    // face of its last round.
    resetState();
    // The set moves into a local, which leaves pending_ empty: a later start that brings no items
    // puts none on.
    const auto items = std::move(pending_);
    pending_.clear();
    for (const auto& item : items) (void)background_->previewItem(item);
    auto centre = vxlibrary::VXNotification::shared();
    const Value owner(shared_from_this());
    centre->registerHandler(kPingElementsNotification, owner, pingHandler());
    centre->registerHandler(kFinishElementsNotification, owner, finishHandler());
    registered_ = true;
}

void Element::onStop() {
    // Every trial comes off: the figure is back in its base look and colour before it is parked.
    background_->restoreItems();
    // A stop can reach a figure that never started, as when initCache parks new ones through
    // addToCache. The flag limits the deregistering to figures that did register.
    if (registered_) {
        auto centre = vxlibrary::VXNotification::shared();
        const Value owner(shared_from_this());
        centre->deregister(kPingElementsNotification, owner);
        centre->deregister(kFinishElementsNotification, owner);
        registered_ = false;
    }
}

// The number is turned into the sequence's name, so 23 plays "23". A path that is missing or whose
// element is no sprite is passed over.
void Element::setSprites(const std::vector<std::string>& paths, int sequence) {
    for (const auto& p : paths)
        if (auto sprite = std::dynamic_pointer_cast<platform::display::Sprite>(elementAt(p))) {
            sprite->setSequence(std::to_string(sequence));
            sprite->play();
        }
}

void Element::idleLook() {
    auto engine = vxlibrary::VXTransitionImproved::shared();
    // A stop cancels the pulses wherever they stood; each look starts them from rest.
    for (const char* name : {"BodyGroup", "HeadGroup"})
        if (auto e = elementAt(name)) {
            // Without this reset, a pulse cancelled at 1.015 would start again from there and
            // swing only between 1.015 and 1.02.
            e->setScale(1, 1);
            TweenParams p;
            p.xScale = 1.02;
            p.yScale = 1.02;
            p.time = 2000;
            p.loopCount = -1;
            p.loopDirection = LoopDirection::Bounce;
            startTransition(engine->to(Value(e), p));
        }
    if (auto face = elementAt("Face")) {
        // Only y has a fixed rest position, 0; x stays where the figure's layout put it.
        face->setPosition(face->x(), 0);
        TweenParams p;
        p.y = -3;
        p.time = 2000;
        p.loopCount = -1;
        p.loopDirection = LoopDirection::Bounce;
        startTransition(engine->to(Value(face), p));
    }
    // Puts back the reference point and the scale that correctLook changes on the mouth.
    if (auto mouth = elementAt("Mouth")) {
        mouth->setReference(0, 0);
        mouth->setScale(1, 1);
    }
    setSprites({"Mouth"}, 1);
    smileLoop();
    setSprites({"EyeLidLeft", "EyeLidRight"}, 1);
    blinkLoop();
}

// Waits 5 to 17 seconds, shows sequence 23 for 0.5 to 1 second, then sets 24 and calls itself
// again. A draw of 0.5 gives 5000 + 6000 = 11000 ms for the wait. Both phases use the same timer
// name, so one stopTimer ends the loop in either of them.
void Element::smileLoop() {
    // The figure's own timers hold the callback, so it keeps only a weak reference and does
    // nothing once the figure is gone.
    std::weak_ptr<Element> weak = std::static_pointer_cast<Element>(shared_from_this());
    startTimer(Value(kSmileMouthTimer), 5000 + uniform() * 12000, [weak](const vxlibrary::TimerEvent&) {
        auto f = weak.lock();
        if (!f) return;
        f->setSprites({"Mouth"}, 23);
        f->startTimer(Value(kSmileMouthTimer), 500 + uniform() * 500, [weak](const vxlibrary::TimerEvent&) {
            if (auto g = weak.lock()) {
                g->setSprites({"Mouth"}, 24);
                g->smileLoop();
            }
        });
    });
}

// Built like smileLoop, with a wait of 5 to 15 seconds and sequence 2 held for 200 to 400 ms
// before 12 follows. Draws of 0.5 give 10000 ms and 300 ms.
void Element::blinkLoop() {
    std::weak_ptr<Element> weak = std::static_pointer_cast<Element>(shared_from_this());
    startTimer(Value(kBlinkTimer), 5000 + uniform() * 10000, [weak](const vxlibrary::TimerEvent&) {
        auto f = weak.lock();
        if (!f) return;
        f->setSprites({"EyeLidLeft", "EyeLidRight"}, 2);
        f->startTimer(Value(kBlinkTimer), 200 + uniform() * 200, [weak](const vxlibrary::TimerEvent&) {
            if (auto g = weak.lock()) {
                g->setSprites({"EyeLidLeft", "EyeLidRight"}, 12);
                g->blinkLoop();
            }
        });
    });
}

void Element::correctLook() {
    // The timers stop before the sprites change; otherwise a pending smile or blink would soon
    // replace the sequences set here.
    stopTimer(Value(kSmileMouthTimer));
    stopTimer(Value(kBlinkTimer));
    setSprites({"Mouth"}, 8);
    if (auto mouth = elementAt("Mouth")) {
        // Only the vertical reference moves, so the mouth shrinks to 0.9 and back around a point
        // at y 20 instead of its usual one.
        mouth->setReference(mouth->xReference(), 20);
        TweenParams p;
        p.xScale = 0.9;
        p.yScale = 0.9;
        p.time = 500;
        p.loopCount = -1;
        p.loopDirection = LoopDirection::Bounce;
        startTransition(kMouthScaleTransition,
                        vxlibrary::VXTransitionImproved::shared()->to(Value(mouth), p));
    }
    setSprites({"EyeLidLeft", "EyeLidRight"}, 4);
}

void Element::incorrectLook() {
    // As in correctLook, a smile still waiting would overwrite the sad mouth.
    stopTimer(Value(kSmileMouthTimer));
    stopTimer(Value(kBlinkTimer));
    setSprites({"Mouth"}, 19);
}

// ---- the cache

std::shared_ptr<Element> Element::newElement() {
    // A closed or empty cache falls through to create. The figure is not started here, and a
    // cached one still has its parked position, so the caller must insert, place and start it.
    if (auto& cache = elementCache().cache) {
        if (auto figure = cache->getObjectFromCache().asObjectOf<Element>()) return figure;
    }
    return create();
}

void Element::initCache() {
    auto& slot = elementCache().cache;
    if (slot) return;
    // The slot is filled before the loop because addToCache reads the same slot; while it is null,
    // the new figures would be removed instead of parked.
    slot = vxlibrary::VXCache::newCache(kCacheSize);
    for (int i = 0; i < kCacheSize; ++i) (void)addToCache(create());
}

bool Element::addToCache(const std::shared_ptr<Element>& figure) {
    if (!figure) return false;
    // Stopping comes first, so that a parked figure is undressed and no longer answers pings.
    figure->gameObject_stop();
    auto& cache = elementCache().cache;
    if (cache && cache->addObjectToCache(Value(figure))) {
        // Parks the figure a full screen to the left of and above the visible corner: with the
        // fallback values, at (-320, -480).
        const double x =
            vxlibrary::global("screenLeft").numberOr(0) - vxlibrary::global("screenWidth").numberOr(320);
        const double y =
            vxlibrary::global("screenTop").numberOr(0) - vxlibrary::global("screenHeight").numberOr(480);
        figure->setPosition(x, y);
        // On the stage itself, so that neither a board nor a scene takes it along when it goes.
        platform::Runtime::current().stage().root()->insert(figure);
        return true;
    }
    // Reached when the cache is closed or refuses the figure. It leaves the display, and the
    // caller's reference may be the last one to it.
    figure->removeSelf();
    return false;
}

void Element::cleanupCache() {
    auto& slot = elementCache().cache;
    if (!slot) return;
    // The cache leaves the slot before its figures are removed, so cacheIsOpen already gives false
    // while the callback runs.
    auto cache = std::move(slot);
    cache->cleanupCache([](const Value& v) {
        if (auto figure = v.asObjectOf<Element>()) figure->removeSelf();
    });
}

// The result is a separate list, so a caller can go through it while figures enter or leave the
// cache.
std::vector<std::shared_ptr<Element>> Element::cachedElements() {
    std::vector<std::shared_ptr<Element>> out;
    if (auto& cache = elementCache().cache)
        for (const auto& v : cache->objects())
            if (auto f = v.asObjectOf<Element>()) out.push_back(f);
    return out;
}

bool Element::cacheIsOpen() {
    return elementCache().cache != nullptr;
}

}  // namespace Screens::ScreenMinigameOddOneOut
