#pragma once

// A console reporter that also keeps each benchmark's real time per iteration (nanoseconds), so a
// program can print ratios after the runs.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace bench {

class KeepingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                nanoseconds[r.benchmark_name()] = r.GetAdjustedRealTime() *
                                                  benchmark::GetTimeUnitMultiplier(benchmark::kNanosecond) /
                                                  benchmark::GetTimeUnitMultiplier(r.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> nanoseconds;
};

// Our drawing and its raw-SDL counterpart run alternately, a frame of each in turn, so that a busy
// machine slows both alike; prints the median of each and their ratio against `aim`.
template <class Ours, class Raw>
void interleaved(const char* what, Ours&& ours, Raw&& raw, double aim, int rounds = 400) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> a, b;
    a.reserve(static_cast<std::size_t>(rounds));
    b.reserve(static_cast<std::size_t>(rounds));
    for (int i = 0; i < rounds; ++i) {
        const auto t0 = Clock::now();
        ours();
        const auto t1 = Clock::now();
        raw();
        const auto t2 = Clock::now();
        a.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        b.push_back(std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
    auto median = [](std::vector<double>& v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    const double ma = median(a), mb = median(b);
    std::printf("%s, interleaved: %.1f us against raw SDL %.1f us, ratio %.3f (aim: at most %.2f)\n", what,
                ma, mb, mb > 0 ? ma / mb : 0.0, aim);
}

}  // namespace bench
