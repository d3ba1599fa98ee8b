// The care simulation's catch-up at a start or resume after the game was away one day or three
// years: the clock check, every rule and check, droppings for the food lost, the running rates.
// The cost must not grow with the time away.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "Application/Application.hpp"
#include "BenchReport.hpp"
#include "Care/ApplicationConfiguration.hpp"
#include "Startup.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXNotification.hpp"

namespace {

using platform::Table;

// A pet that adds every dropping at once, as the live pet does when not animated.
class Pet : public Care::CarePet {
  public:
    platform::TableRef identity = Table::make();
    int droppings = 0;
    bool isTarget(const platform::Value& target) const override {
        return target == platform::Value(identity);
    }
    void transitionWithInput(const std::string&) override {}
    void poop(bool) override {
        ++droppings;
        (void)vxlibrary::VXNotification::shared()->notify(
            "kCharacterNotification",
            {Table::record({{"phase", "addPoop"}, {"target", platform::Value(identity)}})});
    }
    bool isSleeping() override { return false; }
    ScreenCircle screenCircle() override { return {}; }
    std::string dropType(const platform::Value&) const override { return "normal"; }
    std::optional<double> getCharacterSizeLevel() override { return std::nullopt; }
    std::optional<double> getGrowLevel(double) override { return std::nullopt; }
    std::optional<double> getNextGrowLevel(double) override { return std::nullopt; }
    std::optional<double> getPreviousGrowLevel(double) override { return std::nullopt; }
    void setCharacterSizeLevel(double) override {}
};

void BM_CatchUpAfterTimeAway(benchmark::State& state) {
    const double away = static_cast<double>(state.range(0));
    auto folder = std::filesystem::temp_directory_path() / "zuu-bench-care";
    std::filesystem::remove_all(folder);
    platform::RuntimeOptions options;
    options.headless = true;
    options.virtualTime = true;
    options.wallClockStart = 1767225600;
    options.documentsFolder = folder;
    platform::Runtime runtime(options);
    platform::log::Capture quiet;
    zuu::startupThrough(runtime, "Utils");
    auto app = Application::load(Game::Context::of(runtime)).asObjectOf<Application::Application>();
    app->init(nullptr);
    auto pet = std::make_shared<Pet>();
    app->loadCharacter(pet);
    auto credits = vxlibrary::VXCredits::current();
    for (auto _ : state) {
        state.PauseTiming();
        // Full needs and fresh records, so every pass loses all its food and makes its droppings.
        for (const char* need : {"kCreditFood", "kCreditEnergy", "kCreditLove"})
            credits->setCredits(need, 100, true);
        for (const char* status : Care::kStatusKeys) app->statusRecord(status)->set("isActive", false);
        app->statusRecord(Care::kStatusHungry)->set("lastStatus", 100);
        app->statusRecord(Care::kStatusHungry)->set("initialTime", platform::Value());
        (void)app->performAction(Care::kActionSuspend);
        runtime.clock().jumpWall(away);
        state.ResumeTiming();
        app->onStartOrResume();
    }
    state.counters["droppings"] = benchmark::Counter(pet->droppings, benchmark::Counter::kAvgIterations);
    app.reset();
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_CatchUpAfterTimeAway)
    ->ArgName("seconds")
    ->Arg(86400)
    ->Arg(3 * 365 * 86400)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, ns] : reporter.nanoseconds)
        std::printf("%s: %.2f us a catch-up\n", name.c_str(), ns / 1000);
    benchmark::Shutdown();
    return 0;
}
