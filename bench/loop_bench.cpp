// Cost of an empty frame of the loop (timers, input, enterFrame listeners, deferred work, frame
// hooks) with 1,000 and 100,000 delayed calls pending; the aim is under 50 microseconds. Then the
// memory a burst of two million timers holds once they are cancelled, which should be given back.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "BenchReport.hpp"
#include "platform/Runtime.hpp"

namespace {

platform::RuntimeOptions options() {
    platform::RuntimeOptions o;
    o.documentsFolder = std::filesystem::temp_directory_path() / "zuu-bench";
    return o;
}

void BM_EmptyFrameWithPendingTimers(benchmark::State& state) {
    platform::Runtime rt(options());
    for (int i = 0; i < state.range(0); ++i)
        rt.timers().schedule(1e12 + i, [](const platform::TimerEvent&) {});
    int frames = 0;
    auto listener = rt.events().addEventListener("enterFrame", [&](const platform::TableRef&) {
        ++frames;
        return false;
    });
    for (auto _ : state) rt.stepFrame();
    benchmark::DoNotOptimize(frames);
    state.counters["pending"] = static_cast<double>(rt.timers().pending());
}

BENCHMARK(BM_EmptyFrameWithPendingTimers)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.5);

// Resident pages of the process, in MB (10^6 bytes).
double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096 / 1e6;
}

// Bytes the allocator has handed out and not had back, in MB.
double allocatedMb() {
#if defined(__GLIBC__)
    return static_cast<double>(mallinfo2().uordblks) / 1e6;
#else
    return 0;
#endif
}

void burstOfCancelledTimers() {
    platform::Runtime rt(options());
    rt.stepFrame();
    const double residentBefore = residentMb(), allocatedBefore = allocatedMb();
    std::vector<platform::TimerHandle> burst;
    constexpr int kBurst = 2'000'000;
    burst.reserve(kBurst);
    for (int i = 0; i < kBurst; ++i)
        burst.push_back(rt.timers().schedule(1e9, [](const platform::TimerEvent&) {}));
    const double residentFull = residentMb(), allocatedFull = allocatedMb();
    for (auto h : burst) rt.timers().cancel(h);
    burst.clear();
    burst.shrink_to_fit();
    rt.stepFrame();
    std::printf(
        "two million timers: allocated %.1f -> %.1f -> %.1f MB, resident %.1f -> %.1f -> %.1f MB "
        "(before, scheduled, cancelled; aim: back to where it was)\n",
        allocatedBefore, allocatedFull, allocatedMb(), residentBefore, residentFull, residentMb());
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    bench::KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const auto& [name, ns] : reporter.nanoseconds)
        std::printf("%s: %.2f us a frame (aim: under 50)\n", name.c_str(), ns / 1000);
    burstOfCancelledTimers();
    benchmark::Shutdown();
    return 0;
}
