#include "platform/Runtime.hpp"

#include <stdexcept>

#include "platform/PlatformTweens.hpp"
#include "platform/Renderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/input/Input.hpp"
#include "platform/popups/Popups.hpp"
#include "platform/scenes/SceneManager.hpp"

namespace platform {

namespace {

Runtime* gCurrent = nullptr;

std::filesystem::path documentsOf(const RuntimeOptions& o) {
    return o.documentsFolder.empty() ? Files::defaultDocumentsFolder() : o.documentsFolder;
}

}  // namespace

Runtime::Runtime(RuntimeOptions options)
    : options_(std::move(options)),
      clock_(options_.virtualTime ? Clock::Mode::Virtual : Clock::Mode::Real, options_.wallClockStart),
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
      hooks_(std::make_shared<std::vector<Hook>>()),
      previous_(gCurrent) {
    gCurrent = this;
    tweens_ = std::make_unique<PlatformTweens>(events_, clock_);
    scenes_ = std::make_unique<scenes::SceneManager>(*this);
    popups_ = std::make_unique<popups::Popups>(*this);
}

Runtime::~Runtime() {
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
    if (gCurrent == this) gCurrent = previous_;
}

ContentArea& Runtime::contentArea() {
    return stage_->contentArea();
}

Runtime& Runtime::current() {
    if (!gCurrent) throw std::logic_error("no engine runtime exists");
    return *gCurrent;
}

bool Runtime::hasCurrent() {
    return gCurrent != nullptr;
}

void Runtime::stepFrame() {
    if (clock_.isVirtual()) clock_.advanceMs(frameMs());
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
    const double end = clock_.nowMs() + ms - 1e-9;
    do {
        stepFrame();
    } while (clock_.nowMs() < end);
}

void Runtime::defer(std::function<void()> work) {
    deferred_.push_back(std::move(work));
}

void Runtime::runDeferred() {
    // Work deferred by deferred work runs in the same pass.
    for (std::size_t i = 0; i < deferred_.size(); ++i) {
        auto work = std::move(deferred_[i]);
        work();
    }
    deferred_.clear();
}

Subscription Runtime::addFrameHook(std::function<void()> hook) {
    std::uint64_t id = nextHookId_++;
    hooks_->push_back({id, std::move(hook)});
    std::weak_ptr<std::vector<Hook>> weak = hooks_;
    return Subscription([weak, id] {
        if (auto h = weak.lock()) std::erase_if(*h, [id](const Hook& x) { return x.id == id; });
    });
}

void Runtime::setRenderer(std::shared_ptr<Renderer> renderer) {
    renderer_ = std::move(renderer);
}

void Runtime::dispatchSystemEvent(const std::string& type) {
    events_.dispatchEvent(makeEvent("system", {{"type", type}}));
    runDeferred();
}

}  // namespace platform
