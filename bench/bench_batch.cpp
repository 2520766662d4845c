// The batch path on many spectra (10^6 by default, --spectra=N): against a
// plain copy and a plain read of the same bytes (the machine's single-thread
// streaming bandwidth), against the scalar export loop it replaces, against
// the scalar transcendental floor per spectrum, and over thread counts up to
// the number of hardware threads.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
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

int32_t HardwareThreads() {
    return static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
}

// The read floor on t threads: each sums its share of the spectra (eight
// running sums, as Batch/Read). The threads stay up between runs and are
// woken through a condition variable, as the batch library's pool is, so the
// floor pays what a call of the library pays to hand out work.
class ReadTeam {
  public:
    explicit ReadTeam(int32_t t) : sums_(static_cast<std::size_t>(t) * 8) {
        for (int32_t k = 1; k < t; ++k) workers_.emplace_back([this, k] { Work(k); });
    }
    ~ReadTeam() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread &w : workers_) w.join();
    }
    void Read(const double *p, std::size_t n) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            p_ = p;
            n_ = n;
            pending_ = workers_.size();
            next_.store(0, std::memory_order_relaxed);
            ++generation_;
        }
        wake_.notify_all();
        Share(0);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
    }

  private:
    // Chunks of about a sixteenth of a thread's share, taken in turn by
    // whichever thread is free, as the pool hands out a call's chunks.
    void Share(int32_t k) {
        const std::size_t t = workers_.size() + 1;
        const std::size_t chunk = std::max<std::size_t>(8, n_ / (t * 16) / 8 * 8);
        double s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        for (;;) {
            const std::size_t from = next_.fetch_add(chunk, std::memory_order_relaxed);
            if (from >= n_ / 8 * 8) break;
            const std::size_t to = std::min(n_ / 8 * 8, from + chunk);
            for (std::size_t i = from; i < to; i += 8) {
                for (int j = 0; j < 8; ++j) s[j] += p_[i + static_cast<std::size_t>(j)];
            }
        }
        std::copy(s, s + 8, sums_.begin() + static_cast<std::ptrdiff_t>(k) * 8);
    }
    void Work(int32_t k) {
        std::unique_lock<std::mutex> lock(mutex_);
        unsigned long long seen = 0;
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            lock.unlock();
            Share(k);
            lock.lock();
            if (--pending_ == 0) done_.notify_one();
        }
    }
    std::vector<double> sums_;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    const double *p_ = nullptr;
    std::size_t n_ = 0, pending_ = 0;
    std::atomic<std::size_t> next_{0};
    unsigned long long generation_ = 0;
    bool stop_ = false;
};

// One team per thread count, started on first use.
ReadTeam &Team(int32_t t) {
    static std::map<int32_t, std::unique_ptr<ReadTeam>> teams;
    std::unique_ptr<ReadTeam> &team = teams[t];
    if (!team) team = std::make_unique<ReadTeam>(t);
    return *team;
}

// Up to 65536 items for the calls below and at the pool's threshold, in
// cache as a host's small calls are: the first spectra of the batch image's
// pattern and the L*a*b* of consecutive pairs.
struct Small {
    static constexpr std::size_t kMax = 65536;
    std::vector<double> spectra, lab, xyz, out;
    std::vector<int32_t> results;
    Small() : spectra(kMax * kW), lab((kMax + 1) * 3), xyz(kMax * 3), out(kMax * 9), results(kMax) {
        const Charts &c = LoadCharts();
        for (std::size_t n = 0; n < kMax; ++n) {
            const double *s = c.Spectrum(n);
            const double f = 0.8 + 0.4 * static_cast<double>((n * 7919) % 1000) / 1000.0;
            for (int i = 0; i < kW; ++i) spectra[n * kW + static_cast<std::size_t>(i)] = s[i] * f;
        }
        TintoraBatchReflToCIELAB(spectra.data(), kMax, kIndex, lab.data(), 1);
        std::copy(lab.begin(), lab.begin() + 3, lab.end() - 3);
        TintoraBatchReflToXYZ(spectra.data(), kMax, kIndex, xyz.data(), 1);
    }
};

Small &SmallSet() {
    static Small small;
    return small;
}

// One call of a batch form of each kind of work on n items with t threads.
struct SmallForm {
    const char *name;
    void (*call)(Small &, std::size_t n, int32_t t);
};

const SmallForm kSmallForms[] = {
    {"LabToDElab",
     [](Small &s, std::size_t n, int32_t t) {
         TintoraBatchLabToDElab(s.lab.data(), s.lab.data() + 3, n, s.out.data(), nullptr, t);
     }},
    {"ReflToXYZ",
     [](Small &s, std::size_t n, int32_t t) {
         TintoraBatchReflToXYZ(s.spectra.data(), n, kIndex, s.out.data(), t);
     }},
    {"ReflToCIELAB",
     [](Small &s, std::size_t n, int32_t t) {
         TintoraBatchReflToCIELAB(s.spectra.data(), n, kIndex, s.out.data(), t);
     }},
    {"ReflToColorimetry",
     [](Small &s, std::size_t n, int32_t t) {
         TintoraBatchReflToColorimetry(s.spectra.data(), n, kIndex, s.out.data(),
                                       s.out.data() + n * 3, s.out.data() + n * 6, t);
     }},
    {"ReflToDensities/status:1",
     [](Small &s, std::size_t n, int32_t t) {
         TintoraBatchReflToDensities(s.spectra.data(), n, nullptr, 1, s.out.data(), nullptr, t);
     }},
    {"LabToDE2000",
     [](Small &s, std::size_t n, int32_t t) {
         TintoraBatchLabToDE2000(s.lab.data(), s.lab.data() + 3, n, 1.0, 1.0, s.out.data(),
                                 s.results.data(), t);
     }},
    // Forms that call their export per item, from cheap to dear.
    {"XYZToxyz",
     [](Small &s, std::size_t n, int32_t t) {
         TintoraBatchXYZToxyz(s.xyz.data(), n, s.out.data(), s.out.data() + n, s.out.data() + 2 * n,
                              nullptr, t);
     }},
    {"XYZToCIELab",
     [](Small &s, std::size_t n, int32_t t) {
         TintoraBatchXYZToCIELab(s.xyz.data(), n, kIndex, s.out.data(), nullptr, t);
     }},
    {"ReflToCIELUV",
     [](Small &s, std::size_t n, int32_t t) {
         TintoraBatchReflToCIELUV(s.spectra.data(), n, kIndex, s.out.data(), nullptr, t);
     }},
};

}  // namespace

void RegisterBatchBenchmarks() {
    const std::size_t n = BatchSpectra();
    const char *bw = "Batch XYZ, single thread, vs streaming bandwidth (target >= 0.5)";
    PerCall("Batch/Copy", n, [] {
        Large &b = Big();
        std::memcpy(b.copy.data(), b.spectra.data(), b.spectra.size() * sizeof(double));
        benchmark::ClobberMemory();
    });
    PerCall("Batch/Read", n, [] {
        const Large &b = Big();
        double s[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        const double *p = b.spectra.data();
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
        const char *isaName[] = {"auto", "scalar", "sse2", "avx2"};
        const std::string name = std::string("Batch/ReflToXYZ/isa:") + isaName[isa];
        PerCall(name, n, [isa] {
            Large &b = Big();
            TintoraBatchSetIsa(isa);
            TintoraBatchReflToXYZ(b.spectra.data(), b.count, kIndex, b.out.data(), 1);
            TintoraBatchSetIsa(TINTORA_BATCH_ISA_AUTO);
            benchmark::ClobberMemory();
        });
    }
    AddRatio(bw, "XYZ rate / copy rate (same bytes)", "Batch/Copy", "Batch/ReflToXYZ/threads:1",
             1.0, 0.5, false);
    AddRatio(bw, "XYZ rate / read rate (same bytes)", "Batch/Read", "Batch/ReflToXYZ/threads:1",
             1.0, 0.5, false);
    AddRatio(bw, "speed-up over the scalar export loop", "Batch/ExportLoop/ReflToXYZ",
             "Batch/ReflToXYZ/threads:1", 1.0, 1.0, false);

    PerCall("Floor/ReflToCIELAB/large", n, [] {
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

    static const double standard[3] = {52.0, 18.5, -21.0};
    const int32_t allMetrics =
        TINTORA_BATCH_DE76 | TINTORA_BATCH_DE94 | TINTORA_BATCH_CMC | TINTORA_BATCH_DE2000;
    PerCall("Batch/ReflToXYZ/threads:default", n, [] {
        Large &b = Big();
        TintoraBatchReflToXYZ(b.spectra.data(), b.count, kIndex, b.out.data(), 0);
        benchmark::ClobberMemory();
    });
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
        // The three above in one call, and the three calls one after another
        // into the same three arrays, as a host that needs all three made them.
        PerCall(Threads("Batch/ReflToColorimetry", t), n, [t] {
            Large &b = Big();
            double *out = b.out.data();
            TintoraBatchReflToColorimetry(b.spectra.data(), b.count, kIndex, out, out + b.count * 3,
                                          out + b.count * 6, t);
            benchmark::ClobberMemory();
        });
        PerCall(Threads("Batch/ReflToColorimetry/three_calls", t), n, [t] {
            Large &b = Big();
            double *out = b.out.data();
            TintoraBatchReflToXYZ(b.spectra.data(), b.count, kIndex, out, t);
            TintoraBatchReflToCIELAB(b.spectra.data(), b.count, kIndex, out + b.count * 3, t);
            TintoraBatchReflToCIELCH(b.spectra.data(), b.count, kIndex, out + b.count * 6, t);
            benchmark::ClobberMemory();
        });
        // One read of the spectra and the arithmetic of L*C*h (which contains
        // that of L*a*b*): about ReflToCIELCH alone, well under the three calls.
        const char *combined =
            "Batch XYZ, L*a*b*, L*C*h in one call / three calls (target <= 0.7), "
            "/ ReflToCIELCH alone (target <= 1.1)";
        AddRatio(combined, Threads("one call / three calls", t),
                 Threads("Batch/ReflToColorimetry", t),
                 Threads("Batch/ReflToColorimetry/three_calls", t), 1.0, 0.7, true);
        AddRatio(combined, Threads("one call / ReflToCIELCH alone", t),
                 Threads("Batch/ReflToColorimetry", t), Threads("Batch/ReflToCIELCH", t), 1.0, 1.1,
                 true);
        PerCall(Threads("Batch/DeltaE4", t), n, [t, allMetrics] {
            Large &b = Big();
            TintoraBatchDeltaE(b.spectra.data(), b.count, kIndex, standard, allMetrics, 1.0, 1.0,
                               2.0, 1.0, b.out.data(), t);
            benchmark::ClobberMemory();
        });
        PerCall(Threads("Batch/LabToDE2000", t), n, [t] {
            Large &b = Big();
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
        // The read floor on t threads of a team that stays up, as the pool.
        PerCall(Threads("Batch/Read", t), n, [t] {
            const Large &b = Big();
            Team(t).Read(b.spectra.data(), b.spectra.size());
        });
        // The same bytes copied by t threads, chunk by chunk: the machine's
        // memory bandwidth bounds the scaling of the memory-bound XYZ.
        PerCall(Threads("Batch/Copy", t), n, [t] {
            Large &b = Big();
            const std::size_t bytes = b.spectra.size() * sizeof(double),
                              share = bytes / static_cast<std::size_t>(t);
            std::vector<std::thread> pool;
            for (int32_t k = 0; k < t; ++k) {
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
                    const std::size_t share = n / static_cast<std::size_t>(t);
                    for (std::size_t i = 0; i < share; ++i) {
                        const double x = 1.0 + static_cast<double>(i) * 1e-7 + k;
                        acc += std::exp(0.3333333333 * std::log(x)) +
                               std::exp(0.3333333333 * std::log(x + 0.5));
                    }
                    out[static_cast<std::size_t>(k)] = acc;
                });
            }
            for (std::thread &th : pool) th.join();
            benchmark::DoNotOptimize(out.data());
        });
        const char *floor = "Batch XYZ at 10^6 / the read floor on as many threads (target <= 1.1)";
        AddRatio(floor, Threads("ReflToXYZ", t), Threads("Batch/ReflToXYZ", t),
                 Threads("Batch/Read", t), 1.0, 1.1, true);
        if (t == HardwareThreads()) {
            AddRatio(floor, "ReflToXYZ/threads:default", "Batch/ReflToXYZ/threads:default",
                     Threads("Batch/Read", t), 1.0, 1.1, true);
        }
        const char *labFloor =
            "Batch L*a*b* at 10^6 / the read floor on as many threads (target <= 1.3)";
        AddRatio(labFloor, Threads("ReflToCIELAB", t), Threads("Batch/ReflToCIELAB", t),
                 Threads("Batch/Read", t), 1.0, 1.3, true);
        if (t == 1) continue;
        const char *sc = "Batch scaling: t(1) / (threads * t(threads)) (target >= 0.8)";
        for (const char *what :
             {"Batch/PlainCompute", "Batch/Copy", "Batch/ReflToXYZ", "Batch/ReflToCIELAB",
              "Batch/ReflToCIELCH", "Batch/DeltaE4", "Batch/LabToDE2000", "Batch/LabToDElab",
              "Batch/ReflToDensities/status:1"}) {
            AddRatio(sc, Threads(what, t), Threads(what, 1), Threads(what, t), 1.0 / t, 0.8, false);
        }
    }

    // Calls of 10^4 items: the default (threads 0, the pool above each kind's
    // threshold, else the calling thread) against one thread.
    const char *small = "Batch at 10^4 items: default threads / one thread (target <= 1.02, noise)";
    for (const SmallForm &f : kSmallForms) {
        const std::string name = std::string("Batch/Small/") + f.name;
        for (int32_t t : {0, 1}) {
            PerCall(name + (t == 0 ? "/threads:default" : "/threads:1"), 10000,
                    [&f, t] { f.call(SmallSet(), 10000, t); });
        }
        AddRatio(small, f.name, name + "/threads:default", name + "/threads:1", 1.0, 1.02, true);
    }
    // The pool's thresholds: per kind, one thread against two and against
    // every hardware thread over item counts around them (the default split
    // gives a call count / grain threads; parallel.h takes the grain from
    // where two threads start to win).
    const char *threshold = "Batch threshold: one thread / threads (> 1: the threads win)";
    for (const SmallForm &f : kSmallForms) {
        for (std::size_t items = 512; items <= Small::kMax; items *= 2) {
            const std::string name =
                std::string("Batch/Threshold/") + f.name + "/items:" + std::to_string(items);
            for (int32_t t : {1, 2, HardwareThreads()}) {
                PerCall(Threads(name, t), items, [&f, items, t] { f.call(SmallSet(), items, t); });
            }
            for (int32_t t : {2, HardwareThreads()}) {
                AddRatio(threshold,
                         Threads(std::string(f.name) + "/items:" + std::to_string(items), t),
                         Threads(name, 1), Threads(name, t), 1.0, 1.0, false);
            }
        }
    }
}

}  // namespace bench
