// The rounding operations whose exact behaviour other results depend on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/rounding.h"
#include "support/test_support.h"

namespace {

using tintora::ApproxCubeRoot;
using tintora::RoundToHundredths;
using tintora::RoundToInt;
using tintora::RoundToMillionths;
using tintora_test::SameBits;

const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ApproxCubeRoot, UsesTheTenDigitExponentNotOneThird) {
    EXPECT_EQ(ApproxCubeRoot(1.0), 1.0);
    // 8^0.3333333333 = 2 * 8^(-1/30000000000), a hair below 2.
    EXPECT_LT(ApproxCubeRoot(8.0), 2.0);
    // The exponent is 1/3 - 1/30000000000, so the result lies about 1.4e-10 under 2. The 1e-15
    // tolerance therefore rejects a true cube root.
    EXPECT_NEAR(ApproxCubeRoot(8.0), 2.0 * std::exp(-std::log(8.0) / 30000000000.0), 1e-15);
    // Below 1 the shorter exponent errs upwards: the true cube root of 0.2 is about 0.58480354764,
    // some 3e-11 lower and outside the tolerance.
    EXPECT_NEAR(ApproxCubeRoot(0.2), 0.58480354767, 1e-11);
}

TEST(ApproxCubeRoot, IsExpOfLogNotPow) {
    // The two readings of t^0.3333333333 differ in the last bit for some
    // arguments; the companding of every L* and a*, b* takes the exp/log one.
    int differsFromPow = 0;
    // The arguments run from 0.0115 to 1.009.
    for (int k = 1; k <= 400; ++k) {
        volatile double t = 0.009 + k * 0.0025;  // volatile: evaluated at run time
        const double expected = std::exp(0.3333333333 * std::log(t));
        EXPECT_TRUE(SameBits(ApproxCubeRoot(t), expected)) << t;
        if (!SameBits(expected, std::pow(t, 0.3333333333))) ++differsFromPow;
    }
    // Without at least one differing argument, the bit comparisons above would also pass for an
    // implementation built on pow.
    EXPECT_GT(differsFromPow, 0);
}

TEST(RoundToHundredths, RoundsHalvesAwayFromZero) {
    struct Case {
        double in;
        double out;
    };
    // Expected values are written as a whole number times 0.01 because the comparison is bit for
    // bit, and a decimal literal such as 10.01 may differ from the product in the last bit. The
    // last two cases scale to 3e9 and -4.5e14, beyond a 32-bit integer.
    const Case cases[] = {
        {2.345, 235.0 * 0.01},     {-2.345, -235.0 * 0.01}, {0.004999, 0.0},
        {0.005, 1.0 * 0.01},       {-0.005, -1.0 * 0.01},   {10.006, 1001.0 * 0.01},
        {-10.004, -1000.0 * 0.01}, {3e7, 3e9 * 0.01},       {-4.5e12, -4.5e14 * 0.01},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_TRUE(SameBits(RoundToHundredths(c.in), c.out)) << RoundToHundredths(c.in);
    }
    EXPECT_NEAR(RoundToHundredths(2.345), 2.35, 1e-15);
    EXPECT_NEAR(RoundToHundredths(-2.345), -2.35, 1e-15);
}

TEST(RoundToHundredths, SmallNegativesGivePositiveZeroAndNaNPassesThrough) {
    for (double v : {-0.001, -0.0049, -0.0, 0.0, 0.0049}) {
        SCOPED_TRACE(v);
        const double r = RoundToHundredths(v);
        EXPECT_EQ(r, 0.0);
        // -0.0 == 0.0 holds, so only the sign bit shows that a negative zero did not get through.
        EXPECT_FALSE(std::signbit(r));
    }
    EXPECT_TRUE(std::isnan(RoundToHundredths(kNaN)));
}

TEST(RoundToMillionths, TruncatesAfterAddingAHalf) {
    struct Case {
        double in;
        double out;
    };
    // Negative halves move up, not away from zero: -0.0000015 scales to -1.5, and adding 0.5 gives
    // -1, not -2. Likewise -8856.4938 becomes -8855.9938 and truncates to -8855.
    const Case cases[] = {
        {0.1841864, 184186.0 * 0.000001}, {0.1841865, 184187.0 * 0.000001},
        {-0.0000015, -1.0 * 0.000001},    {-0.0088564938, -8855.0 * 0.000001},
        {1.0, 1000000.0 * 0.000001},      {0.0, 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_TRUE(SameBits(RoundToMillionths(c.in), c.out)) << RoundToMillionths(c.in);
    }
    // Below -0.0000005 a value moves toward zero: -1.4 + 0.5 truncates to -0.
    const double r = RoundToMillionths(-0.0000014);
    EXPECT_EQ(r, 0.0);
    EXPECT_TRUE(std::signbit(r));
    EXPECT_NEAR(RoundToMillionths(-0.0088564938), -0.008855, 1e-15);
}

TEST(RoundToInt, RoundsHalvesAwayFromZero) {
    struct Case {
        double in;
        int32_t out;
    };
    // The last two cases round to the very ends of the int32_t range. The minimum is spelled as a
    // subtraction because 2147483648 does not fit a 32-bit int literal.
    const Case cases[] = {
        {2.5, 3},
        {-2.5, -3},
        {-0.5, -1},
        {0.49999, 0},
        {-0.49999, 0},
        {0.5, 1},
        {999.0, 999},
        {998.9999999, 999},
        {0.0005 * 1000.0, 1},
        {0.0004999 * 1000.0, 0},
        {2147483647.4, 2147483647},
        {-2147483647.6, -2147483647 - 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(RoundToInt(c.in), c.out);
    }
}

TEST(RoundToInt, OutOfRangeAndNaNGiveZero) {
    // 2147483647.5 is refused because it would round up to 2147483648. -2147483648.0 also gives 0,
    // although -2147483647.6 above rounds to that same value.
    for (double v : {kNaN, 2147483648.0, -2147483648.0, 2147483647.5, 1e300, -1e300,
                     std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(v);
        EXPECT_EQ(RoundToInt(v), 0);
    }
}

}  // namespace
