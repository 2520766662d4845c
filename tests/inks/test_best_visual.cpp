// The Saunderson correction, the best-visual tint estimate and the multi-ink
// estimates built on it.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "inks/best_visual.h"
#include "inks/ink_test_support.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using tintora::InternalReflToRefl;
using tintora::ReflToInternalRefl;
using tintora_test::Flat;
using tintora_test::SameBits;
using tintora_test::Spectrum;

// Runs the exported single-ink estimate and returns the tint. The percentage is passed on
// unchanged, so tests may go below 0 or above 100. A failed call is recorded by EXPECT_EQ, and the
// untouched pattern is returned.
Spectrum BestVisualTint(const Spectrum &ink, int32_t percent, const Spectrum &substrate) {
    Spectrum out = tintora_test::Untouched();
    EXPECT_EQ(EstimateReflsForTintColorForBestVisualColor(ink.data(), percent, substrate.data(),
                                                          out.data()),
              1);
    return out;
}

TEST(Saunderson, CorrectionAndItsInverse) {
    // A reflectance of 100 % is a fixed point when k1 is 0: 1 / (1 - 0.6 + 0.6) = 1.
    EXPECT_EQ(ReflToInternalRefl(100.0, 0.0, 0.6), 100.0);
    EXPECT_EQ(InternalReflToRefl(100.0, 0.0, 0.6), 100.0);
    // The divisor is 1 - 0.6 + 0.25 * 0.6 = 0.55, which gives about 45.45 %.
    EXPECT_NEAR(ReflToInternalRefl(25.0, 0.0, 0.6), 25.0 / 0.55, 1e-12);
    // With a surface reflection k1 = 0.04: 100 (0.5 - 0.04) / (1 - 0.64 + 0.5 * 0.6).
    EXPECT_NEAR(ReflToInternalRefl(50.0, 0.04, 0.6), 46.0 / 0.66, 1e-12);
    // The range goes past what a real surface gives. For 0.5 % with k1 = 0.04 the internal value
    // is negative, -0.035 / 0.363 or about -9.6 %, and the inverse must still recover 0.5. The
    // tolerance is relative to r.
    for (double r : {0.5, 7.0, 25.0, 63.0, 99.0, 120.0}) {
        for (double k1 : {0.0, 0.04}) {
            EXPECT_NEAR(InternalReflToRefl(ReflToInternalRefl(r, k1, 0.6), k1, 0.6), r, 1e-12 * r)
                << r << " k1 " << k1;
        }
    }
}

TEST(Saunderson, NoInternalLightGivesTheSurfaceReflection) {
    // The limit of the inverse as the internal reflectance goes to 0 is 100 k1.
    EXPECT_EQ(InternalReflToRefl(0.0, 0.0, 0.6), 0.0);
    EXPECT_EQ(InternalReflToRefl(-0.0, 0.0, 0.6), 0.0);
    EXPECT_EQ(InternalReflToRefl(0.0, 0.04, 0.6), 4.0);
    // Tiny positive inputs have to approach the same limit as an exact 0, so the inverse has no
    // jump there.
    EXPECT_NEAR(InternalReflToRefl(1e-9, 0.04, 0.6), 4.0, 1e-8);
    EXPECT_NEAR(InternalReflToRefl(1e-9, 0.0, 0.6), 0.0, 1e-9);
}

TEST(EstimateReflsForTintColorForBestVisualColor, WorkedValue) {
    // Ink 25, substrate 100, 50 %: internal 45.45 and 100, geometric mean
    // 67.42, corrected back 45.29, where the linear estimate gives 62.5.
    Spectrum ink = ink_test::Magenta();
    // One wavelength is enough for the worked value, since the expected result uses only the ink
    // and substrate at that wavelength.
    Spectrum substrate = ink_test::Paper();
    const int at = tintora_test::WavelengthIndex(520);
    ink[at] = 25.0;
    substrate[at] = 100.0;
    // At 50 % the geometric interpolation is the square root of the product of the internal
    // values, 45.45 and 100.
    const double internalTint = std::sqrt(25.0 / 0.55 * 100.0);
    EXPECT_NEAR(internalTint, 67.42, 0.005);
    const Spectrum tint = BestVisualTint(ink, 50, substrate);
    // This is the inverse correction with k1 = 0 and k2 = 0.6, where 40 is 100 * (1 - 0.6): 40 /
    // (1.4832 - 0.6) is about 45.29.
    EXPECT_NEAR(tint[at], 40.0 / (100.0 / internalTint - 0.6), 1e-12);
    EXPECT_NEAR(tint[at], 45.29, 0.005);

    Spectrum linear = tintora_test::Untouched();
    ASSERT_EQ(EstimateReflsForTintColor(ink.data(), 50, substrate.data(), linear.data()), 1);
    // The linear estimate is the plain mean (25 + 100) / 2, which a double holds exactly, so no
    // tolerance is needed.
    EXPECT_EQ(linear[at], 62.5);
}

TEST(EstimateReflsForTintColorForBestVisualColor, BareSubstrateAndInkEqualToSubstrate) {
    const Spectrum ink = ink_test::Cyan();
    const Spectrum substrate = ink_test::Paper();
    // At 0 % the ink has no weight, but the substrate still goes through the correction and back.
    // It therefore returns within rounding and not bit for bit.
    const Spectrum bare = BestVisualTint(ink, 0, substrate);
    for (int i = 0; i < 31; ++i) EXPECT_NEAR(bare[i], substrate[i], 1e-12) << i;
    // Interpolating between two equal values gives that value at any weight, so even 250 % must
    // return the substrate.
    for (int32_t percent : {0, 1, 37, 99, 100, 250}) {
        const Spectrum same = BestVisualTint(substrate, percent, substrate);
        for (int i = 0; i < 31; ++i) EXPECT_NEAR(same[i], substrate[i], 1e-12) << percent;
    }
}

TEST(EstimateReflsForTintColorForBestVisualColor, NeverReflectsMoreThanTheSubstrate) {
    // Where the ink reflects more than the substrate the tint keeps the
    // substrate's value, for every percentage below the solid.
    Spectrum ink = ink_test::Yellow();
    const Spectrum substrate = ink_test::Paper();
    const int brighter = tintora_test::WavelengthIndex(650);
    // The paper reflects 84 + 6 * 25 / 30 = 89 % at 650 nm, so 97 is clearly above it. The yellow
    // ink also passes the paper slightly from 550 to 590 nm, for example 87.4 against 87.0 at 550
    // nm.
    ink[brighter] = 97.0;
    for (int32_t percent = 0; percent <= 99; ++percent) {
        const Spectrum tint = BestVisualTint(ink, percent, substrate);
        EXPECT_NEAR(tint[brighter], substrate[brighter], 1e-12) << percent;
        for (int i = 0; i < 31; ++i) EXPECT_LE(tint[i], substrate[i] + 1e-12) << percent;
    }
    // The solid itself comes back (up to the correction's rounding).
    const Spectrum solid = BestVisualTint(ink_test::Cyan(), 100, substrate);
    for (int i = 0; i < 31; ++i) EXPECT_NEAR(solid[i], ink_test::Cyan()[i], 1e-12) << i;
}

TEST(EstimateReflsForTintColorForBestVisualColor, ValuesWithoutALogarithmGiveFiniteResults) {
    // Zero reflects nothing: a tint above 0 % of such an ink, or any tint on
    // such a substrate, gives 0 %, the limit of the geometric interpolation.
    // A negative value is taken like 0.
    struct Case {
        double ink;
        double substrate;
        int32_t percent;
        double expected;
    };
    // The value -100 shows why a negative input has to be caught before the correction: the
    // divisor would be 0.4 - 0.6 = -0.2, and the quotient -1 / -0.2 a positive 500 %. The last
    // case is the smallest positive double. At 0 % or below, a zero ink has no effect and the
    // substrate's 80 comes back.
    const Case cases[] = {
        {0.0, 80.0, 50, 0.0},    {0.0, 80.0, 1, 0.0},    {0.0, 80.0, 100, 0.0},
        {0.0, 80.0, 0, 80.0},    {0.0, 80.0, -20, 80.0}, {-0.0, 80.0, 50, 0.0},
        {50.0, 0.0, 50, 0.0},    {50.0, 0.0, 0, 0.0},    {0.0, 0.0, 50, 0.0},
        {-5.0, 80.0, 50, 0.0},   {-5.0, 80.0, 0, 80.0},  {-100.0, 80.0, 50, 0.0},
        {50.0, -5.0, 50, 0.0},   {50.0, -100.0, 0, 0.0}, {-1.0, -1.0, 30, 0.0},
        {5e-324, 80.0, 50, 0.0},
    };
    for (const Case &c : cases) {
        Spectrum ink = ink_test::Magenta();
        Spectrum substrate = ink_test::Paper();
        const int at = tintora_test::WavelengthIndex(550);
        ink[at] = c.ink;
        substrate[at] = c.substrate;
        const Spectrum tint = BestVisualTint(ink, c.percent, substrate);
        // The tolerance scales with the expected value, so where 0 is expected it is 0 as well and
        // the tint must be exactly zero.
        EXPECT_NEAR(tint[at], c.expected, 1e-12 * c.expected)
            << "ink " << c.ink << " on " << c.substrate << " at " << c.percent << " %";
        // The neighbouring wavelengths keep ordinary values and must stay finite too.
        for (int i = 0; i < 31; ++i) EXPECT_TRUE(std::isfinite(tint[i])) << i;
    }
}

TEST(EstimateReflsForTintColorForBestVisualColor, ExtremePercentagesGiveTheSubstrateAndNoLight) {
    // The percentage is not limited; beyond 100 the tint darkens further, below
    // 0 it stays the substrate.
    const Spectrum ink = ink_test::Cyan();
    const Spectrum substrate = ink_test::Paper();
    const Spectrum low = BestVisualTint(ink, INT_MIN, substrate);
    // INT_MAX percent is a weight of about 21 million. A ratio of ink to substrate below 1 raised
    // to that power underflows to exactly 0, while an unlimited INT_MIN would raise it to a huge
    // negative power and overflow.
    const Spectrum high = BestVisualTint(ink, INT_MAX, substrate);
    for (int i = 0; i < 31; ++i) {
        EXPECT_NEAR(low[i], substrate[i], 1e-12) << i;
        EXPECT_EQ(high[i], 0.0) << i;  // every ink value is below the substrate's
    }
}

TEST(EstimateBestVisualTintRefls, OutputMayBeAnInput) {
    const Spectrum ink = ink_test::Cyan();
    const Spectrum substrate = ink_test::Paper();
    const Spectrum separate = BestVisualTint(ink, 40, substrate);
    Spectrum overInk = ink;
    // This function takes the tint as a fraction, 0.4 for the export's 40 %. Writing over an input
    // works only if each wavelength's values are read before its result is stored, and the equal
    // bits confirm that.
    tintora::EstimateBestVisualTintRefls(overInk.data(), substrate.data(), 0.4, overInk.data());
    EXPECT_TRUE(SameBits(overInk, separate));
    Spectrum overSubstrate = substrate;
    tintora::EstimateBestVisualTintRefls(ink.data(), overSubstrate.data(), 0.4,
                                         overSubstrate.data());
    EXPECT_TRUE(SameBits(overSubstrate, separate));
}

// Holds three ink spectra and a paper for the multi-ink estimates. The expected results are built
// from BestVisualTint and the exported combine functions, so the tests pin down how the estimates
// are composed. Tests may change the inks or the substrate, because gtest constructs a new fixture
// object for each test.
class EstimateReflsForBestVisualColorTest : public ::testing::Test {
  protected:
    EstimateReflsForBestVisualColorTest() {
        for (int i = 0; i < 31; ++i) {
            inks[i] = ink_test::Cyan()[i];
            inks[31 + i] = ink_test::Magenta()[i];
            inks[62 + i] = ink_test::Yellow()[i];
        }
        inks[30] = -0.0;  // only a copy keeps the sign of zero
    }
    // Copies ink k out of the joined array; k runs from 0 to 2.
    Spectrum Ink(int k) const {
        Spectrum s;
        for (int i = 0; i < 31; ++i) s[i] = inks[31 * k + i];
        return s;
    }
    Spectrum Combine(const Spectrum &a, const Spectrum &b) const {
        Spectrum out = tintora_test::Untouched();
        EXPECT_EQ(CombineInkColors(a.data(), b.data(), out.data()), 1);
        return out;
    }
    // The spectra lie end to end, 31 values per ink, which is the layout the array form of the
    // estimate reads.
    double inks[3 * 31];
    Spectrum substrate = ink_test::Paper();
};
// The pointer form and the three best-visual estimates together share the inks.
using EstimateReflsExForBestVisualColorTest = EstimateReflsForBestVisualColorTest;
using BestVisualEstimatesTest = EstimateReflsForBestVisualColorTest;

TEST_F(EstimateReflsForBestVisualColorTest, TintsWithTheBestVisualEstimate) {
    Spectrum out = tintora_test::Untouched();
    const int32_t solid[1] = {100};
    // A solid ink must come back bit for bit, including the -0.0 at the last wavelength. The
    // single-ink estimate is checked only to within rounding at 100 %, so this comparison is the
    // stricter one.
    ASSERT_EQ(EstimateReflsForBestVisualColor(1, inks, solid, substrate.data(), out.data()), 1);
    EXPECT_TRUE(SameBits(out, Ink(0)));

    const int32_t solidAndBare[2] = {100, 0};
    ASSERT_EQ(EstimateReflsForBestVisualColor(2, inks, solidAndBare, substrate.data(), out.data()),
              1);
    // The ink at 0 % still takes part in the overprint, as a bare tint that has been through the
    // correction, not as an exact copy of the substrate.
    EXPECT_TRUE(SameBits(out, Combine(Ink(0), BestVisualTint(Ink(1), 0, substrate))));

    const int32_t three[3] = {20, 50, 80};
    ASSERT_EQ(EstimateReflsForBestVisualColor(3, inks, three, substrate.data(), out.data()), 1);
    Spectrum expected = tintora_test::Untouched();
    const Spectrum c = BestVisualTint(Ink(0), 20, substrate);
    const Spectrum m = BestVisualTint(Ink(1), 50, substrate);
    const Spectrum y = BestVisualTint(Ink(2), 80, substrate);
    // Three inks are expected to go through the three-ink combination in order, not through two
    // pairwise steps, whose rounding could differ.
    ASSERT_EQ(Combine3InkColors(c.data(), m.data(), y.data(), expected.data()), 1);
    EXPECT_TRUE(SameBits(out, expected));
}

TEST_F(EstimateReflsForBestVisualColorTest, DiffersFromTheLinearEstimate) {
    // The worked wavelength: 45.29 against the linear 62.5.
    const int at = tintora_test::WavelengthIndex(520);
    // The index is below 31, so this changes the first ink, the only one used with a count of 1.
    inks[at] = 25.0;
    substrate[at] = 100.0;
    const int32_t half[1] = {50};
    Spectrum bestVisual = tintora_test::Untouched();
    Spectrum linear = tintora_test::Untouched();
    ASSERT_EQ(EstimateReflsForBestVisualColor(1, inks, half, substrate.data(), bestVisual.data()),
              1);
    ASSERT_EQ(EstimateRefls(1, inks, half, substrate.data(), linear.data()), 1);
    EXPECT_NEAR(bestVisual[at], 45.29, 0.005);
    EXPECT_EQ(linear[at], 62.5);
}

// The second ink is within the count but its pointer is null, which is accepted and treated as a
// spectrum of zeros. Only the first ink's pointer is required.
TEST_F(EstimateReflsExForBestVisualColorTest, MissingInkOfZerosGivesZeroAboveZeroPercent) {
    Spectrum out = tintora_test::Untouched();
    const int32_t missingAtHalf[2] = {100, 50};
    ASSERT_EQ(EstimateReflsExForBestVisualColor(2, inks, nullptr, nullptr, missingAtHalf,
                                                substrate.data(), out.data()),
              1);
    // The missing ink's tint is 0 at 50 %, and the overprint with it is 0 at every wavelength,
    // whatever the solid cyan reflects.
    for (int i = 0; i < 31; ++i) EXPECT_EQ(out[i], 0.0) << i;

    // At 0 % the missing ink is the bare substrate.
    const int32_t missingBare[2] = {100, 0};
    ASSERT_EQ(EstimateReflsExForBestVisualColor(2, inks, nullptr, nullptr, missingBare,
                                                substrate.data(), out.data()),
              1);
    // A spectrum of zeros stands in for the null pointer; at 0 % it gives the substrate within
    // rounding, and the combination must match to the bit.
    const Spectrum bare = BestVisualTint(Flat(0.0), 0, substrate);
    EXPECT_TRUE(SameBits(out, Combine(Ink(0), bare)));
    for (double v : out) EXPECT_TRUE(std::isfinite(v));
}

TEST_F(EstimateReflsExForBestVisualColorTest, MatchesTheArrayForm) {
    const int32_t percents[3] = {30, 60, 90};
    Spectrum viaArray = tintora_test::Untouched();
    Spectrum viaPointers = tintora_test::Untouched();
    ASSERT_EQ(EstimateReflsForBestVisualColor(3, inks, percents, substrate.data(), viaArray.data()),
              1);
    // The three pointers refer to the same data as the array form, so any difference in bits would
    // come from the calculation itself.
    ASSERT_EQ(EstimateReflsExForBestVisualColor(3, inks, inks + 31, inks + 62, percents,
                                                substrate.data(), viaPointers.data()),
              1);
    EXPECT_TRUE(SameBits(viaArray, viaPointers));
}

TEST_F(BestVisualEstimatesTest, FailInOrderWithoutWriting) {
    const int32_t good[3] = {50, 60, 70};
    // The first percentage is valid, so the check has to reach the second. The multi-ink forms
    // refuse 120 %, although the single-ink estimate accepts values beyond 100.
    const int32_t laterBad[3] = {50, 120, 70};
    Spectrum out = tintora_test::Untouched();
    struct Case {
        const char *what;
        int32_t count;
        const double *inks;
        const int32_t *percents;
        const double *substrate;
        double *overprint;
    };
    // Each case spoils one argument. The accepted counts are 1 to 3; with a count of 4 the
    // percentages and inks hold no fourth entry, so the count must be refused before they are read
    // that far.
    const Case cases[] = {
        {"substrate", 2, inks, good, nullptr, out.data()},
        {"percents", 2, inks, nullptr, substrate.data(), out.data()},
        {"overprint", 2, inks, good, substrate.data(), nullptr},
        {"inks", 2, nullptr, good, substrate.data(), out.data()},
        {"count 4", 4, inks, good, substrate.data(), out.data()},
        {"count 0", 0, inks, good, substrate.data(), out.data()},
        {"second 120", 2, inks, laterBad, substrate.data(), out.data()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(
            EstimateReflsForBestVisualColor(c.count, c.inks, c.percents, c.substrate, c.overprint),
            0)
            << c.what;
        // The same table serves the pointer form, with c.inks as its first ink, so the "inks" case
        // shows that a null first ink fails.
        EXPECT_EQ(EstimateReflsExForBestVisualColor(c.count, c.inks, inks + 31, inks + 62,
                                                    c.percents, c.substrate, c.overprint),
                  0)
            << c.what;
        // The same buffer serves all cases without a reset, so it must still hold the initial
        // pattern after the last one.
        EXPECT_TRUE(SameBits(out, tintora_test::Untouched())) << c.what;
    }
    // The single-ink estimate has only its three pointers to refuse, since it sets no limit on the
    // percentage.
    EXPECT_EQ(
        EstimateReflsForTintColorForBestVisualColor(nullptr, 50, substrate.data(), out.data()), 0);
    EXPECT_EQ(EstimateReflsForTintColorForBestVisualColor(inks, 50, nullptr, out.data()), 0);
    EXPECT_EQ(EstimateReflsForTintColorForBestVisualColor(inks, 50, substrate.data(), nullptr), 0);
    EXPECT_TRUE(SameBits(out, tintora_test::Untouched()));
}

}  // namespace
