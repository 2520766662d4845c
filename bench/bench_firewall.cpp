// The cost of the floating-point firewall. Fast path: the caller already
// computes in the library's environment, so each export reads the control
// register, compares and goes on (the exports it calls inside the library
// are not checked again). Slow
// path: a caller with exceptions unmasked, as Delphi and Free Pascal run, for
// which every call saves, switches and restores the whole environment.
//
// The comparison is the same export of a copy of the library built without
// the firewall (libtintora_unguarded.so, otherwise the same objects), opened
// with its own symbol scope so that none of its symbols binds to the guarded
// library. Both sides are called through function pointers.
#include <dlfcn.h>
#include <fenv.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_inputs.h"
#include "bench_registry.h"

namespace bench {
namespace {

constexpr int32_t kD50 = TINTORA_D50_2;

template <class Fn>
Fn Unguarded(void *library, const char *name) {
    void *f = dlsym(library, name);
    if (f == nullptr) {
        std::fprintf(stderr, "bench: %s not found in %s\n", name, TINTORA_BENCH_UNGUARDED_LIBRARY);
        std::exit(1);
    }
    return reinterpret_cast<Fn>(f);
}

// Registers name/guarded, name/unguarded and name/slow_path (the guarded
// export called with invalid, divide-by-zero and overflow unmasked), and the
// two ratios.
template <class Fn, class Body>
void Trio(const std::string &name, Fn guarded, Fn unguarded, std::size_t calls, Body body) {
    const std::string g = "Firewall/" + name + "/guarded", u = "Firewall/" + name + "/unguarded",
                      s = "Firewall/" + name + "/slow_path";
    PerCall(g, calls, [guarded, body] { body(guarded); });
    PerCall(u, calls, [unguarded, body] { body(unguarded); });
    benchmark::RegisterBenchmark(s.c_str(), [guarded, body, calls](benchmark::State &state) {
        fenv_t saved;
        fegetenv(&saved);
        feenableexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
        for (auto _ : state) body(guarded);
        fesetenv(&saved);
        state.counters["calls"] = static_cast<double>(calls);
        state.counters["per_call"] = benchmark::Counter(
            static_cast<double>(calls),
            benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    })->UseRealTime();
    const std::string group = "Firewall (guarded export / the same without the firewall)";
    AddRatio(group, name + ": fast path", g, u, 1.0, name == "XYZToCIELab" ? 1.03 : 1.10, true);
    AddRatio(group, name + ": slow path (exceptions unmasked)", s, u, 1.0, 100.0, true);
}

}  // namespace

void RegisterFirewallBenchmarks() {
    void *library = dlopen(TINTORA_BENCH_UNGUARDED_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (library == nullptr) {
        std::fprintf(stderr, "bench: %s\n", dlerror());
        std::exit(1);
    }
    const Charts &c = LoadCharts();

#if defined(__x86_64__) || defined(__i386__)
    // The instruction the fast path is made of, alone (48 per iteration, as
    // the exports above), beside the x87 control word's read for scale.
    PerCall("Firewall/read_mxcsr", c.count, [&c] {
        for (std::size_t i = 0; i < c.count; ++i) {
            uint32_t csr;
            __asm__ __volatile__("stmxcsr %0" : "=m"(csr));
            benchmark::DoNotOptimize(csr);
        }
    });
    PerCall("Firewall/read_x87_control_word", c.count, [&c] {
        for (std::size_t i = 0; i < c.count; ++i) {
            uint16_t cw;
            __asm__ __volatile__("fnstcw %0" : "=m"(cw));
            benchmark::DoNotOptimize(cw);
        }
    });
#endif

    using TripleFn = int32_t(TINTORA_CALL *)(const double *, int32_t, double *);
    Trio<TripleFn>("XYZToCIELab", &XYZToCIELab, Unguarded<TripleFn>(library, "XYZToCIELab"),
                   c.count, [&c](TripleFn f) {
                       for (std::size_t i = 0; i < c.count; ++i) {
                           double o[3];
                           benchmark::DoNotOptimize(f(&c.xyz[i * 3], kD50, o));
                       }
                   });

    using PairFn = int32_t(TINTORA_CALL *)(const double *, const double *, double *);
    Trio<PairFn>(
        "LabToDElab", &LabToDElab, Unguarded<PairFn>(library, "LabToDElab"), c.count,
        [&c](PairFn f) {
            for (std::size_t i = 0; i < c.count; ++i) {
                double d;
                benchmark::DoNotOptimize(f(&c.lab[i * 3], &c.lab[((i + 24) % c.count) * 3], &d));
            }
        });

    // A heavy export that makes dozens of nested export calls, each of which
    // opens the firewall again (and takes its fast path).
    using ResponseFn = int32_t(TINTORA_CALL *)(const double *, int32_t, const double *);
    Trio<ResponseFn>("DetermineDensityResponse/status:1", &DetermineDensityResponse,
                     Unguarded<ResponseFn>(library, "DetermineDensityResponse"), c.count,
                     [&c](ResponseFn f) {
                         for (std::size_t i = 0; i < c.count; ++i) {
                             benchmark::DoNotOptimize(f(c.Spectrum(i), 1, c.Paper()));
                         }
                     });

    using EquivalentFn = int32_t(TINTORA_CALL *)(const double *, const double *, int32_t, double *);
    Trio<EquivalentFn>("ColorAtEquivalentDensity/status:1", &ColorAtEquivalentDensity,
                       Unguarded<EquivalentFn>(library, "ColorAtEquivalentDensity"), c.count,
                       [&c](EquivalentFn f) {
                           for (std::size_t i = 0; i < c.count; ++i) {
                               double e[kW];
                               benchmark::DoNotOptimize(f(c.Spectrum(i), c.Spectrum(i + 24), 1, e));
                           }
                       });
}

}  // namespace bench
