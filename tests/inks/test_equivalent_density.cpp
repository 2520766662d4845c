// Colour at equivalent density: Kubelka-Munk K/S scaling of a sample to the
// density of a standard.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "inks/equivalent_density.h"
#include "polarisation/pol_test_spectra.h"
#include "support/test_support.h"
#include "tintora.h"

using tintora_test::Spectrum;

namespace {

using tintora_test::kSentinel;

// Status 4 takes a plain -log10(R / 100) at the standard's densest
// wavelength, so flat spectra give ratios free of row-sum effects. A flat
// standard of 100/sqrt(2) % has half the density of a flat 50 % sample.
const Spectrum kHalfDensityStandard = tintora_test::Flat(100.0 * std::sqrt(0.5));

TEST(EquivalentDensityRatio, RatioAndItsLimit) {
    EXPECT_NEAR(tintora::EquivalentDensityRatio(kHalfDensityStandard.data(),
                                                tintora_test::Flat(50.0).data(), 4),
                200.0, 1e-12);
    // 1 / 0.004365 density: far beyond ten times the standard.
    EXPECT_EQ(tintora::EquivalentDensityRatio(tintora_test::Flat(99.0).data(),
                                              tintora_test::Flat(10.0).data(), 4),
              1000.0);
    // A standard without density (status 4 holds the -0.08 of 120 % at 0.0)
    // and a denser sample: +inf, limited.
    EXPECT_EQ(tintora::EquivalentDensityRatio(tintora_test::Flat(120.0).data(),
                                              tintora_test::Flat(10.0).data(), 4),
              1000.0);
    // A white standard measures -log10(1) = -0.0: a denser sample still
    // reaches the limit rather than -infinity (which would copy the sample).
    EXPECT_EQ(tintora::EquivalentDensityRatio(tintora_test::Flat(100.0).data(),
                                              tintora_test::Flat(10.0).data(), 4),
              1000.0);
    // Both without density: 0 / 0.
    EXPECT_TRUE(std::isnan(tintora::EquivalentDensityRatio(tintora_test::Flat(100.0).data(),
                                                           tintora_test::Flat(100.0).data(), 4)));
}

struct EquivalentCase {
    const char *what;
    Spectrum standard;
    Spectrum sample;
    int32_t status;
    double expected;  // every wavelength
    double tolerance;
};

TEST(ColorAtEquivalentDensity, FlatSamples) {
    const EquivalentCase cases[] = {
        // q = 200: K/S 0.25 becomes 0.125.
        {"twice the standard's density", kHalfDensityStandard, tintora_test::Flat(50.0), 4,
         60.96117967977924, 1e-9},
        // q = 1000: K/S 4.05 becomes 0.405, not less.
        {"ratio held at 1000", tintora_test::Flat(99.0), tintora_test::Flat(10.0), 4,
         41.8072951024241, 1e-9},
        // K/S 0 comes back as 100 %.
        {"white sample", poltest::kCyan, tintora_test::Flat(100.0), 1, 100.0, 0.0},
        // Density below 0: q < 0, copied rather than mapped to 100^2 / 120.
        {"sample lighter than white", poltest::kCyan, tintora_test::Flat(120.0), 4, 120.0, 0.0},
        // Standard and sample both of density 0 at 420 nm: 0 / 0, copied.
        {"undefined ratio", tintora_test::Flat(100.0), tintora_test::Flat(100.0), 4, 100.0, 0.0},
    };
    for (const EquivalentCase &c : cases) {
        SCOPED_TRACE(c.what);
        Spectrum out = tintora_test::Flat(kSentinel);
        ASSERT_EQ(
            ColorAtEquivalentDensity(c.standard.data(), c.sample.data(), c.status, out.data()), 1);
        for (int i = 0; i < 31; ++i) EXPECT_NEAR(out[i], c.expected, c.tolerance) << "i = " << i;
    }
}

TEST(ColorAtEquivalentDensity, UndefinedRatioCopiesSample) {
    // Only the 420 nm sample counts for a flat white standard under status
    // 4; a sample that is white there too has no measured density.
    Spectrum sample = tintora_test::Flat(50.0);
    sample[2] = 100.0;
    Spectrum out = tintora_test::Flat(kSentinel);
    ASSERT_EQ(
        ColorAtEquivalentDensity(tintora_test::Flat(100.0).data(), sample.data(), 4, out.data()),
        1);
    EXPECT_EQ(out, sample);
}

// Sample equal to the standard: q is exactly 100 and K/S is kept, so the
// spectrum comes back (within rounding) where it is at most 100 %; a zero
// reflectance gives the K/S of 1000 and a reflectance of 125 % comes back as
// 100^2 / 125 %.
TEST(ColorAtEquivalentDensity, SameDensityKeepsKS) {
    Spectrum sample = poltest::kMagenta;
    sample[3] = 0.0;
    sample[27] = 125.0;
    for (int32_t status : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}) {
        SCOPED_TRACE(status);
        ASSERT_EQ(tintora::EquivalentDensityRatio(sample.data(), sample.data(), status), 100.0);
        Spectrum out = tintora_test::Flat(kSentinel);
        ASSERT_EQ(ColorAtEquivalentDensity(sample.data(), sample.data(), status, out.data()), 1);
        for (int i = 0; i < 31; ++i) {
            if (i == 3) {
                EXPECT_NEAR(out[i], 0.04995006240733346, 1e-12);
            } else if (i == 27) {
                EXPECT_NEAR(out[i], 80.0, 1e-12);
            } else {
                EXPECT_NEAR(out[i], sample[i], 1e-10) << "i = " << i;
            }
        }
    }
}

TEST(ColorAtEquivalentDensity, ZeroReflectanceWhateverTheRatio) {
    Spectrum sample = tintora_test::Flat(50.0);
    sample[10] = 0.0;
    Spectrum out;
    ASSERT_EQ(ColorAtEquivalentDensity(kHalfDensityStandard.data(), sample.data(), 1, out.data()),
              1);
    EXPECT_NEAR(out[10], 0.04995006240733346, 1e-12);
}

TEST(ColorAtEquivalentDensity, FailuresWriteNothing) {
    const Spectrum s = poltest::kCyan;
    struct Case {
        const char *what;
        const double *standard;
        const double *sample;
        int32_t status;
        bool nullOut;
    };
    const Case cases[] = {
        {"null standard", nullptr, s.data(), 1, false},
        {"null sample", s.data(), nullptr, 1, false},
        {"null equivalent", s.data(), s.data(), 1, true},
        {"status -1", s.data(), s.data(), -1, false},
        {"status 10", s.data(), s.data(), 10, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Spectrum out = tintora_test::Flat(kSentinel);
        EXPECT_EQ(ColorAtEquivalentDensity(c.standard, c.sample, c.status,
                                           c.nullOut ? nullptr : out.data()),
                  0);
        EXPECT_EQ(out, tintora_test::Flat(kSentinel));
    }
}

// ---- The shared ratio against the exports ---------------------------------
//
// The ratio shares the response selection's densities internally; on seeded
// spectra of every shape it must still be, bit for bit, what the response
// and density exports give.

const std::vector<Spectrum> &RandomSamples() {
    static const std::vector<Spectrum> s = tintora_test::RandomSpectra(900, 4242u);
    return s;
}

TEST(EquivalentDensityRatio, EqualsTheCompositionOfTheExports) {
    for (int32_t status = -1; status <= 10; ++status) {
        for (std::size_t n = 0; n < RandomSamples().size(); ++n) {
            const double *standard = RandomSamples()[n].data();
            const double *sample = RandomSamples()[(n * 11 + 1) % RandomSamples().size()].data();
            const int32_t r = DetermineDensityResponse(standard, status, nullptr);
            double dStd = 0.0, dSmp = 0.0;
            ReflToDensity(standard, nullptr, status, r, &dStd);
            ReflToDensity(sample, nullptr, status, r, &dSmp);
            double expected = (dSmp / (dStd + 0.0)) * 100.0;
            if (expected > 1000.0) expected = 1000.0;
            const double ratio = tintora::EquivalentDensityRatio(standard, sample, status);
            ASSERT_TRUE(tintora_test::SameBits(&ratio, &expected, 1))
                << "status " << status << " sample " << n;
        }
    }
}

}  // namespace

// ---- Squares as products ------------------------------------------------------
//
// (1 - rho)^2 and KS^2 are products; pow(x, 2.0) differs from x*x in the last
// bit for about one argument in a thousand, and for the flat samples below
// that reaches the output. The reference runs the formula step by step, once
// with pow called through a volatile pointer (so that the compiler cannot turn
// it into a product) and once with products.
double (*volatile g_pow)(double, double) = ::pow;

double ReferenceEquivalent(double reflectance, double ratio, bool squareByPow) {
    auto square = [squareByPow](double x) { return squareByPow ? g_pow(x, 2.0) : x * x; };
    const double rho = reflectance * 0.01;
    const double ks = ((square(1.0 - rho) / (rho + rho)) * 100.0) / ratio;
    return ((ks + 1.0) - std::sqrt(square(ks) + (ks + ks))) * 100.0;
}

TEST(ColorAtEquivalentDensity, SquaresAreProductsNotPowers) {
    // Found by searching flat samples of four decimals for a pow/product
    // difference in the result at q = 100.
    for (double v : {58.355, 70.9193, 38.9137, 66.0063}) {
        SCOPED_TRACE(v);
        const Spectrum sample = tintora_test::Flat(v);
        ASSERT_EQ(tintora::EquivalentDensityRatio(sample.data(), sample.data(), 1), 100.0);
        const double byProduct = ReferenceEquivalent(v, 100.0, false);
        // If this fails the value no longer tells the two apart on this C library.
        ASSERT_FALSE(tintora_test::SameBits(ReferenceEquivalent(v, 100.0, true), byProduct));
        Spectrum out = tintora_test::Flat(kSentinel);
        ASSERT_EQ(ColorAtEquivalentDensity(sample.data(), sample.data(), 1, out.data()), 1);
        for (int i = 0; i < 31; ++i) EXPECT_TRUE(tintora_test::SameBits(out[i], byProduct)) << i;
    }
}

// ---- K/S beyond the range of its square -------------------------------------
//
// A flat 90 % standard against a much denser flat sample holds q at 1000, so
// K/S = 100 / (2 rho q) for a reflectance near 0; its square overflows once
// |K/S| > 1.34e154, that is below about 3.73e-154 %. On the finite side the
// formula's own bits stand (0.0 for a positive reflectance there, a huge
// negative value for a negative one); beyond it, where the formula would give
// -inf or NaN, no light comes back: 0.0. Below about 5e-322 % rho itself
// underflows to 0 and takes the K/S of 1000 of an exact 0.
TEST(ColorAtEquivalentDensity, KSBeyondItsSquaresRangeGivesNoLight) {
    const Spectrum standard = tintora_test::Flat(90.0);
    enum class Expect { Formula, NoLight, ZeroReflectance };
    struct Case {
        double reflectance;
        Expect expect;
    };
    const Case cases[] = {
        {1e-150, Expect::Formula},  {4e-154, Expect::Formula},         {-4e-154, Expect::Formula},
        {-1e-150, Expect::Formula}, {3.7e-154, Expect::NoLight},       {-3.7e-154, Expect::NoLight},
        {1e-154, Expect::NoLight},  {1e-200, Expect::NoLight},         {1e-300, Expect::NoLight},
        {-1e-300, Expect::NoLight}, {1e-306, Expect::NoLight},         {1e-308, Expect::NoLight},
        {1e-320, Expect::NoLight},  {5e-324, Expect::ZeroReflectance},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reflectance);
        const Spectrum sample = tintora_test::Flat(c.reflectance);
        ASSERT_EQ(tintora::EquivalentDensityRatio(standard.data(), sample.data(), 1), 1000.0);
        double expected = 0.0;
        if (c.expect == Expect::Formula) {
            expected = ReferenceEquivalent(c.reflectance, 1000.0, false);
            ASSERT_TRUE(std::isfinite(expected));
        } else if (c.expect == Expect::NoLight) {
            // The formula itself is not finite here.
            ASSERT_FALSE(std::isfinite(ReferenceEquivalent(c.reflectance, 1000.0, false)));
        } else {
            expected = 0.04995006240733346;
        }
        Spectrum out = tintora_test::Flat(kSentinel);
        ASSERT_EQ(ColorAtEquivalentDensity(standard.data(), sample.data(), 1, out.data()), 1);
        for (int i = 0; i < 31; ++i) {
            if (c.expect == Expect::ZeroReflectance) {
                EXPECT_NEAR(out[i], expected, 1e-12);
            } else {
                EXPECT_TRUE(tintora_test::SameBits(out[i], expected)) << out[i] << " at " << i;
            }
        }
    }
}

// The same edge for a huge reflectance: (1 - rho)^2 overflows above
// 1.34e156 % (and with q below 500, K/S^2 earlier, above 2.7e154 * q %). The
// sample is dense (1 %) but for one huge wavelength, which the status 4
// density at the standard's 420 nm does not see, so q stays at 1000.
TEST(ColorAtEquivalentDensity, HugeReflectanceBeyondItsSquaresRangeGivesNoLight) {
    const Spectrum standard = tintora_test::Flat(90.0);
    struct Case {
        double reflectance;
        bool beyondEdge;
    };
    const Case cases[] = {{1e150, false}, {1e156, false}, {1.35e156, true},
                          {1e158, true},  {1e300, true},  {1.7e308, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reflectance);
        Spectrum sample = tintora_test::Flat(1.0);
        sample[3] = c.reflectance;
        ASSERT_EQ(tintora::EquivalentDensityRatio(standard.data(), sample.data(), 4), 1000.0);
        const double formula = ReferenceEquivalent(c.reflectance, 1000.0, false);
        ASSERT_EQ(std::isfinite(formula), !c.beyondEdge);
        Spectrum out = tintora_test::Flat(kSentinel);
        ASSERT_EQ(ColorAtEquivalentDensity(standard.data(), sample.data(), 4, out.data()), 1);
        EXPECT_TRUE(tintora_test::SameBits(out[3], c.beyondEdge ? 0.0 : formula)) << out[3];
        EXPECT_TRUE(tintora_test::SameBits(out[0], ReferenceEquivalent(1.0, 1000.0, false)));
    }
}
