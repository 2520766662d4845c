// XYZ to L*a*b*, L*C*h, L*u*v*, xyz and Yxy, and the spectrum wrappers.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "colorimetry/illuminant_tables.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using tintora_test::Flat;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// A white point divided by itself gives ratios of exactly 1. The logarithm of 1 is 0, so a cube
// root taken as exp(0.3333333333 * log(r)) is still exactly 1 despite the shortened exponent, and
// 1 * 116 - 16 is 100. That is why these checks need no tolerance.
TEST(XYZToCIELab, TheWhitePointIsExactlyL100) {
    // The same index picks the table row and the illuminant argument, so the order of kWhitePoints
    // has to match the numbering of the illuminant constants.
    for (int e = 0; e < 18; ++e) {
        SCOPED_TRACE(e);
        double lab[3];
        ASSERT_EQ(XYZToCIELab(tintora::kWhitePoints[e], e, lab), 1);
        EXPECT_EQ(lab[0], 100.0);
        EXPECT_EQ(lab[1], 0.0);
        EXPECT_EQ(lab[2], 0.0);
        double luv[3];
        ASSERT_EQ(XYZToCIELUV(tintora::kWhitePoints[e], e, luv), 1);
        EXPECT_EQ(luv[0], 100.0);
        EXPECT_EQ(luv[1], 0.0);
        EXPECT_EQ(luv[2], 0.0);
    }
}

TEST(XYZToCIELab, LinearSegmentUsesTheNineDigitOffset) {
    // Y/Yn = 0.005 is below the threshold: L* = 903.292 * yr, and with X and Z
    // on the same ratio a* and b* vanish.
    const double xyz[3] = {95.047 * 0.005, 0.5, 108.883 * 0.005};
    double lab[3];
    ASSERT_EQ(XYZToCIELab(xyz, TINTORA_D65_2, lab), 1);
    EXPECT_EQ(lab[0], 0.005 * 903.292);
    // 95.047 * 0.005 need not divide back to exactly 0.005, so a* and b* get a tolerance while L*,
    // from 0.5 / 100, is compared exactly.
    EXPECT_NEAR(lab[1], 0.0, 1e-12);
    EXPECT_NEAR(lab[2], 0.0, 1e-12);
    // The threshold itself takes the linear segment; a zero X gives
    // fx = 0.137931034, not 16/116.
    // (0.008856 * 100 divides back to exactly 0.008856; 0.8856 does not.)
    const double edge[3] = {0.0, 0.008856 * 100.0, 0.0};
    ASSERT_EQ(XYZToCIELab(edge, TINTORA_D65_2, lab), 1);
    // fy is about 0.206892706, which makes a* about -34.48 and b* about 13.79. At the threshold
    // the cube root gives nearly the same values, so only exact comparison shows which segment was
    // taken.
    const double fy = 0.008856 * 7.787 + 0.137931034;
    EXPECT_EQ(lab[0], 0.008856 * 903.292);
    EXPECT_EQ(lab[1], (0.137931034 - fy) * 500.0);
    EXPECT_EQ(lab[2], (fy - 0.137931034) * 200.0);
}

TEST(XYZToCIELab, MidGreyUnderD65) {
    // Each component is 0.184187 of its white value. The exact ratio for L* = 50 is (66 / 116)^3,
    // about 0.1841865, and this rounding alone moves L* by about 6e-5, just inside the tolerance.
    const double xyz[3] = {17.506421789, 18.4187, 20.054833121};
    double lab[3];
    ASSERT_EQ(XYZToCIELab(xyz, TINTORA_D65_2, lab), 1);
    EXPECT_NEAR(lab[0], 50.0, 1e-4);
    EXPECT_NEAR(lab[1], 0.0, 1e-4);
    EXPECT_NEAR(lab[2], 0.0, 1e-4);
}

struct LchCase {
    double a;
    double b;
    double chroma;
    double hue;
    // Applies to chroma and hue alike. Zero asks for an exact hue and leaves chroma 1e-14.
    double tolerance;
};

TEST(CIELabToCIELCH, RoundsAAndBToHundredthsBeforeChromaAndHue) {
    // An a* that rounds to 0 is replaced by +0.000001, whatever its sign was. For a* = 0.004 and
    // b* = 5 the hue is therefore 90 degrees less atan(0.000001 / 5), or 89.99998854, and the
    // mirrored b* = -5 gives 270.00001146.
    const LchCase cases[] = {
        {0.0, 0.0, 0.000001, 0.0, 1e-18},
        {0.004, 5.0, 5.0000000000001, 89.99998854, 5e-9},
        {0.004, -5.0, 5.0000000000001, 270.00001146, 5e-9},
        {-10.006, 0.0, 10.01, 180.0, 1e-12},
        {-10.004, 0.0, 10.0, 180.0, 1e-12},
        {10.0, -0.001, 10.0, 0.0, 0.0},         // b' rounds to +0, not -0: hue 0
        {-0.001, 7.0, 7.0, 89.99999181, 5e-9},  // a' rounds to 0, replaced
        {3.0, 4.0, 5.0, 53.13010235, 5e-9},
        {-3.0, -4.0, 5.0, 233.13010235, 5e-9},
    };
    for (const LchCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "a* " << c.a << " b* " << c.b);
        const double lab[3] = {50.0, c.a, c.b};
        double lch[3];
        ASSERT_EQ(CIELabToCIELCH(lab, lch), 1);
        EXPECT_EQ(lch[0], 50.0);
        EXPECT_NEAR(lch[1], c.chroma, c.tolerance > 0 ? c.tolerance : 1e-14);
        EXPECT_NEAR(lch[2], c.hue, c.tolerance > 0 ? c.tolerance : 0.0);
        // Hue is kept in the half-open range from 0 to 360, so a full turn has to come out as 0.
        EXPECT_GE(lch[2], 0.0);
        EXPECT_LT(lch[2], 360.0);
    }
}

// Without the rounding, b* = -0.001 at a* = 10 would give a hue near 359.994. The sign bit is
// checked separately because -0.0 compares equal to 0.0.
TEST(CIELabToCIELCH, SmallNegativeBKeepsHueZero) {
    const double lab[3] = {50.0, 10.0, -0.001};
    double lch[3];
    ASSERT_EQ(CIELabToCIELCH(lab, lch), 1);
    EXPECT_EQ(lch[2], 0.0);
    EXPECT_FALSE(std::signbit(lch[2]));
    // Opposite side: a hue of exactly 180, not -180 + 360 by a detour.
    const double opposite[3] = {50.0, -10.0, -0.001};
    ASSERT_EQ(CIELabToCIELCH(opposite, lch), 1);
    EXPECT_NEAR(lch[2], 180.0, 1e-12);
}

TEST(CIELabToCIELCH, LightnessIsCopiedUnrounded) {
    const double lab[3] = {37.123456789, 1.234, 5.678};
    double lch[3];
    ASSERT_EQ(CIELabToCIELCH(lab, lch), 1);
    EXPECT_EQ(lch[0], 37.123456789);
    // 5.678 and 1.234 round to 568 and 123 hundredths. The expected value multiplies by 0.01 as
    // well, since 568 * 0.01 and the literal 5.68 may differ in the last bit.
    EXPECT_EQ(lch[1], std::sqrt((568.0 * 0.01) * (568.0 * 0.01) + (123.0 * 0.01) * (123.0 * 0.01)));
}

TEST(CIELabToCIELCH, ValuesBeyondThe32BitRangeStayDefined) {
    // In hundredths these are 3e9 and -4e9, past the 32-bit limit of 2147483647, so rounding
    // through a 32-bit integer would break them. The 3-4-5 ratio makes the chroma exactly 5e7.
    const double lab[3] = {50.0, 3e7, -4e7};
    double lch[3];
    ASSERT_EQ(CIELabToCIELCH(lab, lch), 1);
    EXPECT_EQ(lch[1], 5e7);
    EXPECT_NEAR(lch[2], 360.0 - 53.13010235, 5e-8);
    // A NaN a* reaches both chroma and hue, yet the call still returns 1, so the return value does
    // not tell a caller that the result is usable.
    const double nan[3] = {50.0, kNaN, 1.0};
    ASSERT_EQ(CIELabToCIELCH(nan, lch), 1);
    EXPECT_TRUE(std::isnan(lch[1]));
    EXPECT_TRUE(std::isnan(lch[2]));
}

TEST(XYZToCIELCH, ChainsLabAndLch) {
    const double xyz[3] = {41.2, 21.3, 1.9};
    double lab[3];
    double viaLab[3];
    double lch[3];
    ASSERT_EQ(XYZToCIELab(xyz, TINTORA_D50_10, lab), 1);
    ASSERT_EQ(CIELabToCIELCH(lab, viaLab), 1);
    ASSERT_EQ(XYZToCIELCH(xyz, TINTORA_D50_10, lch), 1);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(lch[k], viaLab[k]);
    EXPECT_GT(lch[1], 50.0);  // a saturated red-orange
}

// The u'v' denominator X + 15Y + 3Z is 0 here, and 0 / 0 is NaN, which multiplying by L* = 0 does
// not remove. L* itself comes from the linear segment and stays 0.
TEST(XYZToCIELUV, BlackGivesNaNChromaticityWithSuccess) {
    const double xyz[3] = {0.0, 0.0, 0.0};
    double luv[3];
    ASSERT_EQ(XYZToCIELUV(xyz, TINTORA_D65_2, luv), 1);
    EXPECT_EQ(luv[0], 0.0);
    EXPECT_TRUE(std::isnan(luv[1]));
    EXPECT_TRUE(std::isnan(luv[2]));
}

TEST(XYZToCIELUV, ChromaticSample) {
    // u' v' of (41.24, 21.26, 1.93) against D65 2 deg: u* and v* from the
    // standard formulas with 903.292 and the ten-digit cube root.
    const double xyz[3] = {41.24, 21.26, 1.93};
    double luv[3];
    ASSERT_EQ(XYZToCIELUV(xyz, TINTORA_D65_2, luv), 1);
    const double d = (1.93 * 3.0 + 21.26 * 15.0) + 41.24;
    const double dn = (108.883 * 3.0 + 100.0 * 15.0) + 95.047;
    const double l = std::exp(0.3333333333 * std::log(0.2126)) * 116.0 - 16.0;
    EXPECT_NEAR(luv[0], l, 1e-12);
    EXPECT_NEAR(luv[1], (41.24 * 4.0 / d - 95.047 * 4.0 / dn) * l * 13.0, 1e-10);
    EXPECT_NEAR(luv[2], (21.26 * 9.0 / d - 100.0 * 9.0 / dn) * l * 13.0, 1e-10);
    // These literals do not depend on the formulas repeated above, so a mistake shared by the test
    // and the library would still show.
    EXPECT_NEAR(luv[0], 53.2329, 1e-4);
    EXPECT_NEAR(luv[1], 175.0530, 1e-4);
    EXPECT_NEAR(luv[2], 37.7505, 1e-4);
}

TEST(XYZToxyz, ChromaticitiesSumToOne) {
    const double xyz[3] = {20.0, 30.0, 50.0};
    double x, y, z;
    ASSERT_EQ(XYZToxyz(xyz, &x, &y, &z), 1);
    EXPECT_EQ(x, 0.2);
    EXPECT_EQ(y, 0.3);
    EXPECT_EQ(z, 0.5);
}

// The second triple has nonzero components that add up to 0, so testing each component for zero
// would not be enough. The outputs start at 7.0 to prove that the zeros are written on failure,
// and a NaN input must not leak into them.
TEST(XYZToxyzAndXYZToCIEYxy, ZeroOrNaNSumWritesZerosAndFails) {
    const double zero[3] = {0.0, 0.0, 0.0};
    const double cancels[3] = {5.0, -2.0, -3.0};
    const double nan[3] = {1.0, kNaN, 1.0};
    for (const double *xyz : {zero, cancels, nan}) {
        double x = 7.0, y = 7.0, z = 7.0;
        EXPECT_EQ(XYZToxyz(xyz, &x, &y, &z), 0);
        EXPECT_EQ(x, 0.0);
        EXPECT_EQ(y, 0.0);
        EXPECT_EQ(z, 0.0);
        double yxy[3] = {7.0, 7.0, 7.0};
        EXPECT_EQ(XYZToCIEYxy(xyz, TINTORA_C_2, yxy), 0);
        EXPECT_EQ(yxy[0], 0.0);
        EXPECT_EQ(yxy[1], 0.0);
        EXPECT_EQ(yxy[2], 0.0);
    }
}

TEST(XYZToCIEYxy, CopiesYAndGivesXAndY) {
    const double xyz[3] = {20.0, 30.0, 50.0};
    double yxy[3];
    ASSERT_EQ(XYZToCIEYxy(xyz, TINTORA_D75_10, yxy), 1);
    EXPECT_EQ(yxy[0], 30.0);
    // The sum is 100, so x is 0.2 and y is 0.3. Y is passed through as 30, not scaled by the white
    // point.
    EXPECT_EQ(yxy[1], 20.0 / ((50.0 + 20.0) + 30.0));
    EXPECT_EQ(yxy[2], 30.0 / ((50.0 + 20.0) + 30.0));
}

TEST(ReflToCIESpaces, EqualReflToXYZThenTheConversion) {
    tintora_test::Spectrum s;
    // A ramp from 5 to 85 percent over indices 0 to 18, then level: index 9 gives 45.
    for (int i = 0; i < 31; ++i) s[i] = 5.0 + 80.0 * (i > 18 ? 1.0 : i / 18.0);
    for (int e : {0, 7, 14}) {
        SCOPED_TRACE(e);
        double xyz[3];
        ASSERT_EQ(ReflToXYZ(s.data(), e, xyz), 1);
        // Each conversion overwrites direct, so its comparison has to run before the next one.
        // Equality is exact because the wrapper must give the same bits as the two separate steps.
        double direct[3], wrapped[3];
        XYZToCIELab(xyz, e, direct);
        ASSERT_EQ(ReflToCIELAB(s.data(), e, wrapped), 1);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(wrapped[k], direct[k]);
        XYZToCIELCH(xyz, e, direct);
        ASSERT_EQ(ReflToCIELCH(s.data(), e, wrapped), 1);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(wrapped[k], direct[k]);
        XYZToCIELUV(xyz, e, direct);
        ASSERT_EQ(ReflToCIELUV(s.data(), e, wrapped), 1);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(wrapped[k], direct[k]);
        XYZToCIEYxy(xyz, e, direct);
        ASSERT_EQ(ReflToCIEYxy(s.data(), e, wrapped), 1);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(wrapped[k], direct[k]);
    }
}

// The wrapper has to hand on the failure of the Yxy step: the spectrum itself is valid, but its
// XYZ sum is 0.
TEST(ReflToCIEYxy, BlackSpectrumFailsWithZeros) {
    const auto black = Flat(0.0);
    double yxy[3] = {7.0, 7.0, 7.0};
    EXPECT_EQ(ReflToCIEYxy(black.data(), TINTORA_D65_2, yxy), 0);
    EXPECT_EQ(yxy[0], 0.0);
    EXPECT_EQ(yxy[1], 0.0);
    EXPECT_EQ(yxy[2], 0.0);
}

}  // namespace
