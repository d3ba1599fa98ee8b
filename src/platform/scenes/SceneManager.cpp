/*
 * Carries out scene changes and overlays one at a time. The public calls check a request and queue
 * it; a deferred pump takes requests from the front, loads the scene's module, sends the scene
 * events in order and hands the view's tweens to run. When the last tween ends, endTransition runs
 * the closing step, which sends the remaining events and purges what left, and schedules the pump
 * again. State holds all this in a shared object, so callbacks that come after the manager has
 * gone find a dead weak link and do nothing. loadScene alone skips the queue.
 */
#include "platform/scenes/SceneManager.hpp"

#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <deque>
#include <functional>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/ModuleRegistry.hpp"
#include "platform/PlatformTweens.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"

namespace platform::scenes {

namespace {

constexpr const char* kModule = "SceneManager";

// The empty name counts as an effect, so asking for none gives no warning; usable turns it down
// separately. A name added here also needs a branch in changeMoves and overlayMoves, or the change
// happens at once.
constexpr std::string_view kEffects[] = {"",           "fade",     "crossFade", "slideLeft",
                                         "slideRight", "slideUp",  "slideDown", "fromBottom",
                                         "fromTop",    "fromLeft", "fromRight", "zoomOutIn"};

using display::DisplayObjectRef;
using display::GroupRef;

// One tween of a transition: from the given values to the view's own (in) or to them (out).
struct Move {
    DisplayObjectRef view;
    TweenParams params;
    bool from = false;
};

TweenParams params(std::vector<std::pair<std::string, double>> values, double time, double delay, Easing e) {
    TweenParams p;
    p.values = std::move(values);
    p.time = time;
    p.delay = delay;
    p.easing = std::move(e);
    return p;
}

struct Screen {
    double w, h;
};

// Where a view comes in from, or goes out to, for the moving effects; false for the others.
bool offset(std::string_view effect, bool incoming, const Screen& s, std::string& property, double& value) {
    // Incoming positions; the old scene of a two-scene slide goes to the opposite side.
    if (effect == "slideLeft" || effect == "fromRight") {
        // On a screen 320 wide this is x = 320, just past the right edge; the opposite pair below
        // gives -320.
        property = "x", value = s.w;
    } else if (effect == "slideRight" || effect == "fromLeft") {
        property = "x", value = -s.w;
    } else if (effect == "slideUp" || effect == "fromBottom") {
        // y grows downwards, so the positive height lies just below the screen.
        property = "y", value = s.h;
    } else if (effect == "slideDown" || effect == "fromTop") {
        property = "y", value = -s.h;
    } else {
        return false;
    }
    if (!incoming) value = -value;
    return true;
}

// A slide moves both scenes, the new one pushing the old one off; a "from" effect moves the new
// scene alone, over the old one.
bool isSlide(std::string_view effect) {
    return effect.starts_with("slide");
}

// The moves of a scene change from old (may be null) to next.
std::vector<Move> changeMoves(std::string_view effect, double t, const Screen& s, const DisplayObjectRef& old,
                              const DisplayObjectRef& next) {
    std::vector<Move> moves;
    std::string property;
    double value = 0;
    // The halves follow each other: with t = 500 the old scene fades out from 0 to 250 and the new
    // one fades in from 250 to 500.
    if (effect == "fade") {
        if (old) moves.push_back({old, params({{"alpha", 0}}, t / 2, 0, easing::linear)});
        // Hidden at once, because its tween starts only after the delay and the scene would show
        // in full until then.
        next->setAlpha(0);
        moves.push_back({next, params({{"alpha", 1}}, t / 2, t / 2, easing::linear)});
    } else if (effect == "crossFade") {
        if (old) moves.push_back({old, params({{"alpha", 0}}, t, 0, easing::linear)});
        // Both run over the whole time; the new scene starts at alpha 0 and rises to the alpha it
        // was built with.
        moves.push_back({next, params({{"alpha", 0}}, t, 0, easing::linear), true});
    } else if (effect == "zoomOutIn") {
        if (old) moves.push_back({old, params({{"xScale", 0}, {"yScale", 0}}, t / 2, 0, easing::inQuad)});
        next->setScale(0, 0);
        moves.push_back({next, params({{"xScale", 1}, {"yScale", 1}}, t / 2, t / 2, easing::outQuad)});
    } else if (offset(effect, true, s, property, value)) {
        moves.push_back({next, params({{property, value}}, t, 0, easing::outQuad), true});
        // With slideLeft on a screen 320 wide the new scene comes from x = 320 while the old one
        // goes to -320, so their edges stay together.
        if (old && isSlide(effect))
            moves.push_back({old, params({{property, -value}}, t, 0, easing::outQuad)});
    }
    return moves;
}

// The moves of an overlay coming in (or, with incoming false, going out).
std::vector<Move> overlayMoves(std::string_view effect, double t, const Screen& s,
                               const DisplayObjectRef& view, bool incoming) {
    std::vector<Move> moves;
    std::string property;
    double value = 0;
    if (effect == "fade" || effect == "crossFade") {
        moves.push_back({view, params({{"alpha", 0}}, t, 0, easing::linear), incoming});
    } else if (effect == "zoomOutIn") {
        // One view moves here, so it gets the whole time and not half. The same values serve both
        // ways: incoming says whether zero is where the tween starts or where it ends.
        moves.push_back(
            {view, params({{"xScale", 0}, {"yScale", 0}}, t, 0, incoming ? easing::outQuad : easing::inQuad),
             incoming});
    } else if (offset(effect, true, s, property, value)) {
        // Going out, the overlay leaves towards the side the effect names: a slide keeps its way on,
        // a "from" effect goes back where it came from.
        if (!incoming && isSlide(effect)) value = -value;
        moves.push_back({view, params({{property, value}}, t, 0, easing::outQuad), incoming});
    }
    return moves;
}

// Zooming scales a view about the screen's centre; its own reference point comes back afterwards.
struct Pivot {
    // Stays null when no zoom is used, and restore then does nothing.
    DisplayObjectRef view;
    double x = 0, y = 0;
    void restore() const {
        if (view) view->setReference(x, y);
    }
};

// Hide carries an empty name, as it acts on whatever overlay is up when its turn comes.
struct Request {
    enum class Kind { Goto, Show, Hide } kind;
    std::string name;
    SceneOptions options;
};

}  // namespace

SceneOptions SceneOptions::fromTable(const TableRef& options) {
    SceneOptions o;
    // A null table gives the defaults, as do missing entries.
    if (!options) return o;
    o.effect = options->get("effect").stringOr("");
    o.time = options->get("time").numberOr(o.time);
    o.params = options->get("params").tableOr(nullptr);
    o.isModal = options->get("isModal").truthy();
    return o;
}

bool isEffect(std::string_view name) {
    for (auto e : kEffects)
        if (e == name) return true;
    return false;
}

// Held by shared_ptr so that deferred calls and tween callbacks can take a weak link to it. The
// runtime is kept by reference and has to outlive it.
struct SceneManager::State : std::enable_shared_from_this<SceneManager::State> {
    explicit State(Runtime& rt) : runtime(rt) {}

    Runtime& runtime;
    GroupRef layer;
    SceneRef current;
    SceneRef overlay;
    DisplayObjectRef blocker;
    std::vector<Subscription> blockerListeners;
    std::deque<Request> pending;
    bool busy = false;  // a request is being carried out, its transition included
    // Keeps several requests made in one go down to a single deferred pump.
    bool pumpScheduled = false;
    // Narrower than busy: true only while tweens run, so a change without an effect never sets it.
    bool transitioning = false;
    Subscription touchBlock;
    // Tweens of the running transition that have not ended; the one that brings it to 0 ends the
    // transition.
    int movesLeft = 0;
    std::function<void()> finish;  // what ends the running transition

    Screen screen() {
        const auto& area = runtime.stage().contentArea();
        return {area.visibleWidth(), area.visibleHeight()};
    }

    // Made at first need, and put back at the bottom of the stage if something has taken it off.
    const GroupRef& sceneLayer() {
        if (!layer) {
            layer = display::Group::create();
            layer->setName("scenes");
        }
        // Scenes lie under whatever else is on the stage (a header bar, the pop-ups).
        if (!layer->parent()) runtime.stage().root()->insert(0, layer);
        return layer;
    }

    // Deferring lets a scene ask for a change from its own hook without being torn down inside
    // that call. Nothing is scheduled while busy: the pump's loop or endTransition picks the
    // request up.
    void schedulePump() {
        if (pumpScheduled || busy) return;
        pumpScheduled = true;
        std::weak_ptr<State> weak = weak_from_this();
        runtime.defer([weak] {
            if (auto s = weak.lock()) {
                s->pumpScheduled = false;
                s->pump();
            }
        });
    }

    void pump() {
        // A request without tweens is finished when its call returns, so the loop goes straight on
        // to the next. One with tweens leaves busy set, which ends the loop until endTransition
        // schedules another pump.
        while (!busy && !pending.empty()) {
            Request r = std::move(pending.front());
            pending.pop_front();
            guarded([&] {
                switch (r.kind) {
                    case Request::Kind::Goto:
                        carryOutGoto(r);
                        break;
                    case Request::Kind::Show:
                        carryOutShow(r);
                        break;
                    case Request::Kind::Hide:
                        carryOutHide(r);
                        break;
                }
            });
        }
    }

    // A scene hook that throws leaves the manager ready for the next request.
    template <typename F>
    void guarded(F&& work) {
        try {
            work();
        } catch (...) {
            // Without this reset busy would stay true and no later request would ever start.
            // Dropping touchBlock gives touches back, and the exception still goes on to the
            // caller.
            busy = false;
            transitioning = false;
            touchBlock.reset();
            finish = nullptr;
            throw;
        }
    }

    // Returns null after a warning when no usable scene comes out. Callers load before they touch
    // what is on screen, so a failed load leaves the current scene and overlay as they were.
    SceneRef load(const std::string& name, const char* op) {
        auto& modules = runtime.modules();
        // A scene shown again is made anew: the registry must not hand back the one on screen.
        for (const SceneRef& shown : {current, overlay})
            if (shown && shown->sceneName() == name && modules.loaded(name) == Value(shown))
                modules.drop(name);
        ModuleLoad loaded = modules.load(name);
        if (!loaded.ok()) {
            warn(kModule, op, loaded.error);
            return nullptr;
        }
        auto scene = loaded.module.asObjectOf<Scene>();
        if (!scene) {
            warn(kModule, op, "module '" + name + "' is not a scene");
            return nullptr;
        }
        // Possible when a factory hands out one object twice. attach would replace the view of a
        // scene still on display, and the purge of the old scene would then destroy the new one.
        if (scene == current || scene == overlay) {
            warn(kModule, op, "module '" + name + "' gave a scene that is showing already");
            return nullptr;
        }
        return scene;
    }

    // Absent params or parent leave their keys out of the record altogether.
    TableRef event(const char* name, const TableRef& params = nullptr, const SceneRef& parent = nullptr) {
        auto e = makeEvent(name);
        if (params) e->set("params", params);
        if (parent) e->set("parent", Value(parent));
        return e;
    }

    // Must come before createScene, which builds into this view. The view goes in last and so lies
    // above the scene being left, and above a blocker.
    void attach(const SceneRef& scene, const std::string& name, bool isOverlay) {
        scene->sceneName_ = name;
        scene->overlay_ = isOverlay;
        scene->view_ = display::Group::create();
        sceneLayer()->insert(scene->view_);
    }

    // destroyScene, then the view leaves the display and the module is forgotten.
    void purge(const SceneRef& scene, const SceneRef& parent) {
        // Sent while the view is still there, so the hook can reach what it built.
        scene->dispatchSceneEvent(event(kDestroyScene, nullptr, parent));
        if (scene->view_) scene->view_->removeSelf();
        scene->view_.reset();
        auto& modules = runtime.modules();
        // The check matters when a scene is changed for a fresh one of the same path: the registry
        // already holds the new object, and dropping by name alone would forget that one.
        if (modules.loaded(scene->sceneName()) == Value(scene)) modules.drop(scene->sceneName());
#if defined(__GLIBC__)
        // What the closed scene held (its pictures' pixels above all) goes back to the system, not
        // only to the allocator's free lists.
        malloc_trim(0);
#endif
    }

    void removeBlocker() {
        blockerListeners.clear();
        if (blocker) blocker->removeSelf();
        blocker.reset();
    }

    // Takes the overlay away without an effect.
    void removeOverlayNow() {
        // Moved out first, so overlay() is already empty while the leaving overlay's hooks run.
        SceneRef ov = std::move(overlay);
        overlay.reset();
        SceneRef parent = current;
        ov->dispatchSceneEvent(event(kExitScene, nullptr, parent));
        endOverlay(ov, parent);
    }

    // The order is fixed: the overlay is hidden, hears didExitScene and destroyScene, the blocker
    // goes, and the parent is told last, when nothing of the overlay is left on screen.
    void endOverlay(const SceneRef& ov, const SceneRef& parent) {
        if (ov->view_) ov->view_->setVisible(false);
        ov->dispatchSceneEvent(event(kDidExitScene, nullptr, parent));
        purge(ov, parent);
        removeBlocker();
        // Does its work for a hide, where the overlay stayed set through its last hooks;
        // removeOverlayNow has emptied it already.
        if (overlay == ov) overlay.reset();
        if (parent) {
            // The name is still there after purge, which resets the view but not sceneName_.
            auto e = makeEvent(kOverlayEnded, {{"sceneName", ov->sceneName()}});
            parent->dispatchSceneEvent(e);
        }
    }

    // Going from A with overlay O to B, the events run: O exitScene, didExitScene, destroyScene; A
    // overlayEnded, exitScene; B createScene, willEnterScene; then the transition; A didExitScene,
    // destroyScene; B enterScene.
    void carryOutGoto(const Request& r) {
        // Set before any scene code runs, so a request made from a hook waits in the queue.
        busy = true;
        SceneRef next = load(r.name, "gotoScene");
        if (!next) {
            busy = false;
            return;
        }
        if (overlay) removeOverlayNow();
        SceneRef old = current;
        if (old) old->dispatchSceneEvent(event(kExitScene));
        attach(next, r.name, false);
        TableRef p = r.options.params;
        next->dispatchSceneEvent(event(kCreateScene, p));
        next->dispatchSceneEvent(event(kWillEnterScene, p));
        // Changed only after B's first two hooks, so during those currentScene() still gives the
        // old scene.
        current = next;
        const bool effect = usable(r.options);
        Pivot pivot;
        if (effect && r.options.effect == "zoomOutIn")
            pivot = pivotAtCentre(next->view_, old ? old->view_ : nullptr);
        std::weak_ptr<State> weak = weak_from_this();
        // Holds both scenes and the params itself, since the request r is gone from pump by the
        // time a transition ends.
        auto done = [weak, old, next, p, pivot] {
            auto s = weak.lock();
            if (!s) return;
            if (old) {
                if (old->view_) old->view_->setVisible(false);
                old->dispatchSceneEvent(s->event(kDidExitScene));
                s->purge(old, nullptr);
            }
            // Put back before enterScene, so the scene finds the reference point it set itself.
            pivot.restore();
            next->dispatchSceneEvent(s->event(kEnterScene, p));
        };
        auto moves = effect ? changeMoves(r.options.effect, r.options.time, screen(),
                                          old ? old->view_ : nullptr, next->view_)
                            : std::vector<Move>{};
        run(std::move(moves), std::move(done));
    }

    // Works without a scene underneath too: parent is then null, the events carry no parent and
    // nobody gets overlayBegan.
    void carryOutShow(const Request& r) {
        busy = true;
        SceneRef next = load(r.name, "showOverlay");
        if (!next) {
            busy = false;
            return;
        }
        // One overlay shows at a time; a second one replaces the first without an effect.
        if (overlay) removeOverlayNow();
        SceneRef parent = current;
        // Inserted before the overlay's view, so it lies over the scene and under the overlay.
        if (r.options.isModal) addBlocker();
        attach(next, r.name, true);
        TableRef p = r.options.params;
        next->dispatchSceneEvent(event(kCreateScene, p, parent));
        next->dispatchSceneEvent(event(kWillEnterScene, p, parent));
        overlay = next;
        const bool effect = usable(r.options);
        Pivot pivot;
        if (effect && r.options.effect == "zoomOutIn") pivot = pivotAtCentre(next->view_);
        std::weak_ptr<State> weak = weak_from_this();
        const std::string name = r.name;
        auto done = [weak, next, parent, p, name, pivot] {
            auto s = weak.lock();
            if (!s) return;
            pivot.restore();
            // The overlay hears enterScene before its parent hears overlayBegan.
            next->dispatchSceneEvent(s->event(kEnterScene, p, parent));
            if (parent) {
                auto e = makeEvent(kOverlayBegan, {{"sceneName", name}});
                if (p) e->set("params", p);
                parent->dispatchSceneEvent(e);
            }
        };
        auto moves = effect ? overlayMoves(r.options.effect, r.options.time, screen(), next->view_, true)
                            : std::vector<Move>{};
        run(std::move(moves), std::move(done));
    }

    void carryOutHide(const Request& r) {
        // With two hides queued for one overlay, the second finds none and ends here without
        // events.
        if (!overlay) return;
        busy = true;
        SceneRef ov = overlay;
        SceneRef parent = current;
        ov->dispatchSceneEvent(event(kExitScene, nullptr, parent));
        std::weak_ptr<State> weak = weak_from_this();
        auto done = [weak, ov, parent] {
            if (auto s = weak.lock()) s->endOverlay(ov, parent);
        };
        const bool effect = usable(r.options) && ov->view_;
        // The saved reference point is not kept: this view is removed when the tween ends.
        if (effect && r.options.effect == "zoomOutIn") pivotAtCentre(ov->view_);
        auto moves = effect ? overlayMoves(r.options.effect, r.options.time, screen(), ov->view_, false)
                            : std::vector<Move>{};
        run(std::move(moves), std::move(done));
    }

    static bool usable(const SceneOptions& o) {
        // Anything else changes at once: "fade" with a time of 0, a negative, infinite or NaN
        // time, an unknown name, or none.
        return !o.effect.empty() && isEffect(o.effect) && std::isfinite(o.time) && o.time > 0;
    }

    // Moves the reference points to the screen's centre; gives what restores the first one.
    Pivot pivotAtCentre(const DisplayObjectRef& first, const DisplayObjectRef& second = nullptr) {
        const auto& area = runtime.stage().contentArea();
        // The visible area may start left of 0: with an origin of -20 and a width of 360 the
        // centre is 160.
        const double cx = area.screenOriginX() + area.visibleWidth() / 2;
        const double cy = area.screenOriginY() + area.visibleHeight() / 2;
        // Read before setReference overwrites it. The second view's point is not saved, as that is
        // the old scene, purged after the zoom.
        Pivot pivot{first, first->xReference(), first->yReference()};
        first->setReference(cx, cy);
        if (second) second->setReference(cx, cy);
        return pivot;
    }

    // Covers the whole visible area with an unseen rectangle whose listeners answer true to
    // touches and taps, so the scene below does not get them.
    void addBlocker() {
        const auto& area = runtime.stage().contentArea();
        auto rect = display::Rect::create(area.screenOriginX(), area.screenOriginY(), area.visibleWidth(),
                                          area.visibleHeight());
        rect->setName("modalBlocker");
        rect->setFillColor(0, 0, 0, 0);
        rect->setHitTestable(true);
        for (const char* name : {"touch", "tap"})
            blockerListeners.push_back(rect->addEventListener(name, [](const TableRef&) { return true; }));
        sceneLayer()->insert(rect);
        blocker = rect;
    }

    // Runs the moves; done follows the last of them (at once when there are none), after the
    // callback that ended it.
    void run(std::vector<Move> moves, std::function<void()> done) {
        // busy is cleared only after done, so requests made by its hooks wait for pump's loop.
        if (moves.empty()) {
            done();
            busy = false;
            return;
        }
        transitioning = true;
        touchBlock = runtime.input().blockTouches();
        finish = std::move(done);
        // Counted before the first tween starts, since each callback takes one off. With two moves
        // the first to end leaves 1 and returns; the second reaches 0 and defers endTransition.
        movesLeft = static_cast<int>(moves.size());
        std::weak_ptr<State> weak = weak_from_this();
        for (auto& m : moves) {
            m.params.onComplete = [weak](const DisplayObjectRef&) {
                auto s = weak.lock();
                if (!s || --s->movesLeft > 0) return;
                s->runtime.defer([weak] {
                    if (auto st = weak.lock()) st->endTransition();
                });
            };
            if (m.from) {
                runtime.tweens().tweenFrom(m.view, std::move(m.params));
            } else {
                runtime.tweens().tweenTo(m.view, std::move(m.params));
            }
        }
    }

    void endTransition() {
        // Taken out of the state first, so what done captured, the scenes among it, is released
        // when this call returns.
        auto done = std::move(finish);
        finish = nullptr;
        // From here isTransitioning() is false and touches work again, but busy stays true while
        // done sends its events, so a change asked for in enterScene waits for the pump scheduled
        // below.
        transitioning = false;
        touchBlock.reset();
        guarded([&] {
            if (done) done();
        });
        busy = false;
        schedulePump();
    }

    void request(Request r) {
        pending.push_back(std::move(r));
        schedulePump();
    }
};

SceneManager::SceneManager(Runtime& runtime) : state_(std::make_shared<State>(runtime)) {}

SceneManager::~SceneManager() {
    // Leaving the engine: the scenes go without events, now, while what they use is still there
    // (the registry would otherwise keep the ones shown until it is cleared).
    auto& s = *state_;
    s.pending.clear();
    s.finish = nullptr;
    s.touchBlock.reset();
    s.blockerListeners.clear();
    auto& modules = s.runtime.modules();
    // Each module is dropped only if the registry still holds the very scene shown; one loaded
    // ahead under the same path is left alone.
    for (const SceneRef& shown : {s.overlay, s.current})
        if (shown && modules.loaded(shown->sceneName()) == Value(shown)) modules.drop(shown->sceneName());
    s.overlay.reset();
    s.current.reset();
    if (s.layer) s.layer->removeSelf();
}

namespace {

// An unknown module stops the request before it is queued; an unknown effect gets a warning and
// the change goes ahead without it.
bool acceptable(Runtime& rt, const std::string& name, const SceneOptions& options, const char* op) {
    if (!rt.modules().hasFactory(name)) {
        warn(kModule, op, "no scene module '" + name + "'");
        return false;
    }
    if (!isEffect(options.effect))
        warn(kModule, op, "no effect \"" + options.effect + "\", changing without one");
    return true;
}

}  // namespace

// Only queues the change: currentScene() still gives the old scene when this returns.
void SceneManager::gotoScene(const std::string& sceneName, SceneOptions options) {
    if (!acceptable(state_->runtime, sceneName, options, "gotoScene")) return;
    state_->request({Request::Kind::Goto, sceneName, std::move(options)});
}

void SceneManager::gotoScene(const std::string& sceneName, const TableRef& options) {
    gotoScene(sceneName, SceneOptions::fromTable(options));
}

void SceneManager::showOverlay(const std::string& sceneName, SceneOptions options) {
    if (!acceptable(state_->runtime, sceneName, options, "showOverlay")) return;
    state_->request({Request::Kind::Show, sceneName, std::move(options)});
}

void SceneManager::showOverlay(const std::string& sceneName, const TableRef& options) {
    showOverlay(sceneName, SceneOptions::fromTable(options));
}

// Whether an overlay is up is looked at when the request's turn comes, so a show followed directly
// by a hide runs both in order.
void SceneManager::hideOverlay(const std::string& effect, double time) {
    SceneOptions o;
    o.effect = effect;
    o.time = time;
    if (!isEffect(effect)) warn(kModule, "hideOverlay", "no effect \"" + effect + "\", hiding without one");
    state_->request({Request::Kind::Hide, "", std::move(o)});
}

SceneRef SceneManager::currentScene() const {
    return state_->current;
}
std::string SceneManager::currentSceneName() const {
    return state_->current ? state_->current->sceneName() : std::string();
}
const display::GroupRef& SceneManager::layer() {
    return state_->sceneLayer();
}

SceneRef SceneManager::overlay() const {
    return state_->overlay;
}
std::string SceneManager::overlayName() const {
    return state_->overlay ? state_->overlay->sceneName() : std::string();
}
bool SceneManager::isTransitioning() const {
    return state_->transitioning;
}
// The request being carried out is not counted, as pump takes it off the queue first.
std::size_t SceneManager::pendingRequests() const {
    return state_->pending.size();
}

// Loads at once, outside the queue, and sends no events or view. Naming the scene on screen drops
// its registry entry and makes a second object, while the shown one stays up.
bool SceneManager::loadScene(const std::string& sceneName) {
    if (!acceptable(state_->runtime, sceneName, SceneOptions{}, "loadScene")) return false;
    return state_->load(sceneName, "loadScene") != nullptr;
}

// A second operation under the same name replaces the first.
void SceneManager::addOperation(const std::string& name, FunctionRef operation) {
    operations_[name] = std::move(operation);
}

FunctionRef SceneManager::operation(std::string_view name) const {
    auto it = operations_.find(name);
    return it == operations_.end() ? nullptr : it->second;
}

}  // namespace platform::scenes
