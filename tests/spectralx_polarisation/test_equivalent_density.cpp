// Colour at equivalent density: Kubelka-Munk K/S scaling of a sample to the
// density of a standard.
#include <gtest/gtest.h>

#include <cmath>

#include "pol_test_spectra.h"
#include "spectralx_polarisation/equivalent_density_internal.h"
#include "tintora.h"

using poltest::Spectrum;

namespace {

constexpr double kUntouched = -12345.0;

// Status 4 takes a plain -log10(R / 100) at the standard's densest
// wavelength, so flat spectra give ratios free of row-sum effects. A flat
// standard of 100/sqrt(2) % has half the density of a flat 50 % sample.
const Spectrum kHalfDensityStandard = poltest::Flat(100.0 * std::sqrt(0.5));

TEST(EquivalentDensityRatio, RatioAndItsLimit) {
    EXPECT_NEAR(
        tintora::EquivalentDensityRatio(kHalfDensityStandard.data(), poltest::Flat(50.0).data(), 4),
        200.0, 1e-12);
    // 1 / 0.004365 density: far beyond ten times the standard.
    EXPECT_EQ(
        tintora::EquivalentDensityRatio(poltest::Flat(99.0).data(), poltest::Flat(10.0).data(), 4),
        1000.0);
    // A standard without density (status 4 holds the -0.08 of 120 % at 0.0)
    // and a denser sample: +inf, limited.
    EXPECT_EQ(
        tintora::EquivalentDensityRatio(poltest::Flat(120.0).data(), poltest::Flat(10.0).data(), 4),
        1000.0);
    // A white standard measures -log10(1) = -0.0: a denser sample still
    // reaches the limit rather than -infinity (which would copy the sample).
    EXPECT_EQ(
        tintora::EquivalentDensityRatio(poltest::Flat(100.0).data(), poltest::Flat(10.0).data(), 4),
        1000.0);
    // Both without density: 0 / 0.
    EXPECT_TRUE(std::isnan(tintora::EquivalentDensityRatio(poltest::Flat(100.0).data(),
                                                           poltest::Flat(100.0).data(), 4)));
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
        {"twice the standard's density", kHalfDensityStandard, poltest::Flat(50.0), 4,
         60.96117967977924, 1e-9},
        // q = 1000: K/S 4.05 becomes 0.405, not less.
        {"ratio held at 1000", poltest::Flat(99.0), poltest::Flat(10.0), 4, 41.8072951024241, 1e-9},
        // K/S 0 comes back as 100 %.
        {"white sample", poltest::kCyan, poltest::Flat(100.0), 1, 100.0, 0.0},
        // Density below 0: q < 0, copied rather than mapped to 100^2 / 120.
        {"sample lighter than white", poltest::kCyan, poltest::Flat(120.0), 4, 120.0, 0.0},
        // Standard and sample both of density 0 at 420 nm: 0 / 0, copied.
        {"undefined ratio", poltest::Flat(100.0), poltest::Flat(100.0), 4, 100.0, 0.0},
    };
    for (const EquivalentCase &c : cases) {
        SCOPED_TRACE(c.what);
        Spectrum out = poltest::Flat(kUntouched);
        ASSERT_EQ(
            ColorAtEquivalentDensity(c.standard.data(), c.sample.data(), c.status, out.data()), 1);
        for (int i = 0; i < 31; ++i) EXPECT_NEAR(out[i], c.expected, c.tolerance) << "i = " << i;
    }
}

TEST(ColorAtEquivalentDensity, UndefinedRatioCopiesSample) {
    // Only the 420 nm sample counts for a flat white standard under status
    // 4; a sample that is white there too has no measured density.
    Spectrum sample = poltest::Flat(50.0);
    sample[2] = 100.0;
    Spectrum out = poltest::Flat(kUntouched);
    ASSERT_EQ(ColorAtEquivalentDensity(poltest::Flat(100.0).data(), sample.data(), 4, out.data()),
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
        Spectrum out = poltest::Flat(kUntouched);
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
    Spectrum sample = poltest::Flat(50.0);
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
        Spectrum out = poltest::Flat(kUntouched);
        EXPECT_EQ(ColorAtEquivalentDensity(c.standard, c.sample, c.status,
                                           c.nullOut ? nullptr : out.data()),
                  0);
        EXPECT_EQ(out, poltest::Flat(kUntouched));
    }
}

}  // namespace
