/*
 * Learns once per run whether the network answers and holds back callers' work until that is
 * known. Loading publishes the global function, wraps the web pop-up and sends the probe; the
 * reply goes through answered(), which sets the global internet and then empties the waiting list.
 * From then on executeIfInternet reads that global and runs a callback at once. The probe and the
 * pop-up wrapper keep their state in records cached in the runtime, so a repeated load finds them
 * and starts nothing twice.
 */
#include "vxlibrary/VXInternet.hpp"

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/LibraryError.hpp"
#include "platform/Runtime.hpp"
#include "platform/display/Rect.hpp"
#include "platform/display/Stage.hpp"
#include "platform/http/Http.hpp"
#include "vxlibrary/Globals.hpp"

namespace vxlibrary::VXInternet {

using platform::TableRef;
using platform::Value;
using platform::Values;

namespace {

constexpr const char* kModule = "VXInternet";
constexpr const char* kInternet = "internet";

// Once per run: the runtime's one probe, whatever loads and unrequires of the module come.
struct Probe {
    struct Entry {
        std::function<void()> onYes, onNo;
    };
    // Set before the request goes out and not cleared by the answer, unlike inFlight; load() tests
    // it to keep to one probe.
    bool sent = false;
    bool inFlight = false;
    std::vector<Entry> waiting;
};

std::shared_ptr<Probe> probe() {
    return platform::Runtime::current().cache<Probe>();
}

// The replaced web pop-up: the operations it stands in front of and the placeholder drawn.
struct Wrapped {
    bool installed = false;
    WebPopupOperations own;
    std::shared_ptr<platform::display::Rect> placeholder;
    bool placeholderShowing() const { return placeholder && placeholder->parent(); }
};

std::shared_ptr<Wrapped> wrapped() {
    return platform::Runtime::current().cache<Wrapped>();
}

// Once per run: a later load would otherwise wrap the wrappers and keep them as the platform's own.
void wrapWebPopup() {
    auto state = wrapped();
    if (state->installed) return;
    state->installed = true;
    auto& operations = webPopupOperations();
    // The copy must be taken before show and cancel are assigned below: operations is a reference
    // to the shared record, so a later copy would hold the wrappers, which would then call
    // themselves.
    state->own = operations;
    VXOld()->set(kOldWebPopup, Value(std::make_shared<SavedWebPopupOperations>(state->own)));
    operations.show = [state](double x, double y, double width, double height, const std::string& address,
                              platform::popups::WebPopupOptions options) {
        // Read at each call, so a change of the global counts from the next show on.
        if (!global("simulator").truthy()) {
            if (state->own.show) state->own.show(x, y, width, height, address, std::move(options));
            return;
        }
        // One pop-up shows at a time: the new placeholder takes the old one's place.
        if (state->placeholderShowing()) state->placeholder->removeSelf();
        state->placeholder = platform::display::Rect::create(x, y, width, height);
        state->placeholder->setFillColor(100, 100, 100);
        platform::Runtime::current().stage().root()->insert(state->placeholder);
    };
    // Goes by the placeholder on screen, not by the global simulator, so a placeholder can still
    // be removed after simulator is switched off. One that has already lost its parent is merely
    // forgotten, and the platform's own cancel runs.
    operations.cancel = [state] {
        if (state->placeholderShowing()) {
            state->placeholder->removeSelf();
            state->placeholder.reset();
            return;
        }
        state->placeholder.reset();
        if (state->own.cancel) state->own.cancel();
    };
}

void answered(const std::shared_ptr<Probe>& p, bool connected) {
    p->inFlight = false;
    // Published before the list is emptied: a waiting callback that asks again must find the
    // answer known, or it would queue itself once more.
    publish(kInternet, connected);
    // From the end: the call queued last runs first. Each entry leaves the list before it runs, so
    // one that calls executeIfInternet again runs that call at once.
    while (!p->waiting.empty()) {
        auto entry = std::move(p->waiting.back());
        p->waiting.pop_back();
        const auto& run = connected ? entry.onYes : entry.onNo;
        if (run) run();
    }
}

void send(const std::shared_ptr<Probe>& p) {
    p->sent = true;
    TableRef config = requireGlobalTable("configVXInternet");
    const std::string url = (*config)["probeURL"].stringOr("");
    // With no address the answer falls inside load() itself, before it returns.
    if (url.empty()) {
        answered(p, false);
        return;
    }
    platform::http::Request request;
    request.url = url;
    request.timeoutSeconds = kProbeTimeoutSeconds;
    // The setting can only shorten the wait: 3 gives 3 seconds, while 8, 0, -1 or a value that is
    // not finite leaves kProbeTimeoutSeconds.
    const double shorter = (*config)["timeoutSeconds"].numberOr(0);
    if (std::isfinite(shorter) && shorter > 0 && shorter < kProbeTimeoutSeconds)
        request.timeoutSeconds = shorter;
    request.maxResponseBytes = kMaxAnswerBytes;
    p->inFlight = true;
    (void)platform::Runtime::current().http().request(
        std::move(request), [p](const platform::http::Response& r) {
            answered(p, !r.isError || r.failure == platform::http::Failure::TooLarge);
        });
}

// Nil becomes an empty function, which the places that run it test for. Any other value that is
// not a function raises here, at the caller's own call, not later when the answer comes.
std::function<void()> callable(const Value& v, const char* which) {
    if (v.isNil()) return {};
    if (!v.isFunction())
        platform::raise(kModule, "executeIfInternet", std::string(which) + " must be a function");
    return [f = v.asFunction()] { (*f)({}); };
}

}  // namespace

std::optional<bool> answer() {
    const Value v = global(kInternet);
    if (v.isNil()) return std::nullopt;
    return v.truthy();
}

std::optional<bool> executeIfInternet(std::function<void()> onYes, std::function<void()> onNo) {
    const auto known = answer();
    if (!known) {
        probe()->waiting.push_back({std::move(onYes), std::move(onNo)});
        return std::nullopt;
    }
    const auto& run = *known ? onYes : onNo;
    if (run) run();
    return known;
}

std::size_t waiting() {
    return probe()->waiting.size();
}

bool probing() {
    return probe()->inFlight;
}

std::shared_ptr<platform::display::Rect> placeholder() {
    auto state = wrapped();
    return state->placeholderShowing() ? state->placeholder : nullptr;
}

Value load() {
    publish("executeIfInternet", platform::makeFunction([](const Values& args) -> Values {
                // Both arguments are converted before executeIfInternet starts, so a wrong onNo
                // raises before onYes is run or queued.
                const auto known = executeIfInternet(callable(args.size() > 0 ? args[0] : Value(), "onYes"),
                                                     callable(args.size() > 1 ? args[1] : Value(), "onNo"));
                if (!known) return {};
                return {Value(*known)};
            }));
    wrapWebPopup();
    auto p = probe();
    if (!p->sent) send(p);
    return {};
}

}  // namespace vxlibrary::VXInternet
