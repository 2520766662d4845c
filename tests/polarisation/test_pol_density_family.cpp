// The polarised density family: the six twins that share one rule, the
// density-set twin and the hue-error and grayness twin.
#include <gtest/gtest.h>

#include <vector>

#include "polarisation/pol_test_spectra.h"
#include "support/test_support.h"
#include "tintora.h"

using poltest::Factors;
using tintora_test::Spectrum;

namespace {

using tintora_test::kSentinel;

// Result of one call with every output it may write.
struct Outcome {
    // Kept beside the outputs so that a twin must agree on success or failure as well as on the
    // numbers.
    int32_t result;
    std::vector<double> outputs;
};

::testing::AssertionResult SameOutcome(const Outcome &a, const Outcome &b) {
    // Differing results are reported first, because the outputs of a failed and a successful call
    // are not worth comparing.
    if (a.result != b.result) {
        return ::testing::AssertionFailure() << "results " << a.result << " and " << b.result;
    }
    // The size of a sets the range, so b must hold at least as many outputs. Values go through
    // SameBits and not ==, under which a NaN would not even match itself.
    for (size_t i = 0; i < a.outputs.size(); ++i) {
        if (!tintora_test::SameBits(a.outputs[i], b.outputs[i])) {
            return ::testing::AssertionFailure()
                   << "output " << i << ": " << a.outputs[i] << " and " << b.outputs[i];
        }
    }
    return ::testing::AssertionSuccess();
}

// Spectra of a cyan solid, its tint, a magenta solid, a blue overprint and
// the paper, each with targets that give its own set of channel factors.
class PolarisedDensityFamilyTest : public ::testing::Test {
  protected:
    // Members are initialised in the order of declaration. The targets at the end are computed
    // from w, the spectra and the factors, so those must stay above them.
    poltest::RegionWeights w;
    const Spectrum cyan = poltest::kCyan;
    const Spectrum tint = poltest::CyanTint();
    const Spectrum magenta = poltest::kMagenta;
    const Spectrum blue = poltest::kBlueOverprint;
    const Spectrum paper = poltest::kPaper;
    // The four factors of a set differ, except for the paper's, and every one is below 1, so each
    // would be applied. Scaling by the wrong channel or with another spectrum's targets therefore
    // changes the result.
    const Factors cyanF = {{0.875, 0.5, 0.625, 0.125}};
    const Factors tintF = {{0.75, 0.625, 0.5, 0.25}};
    const Factors magentaF = {{0.5, 0.8125, 0.25, 0.75}};
    const Factors blueF = {{0.625, 0.6875, 0.375, 0.5}};
    // All four are equal, so the paper is scaled by 0.9375 whichever channel is used, and the mean
    // for response 0 is 0.9375 as well.
    const Factors paperF = {{0.9375, 0.9375, 0.9375, 0.9375}};
    const std::array<double, 4> cyanT = poltest::TargetsFor(w, cyan, cyanF);
    const std::array<double, 4> tintT = poltest::TargetsFor(w, tint, tintF);
    const std::array<double, 4> magentaT = poltest::TargetsFor(w, magenta, magentaF);
    const std::array<double, 4> blueT = poltest::TargetsFor(w, blue, blueF);
    const std::array<double, 4> paperT = poltest::TargetsFor(w, paper, paperF);

    // The spectrum scaled by hand with the factor of its own dominant
    // status 1 response.
    static Spectrum OwnAdjusted(const Spectrum &s, const Factors &f) {
        // The response is found on the unscaled spectrum, for status 1 and without a reference,
        // whatever status a test later measures with.
        return poltest::Scaled(
            s, poltest::FactorOfResponse(DetermineDensityResponse(s.data(), 1, nullptr), f));
    }
};
// Suites of the single exports over the same spectra; the family suite holds
// the tests that run every polarised form against its unpolarised twin.
using PolReflToDensityTest = PolarisedDensityFamilyTest;
using PolReflToDensitiesTest = PolarisedDensityFamilyTest;
using PolReflToDotGainTest = PolarisedDensityFamilyTest;
using PolReflToHueGrayTest = PolarisedDensityFamilyTest;

// A response that the status accepts (a wavelength for status 4, an index
// for status 5), and one beyond the status range on each side.
struct StatusResponse {
    // Runs from -1 to 10, where 0 to 9 are accepted. The two outer values check that a twin
    // rejects a status just as its base function does.
    int32_t status;
    int32_t response;
};
const StatusResponse kStatusResponses[] = {{-1, 1}, {0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 550},
                                           {5, 12}, {6, 4}, {7, 8}, {8, 2}, {9, 3}, {10, 1}};

// Targets that leave every channel factor at 1: all zero, or all far above
// any weighted sum.
const double kZeroTargets[4] = {0.0, 0.0, 0.0, 0.0};
// Every target has to be high, because a mean is limited only after averaging: one small target
// among large ones could pull the factor of response 0 or 3 below 1.
const double kHighTargets[4] = {1e9, 1e9, 1e9, 1e9};

// With all factors at 1 the scaled copies equal the inputs, so each twin must return the same
// result and the same output bits as its base function. This runs for both kinds of neutral
// targets, with and without a reference, and for every status in the table, including those that
// fail.
TEST_F(PolarisedDensityFamilyTest, NeutralTargetsGiveTheUnpolarisedResults) {
    for (const double *t : {kZeroTargets, kHighTargets}) {
        // The cast gives both list elements the same type; a bare nullptr beside a const double
        // pointer would leave the list type undeducible.
        for (const double *ref : {paper.data(), static_cast<const double *>(nullptr)}) {
            for (const StatusResponse &sr : kStatusResponses) {
                const int32_t s = sr.status;
                const int32_t r = sr.response;
                SCOPED_TRACE(testing::Message() << "targets " << t[0] << ", reference "
                                                << (ref ? "paper" : "none") << ", status " << s);
                const PolWeights *pw = &w.weights;
                // Wraps a single output for SameOutcome. The calls stand in statements of their
                // own so that a and b are read only after they have been written.
                auto one = [](int32_t result, double out) { return Outcome{result, {out}}; };
                {
                    // The return value is the only output here, so no sentinel is needed. The same
                    // targets are passed for the reference even when it is null.
                    EXPECT_EQ(PolDetermineDensityResponse(cyan.data(), t, s, ref, t, pw),
                              DetermineDensityResponse(cyan.data(), s, ref));
                    EXPECT_EQ(PolDetermineDensityResponse(magenta.data(), t, s, ref, t, pw),
                              DetermineDensityResponse(magenta.data(), s, ref));
                }
                {
                    // Both outputs start at the same sentinel. If a status is rejected and neither
                    // function writes, they still match; if only one of them writes, they do not.
                    double a = kSentinel, b = kSentinel;
                    const int32_t ra = PolReflToDensity(cyan.data(), t, ref, t, pw, s, r, &a);
                    const int32_t rb = ReflToDensity(cyan.data(), ref, s, r, &b);
                    EXPECT_TRUE(SameOutcome(one(ra, a), one(rb, b))) << "density";
                }
                {
                    double a = kSentinel, b = kSentinel;
                    const int32_t ra =
                        PolReflToDotArea(cyan.data(), t, tint.data(), t, ref, t, pw, s, r, 1.7, &a);
                    const int32_t rb = ReflToDotArea(cyan.data(), tint.data(), ref, s, r, 1.7, &b);
                    EXPECT_TRUE(SameOutcome(one(ra, a), one(rb, b))) << "dot area";
                }
                {
                    double a = kSentinel, b = kSentinel;
                    const int32_t ra = PolReflToDotGain(cyan.data(), t, tint.data(), t, ref, t, pw,
                                                        s, r, 1.0, 30, &a);
                    const int32_t rb =
                        ReflToDotGain(cyan.data(), tint.data(), ref, s, r, 1.0, 30, &b);
                    EXPECT_TRUE(SameOutcome(one(ra, a), one(rb, b))) << "dot gain";
                }
                {
                    double a = kSentinel, b = kSentinel;
                    const int32_t ra = PolReflToPrintContrast(cyan.data(), t, tint.data(), t, ref,
                                                              t, pw, s, r, &a);
                    const int32_t rb = ReflToPrintContrast(cyan.data(), tint.data(), ref, s, r, &b);
                    EXPECT_TRUE(SameOutcome(one(ra, a), one(rb, b))) << "print contrast";
                }
                {
                    double a = kSentinel, b = kSentinel;
                    // Three spectra go in, each followed by its own targets, and the reference
                    // comes last. The base call must receive them in the same order.
                    const int32_t ra = PolReflToTrap(magenta.data(), t, cyan.data(), t, blue.data(),
                                                     t, ref, t, pw, s, r, &a);
                    const int32_t rb =
                        ReflToTrap(magenta.data(), cyan.data(), blue.data(), ref, s, r, &b);
                    EXPECT_TRUE(SameOutcome(one(ra, a), one(rb, b))) << "trap";
                }
                // The set and hue-error twins measure status 8 through its
                // table rows, where the ordinary set uses CCR.
                if (s == 8) continue;
                {
                    // Nine outputs, one for each entry of a density set. b is copied from a, so
                    // entries that neither call writes compare equal.
                    Outcome a{0, std::vector<double>(9, kSentinel)};
                    Outcome b = a;
                    a.result = PolReflToDensities(cyan.data(), t, ref, t, pw, s, a.outputs.data());
                    b.result = ReflToDensities(cyan.data(), ref, s, b.outputs.data());
                    EXPECT_TRUE(SameOutcome(a, b)) << "density set";
                }
                {
                    Outcome a{0, {kSentinel, kSentinel}};
                    Outcome b = a;
                    // The first output is the grayness and the second the hue error, the reverse
                    // of the order in the function's usual description.
                    a.result = PolReflToHueGray(magenta.data(), t, ref, t, pw, s, &a.outputs[0],
                                                &a.outputs[1]);
                    b.result = ReflToHueGray(magenta.data(), ref, s, &b.outputs[0], &b.outputs[1]);
                    EXPECT_TRUE(SameOutcome(a, b)) << "hue error and grayness";
                }
            }
        }
    }
}

// Every spectrum is scaled with the factor of its own dominant status 1
// response, whatever status and response the call asks for, and handed to
// the base function in its own argument position.
TEST_F(PolarisedDensityFamilyTest, EachSpectrumScaledByItsOwnResponse) {
    // These three cover a red, a green and an achromatic spectrum, so the expected factors are
    // 0.875 from cyanF, 0.8125 from magentaF and 0.9375 from paperF. If one changed its response,
    // the scaled copies would no longer test what they are meant to.
    ASSERT_EQ(DetermineDensityResponse(cyan.data(), 1, nullptr), 1);
    ASSERT_EQ(DetermineDensityResponse(magenta.data(), 1, nullptr), 2);
    ASSERT_EQ(DetermineDensityResponse(paper.data(), 1, nullptr), 0);
    // The expected inputs of the base functions, scaled once by hand. They do not depend on the
    // status or response used in the loop.
    const Spectrum cyanA = OwnAdjusted(cyan, cyanF);
    const Spectrum tintA = OwnAdjusted(tint, tintF);
    const Spectrum magentaA = OwnAdjusted(magenta, magentaF);
    const Spectrum blueA = OwnAdjusted(blue, blueF);
    const Spectrum paperA = OwnAdjusted(paper, paperF);
    // Inputs the twins must not write.
    Spectrum cyanIn = cyan, tintIn = tint, magentaIn = magenta, blueIn = blue, paperIn = paper;
    const PolWeights *pw = &w.weights;

    // Status 1 with response 3 is the telling case: the density asked for is the blue one, yet the
    // cyan is still scaled by its red factor, 0.875. Status 6 and the single wavelength of status
    // 4 show the same for responses beyond the colour ones.
    for (const StatusResponse &sr : {StatusResponse{1, 1}, StatusResponse{1, 3},
                                     StatusResponse{6, 5}, StatusResponse{4, 620}}) {
        const int32_t s = sr.status;
        const int32_t r = sr.response;
        SCOPED_TRACE(testing::Message() << "status " << s << ", response " << r);
        // The twin gets the raw spectra with their targets, the base function the spectra scaled
        // by hand. Both the sample and the reference have to be scaled before the response is
        // determined.
        EXPECT_EQ(PolDetermineDensityResponse(cyanIn.data(), cyanT.data(), s, paperIn.data(),
                                              paperT.data(), pw),
                  DetermineDensityResponse(cyanA.data(), s, paperA.data()));
        double a = kSentinel, b = kSentinel;
        EXPECT_EQ(PolReflToDensity(magentaIn.data(), magentaT.data(), paperIn.data(), paperT.data(),
                                   pw, s, r, &a),
                  ReflToDensity(magentaA.data(), paperA.data(), s, r, &b));
        EXPECT_EQ(a, b) << "density";
        // Reset before each pair of calls. Otherwise a pair that wrote nothing would pass on the
        // equal values left by the pair before it.
        a = b = kSentinel;
        EXPECT_EQ(PolReflToDotArea(cyanIn.data(), cyanT.data(), tintIn.data(), tintT.data(),
                                   paperIn.data(), paperT.data(), pw, s, r, 1.7, &a),
                  ReflToDotArea(cyanA.data(), tintA.data(), paperA.data(), s, r, 1.7, &b));
        EXPECT_EQ(a, b) << "dot area";
        a = b = kSentinel;
        EXPECT_EQ(PolReflToDotGain(cyanIn.data(), cyanT.data(), tintIn.data(), tintT.data(),
                                   paperIn.data(), paperT.data(), pw, s, r, 1.0, 20, &a),
                  ReflToDotGain(cyanA.data(), tintA.data(), paperA.data(), s, r, 1.0, 20, &b));
        EXPECT_EQ(a, b) << "dot gain";
        a = b = kSentinel;
        EXPECT_EQ(PolReflToPrintContrast(cyanIn.data(), cyanT.data(), tintIn.data(), tintT.data(),
                                         paperIn.data(), paperT.data(), pw, s, r, &a),
                  ReflToPrintContrast(cyanA.data(), tintA.data(), paperA.data(), s, r, &b));
        EXPECT_EQ(a, b) << "print contrast";
        a = b = kSentinel;
        // Each spectrum has a different set of factors, so exchanging two spectra or their targets
        // would show up in the trap value.
        EXPECT_EQ(
            PolReflToTrap(magentaIn.data(), magentaT.data(), cyanIn.data(), cyanT.data(),
                          blueIn.data(), blueT.data(), paperIn.data(), paperT.data(), pw, s, r, &a),
            ReflToTrap(magentaA.data(), cyanA.data(), blueA.data(), paperA.data(), s, r, &b));
        EXPECT_EQ(a, b) << "trap";
    }
    // Checked after all calls, so a twin that scaled its input in place, which PolReflAdjust
    // itself permits, would be caught here.
    EXPECT_EQ(cyanIn, cyan);
    EXPECT_EQ(tintIn, tint);
    EXPECT_EQ(magentaIn, magenta);
    EXPECT_EQ(blueIn, blue);
    EXPECT_EQ(paperIn, paper);
}

// Without a reference its targets may be null too, since nothing is scaled for it. With the sample
// as its own reference, both sides are scaled by the same factor and the density must be exactly
// 0.0.
TEST_F(PolReflToDensityTest, WithoutReferenceAndAgainstItself) {
    double d = kSentinel, expected = kSentinel;
    ASSERT_EQ(PolReflToDensity(cyan.data(), cyanT.data(), nullptr, nullptr, &w.weights, 1, 1, &d),
              1);
    ASSERT_EQ(ReflToDensity(OwnAdjusted(cyan, cyanF).data(), nullptr, 1, 1, &expected), 1);
    EXPECT_EQ(d, expected);
    ASSERT_EQ(PolReflToDensity(cyan.data(), cyanT.data(), cyan.data(), cyanT.data(), &w.weights, 1,
                               1, &d),
              1);
    EXPECT_EQ(d, 0.0);
}

// The twin returns 0 before its base function runs when an adjustment
// fails, so not even the base function's failure value is written; arrays
// and targets that no adjustment reads may be null.
TEST_F(PolarisedDensityFamilyTest, AdjustmentFailureAndUnusedPointers) {
    const PolWeights redOnly = w.Only(0);  // all the cyan solid and tint need
    const PolWeights greenOnly = w.Only(1);
    // Shared by the failing calls up to the dot-area call that writes 100.0. Each of them must
    // leave it alone, so one sentinel serves them all.
    double out = kSentinel;
    // Base would write 100.0 for n = 0; the failed tint adjustment comes first.
    EXPECT_EQ(PolReflToDotArea(cyan.data(), cyanT.data(), tint.data(), nullptr, nullptr, nullptr,
                               &w.weights, 1, 1, 0.0, &out),
              0);
    EXPECT_EQ(out, kSentinel);
    EXPECT_EQ(PolReflToDotArea(cyan.data(), cyanT.data(), tint.data(), tintT.data(), nullptr,
                               nullptr, &greenOnly, 1, 1, 1.0, &out),
              0);
    EXPECT_EQ(out, kSentinel);
    // With the adjustments in order, the base function's own failure value
    // passes through.
    EXPECT_EQ(PolReflToDotArea(cyan.data(), cyanT.data(), tint.data(), tintT.data(), nullptr,
                               nullptr, &redOnly, 1, 1, 0.0, &out),
              0);
    EXPECT_EQ(out, 100.0);

    // The last call wrote 100.0, so the sentinel has to be restored before the next checks that
    // nothing is written.
    out = kSentinel;
    // The middle spectrum is null although its targets are given. The first one can be adjusted,
    // so the failure must be noticed for each spectrum and not just for the first.
    EXPECT_EQ(PolReflToTrap(magenta.data(), magentaT.data(), nullptr, cyanT.data(), blue.data(),
                            blueT.data(), nullptr, nullptr, &w.weights, 1, 2, &out),
              0);
    EXPECT_EQ(out, kSentinel);
    EXPECT_EQ(PolReflToDensity(cyan.data(), nullptr, nullptr, nullptr, &w.weights, 1, 1, &out), 0);
    EXPECT_EQ(out, kSentinel);
    // A reference that is present needs targets of its own. Null targets are accepted only
    // together with a null reference, as in the calls around this one.
    EXPECT_EQ(
        PolReflToDensity(cyan.data(), cyanT.data(), paper.data(), nullptr, &w.weights, 1, 1, &out),
        0);
    EXPECT_EQ(out, kSentinel);
    EXPECT_EQ(PolReflToDensity(cyan.data(), cyanT.data(), nullptr, nullptr, nullptr, 1, 1, &out),
              0);
    EXPECT_EQ(out, kSentinel);
    // Here 0 means failure, but 0 is also the response of an achromatic spectrum such as the
    // paper, so a caller cannot tell the two apart from the return value.
    EXPECT_EQ(PolDetermineDensityResponse(nullptr, cyanT.data(), 1, nullptr, nullptr, &w.weights),
              0);

    // Status 3 is measured, but the scaling still follows the status 1 response. The cyan
    // therefore needs no more than the red pair, and the result must equal the base density of the
    // hand-scaled spectrum.
    double expected = kSentinel;
    ASSERT_EQ(ReflToDensity(OwnAdjusted(cyan, cyanF).data(), nullptr, 3, 1, &expected), 1);
    EXPECT_EQ(PolReflToDensity(cyan.data(), cyanT.data(), nullptr, nullptr, &redOnly, 3, 1, &out),
              1);
    EXPECT_EQ(out, expected);
    // Solid and tint are both scaled through pair 0, so the red pair is enough for a call with two
    // spectra. Only the sign of the gain is checked; its value is compared with the base function
    // in the tests above.
    double gain = kSentinel;
    EXPECT_EQ(PolReflToDotGain(cyan.data(), cyanT.data(), tint.data(), tintT.data(), nullptr,
                               nullptr, &redOnly, 1, 1, 1.0, 10, &gain),
              1);
    EXPECT_GT(gain, 0.0);
}

// A tint that prints below its nominal area has a gain of 0.0 and not a negative one, and the call
// still succeeds.
TEST_F(PolReflToDotGainTest, BelowNominalIsZero) {
    double area = kSentinel, gain = kSentinel;
    ASSERT_EQ(PolReflToDotArea(cyan.data(), cyanT.data(), tint.data(), tintT.data(), paper.data(),
                               paperT.data(), &w.weights, 1, 1, 1.0, &area),
              1);
    // Shows that the area really lies under the nominal 90 used next, so the 0.0 below comes from
    // the limit and not from an area that happens to equal 90.
    ASSERT_LT(area, 90.0);
    EXPECT_EQ(PolReflToDotGain(cyan.data(), cyanT.data(), tint.data(), tintT.data(), paper.data(),
                               paperT.data(), &w.weights, 1, 1, 1.0, 90, &gain),
              1);
    EXPECT_EQ(gain, 0.0);
}

// ---- PolReflToDensities ---------------------------------------------------

struct ResponseChannel {
    // Serves both as the response passed to ReflToDensity and as the index of its entry in the
    // set.
    int32_t response;
    // Selects the factor as a response of PolReflAdjust does: 0 is the mean of all four pairs, 1
    // is pair 0, 2 is pair 1 and 3 is the mean of pairs 2 and 3.
    int32_t channel;
};
struct SetCase {
    int32_t status;
    std::vector<ResponseChannel> entries;  // every other entry stays 0.0
};

// Each response is measured on a copy scaled by its own channel's factor:
// the bands of status 6 by channels 2, 1, 1, those of status 7 by 3 and 1.
TEST_F(PolReflToDensitiesTest, ScalesEachResponseByItsOwnChannel) {
    // The paper is achromatic and all its factors are equal, so a single copy scaled by 0.9375 can
    // serve as the reference for every entry.
    ASSERT_EQ(DetermineDensityResponse(paper.data(), 1, nullptr), 0);
    const Spectrum paperA = poltest::Scaled(paper, 0.9375);
    // The visual and the three colour responses each use the channel of the same number. For the
    // cyan the factors are 0.53125, 0.875, 0.5 and 0.375, so the set is not measured on one common
    // scaled spectrum as in the single-density twin.
    const std::vector<ResponseChannel> colour = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    // Appends to a copy, so colour itself stays at four entries for the other rows.
    auto with = [&](std::vector<ResponseChannel> extra) {
        std::vector<ResponseChannel> all = colour;
        all.insert(all.end(), extra.begin(), extra.end());
        return all;
    };
    const SetCase cases[] = {
        {0, colour},
        {1, colour},
        {2, colour},
        {3, colour},
        {6, with({{4, 2}, {5, 1}, {6, 1}})},
        {7, with({{7, 3}, {8, 1}})},
        {8, colour},  // table rows of status 8, not CCR
        {9, colour},
    };
    for (const SetCase &c : cases) {
        SCOPED_TRACE(testing::Message() << "status " << c.status);
        // Filled with sentinels so that entries without a response must really be set to 0.0 by
        // the call, not merely left as they were.
        DensitySet set;
        std::fill(std::begin(set), std::end(set), kSentinel);
        ASSERT_EQ(PolReflToDensities(cyan.data(), cyanT.data(), paper.data(), paperT.data(),
                                     &w.weights, c.status, set),
                  1);
        // Entries that the case does not list keep this 0.0. Status 1, for example, must return
        // zeros in entries 4 to 8.
        DensitySet expected = {0, 0, 0, 0, 0, 0, 0, 0, 0};
        for (const ResponseChannel &e : c.entries) {
            // Scales a new copy of the raw cyan for each entry. For status 6, entry 4 uses factor
            // 0.5 and entries 5 and 6 use 0.875; reusing one copy would multiply the factors
            // together.
            const Spectrum copy =
                poltest::Scaled(cyan, poltest::FactorOfResponse(e.channel, cyanF));
            ReflToDensity(copy.data(), paperA.data(), c.status, e.response, &expected[e.response]);
        }
        for (int r = 0; r < 9; ++r) EXPECT_EQ(set[r], expected[r]) << "entry " << r;
    }
}

// Statuses 4 and 5 measure at one wavelength and have no channels, so the whole set comes from the
// cyan scaled once by its dominant factor, 0.875. It must equal the base set of the scaled
// spectra.
TEST_F(PolReflToDensitiesTest, SingleWavelengthStatuses) {
    const Spectrum cyanA = OwnAdjusted(cyan, cyanF);
    const Spectrum paperA = OwnAdjusted(paper, paperF);
    for (int32_t status : {4, 5}) {
        SCOPED_TRACE(status);
        DensitySet set, expected;
        ASSERT_EQ(PolReflToDensities(cyan.data(), cyanT.data(), paper.data(), paperT.data(),
                                     &w.weights, status, set),
                  1);
        ASSERT_EQ(ReflToDensities(cyanA.data(), paperA.data(), status, expected), 1);
        for (int r = 0; r < 9; ++r) {
            EXPECT_EQ(set[r], expected[r]) << "entry " << r;
            // The one density is repeated in all nine entries, so a caller may read it at any
            // index.
            EXPECT_EQ(set[r], set[0]) << "entry " << r;
        }
    }
}

// A null set, a null sample or a status outside 0 to 9 is rejected before the set is touched. Once
// these checks have passed the set is zeroed, so an adjustment that fails later leaves zeros and
// no partly filled set.
TEST_F(PolReflToDensitiesTest, FailuresClearTheSetOnlyAfterTheArgumentChecks) {
    // Works on a copy of the weights so that the other rows keep all four pairs. The lambda is
    // called on the spot, which lets the result be const.
    const PolWeights noBluePair = [&] {
        PolWeights p = w.weights;
        p.weights[3] = nullptr;
        return p;
    }();
    struct Case {
        const char *what;
        const double *sample;
        const double *targets;
        const double *reference;
        const double *referenceTargets;
        const PolWeights *weights;
        int32_t status;
        bool nullSet;
        // False means that the sentinels must survive, because the call failed in the argument
        // checks.
        bool cleared;  // set cleared to 0.0 before failing
    };
    // In the row without the last pair, pairs 0 to 2 are present, yet the visual density averages
    // all four factors, so the whole call fails. The reference row fails likewise, although the
    // sample itself could be adjusted.
    const Case cases[] = {
        {"null set", cyan.data(), cyanT.data(), nullptr, nullptr, &w.weights, 1, true, false},
        {"null sample", nullptr, cyanT.data(), nullptr, nullptr, &w.weights, 1, false, false},
        {"status -1", cyan.data(), cyanT.data(), nullptr, nullptr, &w.weights, -1, false, false},
        {"status 10", cyan.data(), cyanT.data(), nullptr, nullptr, &w.weights, 10, false, false},
        {"null reference targets", cyan.data(), cyanT.data(), paper.data(), nullptr, &w.weights, 1,
         false, true},
        {"null sample targets", cyan.data(), nullptr, nullptr, nullptr, &w.weights, 1, false, true},
        {"visual needs all four pairs", cyan.data(), cyanT.data(), nullptr, nullptr, &noBluePair, 1,
         false, true},
        {"single wavelength, null targets", cyan.data(), nullptr, nullptr, nullptr, &w.weights, 4,
         false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DensitySet set;
        std::fill(std::begin(set), std::end(set), kSentinel);
        EXPECT_EQ(PolReflToDensities(c.sample, c.targets, c.reference, c.referenceTargets,
                                     c.weights, c.status, c.nullSet ? nullptr : set),
                  0);
        // In the null-set row the local array was not passed, so it keeps its sentinels, which
        // agrees with cleared being false.
        for (int r = 0; r < 9; ++r) EXPECT_EQ(set[r], c.cleared ? 0.0 : kSentinel);
    }
    // Status 4 scales by the cyan's own (red) response only: the other
    // pairs may be null.
    const PolWeights redOnly = w.Only(0);
    // Statuses with colour responses would fail with these weights, since their visual entry needs
    // every pair. Only the return value matters here, so the set is not filled beforehand.
    DensitySet set;
    EXPECT_EQ(PolReflToDensities(cyan.data(), cyanT.data(), nullptr, nullptr, &redOnly, 4, set), 1);
}

// ---- PolReflToHueGray -----------------------------------------------------

TEST_F(PolReflToHueGrayTest, IsTheHueGrayOfThePolarisedSet) {
    // The expected values are built in two steps, the polarised set of status 1 first and then
    // DensityToHueGray on its entries 1, 2 and 3. The densities therefore come from three
    // differently scaled copies of the magenta.
    DensitySet set;
    ASSERT_EQ(PolReflToDensities(magenta.data(), magentaT.data(), paper.data(), paperT.data(),
                                 &w.weights, 1, set),
              1);
    double expectedGray = kSentinel, expectedHue = kSentinel;
    ASSERT_EQ(DensityToHueGray(set[1], set[2], set[3], &expectedGray, &expectedHue), 1);
    // Statuses 6 and 7 must give the values of status 1: their extra bands in entries 4 to 8 do
    // not enter the hue error or the grayness.
    for (int32_t status : {1, 6, 7}) {
        SCOPED_TRACE(status);
        double gray = kSentinel, hue = kSentinel;
        ASSERT_EQ(PolReflToHueGray(magenta.data(), magentaT.data(), paper.data(), paperT.data(),
                                   &w.weights, status, &gray, &hue),
                  1);
        EXPECT_EQ(gray, expectedGray);
        EXPECT_EQ(hue, expectedHue);
    }
}

// Unlike a failed PolReflToDensities, a failure here leaves both outputs untouched, even when it
// comes from the adjustment and not from the arguments.
TEST_F(PolReflToHueGrayTest, FailuresWriteNothing) {
    struct Case {
        const char *what;
        const double *targets;
        int32_t status;
        bool nullGray, nullHue;
    };
    // Status 5 is valid for a density set but is refused here. In the rows with one null output,
    // the other output is valid and must still not be written.
    const Case cases[] = {
        {"status 5", magentaT.data(), 5, false, false},
        {"status -1", magentaT.data(), -1, false, false},
        {"status 10", magentaT.data(), 10, false, false},
        {"null grayness", magentaT.data(), 1, true, false},
        {"null hue error", magentaT.data(), 1, false, true},
        {"failed adjustment", nullptr, 1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        double gray = kSentinel, hue = kSentinel;
        // No reference is passed, so its targets are null as well and cannot be the cause of a
        // failure.
        EXPECT_EQ(
            PolReflToHueGray(magenta.data(), c.targets, nullptr, nullptr, &w.weights, c.status,
                             c.nullGray ? nullptr : &gray, c.nullHue ? nullptr : &hue),
            0);
        EXPECT_EQ(gray, kSentinel);
        EXPECT_EQ(hue, kSentinel);
    }
    // The null sample stands apart from the table, whose rows all use the magenta.
    double gray = kSentinel, hue = kSentinel;
    EXPECT_EQ(
        PolReflToHueGray(nullptr, magentaT.data(), nullptr, nullptr, &w.weights, 1, &gray, &hue),
        0);
    EXPECT_EQ(gray, kSentinel);
}

}  // namespace
