// The density response table, the status/response counts, the readers of
// table rows (normalised weights, integrated reflectance), and the filtered
// reflectance and single densities through the table, at one wavelength
// (status 4), by Spectral X (status 5) and by CCR (status 9).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "densitometry/density_internal.h"
#include "densitometry/density_test_util.h"
#include "densitometry/status_response_table.h"
#include "frame/libm.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using density_test::Row;
using density_test::RowSum;
using density_test::TableRow;
using tintora_test::Flat;
using tintora_test::Spectrum;
using tintora_test::WavelengthIndex;

// Outline of one table row, checked in place of its 31 weights. The span counts any non-zero
// weight, negative ones too: row 8/1 starts at 570 nm because of its -21 there.
struct RowShape {
    int32_t status, response;
    int firstNm, lastNm;  // span: first and last non-zero weight
    int32_t peak;
    int peakNm;  // first of equal maxima
    int64_t sum;
    // Compared as a whole list, so entries must stand in ascending wavelength, and a negative
    // weight missing here fails the test just as a wrong value does.
    std::vector<std::pair<int, int32_t>> negatives;  // (nm, weight), all of them
};

// Every row the table holds, with the span, peak, sum and negative weights it
// must keep. The fitted rows are fixed only by these; the others are written
// out in full, and these figures catch a mistyped weight.
const RowShape kRows[] = {
    {1, 0, 400, 700, 9436, 570, 99999, {}},  // visual
    {0, 1, 600, 700, 32156, 620, 99999, {}},
    {0, 2, 500, 590, 30748, 530, 100001, {}},
    {0, 3, 420, 500, 31698, 440, 100001, {{490, -7}, {500, -2}}},
    {1, 1, 560, 700, 29979, 600, 100000, {{570, -96}}},
    {1, 2, 470, 630, 18826, 530, 100001, {}},
    {1, 3, 400, 530, 18654, 440, 100001, {}},
    {2, 1, 610, 640, 42200, 620, 100000, {}},
    {2, 2, 520, 550, 42200, 530, 100000, {}},
    {2, 3, 410, 450, 48494, 430, 100000, {}},
    {3, 3, 400, 550, 14004, 460, 99998, {{540, -2}}},
    {6, 4, 500, 560, 26314, 530, 100000, {}},
    {6, 5, 600, 660, 26314, 630, 100000, {}},
    {6, 6, 590, 650, 26314, 620, 100000, {}},
    {7, 7, 410, 470, 26314, 440, 100000, {}},
    {7, 8, 600, 660, 26314, 630, 100000, {}},
    {8, 1, 570, 700, 25075, 610, 100001, {{570, -21}}},
    {8, 2, 470, 640, 18755, 530, 100001, {{470, -5}}},
    {9, 1, 570, 700, 25323, 610, 100000, {{570, -79}}},
    {9, 2, 470, 630, 17519, 530, 100000, {{630, -1}}},
    {9, 3, 400, 540, 15739, 460, 100002, {{540, -3}}},
};

// One pass over the 31 weights derives every figure of the outline. Together with the 17
// equalities in SharedRowsAreIdentical, the 21 outlines account for all 38 rows that
// RowsAStatusLacksAreZero expects to be filled.
TEST(DensityWeightTable, RowsKeepTheirSpanPeakSumAndNegatives) {
    for (const RowShape &c : kRows) {
        SCOPED_TRACE(testing::Message() << "row " << c.status << "/" << c.response);
        const Row row = TableRow(c.status, c.response);
        // -1 marks "nothing found yet", because index 0 (400 nm) is a legitimate start; a row of
        // zeros would keep -1 and fail the span check.
        int first = -1, last = -1, peakIndex = 0;
        std::vector<std::pair<int, int32_t>> negatives;
        for (int i = 0; i < 31; ++i) {
            if (row[i] != 0) {
                if (first < 0) first = i;
                last = i;
            }
            // The strict comparison keeps the first of equal maxima. Row 2/1 holds 42200 at 620
            // and 630 nm, and index 22 (620 nm) stays.
            if (row[i] > row[peakIndex]) peakIndex = i;
            if (row[i] < 0) negatives.emplace_back(400 + 10 * i, row[i]);
        }
        EXPECT_EQ(first, WavelengthIndex(c.firstNm));
        EXPECT_EQ(last, WavelengthIndex(c.lastNm));
        EXPECT_EQ(row[peakIndex], c.peak);
        EXPECT_EQ(peakIndex, WavelengthIndex(c.peakNm));
        EXPECT_EQ(RowSum(row), c.sum);
        EXPECT_EQ(negatives, c.negatives);
    }
}

// Rows that repeat another status's row are compared weight by weight with it, so editing a shared
// row for one status alone fails here. Each pair names the repeating row first, then the one
// outlined in kRows.
TEST(DensityWeightTable, SharedRowsAreIdentical) {
    struct Same {
        int32_t status, response, asStatus, asResponse;
    };
    const Same cases[] = {
        {0, 0, 1, 0}, {2, 0, 1, 0}, {3, 0, 1, 0}, {5, 0, 1, 0}, {6, 0, 1, 0}, {7, 0, 1, 0},
        {8, 0, 1, 0}, {9, 0, 1, 0}, {3, 1, 1, 1}, {3, 2, 1, 2}, {6, 1, 1, 1}, {6, 2, 1, 2},
        {6, 3, 1, 3}, {7, 1, 1, 1}, {7, 2, 1, 2}, {7, 3, 1, 3}, {8, 3, 1, 3},
    };
    for (const Same &c : cases) {
        EXPECT_EQ(TableRow(c.status, c.response), TableRow(c.asStatus, c.asResponse))
            << c.status << "/" << c.response;
    }
    // The visual row ends higher at 700 nm than at 690 nm.
    EXPECT_EQ(TableRow(1, 0)[30], 158);
    // Index 29 is 690 nm. The weights rise from 149 to 158 here, so a tail that falls steadily
    // would be wrong.
    EXPECT_EQ(TableRow(1, 0)[29], 149);
}

// Covers all 90 status/response pairs: a pair either has a row summing to about 100000 or is
// entirely zero. A partly filled row fits neither case.
TEST(DensityWeightTable, RowsAStatusLacksAreZero) {
    const Row zero{};
    for (int32_t s = 0; s < 10; ++s) {
        for (int32_t r = 0; r < 9; ++r) {
            // Responses 0 to 3 exist for every status except 4, and status 5 has only response 0.
            // Responses 4 to 6 belong to status 6 alone, 7 and 8 to status 7 alone. For 7/5 both
            // bracketed tests fail, so zeros are expected.
            const bool has =
                s != 4 && (r <= 3 ? !(s == 5 && r > 0) : (s == 6 && r <= 6) || (s == 7 && r >= 7));
            if (has) {
                // Rows are whole numbers whose sums miss 100000 slightly; the tolerance of 2 just
                // admits the extremes, 99998 for row 3/3 and 100002 for row 9/3.
                EXPECT_NEAR(static_cast<double>(RowSum(TableRow(s, r))), 100000.0, 2.0);
            } else {
                EXPECT_EQ(TableRow(s, r), zero) << s << "/" << r;
            }
        }
    }
}

TEST(StatusAndResponseCounts, TenStatusesNineResponsesAndTheCountOfEach) {
    EXPECT_EQ(GetNumStatuses(), 10);
    EXPECT_EQ(GetNumResponses(), 9);
    // Statuses 6 and 7 add three and two responses to the common four. Status 5 counts 0 although
    // the table holds a visual row for it, so a count of 0 does not mean that the status has no
    // row.
    const int32_t counts[10] = {4, 4, 4, 4, 0, 0, 7, 6, 4, 4};
    for (int32_t s = 0; s < 10; ++s) EXPECT_EQ(GetNumStatusResponses(s), counts[s]) << s;
    // An invalid status also gives 0, the same answer as for statuses 4 and 5, so callers cannot
    // use the count to tell a bad status from one without listed responses.
    EXPECT_EQ(GetNumStatusResponses(10), 0);
    EXPECT_EQ(GetNumStatusResponses(-1), 0);
    EXPECT_EQ(GetNumStatusResponses(INT32_MIN), 0);
    EXPECT_EQ(GetNumStatusResponses(INT32_MAX), 0);
}

TEST(StatusResponseTable, ListsMatchTheRowsTheStatusHas) {
    // Every listed response of a table status has a row with positive weight.
    for (int32_t s = 0; s < 10; ++s) {
        const tintora::StatusResponses &rec = tintora::StatusResponseTable[s];
        for (int i = 0; i < 9; ++i) {
            // Unused places hold 0, which is also the number of the visual response. Only the
            // count marks the end of a list; scanning for a 0 would not work.
            if (i >= rec.count) {
                EXPECT_EQ(rec.responses[i], 0) << s;
                continue;
            }
            double w[31];
            // The call returns 1 only when the row has a positive weight, so it doubles as the
            // test that the row exists. All three optional outputs are null here.
            EXPECT_EQ(
                GetNormalizedDensityWeights(s, rec.responses[i], w, nullptr, nullptr, nullptr), 1)
                << s << "/" << rec.responses[i];
        }
    }
    // Place 4 of the list holds response 7: a place in the list is not a response number, and code
    // walking the responses has to go through the list.
    EXPECT_EQ(tintora::StatusResponseTable[7].responses[4], 7);
    EXPECT_EQ(tintora::StatusResponseTable[7].responses[5], 8);
}

// Normalising scales a row so that its peak becomes 100, while first, peak and last come back as
// wavelengths in nm, not as indices.
TEST(GetNormalizedDensityWeights, StatusERedRow) {
    double w[31];
    double first = -1.0, peak = -1.0, last = -1.0;
    ASSERT_EQ(GetNormalizedDensityWeights(1, 1, w, &first, &peak, &last), 1);
    EXPECT_EQ(first, 560.0);
    EXPECT_EQ(peak, 600.0);
    EXPECT_EQ(last, 700.0);
    EXPECT_EQ(w[20], 100.0);
    // About -0.32: negative weights are scaled like the others, not clipped to 0. The comparison
    // is exact, so dividing by the peak has to come before multiplying by 100.
    EXPECT_EQ(w[17], (-96.0 / 29979.0) * 100.0);  // the negative weight at 570 nm
    EXPECT_EQ(w[0], 0.0);
}

TEST(GetNormalizedDensityWeights, FirstOfEqualMaximaAndOptionalOutputs) {
    // The narrow red band has 42200 at 620 and at 630 nm.
    double w[31];
    double peak = -1.0;
    ASSERT_EQ(GetNormalizedDensityWeights(2, 1, w, nullptr, &peak, nullptr), 1);
    EXPECT_EQ(peak, 620.0);
    EXPECT_EQ(w[WavelengthIndex(630)], 100.0);
    // 610 nm has weight 7800 against the peak of 42200, which gives about 18.48.
    EXPECT_EQ(w[WavelengthIndex(610)], (7800.0 / 42200.0) * 100.0);
}

TEST(GetNormalizedDensityWeights, RowWithoutPositiveWeight) {
    // Status 4 has no rows: first and last are cleared, peak and weights stay.
    double w[31];
    // The fill value shows whether an output was touched; -3 cannot be confused with a cleared 0.
    for (double &x : w) x = -3.0;
    double first = -1.0, peak = -1.0, last = -1.0;
    EXPECT_EQ(GetNormalizedDensityWeights(4, 1, w, &first, &peak, &last), 0);
    EXPECT_EQ(first, 0.0);
    EXPECT_EQ(last, 0.0);
    EXPECT_EQ(peak, -1.0);
    for (double x : w) EXPECT_EQ(x, -3.0);
}

// Invalid arguments are refused before anything is written, so first and last keep -1 here. That
// differs from a valid pair with an empty row, where both are set to 0. The last case has a valid
// pair and fails only for its null weights.
TEST(GetNormalizedDensityWeights, InvalidArgumentsWriteNothing) {
    struct Case {
        int32_t status, response;
        bool nullWeights;
    };
    const Case cases[] = {{-1, 1, false}, {10, 1, false},        {1, -1, false},
                          {1, 9, false},  {INT32_MIN, 0, false}, {0, INT32_MAX, false},
                          {1, 1, true}};
    for (const Case &c : cases) {
        double w[31];
        for (double &x : w) x = -3.0;
        double first = -1.0, peak = -1.0, last = -1.0;
        EXPECT_EQ(GetNormalizedDensityWeights(c.status, c.response, c.nullWeights ? nullptr : w,
                                              &first, &peak, &last),
                  0)
            << c.status << "/" << c.response;
        EXPECT_EQ(first, -1.0);
        EXPECT_EQ(peak, -1.0);
        EXPECT_EQ(last, -1.0);
        for (double x : w) EXPECT_EQ(x, -3.0);
    }
}

TEST(DensitytoIntegratedRefl, FlatSpectrumThroughTheNarrowRedBand) {
    double out = 0.0;
    ASSERT_EQ(DensitytoIntegratedRefl(1.0, 2, 1, &out), 1);
    // The result is the reflectance in percent times 100000 / peak. Density 1 is 10 %, and 10 *
    // 100000 / 42200 is about 23.697. The row's peak is the divisor, not its sum.
    EXPECT_EQ(out, 10000000.0 / (10.0 * 42200.0));
    EXPECT_NEAR(out, 23.697, 5e-4);
    // Peak 29979 of the status 1 red row.
    ASSERT_EQ(DensitytoIntegratedRefl(2.0, 1, 1, &out), 1);
    // Density 2 is 1 %, so 100000 / 29979 gives about 3.336.
    EXPECT_EQ(out, 10000000.0 / (100.0 * 29979.0));
}

TEST(DensitytoIntegratedRefl, RefusalsWriteNothing) {
    struct Case {
        const char *why;
        double density;
        int32_t status, response;
    };
    // The visual response is refused although status 1 has a row for it. Density has to be greater
    // than 0; NaN fails that comparison too, whereas a check written as "density <= 0" would let
    // it through.
    const Case cases[] = {
        {"visual response", 1.0, 1, 0},
        {"Spectral X status", 1.0, 5, 1},
        {"density 0", 0.0, 1, 1},
        {"negative density", -0.5, 1, 1},
        {"NaN density", std::nan(""), 1, 1},
        {"status lacks the response", 1.0, 0, 4},
        {"single-wavelength status has no rows", 1.0, 4, 1},
        {"response 9", 1.0, 6, 9},
        {"status 10", 1.0, 10, 1},
        {"status -1", 1.0, -1, 1},
    };
    for (const Case &c : cases) {
        double out = -7.0;
        EXPECT_EQ(DensitytoIntegratedRefl(c.density, c.status, c.response, &out), 0) << c.why;
        EXPECT_EQ(out, -7.0) << c.why;
    }
    EXPECT_EQ(DensitytoIntegratedRefl(1.0, 1, 1, nullptr), 0);
}

// In percent. It lies slightly below 0.001 and is compared exactly, so writing 0.001 instead would
// fail the tests.
constexpr double kReflectanceFloor = 0.0009999999310821295;

// Percent becomes a fraction before the logarithm, so the floor of 1e-5 % is 1e-7 and the density
// never exceeds 7. There is no upper limit on reflectance: 200 % gives about -0.301. NaN ends at
// the floor as well.
TEST(ReflPercentToDensity, FloorsAtOneHundredThousandthPercent) {
    struct Case {
        double r, expected;
    };
    const Case cases[] = {
        {100.0, -std::log10(1.0)},         {10.0, -std::log10(0.1)}, {200.0, -std::log10(2.0)},
        {1e-5, -std::log10(1e-7)},         {0.0, -std::log10(1e-7)}, {-5.0, -std::log10(1e-7)},
        {std::nan(""), -std::log10(1e-7)},
    };
    for (const Case &c : cases) EXPECT_EQ(tintora::ReflPercentToDensity(c.r), c.expected) << c.r;
    EXPECT_NEAR(tintora::ReflPercentToDensity(0.0), 7.0, 1e-12);
}

TEST(ReflToReflDensity, FilteredReflectance) {
    double r = 0.0;
    // 100 % through the status 1 green row (sum 100001): 1e5 weights times
    // the single-precision 1e-5.
    ASSERT_EQ(ReflToReflDensity(Flat(100.0).data(), 1, 2, &r), 1);
    // About 100.001: the result is in percent and is not cut at 100. The factor is the float value
    // widened to double; a double 1e-5 would break the exact comparison.
    EXPECT_EQ(r, 100001.0 * 100.0 * 9.999999747378752e-06);
    // A row that is all zero, a black sample and NaN all read the floor.
    ASSERT_EQ(ReflToReflDensity(Flat(50.0).data(), 4, 2, &r), 1);
    // A status without the row still succeeds and reads as black, so the return value does not
    // reveal a missing row.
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
    // A response is valid from 0 to 8 whatever the status; only values outside that range, an
    // invalid status or a null pointer are refused.
    const Case cases[] = {{nullptr, 1, 1, false},   {s.data(), 1, 1, true},
                          {s.data(), -1, 1, false}, {s.data(), 10, 1, false},
                          {s.data(), 1, -1, false}, {s.data(), 1, 9, false}};
    for (const Case &c : cases) {
        double r = -7.0;
        EXPECT_EQ(ReflToReflDensity(c.sample, c.status, c.response, c.nullOut ? nullptr : &r), 0);
        EXPECT_EQ(r, -7.0);
    }
}

// For a flat spectrum the weighted sum is simply row sum times percent, so each expected density
// follows from RowSum alone. The rows' small departures from 100000 therefore show up in the
// result.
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
        // The factor 1e-7 turns a row sum of 100000 at 100 % into 1, which is density 0. Row 6/4
        // at 50 % gives 0.5, a density of about 0.301.
        double x = sum * c.percent * 1e-7;
        // This floor is a fraction of 1e-5, so a table density stops at 5, whereas
        // ReflPercentToDensity goes on to 7.
        if (x < 1e-5) x = 1e-5;
        double d = -99.0;
        ASSERT_EQ(ReflToDensity(Flat(c.percent).data(), nullptr, c.status, c.response, &d), 1)
            << c.what;
        EXPECT_EQ(d, -tintora::libm::Log10(x)) << c.what;
    }
    double d = 0.0;
    ASSERT_EQ(ReflToDensity(Flat(0.0).data(), nullptr, 1, 1, &d), 1);
    EXPECT_NEAR(d, 5.0, 1e-12);
    // The sum of 99999 gives 0.99999, a density of about 4.3e-6. White can thus read slightly off
    // zero, and callers should not test for exactly 0.
    ASSERT_EQ(ReflToDensity(Flat(100.0).data(), nullptr, 1, 0, &d), 1);
    EXPECT_GT(d, 0.0);  // sum 99999: not exactly 0
    EXPECT_LT(d, 1e-5);
    ASSERT_EQ(ReflToDensity(Flat(200.0).data(), nullptr, 1, 2, &d), 1);
    // Twice white gives about -0.301; table densities are not held at 0.
    EXPECT_LT(d, 0.0);
}

TEST(ReflToDensity, ReferenceIsSubtracted) {
    // A black sample over a double-white reference: net density above 5.
    double d = 0.0;
    ASSERT_EQ(ReflToDensity(Flat(0.0).data(), Flat(200.0).data(), 1, 1, &d), 1);
    // Sample and reference are floored and converted separately, then subtracted: 5 - (-0.301) is
    // about 5.301. The limit of 5 applies to each density, not to the net value.
    EXPECT_EQ(d, -std::log10(1e-5) - (-std::log10(100000.0 * 200.0 * 1e-7)));
    EXPECT_GT(d, 5.0);
    // Against itself, 0.
    Spectrum ink = Flat(80.0);
    // 600 nm lies inside the span of row 6/6 (590 to 650 nm), so the dip really enters the density
    // being compared.
    ink[WavelengthIndex(600)] = 5.0;
    ASSERT_EQ(ReflToDensity(ink.data(), ink.data(), 6, 6, &d), 1);
    EXPECT_EQ(d, 0.0);
}

TEST(ReflToDensity, SingleWavelengthStatus) {
    Spectrum s = Flat(50.0);
    // The end samples get values of their own, so the density tells which sample was read: 10 %
    // gives 1 and 1 % gives 2.
    s[0] = 10.0;  // 400 nm
    s[30] = 1.0;  // 700 nm
    s[WavelengthIndex(550)] = 0.0;
    s[WavelengthIndex(560)] = 150.0;
    struct Case {
        int32_t nm;
        double expected;
    };
    // For status 4 the response argument is a wavelength. Results match (nm - 400) / 10 truncated
    // toward zero: 391 gives -9 / 10 = 0 and reads 400 nm, 555 reads 550 nm, and 709 reads 700 nm.
    const Case cases[] = {
        {391, 1.0}, {395, 1.0}, {400, 1.0}, {409, 1.0}, {410, -std::log10(0.5)},
        {555, 5.0},  // 0 % reads 7, held to 5
        {560, 0.0},  // 150 % reads negative, held to 0
        {700, 2.0}, {709, 2.0},
    };
    for (const Case &c : cases) {
        double d = -99.0;
        // The reference is not used at one wavelength.
        ASSERT_EQ(ReflToDensity(s.data(), Flat(1.0).data(), 4, c.nm, &d), 1) << c.nm;
        EXPECT_NEAR(d, c.expected, 1e-15) << c.nm;
    }
    double d = -99.0;
    ASSERT_EQ(ReflToDensity(s.data(), nullptr, 4, 395, &d), 1);
    EXPECT_EQ(d, tintora::ReflPercentToDensity(10.0));
    ASSERT_EQ(ReflToDensity(Flat(std::nan("")).data(), nullptr, 4, 500, &d), 1);
    // NaN goes through the same two steps as 0 %: the floor gives 7, which is then held to 5.
    EXPECT_EQ(d, 5.0);
}

// The expected value comes from CalculateSpectralXDensity itself, so this test fixes the limits
// and the passing on of paper and index, not the Spectral X densities.
TEST(ReflToDensity, SpectralXStatusIsBoundedToZeroToFive) {
    Spectrum ink = Flat(85.0);
    for (int nm = 580; nm <= 700; nm += 10) ink[WavelengthIndex(nm)] = 3.0;
    const Spectrum paper = Flat(90.0);
    for (int32_t index : {0, 9, 20, 25}) {
        double expected = 0.0;
        CalculateSpectralXDensity(ink.data(), paper.data(), index, &expected, nullptr);
        if (expected < 0.0) expected = 0.0;
        if (expected > 5.0) expected = 5.0;
        double d = -99.0;
        ASSERT_EQ(ReflToDensity(ink.data(), paper.data(), 5, index, &d), 1) << index;
        EXPECT_EQ(d, expected) << index;
    }
    // Lighter than the paper: held at 0.
    double d = -99.0;
    ASSERT_EQ(ReflToDensity(Flat(95.0).data(), paper.data(), 5, 0, &d), 1);
    EXPECT_EQ(d, 0.0);
}

TEST(ReflToDensity, CcrStatusTakesTheCcrSet) {
    Spectrum ink = Flat(80.0);
    for (int nm = 400; nm <= 480; nm += 10) ink[WavelengthIndex(nm)] = 4.0;
    const Spectrum paper = Flat(88.0);
    double set[9] = {};
    // The whole set is computed once over the same paper; each single density must equal its entry
    // exactly, so both routes have to use the same calculation.
    ASSERT_EQ(CalculateCCRDensities(ink.data(), paper.data(), 9, set), 1);
    for (int32_t r = 0; r <= 3; ++r) {
        double d = -99.0;
        ASSERT_EQ(ReflToDensity(ink.data(), paper.data(), 9, r, &d), 1);
        EXPECT_EQ(d, set[r]) << r;
    }
    // Wavelength indices beyond the responses read 0.
    for (int32_t r : {4, 8, 12, 30}) {
        // An index up to 30 is accepted, yet a set has only nine entries. 12 and 30 would read
        // past its end, so they must be answered with 0 without a lookup; 4 and 8 lie inside the
        // set.
        double d = -99.0;
        ASSERT_EQ(ReflToDensity(ink.data(), nullptr, 9, r, &d), 1) << r;
        EXPECT_EQ(d, 0.0) << r;
    }
    // The status 8 table rows are read directly instead.
    double d8 = 0.0;
    ASSERT_EQ(ReflToDensity(ink.data(), nullptr, 8, 3, &d8), 1);
    double plain = 0.0;
    // Summed in ascending wavelength order because the result is compared exactly, and another
    // order could round differently.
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
    // The accepted range depends on the status: 0 to 8 for table rows, 391 to 709 for wavelengths,
    // 0 to 30 for Spectral X and CCR. INT32_MIN has to be rejected before 400 is subtracted, since
    // that would overflow.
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
