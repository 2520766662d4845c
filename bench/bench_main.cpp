// Benchmark driver: runs the registered benchmarks, then prints the ratios
// (Tintora against Little CMS, the exports against their arithmetic floors,
// the batch path against memory bandwidth and thread count) from the
// measured times per call. With --benchmark_repetitions the fastest
// repetition of each benchmark counts, or the median with --summary=median.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench_registry.h"

namespace bench {
namespace {

// Runs the registered benchmarks and judges their times against target ratios. Registration fills
// a shared list of ratios that refer to benchmarks by name; the reporter collects the fastest time
// per call under those names while the benchmarks run, and the summary joins the two afterwards.
// Options must be parsed before registration, and the summary must come after the run. A missed
// target is only printed and does not change the exit code.
struct Ratio {
    std::string group, label, numerator, denominator;
    double scale, target;
    bool atMost;
};

// The list is built on first use and keeps insertion order, which is also the order of printing.
std::vector<Ratio> &Ratios() {
    static std::vector<Ratio> r;
    return r;
}

std::size_t g_batch_spectra = 1000000;

// Records the time per call of every benchmark besides printing as usual.
class RecordingReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run> &runs) override {
        for (const Run &run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred || run.iterations == 0) {
                continue;
            }
            double calls = 1.0;
            const auto c = run.counters.find("calls");
            if (c != run.counters.end()) calls = c->second.value;
            const double seconds =
                run.real_accumulated_time / static_cast<double>(run.iterations) / calls;
            const std::string name = run.run_name.function_name;
            auto it = per_call.find(name);
            if (it == per_call.end() || seconds < it->second) per_call[name] = seconds;
            all_calls[name].push_back(seconds);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The median repetition of each benchmark (the mean of the middle two
    // for an even count).
    std::map<std::string, double> Medians() const {
        std::map<std::string, double> m;
        for (auto [name, times] : all_calls) {
            std::sort(times.begin(), times.end());
            const std::size_t k = times.size();
            m[name] = k % 2 == 1 ? times[k / 2] : (times[k / 2 - 1] + times[k / 2]) / 2;
        }
        return m;
    }
    std::map<std::string, double> per_call;
    std::map<std::string, std::vector<double>> all_calls;
};

void PrintSummary(const std::map<std::string, double> &perCall) {
    std::string group;
    bool any = false;
    for (const Ratio &r : Ratios()) {
        const auto n = perCall.find(r.numerator), d = perCall.find(r.denominator);
        if (n == perCall.end() || d == perCall.end()) continue;
        if (!any) {
            std::printf("\n%-58s %8s %8s %5s   %s\n", "ratio", "value", "target", "met",
                        "times per call");
            any = true;
        }
        // A heading is printed whenever the group changes, so ratios of one group must be added
        // next to each other or the heading repeats.
        if (r.group != group) {
            group = r.group;
            std::printf("-- %s\n", group.c_str());
        }
        // With scale 1, 150 ns against 200 ns gives 0.750, which meets an upper bound of 1.0 but
        // misses a lower one.
        const double v = r.scale * n->second / d->second;
        const bool met = r.atMost ? v <= r.target : v >= r.target;
        std::printf("%-58s %8.3f %s%7.2f %5s   %.1f ns / %.1f ns\n", r.label.c_str(), v,
                    r.atMost ? "<=" : ">=", r.target, met ? "yes" : "NO", n->second * 1e9,
                    d->second * 1e9);
    }
}

}  // namespace

void AddRatio(const std::string &group, const std::string &label, const std::string &numerator,
              const std::string &denominator, double scale, double target, bool atMost) {
    Ratios().push_back({group, label, numerator, denominator, scale, target, atMost});
}

std::size_t BatchSpectra() { return g_batch_spectra; }
// Holds the size to at least 64; text that is not a number parses as 0 and so also gives 64.
void SetBatchSpectra(std::size_t n) { g_batch_spectra = n < 64 ? 64 : n; }

}  // namespace bench

int main(int argc, char **argv) {
    // Our own options first: --spectra=N sizes the large batch benchmarks;
    // --summary=median computes the ratios from the median repetition of
    // each benchmark instead of the fastest.
    std::vector<char *> args;
    bool median = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--spectra=", 10) == 0) {
            bench::SetBatchSpectra(std::strtoull(argv[i] + 10, nullptr, 10));
        } else if (std::strcmp(argv[i], "--summary=median") == 0) {
            median = true;
        } else {
            args.push_back(argv[i]);
        }
    }
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    bench::RegisterExportBenchmarks();
    bench::RegisterLcmsBenchmarks();
    bench::RegisterFloorBenchmarks();
    bench::RegisterHeavyBenchmarks();
    bench::RegisterBatchBenchmarks();
    bench::RegisterFirewallBenchmarks();
    bench::RegisterCrmathBenchmarks();
    bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    bench::PrintSummary(median ? reporter.Medians() : reporter.per_call);
    benchmark::Shutdown();
    return 0;
}
