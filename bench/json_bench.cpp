// Encoding and decoding stay linear in the document's size: an object of N entries (a wallet) and
// a list of N records, for N from 1,000 to 1,000,000. Google Benchmark fits the complexity.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/Json.hpp"

using platform::Table;
using platform::Value;

namespace {

// Builds two shapes of document, one table with n keyed entries and one list of n small records,
// and times encoding and decoding of each. Documents and input texts are prepared before the timed
// loops, so only the codec is measured. Each benchmark reports its N for the complexity fit and
// the bytes of JSON text for throughput.
Value wallet(std::int64_t n) {
    auto t = Table::make();
    for (std::int64_t i = 0; i < n; ++i) t->set(Value("kCredit" + std::to_string(i)), Value(i * 3));
    return Value(t);
}

Value records(std::int64_t n) {
    auto t = Table::make();
    for (std::int64_t i = 0; i < n; ++i)
        t->append(Value(Table::record({{"id", i}, {"name", "item " + std::to_string(i)}, {"price", 1.5}})));
    return Value(t);
}

void EncodeWallet(benchmark::State& state) {
    const Value doc = wallet(state.range(0));
    std::size_t bytes = 0;
    // Every pass encodes the same document, so the last length times the iterations gives the
    // total bytes.
    for (auto _ : state) bytes = platform::json::encode(doc).size();
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

void DecodeWallet(benchmark::State& state) {
    const std::string text = platform::json::encode(wallet(state.range(0)));
    // Keeps the compiler from dropping a decode whose result is not used.
    for (auto _ : state) benchmark::DoNotOptimize(platform::json::decode(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}

void EncodeRecords(benchmark::State& state) {
    const Value doc = records(state.range(0));
    std::size_t bytes = 0;
    for (auto _ : state) bytes = platform::json::encode(doc, true).size();
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
}

void DecodeRecords(benchmark::State& state) {
    // Encoded with the same second argument as in EncodeRecords, so both work on the same form of
    // text.
    const std::string text = platform::json::encode(records(state.range(0)), true);
    for (auto _ : state) benchmark::DoNotOptimize(platform::json::decode(text));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<std::int64_t>(text.size()) * state.iterations());
}

}  // namespace

// The multiplier has to be set before Range, which uses it to pick the sizes: 1,000, 10,000,
// 100,000 and 1,000,000.
BENCHMARK(EncodeWallet)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(DecodeWallet)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(EncodeRecords)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(DecodeRecords)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

BENCHMARK_MAIN();
