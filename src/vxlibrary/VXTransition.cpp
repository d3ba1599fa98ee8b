/*
 * Starts and cancels the platform's tweens while keeping weak handles to them, both in one
 * module-wide list and in registries that belong to single tables or objects. A start goes from
 * the free function through the published module to the platform, and the handle that comes back
 * joins the list on its way to the caller. Cancels take the same route, including those from the
 * registries once the module is published. Since both stores hold weak references, an entry goes
 * dead when the last owner lets go, and a later start sweeps it out. load has to run before the
 * free functions that go through shared.
 */
#include "vxlibrary/VXTransition.hpp"

#include <algorithm>
#include <utility>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/DisplayObject.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::FunctionRef;
using platform::TableRef;
using platform::TweenRef;
using platform::Value;
using platform::Values;
using platform::display::DisplayObject;

namespace {

constexpr const char* kModule = "VXTransition";

platform::PlatformTweens& platformTweens() {
    return platform::Runtime::current().tweens();
}

// An argument left out reads as nil, so the function values below can be called with fewer
// arguments than they look at.
Value argument(const Values& args, std::size_t i) {
    return i < args.size() ? args[i] : Value();
}

// Null both for a missing argument and for a value that is not a display object; the platform's
// operation then receives that null.
std::shared_ptr<DisplayObject> objectArgument(const Values& args, std::size_t i) {
    return argument(args, i).asObjectOf<DisplayObject>();
}

// The registry a table holds under "transitions".
class TableTransitions final : public platform::Object, public TransitionControls {
  public:
    std::string typeName() const override { return "transitions"; }
};

// The table functions take their table as the first argument, and the registry is found from it at
// each call. The operation's name is passed in only so that the error names the function the
// caller used.
std::shared_ptr<TransitionControls> controlsOf(const Values& args, const char* operation) {
    Value object = argument(args, 0);
    auto controls = TransitionControls::of(object);
    if (!controls)
        platform::raise(
            kModule, operation,
            "object expected a table with transition controls, got " + VXUtil::injectiveToString(object));
    return controls;
}

TweenRef handleArgument(const Values& args, std::size_t i) {
    Value v = argument(args, i);
    auto handle = v.asObjectOf<platform::Tween>();
    if (!handle)
        platform::raise(kModule, "startTransition", "handle expected, got " + VXUtil::injectiveToString(v));
    return handle;
}

}  // namespace

// ---------------------------------------------------------------- the module

std::shared_ptr<VXTransition> VXTransition::load() {
    // The published global marks a finished load, so a second call neither refills VX.old nor
    // replaces the module and its tracked list.
    if (auto existing = global("VXTransition").asObjectOf<VXTransition>()) return existing;
    auto module = std::make_shared<VXTransition>(Private{});

    // The platform's own operations, as they are without the tracking.
    auto old = VXOld();
    // These four go straight to the platform. A tween started through VX.old never enters
    // tracked_, so cancelAllTweens does not reach it.
    old->set("tweenTo", platform::makeFunction([](const Values& a) -> Value {
                 return platformTweens().tweenTo(objectArgument(a, 0), argument(a, 1).tableOr());
             }));
    old->set("tweenFrom", platform::makeFunction([](const Values& a) -> Value {
                 return platformTweens().tweenFrom(objectArgument(a, 0), argument(a, 1).tableOr());
             }));
    old->set("tweenDissolve", platform::makeFunction([](const Values& a) -> Value {
                 // A duration or delay that is missing or not a number counts as 0.
                 return platformTweens().tweenDissolve(objectArgument(a, 0), objectArgument(a, 1),
                                                       argument(a, 2).numberOr(0),
                                                       argument(a, 3).numberOr(0));
             }));
    old->set("cancelTween", platform::makeFunction([](const Values& a) -> Value {
                 return platformTweens().cancelTween(argument(a, 0).asObjectOf<platform::Tween>());
             }));

    // Published after VX.old is filled, so code that finds the module also finds the platform's
    // operations there.
    publish("VXTransition", module);
    publish("addTransitionControlsToTable",
            platform::makeFunction([](const Values& a) { addTransitionControlsToTable(argument(a, 0)); }));
    return module;
}

std::shared_ptr<VXTransition> VXTransition::shared() {
    return requireGlobalObject<VXTransition>("VXTransition");
}

// The sweep threshold follows the number of live entries, which keeps the cost per start small.
// The first sweep comes with the 32nd tracked tween: if 20 are still held, the next comes at
// max(32, 40) = 40 entries; if 5 are held, again at 32; if all 32 are held, at 64.
TweenRef VXTransition::tracked(TweenRef tween, bool track) {
    if (!track) return tween;
    tracked_.push_back(tween);
    // Entries whose tweens nobody holds any more are dropped now and then, not on every start.
    if (tracked_.size() >= pruneAt_) {
        std::erase_if(tracked_, [](const std::weak_ptr<platform::Tween>& w) { return w.expired(); });
        pruneAt_ = std::max<std::size_t>(32, tracked_.size() * 2);
    }
    return tween;
}

// In this and the other starts the platform makes the tween first and tracked only records the
// result, so a start that raises leaves no entry behind. The track flag affects the list alone,
// not how the tween runs.
TweenRef VXTransition::tweenTo(const std::shared_ptr<DisplayObject>& object, platform::TweenParams params,
                               bool track) {
    return tracked(platformTweens().tweenTo(object, std::move(params)), track);
}

TweenRef VXTransition::tweenTo(const std::shared_ptr<DisplayObject>& object, const TableRef& params,
                               bool track) {
    return tracked(platformTweens().tweenTo(object, params), track);
}

TweenRef VXTransition::tweenFrom(const std::shared_ptr<DisplayObject>& object, platform::TweenParams params,
                                 bool track) {
    return tracked(platformTweens().tweenFrom(object, std::move(params)), track);
}

TweenRef VXTransition::tweenFrom(const std::shared_ptr<DisplayObject>& object, const TableRef& params,
                                 bool track) {
    return tracked(platformTweens().tweenFrom(object, params), track);
}

TweenRef VXTransition::tweenDissolve(const std::shared_ptr<DisplayObject>& source,
                                     const std::shared_ptr<DisplayObject>& destination, double duration,
                                     double delay, bool track) {
    return tracked(platformTweens().tweenDissolve(source, destination, duration, delay), track);
}

void VXTransition::cancelTween(const TweenRef& handle) {
    if (handle) (void)platformTweens().cancelTween(handle);
}

// The snapshot owns its handles, so each stays valid until its turn even if an earlier cancel
// drops the last other reference. A tween started during the walk is not in it and runs on.
void VXTransition::cancelAllTweens() {
    // A snapshot: nothing a cancel does may disturb the walk.
    for (const TweenRef& tween : trackedTweens()) cancelTween(tween);
}

// Dead entries are skipped here but not removed, as the method is const; tracked does the
// removing. The returned handles are owning, so keeping the vector keeps those tweens from
// dropping out of the list.
std::vector<TweenRef> VXTransition::trackedTweens() const {
    std::vector<TweenRef> out;
    for (const auto& w : tracked_)
        if (auto t = w.lock()) out.push_back(std::move(t));
    return out;
}

// An object cannot be given controls here, only have its own emptied; one whose class does not
// derive them raises. A table gets a new registry and the three functions, and anything else, nil
// included, raises.
void VXTransition::addTransitionControlsToTable(const Value& object) {
    if (object.isObject()) {
        auto controls = TransitionControls::of(object);
        if (!controls)
            platform::raise(kModule, "addTransitionControlsToTable",
                            "object expected a table or an object with transition controls, got " +
                                VXUtil::injectiveToString(object));
        controls->forgetTransitions();
        return;
    }
    if (!object.isTable())
        platform::raise(kModule, "addTransitionControlsToTable",
                        "object expected a table, got " + VXUtil::injectiveToString(object));

    const TableRef& table = object.asTable();
    // An old registry must not cancel its tweens as it goes: they run on, out of reach.
    if (auto old = TransitionControls::of(table)) old->forgetTransitions();
    table->set("transitions", std::make_shared<TableTransitions>());

    // The functions capture nothing and work on the registry of whichever table is passed first,
    // so replacing the registry later needs no new functions.
    table->set("startTransition", platform::makeFunction([](const Values& args) -> Value {
                   auto controls = controlsOf(args, "startTransition");
                   // The second argument decides the form. With an empty registry, (table, tween)
                   // registers under 1 and returns 1, while (table, "fade", tween) registers under
                   // "fade" and returns that name. A tween in second place is taken as the handle,
                   // so it cannot serve as a name here.
                   if (argument(args, 1).asObjectOf<platform::Tween>())
                       return controls->startTransition(handleArgument(args, 1));
                   return controls->startTransition(argument(args, 1), handleArgument(args, 2));
               }));
    table->set("cancelTransition", platform::makeFunction([](const Values& args) {
                   controlsOf(args, "cancelTransition")->cancelTransition(argument(args, 1));
               }));
    table->set("cancelAllTransitions", platform::makeFunction([](const Values& args) {
                   controlsOf(args, "cancelAllTransitions")->cancelAllTransitions();
               }));
}

// ---------------------------------------------------------------- per-object controls

namespace {

// Through the module's cancelTween; controls of an object made before the module loaded use the
// platform's.
void cancelThroughModule(const TweenRef& handle) {
    // Callers pass on the result of locking a weak entry, which is null once the tween has gone.
    if (!handle) return;
    // Asks for the global directly because shared raises when the module is not loaded.
    if (auto module = global("VXTransition").asObjectOf<VXTransition>()) {
        module->cancelTween(handle);
    } else {
        (void)platformTweens().cancelTween(handle);
    }
}

}  // namespace

// An absent key and an entry whose tween has gone give the same null, so callers treat both as
// free.
TweenRef TransitionControls::lookup(const Value& key) const {
    auto it = transitions_.find(key);
    return it == transitions_.end() ? nullptr : it->second.lock();
}

// Run before each insert, so the map does not fill up with names whose tweens are long gone.
void TransitionControls::purge() {
    std::erase_if(transitions_, [](const auto& entry) { return entry.second.expired(); });
}

// Both arguments are checked before anything is cancelled, so a rejected call leaves the registry
// and the earlier tween as they were.
Value TransitionControls::startTransition(const Value& name, const TweenRef& handle) {
    if (name.isNil() || name.isTable())
        platform::raise(kModule, "startTransition",
                        "name expected a key that is not a table, got " + VXUtil::injectiveToString(name));
    if (!handle) platform::raise(kModule, "startTransition", "handle expected, got nil");
    if (auto previous = lookup(name)) {
        // Erased before the cancel, so code that the cancel sets off no longer finds the old tween
        // under this name.
        transitions_.erase(name);
        cancelThroughModule(previous);
    }
    purge();
    transitions_[name] = handle;
    return name;
}

// Takes the lowest number without a live tween: with 1, 2 and 4 held it returns 3. Numbers are
// used again, so one kept after its tween has gone may later stand for another tween.
std::int64_t TransitionControls::startTransition(const TweenRef& handle) {
    if (!handle) platform::raise(kModule, "startTransition", "handle expected, got nil");
    purge();
    std::int64_t n = 1;
    while (lookup(Value(n))) ++n;
    transitions_[Value(n)] = handle;
    return n;
}

void TransitionControls::cancelTransition(const Value& key) {
    auto it = transitions_.find(key);
    if (it == transitions_.end()) return;
    // The handle is taken out and the entry erased before the cancel, so the iterator is finished
    // with before any other code can change the map.
    TweenRef handle = it->second.lock();
    transitions_.erase(it);
    cancelThroughModule(handle);
}

// Collects owning handles first and cancels afterwards, because a change to the map during the
// first loop could invalidate its iterator.
void TransitionControls::cancelAllTransitions() {
    std::vector<TweenRef> handles;
    for (const auto& [key, weak] : transitions_)
        if (auto t = weak.lock()) handles.push_back(std::move(t));
    for (const TweenRef& t : handles) cancelThroughModule(t);
}

TweenRef TransitionControls::registeredTransition(const Value& key) const {
    return lookup(key);
}

std::shared_ptr<TransitionControls> TransitionControls::of(const Value& object) {
    // The lookup asks for the registry type itself, so a table with some other value of its own
    // under "transitions" counts as having no controls.
    if (object.isTable()) return object.asTable()->get("transitions").asObjectOf<TableTransitions>();
    if (object.isObject()) {
        // TransitionControls is not a platform::Object, so the cast goes across to the other base
        // of the same object. The returned pointer points at that base but shares ownership of the
        // whole object, which therefore lives as long as the result is held.
        const platform::ObjectRef& ref = object.asObject();
        if (auto* controls = dynamic_cast<TransitionControls*>(ref.get()))
            return std::shared_ptr<TransitionControls>(ref, controls);
    }
    return nullptr;
}

// ---------------------------------------------------------------- the game's operations

TweenRef tweenTo(const std::shared_ptr<DisplayObject>& object, platform::TweenParams params, bool track) {
    return VXTransition::shared()->tweenTo(object, std::move(params), track);
}

TweenRef tweenTo(const std::shared_ptr<DisplayObject>& object, const TableRef& params, bool track) {
    return VXTransition::shared()->tweenTo(object, params, track);
}

TweenRef tweenFrom(const std::shared_ptr<DisplayObject>& object, platform::TweenParams params, bool track) {
    return VXTransition::shared()->tweenFrom(object, std::move(params), track);
}

TweenRef tweenFrom(const std::shared_ptr<DisplayObject>& object, const TableRef& params, bool track) {
    return VXTransition::shared()->tweenFrom(object, params, track);
}

TweenRef tweenDissolve(const std::shared_ptr<DisplayObject>& source,
                       const std::shared_ptr<DisplayObject>& destination, double duration, double delay,
                       bool track) {
    return VXTransition::shared()->tweenDissolve(source, destination, duration, delay, track);
}

void cancelTween(const TweenRef& handle) {
    if (handle) VXTransition::shared()->cancelTween(handle);
}

void cancelAllTweens() {
    VXTransition::shared()->cancelAllTweens();
}

TweenRef libraryTweenTo(const std::shared_ptr<DisplayObject>& object, platform::TweenParams params) {
    if (auto module = global("VXTransition").asObjectOf<VXTransition>())
        return module->tweenTo(object, std::move(params));
    // A tween started on this path is not in the tracked list, and loading the module later does
    // not add it.
    return platformTweens().tweenTo(object, std::move(params));
}

// The route is chosen at the time of the cancel, not of the start. Both routes end in the
// platform's cancelTween, so a tween started before the module loaded can still be cancelled after
// it.
void libraryCancelTween(const TweenRef& handle) {
    cancelThroughModule(handle);
}

}  // namespace vxlibrary
