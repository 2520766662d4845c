// HiFi and Hexachrome bands: moving and reshaping the band rows, and reading
// them back. Every test starts and ends with the built-in bands.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "densitometry/band_constants.h"
#include "densitometry/density_test_util.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using density_test::Row;
using density_test::RowSum;
using density_test::TableRow;
using tintora_test::Flat;
using tintora_test::Spectrum;
using tintora_test::WavelengthIndex;

const double kDefaultShape[7] = {0.1, 0.5, 0.8, 1.0, 0.8, 0.5, 0.1};
const int32_t kDefaultBand[7] = {2632, 13158, 21053, 26314, 21053, 13158, 2632};

// The default band with its first weight at sample start.
Row BandAt(int start, const int32_t (&band)[7] = kDefaultBand) {
    Row r{};
    for (int j = 0; j < 7; ++j) r[start + j] = band[j];
    return r;
}

class HiFiAndHexachromeConstantsTest : public testing::Test {
  protected:
    void SetUp() override { RestoreDefaults(); }
    void TearDown() override { RestoreDefaults(); }

    static void RestoreDefaults() {
        const double hifi[3] = {530.0, 630.0, 620.0};
        SetHiFiConstants(hifi, kDefaultShape, kDefaultShape, kDefaultShape);
        const double hexachrome[2] = {440.0, 630.0};
        SetHexachromeConstants(hexachrome, kDefaultShape, kDefaultShape);
    }

    static void ExpectHiFiPeaks(double p4, double p5, double p6) {
        double peaks[3] = {};
        GetHiFiConstants(peaks, nullptr, nullptr, nullptr);
        EXPECT_EQ(peaks[0], p4);
        EXPECT_EQ(peaks[1], p5);
        EXPECT_EQ(peaks[2], p6);
    }
};
// The internal row builder, restored to the defaults like the setters.
using BuildBandRowTest = HiFiAndHexachromeConstantsTest;

TEST_F(HiFiAndHexachromeConstantsTest, DefaultsMatchTheBuiltInRows) {
    ExpectHiFiPeaks(530.0, 630.0, 620.0);
    double peaks[2] = {};
    GetHexachromeConstants(peaks, nullptr, nullptr);
    EXPECT_EQ(peaks[0], 440.0);
    EXPECT_EQ(peaks[1], 630.0);

    EXPECT_EQ(TableRow(6, 4), BandAt(WavelengthIndex(500)));
    EXPECT_EQ(TableRow(6, 5), BandAt(WavelengthIndex(600)));
    EXPECT_EQ(TableRow(6, 6), BandAt(WavelengthIndex(590)));
    EXPECT_EQ(TableRow(7, 7), BandAt(WavelengthIndex(410)));
    EXPECT_EQ(TableRow(7, 8), BandAt(WavelengthIndex(600)));

    double s4[7], s5[7], s6[7], s7[7], s8[7];
    GetHiFiConstants(nullptr, s4, s5, s6);
    GetHexachromeConstants(nullptr, s7, s8);
    for (int j = 0; j < 7; ++j) {
        const double expected = static_cast<double>(kDefaultBand[j]) / 26314.0;
        for (const double *s : {s4, s5, s6, s7, s8}) EXPECT_EQ(s[j], expected) << j;
    }
    EXPECT_EQ(s4[3], 1.0);
    EXPECT_NEAR(s4[0], 0.10002, 5e-6);
}

TEST_F(HiFiAndHexachromeConstantsTest, MovingAPeakWithoutAShapeKeepsTheOldRow) {
    const Row old5 = TableRow(6, 5);
    const Row old6 = TableRow(6, 6);
    const double peaks[3] = {535.0, 600.0, 660.0};
    SetHiFiConstants(peaks, kDefaultShape, nullptr, nullptr);
    EXPECT_EQ(TableRow(6, 4), BandAt(WavelengthIndex(500)));  // 535 nm truncates to 530
    EXPECT_EQ(TableRow(6, 5), old5);
    EXPECT_EQ(TableRow(6, 6), old6);
    ExpectHiFiPeaks(530.0, 600.0, 660.0);

    // The getter reads around the new peaks whatever the rows hold: band 5 is
    // read around 600 nm, band 6 around 660 nm where its old row is 0.
    double s5[7], s6[7];
    GetHiFiConstants(nullptr, nullptr, s5, s6);
    EXPECT_EQ(s5[0], 0.0);
    EXPECT_EQ(s5[3], 1.0);
    EXPECT_EQ(s5[6], 26314.0 / 2632.0);
    EXPECT_TRUE(std::isinf(s6[0]));  // 21053 / 0
    EXPECT_TRUE(std::isnan(s6[3]));  // 0 / 0
}

TEST_F(HiFiAndHexachromeConstantsTest, EqualShapeRoundsTheRemainderIntoTheCentre) {
    const double flat[7] = {1, 1, 1, 1, 1, 1, 1};
    const double peaks[3] = {530.0, 630.0, 620.0};
    SetHiFiConstants(peaks, nullptr, flat, nullptr);
    const int32_t expected[7] = {14286, 14286, 14286, 14284, 14286, 14286, 14286};
    EXPECT_EQ(TableRow(6, 5), BandAt(WavelengthIndex(600), expected));
    EXPECT_EQ(RowSum(TableRow(6, 5)), 100000);
    // Only the ratios of a shape matter.
    const double scaled[7] = {7, 7, 7, 7, 7, 7, 7};
    SetHiFiConstants(peaks, nullptr, nullptr, scaled);
    EXPECT_EQ(TableRow(6, 6), BandAt(WavelengthIndex(590), expected));
}

TEST_F(HiFiAndHexachromeConstantsTest, DensitiesFollowTheNewRow) {
    // A one-sample band at 560 nm measures that sample alone.
    const double spike[7] = {0, 0, 0, 1, 0, 0, 0};
    const double peaks[3] = {560.0, 630.0, 620.0};
    SetHiFiConstants(peaks, spike, nullptr, nullptr);
    Spectrum s = Flat(80.0);
    s[WavelengthIndex(560)] = 10.0;
    double d = 0.0;
    ASSERT_EQ(ReflToDensity(s.data(), nullptr, 6, 4, &d), 1);
    EXPECT_EQ(d, -std::log10(100000.0 * 10.0 * 1e-7));
}

TEST_F(HiFiAndHexachromeConstantsTest, ZeroShapeEmptiesTheRow) {
    const double zeros[7] = {0, 0, 0, 0, 0, 0, 0};
    const double peaks[2] = {440.0, 630.0};
    SetHexachromeConstants(peaks, nullptr, zeros);
    EXPECT_EQ(TableRow(7, 8), Row{});
    double d = 0.0;
    ASSERT_EQ(ReflToDensity(Flat(60.0).data(), nullptr, 7, 8, &d), 1);
    EXPECT_NEAR(d, 5.0, 1e-12);
    double w[31];
    EXPECT_EQ(GetNormalizedDensityWeights(7, 8, w, nullptr, nullptr, nullptr), 0);
}

TEST_F(HiFiAndHexachromeConstantsTest, ExtremePeaksPlaceTheBandAtTheEnds) {
    const double peaks[3] = {430.0, 679.0, 620.0};
    SetHiFiConstants(peaks, kDefaultShape, kDefaultShape, nullptr);
    EXPECT_EQ(TableRow(6, 4), BandAt(0));   // 400-460 nm
    EXPECT_EQ(TableRow(6, 5), BandAt(24));  // 640-700 nm
    ExpectHiFiPeaks(430.0, 670.0, 620.0);
}

TEST_F(HiFiAndHexachromeConstantsTest, PeaksOutsideTheRowAreRejected) {
    // Index (peak - 400) / 10 must lie in [3, 28): the band stays in 400-700.
    const double inf = std::numeric_limits<double>::infinity();
    const double rejected[] = {429.9, 680.0, 700.0, 0.0, -1e300, 1e300, inf, -inf, std::nan("")};
    const double flat[7] = {1, 1, 1, 1, 1, 1, 1};
    for (double peak : rejected) {
        SCOPED_TRACE(peak);
        const Row old4 = TableRow(6, 4);
        // The other peaks of the same call are still taken.
        const double peaks[3] = {peak, 600.0, 620.0};
        SetHiFiConstants(peaks, flat, flat, nullptr);
        EXPECT_EQ(TableRow(6, 4), old4);
        ExpectHiFiPeaks(530.0, 600.0, 620.0);
        const int32_t expected[7] = {14286, 14286, 14286, 14284, 14286, 14286, 14286};
        EXPECT_EQ(TableRow(6, 5), BandAt(WavelengthIndex(570), expected));
    }
    const double hexachrome[2] = {445.0, 700.0};
    const Row old8 = TableRow(7, 8);
    SetHexachromeConstants(hexachrome, flat, flat);
    double peaks[2] = {};
    GetHexachromeConstants(peaks, nullptr, nullptr);
    EXPECT_EQ(peaks[0], 440.0);
    EXPECT_EQ(peaks[1], 630.0);
    EXPECT_EQ(TableRow(7, 8), old8);
}

TEST_F(HiFiAndHexachromeConstantsTest, NullPeaksChangeNothing) {
    const double flat[7] = {1, 1, 1, 1, 1, 1, 1};
    SetHiFiConstants(nullptr, flat, flat, flat);
    SetHexachromeConstants(nullptr, flat, flat);
    ExpectHiFiPeaks(530.0, 630.0, 620.0);
    EXPECT_EQ(TableRow(6, 4), BandAt(WavelengthIndex(500)));
    EXPECT_EQ(TableRow(7, 7), BandAt(WavelengthIndex(410)));
}

TEST_F(HiFiAndHexachromeConstantsTest, UnrepresentableShapesEmptyTheRow) {
    // A sum near zero with mixed signs scales the weights beyond 32 bits; a
    // NaN or an infinity in the shape makes the scaled values NaN; and a
    // centre that fits alone can overflow once the rounding remainder is
    // added.
    const double c = 2147483647.4;
    const double x = (100000.0 - c) / 3.0;
    const double inf = std::numeric_limits<double>::infinity();
    const double shapes[][7] = {
        {1.0, -1.0, 1e-9, 0, 0, 0, 0},
        {0.1, 0.5, std::nan(""), 1.0, 0.8, 0.5, 0.1},
        {0.1, 0.5, inf, 1.0, 0.8, 0.5, 0.1},
        {inf, 0, 0, 0, 0, 0, -inf},
        {x + 0.3, x + 0.3, 0.0, c, 0.0, x - 0.6, 0.0},
    };
    const double peaks[3] = {530.0, 630.0, 620.0};
    for (const auto &shape : shapes) {
        SetHiFiConstants(peaks, shape, nullptr, nullptr);
        EXPECT_EQ(TableRow(6, 4), Row{});
    }
    // Large but representable weights are kept, still summing to 100000.
    const double wide[7] = {x, x, 0.0, c, 0.0, x, 0.0};
    SetHiFiConstants(peaks, wide, nullptr, nullptr);
    const Row row = TableRow(6, 4);
    EXPECT_EQ(row[WavelengthIndex(530)], 2147483647);
    EXPECT_EQ(RowSum(row), 100000);
}

// Every row of the table as the export gives it: result, normalised
// weights and the first, peak and last wavelengths.
struct NormalizedRow {
    int32_t result = 0;
    double weights[31] = {};
    double first = 0.0, peak = 0.0, last = 0.0;
    bool operator==(const NormalizedRow &other) const {
        if (result != other.result || first != other.first || peak != other.peak ||
            last != other.last) {
            return false;
        }
        for (int i = 0; i < 31; ++i) {
            if (weights[i] != other.weights[i]) return false;
        }
        return true;
    }
};

std::vector<NormalizedRow> AllNormalizedRows() {
    std::vector<NormalizedRow> rows;
    for (int status = 0; status < TINTORA_NUM_STATUSES; ++status) {
        for (int response = 0; response < TINTORA_NUM_RESPONSES; ++response) {
            NormalizedRow r;
            r.result = GetNormalizedDensityWeights(status, response, r.weights, &r.first, &r.peak,
                                                   &r.last);
            rows.push_back(r);
        }
    }
    return rows;
}

TEST_F(HiFiAndHexachromeConstantsTest, ABandAtItsHighestPeakChangesOnlyItsOwnRow) {
    // 679 nm truncates to index 27, the last peak whose seven samples end at
    // 700 nm: a weight written past the band would land in the next row of
    // the table (400 nm of the next response), which no sanitizer sees.
    struct Band {
        int status, response, slot;
    };
    const Band bands[] = {{6, 4, 0}, {6, 5, 1}, {6, 6, 2}, {7, 7, 0}, {7, 8, 1}};
    const std::vector<NormalizedRow> before = AllNormalizedRows();
    for (const Band &band : bands) {
        SCOPED_TRACE(testing::Message()
                     << "status " << band.status << " response " << band.response);
        for (double peak : {670.0, 679.0}) {
            if (band.status == 6) {
                double peaks[3] = {530.0, 630.0, 620.0};
                peaks[band.slot] = peak;
                const double *shapes[3] = {nullptr, nullptr, nullptr};
                shapes[band.slot] = kDefaultShape;
                SetHiFiConstants(peaks, shapes[0], shapes[1], shapes[2]);
            } else {
                double peaks[2] = {440.0, 630.0};
                peaks[band.slot] = peak;
                const double *shapes[2] = {nullptr, nullptr};
                shapes[band.slot] = kDefaultShape;
                SetHexachromeConstants(peaks, shapes[0], shapes[1]);
            }
            EXPECT_EQ(TableRow(band.status, band.response), BandAt(WavelengthIndex(640)));
            const std::vector<NormalizedRow> after = AllNormalizedRows();
            for (size_t i = 0; i < after.size(); ++i) {
                const int status = static_cast<int>(i) / TINTORA_NUM_RESPONSES;
                const int response = static_cast<int>(i) % TINTORA_NUM_RESPONSES;
                if (status == band.status && response == band.response) {
                    EXPECT_EQ(after[i].peak, 670.0);
                    EXPECT_EQ(after[i].last, 700.0);
                    continue;
                }
                EXPECT_TRUE(after[i] == before[i])
                    << "row of status " << status << " response " << response << " changed";
            }
            RestoreDefaults();
        }
    }
}

TEST_F(BuildBandRowTest, StaysInsideTheRow) {
    // Indices outside the table or a band leaving its row change nothing.
    const Row before = TableRow(6, 4);
    const double flat[7] = {1, 1, 1, 1, 1, 1, 1};
    tintora::BuildBandRow(6, 4, 7, -1, flat);
    tintora::BuildBandRow(6, 4, 7, 25, flat);
    tintora::BuildBandRow(10, 4, 7, 10, flat);
    tintora::BuildBandRow(6, 9, 7, 10, flat);
    EXPECT_EQ(TableRow(6, 4), before);
    tintora::BuildBandRow(6, 4, 7, 24, flat);
    EXPECT_EQ(TableRow(6, 4)[30], 14286);
}

}  // namespace
