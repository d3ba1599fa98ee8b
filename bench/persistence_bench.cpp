// Resolving a need after a long absence: one check of a timed refill (108 s period) after the wall
// clock jumped by the argument in seconds. The cost must not grow with the number of periods.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "vxlibrary/Globals.hpp"
#include "vxlibrary/VXCredits.hpp"
#include "vxlibrary/VXSettingsFile.hpp"
#include "vxlibrary/VXTrialsManager.hpp"

namespace {

using platform::Table;

void BM_TrialsCheckAfterAbsence(benchmark::State& state) {
    const double absence = static_cast<double>(state.range(0));
    auto folder = std::filesystem::temp_directory_path() / "zuu-bench-persistence";
    std::filesystem::remove_all(folder);
    platform::RuntimeOptions options;
    options.wallClockStart = 1767225600;
    options.documentsFolder = folder;
    platform::Runtime runtime(options);
    platform::log::Capture quiet;
    vxlibrary::publish("configVXSettingsFile", Table::record({{"firstPlay", true}}));
    vxlibrary::publish("configVXCredits", Table::record({{"kCreditFood", 75}}));
    vxlibrary::VXSettingsFile::load();
    auto credits = vxlibrary::VXCredits::load();
    // A floor far away, so that every check really moves the balance.
    auto need = vxlibrary::VXTrialsManager::create(Table::record({{"key", "kCreditFood"},
                                                                  {"trialsCredit", "kCreditFood"},
                                                                  {"trialsForUpdate", -0.18},
                                                                  {"updateTime", 108},
                                                                  {"minTrials", -1e300},
                                                                  {"maxTrials", 100}}));
    need->init();
    for (auto _ : state) {
        runtime.clock().jumpWall(absence);
        need->check(true);  // as the game clock's tick: no document written
    }
    benchmark::DoNotOptimize(credits->getCredits("kCreditFood"));
    state.counters["periods"] = std::floor(absence / 108);
    std::filesystem::remove_all(folder);
}

BENCHMARK(BM_TrialsCheckAfterAbsence)
    ->ArgName("seconds")
    ->Arg(86400)             // 1 day
    ->Arg(30 * 86400)        // 30 days
    ->Arg(3 * 365 * 86400);  // 3 years

}  // namespace

BENCHMARK_MAIN();
