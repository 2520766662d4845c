// Per-wavelength a* and b* error weights of a sample against a standard.
#include <gtest/gtest.h>

#include <cmath>

#include "inks/ink_test_support.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using tintora_test::Flat;
using tintora_test::SameBits;
using tintora_test::Spectrum;

// Both curves start from the Untouched() pattern, so a test can compare against it afterwards to
// show that a failing call wrote nothing.
struct Curves {
    Spectrum a = tintora_test::Untouched();
    Spectrum b = tintora_test::Untouched();
};

// Uses EXPECT_EQ because gtest's ASSERT macros cannot be used in a function that returns a value.
// If the call fails, the failure is recorded and the untouched curves are returned.
Curves Weights(const Spectrum &standard, const Spectrum &sample, int32_t illuminant) {
    Curves c;
    EXPECT_EQ(
        ReflToABErrorWeights(standard.data(), sample.data(), illuminant, c.a.data(), c.b.data()),
        1);
    return c;
}

// D65, 2 degrees: white point and the weights at 450 and 550 nm.
constexpr double kXn = 95.047, kYn = 100.0, kZn = 108.883;
// One wavelength's weights, stored as whole numbers; TermA and TermB bring them to scale with the
// factor 1e-5.
struct Weights3 {
    double x, y, z;
};
constexpr Weights3 k450 = {3699.0, 417.0, 19506.0};
constexpr Weights3 k550 = {4250.0, 9752.0, 86.0};

// Linearised a* and b* terms of a reflectance difference dr through weights w.
double TermA(Weights3 w, double dr) {
    // The constant factors matter only within one curve's difference of two parts: the expected
    // values divide by the largest term, so a scale common to the whole term cancels.
    return (w.x * dr * 1e-5) * (25000000.0 / kXn) - (w.y * dr * 1e-5) * (25000000.0 / kYn);
}
double TermB(Weights3 w, double dr) {
    return (w.y * dr * 1e-5) * (8000000.0 / kYn) - (w.z * dr * 1e-5) * (8000000.0 / kZn);
}

// With a single non-zero term, that term is also the largest. Its ratio is exactly 1 and so is the
// cube root, which allows exact comparison with 100.
TEST(ReflToABErrorWeights, SingleWavelengthDifferencePeaksAtIt) {
    // At 550 nm a lighter sample is greener (a* down) and yellower (b* up).
    const Spectrum standard = ink_test::Paper();
    Spectrum sample = standard;
    const int at = tintora_test::WavelengthIndex(550);
    sample[at] += 10.0;
    const Curves c = Weights(standard, sample, TINTORA_D65_2);
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(c.a[i], i == at ? -100.0 : 0.0) << i;
        EXPECT_EQ(c.b[i], i == at ? 100.0 : 0.0) << i;
    }
    // Under every illuminant the peak is there, with magnitude 100.
    for (int32_t ill = 0; ill < 18; ++ill) {
        // Only the magnitude is checked here, since the sign of the a* term depends on the balance
        // of the weights under each illuminant.
        const Curves any = Weights(standard, sample, ill);
        EXPECT_EQ(std::fabs(any.a[at]), 100.0) << ill;
        EXPECT_EQ(std::fabs(any.b[at]), 100.0) << ill;
    }
}

// Two differences of opposite sign show both the cube root and the separate scaling of each curve.
TEST(ReflToABErrorWeights, CubeRootOfTheTermsRelativeToTheLargest) {
    const Spectrum standard = Flat(40.0);
    Spectrum sample = standard;
    const int blue = tintora_test::WavelengthIndex(450);
    const int green = tintora_test::WavelengthIndex(550);
    sample[blue] += 20.0;
    sample[green] -= 10.0;
    const Curves c = Weights(standard, sample, TINTORA_D65_2);

    // Here aBlue is about 173738 and aGreen about 132013. The lighter blue and the darker green
    // both push a* up, giving curve values of 100 and about 91.
    const double aBlue = TermA(k450, 20.0), aGreen = TermA(k550, -10.0);
    // Here bBlue is about -279963 and bGreen about -77384. The ratio 0.276 has the cube root
    // 0.651, so the curve values are -100 and about -65.
    const double bBlue = TermB(k450, 20.0), bGreen = TermB(k550, -10.0);
    const double aMax = std::fmax(std::fabs(aBlue), std::fabs(aGreen));
    const double bMax = std::fmax(std::fabs(bBlue), std::fabs(bGreen));
    // The root is taken of the magnitude and the sign put back afterwards, so the curve keeps the
    // direction of the shift.
    EXPECT_NEAR(c.a[blue], std::copysign(std::cbrt(std::fabs(aBlue) / aMax), aBlue) * 100.0, 1e-9);
    EXPECT_NEAR(c.a[green], std::copysign(std::cbrt(std::fabs(aGreen) / aMax), aGreen) * 100.0,
                1e-9);
    EXPECT_NEAR(c.b[blue], std::copysign(std::cbrt(std::fabs(bBlue) / bMax), bBlue) * 100.0, 1e-9);
    EXPECT_NEAR(c.b[green], std::copysign(std::cbrt(std::fabs(bGreen) / bMax), bGreen) * 100.0,
                1e-9);
    EXPECT_LT(c.b[blue], -99.0);  // more blue: b* strongly down
}

// Swapping the inputs flips the sign of every difference without changing its magnitude, so the
// scaling is the same and the match is exact. EXPECT_EQ also lets 0.0 match -0.0.
TEST(ReflToABErrorWeights, SwappingTheSpectraNegatesBothCurves) {
    const Spectrum standard = ink_test::Cyan();
    const Spectrum sample = ink_test::Magenta();
    const Curves forward = Weights(standard, sample, TINTORA_D50_10);
    const Curves backward = Weights(sample, standard, TINTORA_D50_10);
    for (int i = 0; i < 31; ++i) {
        EXPECT_EQ(backward.a[i], -forward.a[i]) << i;
        EXPECT_EQ(backward.b[i], -forward.b[i]) << i;
    }
}

TEST(ReflToABErrorWeights, CurvesPeakAtHundredAndIgnoreTheScaleOfTheDifference) {
    const Spectrum standard = ink_test::Yellow();
    Spectrum sample = ink_test::Cyan();
    Spectrum doubled;
    // Doubling the difference at each wavelength doubles all terms and their maximum alike, so the
    // ratios stay. The sum rounds, hence the small tolerance below.
    for (int i = 0; i < 31; ++i) doubled[i] = standard[i] + 2.0 * (sample[i] - standard[i]);
    const Curves c = Weights(standard, sample, TINTORA_F11_2);
    const Curves d = Weights(standard, doubled, TINTORA_F11_2);
    double peakA = 0.0, peakB = 0.0;
    for (int i = 0; i < 31; ++i) {
        peakA = std::fmax(peakA, std::fabs(c.a[i]));
        peakB = std::fmax(peakB, std::fabs(c.b[i]));
        EXPECT_NEAR(d.a[i], c.a[i], 1e-11) << i;
        EXPECT_NEAR(d.b[i], c.b[i], 1e-11) << i;
    }
    // The peak is exact for any input with a non-zero term, because the largest term is divided by
    // itself.
    EXPECT_EQ(peakA, 100.0);
    EXPECT_EQ(peakB, 100.0);
}

TEST(ReflToABErrorWeights, IdenticalSpectraGiveZeroCurves) {
    // No term is non-zero, so there is nothing to scale to 100.
    const Spectrum s = ink_test::Magenta();
    const Curves c = Weights(s, s, TINTORA_D65_10);
    for (int i = 0; i < 31; ++i) {
        // The bit comparison demands positive zero, which rules out both -0.0 and the NaN of a 0 /
        // 0 scaling.
        EXPECT_TRUE(SameBits(c.a[i], 0.0)) << i;
        EXPECT_TRUE(SameBits(c.b[i], 0.0)) << i;
    }
}

// Either output may be null as long as the other is given. The remaining curve must keep the same
// bits, so its scaling cannot depend on the other curve being requested.
TEST(ReflToABErrorWeights, EachCurveOnItsOwn) {
    const Spectrum standard = ink_test::Paper();
    const Spectrum sample = ink_test::Yellow();
    const Curves both = Weights(standard, sample, TINTORA_A_2);
    Spectrum a = tintora_test::Untouched();
    Spectrum b = tintora_test::Untouched();
    ASSERT_EQ(ReflToABErrorWeights(standard.data(), sample.data(), TINTORA_A_2, a.data(), nullptr),
              1);
    EXPECT_TRUE(SameBits(a, both.a));
    ASSERT_EQ(ReflToABErrorWeights(standard.data(), sample.data(), TINTORA_A_2, nullptr, b.data()),
              1);
    EXPECT_TRUE(SameBits(b, both.b));
}

TEST(ReflToABErrorWeights, FailsWithoutWriting) {
    const Spectrum standard = ink_test::Paper();
    const Spectrum sample = ink_test::Yellow();
    Curves c;
    struct Case {
        const char *what;
        const double *standard;
        const double *sample;
        int32_t illuminant;
        double *a;
        double *b;
    };
    const Case cases[] = {
        {"standard", nullptr, sample.data(), 6, c.a.data(), c.b.data()},
        {"sample", standard.data(), nullptr, 6, c.a.data(), c.b.data()},
        {"both curves", standard.data(), sample.data(), 6, nullptr, nullptr},
        {"illuminant 18", standard.data(), sample.data(), 18, c.a.data(), c.b.data()},
        {"illuminant -1", standard.data(), sample.data(), -1, c.a.data(), c.b.data()},
    };
    // The curves in c are not reset between cases, so a stray write would also fail the cases
    // after it.
    for (const Case &k : cases) {
        EXPECT_EQ(ReflToABErrorWeights(k.standard, k.sample, k.illuminant, k.a, k.b), 0) << k.what;
        EXPECT_TRUE(SameBits(c.a, tintora_test::Untouched())) << k.what;
        EXPECT_TRUE(SameBits(c.b, tintora_test::Untouched())) << k.what;
    }
}

}  // namespace
