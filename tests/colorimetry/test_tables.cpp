// The built-in tables against the values and properties they must have.
#include <gtest/gtest.h>

#include <set>

#include "colorimetry/brightness_weights.h"
#include "colorimetry/hunter_coefficients.h"
#include "colorimetry/illuminant_tables.h"
#include "colorimetry/rgb_encoding_table.h"
#include "colorimetry/whiteness_reference.h"

namespace {

using tintora::kNumIlluminantObservers;
using tintora::kNumWavelengths;
using tintora::kTristimulusWeights;

// The rows here run by wavelength, 400 to 700 nm in steps of 10, with X, Y and Z side by side. The
// table under test is ordered entry, component, wavelength, hence the swapped indices in the
// comparison.
TEST(TristimulusWeights, D65TwoDegreeEntryIsTheReferenceTable) {
    const int32_t expected[31][3] = {
        {131, 4, 618},      {376, 10, 1788},    {1200, 35, 5765},   {2396, 98, 11698},
        {3418, 226, 17150}, {3699, 417, 19506}, {3227, 664, 18520}, {2149, 998, 14137},
        {1042, 1501, 8850}, {333, 2164, 4856},  {45, 3352, 2802},   {98, 5129, 1602},
        {637, 7076, 791},   {1667, 8708, 420},  {2884, 9474, 202},  {4250, 9752, 86},
        {5626, 9419, 37},   {6988, 8722, 19},   {8214, 7802, 14},   {8730, 6442, 10},
        {9015, 5351, 7},    {8492, 4263, 3},    {7050, 3145, 1},    {5124, 2113, 0},
        {3516, 1373, 0},    {2167, 818, 0},     {1252, 463, 0},     {678, 248, 0},
        {341, 124, 0},      {153, 55, 0},       {151, 53, 0},
    };
    for (int i = 0; i < kNumWavelengths; ++i) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(kTristimulusWeights[6][c][i], expected[i][c]) << "nm " << 400 + 10 * i;
        }
    }
}

// A change to any single weight changes one of these sums. They are also what a 100 % white
// integrates to: 95049 for X of entry 6 becomes 95.049 after scaling, close to but not equal to
// the white point's 95.047.
TEST(TristimulusWeights, ComponentSumsMatchTheTableOfSums) {
    const int32_t sums[18][3] = {
        {109849, 100000, 35584}, {111146, 100000, 35203}, {98074, 100000, 118230},
        {97287, 100002, 116147}, {96421, 99997, 82524},   {96721, 99999, 81429},
        {95049, 99999, 108882},  {94809, 100000, 107307}, {99185, 100002, 67391},
        {103280, 100001, 69023}, {95042, 99998, 108747},  {95793, 100001, 107688},
        {100964, 100002, 64358}, {103866, 100000, 65629}, {108112, 100005, 39245},
        {111378, 99997, 40365},  {94967, 99999, 122636},  {94413, 99997, 120641},
    };
    for (int e = 0; e < kNumIlluminantObservers; ++e) {
        for (int c = 0; c < 3; ++c) {
            int32_t sum = 0;
            for (int i = 0; i < kNumWavelengths; ++i) sum += kTristimulusWeights[e][c][i];
            EXPECT_EQ(sum, sums[e][c]) << "entry " << e << " component " << c;
        }
        int32_t ySum = 0;
        for (int i = 0; i < kNumWavelengths; ++i) ySum += kTristimulusWeights[e][1][i];
        // The Y sums are meant to be near 100000. The widest gap is entry 14 with 100005, so the
        // limit of 5 leaves no slack.
        EXPECT_LE(std::abs(ySum - 100000), 5) << "entry " << e;
    }
}

TEST(TristimulusWeights, SpotValuesAndNegativeWeights) {
    // A signed 16-bit integer ends at 32767, so 36035 would wrap to 36035 - 65536 = -29501. The
    // element type has to stay wider than that.
    EXPECT_EQ(kTristimulusWeights[14][0][21], 36035);  // 610 nm, beyond 16 bits
    EXPECT_EQ(kTristimulusWeights[15][0][21], 34852);
    EXPECT_EQ(kTristimulusWeights[12][0][21], 27072);
    EXPECT_EQ(kTristimulusWeights[12][0][13], -155);  // 530 nm
    EXPECT_EQ(kTristimulusWeights[14][0][13], -56);
    EXPECT_EQ(kTristimulusWeights[15][2][2], -238);  // 420 nm
    // -238 is the smallest weight, and no weight comes near the -1000 that a
    // 16-bit store of the two large X weights would reach.
    int32_t smallest = 0;
    for (const auto &entry : kTristimulusWeights) {
        for (const auto &component : entry) {
            for (int32_t w : component) smallest = std::min(smallest, w);
        }
    }
    EXPECT_EQ(smallest, -238);
}

// Entry 6 has X and Z that differ slightly from its weight sums, so the white points are data of
// their own and must not be recomputed from the weights.
TEST(WhitePoints, SpotEntries) {
    const double *d65 = tintora::kWhitePoints[6];
    EXPECT_EQ(d65[0], 95.047);
    EXPECT_EQ(d65[1], 100.0);
    EXPECT_EQ(d65[2], 108.883);
    EXPECT_EQ(tintora::kWhitePoints[0][0], 109.85);
    EXPECT_EQ(tintora::kWhitePoints[14][1], 100.005);
    EXPECT_EQ(tintora::kWhitePoints[15][1], 99.997);
    EXPECT_EQ(tintora::kWhitePoints[17][2], 120.641);
    for (int e = 0; e < kNumIlluminantObservers; ++e) {
        // These two entries have a Yn other than 100, equal to their Y weight sums of 100005 and
        // 99997 after scaling. Code that divides by Yn must read it from the table and not assume
        // 100.
        if (e == 14 || e == 15) continue;
        EXPECT_EQ(tintora::kWhitePoints[e][1], 100.0) << "entry " << e;
    }
}

// Ka scales the a axis and Kb the b axis, both indexed by the same 0 to 17 as the weights. Index 2
// holds 175 and 70, the classic Hunter pair for illuminant C.
TEST(HunterCoefficients, SpotEntries) {
    EXPECT_EQ(tintora::kHunterKa[0], 185.21);
    EXPECT_EQ(tintora::kHunterKb[0], 38.41);
    EXPECT_EQ(tintora::kHunterKa[2], 175.0);
    EXPECT_EQ(tintora::kHunterKb[2], 70.0);
    EXPECT_EQ(tintora::kHunterKa[13], 180.1);
    EXPECT_EQ(tintora::kHunterKb[15], 40.91);
    EXPECT_EQ(tintora::kHunterKa[17], 171.45);
    EXPECT_EQ(tintora::kHunterKb[17], 70.79);
}

// The references are decimals rounded to float and then widened: 0.3127 becomes
// 0.3127000033855438. Retyping them as plain double literals would shift W in its last digits and
// break the exact whiteness checks. Row k belongs to index k + 2, so the table covers indices 2 to
// 7.
TEST(WhitenessReference, SinglePrecisionValuesWidened) {
    const double expected[6][2] = {
        {0.3100999891757965, 0.31610000133514404}, {0.31040000915527344, 0.3190999925136566},
        {0.3456999957561493, 0.35850000381469727}, {0.34769999980926514, 0.359499990940094},
        {0.3127000033855438, 0.32899999618530273}, {0.31380000710487366, 0.3310000002384186},
    };
    for (int k = 0; k < tintora::kNumWhitenessIndices; ++k) {
        EXPECT_EQ(tintora::kWhitenessReference[k][0], expected[k][0]) << "index " << k + 2;
        EXPECT_EQ(tintora::kWhitenessReference[k][1], expected[k][1]) << "index " << k + 2;
    }
}

// Index 12 is 520 nm, the one negative weight. The total of 99.999 is the reason why a perfect
// white has a brightness of 99.999.
TEST(BrightnessWeights, SumIsJustUnderOneHundred) {
    double sum = 0.0;
    for (double w : tintora::kBrightnessWeights) sum += w;
    EXPECT_NEAR(sum, 99.999, 1e-12);
    EXPECT_EQ(tintora::kBrightnessWeights[12], -0.004);
    EXPECT_EQ(tintora::kBrightnessWeights[6], 21.028);
}

class RgbEncodingTable : public ::testing::Test {
  protected:
    // A reference, so the tests read the library's own table and not a copy.
    const std::array<uint8_t, tintora::kRgbEncodingSize> &table = tintora::kRgbEncodingTable;
};

TEST_F(RgbEncodingTable, ToeEntries) {
    // The low end is coarse: entries 0 to 3 give 0, the next ones climb in steps of 5 up to 40 at
    // entry 11, and later steps are uneven, such as 41 to 48.
    const int toe[23] = {0,  0,  0,  0,  5,  10, 15, 20, 25, 30, 35, 40,
                         41, 48, 50, 55, 56, 58, 60, 63, 64, 65, 67};
    for (int i = 0; i < 23; ++i) EXPECT_EQ(table[i], toe[i]) << "entry " << i;
}

TEST_F(RgbEncodingTable, EachValueFrom69StartsAtItsEntry) {
    // Start entries of 69, 89, 109, ..., 249 and the entries of 255.
    struct Start {
        int value;
        int entry;
    };
    const Start starts[] = {{79, 33},   {80, 35},   {89, 47},   {108, 81},  {109, 84},  {129, 139},
                            {149, 215}, {169, 312}, {170, 317}, {189, 432}, {209, 575}, {228, 735},
                            {229, 743}, {249, 932}, {254, 984}, {255, 994}};
    for (const Start &s : starts) {
        SCOPED_TRACE(s.value);
        EXPECT_EQ(table[s.entry], s.value);
        // Together with the line above this fixes the exact boundary. For 169 the table must hold
        // 168 at entry 311 and 169 at entry 312, so a shift by one entry in either direction
        // fails.
        EXPECT_EQ(table[s.entry - 1], s.value - 1);
    }
    EXPECT_EQ(table[23], 69);  // straight after the toe's 67: 68 never occurs
    // The run ends at 316 because 170 starts at 317. The loop after it covers the last six
    // entries, which all give 255.
    for (int i = 312; i <= 316; ++i) EXPECT_EQ(table[i], 169);
    for (int i = 994; i < 1000; ++i) EXPECT_EQ(table[i], 255);
}

TEST_F(RgbEncodingTable, NonDecreasingFromZeroTo255WithTheGapsOfTheToe) {
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[999], 255);
    for (int i = 1; i < tintora::kRgbEncodingSize; ++i) {
        EXPECT_LE(table[i - 1], table[i]) << "entry " << i;
        // From 69 on every step is by one value at most.
        if (table[i - 1] >= 69) {
            EXPECT_LE(table[i] - table[i - 1], 1) << "entry " << i;
        }
    }
    std::set<int> present(table.begin(), table.end());
    const std::set<int> missing = {1,  2,  3,  4,  6,  7,  8,  9,  11, 12, 13, 14, 16,
                                   17, 18, 19, 21, 22, 23, 24, 26, 27, 28, 29, 31, 32,
                                   33, 34, 36, 37, 38, 39, 42, 43, 44, 45, 46, 47, 49,
                                   51, 52, 53, 54, 57, 59, 61, 62, 66, 68};
    for (int v = 0; v <= 255; ++v) {
        // Comparing the two truth values checks both directions: a listed value must not occur in
        // the table, and an unlisted one must. With 49 values listed, the table yields 207
        // distinct outputs.
        EXPECT_EQ(present.count(v) == 0, missing.count(v) == 1) << "value " << v;
    }
}

}  // namespace
