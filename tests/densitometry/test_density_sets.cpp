// Density sets, the largest and smallest density of a set, and Preucil's
// hue error and grayness.
#include <gtest/gtest.h>

#include <cmath>

#include "densitometry/density_internal.h"
#include "densitometry/density_test_util.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using tintora_test::Flat;
using tintora_test::Spectrum;
using tintora_test::WavelengthIndex;

// A magenta over a paper, dark in the green with some blue absorption.
Spectrum Magenta() {
    // The two loops leave gaps at 470 and 610 nm, which the single assignments further down fill
    // with values between their neighbours, so the dark band has stepped edges. From 620 to 700 nm
    // the base value of 82 stays.
    Spectrum s = Flat(82.0);
    for (int nm = 400; nm <= 460; nm += 10) s[WavelengthIndex(nm)] = 40.0;
    for (int nm = 480; nm <= 600; nm += 10) s[WavelengthIndex(nm)] = 4.0;
    s[WavelengthIndex(470)] = 20.0;
    s[WavelengthIndex(610)] = 30.0;
    return s;
}

const Spectrum kPaper = Flat(90.0);

TEST(ReflToDensities, TableStatusesTakeTheirResponses) {
    const Spectrum ink = Magenta();
    struct Case {
        int32_t status;
        bool has[9];
    };
    // Column r stands for response r. Entries 0 to 3 are held by each status listed here, 4 to 6
    // by status 6 and 7 to 8 by status 7. A response the status lacks must still be written, as 0.
    const Case cases[] = {
        {0, {1, 1, 1, 1, 0, 0, 0, 0, 0}}, {1, {1, 1, 1, 1, 0, 0, 0, 0, 0}},
        {2, {1, 1, 1, 1, 0, 0, 0, 0, 0}}, {3, {1, 1, 1, 1, 0, 0, 0, 0, 0}},
        {6, {1, 1, 1, 1, 1, 1, 1, 0, 0}}, {7, {1, 1, 1, 1, 0, 0, 0, 1, 1}},
    };
    for (const Case &c : cases) {
        double set[9];
        for (double &x : set) x = -9.0;
        ASSERT_EQ(ReflToDensities(ink.data(), kPaper.data(), c.status, set), 1) << c.status;
        for (int32_t r = 0; r < 9; ++r) {
            // Stays 0.0 when the response is absent, so the comparison below then demands a
            // written 0 instead of the -9 prefill.
            double d = 0.0;
            if (c.has[r]) {
                ASSERT_EQ(ReflToDensity(ink.data(), kPaper.data(), c.status, r, &d), 1);
            }
            EXPECT_EQ(set[r], d) << c.status << "/" << r;
        }
    }
}

TEST(ReflToDensities, WavelengthStatusesRepeatOneDensity) {
    const Spectrum ink = Magenta();
    double set[9] = {};
    ASSERT_EQ(ReflToDensities(ink.data(), kPaper.data(), 4, set), 1);
    // For status 4 the response argument of ReflToDensity is a wavelength in nm, not a number from
    // 0 to 8, so it is first determined from the same sample and reference. Here the status comes
    // before the reference, unlike in ReflToDensity.
    const int32_t nm = DetermineDensityResponse(ink.data(), 4, kPaper.data());
    double d = 0.0;
    ASSERT_EQ(ReflToDensity(ink.data(), kPaper.data(), 4, nm, &d), 1);
    for (double x : set) EXPECT_EQ(x, d);

    ASSERT_EQ(ReflToDensities(ink.data(), kPaper.data(), 5, set), 1);
    ASSERT_EQ(ReflToDensity(ink.data(), kPaper.data(), 5, 0, &d), 1);
    // Without this check, a set of zeros could meet the equality below with nothing measured.
    EXPECT_GT(d, 0.0);
    for (double x : set) EXPECT_EQ(x, d);
}

TEST(ReflToDensities, CcrStatusesTakeTheCcrSet) {
    const Spectrum ink = Magenta();
    for (int32_t status : {8, 9}) {
        double set[9], ccr[9];
        // The prefill shows that all nine entries are replaced, including 4 to 8, for which the
        // CCR calculation gives 0.
        for (double &x : set) x = -9.0;
        ASSERT_EQ(ReflToDensities(ink.data(), kPaper.data(), status, set), 1);
        ASSERT_EQ(CalculateCCRDensities(ink.data(), kPaper.data(), status, ccr), 1);
        for (int r = 0; r < 9; ++r) EXPECT_EQ(set[r], ccr[r]) << status << "/" << r;
    }
}

TEST(ReflToDensities, RefusalsLeaveTheSet) {
    const Spectrum ink = Magenta();
    struct Case {
        const double *sample;
        int32_t status;
    };
    // One bad argument per case: a null sample with a valid status, then the statuses just outside
    // 0 to 9. A null output has its own call below because it leaves no array to inspect.
    const Case cases[] = {{nullptr, 1}, {ink.data(), -1}, {ink.data(), 10}};
    for (const Case &c : cases) {
        double set[9];
        for (double &x : set) x = -9.0;
        EXPECT_EQ(ReflToDensities(c.sample, nullptr, c.status, set), 0);
        for (double x : set) EXPECT_EQ(x, -9.0);
    }
    EXPECT_EQ(ReflToDensities(ink.data(), nullptr, 1, nullptr), 0);
}

TEST(FindMaxResponseDensity, TakesTheFirstPositiveMaximum) {
    struct Case {
        const char *what;
        double set[9];
        int32_t includeVisual;
        double max;
        int32_t index;  // 42: the caller's value kept
    };
    const double nan = std::nan("");
    // The expected values are those of a running maximum that starts at 0 and moves on a strictly
    // greater entry. Hence 0.8 at entries 1 and 2 gives index 1, and a NaN, which fails every
    // ordered comparison, is passed over.
    const Case cases[] = {
        {"visual counts", {2.0, 1.0, 1.5, 0, 0, 0, 0, 0, 0}, 1, 2.0, 0},
        {"visual ignored", {2.0, 1.0, 1.5, 0, 0, 0, 0, 0, 0}, 0, 1.5, 2},
        {"first of equal maxima", {0, 0.8, 0.8, 0.2, 0, 0, 0, 0, 0}, 0, 0.8, 1},
        {"band response", {0, 0.8, 0.3, 0.2, 0, 0, 0.9, 0, 0}, 0, 0.9, 6},
        {"nothing positive", {0, -0.1, 0, 0, 0, 0, 0, 0, 0}, 1, 0.0, 42},
        {"NaN never taken", {nan, nan, 0.4, nan, 0, 0, 0, 0, 0}, 1, 0.4, 2},
        {"response 8", {0, 0, 0, 0, 0, 0, 0, 0, 0.1}, 0, 0.1, 8},
    };
    for (const Case &c : cases) {
        // Starting at -1 proves that the 0.0 of the "nothing positive" case is written by the
        // call. The index is not written there, so a caller must initialise it.
        double max = -1.0;
        int32_t index = 42;
        tintora::FindMaxResponseDensity(c.set, &max, &index, c.includeVisual);
        EXPECT_EQ(max, c.max) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
    }
}

TEST(FindMinResponseDensity, SkipsAbsentResponses) {
    struct Case {
        const char *what;
        double set[9];
        int32_t includeVisual;
        double min;
        int32_t index;
    };
    const double nan = std::nan("");
    // An entry of exactly 0 means absent, while -0.1 counts as a density. The result starts from
    // 100, so 150 and 100 are not below it and the index keeps 42. In "zeros skipped" the visual
    // 0.1 is ignored and 0.5 at index 2 wins over the zeros after it.
    const Case cases[] = {
        {"visual counts", {0.1, 1.0, 0.5, 0, 0, 0, 0, 0, 0}, 1, 0.1, 0},
        {"zeros skipped", {0.1, 1.0, 0.5, 0, 0, 0, 0, 0, 0}, 0, 0.5, 2},
        {"negative taken", {0, 1.0, -0.1, 0.4, 0, 0, 0, 0, 0}, 0, -0.1, 2},
        {"first of equal minima", {0, 0.3, 0.3, 0.9, 0, 0, 0, 0, 0}, 0, 0.3, 1},
        {"all absent", {0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 100.0, 42},
        {"100 and above never", {150.0, 100.0, 0, 0, 0, 0, 0, 0, 0}, 1, 100.0, 42},
        {"NaN never taken", {nan, nan, 0.7, 0, 0, 0, 0, 0, 0}, 1, 0.7, 2},
    };
    for (const Case &c : cases) {
        double min = -1.0;
        int32_t index = 42;
        tintora::FindMinResponseDensity(c.set, &min, &index, c.includeVisual);
        EXPECT_EQ(min, c.min) << c.what;
        EXPECT_EQ(index, c.index) << c.what;
    }
}

TEST(DensityToHueGray, GivesThePreucilHueErrorAndGrayness) {
    struct Case {
        const char *what;
        double d1, d2, d3;
        double grayness, hueError;
    };
    // H is the largest density, L the smallest non-zero one and M the sum minus H and L. Grayness
    // is 100 * L / H and hue error 100 * (M - L) / (H - L). For 1.0, 0.5, 0.0, L is 0.5 and M is
    // 0, giving 50 and -100. When H equals L the hue error is 100 instead of a division by zero.
    // With all zero, (-100 - 100) / (0 - 100) gives 200, and grayness is 100 although H is 0.
    const Case cases[] = {
        {"ordinary", 1.2, 0.6, 0.3, 25.0, 100.0 / 3.0},
        {"all equal", 0.5, 0.5, 0.5, 100.0, 100.0},
        {"all zero: H 0, L 100, M -100", 0.0, 0.0, 0.0, 100.0, 200.0},
        {"negative minimum", 1.0, -0.1, 0.4, -10.0, 100.0 * 0.5 / 1.1},
        {"first maximum wins", 0.8, 0.8, 0.2, 25.0, 100.0},
        {"zero is absent", 1.0, 0.5, 0.0, 50.0, -100.0},
    };
    for (const Case &c : cases) {
        double g = -1.0, h = -1.0;
        ASSERT_EQ(DensityToHueGray(c.d1, c.d2, c.d3, &g, &h), 1) << c.what;
        EXPECT_NEAR(g, c.grayness, 1e-12) << c.what;
        EXPECT_NEAR(h, c.hueError, 1e-12) << c.what;
    }
    // The ordinary case exactly, in the order the measures are formed.
    double g = 0.0, h = 0.0;
    ASSERT_EQ(DensityToHueGray(1.2, 0.6, 0.3, &g, &h), 1);
    EXPECT_EQ(g, (0.3 / 1.2) * 100.0);
    // Exact equality needs the same sequence of roundings: the sum starts with the third density
    // and L is subtracted twice. Regrouping the terms can change the last bit, which the 1e-12
    // tolerance above would hide.
    EXPECT_EQ(h, (((0.3 + 0.6) + 1.2 - 1.2 - 0.3 - 0.3) / (1.2 - 0.3)) * 100.0);
}

TEST(DensityToHueGray, NullOutputsWriteNothing) {
    double g = -1.0, h = -1.0;
    // One null output refuses the whole call, so the valid output must keep its -1 as well.
    EXPECT_EQ(DensityToHueGray(1.0, 0.5, 0.2, nullptr, &h), 0);
    EXPECT_EQ(DensityToHueGray(1.0, 0.5, 0.2, &g, nullptr), 0);
    EXPECT_EQ(g, -1.0);
    EXPECT_EQ(h, -1.0);
}

TEST(ReflToHueGray, HiFiAndHexachromeUseStatusOne) {
    const Spectrum ink = Magenta();
    double g1 = 0.0, h1 = 0.0;
    ASSERT_EQ(ReflToHueGray(ink.data(), kPaper.data(), 1, &g1, &h1), 1);
    double set[9] = {};
    ASSERT_EQ(ReflToDensities(ink.data(), kPaper.data(), 1, set), 1);
    double g = 0.0, h = 0.0;
    ASSERT_EQ(DensityToHueGray(set[1], set[2], set[3], &g, &h), 1);
    EXPECT_EQ(g1, g);
    EXPECT_EQ(h1, h);
    EXPECT_GT(h1, 0.0);
    EXPECT_LT(h1, 100.0);
    // Responses 1 to 3 of statuses 6 and 7 use the same rows as status 1, so exact equality is
    // due. Their additional band responses do not enter the result.
    for (int32_t status : {6, 7}) {
        ASSERT_EQ(ReflToHueGray(ink.data(), kPaper.data(), status, &g, &h), 1);
        EXPECT_EQ(g, g1) << status;
        EXPECT_EQ(h, h1) << status;
    }
}

TEST(ReflToHueGray, SingleWavelengthIsDegenerate) {
    // All nine entries equal: H = L, so both measures are 100.
    double g = 0.0, h = 0.0;
    // The temporary spectrum lives until the end of the full expression, so its data pointer stays
    // valid throughout the call.
    ASSERT_EQ(ReflToHueGray(Magenta().data(), kPaper.data(), 4, &g, &h), 1);
    EXPECT_EQ(g, 100.0);
    EXPECT_EQ(h, 100.0);
}

TEST(ReflToHueGray, RefusalsWriteNothing) {
    const Spectrum ink = Magenta();
    struct Case {
        const double *sample;
        int32_t status;
        bool nullGray, nullHue;
    };
    // Status 5 is refused here although ReflToDensities accepts it. The last two cases null one
    // output each, and the other must then stay untouched.
    const Case cases[] = {{ink.data(), 5, false, false},  {ink.data(), -1, false, false},
                          {ink.data(), 10, false, false}, {nullptr, 1, false, false},
                          {ink.data(), 1, true, false},   {ink.data(), 1, false, true}};
    for (const Case &c : cases) {
        double g = -1.0, h = -1.0;
        EXPECT_EQ(ReflToHueGray(c.sample, nullptr, c.status, c.nullGray ? nullptr : &g,
                                c.nullHue ? nullptr : &h),
                  0)
            << c.status;
        EXPECT_EQ(g, -1.0);
        EXPECT_EQ(h, -1.0);
    }
}

}  // namespace
