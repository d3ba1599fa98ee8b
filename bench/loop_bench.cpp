// Cost of an empty frame of the loop (timers, input, enterFrame listeners, deferred work, frame
// hooks) with 1,000 delayed calls pending; the aim is under 50 microseconds.

#include <benchmark/benchmark.h>

#include <cstdio>

#include "BenchReport.hpp"
#include "platform/Runtime.hpp"

namespace {

void BM_EmptyFrameWith1000PendingTimers(benchmark::State& state) {
    platform::RuntimeOptions options;
    options.documentsFolder = std::filesystem::temp_directory_path() / "zuu-bench";
    platform::Runtime rt(options);
    for (int i = 0; i < 1000; ++i) rt.timers().schedule(1e12 + i, [](const platform::TimerEvent&) {});
    int frames = 0;
    auto listener = rt.events().addEventListener("enterFrame", [&](const platform::TableRef&) {
        ++frames;
        return false;
    });
    for (auto _ : state) rt.stepFrame();
    benchmark::DoNotOptimize(frames);
    state.counters["pending"] = static_cast<double>(rt.timers().pending());
}

BENCHMARK(BM_EmptyFrameWith1000PendingTimers)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, ns] : reporter.nanoseconds)
        std::printf("%s: %.2f us a frame (aim: under 50)\n", name.c_str(), ns / 1000);
    benchmark::Shutdown();
    return 0;
}
