// The correctly rounded maths functions against the C runtime's, and the
// exports that call them before and after.
//
// Crmath/<function>/<arguments>: tintora::crmath against glibc on the same
// 4096 arguments, both through function pointers, timed in alternation
// within one benchmark (glibc first on even iterations, second on odd ones),
// so that both see the same machine state; the counters give the time per
// call of each and ratio_pct = 100 * crmath / glibc (target <= 130). The
// arguments: "traced", the library's own (the golden dump's calls, sampled in
// tests/frame/crmath/traced_arguments.cpp, tails and special values
// included), and the typical ranges of the exports (densities through
// pow(10, d), the CIEDE2000 powers, the cube root of L*a*b*, ...).
//
// CrmathExports/<export>: the export of this build against the same export of
// libtintora_crt_libm.so, the library built from the same sources with the C
// runtime's functions behind frame/libm (bench_crt_libm.cpp), opened with its
// own symbol scope; alternated the same way, ratio_pct = 100 * now / before.
// CrmathExports/LabToDE2000/lcms adds Little CMS's cmsCIE2000DeltaE to the
// two on every ordered pair of the chart colours.
#include <dlfcn.h>
#include <lcms2.h>
#include <math.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "bench_inputs.h"
#include "bench_registry.h"
#include "frame/crmath/crmath.h"
#include "frame/crmath/traced_arguments.h"

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// Two bodies timed in alternation; the counters a_ns and b_ns are the time
// per call of each, ratio_pct is 100 * b / a.
template <class A, class B>
void Alternating(const std::string &name, std::size_t calls, const std::string &a_name, A a,
                 const std::string &b_name, B b) {
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State &state) mutable {
        double ta = 0.0, tb = 0.0;
        bool a_first = true;
        for (auto _ : state) {
            Clock::time_point t0 = Clock::now();
            if (a_first)
                a();
            else
                b();
            Clock::time_point t1 = Clock::now();
            if (a_first)
                b();
            else
                a();
            Clock::time_point t2 = Clock::now();
            double first = std::chrono::duration<double>(t1 - t0).count();
            double second = std::chrono::duration<double>(t2 - t1).count();
            ta += a_first ? first : second;
            tb += a_first ? second : first;
            a_first = !a_first;
        }
        const double n = static_cast<double>(state.iterations()) * static_cast<double>(calls);
        state.counters[a_name + "_ns"] = ta / n * 1e9;
        state.counters[b_name + "_ns"] = tb / n * 1e9;
        state.counters["ratio_pct"] = 100.0 * tb / ta;
    })->UseRealTime();
}

using F1 = double (*)(double);
using F2 = double (*)(double, double);
// Read through volatile so that the compiler can neither inline a side nor
// turn glibc's calls into builtins (pow(x, 2.0) into x * x).
F1 volatile g_glibc1[] = {::exp, ::log, ::log10, ::sin, ::cos};
F1 volatile g_crmath1[] = {tintora::crmath::Exp, tintora::crmath::Log, tintora::crmath::Log10,
                           tintora::crmath::Sin, tintora::crmath::Cos};
F2 volatile g_glibc2[] = {::pow, ::atan2};
F2 volatile g_crmath2[] = {tintora::crmath::Pow, tintora::crmath::Atan2};

constexpr std::size_t kArgs = 4096;

struct Args {
    std::vector<double> a, b;
};

Args FromTrace(crmath_test::Function f) {
    const crmath_test::TracedArguments &t = crmath_test::Traced(f);
    Args out;
    for (std::size_t i = 0; i < kArgs; ++i) {
        const uint64_t *bits = t.bits + (i % t.count) * static_cast<std::size_t>(t.arity);
        double v[2] = {0.0, 0.0};
        std::memcpy(&v[0], &bits[0], sizeof(double));
        if (t.arity == 2) std::memcpy(&v[1], &bits[1], sizeof(double));
        out.a.push_back(v[0]);
        out.b.push_back(v[1]);
    }
    return out;
}

// kArgs arguments: a uniform in [lo, hi) (log-uniform when log is set), b
// fixed or uniform in [blo, bhi).
Args Range(uint32_t seed, double lo, double hi, bool log, double blo, double bhi) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Args out;
    for (std::size_t i = 0; i < kArgs; ++i) {
        double t = u(rng);
        out.a.push_back(log ? lo * std::pow(hi / lo, t) : lo + (hi - lo) * t);
        out.b.push_back(blo == bhi ? blo : blo + (bhi - blo) * u(rng));
    }
    return out;
}

void One(const std::string &name, int index, const Args &args) {
    const Args *p = new Args(args);  // lives as long as the registered benchmark
    auto body = [p](F1 volatile *table, int i) {
        F1 f = table[i];
        const double *a = p->a.data();
        return [f, a] {
            double s = 0.0;
            for (std::size_t k = 0; k < kArgs; ++k) s += f(a[k]);
            benchmark::DoNotOptimize(s);
        };
    };
    Alternating("Crmath/" + name, kArgs, "glibc", body(g_glibc1, index), "crmath",
                body(g_crmath1, index));
}

void Two(const std::string &name, int index, const Args &args) {
    const Args *p = new Args(args);
    auto body = [p](F2 volatile *table, int i) {
        F2 f = table[i];
        const double *a = p->a.data(), *b = p->b.data();
        return [f, a, b] {
            double s = 0.0;
            for (std::size_t k = 0; k < kArgs; ++k) s += f(a[k], b[k]);
            benchmark::DoNotOptimize(s);
        };
    };
    Alternating("Crmath/" + name, kArgs, "glibc", body(g_glibc2, index), "crmath",
                body(g_crmath2, index));
}

void RegisterFunctions() {
    using crmath_test::Function;
    const double third = 0x1.5555555553de1p-2;  // the exponent of the L*a*b* cube root
    Two("Pow/traced", 0, FromTrace(Function::kPow));
    {
        Args a = Range(1, -5.0, 5.0, false, 0.0, 0.0);  // pow(10, d): densities
        a.b = a.a;
        a.a.assign(kArgs, 10.0);
        Two("Pow/10^d", 0, a);
    }
    Two("Pow/x^2", 0, Range(2, -200.0, 200.0, false, 2.0, 2.0));
    Two("Pow/x^3", 0, Range(3, 0.0, 1.2, false, 3.0, 3.0));
    Two("Pow/x^7", 0, Range(4, 0.0, 150.0, false, 7.0, 7.0));
    Two("Pow/x^(1|3)", 0, Range(5, 1e-6, 1.5, true, third, third));
    One("Exp/traced", 0, FromTrace(Function::kExp));
    One("Exp/[-50,10]", 0, Range(6, -50.0, 10.0, false, 0.0, 0.0));
    One("Log/traced", 1, FromTrace(Function::kLog));
    One("Log/[1e-7,1e3]", 1, Range(7, 1e-7, 1e3, true, 0.0, 0.0));
    One("Log10/traced", 2, FromTrace(Function::kLog10));
    One("Log10/[1e-7,1e3]", 2, Range(8, 1e-7, 1e3, true, 0.0, 0.0));
    One("Sin/traced", 3, FromTrace(Function::kSin));
    One("Sin/[-7,7]", 3, Range(9, -7.0, 7.0, false, 0.0, 0.0));
    One("Cos/traced", 4, FromTrace(Function::kCos));
    One("Cos/[-7,7]", 4, Range(10, -7.0, 7.0, false, 0.0, 0.0));
    Two("Atan2/traced", 1, FromTrace(Function::kAtan2));
    Two("Atan2/[-200,200]^2", 1, Range(11, -200.0, 200.0, false, -200.0, 200.0));
}

void *CrtLibrary() {
    static void *library =
        dlopen(TINTORA_BENCH_CRT_LIBM_LIBRARY, RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
    if (library == nullptr) {
        std::fprintf(stderr, "bench: %s\n", dlerror());
        std::exit(1);
    }
    return library;
}

template <class Fn>
Fn Before(const char *name, Fn) {
    void *f = dlsym(CrtLibrary(), name);
    if (f == nullptr) {
        std::fprintf(stderr, "bench: %s not found in %s\n", name, TINTORA_BENCH_CRT_LIBM_LIBRARY);
        std::exit(1);
    }
    return reinterpret_cast<Fn>(f);
}

// The export of this build against the export of the comparison library, the
// same body calling each.
template <class Fn, class Body>
void Export(const std::string &name, Fn now, Fn before, std::size_t calls, Body body) {
    Alternating(
        "CrmathExports/" + name, calls, "before", [before, body] { body(before); }, "now",
        [now, body] { body(now); });
}

#define TINTORA_BEFORE_AND_NOW(EXPORT) &EXPORT, Before(#EXPORT, &EXPORT)

void RegisterExports() {
    const Charts &c = LoadCharts();
    const std::size_t n = c.count;

    using LabPairFn = decltype(&LabToDE2000);
    Export("LabToDE2000", TINTORA_BEFORE_AND_NOW(LabToDE2000), n * n, [&c, n](LabPairFn f) {
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                double d;
                benchmark::DoNotOptimize(f(&c.lab[i * 3], &c.lab[j * 3], 1.0, 1.0, &d));
                benchmark::DoNotOptimize(d);
            }
    });
    using LabFn = decltype(&ReflToCIELAB);
    Export("ReflToCIELAB", TINTORA_BEFORE_AND_NOW(ReflToCIELAB), n, [&c, n](LabFn f) {
        for (std::size_t i = 0; i < n; ++i) {
            double lab[3];
            benchmark::DoNotOptimize(f(c.Spectrum(i), TINTORA_D50_2, lab));
        }
    });
    using DensitiesFn = decltype(&ReflToDensities);
    for (int32_t status : {1, 4, 9}) {
        Export("ReflToDensities/status:" + std::to_string(status),
               TINTORA_BEFORE_AND_NOW(ReflToDensities), n, [&c, n, status](DensitiesFn f) {
                   for (std::size_t i = 0; i < n; ++i) {
                       double set[TINTORA_NUM_RESPONSES];
                       benchmark::DoNotOptimize(f(c.Spectrum(i), c.Paper(), status, set));
                   }
               });
    }
    using ResponseFn = decltype(&DetermineDensityResponse);
    Export("DetermineDensityResponse/status:1", TINTORA_BEFORE_AND_NOW(DetermineDensityResponse), n,
           [&c, n](ResponseFn f) {
               for (std::size_t i = 0; i < n; ++i)
                   benchmark::DoNotOptimize(f(c.Spectrum(i), 1, c.Paper()));
           });
    using EquivalentFn = decltype(&ColorAtEquivalentDensity);
    Export("ColorAtEquivalentDensity/status:1", TINTORA_BEFORE_AND_NOW(ColorAtEquivalentDensity),
           n / 2, [&c, n](EquivalentFn f) {
               for (std::size_t i = 0; i < n / 2; ++i) {
                   double e[kW];
                   benchmark::DoNotOptimize(f(c.Spectrum(i), c.Spectrum(i + n / 2), 1, e));
               }
           });
    using DotGainFn = decltype(&ReflToDotGain);
    static const std::vector<double> tints[3] = {LinearTint(c.Paper(), c.Patch(18)),
                                                 LinearTint(c.Paper(), c.Patch(17)),
                                                 LinearTint(c.Paper(), c.Patch(16))};
    Export("ReflToDotGain", TINTORA_BEFORE_AND_NOW(ReflToDotGain), 3, [&c](DotGainFn f) {
        const int patch[3] = {18, 17, 16};
        for (int k = 0; k < 3; ++k) {
            double g;
            benchmark::DoNotOptimize(
                f(c.Patch(patch[k]), tints[k].data(), c.Paper(), 1, k + 1, 1.7, 40, &g));
        }
    });
    using SpectralXFn = decltype(&CalculateSpectralXDensity);
    Export("CalculateSpectralXDensity", TINTORA_BEFORE_AND_NOW(CalculateSpectralXDensity), n,
           [&c, n](SpectralXFn f) {
               for (std::size_t i = 0; i < n; ++i) {
                   double d;
                   int32_t index;
                   benchmark::DoNotOptimize(f(c.Spectrum(i), c.Paper(), -1, &d, &index));
               }
           });
    using Din6172Fn = decltype(&ReflToDIN6172);
    Export("ReflToDIN6172", TINTORA_BEFORE_AND_NOW(ReflToDIN6172), n, [&c, n](Din6172Fn f) {
        for (std::size_t i = 0; i < n; ++i) {
            double m;
            benchmark::DoNotOptimize(f(c.Spectrum(i), c.Spectrum(i + 1), 1, 5, &m));
        }
    });

    // CIEDE2000 now and before against Little CMS, in one alternation of
    // three: now, before, Little CMS.
    static std::vector<cmsCIELab> lab;
    for (std::size_t i = 0; i < n; ++i)
        lab.push_back({c.lab[i * 3], c.lab[i * 3 + 1], c.lab[i * 3 + 2]});
    LabPairFn now = &LabToDE2000, before = Before("LabToDE2000", &LabToDE2000);
    benchmark::RegisterBenchmark("CrmathExports/LabToDE2000/lcms", [&c, n, now, before](
                                                                       benchmark::State &state) {
        double t[3] = {0.0, 0.0, 0.0};
        int turn = 0;
        for (auto _ : state) {
            for (int k = 0; k < 3; ++k) {
                int which = (turn + k) % 3;
                Clock::time_point t0 = Clock::now();
                for (std::size_t i = 0; i < n; ++i)
                    for (std::size_t j = 0; j < n; ++j) {
                        if (which == 2) {
                            benchmark::DoNotOptimize(
                                cmsCIE2000DeltaE(&lab[i], &lab[j], 1.0, 1.0, 1.0));
                        } else {
                            double d;
                            benchmark::DoNotOptimize((which == 0 ? now : before)(
                                &c.lab[i * 3], &c.lab[j * 3], 1.0, 1.0, &d));
                            benchmark::DoNotOptimize(d);
                        }
                    }
                t[which] += std::chrono::duration<double>(Clock::now() - t0).count();
            }
            turn = (turn + 1) % 3;
        }
        const double calls = static_cast<double>(state.iterations()) * static_cast<double>(n * n);
        state.counters["now_ns"] = t[0] / calls * 1e9;
        state.counters["before_ns"] = t[1] / calls * 1e9;
        state.counters["lcms_ns"] = t[2] / calls * 1e9;
        state.counters["now_lcms_pct"] = 100.0 * t[0] / t[2];
        state.counters["before_lcms_pct"] = 100.0 * t[1] / t[2];
    })->UseRealTime();
}

#undef TINTORA_BEFORE_AND_NOW

}  // namespace

void RegisterCrmathBenchmarks() {
    RegisterFunctions();
    RegisterExports();
}

}  // namespace bench
