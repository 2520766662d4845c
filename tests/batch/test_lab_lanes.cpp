// The L*a*b* lanes at their fallbacks: ratios where the first stage of log or
// exp cannot decide the rounding (found with the scalar code's own tests),
// ratios on both sides of the cube-root threshold, and special values, mixed
// into blocks so that each case lands in every lane position and beside
// ordinary lanes. Every result must be the export's, bit for bit, on every
// instruction set.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "colorimetry/cie_constants.h"
#include "colorimetry/illuminant_tables.h"
#include "frame/crmath/exp_log_tables.h"
#include "frame/rounding.h"
#include "support/test_support.h"
#include "tintora.h"
#include "tintora_batch.h"

namespace {

namespace detail = tintora::crmath::detail;

// The first stage of crmath::Log decides log(t) (t positive normal); *log is
// then crmath::Log(t).
bool LogFastDecides(double t, double *log) {
    const detail::LogFastResult l = detail::LogFast(t, 0);
    *log = l.hi + (l.lo + l.error);
    return *log == l.hi + (l.lo - l.error);
}

// The first stage of crmath::Exp decides exp(y) (|y| <= 708).
bool ExpFastDecides(double y) {
    int kd;
    double rounded;
    const tintora::crmath::DoubleDouble f = detail::ExpFast(y, &kd);
    return detail::RoundsUnambiguouslyPositive(f.hi, f.lo, detail::kExpFastRelativeError, &rounded);
}

// An X, Y or Z whose ratio to the white component w is exactly t, if the
// division reaches t from t * w or a neighbour of it.
bool ComponentWithRatio(double t, double w, double *v) {
    const double c = t * w;
    for (double candidate : {c, std::nextafter(c, 0.0), std::nextafter(c, HUGE_VAL)}) {
        if (candidate / w == t) {
            *v = candidate;
            return true;
        }
    }
    return false;
}

struct Ratios {
    std::vector<double> log_open, exp_open, threshold, special;
};

// Ratios above the threshold whose cube root the first stages leave open,
// searched on log-uniform ratios from the threshold to 10^4 (and near 1,
// where log's bound is tightest); the values on both sides of the threshold;
// and the special ratios.
Ratios FindRatios() {
    Ratios r;
    std::mt19937_64 rng(2027);
    std::uniform_real_distribution<double> exponent(std::log(tintora::kCieThreshold),
                                                    std::log(1e4));
    std::uniform_real_distribution<double> near_one(-1e-3, 1e-3);
    for (int n = 0; n < 4000000 && (r.log_open.size() < 16 || r.exp_open.size() < 64); ++n) {
        const double t = n % 2 ? std::exp(exponent(rng)) : 1.0 + near_one(rng);
        if (!(t > tintora::kCieThreshold)) continue;
        double log;
        if (!LogFastDecides(t, &log)) {
            if (r.log_open.size() < 16) r.log_open.push_back(t);
        } else if (!ExpFastDecides(tintora::kCubeRootExponent * log)) {
            if (r.exp_open.size() < 64) r.exp_open.push_back(t);
        }
    }
    double t = tintora::kCieThreshold;
    for (int k = 0; k < 3; ++k) t = std::nextafter(t, 0.0);
    for (int k = 0; k < 7; ++k, t = std::nextafter(t, 1.0)) r.threshold.push_back(t);
    const double inf = std::numeric_limits<double>::infinity();
    r.special = {0.0,
                 -0.0,
                 -0.5,
                 -inf,
                 inf,
                 std::numeric_limits<double>::quiet_NaN(),
                 std::numeric_limits<double>::denorm_min(),
                 std::numeric_limits<double>::min(),
                 1e300,
                 std::numeric_limits<double>::max()};
    return r;
}

const Ratios &TheRatios() {
    static const Ratios r = FindRatios();
    return r;
}

class LabLanesTest : public ::testing::TestWithParam<int32_t> {
  protected:
    void SetUp() override { ASSERT_NE(TintoraBatchSetIsa(GetParam()), 0); }
    void TearDown() override { TintoraBatchSetIsa(TINTORA_BATCH_ISA_AUTO); }
};

TEST_P(LabLanesTest, FallbacksGiveTheExportsBits) {
    const Ratios &r = TheRatios();
    // Both kinds of open cases exist among real arguments: without them the
    // test would not reach the fallbacks.
    ASSERT_GE(r.log_open.size(), 4u);
    ASSERT_GE(r.exp_open.size(), 64u);

    std::vector<double> cases;
    for (const std::vector<double> *v : {&r.log_open, &r.exp_open, &r.threshold, &r.special}) {
        cases.insert(cases.end(), v->begin(), v->end());
    }
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> ordinary(0.02, 1.2);
    std::uniform_int_distribution<std::size_t> pick(0, cases.size() - 1);
    std::uniform_int_distribution<int> kind(0, 3);
    for (int32_t index : {0, 6, 14}) {
        double white[3];
        for (int c = 0; c < 3; ++c) white[c] = tintora::kWhitePoints[index][c];
        // Each case once in each component and lane position (blocks of
        // four from offsets 0 to 3), then random mixtures; ordinary ratios
        // fill the other components.
        std::vector<double> xyz;
        auto push = [&](const double ratio[3]) {
            for (int c = 0; c < 3; ++c) {
                double v;
                if (std::isnan(ratio[c]) || std::isinf(ratio[c]) || ratio[c] == 0.0) {
                    v = ratio[c];  // the ratio of these is the value itself
                } else if (!ComponentWithRatio(ratio[c], white[c], &v)) {
                    v = ratio[c] * white[c];
                }
                xyz.push_back(v);
            }
        };
        for (double t : cases) {
            for (int c = 0; c < 3; ++c) {
                for (int lane = 0; lane < 4; ++lane) {
                    double ratio[3] = {ordinary(rng), ordinary(rng), ordinary(rng)};
                    ratio[c] = t;
                    push(ratio);
                    for (int k = 0; k < lane; ++k) {
                        const double plain[3] = {ordinary(rng), ordinary(rng), ordinary(rng)};
                        push(plain);
                    }
                }
            }
        }
        for (int n = 0; n < 4001; ++n) {
            double ratio[3];
            for (double &v : ratio) v = kind(rng) == 0 ? cases[pick(rng)] : ordinary(rng);
            push(ratio);
        }
        const std::size_t count = xyz.size() / 3;
        std::vector<double> expected(count * 3), expected_lch(count * 3);
        for (std::size_t n = 0; n < count; ++n) {
            ASSERT_EQ(XYZToCIELab(&xyz[n * 3], index, &expected[n * 3]), 1);
            ASSERT_EQ(XYZToCIELCH(&xyz[n * 3], index, &expected_lch[n * 3]), 1);
        }
        for (int32_t threads : {1, 3, 0}) {
            std::vector<double> lab(count * 3), lch(count * 3);
            std::vector<int32_t> results(count, -1);
            ASSERT_EQ(TintoraBatchXYZToCIELab(xyz.data(), count, index, lab.data(), results.data(),
                                              threads),
                      1);
            ASSERT_EQ(
                TintoraBatchXYZToCIELCH(xyz.data(), count, index, lch.data(), nullptr, threads), 1);
            for (std::size_t n = 0; n < count; ++n) {
                ASSERT_TRUE(tintora_test::SameBits(&lab[n * 3], &expected[n * 3], 3))
                    << "index " << index << ", threads " << threads << ", item " << n << ": X "
                    << xyz[n * 3] << " Y " << xyz[n * 3 + 1] << " Z " << xyz[n * 3 + 2];
                ASSERT_TRUE(tintora_test::SameBits(&lch[n * 3], &expected_lch[n * 3], 3))
                    << "L*C*h, index " << index << ", item " << n;
                ASSERT_EQ(results[n], 1);
            }
        }
    }
}

// The spectra form takes the same lanes: spectra scaled so that Y crosses
// the threshold and flat spectra at the special values.
TEST_P(LabLanesTest, SpectraNearTheThresholdGiveTheExportsBits) {
    constexpr int kW = TINTORA_NUM_WAVELENGTHS;
    std::vector<double> spectra;
    // A flat spectrum of level p has Y near p: levels around 0.8856 % step
    // across the threshold, one ulp of the level at a time.
    double p = tintora::kCieThreshold * 100.0;
    for (int k = 0; k < 64; ++k) p = std::nextafter(p, 0.0);
    for (int k = 0; k < 129; ++k, p = std::nextafter(p, 1.0)) spectra.insert(spectra.end(), kW, p);
    const double inf = std::numeric_limits<double>::infinity();
    for (double s :
         {0.0, -1.0, inf, -inf, std::numeric_limits<double>::quiet_NaN(), 5e-324, 1e308}) {
        spectra.insert(spectra.end(), kW, s);
    }
    const std::size_t count = spectra.size() / kW;
    for (int32_t index : {6, 14}) {
        std::vector<double> lab(count * 3), expected(count * 3);
        for (std::size_t n = 0; n < count; ++n) {
            ASSERT_EQ(ReflToCIELAB(&spectra[n * kW], index, &expected[n * 3]), 1);
        }
        ASSERT_EQ(TintoraBatchReflToCIELAB(spectra.data(), count, index, lab.data(), 1), 1);
        for (std::size_t n = 0; n < count; ++n) {
            ASSERT_TRUE(tintora_test::SameBits(&lab[n * 3], &expected[n * 3], 3))
                << "index " << index << ", item " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, LabLanesTest,
                         ::testing::Values(TINTORA_BATCH_ISA_SCALAR, TINTORA_BATCH_ISA_SSE2,
                                           TINTORA_BATCH_ISA_AVX2));

}  // namespace
