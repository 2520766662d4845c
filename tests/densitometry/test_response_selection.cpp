// Automatic response selection: the working spectrum over a paper, the
// densest wavelength of status 4, greys, and the HiFi and Hexachrome rules.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "densitometry/density_internal.h"
#include "densitometry/response_selection.h"
#include "tintora.h"

namespace {

using Spectrum = std::vector<double>;

Spectrum Flat(double value) { return Spectrum(31, value); }

// Process inks (percent, 400..700 nm).
const Spectrum kCyan = {40.0, 48.0, 55.0, 60.0, 63.0, 65.0, 66.0, 65.0, 62.0, 57.0, 50.0,
                        42.0, 33.0, 24.0, 16.0, 10.0, 6.5,  4.5,  3.5,  2.5,  2.0,  2.0,
                        2.0,  2.5,  3.0,  3.5,  4.5,  5.5,  7.0,  8.5,  10.0};
// A cyan that also absorbs much of the green: a large hue error.
const Spectrum kDirtyCyan = {30.0, 34.0, 37.0, 39.0, 40.0, 40.0, 39.0, 36.0, 31.0, 25.0, 19.0,
                             14.0, 10.0, 8.0,  6.5,  5.5,  4.5,  4.0,  3.5,  2.5,  2.0,  2.0,
                             2.0,  2.5,  3.0,  3.5,  4.5,  5.5,  7.0,  8.5,  10.0};
const Spectrum kMagenta = {35.0, 40.0, 43.0, 44.0, 42.0, 38.0, 32.0, 25.0, 17.0, 10.0, 6.0,
                           4.0,  3.0,  3.0,  3.0,  3.0,  3.5,  5.0,  10.0, 22.0, 40.0, 57.0,
                           68.0, 74.0, 77.0, 79.0, 80.0, 81.0, 81.5, 82.0, 82.0};
const Spectrum kYellow = {4.0,  4.0,  4.0,  4.5,  5.0,  6.0,  8.0,  13.0, 24.0, 40.0, 56.0,
                          68.0, 75.0, 79.0, 81.0, 82.0, 82.5, 83.0, 83.0, 83.5, 83.5, 84.0,
                          84.0, 84.0, 84.5, 84.5, 85.0, 85.0, 85.0, 85.0, 85.0};
// An orange: dark in the blue, half dark in the green.
const Spectrum kOrange = {4.0,  4.0,  4.0,  4.0,  4.0,  4.0,  4.0,  4.5,  5.0,  5.5,  6.0,
                          7.0,  8.0,  9.0,  10.0, 12.0, 16.0, 24.0, 38.0, 55.0, 68.0, 76.0,
                          80.0, 82.0, 83.0, 84.0, 84.0, 85.0, 85.0, 85.0, 85.0};
// A yellow-green: dark in the blue, about a quarter of the red reflected;
// its hue error (about 35 %) lies between the Hexachrome and HiFi limits.
const Spectrum kYellowGreen = {3.0,  3.0,  3.0,  3.0,  3.5,  4.0,  5.0,  8.0,  15.0, 30.0, 50.0,
                               62.0, 68.0, 70.0, 70.0, 68.0, 61.0, 51.0, 40.0, 32.0, 27.5, 25.0,
                               23.5, 22.5, 22.5, 22.5, 22.5, 22.5, 22.5, 22.5, 22.5};
// Between the two cyans: a hue error of about 34 %, also between the limits.
const Spectrum kMidCyan = {36.0, 42.5, 48.0, 51.5, 54.0, 55.0, 55.0, 53.5, 49.5, 44.0, 37.5,
                           31.0, 24.0, 17.5, 12.0, 8.0,  5.5,  4.5,  3.5,  2.5,  2.0,  2.0,
                           2.0,  2.5,  3.0,  3.5,  4.5,  5.5,  7.0,  8.5,  10.0};
// A cyan darkest at 630 to 640 nm rather than at 600 nm.
const Spectrum kCyan630 = {40.0, 48.0, 55.0, 60.0, 63.0, 65.0, 66.0, 65.0, 62.0, 57.0, 50.0,
                           42.0, 33.0, 24.0, 16.0, 11.0, 8.0,  6.5,  5.5,  4.5,  3.5,  2.8,
                           2.2,  1.8,  1.8,  2.0,  2.4,  3.0,  4.0,  5.0,  6.0};
// A violet: light in the blue, darkest around 630 nm, a little red at the end.
const Spectrum kViolet = {55.0, 60.0, 62.0, 60.0, 55.0, 46.0, 35.0, 24.0, 15.0, 9.0, 6.0,
                          4.5,  4.0,  4.0,  4.5,  5.0,  5.5,  5.5,  5.0,  4.0,  3.0, 2.2,
                          1.8,  1.6,  1.8,  2.4,  3.5,  5.0,  7.0,  10.0, 14.0};

int32_t Densest(const Spectrum &s, int32_t status) {
    double set[TINTORA_NUM_RESPONSES] = {};
    EXPECT_EQ(ReflToDensities(s.data(), nullptr, status, set), 1);
    set[0] = 0.0;
    double density = 0.0;
    int32_t response = 0;
    tintora::FindMaxResponseDensity(set, &density, &response, 1);
    return response;
}

double HueError(const Spectrum &s, int32_t status) {
    double grayness = 0.0, hueError = 0.0;
    EXPECT_EQ(ReflToHueGray(s.data(), nullptr, status, &grayness, &hueError), 1);
    return hueError;
}

double HueAngle(const Spectrum &s) {
    double lch[3] = {0.0, 0.0, 0.0};
    EXPECT_EQ(ReflToCIELCH(s.data(), TINTORA_D65_10, lch), 1);
    return lch[2];
}

// ---- Working spectrum over the paper ----------------------------------------

TEST(PrepareSelectionSpectrum, ExaggeratesTheNetDensity) {
    struct Case {
        const char *name;
        double sample, reference, prepared, tolerance;
    };
    const Case cases[] = {
        // n = log10 2 <= 0.5 counts three times: 100 / 10^(3 log10 2) = 12.5.
        {"light tint", 50.0, 100.0, 12.5, 1e-12},
        // n = 1 > 0.5 counts twice: 100 / 10^2.
        {"solid", 10.0, 100.0, 1.0, 1e-14},
        // n = log10 2 - log10 1.25 over an 80 % paper.
        {"tint over a grey paper", 40.0, 80.0, 10.0, 1e-12},
        // n = 0: the working value is the paper's.
        {"sample equal to the paper", 40.0, 40.0, 40.0, 1e-12},
        // A 100 % sample over a 200 % paper still absorbs by log10 2.
        {"paper above 100 %", 100.0, 200.0, 25.0, 1e-12},
        // dS = 100 for a black sample; n = 100 counts twice.
        {"black sample", 0.0, 100.0, 1e-198, 1e-210},
        // dP = 100 for a black paper: n = log10 2 - 100 counts three times.
        {"black paper", 50.0, 0.0, 1.25e201, 1e189},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Spectrum sample = Flat(c.sample), reference = Flat(c.reference);
        Spectrum prepared = Flat(-1.0);
        tintora::PrepareSelectionSpectrum(sample.data(), reference.data(), prepared.data());
        for (int i = 0; i < 31; ++i) EXPECT_NEAR(prepared[i], c.prepared, c.tolerance) << i;
    }
}

TEST(PrepareSelectionSpectrum, StepsAtANetDensityOfOneHalf) {
    // Just below and above n = 0.5 over a 100 % paper: the prepared density
    // jumps from about 1.5 (3 n) to about 1.0 (2 n).
    Spectrum sample = Flat(100.0), reference = Flat(100.0), prepared(31);
    sample[5] = 100.0 / std::pow(10.0, 0.499);
    sample[6] = 100.0 / std::pow(10.0, 0.501);
    tintora::PrepareSelectionSpectrum(sample.data(), reference.data(), prepared.data());
    EXPECT_NEAR(-std::log10(prepared[5] / 100.0), 1.497, 1e-12);
    EXPECT_NEAR(-std::log10(prepared[6] / 100.0), 1.002, 1e-12);
}

// ---- Failures and greys ---------------------------------------------------------

TEST(DetermineDensityResponse, FailuresReturnZero) {
    EXPECT_EQ(DetermineDensityResponse(nullptr, 1, nullptr), 0);
    EXPECT_EQ(DetermineDensityResponse(nullptr, 4, kCyan.data()), 0);
    for (int32_t status : {-1, 10, INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(status);
        EXPECT_EQ(DetermineDensityResponse(kCyan.data(), status, nullptr), 0);
    }
}

TEST(DetermineDensityResponse, GreysGoToTheVisualResponse) {
    for (double level : {5.0, 50.0, 90.0}) {
        const Spectrum grey = Flat(level);
        for (int32_t status = 0; status < 10; ++status) {
            if (status == 4) continue;
            SCOPED_TRACE(testing::Message() << level << " % status " << status);
            EXPECT_EQ(DetermineDensityResponse(grey.data(), status, nullptr), 0);
        }
    }
}

// ---- Status 4: the densest of 420, 440, ..., 700 nm -----------------------------

TEST(DetermineDensityResponse, SingleWavelengthSkipsShortAndOddSamples) {
    struct Case {
        const char *name;
        std::vector<std::pair<int, double>> absorption;  // on 100 %
        int32_t wavelength;
    };
    const Case cases[] = {
        {"100 % everywhere: nothing exceeds 0", {}, 420},
        {"only 400 and 410 nm absorb", {{0, 1.0}, {1, 1.0}}, 420},
        {"only 430 nm absorbs", {{3, 1.0}}, 420},
        {"band at 430 nm, 420 denser", {{2, 30.0}, {3, 10.0}, {4, 40.0}}, 420},
        {"band at 430 nm, 440 denser", {{2, 40.0}, {3, 10.0}, {4, 30.0}}, 440},
        {"band at 430 nm, tie", {{2, 30.0}, {3, 10.0}, {4, 30.0}}, 420},
        {"700 nm", {{29, 1.0}, {30, 2.0}}, 700},
        {"equal maxima: the first", {{10, 5.0}, {20, 5.0}}, 500},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Spectrum s = Flat(100.0);
        for (const auto &a : c.absorption) s[a.first] = a.second;
        EXPECT_EQ(DetermineDensityResponse(s.data(), 4, nullptr), c.wavelength);
    }
    // Black everywhere: every candidate has the floor density 7, the first wins.
    EXPECT_EQ(DetermineDensityResponse(Flat(0.0).data(), 4, nullptr), 420);
}

TEST(DetermineDensityResponse, SingleWavelengthNeverReturnsAShortOrOddSample) {
    for (int k = 0; k < 31; ++k) {
        SCOPED_TRACE(k);
        Spectrum s = Flat(90.0);
        s[k] = 5.0;
        const int32_t wavelength = DetermineDensityResponse(s.data(), 4, nullptr);
        EXPECT_GE(wavelength, 420);
        EXPECT_LE(wavelength, 700);
        EXPECT_EQ((wavelength - 400) % 20, 0);
        EXPECT_EQ(wavelength, k >= 2 && k % 2 == 0 ? 400 + 10 * k : 420);
    }
}

// ---- Statuses with response tables ------------------------------------------------

TEST(DetermineDensityResponse, ProcessInksGoToTheirColourResponse) {
    struct Case {
        const char *name;
        const Spectrum *ink;
        int32_t response;
    };
    const Case cases[] = {{"cyan", &kCyan, 1}, {"magenta", &kMagenta, 2}, {"yellow", &kYellow, 3}};
    for (const Case &c : cases) {
        for (int32_t status : {0, 1, 2, 3, 8, 9}) {
            SCOPED_TRACE(testing::Message() << c.name << " status " << status);
            EXPECT_EQ(DetermineDensityResponse(c.ink->data(), status, nullptr), c.response);
        }
    }
}

// A narrow absorption at 570-590 nm, between the green and red regions, is
// densest in the visual response; the choice still goes to a colour response.
TEST(DetermineDensityResponse, TheVisualResponseIsNeverChosenForAnInk) {
    Spectrum s = Flat(90.0);
    for (int i = 17; i <= 19; ++i) s[i] = 2.0;
    double set[TINTORA_NUM_RESPONSES] = {};
    ASSERT_EQ(ReflToDensities(s.data(), nullptr, 1, set), 1);
    ASSERT_GT(set[0], set[1]);
    ASSERT_GT(set[1], set[2]);
    ASSERT_GT(set[1], set[3]);
    EXPECT_EQ(DetermineDensityResponse(s.data(), 1, nullptr), 1);
}

// HiFi: an ink densest in response 1 or 6 is response 1 while its hue error
// is at most 39.5 %, response 6 above.
TEST(DetermineDensityResponse, HiFiSplitsCyansByHueError) {
    struct Case {
        const char *name;
        const Spectrum *ink;
        bool hueErrorAboveLimit;
        int32_t response;
    };
    const Case cases[] = {{"clean cyan", &kCyan, false, 1},
                          {"cyan between the HiFi and Hexachrome limits", &kMidCyan, false, 1},
                          {"dirty cyan", &kDirtyCyan, true, 6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t densest = Densest(*c.ink, 6);
        EXPECT_TRUE(densest == 1 || densest == 6) << densest;
        EXPECT_EQ(HueError(*c.ink, 6) > 39.5, c.hueErrorAboveLimit) << HueError(*c.ink, 6);
        EXPECT_EQ(DetermineDensityResponse(c.ink->data(), 6, nullptr), c.response);
    }
    EXPECT_GT(HueError(kMidCyan, 6), 30.0);
}

TEST(DetermineDensityResponse, HiFiOtherResponsesStandAsFound) {
    const int32_t densest = Densest(kMagenta, 6);
    ASSERT_NE(densest, 1);
    ASSERT_NE(densest, 6);
    EXPECT_EQ(DetermineDensityResponse(kMagenta.data(), 6, nullptr), densest);
}

// Hexachrome: yellows (densest in 3 or 7) with a hue error of at most 30 %
// are response 3; otherwise, and for inks densest in 8, the hue angle
// decides: 7 from 270 through 0 to 90 degrees, 8 between 90 and 270.
TEST(DetermineDensityResponse, HexachromeRules) {
    struct Case {
        const char *name;
        const Spectrum *ink;
        std::vector<int32_t> densest;  // acceptable densest responses
        int32_t response;
    };
    const Case cases[] = {
        {"yellow, small hue error", &kYellow, {3, 7}, 3},
        {"orange: large hue error, orange side", &kOrange, {3, 7}, 7},
        {"yellow-green: large hue error, green side", &kYellowGreen, {3, 7}, 8},
        {"cyan densest at 630 nm: green side", &kCyan630, {8}, 8},
        {"violet densest at 630 nm: beyond 270 degrees", &kViolet, {8}, 7},
        {"magenta: its own response", &kMagenta, {2}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t densest = Densest(*c.ink, 7);
        bool expectedDensest = false;
        for (int32_t r : c.densest) expectedDensest = expectedDensest || r == densest;
        EXPECT_TRUE(expectedDensest) << densest;
        EXPECT_EQ(DetermineDensityResponse(c.ink->data(), 7, nullptr), c.response)
            << "hue error " << HueError(*c.ink, 7) << ", hue " << HueAngle(*c.ink);
    }
    EXPECT_LE(HueError(kYellow, 7), 30.0);
    EXPECT_GT(HueError(kOrange, 7), 30.0);
    EXPECT_LT(HueAngle(kOrange), 90.0);
    EXPECT_GT(HueError(kYellowGreen, 7), 30.0);
    EXPECT_LE(HueError(kYellowGreen, 7), 39.5);
    EXPECT_GT(HueAngle(kYellowGreen), 90.0);
    EXPECT_LT(HueAngle(kYellowGreen), 270.0);
    EXPECT_GT(HueAngle(kViolet), 270.0);
}

// ---- Status 5 and the paper ------------------------------------------------------

TEST(DetermineDensityResponse, SpectralXReturnsTheChosenIndex) {
    int32_t chosen = -1;
    ASSERT_EQ(CalculateSpectralXDensity(kMagenta.data(), nullptr, -1, nullptr, &chosen), 1);
    EXPECT_EQ(DetermineDensityResponse(kMagenta.data(), 5, nullptr), chosen);
    EXPECT_EQ(chosen, 14);

    // Over a paper, the choice is taken on the working spectrum.
    const Spectrum paper = Flat(88.0);
    Spectrum working(31);
    tintora::PrepareSelectionSpectrum(kCyan.data(), paper.data(), working.data());
    ASSERT_EQ(CalculateSpectralXDensity(working.data(), nullptr, -1, nullptr, &chosen), 1);
    EXPECT_EQ(DetermineDensityResponse(kCyan.data(), 5, paper.data()), chosen);
}

// A paper equal to the sample leaves the sample's own spectrum (up to
// rounding) as the working spectrum: the paper alone decides.
TEST(DetermineDensityResponse, PaperEqualToTheSample) {
    for (const Spectrum *ink : {&kCyan, &kMagenta, &kYellow, &kOrange}) {
        for (int32_t status = 0; status < 10; ++status) {
            SCOPED_TRACE(testing::Message() << "status " << status);
            EXPECT_EQ(DetermineDensityResponse(ink->data(), status, ink->data()),
                      DetermineDensityResponse(ink->data(), status, nullptr));
        }
    }
}

// A faint cyan tint is a grey by itself; over its paper the exaggerated net
// absorption makes it a cyan.
TEST(DetermineDensityResponse, ThePaperBringsOutAFaintTint) {
    const Spectrum paper = Flat(88.0);
    Spectrum tint(31);
    for (int i = 0; i < 31; ++i) tint[i] = paper[i] * (0.97 + 0.03 * kCyan[i] / 66.0);
    EXPECT_EQ(IsChromatic(tint.data(), TINTORA_D65_10), 0);
    EXPECT_EQ(DetermineDensityResponse(tint.data(), 1, nullptr), 0);
    EXPECT_EQ(DetermineDensityResponse(tint.data(), 1, paper.data()), 1);
}

}  // namespace
