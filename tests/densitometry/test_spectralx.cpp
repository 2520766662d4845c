// Spectral X density: the smoothed single-wavelength density, its automatic
// wavelength choice (start index, near-maximum bands, brightest segment) and
// the process-wide constants.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "densitometry/spectralx.h"
#include "tintora.h"

namespace {

using Spectrum = std::vector<double>;  // on the heap, so that ASan sees its exact end

Spectrum Flat(double value) { return Spectrum(31, value); }

// A magenta ink: dark from about 490 to 570 nm, light at both ends.
const Spectrum kMagenta = {35.0, 40.0, 43.0, 44.0, 42.0, 38.0, 32.0, 25.0, 17.0, 10.0, 6.0,
                           4.0,  3.0,  3.0,  3.0,  3.0,  3.5,  5.0,  10.0, 22.0, 40.0, 57.0,
                           68.0, 74.0, 77.0, 79.0, 80.0, 81.0, 81.5, 82.0, 82.0};

// The density of a packed entry, read by value: a reference to the member
// itself would be misaligned.
double Density(const SpectralXPoint &point) { return point.density; }

const double kLog10Of2 = 0.301029995663981195;

void SetConstants(double tolerance, double auxiliary, double center, double nearWeight,
                  double farWeight) {
    SetSpectralXConstants(&tolerance, &auxiliary, &center, &nearWeight, &farWeight);
}

// Every test starts and ends with the constants at their load values, so that
// the order of the tests (and of other programs' tests) does not matter.
class SpectralX : public ::testing::Test {
  protected:
    void SetUp() override { SetConstants(2.0, 84.0, 1.0, 0.5, 0.1); }
    void TearDown() override { SetConstants(2.0, 84.0, 1.0, 0.5, 0.1); }
};
// One suite per export (and for the kernel) over that fixture.
using CalculateSpectralXDensityTest = SpectralX;
using FindMaxDensityPointsTest = SpectralX;
using SpectralXConstantsTest = SpectralX;
using SpectralXKernelTest = SpectralX;

// ---- The density at a given index ----------------------------------------

TEST_F(CalculateSpectralXDensityTest, FlatFiftyPercentChoosesIndexNine) {
    const Spectrum s = Flat(50.0);
    double density = -1.0;
    int32_t chosen = -1;
    ASSERT_EQ(CalculateSpectralXDensity(s.data(), nullptr, -1, &density, &chosen), 1);
    EXPECT_EQ(chosen, 9);
    EXPECT_NEAR(density, kLog10Of2, 1e-15);

    // The same spectrum as reference nets its own density out exactly.
    ASSERT_EQ(CalculateSpectralXDensity(s.data(), s.data(), -1, &density, &chosen), 1);
    EXPECT_EQ(chosen, 9);
    EXPECT_EQ(density, 0.0);
}

TEST_F(CalculateSpectralXDensityTest, IndicesOutsideTheExplicitRangeChooseAutomatically) {
    double autoDensity = 0.0;
    int32_t autoIndex = -1;
    ASSERT_EQ(CalculateSpectralXDensity(kMagenta.data(), nullptr, -1, &autoDensity, &autoIndex), 1);
    // The choice lands in the magenta's absorption band, and its density is
    // the one of that explicit index.
    EXPECT_GE(autoIndex, 9);
    EXPECT_LE(autoIndex, 17);
    double explicitDensity = 0.0;
    ASSERT_EQ(
        CalculateSpectralXDensity(kMagenta.data(), nullptr, autoIndex, &explicitDensity, nullptr),
        1);
    EXPECT_EQ(autoDensity, explicitDensity);

    for (int32_t index : {1, 31, -2, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(index);
        double density = 0.0;
        int32_t chosen = -1;
        ASSERT_EQ(CalculateSpectralXDensity(kMagenta.data(), nullptr, index, &density, &chosen), 1);
        EXPECT_EQ(chosen, autoIndex);
        EXPECT_EQ(density, autoDensity);
    }
}

TEST_F(CalculateSpectralXDensityTest, IndexZeroIsTheVisualDensityOfStatusThree) {
    const Spectrum paper = Flat(88.0);
    double expected = 0.0;
    ASSERT_EQ(ReflToDensity(kMagenta.data(), paper.data(), 3, 0, &expected), 1);
    double density = -1.0;
    int32_t chosen = -77;
    ASSERT_EQ(CalculateSpectralXDensity(kMagenta.data(), paper.data(), 0, &density, &chosen), 1);
    EXPECT_EQ(density, expected);
    EXPECT_EQ(chosen, -77);

    // Its failures are those of ReflToDensity: a density pointer is needed.
    EXPECT_EQ(CalculateSpectralXDensity(kMagenta.data(), nullptr, 0, nullptr, &chosen), 0);
    EXPECT_EQ(chosen, -77);
}

TEST_F(CalculateSpectralXDensityTest, ExplicitIndexOnFlatExtremes) {
    double density = -1.0;
    int32_t chosen = -1;
    ASSERT_EQ(CalculateSpectralXDensity(Flat(100.0).data(), nullptr, 12, &density, &chosen), 1);
    EXPECT_EQ(chosen, 12);
    EXPECT_NEAR(density, 0.0, 1e-15);
    // An all-black stretch gives exactly 0, not an infinite density.
    ASSERT_EQ(CalculateSpectralXDensity(Flat(0.0).data(), nullptr, 12, &density, &chosen), 1);
    EXPECT_EQ(density, 0.0);
}

TEST_F(CalculateSpectralXDensityTest, DensityAboveHundredPercentIsNegativeAndStatusFiveClampsIt) {
    const Spectrum s = Flat(150.0);
    double density = 1.0;
    ASSERT_EQ(CalculateSpectralXDensity(s.data(), nullptr, 12, &density, nullptr), 1);
    EXPECT_NEAR(density, -0.176091259055681242, 1e-15);
    ASSERT_EQ(ReflToDensity(s.data(), nullptr, 5, 12, &density), 1);
    EXPECT_EQ(density, 0.0);
}

TEST_F(CalculateSpectralXDensityTest, NullSampleFailsOnlyWhereTheSampleIsRead) {
    double density = -1.0;
    int32_t chosen = -1;
    // An explicit index without a density pointer does not need the sample.
    EXPECT_EQ(CalculateSpectralXDensity(nullptr, nullptr, 12, nullptr, &chosen), 1);
    EXPECT_EQ(chosen, 12);

    // With a density pointer it does; nothing may be written on the failure.
    chosen = -1;
    EXPECT_EQ(CalculateSpectralXDensity(nullptr, nullptr, 12, &density, &chosen), 0);
    EXPECT_EQ(density, -1.0);
    EXPECT_EQ(chosen, -1);

    // The automatic choice always reads the sample.
    EXPECT_EQ(CalculateSpectralXDensity(nullptr, nullptr, -1, nullptr, &chosen), 0);
    EXPECT_EQ(CalculateSpectralXDensity(nullptr, nullptr, -1, &density, &chosen), 0);
    EXPECT_EQ(density, -1.0);
    EXPECT_EQ(chosen, -1);
}

// The kernel reaches one or two samples past 700 nm at indices 29 and 30; the
// missing samples are left out of both sums. The spectra live on the heap, so
// ASan reports any read of a sample 31 or 32.
TEST_F(CalculateSpectralXDensityTest, IndicesNearSevenHundredUseThePartOfTheKernelThatFits) {
    const Spectrum flat = Flat(50.0);
    for (int32_t index : {29, 30}) {
        SCOPED_TRACE(index);
        double density = 0.0;
        ASSERT_EQ(CalculateSpectralXDensity(flat.data(), nullptr, index, &density, nullptr), 1);
        // 105 / 210 and 80 / 160: exactly one half.
        EXPECT_EQ(density, kLog10Of2);
    }

    // At 30: (0.1 * 50 + 0.5 * 50 + 1.0 * 20) / (100 * 1.6) = 0.3125. The
    // reference (flat 50 %) is treated alike and nets 0.5 / 0.3125 = 1.6 out.
    Spectrum dark = Flat(50.0);
    dark[30] = 20.0;
    double density = 0.0;
    ASSERT_EQ(CalculateSpectralXDensity(dark.data(), nullptr, 30, &density, nullptr), 1);
    EXPECT_NEAR(density, 0.505149978319905976, 1e-15);
    ASSERT_EQ(CalculateSpectralXDensity(dark.data(), flat.data(), 30, &density, nullptr), 1);
    EXPECT_NEAR(density, 0.204119982655924781, 1e-15);
}

// ---- Start index ----------------------------------------------------------

struct StartCase {
    const char *name;
    Spectrum spectrum;
    int32_t start;
};

Spectrum WithSteps(double base, std::initializer_list<std::pair<int, double>> changes) {
    Spectrum s = Flat(base);
    for (const auto &change : changes) {
        for (int i = change.first; i < 31; ++i) s[i] = change.second;
    }
    return s;
}

Spectrum Ramp(double first, double step) {
    Spectrum s(31);
    for (int i = 0; i < 31; ++i) s[i] = first + step * i;
    return s;
}

// 50 % up to 420 nm, then steps of 0.9 up and down.
Spectrum Zigzag() {
    Spectrum s = Flat(50.0);
    for (int i = 3; i < 31; i += 2) s[i] = 50.9;
    return s;
}

TEST(SpectralXStartIndex, FollowsThePlateauOfTheShortWavelengths) {
    const StartCase cases[] = {
        {"flat: the walk runs to its limit", Flat(50.0), 9},
        {"falls between 410 and 420 nm", WithSteps(50.0, {{2, 40.0}}), 2},
        {"falls between 400 and 410 nm", WithSteps(50.0, {{1, 40.0}}), 2},
        {"a fall of a point ends the walk after taking its index", WithSteps(50.0, {{7, 49.0}}), 6},
        {"a rise of a point ends the walk before", WithSteps(50.0, {{7, 51.0}}), 5},
        {"a ramp of small steps", Ramp(50.0, 0.9), 9},
        {"small steps are crossed both ways", Zigzag(), 9},
        {"rising steps of a point leave no plateau", Ramp(20.0, 1.5), 2},
        {"the walk from 4 rises at once, the one from 5 falls at 8",
         WithSteps(50.0, {{5, 60.0}, {8, 50.0}}), 7},
    };
    for (const StartCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(tintora::SpectralXStartIndex(c.spectrum.data()), c.start);
    }
}

// ---- Band gathering ---------------------------------------------------------

struct BandCase {
    const char *name;
    std::vector<tintora::SpectralXCandidate> candidates;
    std::vector<SpectralXPoint> bands;
};

TEST(GatherSpectralXBands, GathersRunsAndSingles) {
    const BandCase cases[] = {
        {"run of three: the last member is not compared",
         {{1.0, 10}, {1.2, 11}, {1.5, 12}},
         {{1.2, 11}}},
        {"run of two yields its first member", {{0.1, 5}, {0.9, 6}}, {{0.1, 5}}},
        {"singles stand whatever their density", {{-0.3, 5}, {0.0, 7}}, {{-0.3, 5}, {0.0, 7}}},
        {"equal densities: the first wins", {{0.4, 3}, {0.4, 4}, {0.4, 5}}, {{0.4, 3}}},
        {"run, then single", {{0.5, 3}, {0.4, 4}, {0.7, 6}}, {{0.5, 3}, {0.7, 6}}},
        {"no positive compared member: the run's first index, density 0",
         {{-0.2, 8}, {-0.1, 9}, {0.5, 10}},
         {{0.0, 8}}},
    };
    for (const BandCase &c : cases) {
        SCOPED_TRACE(c.name);
        SpectralXPoint points[TINTORA_MAX_SPECTRALX_POINTS];
        for (SpectralXPoint &p : points) p = {-9.0, 77};
        const int32_t n = tintora::GatherSpectralXBands(
            c.candidates.data(), static_cast<int32_t>(c.candidates.size()), points);
        ASSERT_EQ(n, static_cast<int32_t>(c.bands.size()));
        for (int32_t k = 0; k < n; ++k) {
            EXPECT_EQ(Density(points[k]), Density(c.bands[k])) << "band " << k;
            EXPECT_EQ(points[k].wavelengthIndex, c.bands[k].wavelengthIndex) << "band " << k;
        }
        // The entry after the last band: density cleared, index kept.
        EXPECT_EQ(Density(points[n]), 0.0);
        EXPECT_EQ(points[n].wavelengthIndex, 77);
    }
}

TEST(GatherSpectralXBands, FourteenSinglesFillFifteenEntries) {
    std::vector<tintora::SpectralXCandidate> candidates;
    for (int32_t i = 2; i <= 28; i += 2) candidates.push_back({0.1 * i, i});
    std::vector<SpectralXPoint> points(TINTORA_MAX_SPECTRALX_POINTS, SpectralXPoint{-9.0, 77});
    ASSERT_EQ(tintora::GatherSpectralXBands(candidates.data(), 14, points.data()), 14);
    EXPECT_EQ(points[13].wavelengthIndex, 28);
    EXPECT_EQ(Density(points[14]), 0.0);
    EXPECT_EQ(points[14].wavelengthIndex, 77);
}

// ---- FindMaxDensityPoints ---------------------------------------------------

TEST_F(FindMaxDensityPointsTest, FlatFiftyPercentIsOneBand) {
    const Spectrum s = Flat(50.0);
    SpectralXPoint points[TINTORA_MAX_SPECTRALX_POINTS];
    for (SpectralXPoint &p : points) p = {-9.0, 77};
    int32_t count = -1;
    ASSERT_EQ(FindMaxDensityPoints(s.data(), points, &count), 1);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(points[0].wavelengthIndex, 9);
    EXPECT_NEAR(Density(points[0]), kLog10Of2, 1e-15);
    EXPECT_EQ(Density(points[1]), 0.0);
}

TEST_F(FindMaxDensityPointsTest, RejectsNullPointers) {
    SpectralXPoint points[TINTORA_MAX_SPECTRALX_POINTS] = {};
    int32_t count = -1;
    EXPECT_EQ(FindMaxDensityPoints(nullptr, points, &count), 0);
    EXPECT_EQ(FindMaxDensityPoints(kMagenta.data(), nullptr, &count), 0);
    EXPECT_EQ(FindMaxDensityPoints(kMagenta.data(), points, nullptr), 0);
    EXPECT_EQ(count, -1);
}

// Nothing positive between the start index and 28: the maximum stays at the
// start index (never before 400 nm), and the run's entry names that index.
TEST_F(FindMaxDensityPointsTest, NoPositiveDensityKeepsTheStartIndex) {
    struct Case {
        const char *name;
        Spectrum spectrum;
        int32_t start;
        double density;  // Spectral X density at the start index
    };
    // 150 % everywhere: start 9, -log10(1.5). A falling 200 %..170 % ramp:
    // start 2, where the kernel sums 0.1*200 + 0.5*199 + 198 + 0.5*197 + 0.1*196.
    const Case cases[] = {
        {"flat 150 %", Flat(150.0), 9, -0.176091259055681242},
        {"falling ramp above 100 %", Ramp(200.0, -1.0), 2, -0.296665190261531},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SpectralXPoint points[TINTORA_MAX_SPECTRALX_POINTS];
        for (SpectralXPoint &p : points) p = {-9.0, 77};
        int32_t count = -1;
        ASSERT_EQ(FindMaxDensityPoints(c.spectrum.data(), points, &count), 1);
        ASSERT_EQ(count, 1);
        EXPECT_EQ(points[0].wavelengthIndex, c.start);
        EXPECT_EQ(Density(points[0]), 0.0);

        double density = 1.0;
        int32_t chosen = -1;
        ASSERT_EQ(CalculateSpectralXDensity(c.spectrum.data(), nullptr, -1, &density, &chosen), 1);
        EXPECT_EQ(chosen, c.start);
        EXPECT_NEAR(density, c.density, 1e-12);
    }
}

// A single absorption line: the densest point is a band of its own when
// nothing else lies within the tolerance, and the tolerance widens the band.
TEST_F(FindMaxDensityPointsTest, ToleranceDecidesTheNearMaximumPoints) {
    Spectrum s = Flat(80.0);
    s[15] = 10.0;
    double lineDensity = 0.0;
    ASSERT_EQ(CalculateSpectralXDensity(s.data(), nullptr, 15, &lineDensity, nullptr), 1);

    SpectralXPoint points[TINTORA_MAX_SPECTRALX_POINTS] = {};
    int32_t count = 0;
    ASSERT_EQ(FindMaxDensityPoints(s.data(), points, &count), 1);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(points[0].wavelengthIndex, 15);
    EXPECT_EQ(Density(points[0]), lineDensity);

    // A second line whose weighted sum lies exactly the tolerance above the
    // first one's (108 = 106 + 2) is a near-maximum point too.
    Spectrum two = s;
    two[20] = 12.0;
    ASSERT_EQ(FindMaxDensityPoints(two.data(), points, &count), 1);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(points[0].wavelengthIndex, 15);
    EXPECT_EQ(points[1].wavelengthIndex, 20);

    // A negative tolerance admits no candidate: the densest point alone.
    SetConstants(-1.0, 84.0, 1.0, 0.5, 0.1);
    ASSERT_EQ(FindMaxDensityPoints(s.data(), points, &count), 1);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(points[0].wavelengthIndex, 15);
    EXPECT_EQ(Density(points[0]), lineDensity);

    // A huge one makes 9..28 one run, whose densest compared member is 15.
    SetConstants(1e9, 84.0, 1.0, 0.5, 0.1);
    ASSERT_EQ(FindMaxDensityPoints(s.data(), points, &count), 1);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(points[0].wavelengthIndex, 15);
}

// Two absorption lines within the tolerance of each other make two bands; the
// brightest segment lies between them and its peak (90 % at 580 nm) is nearer
// the second line, which is chosen although the first one is denser.
TEST_F(FindMaxDensityPointsTest, TwoBandsTheBrightSegmentDecides) {
    Spectrum s = Flat(80.0);
    s[2] = 79.0;  // a fall at 410-420 nm: the search starts at index 2
    s[6] = 10.0;
    s[18] = 90.0;
    s[22] = 10.5;
    for (int i = 25; i < 31; ++i) s[i] = 100.0;

    SpectralXPoint points[TINTORA_MAX_SPECTRALX_POINTS] = {};
    int32_t count = 0;
    ASSERT_EQ(FindMaxDensityPoints(s.data(), points, &count), 1);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(points[0].wavelengthIndex, 6);
    EXPECT_EQ(points[1].wavelengthIndex, 22);
    EXPECT_GT(Density(points[0]), Density(points[1]));
    EXPECT_EQ(ChooseBPWavelen(s.data(), points, count), 1);

    double density = 0.0, expected = 0.0;
    int32_t chosen = -1;
    ASSERT_EQ(CalculateSpectralXDensity(s.data(), nullptr, -1, &density, &chosen), 1);
    EXPECT_EQ(chosen, 22);
    ASSERT_EQ(CalculateSpectralXDensity(s.data(), nullptr, 22, &expected, nullptr), 1);
    EXPECT_EQ(density, expected);
    EXPECT_EQ(density, Density(points[1]));
}

// ---- ChooseBPWavelen ----------------------------------------------------------

TEST(ChooseBPWavelen, CountsOfOneOrLessReturnZeroWithoutReading) {
    for (int32_t count : {1, 0, -1, INT_MIN}) {
        SCOPED_TRACE(count);
        EXPECT_EQ(ChooseBPWavelen(nullptr, nullptr, count), 0);
    }
    const SpectralXPoint points[2] = {{0.0, 10}, {0.0, 20}};
    EXPECT_EQ(ChooseBPWavelen(nullptr, points, 2), 0);
    EXPECT_EQ(ChooseBPWavelen(kMagenta.data(), nullptr, 2), 0);
}

// Points at 10 and 20 split 2..28 into 2..9, 10..19 and 20..28.
TEST(ChooseBPWavelen, BrightestSegmentAndNearestPoint) {
    struct Case {
        const char *name;
        std::vector<std::pair<int, double>> values;  // on a 10 % background
        int32_t position;
    };
    const Case cases[] = {
        {"first segment brightest", {{2, 90.0}, {5, 90.0}, {9, 90.0}}, 0},
        {"last segment brightest", {{20, 90.0}, {25, 90.0}, {28, 90.0}}, 1},
        {"middle segment, peak nearer the first point", {{14, 90.0}}, 0},
        {"middle segment, peak nearer the second point", {{16, 90.0}}, 1},
        {"middle segment, peak equally far: the later point", {{15, 90.0}}, 1},
        // R[0] above every segment sample keeps the peak at index 0, the
        // first point is then the nearer one.
        {"peak stays at 400 nm", {{0, 95.0}, {15, 90.0}}, 0},
    };
    const SpectralXPoint points[2] = {{0.3, 10}, {0.4, 20}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Spectrum s = Flat(10.0);
        for (const auto &v : c.values) s[v.first] = v.second;
        EXPECT_EQ(ChooseBPWavelen(s.data(), points, 2), c.position);
    }
}

TEST(ChooseBPWavelen, EqualSumsGoToTheFirstSegment) {
    // 2..9 at 45 and 20..28 at 40 both sum to 360 exactly.
    Spectrum s = Flat(10.0);
    for (int i = 2; i <= 9; ++i) s[i] = 45.0;
    for (int i = 20; i <= 28; ++i) s[i] = 40.0;
    const SpectralXPoint points[2] = {{0.0, 10}, {0.0, 20}};
    EXPECT_EQ(ChooseBPWavelen(s.data(), points, 2), 0);
}

TEST(ChooseBPWavelen, TheRunningPositionNeverMovesBack) {
    // 20 closes 2..19; 10 lies behind and gives an empty segment; 25 closes
    // 20..24; the last segment is 25..28. With 10..24 bright, 2..19 (sum 980)
    // beats 20..24 (450); moving back to 10 would make 10..24 (1350) win.
    Spectrum s = Flat(10.0);
    for (int i = 10; i <= 24; ++i) s[i] = 90.0;
    const SpectralXPoint points[3] = {{0.0, 20}, {0.0, 10}, {0.0, 25}};
    EXPECT_EQ(ChooseBPWavelen(s.data(), points, 3), 0);
}

// Hostile host data: bounds far outside 0..31 read no sample outside the
// spectrum and their differences do not overflow (UBSan).
TEST(ChooseBPWavelen, HostileIndicesStayInBounds) {
    const Spectrum s = kMagenta;
    const std::vector<SpectralXPoint> extremes = {{0.0, INT_MIN}, {0.0, INT_MAX}};
    // Segment 0 is empty, segment 1 takes 2..30, the last one is empty; the
    // peak (index 29, the first 82 %) is nearer INT_MAX than INT_MIN.
    EXPECT_EQ(ChooseBPWavelen(s.data(), extremes.data(), 2), 1);
}

// pointCount is the host's promise: an array longer than the 15 entries that
// FindMaxDensityPoints fills is read to its end. Points at 2..21 leave
// one-sample segments and a last segment of 21..28, the brightest of a flat
// spectrum, so the answer is the last point.
TEST(ChooseBPWavelen, HostArraysLongerThanFifteenEntriesAreReadWhole) {
    const Spectrum s = Flat(50.0);
    std::vector<SpectralXPoint> points(20);
    for (int32_t k = 0; k < 20; ++k) points[static_cast<std::size_t>(k)] = {0.0, 2 + k};
    EXPECT_EQ(ChooseBPWavelen(s.data(), points.data(), 20), 19);
}

// ---- Constants ----------------------------------------------------------------

TEST_F(SpectralXConstantsTest, StartFromTheirDefaults) {
    double tolerance = 0.0, auxiliary = 0.0, center = 0.0, nearWeight = 0.0, farWeight = 0.0;
    GetSpectralXConstants(&tolerance, &auxiliary, &center, &nearWeight, &farWeight);
    EXPECT_EQ(tolerance, 2.0);
    EXPECT_EQ(auxiliary, 84.0);
    EXPECT_EQ(center, 1.0);
    EXPECT_EQ(nearWeight, 0.5);
    EXPECT_EQ(farWeight, 0.1);
}

TEST_F(SpectralXConstantsTest, NullPointersAreSkippedByGetterAndSetter) {
    double center = -1.0, farWeight = -1.0;
    GetSpectralXConstants(nullptr, nullptr, &center, nullptr, &farWeight);
    EXPECT_EQ(center, 1.0);
    EXPECT_EQ(farWeight, 0.1);

    const double newTolerance = 5.0, newNear = 0.25;
    SetSpectralXConstants(&newTolerance, nullptr, nullptr, &newNear, nullptr);
    double tolerance = 0.0, auxiliary = 0.0, nearWeight = 0.0;
    GetSpectralXConstants(&tolerance, &auxiliary, &center, &nearWeight, &farWeight);
    EXPECT_EQ(tolerance, 5.0);
    EXPECT_EQ(auxiliary, 84.0);
    EXPECT_EQ(center, 1.0);
    EXPECT_EQ(nearWeight, 0.25);
    EXPECT_EQ(farWeight, 0.1);

    SetSpectralXConstants(nullptr, nullptr, nullptr, nullptr, nullptr);
    GetSpectralXConstants(&tolerance, nullptr, nullptr, &nearWeight, nullptr);
    EXPECT_EQ(tolerance, 5.0);
    EXPECT_EQ(nearWeight, 0.25);
}

// The near and far weights each serve both sides of the kernel: with
// neighbours chosen so that only a symmetric kernel averages them back to
// 50 %, the density is exactly that of one half.
TEST_F(SpectralXKernelTest, NearAndFarWeightsApplyOnBothSides) {
    Spectrum s = Flat(50.0);
    s[10] = 30.0;
    s[11] = 20.0;
    s[13] = 80.0;
    s[14] = 70.0;
    SetConstants(2.0, 84.0, 1.0, 0.25, 0.2);
    EXPECT_NEAR(tintora::SpectralXDensityAt(s.data(), 12), kLog10Of2, 1e-15);
    // (0.2*30 + 0.25*20 + 50 + 0.25*80 + 0.2*70): not divided by the weights.
    EXPECT_EQ(tintora::SpectralXReflSumAt(s.data(), 12), 95.0);

    // Centre weight alone: the plain density of the centre sample.
    SetConstants(2.0, 84.0, 1.0, 0.0, 0.0);
    EXPECT_EQ(tintora::SpectralXDensityAt(s.data(), 11), -std::log10(0.2));
}

TEST_F(SpectralXConstantsTest, RestoringTheDefaultsRestoresEveryResult) {
    double before = 0.0;
    int32_t beforeIndex = -1;
    ASSERT_EQ(CalculateSpectralXDensity(kMagenta.data(), nullptr, -1, &before, &beforeIndex), 1);

    SetConstants(40.0, 1.0, 2.0, 1.5, 1.0);
    double changed = 0.0;
    int32_t changedIndex = -1;
    ASSERT_EQ(CalculateSpectralXDensity(kMagenta.data(), nullptr, -1, &changed, &changedIndex), 1);
    EXPECT_NE(changed, before);

    SetConstants(2.0, 84.0, 1.0, 0.5, 0.1);
    double after = 0.0;
    int32_t afterIndex = -1;
    ASSERT_EQ(CalculateSpectralXDensity(kMagenta.data(), nullptr, -1, &after, &afterIndex), 1);
    EXPECT_EQ(after, before);
    EXPECT_EQ(afterIndex, beforeIndex);
}

}  // namespace
