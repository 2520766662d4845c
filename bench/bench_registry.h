// Registration helpers shared by the benchmark files, and the ratios that
// the summary printer reports after the run.
#ifndef TINTORA_BENCH_REGISTRY_H
#define TINTORA_BENCH_REGISTRY_H

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace bench {

// A benchmark whose every iteration makes `calls` calls; it reports the time
// per call as the counter "per_call" (and the summary uses the same figure).
// Timed by the wall clock, so that calls that start threads count in full.
template <class Body>
benchmark::internal::Benchmark *PerCall(const std::string &name, std::size_t calls, Body body) {
    return benchmark::RegisterBenchmark(
               name.c_str(),
               [calls, body](benchmark::State &state) mutable {
                   for (auto _ : state) body();
                   state.counters["calls"] = static_cast<double>(calls);
                   state.counters["per_call"] = benchmark::Counter(
                       static_cast<double>(calls),
                       benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
               })
        ->UseRealTime();
}

// value = scale * perCall(numerator) / perCall(denominator); the target is an
// upper bound when atMost is set, else a lower bound. Ratios whose
// benchmarks did not run (filtered out) are not printed.
void AddRatio(const std::string &group, const std::string &label, const std::string &numerator,
              const std::string &denominator, double scale, double target, bool atMost);

// Number of spectra of the large batch benchmarks (--spectra=N, default 10^6).
std::size_t BatchSpectra();
void SetBatchSpectra(std::size_t n);

// Registration functions of the benchmark files, called from main in this order.
void RegisterExportBenchmarks();
void RegisterLcmsBenchmarks();
void RegisterFloorBenchmarks();
void RegisterHeavyBenchmarks();
void RegisterBatchBenchmarks();
void RegisterFirewallBenchmarks();
void RegisterCrmathBenchmarks();

}  // namespace bench

#endif
