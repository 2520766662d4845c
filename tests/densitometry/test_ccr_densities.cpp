// CCR densities of statuses 8 and 9: ratio-dependent corrections of the
// colour reflectances, faded out for light samples.
#include <gtest/gtest.h>

#include <cmath>

#include "densitometry/density_test_util.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using tintora_test::Flat;
using tintora_test::Spectrum;
using tintora_test::WavelengthIndex;

constexpr double kThreshold = 0.7943282127380371;

// The colour reflectances of a sample as fractions, as the CCR status sees them.
void Fractions(const Spectrum &s, int32_t status, double r[4]) {
    r[0] = 0.0;
    for (int32_t k = 1; k <= 3; ++k) {
        ASSERT_EQ(ReflToReflDensity(s.data(), status, k, &r[k]), 1);
        r[k] *= 0.01;
    }
}

TEST(CalculateCCRDensities, LightFlatSpectrumIsUncorrected) {
    // 90 %: every channel lies above the fade threshold, so F = 1.
    const Spectrum s = Flat(90.0);
    for (int32_t status : {8, 9}) {
        double r[4];
        Fractions(s, status, r);
        for (int k = 1; k <= 3; ++k) EXPECT_NEAR(r[k], 0.9, 2e-5);
        double set[9];
        for (double &x : set) x = -9.0;
        ASSERT_EQ(CalculateCCRDensities(s.data(), nullptr, status, set), 1);
        const double v = status == 8 ? 0.75 * r[2] + 0.25 * r[1]
                                     : 0.7630000114440918 * r[2] + 0.2370000034570694 * r[1];
        EXPECT_EQ(set[0], -std::log10(v)) << status;
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(set[k], -std::log10(r[k])) << status << "/" << k;
        for (int k = 4; k < 9; ++k) EXPECT_EQ(set[k], 0.0);
    }
}

TEST(CalculateCCRDensities, HalfFlatSpectrumFactors) {
    const Spectrum s = Flat(50.0);
    double r[4];
    Fractions(s, 9, r);
    double set[9] = {};
    ASSERT_EQ(CalculateCCRDensities(s.data(), nullptr, 9, set), 1);

    const double m = std::fmin(r[1], std::fmin(r[2], r[3]));
    const double t = 1.0 - (kThreshold - m) * 1.2589254466400173;
    const double p = std::pow(t, 8.0);
    EXPECT_NEAR(t, 0.6295, 5e-5);
    EXPECT_NEAR(p, 0.02465, 5e-6);

    struct Expect {
        double factor, k;
    };
    const Expect expected[4] = {{0, 0}, {0.9379, 0.9363}, {0.9526, 0.9514}, {0.9468, 0.9454}};
    double f[4] = {};
    for (int k = 1; k <= 3; ++k) {
        f[k] = std::pow(10.0, -set[k]) / r[k];
        EXPECT_NEAR(f[k], expected[k].factor, 5e-5) << k;
        EXPECT_NEAR((f[k] - p) / (1.0 - p), expected[k].k, 5e-5) << k;
    }
    // Status 9 mixes its visual density from the corrected channels.
    EXPECT_NEAR(
        set[0],
        -std::log10(0.7630000114440918 * (r[2] * f[2]) + 0.2370000034570694 * (r[1] * f[1])),
        1e-12);
}

TEST(CalculateCCRDensities, StatusEightKeepsTheUncorrectedVisualMix) {
    // A cyan: dark in the red, so the red and green factors depart from 1.
    Spectrum s = Flat(80.0);
    for (int nm = 490; nm <= 570; nm += 10) s[WavelengthIndex(nm)] = 50.0;
    for (int nm = 580; nm <= 700; nm += 10) s[WavelengthIndex(nm)] = 5.0;
    double r[4];
    Fractions(s, 8, r);
    double set[9] = {};
    ASSERT_EQ(CalculateCCRDensities(s.data(), nullptr, 8, set), 1);
    EXPECT_EQ(set[0], -std::log10(0.75 * r[2] + 0.25 * r[1]));
    // ...while the colour channels are corrected.
    for (int k = 1; k <= 2; ++k) EXPECT_GT(std::fabs(set[k] + std::log10(r[k])), 5e-3) << k;
}

TEST(CalculateCCRDensities, FadeIsContinuousAtTheThreshold) {
    // Just below the threshold the factors are within a hair of 1.
    for (int32_t status : {8, 9}) {
        const Spectrum s = Flat(79.4);
        double r[4];
        Fractions(s, status, r);
        double set[9] = {};
        ASSERT_EQ(CalculateCCRDensities(s.data(), nullptr, status, set), 1);
        for (int k = 1; k <= 3; ++k) {
            ASSERT_LT(r[k], kThreshold);
            EXPECT_NEAR(std::pow(10.0, -set[k]) / r[k], 1.0, 1e-3) << status << "/" << k;
        }
    }
}

TEST(CalculateCCRDensities, ReferenceIsProcessedOnItsOwn) {
    Spectrum ink = Flat(85.0);
    for (int nm = 580; nm <= 700; nm += 10) ink[WavelengthIndex(nm)] = 6.0;
    const Spectrum paper = Flat(88.0);
    for (int32_t status : {8, 9}) {
        double net[9], sample[9], ref[9];
        ASSERT_EQ(CalculateCCRDensities(ink.data(), paper.data(), status, net), 1);
        ASSERT_EQ(CalculateCCRDensities(ink.data(), nullptr, status, sample), 1);
        ASSERT_EQ(CalculateCCRDensities(paper.data(), nullptr, status, ref), 1);
        for (int k = 0; k <= 3; ++k) EXPECT_EQ(net[k], sample[k] - ref[k]) << status << "/" << k;
        // Against itself, every entry is 0.
        ASSERT_EQ(CalculateCCRDensities(ink.data(), ink.data(), status, net), 1);
        for (int k = 0; k < 9; ++k) EXPECT_EQ(net[k], 0.0) << status << "/" << k;
    }
}

TEST(CalculateCCRDensities, NegativeCorrectionGivesNaN) {
    // No green reflected, some red: r1 / r2 is some 6000, so status 9's K1
    // and K2 turn negative and the red and green densities are not numbers.
    // Not a failure.
    Spectrum s = Flat(0.0);
    for (int nm = 650; nm <= 700; nm += 10) s[WavelengthIndex(nm)] = 100.0;
    double set[9] = {};
    ASSERT_EQ(CalculateCCRDensities(s.data(), nullptr, 9, set), 1);
    EXPECT_TRUE(std::isnan(set[1]));
    EXPECT_TRUE(std::isnan(set[2]));
    EXPECT_TRUE(std::isfinite(set[3]));
}

TEST(CalculateCCRDensities, RefusalsLeaveTheSet) {
    const Spectrum s = Flat(50.0);
    struct Case {
        const char *why;
        const double *sample;
        int32_t status;
    };
    const Case cases[] = {
        {"status 7: rows read, then refused", s.data(), 7},
        {"status 0", s.data(), 0},
        {"status 4", s.data(), 4},
        {"status 10", s.data(), 10},
        {"status -1", s.data(), -1},
        {"null sample", nullptr, 9},
    };
    for (const Case &c : cases) {
        double set[9];
        for (double &x : set) x = -9.0;
        EXPECT_EQ(CalculateCCRDensities(c.sample, nullptr, c.status, set), 0) << c.why;
        for (double x : set) EXPECT_EQ(x, -9.0) << c.why;
    }
    EXPECT_EQ(CalculateCCRDensities(s.data(), nullptr, 9, nullptr), 0);
}

}  // namespace
