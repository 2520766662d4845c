// The density response table, the status/response counts and the readers of
// table rows (normalised weights, integrated reflectance).
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "densitometry/density_test_util.h"
#include "densitometry/status_response_table.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using density_test::Row;
using density_test::RowSum;
using density_test::TableRow;
using tintora_test::WavelengthIndex;

// Expected figures of one table row. The span counts negative weights too: row 0/3 ends at 500 nm,
// where its weight is -2.
struct RowShape {
    int32_t status, response;
    int firstNm, lastNm;  // span: first and last non-zero weight
    int32_t peak;
    int peakNm;  // first of equal maxima
    // Signed sum with the negative weights included. Rows aim at 100000, and rounding of the
    // single weights leaves some of them up to 2 away.
    int64_t sum;
    // Must be listed by rising wavelength, because the test compares whole vectors in the order it
    // scans the row.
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

// The band rows 6/4 to 6/6, 7/7 and 7/8 can be changed at run time by SetHiFiConstants and
// SetHexachromeConstants. These figures hold while the built-in bands are in place, so a test that
// moves a band has to restore it.
TEST(DensityWeightTable, RowsKeepTheirSpanPeakSumAndNegatives) {
    for (const RowShape &c : kRows) {
        SCOPED_TRACE(testing::Message() << "row " << c.status << "/" << c.response);
        const Row row = TableRow(c.status, c.response);
        // The value -1 marks that no non-zero weight has been met, so an all-zero row fails the
        // span check instead of passing as starting at 400 nm.
        int first = -1, last = -1, peakIndex = 0;
        std::vector<std::pair<int, int32_t>> negatives;
        for (int i = 0; i < 31; ++i) {
            if (row[i] != 0) {
                if (first < 0) first = i;
                last = i;
            }
            // Strictly greater keeps the first of equal maxima: row 2/1 has 42200 at 620 and 630
            // nm and must report 620.
            if (row[i] > row[peakIndex]) peakIndex = i;
            // Sample i lies at 400 + 10 * i nm, so index 17 is 570 nm.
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

TEST(DensityWeightTable, SharedRowsAreIdentical) {
    struct Same {
        int32_t status, response, asStatus, asResponse;
    };
    // These 17 rows and the 21 in kRows together make up the 38 rows that hold weights. A row
    // added to the table needs an entry in one of the two lists, and a shared row that is edited
    // alone fails here.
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
    EXPECT_EQ(TableRow(1, 0)[29], 149);
}

TEST(DensityWeightTable, RowsAStatusLacksAreZero) {
    const Row zero{};
    for (int32_t s = 0; s < 10; ++s) {
        for (int32_t r = 0; r < 9; ++r) {
            // Status 4 has no rows and status 5 has the visual row alone. The other statuses have
            // responses 0 to 3, to which status 6 adds 4 to 6 and status 7 adds 7 and 8.
            const bool has =
                s != 4 && (r <= 3 ? !(s == 5 && r > 0) : (s == 6 && r <= 6) || (s == 7 && r >= 7));
            if (has) {
                // The tolerance is inclusive and just wide enough: rows 3/3 and 9/3 sum to 99998
                // and 100002.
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
    // The count is not the number of filled rows: status 5 reports 0 although it has a visual row.
    // Status 6 has 4 + 3 responses and status 7 has 4 + 2.
    const int32_t counts[10] = {4, 4, 4, 4, 0, 0, 7, 6, 4, 4};
    for (int32_t s = 0; s < 10; ++s) EXPECT_EQ(GetNumStatusResponses(s), counts[s]) << s;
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
            // Unused slots hold 0, which is also the number of the visual response, so the count
            // and not a 0 entry marks the end of the list.
            if (i >= rec.count) {
                EXPECT_EQ(rec.responses[i], 0) << s;
                continue;
            }
            double w[31];
            EXPECT_EQ(
                GetNormalizedDensityWeights(s, rec.responses[i], w, nullptr, nullptr, nullptr), 1)
                << s << "/" << rec.responses[i];
        }
    }
    // A slot position is not a response number: status 7 skips responses 4 to 6, so slots 4 and 5
    // hold 7 and 8.
    EXPECT_EQ(tintora::StatusResponseTable[7].responses[4], 7);
    EXPECT_EQ(tintora::StatusResponseTable[7].responses[5], 8);
}

TEST(GetNormalizedDensityWeights, StatusERedRow) {
    double w[31];
    double first = -1.0, peak = -1.0, last = -1.0;
    ASSERT_EQ(GetNormalizedDensityWeights(1, 1, w, &first, &peak, &last), 1);
    EXPECT_EQ(first, 560.0);
    EXPECT_EQ(peak, 600.0);
    EXPECT_EQ(last, 700.0);
    // Weights are scaled so that the peak becomes 100, here at index 20, which is 600 nm. Negative
    // weights keep their sign: -96 of 29979 becomes about -0.32.
    EXPECT_EQ(w[20], 100.0);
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
    // The row spans 610 to 640 nm and sums to 100000. Two peaks of 42200 leave 7800 for each outer
    // sample, or about 18.48 after scaling.
    EXPECT_EQ(w[WavelengthIndex(610)], (7800.0 / 42200.0) * 100.0);
}

TEST(GetNormalizedDensityWeights, RowWithoutPositiveWeight) {
    // Status 4 has no rows: first and last are cleared, peak and weights stay.
    double w[31];
    for (double &x : w) x = -3.0;
    double first = -1.0, peak = -1.0, last = -1.0;
    // A return of 0 does not mean that all outputs are untouched: with valid indices but an empty
    // row, first and last are still overwritten. Invalid arguments, tested below, leave them
    // alone.
    EXPECT_EQ(GetNormalizedDensityWeights(4, 1, w, &first, &peak, &last), 0);
    EXPECT_EQ(first, 0.0);
    EXPECT_EQ(last, 0.0);
    EXPECT_EQ(peak, -1.0);
    for (double x : w) EXPECT_EQ(x, -3.0);
}

TEST(GetNormalizedDensityWeights, InvalidArgumentsWriteNothing) {
    struct Case {
        int32_t status, response;
        bool nullWeights;
    };
    // Each case has one bad argument, including the extremes of int32_t, which must be turned away
    // before they index the table. The weights array is required, while the three wavelength
    // outputs may be null.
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
    // The result is 10^7 / (10^density * peak), with the peak taken from the row. Density 1 stands
    // for 10 % reflectance, and 10 * 100000 / 42200 gives 23.697. The literals are grouped as in
    // the formula because the comparison is exact.
    EXPECT_EQ(out, 10000000.0 / (10.0 * 42200.0));
    EXPECT_NEAR(out, 23.697, 5e-4);
    // Peak 29979 of the status 1 red row.
    ASSERT_EQ(DensitytoIntegratedRefl(2.0, 1, 1, &out), 1);
    EXPECT_EQ(out, 10000000.0 / (100.0 * 29979.0));
}

TEST(DensitytoIntegratedRefl, RefusalsWriteNothing) {
    struct Case {
        const char *why;
        double density;
        int32_t status, response;
    };
    // The visual response is refused although status 1 has that row. Density must be above 0,
    // which NaN fails too. A row without weights, such as 0/4 or 4/1, has no positive peak to
    // divide by.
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

}  // namespace
