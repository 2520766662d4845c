// Filtered reflectance and single densities through the table, at one
// wavelength (status 4), by Spectral X (status 5) and by CCR (status 9).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "densitometry/density_internal.h"
#include "densitometry/density_test_util.h"
#include "frame/libm.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using density_test::RowSum;
using density_test::TableRow;
using tintora_test::Flat;
using tintora_test::Spectrum;
using tintora_test::WavelengthIndex;

// This is the single-precision value one step below the float nearest 0.001, written out as a
// double. The tests compare it with EXPECT_EQ, so a plain 0.001 here would make them fail.
constexpr double kReflectanceFloor = 0.0009999999310821295;

// Density is -log10(R / 100), with R held to at least 1e-5 %, which caps the result at about 7.
// There is no upper limit on R, so 200 % gives about -0.301. NaN must land on the floor as well,
// although a plain "less than" test is false for NaN.
TEST(ReflPercentToDensity, FloorsAtOneHundredThousandthPercent) {
    struct Case {
        double r, expected;
    };
    const Case cases[] = {
        {100.0, -std::log10(1.0)},         {10.0, -std::log10(0.1)}, {200.0, -std::log10(2.0)},
        {1e-5, -std::log10(1e-7)},         {0.0, -std::log10(1e-7)}, {-5.0, -std::log10(1e-7)},
        {std::nan(""), -std::log10(1e-7)},
    };
    // The comparison is exact, so the function has to agree with std::log10 to the last bit, not
    // just within a tolerance.
    for (const Case &c : cases) EXPECT_EQ(tintora::ReflPercentToDensity(c.r), c.expected) << c.r;
    EXPECT_NEAR(tintora::ReflPercentToDensity(0.0), 7.0, 1e-12);
}

TEST(ReflToReflDensity, FilteredReflectance) {
    double r = 0.0;
    // 100 % through the status 1 green row (sum 100001): 1e5 weights times
    // the single-precision 1e-5.
    ASSERT_EQ(ReflToReflDensity(Flat(100.0).data(), 1, 2, &r), 1);
    // The product is about 100.001, so a row sum above 100000 carries the filtered reflectance
    // past 100 % without a clamp. The factors stay in this order because the comparison is exact.
    EXPECT_EQ(r, 100001.0 * 100.0 * 9.999999747378752e-06);
    // A row that is all zero, a black sample and NaN all read the floor.
    ASSERT_EQ(ReflToReflDensity(Flat(50.0).data(), 4, 2, &r), 1);
    EXPECT_EQ(r, kReflectanceFloor);
    ASSERT_EQ(ReflToReflDensity(Flat(0.0).data(), 1, 1, &r), 1);
    EXPECT_EQ(r, kReflectanceFloor);
    ASSERT_EQ(ReflToReflDensity(Flat(std::nan("")).data(), 1, 1, &r), 1);
    EXPECT_EQ(r, kReflectanceFloor);
    // Every status reads its own row, also 9.
    ASSERT_EQ(ReflToReflDensity(Flat(100.0).data(), 9, 3, &r), 1);
    EXPECT_EQ(r, 100002.0 * 100.0 * 9.999999747378752e-06);
}

TEST(ReflToReflDensity, RefusalsWriteNothing) {
    const Spectrum s = Flat(50.0);
    struct Case {
        const double *sample;
        int32_t status, response;
        bool nullOut;
    };
    // Each case breaks one argument: statuses run from 0 to 9, and responses -1 and 9 lie just
    // outside the table's rows.
    const Case cases[] = {{nullptr, 1, 1, false},   {s.data(), 1, 1, true},
                          {s.data(), -1, 1, false}, {s.data(), 10, 1, false},
                          {s.data(), 1, -1, false}, {s.data(), 1, 9, false}};
    for (const Case &c : cases) {
        double r = -7.0;
        EXPECT_EQ(ReflToReflDensity(c.sample, c.status, c.response, c.nullOut ? nullptr : &r), 0);
        EXPECT_EQ(r, -7.0);
    }
}

TEST(ReflToDensity, TableDensitiesAreUnbounded) {
    struct Case {
        const char *what;
        double percent;
        int32_t status, response;
    };
    const Case cases[] = {
        {"black: the floor", 0.0, 1, 1},   {"white, sum 100000", 100.0, 1, 1},
        {"white, sum 99999", 100.0, 1, 0}, {"white, sum 100002", 100.0, 8, 2},
        {"double white", 200.0, 3, 3},     {"half", 50.0, 6, 4},
        {"half, Hexachrome", 50.0, 7, 8},  {"CCR status 8 row", 50.0, 8, 1},
        {"absent row: floor", 50.0, 0, 5},
    };
    for (const Case &c : cases) {
        const double sum = static_cast<double>(RowSum(TableRow(c.status, c.response)));
        // On a flat spectrum the weighted sum is the row sum times the percentage, and 1e-7 scales
        // it so that 100000 * 100 becomes 1. The floor of 1e-5 caps the density at 5, unlike the 7
        // of ReflPercentToDensity.
        double x = sum * c.percent * 1e-7;
        if (x < 1e-5) x = 1e-5;
        double d = -99.0;
        ASSERT_EQ(ReflToDensity(Flat(c.percent).data(), nullptr, c.status, c.response, &d), 1)
            << c.what;
        EXPECT_EQ(d, -tintora::libm::Log10(x)) << c.what;
    }
    double d = 0.0;
    ASSERT_EQ(ReflToDensity(Flat(0.0).data(), nullptr, 1, 1, &d), 1);
    EXPECT_NEAR(d, 5.0, 1e-12);
    // The scaled sum is 99999 * 100 * 1e-7 = 0.99999, which gives a density of about 4.3e-6.
    ASSERT_EQ(ReflToDensity(Flat(100.0).data(), nullptr, 1, 0, &d), 1);
    EXPECT_GT(d, 0.0);  // sum 99999: not exactly 0
    EXPECT_LT(d, 1e-5);
    ASSERT_EQ(ReflToDensity(Flat(200.0).data(), nullptr, 1, 2, &d), 1);
    EXPECT_LT(d, 0.0);
}

TEST(ReflToDensity, ReferenceIsSubtracted) {
    // A black sample over a double-white reference: net density above 5.
    double d = 0.0;
    ASSERT_EQ(ReflToDensity(Flat(0.0).data(), Flat(200.0).data(), 1, 1, &d), 1);
    // The floor acts on the sample before the subtraction: 5 - (-0.301) is about 5.301. Clamping
    // the net density to 5 would break this.
    EXPECT_EQ(d, -std::log10(1e-5) - (-std::log10(100000.0 * 200.0 * 1e-7)));
    EXPECT_GT(d, 5.0);
    // Against itself, 0.
    Spectrum ink = Flat(80.0);
    ink[WavelengthIndex(600)] = 5.0;
    ASSERT_EQ(ReflToDensity(ink.data(), ink.data(), 6, 6, &d), 1);
    EXPECT_EQ(d, 0.0);
}

TEST(ReflToDensity, SingleWavelengthStatus) {
    Spectrum s = Flat(50.0);
    s[0] = 10.0;  // 400 nm
    s[30] = 1.0;  // 700 nm
    s[WavelengthIndex(550)] = 0.0;
    s[WavelengthIndex(560)] = 150.0;
    struct Case {
        int32_t nm;
        double expected;
    };
    // The sample index is (nm - 400) / 10, truncated toward zero. So 391 gives -9 / 10 = 0 and
    // reads 400 nm, 555 reads 550 nm and 709 reads index 30. Rounding down instead would give -1
    // for 391 to 399.
    const Case cases[] = {
        {391, 1.0}, {395, 1.0}, {400, 1.0}, {409, 1.0}, {410, -std::log10(0.5)},
        {555, 5.0},  // 0 % reads 7, held to 5
        {560, 0.0},  // 150 % reads negative, held to 0
        {700, 2.0}, {709, 2.0},
    };
    // A 1 % reference has density 2, so subtracting it would change the nonzero results.
    for (const Case &c : cases) {
        double d = -99.0;
        // The reference is not used at one wavelength.
        ASSERT_EQ(ReflToDensity(s.data(), Flat(1.0).data(), 4, c.nm, &d), 1) << c.nm;
        EXPECT_NEAR(d, c.expected, 1e-15) << c.nm;
    }
    double d = -99.0;
    ASSERT_EQ(ReflToDensity(s.data(), nullptr, 4, 395, &d), 1);
    EXPECT_EQ(d, tintora::ReflPercentToDensity(10.0));
    // NaN first becomes 7 through the percentage floor and is then held to 5.
    ASSERT_EQ(ReflToDensity(Flat(std::nan("")).data(), nullptr, 4, 500, &d), 1);
    EXPECT_EQ(d, 5.0);
}

TEST(ReflToDensity, SpectralXStatusIsBoundedToZeroToFive) {
    Spectrum ink = Flat(85.0);
    for (int nm = 580; nm <= 700; nm += 10) ink[WavelengthIndex(nm)] = 3.0;
    const Spectrum paper = Flat(90.0);
    // Index 0 takes the visual density of status 3, while the other three go through the smoothing
    // kernel. The bounds must hold on both paths.
    for (int32_t index : {0, 9, 20, 25}) {
        double expected = 0.0;
        CalculateSpectralXDensity(ink.data(), paper.data(), index, &expected, nullptr);
        // CalculateSpectralXDensity returns the net density unbounded, so the test applies the
        // limits itself, after the paper has been subtracted.
        if (expected < 0.0) expected = 0.0;
        if (expected > 5.0) expected = 5.0;
        double d = -99.0;
        ASSERT_EQ(ReflToDensity(ink.data(), paper.data(), 5, index, &d), 1) << index;
        EXPECT_EQ(d, expected) << index;
    }
    // Lighter than the paper: held at 0.
    double d = -99.0;
    // Unclamped, 95 % over 90 % paper would read about -0.023.
    ASSERT_EQ(ReflToDensity(Flat(95.0).data(), paper.data(), 5, 0, &d), 1);
    EXPECT_EQ(d, 0.0);
}

TEST(ReflToDensity, CcrStatusTakesTheCcrSet) {
    Spectrum ink = Flat(80.0);
    for (int nm = 400; nm <= 480; nm += 10) ink[WavelengthIndex(nm)] = 4.0;
    const Spectrum paper = Flat(88.0);
    double set[9] = {};
    ASSERT_EQ(CalculateCCRDensities(ink.data(), paper.data(), 9, set), 1);
    for (int32_t r = 0; r <= 3; ++r) {
        double d = -99.0;
        ASSERT_EQ(ReflToDensity(ink.data(), paper.data(), 9, r, &d), 1);
        EXPECT_EQ(d, set[r]) << r;
    }
    // Wavelength indices beyond the responses read 0.
    for (int32_t r : {4, 8, 12, 30}) {
        double d = -99.0;
        ASSERT_EQ(ReflToDensity(ink.data(), nullptr, 9, r, &d), 1) << r;
        EXPECT_EQ(d, 0.0) << r;
    }
    // The status 8 table rows are read directly instead.
    double d8 = 0.0;
    ASSERT_EQ(ReflToDensity(ink.data(), nullptr, 8, 3, &d8), 1);
    double plain = 0.0;
    // The ink is not flat, so the row sum alone is not enough and each weight meets its own
    // sample. The total is far above the floor, so none is applied here.
    for (int i = 0; i < 31; ++i) plain += TableRow(8, 3)[i] * ink[i];
    EXPECT_EQ(d8, -std::log10(plain * 1e-7));
}

TEST(ReflToDensity, RefusalsWriteNothing) {
    const Spectrum s = Flat(50.0);
    struct Case {
        const char *why;
        const double *sample;
        int32_t status, response;
        bool nullOut;
    };
    // The valid response range depends on the status: 0 to 8 for table rows, 391 to 709 for status
    // 4, and 0 to 30 for statuses 5 and 9. CalculateSpectralXDensity itself takes -1 and 31 as a
    // request for automatic choice, so ReflToDensity has to refuse them before calling it.
    const Case cases[] = {
        {"null sample", nullptr, 1, 1, false},
        {"null density", s.data(), 1, 1, true},
        {"status -1", s.data(), -1, 0, false},
        {"status 10", s.data(), 10, 0, false},
        {"table response 9", s.data(), 1, 9, false},
        {"table response -1", s.data(), 6, -1, false},
        {"390 nm", s.data(), 4, 390, false},
        {"710 nm", s.data(), 4, 710, false},
        {"INT_MIN nm", s.data(), 4, INT32_MIN, false},
        {"INT_MAX nm", s.data(), 4, INT32_MAX, false},
        {"Spectral X index 31", s.data(), 5, 31, false},
        {"Spectral X index -1", s.data(), 5, -1, false},
        {"CCR index 31", s.data(), 9, 31, false},
        {"CCR index -1", s.data(), 9, -1, false},
    };
    for (const Case &c : cases) {
        double d = -99.0;
        EXPECT_EQ(ReflToDensity(c.sample, nullptr, c.status, c.response, c.nullOut ? nullptr : &d),
                  0)
            << c.why;
        EXPECT_EQ(d, -99.0) << c.why;
    }
}

}  // namespace
