#pragma once

// A console reporter that also keeps each benchmark's real time per iteration (nanoseconds), so a
// program can print ratios after the runs.

#include <benchmark/benchmark.h>

#include <map>
#include <string>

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

}  // namespace bench
