// XYZ of spectra: the sums of weights, the corrected 16-bit weights and the
// per-wavelength contributions.
#include <gtest/gtest.h>

#include "colorimetry/illuminant_tables.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using tintora_test::Flat;
using tintora_test::Spike;
using tintora_test::WavelengthIndex;

// The exact comparisons hold only if the products are summed first and scaled at the end. Scaling
// each term by 0.00001 would add up rounding errors and could change the last bits.
TEST(ReflToXYZ, PerfectWhiteGivesTheWeightSumsNotTheWhitePoint) {
    const auto white = Flat(100.0);
    double xyz[3];
    ASSERT_EQ(ReflToXYZ(white.data(), TINTORA_D65_2, xyz), 1);
    // The sums of 100 * w are whole numbers, exact in double; the scale is
    // applied once.
    EXPECT_EQ(xyz[0], 9504900.0 * 0.00001);
    EXPECT_EQ(xyz[1], 9999900.0 * 0.00001);
    EXPECT_EQ(xyz[2], 10888200.0 * 0.00001);
    EXPECT_NEAR(xyz[0], 95.049, 1e-12);
    EXPECT_NEAR(xyz[1], 99.999, 1e-12);
    EXPECT_NEAR(xyz[2], 108.882, 1e-12);

    ASSERT_EQ(ReflToXYZ(white.data(), TINTORA_A_2, xyz), 1);
    EXPECT_NEAR(xyz[0], 109.849, 1e-12);  // the white point says 109.85
}

TEST(ReflToXYZ, BlackGivesZero) {
    const auto black = Flat(0.0);
    // Filled with 1.0 so that the zeros must really be written. Black is a success here, although
    // ReflToHunterLAB and the Yxy step fail on it.
    double xyz[3] = {1.0, 1.0, 1.0};
    ASSERT_EQ(ReflToXYZ(black.data(), TINTORA_F11_10, xyz), 1);
    EXPECT_EQ(xyz[0], 0.0);
    EXPECT_EQ(xyz[1], 0.0);
    EXPECT_EQ(xyz[2], 0.0);
}

TEST(ReflToXYZ, SpikesReadTheLargeAndTheNegativeWeights) {
    // A spike leaves one term in the sum, so X is that weight times 100 times 0.00001. For 36035
    // this gives 3603500 * 0.00001 = 36.035.
    struct Case {
        int index;
        int nm;
        double x;
    };
    const Case cases[] = {
        {14, 610, 3603500.0 * 0.00001},  // the weight beyond 16 bits, not -29501
        {15, 610, 3485200.0 * 0.00001}, {12, 610, 2707200.0 * 0.00001},
        {12, 530, -15500.0 * 0.00001},  // negative weights are used as they are
        {14, 530, -5600.0 * 0.00001},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index << " at " << c.nm << " nm");
        const auto s = Spike(WavelengthIndex(c.nm), 100.0);
        double xyz[3];
        ASSERT_EQ(ReflToXYZ(s.data(), c.index, xyz), 1);
        EXPECT_EQ(xyz[0], c.x);
    }
    const auto s610 = Spike(WavelengthIndex(610), 100.0);
    double xyz[3];
    ReflToXYZ(s610.data(), 14, xyz);
    // Repeats two of the cases as plain decimals, with a tolerance because the scaled product need
    // not equal the literal bit for bit.
    EXPECT_NEAR(xyz[0], 36.035, 1e-12);
    const auto s530 = Spike(WavelengthIndex(530), 100.0);
    ReflToXYZ(s530.data(), 12, xyz);
    EXPECT_NEAR(xyz[0], -0.155, 1e-15);
}

TEST(ReflToXYZ, EveryEntryIntegratesAWhiteToItsSums) {
    const auto white = Flat(100.0);
    for (int e = 0; e < GetNumIlluminantObservers(); ++e) {
        double xyz[3];
        ASSERT_EQ(ReflToXYZ(white.data(), e, xyz), 1);
        for (int c = 0; c < 3; ++c) {
            int64_t sum = 0;
            for (int32_t w : tintora::kTristimulusWeights[e][c]) sum += w;
            // 100 * sum is a whole number of at most about 12 million, so the cast to double is
            // exact and the scaling is the only rounding step, as in the function under test.
            EXPECT_EQ(xyz[c], static_cast<double>(100 * sum) * 0.00001) << "entry " << e;
        }
    }
}

// Measured values above 100 or below 0 go through linearly: 250 % gives Y = 249.9975 and -50 %
// gives -49.9995. Later conversions must therefore cope with a negative XYZ.
TEST(ReflToXYZ, ReflectancesAreNeitherClippedNorTested) {
    const auto over = Flat(250.0);
    const auto under = Flat(-50.0);
    double a[3];
    double b[3];
    ASSERT_EQ(ReflToXYZ(over.data(), TINTORA_D65_2, a), 1);
    ASSERT_EQ(ReflToXYZ(under.data(), TINTORA_D65_2, b), 1);
    EXPECT_NEAR(a[1], 2.5 * 99.999, 1e-11);
    EXPECT_NEAR(b[1], -0.5 * 99.999, 1e-11);
}

// Valid indices are 0 to 17, and the tests loop up to this count to index the tables.
TEST(GetNumIlluminantObservers, IsEighteen) { EXPECT_EQ(GetNumIlluminantObservers(), 18); }

TEST(ReflToXYZs, ContributionsAreTheScaledTermsOfTheSums) {
    tintora_test::Spectrum s;
    // A curve that differs from one wavelength to the next, so a contribution stored at the wrong
    // index changes the exact check at 610 nm.
    for (int i = 0; i < 31; ++i) s[i] = 3.7 + 2.9 * i - 0.05 * i * i;
    double x[31], y[31], z[31];
    ASSERT_EQ(ReflToXYZs(s.data(), TINTORA_NB_2, x, y, z), 1);
    double xyz[3];
    ASSERT_EQ(ReflToXYZ(s.data(), TINTORA_NB_2, xyz), 1);
    double sx = 0, sy = 0, sz = 0;
    for (int i = 0; i < 31; ++i) {
        sx += x[i];
        sy += y[i];
        sz += z[i];
    }
    // A tolerance is needed here: each contribution is scaled and rounded on its own, while
    // ReflToXYZ scales the finished sum once.
    EXPECT_NEAR(sx, xyz[0], 1e-11);
    EXPECT_NEAR(sy, xyz[1], 1e-11);
    EXPECT_NEAR(sz, xyz[2], 1e-11);
    const int at610 = WavelengthIndex(610);
    // Weight times reflectance first, then the scale. The exact comparison fixes this grouping.
    EXPECT_EQ(x[at610], (36035.0 * s[at610]) * 0.00001);

    // The smallest weight, entry 15 Z at 420 nm, gives a negative contribution.
    const auto spike = Spike(WavelengthIndex(420), 100.0);
    ASSERT_EQ(ReflToXYZs(spike.data(), TINTORA_NB_10, x, y, z), 1);
    EXPECT_EQ(z[WavelengthIndex(420)], (-238.0 * 100.0) * 0.00001);
    // The arrays still hold the previous call's values, so this zero shows that terms with no
    // reflectance are written and not skipped.
    EXPECT_EQ(z[WavelengthIndex(430)], 0.0);
}

}  // namespace
