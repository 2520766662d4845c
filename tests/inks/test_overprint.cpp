// Overprints of two and three inks, from spectra and from colour triples.
#include <gtest/gtest.h>

#include <cmath>

#include "inks/ink_test_support.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using tintora_test::Flat;
using tintora_test::SameBits;
using tintora_test::Spectrum;
using tintora_test::Triple;

Spectrum Combine(const Spectrum &a, const Spectrum &b) {
    Spectrum out = tintora_test::Untouched();
    EXPECT_EQ(CombineInkColors(a.data(), b.data(), out.data()), 1);
    return out;
}

Spectrum Combine3(const Spectrum &a, const Spectrum &b, const Spectrum &c) {
    Spectrum out = tintora_test::Untouched();
    EXPECT_EQ(Combine3InkColors(a.data(), b.data(), c.data(), out.data()), 1);
    return out;
}

void ExpectNearRelative(const Spectrum &actual, const Spectrum &expected, double rel) {
    for (int i = 0; i < 31; ++i) {
        EXPECT_NEAR(actual[i], expected[i], rel * std::fabs(expected[i])) << "index " << i;
    }
}

TEST(CombineInkColors, WhiteInkLeavesTheOtherInk) {
    // Density 0 everywhere: the smaller density is 0, nothing is added.
    const Spectrum cyan = ink_test::Cyan();
    ExpectNearRelative(Combine(Flat(100.0), cyan), cyan, 1e-14);
    ExpectNearRelative(Combine(cyan, Flat(100.0)), cyan, 1e-14);
}

TEST(CombineInkColors, LightInksGiveTheLowerReflectance) {
    // Both inks reflect more than 10^-0.6 = 25.1 %, so the lighter never adds.
    Spectrum a;
    Spectrum b;
    Spectrum lower;
    for (int i = 0; i < 31; ++i) {
        a[i] = 30.0 + 2.0 * i;
        b[i] = 90.0 - 2.0 * i;
        lower[i] = a[i] < b[i] ? a[i] : b[i];
    }
    ExpectNearRelative(Combine(a, b), lower, 1e-14);
}

TEST(CombineInkColors, TwoFlatTenPercentInks) {
    // Density 1 each: M = 1, k = 0.5, 1.5 everywhere, 100 / 10^1.5.
    const Spectrum out = Combine(Flat(10.0), Flat(10.0));
    for (double v : out) EXPECT_NEAR(v, 3.1622776601683795, 1e-13);
    EXPECT_NEAR(out[0], 3.1623, 5e-5);
}

TEST(CombineInkColors, LighterInkAddsInProportionToItsLargestDensity) {
    // refl1 has density 1 everywhere but 2 at index 3; refl2 varies. The
    // largest smaller density is 2 (index 3, where both are 1 %), so k = 0.25.
    Spectrum refl1 = Flat(10.0);
    Spectrum refl2 = Flat(10.0);
    refl1[3] = 1.0;
    refl2[3] = 1.0;
    refl2[0] = 100.0;  // smaller density 0: nothing added
    refl2[1] = 20.0;   // smaller density log10(5) = 0.699 > 0.6: adds 0.25 of it
    refl2[2] = 30.0;   // smaller density 0.523 < 0.6: nothing added
    const Spectrum out = Combine(refl1, refl2);
    Spectrum expected = Flat(100.0 / std::pow(10.0, 1.25));  // 1 + 0.25 * 1
    expected[0] = 10.0;
    expected[1] = 10.0 / std::pow(5.0, 0.25);
    expected[2] = 10.0;
    expected[3] = 100.0 / std::pow(10.0, 2.5);  // 2 + 0.25 * 2: exactly 0.5 at the maximum
    ExpectNearRelative(out, expected, 1e-13);
}

TEST(CombineInkColors, NoLightInEitherInkGivesNoLight) {
    // 0 has the density 999; a negative value is taken like 0.
    struct Case {
        double first;
        double second;
    };
    const Case cases[] = {{0.0, 50.0},  {50.0, 0.0},  {0.0, 0.0},  {-0.0, 50.0},
                          {-3.0, 50.0}, {50.0, -3.0}, {-3.0, 0.0}, {-1e-300, 100.0}};
    for (const Case &c : cases) {
        Spectrum a = ink_test::Magenta();
        Spectrum b = ink_test::Yellow();
        a[12] = c.first;
        b[12] = c.second;
        const Spectrum out = Combine(a, b);
        EXPECT_EQ(out[12], 0.0) << c.first << " with " << c.second;
        for (int i = 0; i < 31; ++i) EXPECT_TRUE(std::isfinite(out[i])) << i;
        EXPECT_TRUE(SameBits(out, Combine(b, a))) << c.first << " with " << c.second;
    }
}

// Below 100 / DBL_MAX (about 5.56e-307 %) a reflectance has an infinite
// density. Where both inks have one the overprint is 0, the limit of the
// finite side (3e-301 % for two inks of 1e-300 %, 0 already for 6e-307 %,
// where 10^(density + 0.5) overflows). The largest lighter density is then
// infinite, so the lighter ink adds nothing at the other wavelengths, as it
// adds ever less while that density grows.
TEST(CombineInkColors, ReflectancesBeyondTheDensityRangeInBothInksGiveNoLight) {
    struct Case {
        double reflectance;
        bool infiniteDensity;
    };
    const Case cases[] = {
        {1e-300, false}, {6e-307, false}, {5e-307, true}, {1e-308, true}, {5e-324, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reflectance);
        Spectrum a = ink_test::Magenta();
        Spectrum b = ink_test::Yellow();
        a[12] = c.reflectance;
        b[12] = c.reflectance;
        const Spectrum out = Combine(a, b);
        EXPECT_TRUE(SameBits(out, Combine(b, a)));
        const double density = std::log10(100.0 / c.reflectance);
        ASSERT_EQ(std::isinf(density), c.infiniteDensity);
        if (c.infiniteDensity) {
            EXPECT_TRUE(SameBits(out[12], 0.0));
        } else {
            // Index 12 holds the largest lighter density: 0.5 is added there.
            const double expected = 100.0 / std::pow(10.0, density + 0.5);
            EXPECT_NEAR(out[12], expected, 1e-12 * expected);
        }
        for (int i = 0; i < 31; ++i) {
            if (i == 12) continue;
            const double lower = a[i] < b[i] ? a[i] : b[i];
            const double lighterDensity = std::log10(100.0 / (a[i] < b[i] ? b[i] : a[i]));
            // Scale 0.5 / density at index 12 (0 when that is infinite).
            const double added =
                lighterDensity > 0.6 && !c.infiniteDensity ? 0.5 / density * lighterDensity : 0.0;
            EXPECT_NEAR(out[i], lower / std::pow(10.0, added), 1e-12 * lower) << i;
        }
    }
}

TEST(CombineInkColors, ReflectanceAboveWhiteGivesNegativeDensity) {
    // 200 % is density -0.301: it is the denser of the pair only against
    // another value above 100, and never adds.
    Spectrum a = Flat(200.0);
    const Spectrum out = Combine(a, Flat(400.0));
    for (double v : out) EXPECT_NEAR(v, 200.0, 1e-12);
}

TEST(CombineInkColors, IsSymmetricInItsInks) {
    const Spectrum pairs[][2] = {{ink_test::Cyan(), ink_test::Magenta()},
                                 {ink_test::Yellow(), ink_test::Cyan()},
                                 {ink_test::Paper(), ink_test::Magenta()},
                                 {Flat(10.0), ink_test::Yellow()}};
    for (const auto &p : pairs) EXPECT_TRUE(SameBits(Combine(p[0], p[1]), Combine(p[1], p[0])));
}

TEST(CombineInkColors, OutputMayBeEitherInput) {
    const Spectrum a = ink_test::Cyan();
    const Spectrum b = ink_test::Magenta();
    const Spectrum separate = Combine(a, b);

    Spectrum overFirst = a;
    ASSERT_EQ(CombineInkColors(overFirst.data(), b.data(), overFirst.data()), 1);
    EXPECT_TRUE(SameBits(overFirst, separate));

    Spectrum overSecond = b;
    ASSERT_EQ(CombineInkColors(a.data(), overSecond.data(), overSecond.data()), 1);
    EXPECT_TRUE(SameBits(overSecond, separate));

    Spectrum all = a;
    ASSERT_EQ(CombineInkColors(all.data(), all.data(), all.data()), 1);
    EXPECT_TRUE(SameBits(all, Combine(a, a)));
}

TEST(Combine3InkColors, OutputMayBeAnInput) {
    const Spectrum c = ink_test::Cyan();
    const Spectrum m = ink_test::Magenta();
    const Spectrum y = ink_test::Yellow();
    const Spectrum separate = Combine3(c, m, y);
    Spectrum overFirst = c;
    ASSERT_EQ(Combine3InkColors(overFirst.data(), m.data(), y.data(), overFirst.data()), 1);
    EXPECT_TRUE(SameBits(overFirst, separate));
    Spectrum overThird = y;
    ASSERT_EQ(Combine3InkColors(c.data(), m.data(), overThird.data(), overThird.data()), 1);
    EXPECT_TRUE(SameBits(overThird, separate));
}

TEST(Combine3InkColors, ThreeFlatTenPercentInks) {
    // First pair: density 1.5; with the third (1): M = 1, k = 0.5, density 2.
    for (double v : Combine3(Flat(10.0), Flat(10.0), Flat(10.0))) EXPECT_NEAR(v, 1.0, 1e-14);
}

TEST(Combine3InkColors, OrderOfTheInksMatters) {
    // Densities at two wavelengths (white elsewhere): A = B = (2, 0.7),
    // C = (0, 1). (A, B) gives (2.5, 0.875), then with C (k = 0.5 / 0.875)
    // (2.5, 1.5). (C, B) gives (2, 1.5), then with A (k = 0.25) (2.5, 1.675).
    const Spectrum a = ink_test::TwoBandInk(2.0, 0.7);
    const Spectrum c = ink_test::TwoBandInk(0.0, 1.0);
    const Spectrum abc = Combine3(a, a, c);
    const Spectrum cba = Combine3(c, a, a);
    EXPECT_NEAR(abc[ink_test::kBandA], 100.0 / std::pow(10.0, 2.5), 1e-13);
    EXPECT_NEAR(cba[ink_test::kBandA], 100.0 / std::pow(10.0, 2.5), 1e-13);
    EXPECT_NEAR(abc[ink_test::kBandB], 100.0 / std::pow(10.0, 1.5), 1e-12);
    EXPECT_NEAR(cba[ink_test::kBandB], 100.0 / std::pow(10.0, 1.675), 1e-12);
    // Each order is the third ink laid over the overprint of the first two.
    const Spectrum cyan = ink_test::Cyan();
    const Spectrum magenta = ink_test::Magenta();
    const Spectrum yellow = ink_test::Yellow();
    EXPECT_TRUE(SameBits(Combine3(cyan, magenta, yellow), Combine(Combine(cyan, magenta), yellow)));
}

TEST(OverprintExports, NullPointerFailsWithoutWriting) {
    const Spectrum a = ink_test::Cyan();
    const Spectrum b = ink_test::Magenta();
    const Spectrum c = ink_test::Yellow();
    const Triple t = {1.0, 2.0, 3.0};
    for (int missing = 0; missing < 3; ++missing) {
        Spectrum out = tintora_test::Untouched();
        const double *in[2] = {a.data(), b.data()};
        double *outPtr = out.data();
        if (missing < 2) in[missing] = nullptr;
        if (missing == 2) outPtr = nullptr;
        EXPECT_EQ(CombineInkColors(in[0], in[1], outPtr), 0) << missing;
        EXPECT_TRUE(SameBits(out, tintora_test::Untouched())) << missing;

        Triple tout = {tintora_test::kSentinel, tintora_test::kSentinel, tintora_test::kSentinel};
        const double *tin[2] = {t.data(), t.data()};
        if (missing < 2) tin[missing] = nullptr;
        EXPECT_EQ(CombineInkColorsEx(tin[0], tin[1], missing == 2 ? nullptr : tout.data()), 0);
        for (double v : tout) EXPECT_EQ(v, tintora_test::kSentinel);
    }
    for (int missing = 0; missing < 4; ++missing) {
        Spectrum out = tintora_test::Untouched();
        const double *in[3] = {a.data(), b.data(), c.data()};
        double *outPtr = out.data();
        if (missing < 3) in[missing] = nullptr;
        if (missing == 3) outPtr = nullptr;
        EXPECT_EQ(Combine3InkColors(in[0], in[1], in[2], outPtr), 0) << missing;
        EXPECT_TRUE(SameBits(out, tintora_test::Untouched())) << missing;

        Triple tout = {tintora_test::kSentinel, tintora_test::kSentinel, tintora_test::kSentinel};
        const double *tin[3] = {t.data(), t.data(), t.data()};
        if (missing < 3) tin[missing] = nullptr;
        EXPECT_EQ(Combine3InkColorsEx(tin[0], tin[1], tin[2], missing == 3 ? nullptr : tout.data()),
                  0);
        for (double v : tout) EXPECT_EQ(v, tintora_test::kSentinel);
    }
}

TEST(CombineInkColorsEx, MeanOfTwoTriples) {
    const Triple a = {10.0, -4.0, 7.0};
    const Triple b = {20.0, 6.0, 1.0};
    Triple out{};
    ASSERT_EQ(CombineInkColorsEx(a.data(), b.data(), out.data()), 1);
    EXPECT_EQ(out, (Triple{15.0, 1.0, 4.0}));
}

TEST(Combine3InkColorsEx, FactorIsNotOneThird) {
    // 3 * 0.3333333 * 30 = 29.999997, not 30.
    const Triple c = {30.0, 30.0, 30.0};
    Triple out{};
    ASSERT_EQ(Combine3InkColorsEx(c.data(), c.data(), c.data(), out.data()), 1);
    for (double v : out) {
        EXPECT_NEAR(v, 29.999997, 1e-12);
        EXPECT_NE(v, 30.0);
    }
    // Components are independent and each input weighs the same.
    const Triple a = {3.0, 0.0, -6.0};
    const Triple b = {0.0, 3.0, 0.0};
    const Triple z = {0.0, 0.0, 3.0};
    ASSERT_EQ(Combine3InkColorsEx(a.data(), b.data(), z.data(), out.data()), 1);
    EXPECT_NEAR(out[0], 0.9999999, 1e-15);
    EXPECT_NEAR(out[1], 0.9999999, 1e-15);
    EXPECT_NEAR(out[2], -0.9999999, 1e-15);
}

}  // namespace
