#include "platform/Runtime.hpp"

#include <algorithm>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <utility>

#include "platform/PlatformTweens.hpp"
#include "platform/Renderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/scenes/SceneManager.hpp"

namespace platform {

namespace {

// The runtimes alive, oldest first; the last is the current one. Only addresses of live runtimes
// are ever on it.
std::vector<Runtime*>& liveRuntimes() {
    static std::vector<Runtime*> live;
    return live;
}

std::filesystem::path documentsOf(const RuntimeOptions& o) {
    return o.documentsFolder.empty() ? Files::defaultDocumentsFolder() : o.documentsFolder;
}

}  // namespace

Runtime::Registration::Registration(Runtime* runtime) : runtime_(runtime) {
    liveRuntimes().push_back(runtime_);
}

Runtime::Registration::~Registration() {
    std::erase(liveRuntimes(), runtime_);
}

void Runtime::Registration::makeCurrent() {
    auto& live = liveRuntimes();
    std::erase(live, runtime_);
    live.push_back(runtime_);
}

Runtime::Runtime(RuntimeOptions options)
    : registration_(this),
      options_(std::move(options)),
      clock_(options_.virtualTime ? Clock::Mode::Virtual : Clock::Mode::Real, options_.wallClockStart,
             options_.framesPerSecond),
      timers_(clock_),
      random_(options_.seed),
      files_(documentsOf(options_),
             options_.temporaryFolder.empty() ? documentsOf(options_) / "tmp" : options_.temporaryFolder,
             options_.resourceFolder.empty() ? Files::defaultResourceFolder() : options_.resourceFolder),
      services_({files_.folder(Folder::Documents), options_.picturesFolder, options_.openLinks}, clock_),
      globals_(Table::make()),
      modules_(files_),
      stage_(std::make_unique<display::Stage>()),
      input_(std::make_unique<input::Input>(events_, clock_, *stage_)),
      hooks_(std::make_shared<std::vector<Hook>>()) {
    tweens_ = std::make_unique<PlatformTweens>(events_, clock_);
    scenes_ = std::make_unique<scenes::SceneManager>(*this);
    popups_ = std::make_unique<popups::Popups>(*this);
    input_->setInputObserver([this] { endFakeSuspend(); });
    // On virtual time a sound ends when its length has passed on the frame clock: the mixer plays
    // in real time on a thread of its own, which would make a completion land on any frame.
    // The clock is a member declared before both, so it outlives what they keep.
    if (clock_.isVirtual()) audio_.followClock([&clock = clock_] { return clock.nowMs(); });
    // Likewise virtual time does not pass a request's own time-out while its transfer goes on.
    if (clock_.isVirtual()) http_.followClock([&clock = clock_] { return clock.nowMs(); });
}

Runtime::~Runtime() {
    // Teardown code that asks for the current runtime finds this one; a younger runtime alive is
    // current again once this one has gone.
    registration_.makeCurrent();
    // Scenes and pop-ups hold display objects and listeners; they go before the display tree.
    popups_.reset();
    scenes_.reset();
    tweens_.reset();
    // The display tree's listeners may refer to anything below; it goes first.
    input_.reset();
    stage_.reset();
    renderer_.reset();
    // Listeners and timers may refer to globals; drop them before the globals go.
    timers_.cancelAll();
    events_.removeAll();
    deferred_.clear();
    // Modules may hold objects that use the globals.
    modules_.clear();
    globals_->clear();
    // What the runtime loaded and remembered goes last: nothing above may still use it.
    auto caches = std::move(caches_);
    caches_.clear();
    caches.clear();
}

ContentArea& Runtime::contentArea() {
    return stage_->contentArea();
}

Runtime& Runtime::current() {
    const auto& live = liveRuntimes();
    if (live.empty()) throw std::logic_error("no engine runtime exists");
    return *live.back();
}

bool Runtime::hasCurrent() {
    return !liveRuntimes().empty();
}

void Runtime::stepFrame() {
    // A request due by the frame after this one is waited for now: its answer then comes in this
    // frame, before the timers of a caller that gave up at the same time-out.
    if (clock_.isVirtual())
        http_.holdClockUntil(options_.awaitAnswers ? std::numeric_limits<double>::infinity()
                                                   : clock_.nowMs() + 2 * frameMs() + Clock::kTickMs);
    clock_.stepFrame();
    ++frameCount_;
    inFrame_ = true;
    timers_.process();
    input_->onFrame();
    http_.poll();
    audio_.poll();
    services_.poll();
    runDeferred();
    events_.dispatchEvent(makeEvent("enterFrame", {{"time", clock_.nowMs()}, {"frame", frameCount_}}));
    runDeferred();
    physics_.step(frameMs() / 1000.0);
    runDeferred();
    inFrame_ = false;
    auto hooks = hooks_;
    std::vector<std::uint64_t> ids;
    for (const auto& h : *hooks) ids.push_back(h.id);
    for (auto id : ids) {
        for (const auto& h : *hooks) {
            if (h.id == id) {
                auto fn = h.fn;
                fn();
                break;
            }
        }
    }
}

void Runtime::advance(double ms) {
    // Within a tick counts as reached: a span given as a multiple of the frame (1000/60 ms) is not
    // a whole number of ticks.
    const double end = clock_.nowMs() + ms - Clock::kTickMs;
    do {
        stepFrame();
    } while (clock_.nowMs() < end);
}

void Runtime::defer(std::function<void()> work) {
    if (work) deferred_.push_back(std::move(work));
}

void Runtime::runDeferred() {
    // The queue is swapped out before its work runs, so what work defers waits in a queue of its
    // own and nothing moved-from is ever left in one.
    while (!deferred_.empty()) {
        std::vector<std::function<void()>> batch;
        batch.swap(deferred_);
        std::size_t next = 0;
        try {
            while (next < batch.size()) {
                auto work = std::move(batch[next++]);
                work();
            }
        } catch (...) {
            std::vector<std::function<void()>> rest(std::make_move_iterator(batch.begin() + next),
                                                    std::make_move_iterator(batch.end()));
            rest.insert(rest.end(), std::make_move_iterator(deferred_.begin()),
                        std::make_move_iterator(deferred_.end()));
            deferred_ = std::move(rest);
            throw;
        }
    }
}

Subscription Runtime::addFrameHook(std::function<void()> hook) {
    std::uint64_t id = nextHookId_++;
    hooks_->push_back({id, std::move(hook)});
    std::weak_ptr<std::vector<Hook>> weak = hooks_;
    return Subscription([weak, id] {
        if (auto h = weak.lock()) std::erase_if(*h, [id](const Hook& x) { return x.id == id; });
    });
}

void Runtime::afterFirstFrame(std::function<void()> work) {
    if (!work) return;
    if (firstFrameHeld_)
        afterFirstFrame_.push_back(std::move(work));
    else
        work();
}

void Runtime::firstFrameShown() {
    firstFrameHeld_ = false;
    // Work queued by work that runs now runs at once.
    auto queued = std::exchange(afterFirstFrame_, {});
    for (auto& work : queued) work();
}

void Runtime::setRenderer(std::shared_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
}

void Runtime::dispatchSystemEvent(const std::string& type) {
    if (type == kApplicationResume) fakeSuspended_ = false;
    events_.dispatchEvent(makeEvent("system", {{"type", type}}));
    runDeferred();
}

void Runtime::fakeSuspend() {
    if (fakeSuspended_) return;
    fakeSuspended_ = true;
    dispatchSystemEvent(kApplicationSuspend);
}

void Runtime::endFakeSuspend() {
    if (fakeSuspended_) dispatchSystemEvent(kApplicationResume);
}

}  // namespace platform
