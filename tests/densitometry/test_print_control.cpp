// Dot area, dot gain, print contrast and trap, from densities and from spectra.
#include <gtest/gtest.h>

#include <cmath>

#include "densitometry/density_test_util.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using tintora_test::Flat;
using tintora_test::Spectrum;

const double kNaN = std::nan("");

// The model is 100 * (1 - 10^(-tint/n)) / (1 - 10^(-solid/n)). For solid 1.5 and tint 0.5, n = 1
// gives 0.6838 / 0.9684, or 70.61 %, and n = 2 gives 0.4377 / 0.8222, or 53.23 %.
TEST(DensityToDotArea, FollowsYuleNielsen) {
    struct Case {
        const char *what;
        double solid, tint, n;
        // The return value and the written area are separate promises: a NaN solid succeeds with
        // 100, while n = 0 or NaN fails and still writes 100.
        int32_t result;
        double dotArea, tolerance;
    };
    // The area is not clamped at full coverage: a tint of 1.2 over a solid of 1.0 gives 0.9369 /
    // 0.9, or 104.10 %.
    const Case cases[] = {
        {"Murray-Davies", 1.5, 0.5, 1.0, 1, 70.61, 0.005},
        {"n = 2", 1.5, 0.5, 2.0, 1, 53.23, 0.005},
        {"solid as light as the paper", 0.0, 0.3, 1.0, 1, 100.0, 0.0},
        {"tint denser than the solid", 1.0, 1.2, 1.0, 1, 104.10, 0.005},
        {"n = 0", 1.5, 0.5, 0.0, 0, 100.0, 0.0},
        {"n NaN", 1.5, 0.5, kNaN, 0, 100.0, 0.0},
        {"NaN solid", kNaN, 0.5, 1.0, 1, 100.0, 0.0},
    };
    for (const Case &c : cases) {
        // No case expects -1, so a call that wrote nothing would be caught even where it reports
        // failure.
        double a = -1.0;
        EXPECT_EQ(DensityToDotArea(c.solid, c.tint, c.n, &a), c.result) << c.what;
        EXPECT_NEAR(a, c.dotArea, c.tolerance) << c.what;
    }
    double a = 0.0;
    ASSERT_EQ(DensityToDotArea(1.5, 0.5, 1.0, &a), 1);
    // Exact equality also fixes the order of operations: the quotient is formed first and then
    // multiplied by 100. Another order could differ in the last bit.
    EXPECT_EQ(a, ((1.0 - std::pow(10.0, -0.5)) / (1.0 - std::pow(10.0, -1.5))) * 100.0);
    EXPECT_EQ(DensityToDotArea(1.5, 0.5, 1.0, nullptr), 0);
}

// The inverse is -n * log10(1 - area * (1 - 10^(-solid/n))), with the area as a fraction. An area
// of 70.61 % under a solid of 1.5 leaves 1 - 0.6838 = 0.3162, which is density 0.5. Both
// directions must use the same n.
TEST(DensityFromDotArea, InvertsTheDotArea) {
    double area = 0.0;
    ASSERT_EQ(DensityToDotArea(1.5, 0.5, 1.0, &area), 1);
    double d = 0.0;
    ASSERT_EQ(DensityFromDotArea(1.5, area, 1.0, &d), 1);
    EXPECT_NEAR(d, 0.5, 1e-6);  // -0.4342945 is not exactly -log10(e)
    ASSERT_EQ(DensityToDotArea(1.5, 0.5, 2.0, &area), 1);
    ASSERT_EQ(DensityFromDotArea(1.5, area, 2.0, &d), 1);
    EXPECT_NEAR(d, 0.5, 1e-6);

    // No dot: ln 1 times a negative factor, -0.0.
    ASSERT_EQ(DensityFromDotArea(1.5, 0.0, 1.0, &d), 1);
    EXPECT_EQ(d, 0.0);
    // The comparison with 0.0 also accepts -0.0, so only the sign bit tells the two apart.
    EXPECT_TRUE(std::signbit(d));
    // Full coverage: the solid, within the rounding of the stored factor.
    ASSERT_EQ(DensityFromDotArea(1.5, 100.0, 1.0, &d), 1);
    // The error of the factor is relative, so the tolerance grows with the density: 3e-7 for a
    // solid of 1.5.
    EXPECT_NEAR(d, 1.5, 1.5 * 2e-7);
}

TEST(DensityFromDotArea, RefusalsWriteNothing) {
    double d = -1.0;
    EXPECT_EQ(DensityFromDotArea(1.5, 50.0, 0.0, &d), 0);
    EXPECT_EQ(DensityFromDotArea(1.5, 50.0, kNaN, &d), 0);
    // One check covers both refusals above, since neither may touch d. DensityToDotArea differs
    // here: it writes 100 when it refuses n.
    EXPECT_EQ(d, -1.0);
    EXPECT_EQ(DensityFromDotArea(1.5, 50.0, 1.0, nullptr), 0);
}

TEST(DensityToPrintContrast, SolidMinusTintOverSolidAndZeroSolidRefused) {
    double pc = -1.0;
    ASSERT_EQ(DensityToPrintContrast(1.4, 1.05, &pc), 1);
    // (1.4 - 1.05) / 1.4 is 0.25, given as a percentage.
    EXPECT_NEAR(pc, 25.0, 1e-12);
    // -0.0 compares equal to zero and must be refused with it. A NaN solid is refused too,
    // although DensityToDotArea accepts one.
    for (double solid : {0.0, -0.0, kNaN}) {
        pc = -1.0;
        EXPECT_EQ(DensityToPrintContrast(solid, 1.05, &pc), 0);
        EXPECT_EQ(pc, -1.0);
    }
    EXPECT_EQ(DensityToPrintContrast(1.4, 1.05, nullptr), 0);
}

TEST(DensityToTrap, OverprintMinusFirstOverSecondAndZeroSecondRefused) {
    double trap = -1.0;
    // The arguments are overprint, second ink, first ink: (2.1 - 1.0) / 1.3 is 84.62 %. Swapping
    // the inks would give 80 %.
    ASSERT_EQ(DensityToTrap(2.1, 1.3, 1.0, &trap), 1);
    EXPECT_NEAR(trap, 84.62, 0.005);
    EXPECT_EQ(trap, ((2.1 - 1.0) / 1.3) * 100.0);
    for (double second : {0.0, kNaN}) {
        trap = -1.0;
        EXPECT_EQ(DensityToTrap(2.1, second, 1.0, &trap), 0);
        EXPECT_EQ(trap, -1.0);
    }
    EXPECT_EQ(DensityToTrap(2.1, 1.3, 1.0, nullptr), 0);
}

// Flat spectra obey the Murray-Davies model exactly: a tint covering a of the
// paper reflects a * solid + (1 - a) * paper, at every wavelength and so
// through every response, whatever the row's sum.
class FlatPrint : public testing::Test {
  protected:
    static constexpr double kPaper = 80.0;
    static constexpr double kSolid = 8.0;  // net density 1
    const Spectrum paper = Flat(kPaper);
    const Spectrum solid = Flat(kSolid);
    // The coverage is a fraction, not a percentage: Tint(0.4) is 3.2 + 48 = 51.2 % everywhere. The
    // spectrum is returned by value, so a pointer from Tint(...).data() is good only until the end
    // of the full expression, here the call that uses it.
    static Spectrum Tint(double a) { return Flat(a * kSolid + (1.0 - a) * kPaper); }
};
// One suite per export over the same print.
using ReflToDotAreaTest = FlatPrint;
using ReflToDotGainTest = FlatPrint;
using ReflToPrintContrastTest = FlatPrint;
using ReflToTrapTest = FlatPrint;
using SpectralPrintControlTest = FlatPrint;

TEST_F(ReflToDotAreaTest, FlatTintGivesItsCoverage) {
    for (int32_t status : {0, 1, 3, 6, 7}) {
        double a = -1.0;
        ASSERT_EQ(ReflToDotArea(solid.data(), Tint(0.4).data(), paper.data(), status, 2, 1.0, &a),
                  1);
        // Tint(0.4) reflects 0.64 of the paper and the solid 0.1, so the area is (1 - 0.64) / (1 -
        // 0.1) = 0.4 at n = 1, under each of these statuses.
        EXPECT_NEAR(a, 40.0, 1e-9) << status;
    }
    // n = 0 reports 100 and a failure.
    double a = -1.0;
    EXPECT_EQ(ReflToDotArea(solid.data(), Tint(0.4).data(), paper.data(), 1, 2, 0.0, &a), 0);
    EXPECT_EQ(a, 100.0);
}

TEST_F(ReflToDotGainTest, IsNeverNegative) {
    struct Case {
        // The measured coverage is a fraction but the nominal one is a percentage, as the export
        // takes it.
        double measured;
        int32_t nominal;
        double gain;
    };
    // The gain is the dot area minus the nominal, held at zero: 48.2 - 50 gives 0 rather than
    // -1.8, and 63.7 - 50 gives 13.7.
    const Case cases[] = {{0.482, 50, 0.0}, {0.637, 50, 13.7}, {0.5, 50, 0.0}, {0.75, 40, 35.0}};
    for (const Case &c : cases) {
        double g = -1.0;
        ASSERT_EQ(ReflToDotGain(solid.data(), Tint(c.measured).data(), paper.data(), 1, 1, 1.0,
                                c.nominal, &g),
                  1)
            << c.measured;
        EXPECT_NEAR(g, c.gain, 1e-9) << c.measured;
        // The tolerance above would let a tiny negative gain through, as rounding could leave at a
        // measured 0.5, so the sign is checked separately.
        EXPECT_GE(g, 0.0);
    }
    double g = -1.0;
    EXPECT_EQ(ReflToDotGain(solid.data(), Tint(0.6).data(), paper.data(), 1, 1, 0.0, 50, &g), 0);
    // The nominal 50 is not subtracted on failure, or this would be 50.
    EXPECT_EQ(g, 100.0);  // what the dot area wrote
}

TEST_F(ReflToPrintContrastTest, FlatTintGivesItsContrast) {
    // Tint of net density 0.75 against a solid of 1: 25 %.
    const Spectrum tint = Flat(kPaper * std::pow(10.0, -0.75));
    double pc = -1.0;
    ASSERT_EQ(ReflToPrintContrast(solid.data(), tint.data(), paper.data(), 1, 3, &pc), 1);
    EXPECT_NEAR(pc, 25.0, 1e-9);
    // Solid as light as the paper: no contrast to measure.
    EXPECT_EQ(ReflToPrintContrast(paper.data(), tint.data(), paper.data(), 1, 3, &pc), 0);
}

TEST_F(ReflToTrapTest, TakesTheSecondInkFirst) {
    const Spectrum second = Flat(kPaper * std::pow(10.0, -1.3));
    const Spectrum first = Flat(kPaper * std::pow(10.0, -1.0));
    const Spectrum overprint = Flat(kPaper * std::pow(10.0, -2.1));
    double trap = -1.0;
    // The inks go in as second, first, overprint, paper, whereas DensityToTrap takes the overprint
    // first. The swapped call below gives 80 % instead of 84.62 %, so a mix-up of the two inks
    // can't pass.
    ASSERT_EQ(ReflToTrap(second.data(), first.data(), overprint.data(), paper.data(), 1, 2, &trap),
              1);
    EXPECT_NEAR(trap, (2.1 - 1.0) / 1.3 * 100.0, 1e-9);
    ASSERT_EQ(ReflToTrap(first.data(), second.data(), overprint.data(), paper.data(), 1, 2, &trap),
              1);
    EXPECT_NEAR(trap, (2.1 - 1.3) / 1.0 * 100.0, 1e-9);
    // A second ink as light as the paper has no density to divide by.
    EXPECT_EQ(ReflToTrap(paper.data(), first.data(), overprint.data(), paper.data(), 1, 2, &trap),
              0);
}

TEST_F(SpectralPrintControlTest, EveryFormRefusesBadArguments) {
    const Spectrum tint = Tint(0.5);
    struct Case {
        const char *why;
        // All four exports take a and b as their first two spectra; c reaches only ReflToTrap, as
        // the overprint.
        const double *a, *b, *c;
        int32_t status, response;
        bool nullOut;
    };
    // Each row breaks one argument and leaves the others usable, so a refusal points to that
    // argument. Under status 4 the response is a wavelength in nm, hence 390 in the last row.
    const Case cases[] = {
        {"null first spectrum", nullptr, tint.data(), tint.data(), 1, 1, false},
        {"null second spectrum", solid.data(), nullptr, tint.data(), 1, 1, false},
        {"null result", solid.data(), tint.data(), tint.data(), 1, 1, true},
        {"status 10", solid.data(), tint.data(), tint.data(), 10, 1, false},
        {"status -1", solid.data(), tint.data(), tint.data(), -1, 1, false},
        {"response 9", solid.data(), tint.data(), tint.data(), 1, 9, false},
        {"wavelength 390 nm", solid.data(), tint.data(), tint.data(), 4, 390, false},
    };
    for (const Case &c : cases) {
        double out = -1.0;
        double *o = c.nullOut ? nullptr : &out;
        EXPECT_EQ(ReflToDotArea(c.a, c.b, paper.data(), c.status, c.response, 1.0, o), 0) << c.why;
        EXPECT_EQ(ReflToDotGain(c.a, c.b, paper.data(), c.status, c.response, 1.0, 50, o), 0)
            << c.why;
        EXPECT_EQ(ReflToPrintContrast(c.a, c.b, paper.data(), c.status, c.response, o), 0) << c.why;
        EXPECT_EQ(ReflToTrap(c.a, c.b, c.c, paper.data(), c.status, c.response, o), 0) << c.why;
        // The four calls share out, so one comparison shows that none of them wrote to it.
        EXPECT_EQ(out, -1.0) << c.why;
    }
    double out = -1.0;
    // A null overprint concerns ReflToTrap alone and would not make the other three fail, so it
    // stands outside the table.
    EXPECT_EQ(ReflToTrap(solid.data(), tint.data(), nullptr, paper.data(), 1, 1, &out), 0);
    EXPECT_EQ(out, -1.0);
}

}  // namespace
