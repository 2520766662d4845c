// Hunter Lab, ASTM E313-98 whiteness and blue-region brightness.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/test_support.h"
#include "tintora.h"

namespace {

using tintora_test::Flat;
using tintora_test::kSentinel;
using tintora_test::Spike;
using tintora_test::WavelengthIndex;

// The result is linear in the spectrum and not normalised to 100: flat 100 gives 99.999 and flat
// 50 exactly half of that, so the weights sum to 99.999 before the final factor of 0.01.
TEST(ReflToBrightness, WeightedMeanOfTheBlueRegion) {
    double brightness = kSentinel;
    const auto white = Flat(100.0);
    ASSERT_EQ(ReflToBrightness(white.data(), &brightness), 1);
    EXPECT_NEAR(brightness, 99.999, 1e-12);
    const auto half = Flat(50.0);
    ASSERT_EQ(ReflToBrightness(half.data(), &brightness), 1);
    EXPECT_NEAR(brightness, 49.9995, 1e-12);
    // 520 nm has the one negative weight; beyond 520 nm nothing counts.
    const auto at520 = Spike(WavelengthIndex(520), 100.0);
    ASSERT_EQ(ReflToBrightness(at520.data(), &brightness), 1);
    // The expected value repeats the arithmetic so that the bits match: 100 times -0.004 is -0.4,
    // and times 0.01 gives -0.004. A negative brightness is returned as it is, not clamped to 0.
    EXPECT_EQ(brightness, (0.0 - 100.0 * 0.004) * 0.01);
    auto red = Flat(0.0);
    for (int i = WavelengthIndex(530); i < 31; ++i) red[i] = 90.0;
    ASSERT_EQ(ReflToBrightness(red.data(), &brightness), 1);
    EXPECT_EQ(brightness, 0.0);
}

TEST(ReflToHunterLAB, WhiteUnderC) {
    const auto white = Flat(100.0);
    double lab[3];
    ASSERT_EQ(ReflToHunterLAB(white.data(), TINTORA_C_2, lab), 1);
    EXPECT_NEAR(lab[0], 100.0, 1e-12);
    EXPECT_NEAR(lab[1], 0.0, 1e-12);
    // The Z weights sum to 118230 while Zn is 118.232.
    EXPECT_NEAR(lab[2], 0.00118411, 5e-9);
}

TEST(ReflToHunterLAB, MidGreyAndAColour) {
    const auto grey = Flat(25.0);
    double lab[3];
    ASSERT_EQ(ReflToHunterLAB(grey.data(), TINTORA_D65_2, lab), 1);
    // Y/Yn is close to 0.25, whose root is 0.5.
    EXPECT_NEAR(lab[0], 50.0, 1e-3);  // L = 100 sqrt(Y/Yn)
    double xyz[3];
    auto s = Flat(10.0);
    for (int i = 20; i < 31; ++i) s[i] = 70.0;  // red
    ASSERT_EQ(ReflToXYZ(s.data(), TINTORA_D65_10, xyz), 1);
    ASSERT_EQ(ReflToHunterLAB(s.data(), TINTORA_D65_10, lab), 1);
    // These divisors are the white point for this index and must change together with it. The
    // checks below are exact, so the order of operations counts too: scaling by 172.06 or 66.69
    // after dividing by the root could change the last bit.
    const double xr = xyz[0] / 94.811, yr = xyz[1] / 100.0, zr = xyz[2] / 107.304;
    const double root = std::sqrt(yr);
    EXPECT_EQ(lab[0], root * 100.0);
    EXPECT_EQ(lab[1], ((xr - yr) * 172.06) / root);
    EXPECT_EQ(lab[2], ((yr - zr) * 66.69) / root);
    EXPECT_GT(lab[1], 0.0);
}

TEST(ReflToHunterLAB, BlackFailsUntouchedAndNegativeYGivesZeros) {
    const auto black = Flat(0.0);
    double lab[3] = {kSentinel, kSentinel, kSentinel};
    EXPECT_EQ(ReflToHunterLAB(black.data(), TINTORA_D65_2, lab), 0);
    for (double v : lab) EXPECT_EQ(v, kSentinel);
    // Y below zero has no square root: L = a = b = 0 with success.
    const auto negative = Flat(-10.0);
    // The array still holds the sentinels from the failed call, so zeros here prove that this call
    // wrote all three values.
    ASSERT_EQ(ReflToHunterLAB(negative.data(), TINTORA_D65_2, lab), 1);
    for (double v : lab) EXPECT_EQ(v, 0.0);
}

// The chromaticity terms do not depend on the level of a flat spectrum, so going from 100 % to 80
// % lowers the whiteness by the change in Y alone, 20.
TEST(ReflToWhiteE313_98, UniformSpectra) {
    struct Case {
        double percent;
        int index;
        double whiteness;
    };
    const Case cases[] = {
        {100.0, TINTORA_D65_10, 99.98899654},
        {100.0, TINTORA_C_2, 99.94238068},
        {80.0, TINTORA_D65_10, 79.98899654},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.percent << " % under " << c.index);
        const auto s = Flat(c.percent);
        double w = kSentinel;
        ASSERT_EQ(ReflToWhiteE313_98(s.data(), c.index, &w), 1);
        EXPECT_NEAR(w, c.whiteness, 5e-9);
    }
}

TEST(ReflToWhiteE313_98, IndexWithoutReferenceWritesTheFailureValue) {
    const auto white = Flat(100.0);
    for (int index : {0, 1, 8, 17}) {
        SCOPED_TRACE(index);
        double w = kSentinel;
        EXPECT_EQ(ReflToWhiteE313_98(white.data(), index, &w), 0);
        EXPECT_EQ(w, -999.0);
    }
    // A black fails in the Yxy step, before any whiteness is written.
    const auto black = Flat(0.0);
    double w = kSentinel;
    EXPECT_EQ(ReflToWhiteE313_98(black.data(), TINTORA_D65_10, &w), 0);
    EXPECT_EQ(w, kSentinel);
}

// A whiteness is accepted only when 40 < W < 5Y - 280; a refusal returns 0 and writes -999.
TEST(CIEYxyToWhiteE313_98, ValidRangeIsStrict) {
    double w = kSentinel;
    // W just above 70 is not below 5 * 70 - 280 = 70.
    const double edge[3] = {70.0, 0.3138, 0.331};
    // The stored reference x and y are float-rounded and lie slightly above 0.3138 and 0.331,
    // which puts W at about 70.000006.
    EXPECT_EQ(CIEYxyToWhiteE313_98(edge, TINTORA_D65_10, &w), 0);
    EXPECT_EQ(w, -999.0);
    // A bluish white: W above Y, inside the range.
    const double bluish[3] = {90.0, 0.31, 0.32};
    // W is 18.7 + 3.04 + 90 = 111.74, and the upper limit for Y = 90 is 170.
    ASSERT_EQ(CIEYxyToWhiteE313_98(bluish, TINTORA_D65_10, &w), 1);
    EXPECT_EQ(w,
              ((0.3310000002384186 - 0.32) * 1700.0 + (0.31380000710487366 - 0.31) * 800.0) + 90.0);
    // Y of 64 or below can never be valid.
    const double dim[3] = {64.0, 0.28, 0.29};
    // At Y = 64 the upper limit is 5 * 64 - 280 = 40, equal to the lower one, so no W fits between
    // them.
    EXPECT_EQ(CIEYxyToWhiteE313_98(dim, TINTORA_D65_10, &w), 0);
    EXPECT_EQ(w, -999.0);
    const double nan[3] = {90.0, std::numeric_limits<double>::quiet_NaN(), 0.3};
    // The previous call left -999 in w; without this reset the check below would pass even if
    // nothing were written.
    w = kSentinel;
    EXPECT_EQ(CIEYxyToWhiteE313_98(nan, TINTORA_D65_10, &w), 0);
    EXPECT_EQ(w, -999.0);
}

TEST(CIEYxyToWhiteE313_98, WhitenessOfExactlyFortyIsRefused) {
    // Under D65/2 these x, y (float-rounded, as instruments store them) give
    // W = 40 exactly, the lower end, which is outside; one step down in x
    // raises W above 40.
    const double y = 0.32899999618530273;
    const double x = 0.3752000033855438;
    double w = kSentinel;
    const double edge[3] = {90.0, x, y};
    // The upper limit for Y = 90 is 170, so only the lower end can refuse this colour.
    EXPECT_EQ(CIEYxyToWhiteE313_98(edge, TINTORA_D65_2, &w), 0);
    EXPECT_EQ(w, -999.0);
    const double inside[3] = {90.0, std::nextafter(x, 0.0), y};
    ASSERT_EQ(CIEYxyToWhiteE313_98(inside, TINTORA_D65_2, &w), 1);
    EXPECT_GT(w, 40.0);
    EXPECT_LT(w, 40.0 + 1e-9);
}

TEST(CIEYxyToWhiteE313_98, OnlyIndicesTwoToSevenHaveAReference) {
    const double yxy[3] = {95.0, 0.3138, 0.331};
    for (int index : {-1, 0, 1, 8, 17, 18}) {
        SCOPED_TRACE(index);
        double w = kSentinel;
        EXPECT_EQ(CIEYxyToWhiteE313_98(yxy, index, &w), 0);
        EXPECT_EQ(w, -999.0);
    }
    // The colour lies close to neutral with a high Y, so W stays between 40 and 195 under each of
    // the six references, and a failure here points to the index.
    for (int index = 2; index <= 7; ++index) {
        SCOPED_TRACE(index);
        double w = kSentinel;
        EXPECT_EQ(CIEYxyToWhiteE313_98(yxy, index, &w), 1);
        EXPECT_GT(w, 40.0);
        EXPECT_LT(w, 95.0 * 5.0 - 280.0);
    }
}

}  // namespace
