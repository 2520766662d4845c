// The batch path on many spectra (10^6 by default, --spectra=N): against a
// plain copy and a plain read of the same bytes (the machine's single-thread
// streaming bandwidth), against the scalar export loop it replaces, against
// the scalar transcendental floor per spectrum, and over thread counts up to
// the number of hardware threads.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "bench_floors.h"
#include "bench_inputs.h"
#include "bench_registry.h"
#include "tintora_batch.h"

namespace bench {
namespace {

// Registers timings of the batch calls over one large shared set of spectra, beside the loops and
// floors they are compared with. The bodies work on the single set returned by Big() and overwrite
// its output buffers, so no benchmark may rely on results left by another. AddRatio then pairs
// benchmarks by name, which makes the name strings part of the logic: a renamed benchmark must
// also be renamed in its ratios. Thread counts come from ThreadCounts(), and the scaling ratios
// need the one-thread run of every series as their base.
constexpr int32_t kIndex = TINTORA_D50_2;

// The chart spectra, each repeated with small changes of level, as a
// spectral image of printed colours would give them.
struct Large {
    // The buffer out has nine doubles per spectrum because the widest row written here, the
    // density set, has a stride of nine; the three-value results use just the front of it.
    std::vector<double> spectra, copy, out, lab;
    std::vector<int32_t> results;
    std::size_t count;
    Large() : count(BatchSpectra()) {
        const Charts &c = LoadCharts();
        spectra.resize(count * kW);
        for (std::size_t n = 0; n < count; ++n) {
            const double *s = c.Spectrum(n);
            // The factor runs from 0.8 up to just under 1.2. Since 7919 and 1000 have no common
            // factor, 1000 successive spectra get 1000 different levels before the sequence
            // repeats; for n = 1 the remainder is 919 and the factor 1.1676.
            const double f = 0.8 + 0.4 * static_cast<double>((n * 7919) % 1000) / 1000.0;
            for (int i = 0; i < kW; ++i) spectra[n * kW + static_cast<std::size_t>(i)] = s[i] * f;
        }
        copy.resize(spectra.size());
        out.resize(count * 9);
        results.resize(count);
        // L*a*b* of every spectrum and one more, so that pair k is (k, k + 1).
        lab.resize((count + 1) * 3);
        TintoraBatchReflToCIELAB(spectra.data(), count, kIndex, lab.data(), 0);
        // The extra triple is a copy of the first, so the last pair compares the last spectrum
        // with the first. Without it, the pair benchmarks, which read count triples starting at
        // the second one, would run past the end of the vector.
        std::copy(lab.begin(), lab.begin() + 3, lab.end() - 3);
    }
};

// The set is built on the first call and then kept until the program ends. It is handed out as
// non-const because the benchmarks write into its buffers.
Large &Big() {
    static Large large;
    return large;
}

std::vector<int32_t> ThreadCounts() {
    // hardware_concurrency() may return 0 when the number is unknown; the lower bound of 1 keeps
    // the list from being empty and guarantees the one-thread entry that the ratios refer to.
    const int32_t hw = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<int32_t> t;
    for (int32_t k : {1, 2, 4, 8, hw}) {
        // Drops counts above the hardware's and a repeated hw. With hw = 6 the list is 1, 2, 4, 6;
        // with hw = 4 it is 1, 2, 4, the second 4 being left out.
        if (k <= hw && std::find(t.begin(), t.end(), k) == t.end()) t.push_back(k);
    }
    return t;
}

// The suffix must stay in step with the literal names ending in "/threads:1" that are passed to
// AddRatio.
std::string Threads(const std::string &name, int32_t t) {
    return name + "/threads:" + std::to_string(t);
}

}  // namespace

void RegisterBatchBenchmarks() {
    // Used as the number of items per run, so it has to equal the count that Large takes from the
    // same function.
    const std::size_t n = BatchSpectra();
    const char *bw = "Batch XYZ, single thread, vs streaming bandwidth (target >= 0.5)";
    PerCall("Batch/Copy", n, [] {
        Large &b = Big();
        std::memcpy(b.copy.data(), b.spectra.data(), b.spectra.size() * sizeof(double));
        // The copy is never read afterwards; the clobber makes the compiler treat the written
        // memory as observed, so that it can't drop the memcpy.
        benchmark::ClobberMemory();
    });
    PerCall("Batch/Read", n, [] {
        const Large &b = Big();
        // Eight separate sums avoid one long chain of dependent additions, which would measure the
        // latency of an add instead of the memory. They also allow vector code without reordering
        // floating-point sums.
        double s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        const double *p = b.spectra.data();
        // Rounds down to a multiple of eight, so up to seven doubles at the end are not read,
        // which is negligible at this size.
        const std::size_t m = b.spectra.size() / 8 * 8;
        for (std::size_t i = 0; i < m; i += 8) {
            for (int k = 0; k < 8; ++k) s[k] += p[i + static_cast<std::size_t>(k)];
        }
        benchmark::DoNotOptimize(s);
    });
    PerCall("Batch/ExportLoop/ReflToXYZ", n, [] {
        Large &b = Big();
        for (std::size_t k = 0; k < b.count; ++k)
            ReflToXYZ(&b.spectra[k * kW], kIndex, &b.out[k * 3]);
        benchmark::ClobberMemory();
    });
    for (int32_t isa : {TINTORA_BATCH_ISA_SCALAR, TINTORA_BATCH_ISA_SSE2, TINTORA_BATCH_ISA_AVX2}) {
        // Indexed by the constant itself, so the order of the names must follow the values of the
        // TINTORA_BATCH_ISA constants, with auto at 0.
        const char *isaName[] = {"auto", "scalar", "sse2", "avx2"};
        const std::string name = std::string("Batch/ReflToXYZ/isa:") + isaName[isa];
        PerCall(name, n, [isa] {
            Large &b = Big();
            TintoraBatchSetIsa(isa);
            TintoraBatchReflToXYZ(b.spectra.data(), b.count, kIndex, b.out.data(), 1);
            // The choice outlives the call, so it is put back to automatic here; otherwise later
            // benchmarks would run with the instruction set forced by this one.
            TintoraBatchSetIsa(TINTORA_BATCH_ISA_AUTO);
            benchmark::ClobberMemory();
        });
    }
    // The ratio is the time of the first name over the time of the second, which equals the rate
    // of the second over the first. The last argument tells the direction of the target: false for
    // at least, true for at most. The threads:1 benchmark is registered further down, so a name
    // may be used before it exists.
    AddRatio(bw, "XYZ rate / copy rate (same bytes)", "Batch/Copy", "Batch/ReflToXYZ/threads:1",
             1.0, 0.5, false);
    AddRatio(bw, "XYZ rate / read rate (same bytes)", "Batch/Read", "Batch/ReflToXYZ/threads:1",
             1.0, 0.5, false);
    AddRatio(bw, "speed-up over the scalar export loop", "Batch/ExportLoop/ReflToXYZ",
             "Batch/ReflToXYZ/threads:1", 1.0, 1.0, false);

    PerCall("Floor/ReflToCIELAB/large", n, [] {
        // Static, so the table is built once and its construction is not repeated in every run.
        static const XyzTable table(kIndex);
        Large &b = Big();
        for (std::size_t k = 0; k < b.count; ++k)
            FloorLab(&b.spectra[k * kW], table, &b.out[k * 3]);
        benchmark::ClobberMemory();
    });
    PerCall("Batch/ExportLoop/ReflToCIELAB", n, [] {
        Large &b = Big();
        for (std::size_t k = 0; k < b.count; ++k)
            ReflToCIELAB(&b.spectra[k * kW], kIndex, &b.out[k * 3]);
        benchmark::ClobberMemory();
    });
    const char *lab = "Batch L*a*b*, single thread, vs scalar floor per spectrum (target <= 1.1)";
    // Here the batch path comes first, since the target limits its time relative to the floor: 1.1
    // means at most ten percent slower.
    AddRatio(lab, "batch L*a*b* / sums + log + exp per spectrum", "Batch/ReflToCIELAB/threads:1",
             "Floor/ReflToCIELAB/large", 1.0, 1.1, true);
    AddRatio(lab, "scalar export loop / floor (for comparison)", "Batch/ExportLoop/ReflToCIELAB",
             "Floor/ReflToCIELAB/large", 1.0, 1.1, true);

    // Pairs of L*a*b* triples and density sets: the kernels and the
    // threaded export loops against the scalar export loop they replace.
    PerCall("Batch/ExportLoop/LabToDE2000", n, [] {
        Large &b = Big();
        for (std::size_t k = 0; k < b.count; ++k)
            LabToDE2000(&b.lab[k * 3], &b.lab[k * 3 + 3], 1.0, 1.0, &b.out[k]);
        benchmark::ClobberMemory();
    });
    PerCall("Batch/ExportLoop/LabToDElab", n, [] {
        Large &b = Big();
        for (std::size_t k = 0; k < b.count; ++k)
            LabToDElab(&b.lab[k * 3], &b.lab[k * 3 + 3], &b.out[k]);
        benchmark::ClobberMemory();
    });
    PerCall("Batch/ExportLoop/ReflToDensities/status:1", n, [] {
        Large &b = Big();
        for (std::size_t k = 0; k < b.count; ++k)
            ReflToDensities(&b.spectra[k * kW], LoadCharts().Paper(), 1, &b.out[k * 9]);
        benchmark::ClobberMemory();
    });
    const char *pairs =
        "Batch pairs and density sets, single thread: speed-up over the export loop";
    AddRatio(pairs, "CIEDE2000 pairs", "Batch/ExportLoop/LabToDE2000",
             "Batch/LabToDE2000/threads:1", 1.0, 1.0, false);
    AddRatio(pairs, "Delta E*ab pairs", "Batch/ExportLoop/LabToDElab", "Batch/LabToDElab/threads:1",
             1.0, 1.0, false);
    AddRatio(pairs, "density sets, status 1", "Batch/ExportLoop/ReflToDensities/status:1",
             "Batch/ReflToDensities/status:1/threads:1", 1.0, 1.0, false);

    // Static storage lets the lambda below use the array without capturing it, and keeps it valid
    // after this function has returned.
    static const double standard[3] = {52.0, 18.5, -21.0};
    const int32_t allMetrics =
        TINTORA_BATCH_DE76 | TINTORA_BATCH_DE94 | TINTORA_BATCH_CMC | TINTORA_BATCH_DE2000;
    for (int32_t t : ThreadCounts()) {
        PerCall(Threads("Batch/ReflToXYZ", t), n, [t] {
            Large &b = Big();
            TintoraBatchReflToXYZ(b.spectra.data(), b.count, kIndex, b.out.data(), t);
            benchmark::ClobberMemory();
        });
        PerCall(Threads("Batch/ReflToCIELAB", t), n, [t] {
            Large &b = Big();
            TintoraBatchReflToCIELAB(b.spectra.data(), b.count, kIndex, b.out.data(), t);
            benchmark::ClobberMemory();
        });
        PerCall(Threads("Batch/ReflToCIELCH", t), n, [t] {
            Large &b = Big();
            TintoraBatchReflToCIELCH(b.spectra.data(), b.count, kIndex, b.out.data(), t);
            benchmark::ClobberMemory();
        });
        PerCall(Threads("Batch/DeltaE4", t), n, [t, allMetrics] {
            Large &b = Big();
            TintoraBatchDeltaE(b.spectra.data(), b.count, kIndex, standard, allMetrics, 1.0, 1.0,
                               2.0, 1.0, b.out.data(), t);
            benchmark::ClobberMemory();
        });
        PerCall(Threads("Batch/LabToDE2000", t), n, [t] {
            Large &b = Big();
            // Both inputs lie in the same array, the second shifted by one triple, which gives the
            // pairs (k, k + 1) without a second buffer.
            TintoraBatchLabToDE2000(b.lab.data(), b.lab.data() + 3, b.count, 1.0, 1.0, b.out.data(),
                                    b.results.data(), t);
            benchmark::ClobberMemory();
        });
        PerCall(Threads("Batch/LabToDElab", t), n, [t] {
            Large &b = Big();
            TintoraBatchLabToDElab(b.lab.data(), b.lab.data() + 3, b.count, b.out.data(),
                                   b.results.data(), t);
            benchmark::ClobberMemory();
        });
        PerCall(Threads("Batch/ReflToDensities/status:1", t), n, [t] {
            Large &b = Big();
            TintoraBatchReflToDensities(b.spectra.data(), b.count, LoadCharts().Paper(), 1,
                                        b.out.data(), nullptr, t);
            benchmark::ClobberMemory();
        });
        // The same bytes copied by t threads, chunk by chunk: the machine's
        // memory bandwidth bounds the scaling of the memory-bound XYZ.
        PerCall(Threads("Batch/Copy", t), n, [t] {
            Large &b = Big();
            const std::size_t bytes = b.spectra.size() * sizeof(double),
                              share = bytes / static_cast<std::size_t>(t);
            std::vector<std::thread> pool;
            for (int32_t k = 0; k < t; ++k) {
                // The last thread takes the remainder. For 1000 bytes and 3 threads the share is
                // 333 and the ranges are 0 to 333, 333 to 666 and 666 to 1000. The cuts are in
                // bytes and may fall inside a double, hence the char pointers.
                const std::size_t from = share * static_cast<std::size_t>(k),
                                  to = k + 1 == t ? bytes : from + share;
                pool.emplace_back([&b, from, to] {
                    std::memcpy(reinterpret_cast<char *>(b.copy.data()) + from,
                                reinterpret_cast<const char *>(b.spectra.data()) + from, to - from);
                });
            }
            for (std::thread &th : pool) th.join();
            benchmark::ClobberMemory();
        });
        // The machine's own ceiling: a loop of the C library's log and exp on
        // private data, split over t threads as the batch path splits its
        // spectra; no memory traffic, nothing shared.
        PerCall(Threads("Batch/PlainCompute", t), n, [t, n] {
            std::vector<std::thread> pool;
            std::vector<double> out(static_cast<std::size_t>(t));
            for (int32_t k = 0; k < t; ++k) {
                pool.emplace_back([&out, k, t, n] {
                    double acc = 0.0;
                    // The remainder is dropped: 1000000 items on 6 threads give 166666 each,
                    // 999996 in total.
                    const std::size_t share = n / static_cast<std::size_t>(t);
                    for (std::size_t i = 0; i < share; ++i) {
                        const double x = 1.0 + static_cast<double>(i) * 1e-7 + k;
                        acc += std::exp(0.3333333333 * std::log(x)) +
                               std::exp(0.3333333333 * std::log(x + 0.5));
                    }
                    // Written once at the end, after summing in a local, so that threads don't
                    // contend for the cache line that holds neighbouring results.
                    out[static_cast<std::size_t>(k)] = acc;
                });
            }
            for (std::thread &th : pool) th.join();
            benchmark::DoNotOptimize(out.data());
        });
        // With one thread the scaling ratio would be a benchmark divided by itself.
        if (t == 1) continue;
        const char *sc = "Batch scaling: t(1) / (threads * t(threads)) (target >= 0.8)";
        for (const char *what :
             {"Batch/PlainCompute", "Batch/Copy", "Batch/ReflToXYZ", "Batch/ReflToCIELAB",
              "Batch/ReflToCIELCH", "Batch/DeltaE4", "Batch/LabToDE2000", "Batch/LabToDElab",
              "Batch/ReflToDensities/status:1"}) {
            // The factor 1 / t turns the speed-up into an efficiency. If one thread takes 80 and
            // eight take 12.5, the speed-up is 6.4 and the ratio 0.8, just on target.
            AddRatio(sc, Threads(what, t), Threads(what, 1), Threads(what, t), 1.0 / t, 0.8, false);
        }
    }
}

}  // namespace bench
