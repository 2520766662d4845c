// Polarisation adjustment, its own-response form and the polarisation
// intercept.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/libm.h"
#include "polarisation/pol_test_spectra.h"
#include "polarisation/polarisation_internal.h"
#include "support/test_support.h"
#include "tintora.h"

using tintora_test::Spectrum;

namespace {

// Targets may hold NaN. A factor that comes out as NaN counts as no target, so the sample passes
// through at 50.0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
using tintora_test::kSentinel;

// Four weight arrays of ones (every weighted sum of a flat 50 % sample is
// 1550), one of which may hold another value throughout.
struct OnesWeights {
    // weights.weights points into rows of this same object. A copied PolWeights stays usable only
    // while the OnesWeights it came from is alive, and a copied OnesWeights would still point at
    // the rows of the first one.
    double rows[4][31];
    PolWeights weights;
    // With the default of -1 no k matches, so all four arrays hold ones. A pair index of 0 to 3
    // fills that whole array with specialValue: 0.0 makes its weighted sum 0, and -1.0 makes it
    // -1550.
    explicit OnesWeights(int specialPair = -1, double specialValue = 0.0) {
        for (int k = 0; k < 4; ++k) {
            for (int i = 0; i < 31; ++i) rows[k][i] = (k == specialPair) ? specialValue : 1.0;
            weights.weights[k] = rows[k];
        }
    }
};

struct AdjustCase {
    const char *what;
    int32_t response;
    // One target weighted sum for each weight array, in array order. The channel factor is target
    // / weighted sum, so 775 against 1550 gives 0.5.
    double targets[4];
    int specialPair;  // weight array set to specialValue, -1 for none
    double specialValue;
    // Compared exactly, so the targets must lead to factors whose product with 50 is known to the
    // last bit. Most rows use binary fractions such as 0.5 or 0.375 for that reason.
    double expected;  // every wavelength of the adjusted flat 50 % sample
};

const AdjustCase kAdjustCases[] = {
    {"response 5 copies", 5, {775.0, 775.0, 775.0, 775.0}, -1, 0.0, 50.0},
    {"response -1 copies", -1, {775.0, 775.0, 775.0, 775.0}, -1, 0.0, 50.0},
    {"response 1 halves", 1, {775.0, 3100.0, 3100.0, 3100.0}, -1, 0.0, 25.0},
    {"factor 2 is not applied", 1, {3100.0, 775.0, 775.0, 775.0}, -1, 0.0, 50.0},
    {"zero target means no target", 1, {0.0, 775.0, 775.0, 775.0}, -1, 0.0, 50.0},
    {"NaN factor means no target", 1, {kNaN, 775.0, 775.0, 775.0}, -1, 0.0, 50.0},
    {"negative target keeps its sign", 1, {-775.0, 775.0, 775.0, 775.0}, -1, 0.0, -25.0},
    {"zero weighted sum leaves factor 1", 1, {775.0, 775.0, 775.0, 775.0}, 0, 0.0, 50.0},
    {"response 2 reads pair 1", 2, {3100.0, 775.0, 3100.0, 3100.0}, -1, 0.0, 25.0},
    // (0.5 + 0.25) * 0.5
    {"response 3 averages pairs 2 and 3", 3, {3100.0, 3100.0, 775.0, 387.5}, -1, 0.0, 18.75},
    // Channel factors are not limited before averaging: (1.5 + 0.125) * 0.5.
    {"response 3 mean of unlimited factors", 3, {0.0, 0.0, 2325.0, 193.75}, -1, 0.0, 40.625},
    {"response 3 mean above 1", 3, {0.0, 0.0, 3100.0, 775.0}, -1, 0.0, 50.0},
    // ((0.75 + 1 [pair 1 sees nothing]) + 0.5) * 0.25
    {"response 0 includes a factor left at 1", 0, {775.0, 775.0, 775.0, 387.5}, 1, 0.0, 28.125},
    {"response 0 all targets 0", 0, {0.0, 0.0, 0.0, 0.0}, -1, 0.0, 50.0},
    // ((h + f1) + f0) * 0.25 rounds differently from (f0 + f1 + g2 + g3) * 0.25.
    {"response 0 sum order", 0, {341.0, 1114.0, 1020.0, 1067.0}, -1, 0.0, 28.564516129032263},
    // A negative weighted sum is used like any other: -775 / -1550.
    {"negative weighted sum", 1, {-775.0, 0.0, 0.0, 0.0}, 0, -1.0, 25.0},
};

TEST(PolReflAdjust, FactorOfEachResponseOnFlatSample) {
    const Spectrum sample = tintora_test::Flat(50.0);
    for (const AdjustCase &c : kAdjustCases) {
        SCOPED_TRACE(c.what);
        OnesWeights w(c.specialPair, c.specialValue);
        // The output starts at the sentinel, so a wavelength that the call skips shows up as a
        // mismatch, also in the rows that expect a plain copy.
        Spectrum adjusted = tintora_test::Flat(kSentinel);
        ASSERT_EQ(PolReflAdjust(sample.data(), c.response, c.targets, adjusted.data(), &w.weights),
                  1);
        for (int i = 0; i < 31; ++i) EXPECT_EQ(adjusted[i], c.expected) << "i = " << i;
    }
}

// Uses uneven weights and an uneven spectrum, unlike the table above, to show that one factor
// applies to the whole spectrum and that the weighted sum then lands on the target.
TEST(PolReflAdjust, KeepsShapeAndMeetsTarget) {
    poltest::RegionWeights w;
    const Spectrum &sample = poltest::kMagenta;
    // Response 2 reads pair 1, so the target is built from row 1. At 0.3 of the present sum the
    // factor is about 0.3, well below the limit of 1 above which the sample would be left alone.
    const double target = 0.3 * poltest::WeightedSum(w.rows[1], sample);
    const double targets[4] = {0.0, target, 0.0, 0.0};
    Spectrum adjusted;
    ASSERT_EQ(PolReflAdjust(sample.data(), 2, targets, adjusted.data(), &w.weights), 1);
    // The factor is recovered from the first wavelength and must then reproduce every other one
    // exactly. The weighted sum is a rounded total of 31 products, so it gets a relative tolerance
    // instead.
    const double factor = adjusted[0] / sample[0];
    for (int i = 0; i < 31; ++i) EXPECT_EQ(adjusted[i], factor * sample[i]);
    EXPECT_NEAR(poltest::WeightedSum(w.rows[1], adjusted), target, 1e-9 * target);
}

// The adjusted spectrum may be the sample's own array. The weighted sums must therefore be
// complete before the first value is overwritten, or later sums would see scaled reflectances.
TEST(PolReflAdjust, MayWriteOverItsInput) {
    poltest::RegionWeights w;
    const Spectrum sample = poltest::kCyan;
    // Four different factors, so a mixed-up pair changes the result. Responses 0 to 3 give
    // 0.53125, 0.875, 0.5 and 0.375; response 3, for example, is (0.625 + 0.125) * 0.5.
    const poltest::Factors f = {{0.875, 0.5, 0.625, 0.125}};
    const auto targets = poltest::TargetsFor(w, sample, f);
    for (int32_t response = 0; response <= 3; ++response) {
        SCOPED_TRACE(response);
        Spectrum separate;
        // Copied afresh for each response, because the call below scales it and a second pass
        // would scale it again.
        Spectrum inPlace = sample;
        ASSERT_EQ(
            PolReflAdjust(sample.data(), response, targets.data(), separate.data(), &w.weights), 1);
        ASSERT_EQ(
            PolReflAdjust(inPlace.data(), response, targets.data(), inPlace.data(), &w.weights), 1);
        const Spectrum expected = poltest::Scaled(sample, poltest::FactorOfResponse(response, f));
        EXPECT_EQ(separate, expected);
        EXPECT_EQ(inPlace, expected);
    }
}

// Null pointers: those a response reads make the call fail without writing;
// those it does not read may be null.
TEST(PolReflAdjust, NullPointersFailWithoutWriting) {
    OnesWeights ones;
    const Spectrum sample = tintora_test::Flat(50.0);
    const double targets[4] = {775.0, 775.0, 775.0, 775.0};
    const PolWeights none = {{nullptr, nullptr, nullptr, nullptr}};
    // Builds a weight set that holds just the listed arrays and null for the rest. The pointers
    // lead into ones, which outlives every case below.
    auto only = [&](std::initializer_list<int> pairs) {
        PolWeights w = none;
        for (int p : pairs) w.weights[p] = ones.rows[p];
        return w;
    };
    struct NullCase {
        const char *what;
        // Each flag replaces one pointer by null in the call. The null arrays inside a weight set
        // are given by weights instead.
        bool nullSample, nullTargets, nullAdjusted, nullWeights;
        PolWeights weights;
        int32_t response;
        int32_t result;
        double expected;
    };
    // The first eight rows lack something that their response reads and expect 0 with the output
    // untouched. The next three supply only the arrays their response needs and give 50 * 0.5 =
    // 25. The last two copy the sample without reading targets or weights, so both may be null.
    const NullCase cases[] = {
        {"null sample", true, false, false, false, ones.weights, 1, 0, kSentinel},
        {"null adjusted", false, false, true, false, ones.weights, 1, 0, kSentinel},
        {"null targets, response 1", false, true, false, false, ones.weights, 1, 0, kSentinel},
        {"null targets, response 0", false, true, false, false, ones.weights, 0, 0, kSentinel},
        {"null weights, response 2", false, false, false, true, ones.weights, 2, 0, kSentinel},
        {"null array 0, response 1", false, false, false, false, only({1, 2, 3}), 1, 0, kSentinel},
        {"null array 3, response 3", false, false, false, false, only({0, 1, 2}), 3, 0, kSentinel},
        {"null array 2, response 0", false, false, false, false, only({0, 1, 3}), 0, 0, kSentinel},
        {"response 1 reads array 0 only", false, false, false, false, only({0}), 1, 1, 25.0},
        {"response 2 reads array 1 only", false, false, false, false, only({1}), 2, 1, 25.0},
        {"response 3 reads arrays 2, 3 only", false, false, false, false, only({2, 3}), 3, 1, 25.0},
        {"response 5 reads nothing", false, true, false, true, none, 5, 1, 50.0},
        {"response -1 reads nothing", false, true, false, true, none, -1, 1, 50.0},
    };
    for (const NullCase &c : cases) {
        SCOPED_TRACE(c.what);
        Spectrum adjusted = tintora_test::Flat(kSentinel);
        const int32_t result = PolReflAdjust(
            c.nullSample ? nullptr : sample.data(), c.response, c.nullTargets ? nullptr : targets,
            c.nullAdjusted ? nullptr : adjusted.data(), c.nullWeights ? nullptr : &c.weights);
        EXPECT_EQ(result, c.result);
        // Where the output pointer is null the local array was not passed at all, so it holds the
        // sentinel in that row too.
        for (int i = 0; i < 31; ++i) EXPECT_EQ(adjusted[i], c.expected) << "i = " << i;
    }
}

// The response is not an argument here. It is the one that DetermineDensityResponse finds for
// status 1 without a reference, and the factor follows from it as in PolReflAdjust.
TEST(PolAdjustOwnResponse, UsesDominantStatus1Response) {
    poltest::RegionWeights w;
    const poltest::Factors f = {{0.875, 0.5, 0.625, 0.125}};
    struct Ink {
        const char *name;
        const Spectrum *spectrum;
        int32_t response;
    };
    // One spectrum for each possible response. With the factors above, cyan is scaled by 0.875,
    // magenta by 0.5, yellow by 0.375 and the achromatic paper by the mean of all four, 0.53125.
    const Ink inks[] = {{"cyan", &poltest::kCyan, 1},
                        {"magenta", &poltest::kMagenta, 2},
                        {"yellow", &poltest::kYellow, 3},
                        {"paper", &poltest::kPaper, 0}};
    for (const Ink &ink : inks) {
        SCOPED_TRACE(ink.name);
        // Checks the premise first, so that a changed dominant response is reported as such and
        // not as a wrong factor.
        ASSERT_EQ(DetermineDensityResponse(ink.spectrum->data(), 1, nullptr), ink.response);
        const auto targets = poltest::TargetsFor(w, *ink.spectrum, f);
        Spectrum adjusted;
        ASSERT_EQ(tintora::PolAdjustOwnResponse(ink.spectrum->data(), targets.data(),
                                                adjusted.data(), &w.weights),
                  1);
        EXPECT_EQ(adjusted,
                  poltest::Scaled(*ink.spectrum, poltest::FactorOfResponse(ink.response, f)));
    }
    // The cyan needs only the red pair.
    const auto targets = poltest::TargetsFor(w, poltest::kCyan, f);
    const PolWeights redOnly = w.Only(0);
    Spectrum adjusted;
    EXPECT_EQ(tintora::PolAdjustOwnResponse(poltest::kCyan.data(), targets.data(), adjusted.data(),
                                            &redOnly),
              1);
    // The green pair alone does not help a cyan, whose response 1 reads pair 0. The call fails and
    // must leave the sentinels in place.
    const PolWeights greenOnly = w.Only(1);
    adjusted.fill(kSentinel);
    EXPECT_EQ(tintora::PolAdjustOwnResponse(poltest::kCyan.data(), targets.data(), adjusted.data(),
                                            &greenOnly),
              0);
    EXPECT_EQ(adjusted, tintora_test::Flat(kSentinel));
    EXPECT_EQ(tintora::PolAdjustOwnResponse(nullptr, targets.data(), adjusted.data(), &w.weights),
              0);
}

// ---- ReflToPolIntercept ---------------------------------------------------

// The status 1 colour rows, 400..700 nm.
std::array<std::array<double, 31>, 3> Status1Rows() {
    // Value-initialised to zero, because each row below fills only its own stretch of the 31
    // wavelengths.
    std::array<std::array<double, 31>, 3> rows{};
    const double red[] = {2,    -96,  613, 10708, 29979, 27166, 17561, 8276,
                          3346, 1578, 525, 167,   93,    49,    33};
    const double green[] = {8,    151,  943,  5226, 12116, 17037, 18826, 16962, 12986,
                            8450, 4564, 1953, 594,  154,   27,    2,     2};
    const double blue[] = {3155, 5865, 11259, 15604, 18654, 17295, 14262,
                           8912, 3619, 1174,  191,   8,     1,     2};
    // With 10 nm steps from 400 nm, index 16 is 560 nm, so the 15 red values run to 700 nm. Green
    // covers 470 to 630 nm and blue 400 to 530 nm. Each loop bound must match the length of its
    // list.
    for (int i = 0; i < 15; ++i) rows[0][16 + i] = red[i];
    for (int i = 0; i < 17; ++i) rows[1][7 + i] = green[i];
    for (int i = 0; i < 14; ++i) rows[2][i] = blue[i];
    return rows;
}

// (S_k * 0.01 - 10^-d * 100000) * 0.1 for response k = 1, 2, 3.
double Difference(const Spectrum &sample, int k, double density) {
    // k must be 1, 2 or 3, as it selects row k - 1; there is no row for response 0.
    const auto rows = Status1Rows();
    double s = 0.0;
    // Adds in wavelength order, one product at a time. The tests compare with EXPECT_EQ, so
    // another order could differ in the last bit.
    for (int i = 0; i < 31; ++i) s = s + rows[k - 1][i] * sample[i];
    // For the flat 50 % sample the red row sums to 100000, so s * 0.01 is 50000. A density of
    // 1.357 takes off about 4395, which leaves about 4560 after the factor 0.1.
    return (s * 0.01 - tintora::libm::Pow(10.0, -density) * 100000.0) * 0.1;
}

// An achromatic sample has no dominant colour response, so all three differences count.
TEST(ReflToPolIntercept, AchromaticSampleGivesMeanOfThree) {
    const Spectrum grey = tintora_test::Flat(50.0);
    ASSERT_EQ(DetermineDensityResponse(grey.data(), 1, nullptr), 0);
    double intercept = kSentinel;
    ASSERT_EQ(ReflToPolIntercept(grey.data(), 1.357, 0.094, 0.087, &intercept), 1);
    // The order blue, green, red and the multiplication by 0.3333333333333333 are part of the
    // expected value: the comparison is exact, and a division by 3 or another order may round
    // differently.
    const double expected =
        ((Difference(grey, 3, 0.087) + Difference(grey, 2, 0.094)) + Difference(grey, 1, 1.357)) *
        0.3333333333333333;
    EXPECT_EQ(intercept, expected);
}

TEST(ReflToPolIntercept, ChromaticSampleGivesItsDominantResponse) {
    struct Case {
        const char *name;
        const Spectrum *sample;
        int32_t response;
    };
    const Case cases[] = {{"cyan", &poltest::kCyan, 1},
                          {"magenta", &poltest::kMagenta, 2},
                          {"yellow", &poltest::kYellow, 3}};
    // The densities are passed in the order of responses 1, 2, 3. They all differ, so picking the
    // wrong one changes the intercept.
    const double densities[3] = {1.35, 1.42, 1.05};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(DetermineDensityResponse(c.sample->data(), 1, nullptr), c.response);
        double intercept = kSentinel;
        ASSERT_EQ(ReflToPolIntercept(c.sample->data(), densities[0], densities[1], densities[2],
                                     &intercept),
                  1);
        EXPECT_EQ(intercept, Difference(*c.sample, c.response, densities[c.response - 1]));
    }
}

// A density of 0 is used as it stands and not taken as missing: 10^0 is 1, so the full 100000 is
// subtracted and the intercept falls below zero. The other two densities do not enter, since
// magenta is dominated by response 2.
TEST(ReflToPolIntercept, ZeroDensityOfDominantResponse) {
    const auto rows = Status1Rows();
    double s = 0.0;
    for (int i = 0; i < 31; ++i) s = s + rows[1][i] * poltest::kMagenta[i];
    double intercept = kSentinel;
    ASSERT_EQ(ReflToPolIntercept(poltest::kMagenta.data(), 1.0, 0.0, 1.0, &intercept), 1);
    EXPECT_EQ(intercept, (s * 0.01 - 100000.0) * 0.1);
    EXPECT_LT(intercept, 0.0);
}

// A null sample returns 0 and leaves the output alone. With a null output the return value is all
// there is to check.
TEST(ReflToPolIntercept, NullPointersWriteNothing) {
    double intercept = kSentinel;
    EXPECT_EQ(ReflToPolIntercept(nullptr, 1.0, 1.0, 1.0, &intercept), 0);
    EXPECT_EQ(intercept, kSentinel);
    EXPECT_EQ(ReflToPolIntercept(poltest::kCyan.data(), 1.0, 1.0, 1.0, nullptr), 0);
}

}  // namespace
