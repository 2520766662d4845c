// The batch entry points called from inside the floating-point environments
// of real hosts (unmasked exceptions, other rounding modes, FTZ/DAZ) on one
// and on several threads: the same bits as in the default environment, no
// SIGFPE, and the caller's environment, flags included, as it was.
//
// One row per entry point; a new entry point is one more row.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "reliability/fp_environments.h"
#include "support/test_support.h"
#include "tintora.h"
#include "tintora_batch.h"

namespace {

constexpr int kW = TINTORA_NUM_WAVELENGTHS;
// Enough spectra that four threads each get chunks of their own.
constexpr std::size_t kCount = 4096;

struct Entry {
    const char *name;
    std::size_t outputsPerSpectrum;  // doubles
    // Runs the entry point on count spectra into out (and, for the density
    // sets, the per-spectrum results into results).
    std::function<int32_t(const double *spectra, std::size_t count, double *out, int32_t *results,
                          int32_t threads)>
        call;
};

const double kStandardLab[3] = {52.0, 41.0, -18.0};
const double kPaper[kW] = {88, 89, 89, 90, 90, 90, 91, 91, 91, 91, 91, 90, 90, 90, 90, 90,
                           90, 89, 89, 89, 89, 89, 88, 88, 88, 88, 88, 88, 88, 88, 88};

const std::vector<Entry> &Entries() {
    static const std::vector<Entry> entries = {
        {"TintoraBatchReflToXYZ", 3,
         [](const double *s, std::size_t n, double *out, int32_t *, int32_t t) {
             return TintoraBatchReflToXYZ(s, n, TINTORA_D65_10, out, t);
         }},
        {"TintoraBatchReflToCIELAB", 3,
         [](const double *s, std::size_t n, double *out, int32_t *, int32_t t) {
             return TintoraBatchReflToCIELAB(s, n, TINTORA_D50_2, out, t);
         }},
        {"TintoraBatchReflToCIELCH", 3,
         [](const double *s, std::size_t n, double *out, int32_t *, int32_t t) {
             return TintoraBatchReflToCIELCH(s, n, TINTORA_D50_2, out, t);
         }},
        {"TintoraBatchReflToDensities", TINTORA_NUM_RESPONSES,
         [](const double *s, std::size_t n, double *out, int32_t *results, int32_t t) {
             return TintoraBatchReflToDensities(s, n, kPaper, 1, out, results, t);
         }},
        {"TintoraBatchDeltaE", 4,
         [](const double *s, std::size_t n, double *out, int32_t *, int32_t t) {
             return TintoraBatchDeltaE(
                 s, n, TINTORA_D50_2, kStandardLab,
                 TINTORA_BATCH_DE76 | TINTORA_BATCH_DE94 | TINTORA_BATCH_CMC | TINTORA_BATCH_DE2000,
                 1.0, 1.0, 2.0, 1.0, out, t);
         }},
    };
    return entries;
}

// Smooth and random spectra with the values that reach the guarded corners
// of the formulas: zeros, negatives, subnormals, huge values, NaN.
std::vector<double> Spectra() {
    std::mt19937 rng(20261224);
    std::uniform_real_distribution<double> refl(0.0, 105.0);
    std::uniform_int_distribution<int> pick(0, 199);
    const double specials[] = {0.0,    -0.0,  -2.5,
                               1e-310, 1e300, std::numeric_limits<double>::quiet_NaN()};
    std::vector<double> s(kCount * kW);
    for (std::size_t n = 0; n < kCount; ++n) {
        const double flat = n % 97 == 0 ? specials[(n / 97) % 6] : -1.0;
        for (int i = 0; i < kW; ++i) {
            const int p = pick(rng);
            double v = p < 2 ? specials[static_cast<std::size_t>(pick(rng)) % 6] : refl(rng);
            s[n * kW + static_cast<std::size_t>(i)] = flat != -1.0 ? flat : v;
        }
    }
    return s;
}

struct BatchRun {
    bool trapped = false;
    int32_t result = -1;
    std::vector<double> out;
    std::vector<int32_t> results;
    fpenv::State before, after;
};

BatchRun Call(const Entry &e, const std::vector<double> &spectra, int32_t threads,
              const fpenv::Environment *env, bool presetFlags) {
    BatchRun r;
    r.out.assign(kCount * e.outputsPerSpectrum, -7.0);
    r.results.assign(kCount, -7);
    r.trapped = !fpenv::SigfpeGuard::Guarded([&] {
        if (env) fpenv::Apply(*env, presetFlags);
        r.before = fpenv::Read();
        r.result = e.call(spectra.data(), kCount, r.out.data(), r.results.data(), threads);
        r.after = fpenv::Read();
        fpenv::Default();
    });
    return r;
}

bool SameBits(const std::vector<double> &a, const std::vector<double> &b) {
    return a.size() == b.size() && tintora_test::SameBits(a.data(), b.data(), a.size());
}

TEST(BatchFpEnvironment, EveryEntryPointGivesTheDefaultBitsOnOneAndSeveralThreads) {
    fpenv::SigfpeGuard guard;
    const std::vector<double> spectra = Spectra();
    for (const Entry &e : Entries()) {
        const BatchRun reference = Call(e, spectra, 1, nullptr, false);
        ASSERT_FALSE(reference.trapped) << e.name;
        ASSERT_EQ(reference.result, 1) << e.name;
        for (int32_t threads : {1, 4}) {
            int flip = 0;
            for (const fpenv::Environment &env : fpenv::HostileEnvironments()) {
                const bool preset = (flip++ % 2) == 1;
                const std::string where = std::string(e.name) + " on " + std::to_string(threads) +
                                          " threads under " + env.name;
                const BatchRun r = Call(e, spectra, threads, &env, preset);
                ASSERT_FALSE(r.trapped) << where << ": SIGFPE";
                EXPECT_EQ(r.result, 1) << where;
                EXPECT_TRUE(SameBits(r.out, reference.out)) << where;
                EXPECT_EQ(r.results, reference.results) << where;
                const bool isDefault =
                    env.unmasked == 0 && env.rounding == FE_TONEAREST && env.mxcsrBits == 0;
                if (isDefault) {
                    EXPECT_TRUE(fpenv::SameControls(r.before, r.after)) << where;
                } else {
                    EXPECT_EQ(r.before, r.after)
                        << where << ": " << r.before.Describe() << " -> " << r.after.Describe();
                }
            }
        }
    }
}

}  // namespace
