/*
 * Keeps an owner's tweens under string or number keys and steers them singly or all together. The
 * owner is an object deriving from the controls or a table holding a TableTransitions, and of
 * finds the controls in both cases. The functions put into a table check their arguments, then
 * call the same methods that C++ callers use. The registry holds weak references, so a tween is
 * locked before anything is done to it.
 */
#include "vxlibrary/ImprovedTransitionControls.hpp"

#include <utility>
#include <vector>

#include "platform/LibraryError.hpp"
#include "vxlibrary/VXUtil.hpp"

namespace vxlibrary {

using platform::FunctionRef;
using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

constexpr const char* kModule = "VXTransitionImproved";

// The registry a table holds under "vxtransitions".
class TableTransitions final : public platform::Object, public ImprovedTransitionControls {
  public:
    std::string typeName() const override { return "vxtransitions"; }
};

// The registry is found through the first argument on each call rather than captured, so a table
// function works on whichever table it is handed. A value without controls gives an error that
// names the operation.
std::shared_ptr<ImprovedTransitionControls> controlsOf(const Values& args, const char* operation) {
    Value object = args.empty() ? Value() : args[0];
    auto controls = ImprovedTransitionControls::of(object);
    if (!controls)
        platform::raise(
            kModule, operation,
            "object expected a table with tween controls, got " + VXUtil::injectiveToString(object));
    return controls;
}

Value argument(const Values& args, std::size_t i) {
    return i < args.size() ? args[i] : Value();
}

TweenRef tweenArgument(const Values& args, std::size_t i, const char* operation) {
    Value v = argument(args, i);
    auto tween = v.asObjectOf<ImprovedTween>();
    if (!tween) platform::raise(kModule, operation, "tween expected, got " + VXUtil::injectiveToString(v));
    return tween;
}

// Operations that take the object first and a key.
FunctionRef keyOperation(const char* operation, void (ImprovedTransitionControls::*op)(const Value&)) {
    // The closure keeps operation as a bare pointer and reads it on later calls, so the text must
    // outlive the function, as the string literals passed below do.
    return platform::makeFunction([operation, op](const Values& args) {
        auto controls = controlsOf(args, operation);
        ((*controls).*op)(argument(args, 1));
    });
}

// Operations that take the object only.
FunctionRef allOperation(const char* operation, void (ImprovedTransitionControls::*op)()) {
    return platform::makeFunction([operation, op](const Values& args) {
        auto controls = controlsOf(args, operation);
        ((*controls).*op)();
    });
}

void requireTween(const TweenRef& tween) {
    if (!tween) platform::raise(kModule, "startTransition", "tween expected, got nil");
}

}  // namespace

ImprovedTransitionControls::~ImprovedTransitionControls() {
    for (const TweenRef& tween : registered()) tween->stop(ImprovedTween::StopMode::Quiet);
}

TweenRef ImprovedTransitionControls::lookup(const Value& key) const {
    auto it = vxtransitions_.find(key);
    return it == vxtransitions_.end() ? nullptr : it->second.lock();
}

// Locks the live tweens into a separate list. Callers walk that list instead of the map, which a
// callback may change meanwhile, and its references keep each tween alive until the walk ends.
std::vector<TweenRef> ImprovedTransitionControls::registered() const {
    std::vector<TweenRef> tweens;
    tweens.reserve(vxtransitions_.size());
    for (const auto& [key, weak] : vxtransitions_)
        if (auto tween = weak.lock()) tweens.push_back(std::move(tween));
    return tweens;
}

void ImprovedTransitionControls::purge() {
    // Only the two startTransition overloads purge, so entries of dropped tweens can remain
    // between registrations and lookup has to return null for them.
    std::erase_if(vxtransitions_, [](const auto& entry) { return entry.second.expired(); });
}

std::string ImprovedTransitionControls::startTransition(const std::string& name, const TweenRef& tween) {
    requireTween(tween);
    const Value key(name);
    // Cancelling can run the old tween's onStop, which may itself register or forget tweens. So it
    // comes before the map is changed, with no iterator held, and the entry is then written by
    // key.
    if (auto previous = lookup(key)) previous->cancel();
    purge();
    vxtransitions_[key] = tween;
    return name;
}

std::int64_t ImprovedTransitionControls::startTransition(const TweenRef& tween) {
    requireTween(tween);
    purge();
    // Takes the lowest free number: with live tweens under 1, 2 and 4 the result is 3. Once the
    // tween under 1 has dropped out, the next call gives 1 again, so a number identifies a tween
    // only while that tween exists.
    std::int64_t n = 1;
    while (lookup(Value(n))) ++n;
    vxtransitions_[Value(n)] = tween;
    return n;
}

void ImprovedTransitionControls::pauseTransition(const Value& key) {
    if (auto tween = lookup(key)) tween->pause();
}

void ImprovedTransitionControls::resumeTransition(const Value& key) {
    if (auto tween = lookup(key)) tween->resume();
}

void ImprovedTransitionControls::cancelTransition(const Value& key) {
    if (auto tween = lookup(key)) tween->cancel();
}

void ImprovedTransitionControls::pauseAllTransitions() {
    for (const TweenRef& tween : registered()) tween->pause();
}

void ImprovedTransitionControls::resumeAllTransitions() {
    for (const TweenRef& tween : registered()) tween->resume();
}

void ImprovedTransitionControls::cancelAllTransitions() {
    // A snapshot: an onStop may register or cancel tweens.
    for (const TweenRef& tween : registered()) tween->cancel();
}

TweenRef ImprovedTransitionControls::registeredTransition(const Value& key) const {
    return lookup(key);
}

std::shared_ptr<ImprovedTransitionControls> ImprovedTransitionControls::of(const Value& object) {
    if (object.isTable()) return object.asTable()->get("vxtransitions").asObjectOf<TableTransitions>();
    if (object.isObject()) {
        const platform::ObjectRef& ref = object.asObject();
        // Null when the object does not derive from the controls. The pointer built from ref and
        // controls shares the object's reference count while pointing at its controls part, so no
        // second owner arises.
        if (auto* controls = dynamic_cast<ImprovedTransitionControls*>(ref.get()))
            return std::shared_ptr<ImprovedTransitionControls>(ref, controls);
    }
    return nullptr;
}

// An object only has its registry emptied, since its class already supplies the methods. A table
// gets a new registry and new functions under fixed names, so a second call leaves it with no
// registered tweens.
void ImprovedTransitionControls::addImprovedTransitionControlsToTable(const Value& object) {
    if (object.isObject()) {
        auto controls = of(object);
        if (!controls)
            platform::raise(kModule, "addImprovedTransitionControlsToTable",
                            "object expected a table or an object with tween controls, got " +
                                VXUtil::injectiveToString(object));
        controls->forgetTransitions();
        return;
    }
    if (!object.isTable())
        platform::raise(kModule, "addImprovedTransitionControlsToTable",
                        "object expected a table, got " + VXUtil::injectiveToString(object));

    const TableRef& table = object.asTable();
    // The old registry must not stop its tweens as it goes: they run on, out of reach.
    if (auto old = of(table)) old->forgetTransitions();
    table->set("vxtransitions", std::make_shared<TableTransitions>());

    table->set("startTransition", platform::makeFunction([](const Values& args) -> Values {
                   auto controls = controlsOf(args, "startTransition");
                   // The second argument decides the form: a tween is registered under a number,
                   // anything else must be a string name followed by the tween. The call (table,
                   // tween) may return 1, while (table, "fade", tween) returns "fade".
                   if (argument(args, 1).asObjectOf<ImprovedTween>())
                       return {Value(controls->startTransition(tweenArgument(args, 1, "startTransition")))};
                   Value name = argument(args, 1);
                   if (!name.isString())
                       platform::raise(kModule, "startTransition",
                                       "name expected a string, got " + VXUtil::injectiveToString(name));
                   return {Value(controls->startTransition(name.asString(),
                                                           tweenArgument(args, 2, "startTransition")))};
               }));
    table->set("pauseTransition",
               keyOperation("pauseTransition", &ImprovedTransitionControls::pauseTransition));
    table->set("resumeTransition",
               keyOperation("resumeTransition", &ImprovedTransitionControls::resumeTransition));
    table->set("cancelTransition",
               keyOperation("cancelTransition", &ImprovedTransitionControls::cancelTransition));
    table->set("pauseAllTransitions",
               allOperation("pauseAllTransitions", &ImprovedTransitionControls::pauseAllTransitions));
    table->set("resumeAllTransitions",
               allOperation("resumeAllTransitions", &ImprovedTransitionControls::resumeAllTransitions));
    table->set("cancelAllTransitions",
               allOperation("cancelAllTransitions", &ImprovedTransitionControls::cancelAllTransitions));
}

}  // namespace vxlibrary
