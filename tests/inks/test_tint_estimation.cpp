// Linear tints and the multi-ink estimates built on them, from spectra and
// from colour triples, and the display colour of a tint.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "inks/ink_test_support.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using tintora_test::Flat;
using tintora_test::SameBits;
using tintora_test::Spectrum;
using tintora_test::Triple;

// Doubles as the prefill of an output and as the expected value after a failed call, so a write to
// any of the three components shows up.
constexpr Triple kUntouchedTriple = {tintora_test::kSentinel, tintora_test::kSentinel,
                                     tintora_test::kSentinel};

// The tint is ink * t/100 + substrate * (1 - t/100), worked out for each of the three components
// on its own, so 0 gives the substrate and 100 the solid.
TEST(EstimateTintColor, InterpolatesBetweenSubstrateAndSolid) {
    const Triple ink = {48.0, 70.0, -52.0};
    const Triple substrate = {94.0, 0.5, -3.0};
    struct Case {
        int32_t percent;
        Triple expected;
    };
    // At 25 % the lightness is 0.25 * 48 + 0.75 * 94 = 82.5 and the last component 0.25 * -52 +
    // 0.75 * -3 = -15.25.
    const Case cases[] = {
        {0, substrate}, {100, ink}, {50, {71.0, 35.25, -27.5}}, {25, {82.5, 17.875, -15.25}}};
    for (const Case &c : cases) {
        Triple out = kUntouchedTriple;
        ASSERT_EQ(EstimateTintColor(ink.data(), c.percent, substrate.data(), out.data()), 1);
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(out[j], c.expected[j], 1e-13) << c.percent;
    }
}

// The triple form accepts 0 to 100 only, unlike the spectral form below, which extrapolates. The
// values just outside, -1 and 101, pin both ends of the range.
TEST(EstimateTintColor, FailsInOrderWithoutWriting) {
    const Triple ink = {48.0, 70.0, -52.0};
    const Triple substrate = {94.0, 0.5, -3.0};
    Triple out = kUntouchedTriple;
    struct Case {
        const double *ink;
        int32_t percent;
        const double *substrate;
        double *tint;
    };
    // Each row has a single fault, so a 0 can be put down to that argument alone.
    const Case cases[] = {{nullptr, 50, substrate.data(), out.data()},
                          {ink.data(), 50, nullptr, out.data()},
                          {ink.data(), 50, substrate.data(), nullptr},
                          {ink.data(), 101, substrate.data(), out.data()},
                          {ink.data(), -1, substrate.data(), out.data()},
                          {ink.data(), INT_MIN, substrate.data(), out.data()},
                          {ink.data(), INT_MAX, substrate.data(), out.data()}};
    // The output is not reset between rows: once a call writes to it, that row and the later ones
    // fail.
    for (const Case &c : cases) {
        EXPECT_EQ(EstimateTintColor(c.ink, c.percent, c.substrate, c.tint), 0) << c.percent;
        EXPECT_EQ(out, kUntouchedTriple);
    }
}

TEST(EstimateReflsForTintColor, InterpolatesAndExtrapolates) {
    const Spectrum ink = ink_test::Magenta();
    const Spectrum substrate = ink_test::Paper();
    struct Case {
        int32_t percent;
        double inkWeight;  // expected tint = inkWeight * ink + (1 - inkWeight) * substrate
    };
    // Percentages outside 0 to 100 are valid here and nothing is clamped: 150 gives 1.5 * ink -
    // 0.5 * substrate, and -100 gives 2 * substrate - ink.
    const Case cases[] = {{0, 0.0}, {30, 0.3}, {150, 1.5}, {-100, -1.0}};
    for (const Case &c : cases) {
        Spectrum out = tintora_test::Untouched();
        ASSERT_EQ(EstimateReflsForTintColor(ink.data(), c.percent, substrate.data(), out.data()),
                  1);
        for (int i = 0; i < 31; ++i) {
            EXPECT_NEAR(out[i], c.inkWeight * ink[i] + (1.0 - c.inkWeight) * substrate[i], 1e-12)
                << c.percent << " at " << i;
        }
    }
    Spectrum solid = tintora_test::Untouched();
    ASSERT_EQ(EstimateReflsForTintColor(ink.data(), 100, substrate.data(), solid.data()), 1);
    // This compares by value, so +0.0 and -0.0 count as equal. The stricter bit-for-bit check of a
    // solid is made on EstimateRefls below.
    EXPECT_EQ(solid, ink);  // (s - ink) * 0 adds nothing
}

TEST(EstimateReflsForTintColor, ExtremePercentagesDoNotOverflow) {
    // 100 - t is formed in double: exact for INT_MIN, where int arithmetic
    // would overflow.
    const Spectrum ink = Flat(20.0);
    const Spectrum substrate = Flat(90.0);
    struct Case {
        int32_t percent;
        double expected;
    };
    // For INT_MIN, (100 + 2147483648) / 100 = 21474837.48 times the step of 70 from ink to
    // substrate. For INT_MAX the factor is (100 - 2147483647) / 100 = -21474835.47, hence the
    // minus sign.
    const Case cases[] = {{INT_MIN, 20.0 + 70.0 * 21474837.48},
                          {INT_MAX, 20.0 - 70.0 * 21474835.47}};
    for (const Case &c : cases) {
        Spectrum out = tintora_test::Untouched();
        ASSERT_EQ(EstimateReflsForTintColor(ink.data(), c.percent, substrate.data(), out.data()),
                  1);
        // The tolerance is relative because the results are near 1.5e9, which allows about 1500. A
        // wrapped int would flip the sign and miss by about 3e9.
        for (double v : out) EXPECT_NEAR(v, c.expected, 1e-6 * std::fabs(c.expected));
    }
}

TEST(EstimateReflsForTintColor, NullPointerFailsWithoutWriting) {
    const Spectrum ink = ink_test::Magenta();
    const Spectrum substrate = ink_test::Paper();
    Spectrum out = tintora_test::Untouched();
    EXPECT_EQ(EstimateReflsForTintColor(nullptr, 50, substrate.data(), out.data()), 0);
    EXPECT_EQ(EstimateReflsForTintColor(ink.data(), 50, nullptr, out.data()), 0);
    EXPECT_EQ(EstimateReflsForTintColor(ink.data(), 50, substrate.data(), nullptr), 0);
    // One check covers the calls above, as nothing restores the output between them.
    EXPECT_EQ(out, tintora_test::Untouched());
}

// Three inks one after the other, as the multi-ink functions take them.
struct InkArray {
    // Ink k starts at 31 * k, so wavelength i of ink k is values[31 * k + i]; the third ink fills
    // 62 to 92. The tests also pass values + 31 and values + 62 to the pointer form.
    double values[3 * 31];
    InkArray(const Spectrum &a, const Spectrum &b, const Spectrum &c) {
        for (int i = 0; i < 31; ++i) {
            values[i] = a[i];
            values[31 + i] = b[i];
            values[62 + i] = c[i];
        }
    }
};

// Builds expected values from the single-ink function, so the multi-ink tests check how tints are
// put together and not the interpolation itself. It uses EXPECT_EQ because the ASSERT macros of
// GoogleTest need a function returning void.
Spectrum Tint(const Spectrum &ink, int32_t percent, const Spectrum &substrate) {
    Spectrum out = tintora_test::Untouched();
    EXPECT_EQ(EstimateReflsForTintColor(ink.data(), percent, substrate.data(), out.data()), 1);
    return out;
}

// Reference overprint of two spectra. Nesting the calls gives the expected result for three inks,
// with the inner pair laid down first.
Spectrum Combine(const Spectrum &a, const Spectrum &b) {
    Spectrum out = tintora_test::Untouched();
    EXPECT_EQ(CombineInkColors(a.data(), b.data(), out.data()), 1);
    return out;
}

// GoogleTest builds a new fixture for each test, so a test may alter the inks or the substrate
// without affecting another.
class EstimateReflsTest : public ::testing::Test {
  protected:
    // -0.0 tells a copy from the interpolation, which turns it into +0.0.
    EstimateReflsTest()
        : inks(WithNegativeZero(ink_test::Cyan()), ink_test::Magenta(), ink_test::Yellow()) {}
    // Static because it runs while the members are still being initialised. The spectrum is taken
    // by value, and only the last wavelength of the copy changes.
    static Spectrum WithNegativeZero(Spectrum s) {
        s[30] = -0.0;
        return s;
    }
    // Copies ink k (0 to 2) out of the packed array with its bits intact, the -0.0 at the end of
    // ink 0 included.
    Spectrum Ink(int k) const {
        Spectrum s;
        for (int i = 0; i < 31; ++i) s[i] = inks.values[31 * k + i];
        return s;
    }
    // Runs the array form and expects success. The list must hold at least count percentages,
    // since the function gets a bare pointer and no length.
    Spectrum Estimate(int32_t count, std::initializer_list<int32_t> percents) {
        const std::vector<int32_t> p(percents);
        Spectrum out = tintora_test::Untouched();
        EXPECT_EQ(EstimateRefls(count, inks.values, p.data(), substrate.data(), out.data()), 1);
        return out;
    }
    InkArray inks;
    // Not const, so that a test can darken single wavelengths before it calls Estimate.
    Spectrum substrate = ink_test::Paper();
};
// The pointer form, alone and with the array form, over the same inks.
using EstimateReflsExTest = EstimateReflsTest;
using EstimateReflsAndEstimateReflsExTest = EstimateReflsTest;

// At 100 % the interpolation would give -0.0 + (s - -0.0) * 0 = +0.0 at index 30. Identical bits
// therefore require the solid to be copied.
TEST_F(EstimateReflsTest, SolidInkComesBackBitForBit) {
    const Spectrum out = Estimate(1, {100});
    EXPECT_TRUE(SameBits(out, Ink(0)));
    // Confirms the premise of the line above: had the ink lost its -0.0 in the fixture, SameBits
    // would pass without telling a copy from an interpolation.
    EXPECT_TRUE(std::signbit(out[30]));
}

TEST_F(EstimateReflsTest, SingleTintIsTheLinearTint) {
    // With one ink no overprint step follows, so the result must match the plain tint to the last
    // bit.
    EXPECT_TRUE(SameBits(Estimate(1, {40}), Tint(Ink(0), 40, substrate)));
}

TEST_F(EstimateReflsTest, TintsAreCombinedInOrder) {
    const Spectrum c = Tint(Ink(0), 70, substrate);
    const Spectrum m = Tint(Ink(1), 30, substrate);
    const Spectrum y = Tint(Ink(2), 90, substrate);
    EXPECT_TRUE(SameBits(Estimate(2, {70, 30}), Combine(c, m)));
    // Three inks are folded from the left: the third tint goes over the overprint of the first
    // two. Bit equality holds only if the same operations run in the same order.
    EXPECT_TRUE(SameBits(Estimate(3, {70, 30, 90}), Combine(Combine(c, m), y)));
}

TEST(EstimateRefls, KeepsTheOrderOfThreeInks) {
    // Solids whose overprint depends on the order (see Combine3InkColors).
    const Spectrum a = ink_test::TwoBandInk(2.0, 0.7);
    const Spectrum c = ink_test::TwoBandInk(0.0, 1.0);
    // All inks are solid, so the substrate has no part in the result and the order of the inks
    // alone makes the difference.
    const Spectrum substrate = Flat(100.0);
    const int32_t solids[3] = {100, 100, 100};
    const InkArray forward(a, a, c);
    const InkArray backward(c, a, a);
    Spectrum abc = tintora_test::Untouched();
    Spectrum cba = tintora_test::Untouched();
    ASSERT_EQ(EstimateRefls(3, forward.values, solids, substrate.data(), abc.data()), 1);
    ASSERT_EQ(EstimateRefls(3, backward.values, solids, substrate.data(), cba.data()), 1);
    // Only band B tells the orders apart: 100 / 10^1.5 = 3.16 % against 100 / 10^1.675 = 2.11 %.
    // In band A both reach density 2.5.
    EXPECT_NEAR(abc[ink_test::kBandB], 100.0 / std::pow(10.0, 1.5), 1e-12);
    EXPECT_NEAR(cba[ink_test::kBandB], 100.0 / std::pow(10.0, 1.675), 1e-12);
}

TEST_F(EstimateReflsTest, TwoInksAtZeroOverprintTheSubstrateOnItself) {
    // Where the substrate is darker than 10^-0.6 its own density adds.
    substrate[10] = 10.0;
    // At 0 % each tint equals the substrate, yet the overprint step still runs, so two unprinted
    // inks need not give back the substrate.
    const Spectrum out = Estimate(2, {0, 0});
    // 10 % is density 1, the largest here, so the scale is 0.5 / 1 and the sum 1.5: 100 / 10^1.5 =
    // 3.16 %. Index 0 is too light to add anything and stays as it was.
    EXPECT_NEAR(out[10], 3.1622776601683795, 1e-12);
    EXPECT_NEAR(out[0], substrate[0], 1e-12);
}

TEST_F(EstimateReflsAndEstimateReflsExTest, FailInOrderWithoutWriting) {
    const int32_t good[3] = {50, 60, 70};
    // The bad value follows a good one, so a function that wrote its first tint before checking
    // the second percentage would be caught.
    const int32_t laterBad[3] = {50, 120, 70};
    // The -1 is read only when the count is 3; with two inks this array would be valid.
    const int32_t lastBad[3] = {50, 60, -1};
    Spectrum out = tintora_test::Untouched();
    struct Case {
        const char *what;
        int32_t count;
        const double *inks;
        const int32_t *percents;
        const double *substrate;
        double *overprint;
    };
    const Case cases[] = {
        {"substrate", 2, inks.values, good, nullptr, out.data()},
        {"percents", 2, inks.values, nullptr, substrate.data(), out.data()},
        {"overprint", 2, inks.values, good, substrate.data(), nullptr},
        {"inks", 2, nullptr, good, substrate.data(), out.data()},
        {"count 4", 4, inks.values, good, substrate.data(), out.data()},
        {"count 0", 0, inks.values, good, substrate.data(), out.data()},
        {"count -1", -1, inks.values, good, substrate.data(), out.data()},
        {"count INT_MIN", INT_MIN, inks.values, good, substrate.data(), out.data()},
        {"second 120", 2, inks.values, laterBad, substrate.data(), out.data()},
        {"third -1", 3, inks.values, lastBad, substrate.data(), out.data()},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(EstimateRefls(c.count, c.inks, c.percents, c.substrate, c.overprint), 0)
            << c.what;
        EXPECT_TRUE(SameBits(out, tintora_test::Untouched())) << c.what;
        // In the pointer form the row's ink pointer is the first ink only; the other two are
        // always supplied. The "inks" row thus tests a null first ink here and a null array above.
        EXPECT_EQ(EstimateReflsEx(c.count, c.inks, inks.values + 31, inks.values + 62, c.percents,
                                  c.substrate, c.overprint),
                  0)
            << c.what;
        EXPECT_TRUE(SameBits(out, tintora_test::Untouched())) << c.what;
    }
    // A percentage beyond inkCount is never reached.
    EXPECT_EQ(EstimateRefls(1, inks.values, laterBad, substrate.data(), out.data()), 1);
}

// A null second or third ink within the count is not skipped. It is tinted like an ink reflecting
// nothing, so at 40 % it contributes 0.6 * substrate and darkens the overprint.
TEST_F(EstimateReflsExTest, TakesMissingInksAsZeros) {
    const int32_t percents[3] = {60, 40, 80};
    const Spectrum zeros = Flat(0.0);
    // Spells out the null pointer as a row of zeros for the array form, with the other two inks
    // unchanged.
    const InkArray withZeros(Ink(0), zeros, Ink(2));
    Spectrum expected = tintora_test::Untouched();
    ASSERT_EQ(EstimateRefls(3, withZeros.values, percents, substrate.data(), expected.data()), 1);
    Spectrum out = tintora_test::Untouched();
    ASSERT_EQ(EstimateReflsEx(3, inks.values, nullptr, inks.values + 62, percents, substrate.data(),
                              out.data()),
              1);
    EXPECT_TRUE(SameBits(out, expected));

    // Inks beyond inkCount are ignored; a null first ink fails.
    ASSERT_EQ(EstimateReflsEx(2, inks.values, inks.values + 31, inks.values + 62, percents,
                              substrate.data(), out.data()),
              1);
    EXPECT_TRUE(SameBits(out, Estimate(2, {60, 40})));
    ASSERT_EQ(
        EstimateReflsEx(1, inks.values, nullptr, nullptr, percents, substrate.data(), out.data()),
        1);
    EXPECT_TRUE(SameBits(out, Estimate(1, {60})));
    // The output now holds a real result and no longer the prefill, so the failing call is checked
    // against this snapshot: a failure must leave earlier results alone.
    const Spectrum before = out;
    // The second ink is present, but it does not stand in for the missing first one.
    EXPECT_EQ(EstimateReflsEx(1, nullptr, inks.values + 31, nullptr, percents, substrate.data(),
                              out.data()),
              0);
    EXPECT_TRUE(SameBits(out, before));
}

TEST(EstimateColor, CombinesLinearTintsOfTriples) {
    // Triples are packed one after the other, ink k at 3 * k. The -0.0 in the first ink serves the
    // solid check at the end of the test.
    const double inks[9] = {50.0, 60.0, -0.0, 80.0, -20.0, 10.0, 20.0, 40.0, 70.0};
    const Triple substrate = {90.0, 0.0, 2.0};
    struct Case {
        int32_t count;
        // Always three entries so that one type fits all rows; those past the count are ignored,
        // hence the zeros.
        int32_t percents[3];
        Triple expected;
    };
    // Tints at 50 %: (70, 30, 1), (85, -10, 6), (55, 20, 36).
    const Case cases[] = {
        {1, {50, 0, 0}, {70.0, 30.0, 1.0}},
        {2, {50, 50, 0}, {77.5, 10.0, 3.5}},
        {3, {50, 50, 50}, {0.3333333 * 210.0, 0.3333333 * 40.0, 0.3333333 * 43.0}},
        {3, {100, 100, 100}, {0.3333333 * 150.0, 0.3333333 * 80.0, 0.3333333 * 80.0}},
    };
    for (const Case &c : cases) {
        Triple out = kUntouchedTriple;
        ASSERT_EQ(EstimateColor(c.count, inks, c.percents, substrate.data(), out.data()), 1);
        // The tolerance is tight enough to tell the factor 0.3333333 from a third: 0.3333333 * 210
        // = 69.999993, while a true mean would be 70.
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(out[j], c.expected[j], 1e-12) << c.count;
    }
    // One solid ink comes back bit for bit, -0.0 included.
    Triple out = kUntouchedTriple;
    // A single entry is enough, because one ink means one percentage is read.
    const int32_t solid[1] = {100};
    ASSERT_EQ(EstimateColor(1, inks, solid, substrate.data(), out.data()), 1);
    // Interpolating would give -0.0 + 2 * 0 = +0.0 in the last component, so the preserved sign
    // shows that the solid is copied.
    EXPECT_TRUE(SameBits(out, (Triple{50.0, 60.0, -0.0})));
}

TEST(EstimateColor, FailsInOrderWithoutWriting) {
    const double inks[9] = {50.0, 60.0, 0.0, 80.0, -20.0, 10.0, 20.0, 40.0, 70.0};
    const Triple substrate = {90.0, 0.0, 2.0};
    const int32_t good[3] = {50, 60, 70};
    // 101 is the first value past the range and sits behind a valid percentage, so the check has
    // to cover each ink in the count, not just the first.
    const int32_t laterBad[3] = {50, 101, 70};
    Triple out = kUntouchedTriple;
    struct Case {
        const char *what;
        int32_t count;
        const double *inks;
        const int32_t *percents;
        const double *substrate;
        double *color;
    };
    const Case cases[] = {
        {"inks", 2, nullptr, good, substrate.data(), out.data()},
        {"substrate", 2, inks, good, nullptr, out.data()},
        {"percents", 2, inks, nullptr, substrate.data(), out.data()},
        {"color", 2, inks, good, substrate.data(), nullptr},
        {"count 4", 4, inks, good, substrate.data(), out.data()},
        {"count 0", 0, inks, good, substrate.data(), out.data()},
        {"second 101", 3, inks, laterBad, substrate.data(), out.data()},
    };
    // As no row resets the output, the first row that fails here is the one that wrote.
    for (const Case &c : cases) {
        EXPECT_EQ(EstimateColor(c.count, c.inks, c.percents, c.substrate, c.color), 0) << c.what;
        EXPECT_EQ(out, kUntouchedTriple) << c.what;
    }
}

// Expected display colour from a given L*a*b*, through the same conversions
// a host would use.
int32_t RgbOfLab(const double lab[3], int32_t illuminant) {
    double xyz[3];
    // L*a*b* is relative to a white, so the illuminant must be the one the values were computed
    // under; another would shift the colour.
    EXPECT_EQ(LabToXYZ(lab, illuminant, xyz), 1);
    int32_t rgb = 0;
    EXPECT_EQ(XYZtoRGB(xyz, &rgb), 1);
    return rgb;
}

TEST(CalculateTintColor, InterpolatesLightnessAndKeepsTheInksChroma) {
    const Spectrum ink = ink_test::Magenta();
    const Spectrum substrate = ink_test::Paper();
    const int32_t illuminant = TINTORA_D50_2;
    double inkLab[3];
    double substrateLab[3];
    ASSERT_EQ(ReflToCIELAB(ink.data(), illuminant, inkLab), 1);
    ASSERT_EQ(ReflToCIELAB(substrate.data(), illuminant, substrateLab), 1);
    struct Case {
        int32_t percent;
        double lightness;
    };
    // Only the lightness moves with the percentage; at 50 % it is halfway between the L* of the
    // substrate and that of the ink.
    const Case cases[] = {
        {0, substrateLab[0]}, {100, inkLab[0]}, {50, 0.5 * substrateLab[0] + 0.5 * inkLab[0]}};
    for (const Case &c : cases) {
        // a* and b* come from the solid ink in every row, also at 0 %.
        const double lab[3] = {c.lightness, inkLab[1], inkLab[2]};
        int32_t rgb = tintora_test::kSentinelInt;
        ASSERT_EQ(CalculateTintColor(ink.data(), substrate.data(), c.percent, illuminant, &rgb), 1);
        // The packed colours must agree exactly. That works because the expected value passes
        // through the library's own conversions and so gets the same rounding.
        EXPECT_EQ(rgb, RgbOfLab(lab, illuminant)) << c.percent;
    }
    // The light tint is not the substrate's colour: it carries the ink's chroma.
    int32_t tint = 0;
    int32_t paper = 0;
    ASSERT_EQ(CalculateTintColor(ink.data(), substrate.data(), 0, illuminant, &tint), 1);
    ASSERT_EQ(ReflToRGB(substrate.data(), illuminant, &paper), 1);
    // At 0 % the lightness is the paper's but a* and b* are still those of magenta, so a plain
    // interpolation between the two colours would fail here.
    EXPECT_NE(tint, paper);
}

TEST(CalculateTintColor, ExtremePercentagesStillGiveAColour) {
    const Spectrum ink = ink_test::Cyan();
    const Spectrum substrate = ink_test::Paper();
    // There is no range check on the percentage: 250 extrapolates the lightness to 2.5 * ink - 1.5
    // * substrate, and the int limits push it millions of units beyond 0 to 100.
    for (int32_t percent : {INT_MIN, -100, 250, INT_MAX}) {
        int32_t rgb = tintora_test::kSentinelInt;
        EXPECT_EQ(CalculateTintColor(ink.data(), substrate.data(), percent, TINTORA_D65_10, &rgb),
                  1)
            << percent;
        // No bit above the low 24 may be set, so a channel that overflowed its byte at the top, or
        // a negative result, is caught.
        EXPECT_EQ(rgb & ~0xFFFFFF, 0) << percent;
    }
}

TEST(CalculateTintColor, FailsWithoutWriting) {
    const Spectrum ink = ink_test::Cyan();
    const Spectrum substrate = ink_test::Paper();
    int32_t rgb = tintora_test::kSentinelInt;
    EXPECT_EQ(CalculateTintColor(nullptr, substrate.data(), 50, 6, &rgb), 0);
    EXPECT_EQ(CalculateTintColor(ink.data(), nullptr, 50, 6, &rgb), 0);
    EXPECT_EQ(CalculateTintColor(ink.data(), substrate.data(), 50, 6, nullptr), 0);
    // The illuminant is range-checked at both ends, 18 and -1 being refused, whereas the
    // percentage is not.
    EXPECT_EQ(CalculateTintColor(ink.data(), substrate.data(), 50, 18, &rgb), 0);
    EXPECT_EQ(CalculateTintColor(ink.data(), substrate.data(), 50, -1, &rgb), 0);
    // Checked once for all five calls, since the value is never restored in between.
    EXPECT_EQ(rgb, tintora_test::kSentinelInt);
}

}  // namespace
