// The polarised density family shares channel factors, scaled copies and the
// paper's densities internally. These tests rebuild every result from the
// individual exports and compare the bytes.
#include <gtest/gtest.h>

#include <cstdint>

#include "densitometry/density_internal.h"
#include "inks/equivalent_density.h"
#include "polarisation/polarisation_internal.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using tintora_test::SameBits;
using tintora_test::Spectrum;

// The static is built once, so the raw data pointers the tests take from these spectra stay valid.
const std::vector<Spectrum> &Samples() {
    static const std::vector<Spectrum> s = tintora_test::RandomSpectra(900, 4242u);
    return s;
}

// Filter-like weights over the red, green and blue thirds, the blue split.
struct Weights {
    double w[4][31] = {};
    PolWeights pol;
    Weights() {
        for (int i = 0; i < 31; ++i) {
            w[0][i] = i >= 20 ? 1.0 : 0.0;
            w[1][i] = i >= 10 && i < 20 ? 1.0 : 0.0;
            w[2][i] = i < 5 ? 1.0 : 0.0;
            w[3][i] = i >= 5 && i < 10 ? 0.5 : 0.0;
        }
        // The pointers refer to this object's own arrays, so a copied Weights would still point
        // into its source; use each object in place.
        for (int k = 0; k < 4; ++k) pol.weights[k] = w[k];
    }
};

const PolWeights *Pol() {
    static const Weights w;
    return &w.pol;
}

// Targets per sample: factors below 1, above 1 (ignored), zero and negative.
const double *TargetsFor(std::size_t n) {
    static const double sets[4][4] = {{300.0, 250.0, 120.0, 60.0},
                                      {5000.0, 5000.0, 5000.0, 5000.0},
                                      {0.0, 80.0, 0.0, 30.0},
                                      {-50.0, 200.0, 90.0, 45.0}};
    return sets[n % 4];
}

// PolReflToDensities response by response: each on the sample scaled by its
// own channel, net of the paper scaled by the paper's dominant response.
int32_t ComposedPolSet(const double *s, const double *st, const double *ref, const double *rt,
                       int32_t status, double *set) {
    for (int r = 0; r < 9; ++r) set[r] = 0.0;
    double refCopy[31];
    const double *adjustedRef = nullptr;
    if (ref) {
        // The paper is adjusted once, before any response, so a failure here leaves the set all
        // zero.
        if (!tintora::PolAdjustOwnResponse(ref, rt, refCopy, Pol())) return 0;
        adjustedRef = refCopy;
    }
    double copy[31];
    // Statuses 4 and 5 scale the sample once by its own response and take the whole set from that
    // single copy.
    if (status == 4 || status == 5) {
        if (!tintora::PolAdjustOwnResponse(s, st, copy, Pol())) return 0;
        return ReflToDensities(copy, adjustedRef, status, set);
    }
    // Indexed by response: response 7 is scaled by channel 3, for example, and response 8 by
    // channel 1.
    const int32_t channel[9] = {0, 1, 2, 3, 2, 1, 1, 3, 1};
    const int32_t hifi[] = {0, 1, 2, 3, 4, 5, 6}, hexa[] = {0, 1, 2, 3, 7, 8};
    // Status 6 walks all seven entries of hifi, status 7 the six of hexa, which jumps from 3 to 7,
    // and the rest only the first four of hifi. Unlisted responses keep their zero.
    const int32_t *list = status == 7 ? hexa : hifi;
    const int count = status == 6 ? 7 : (status == 7 ? 6 : 4);
    for (int k = 0; k < count; ++k) {
        const int32_t r = list[k];
        // Each pass starts again from the unscaled s, because copy still holds the previous
        // channel's scaling.
        if (!PolReflAdjust(s, channel[r], st, copy, Pol())) return 0;
        ReflToDensity(copy, adjustedRef, status, r, &set[r]);
    }
    return 1;
}

TEST(SharedPolMeasurements, PolarisedSetsEqualTheirSingleDensities) {
    for (int32_t status = 0; status <= 9; ++status) {
        for (std::size_t n = 0; n < Samples().size(); ++n) {
            const double *s = Samples()[n].data();
            const double *ref = n % 3 == 0 ? nullptr : Samples()[(n + 5) % Samples().size()].data();
            // Dividing by 4 moves the paper targets on only after the sample targets have gone
            // round once, so 16 consecutive samples meet all 16 pairings.
            const double *st = TargetsFor(n), *rt = TargetsFor(n / 4);
            double fast[9], slow[9];
            ASSERT_EQ(PolReflToDensities(s, st, ref, rt, Pol(), status, fast),
                      ComposedPolSet(s, st, ref, rt, status, slow));
            ASSERT_TRUE(SameBits(fast, slow, 9)) << "status " << status << " sample " << n;

            if (status == 5) continue;
            // The two pairs start at different values, so the comparison fails if neither call
            // writes anything.
            double gray = -1.0, hue = -1.0, expectedGray = -2.0, expectedHue = -2.0;
            // For statuses 6 and 7 the expected hue and gray come from the status 1 set; the
            // others use their own.
            const int32_t setStatus = status == 6 || status == 7 ? 1 : status;
            ASSERT_EQ(PolReflToDensities(s, st, ref, rt, Pol(), setStatus, slow), 1);
            tintora::HueGrayOfSet(slow, &expectedGray, &expectedHue);
            ASSERT_EQ(PolReflToHueGray(s, st, ref, rt, Pol(), status, &gray, &hue), 1);
            EXPECT_TRUE(SameBits(&gray, &expectedGray, 1))
                << "status " << status << " sample " << n;
            EXPECT_TRUE(SameBits(&hue, &expectedHue, 1)) << "status " << status << " sample " << n;
        }
    }
}

TEST(SharedPolMeasurements, MissingWeightsFailAsTheVisualAdjustmentDoes) {
    // Every weight array is needed by one of the four channel adjustments.
    const double *s = Samples()[0].data();
    for (int missing = 0; missing < 4; ++missing) {
        Weights w;
        w.pol.weights[missing] = nullptr;
        double set[9];
        // The 7.0 shows what a failure writes: the set must come back cleared, while gray and hue
        // must keep their old values.
        for (int r = 0; r < 9; ++r) set[r] = 7.0;
        EXPECT_EQ(PolReflToDensities(s, TargetsFor(0), nullptr, nullptr, &w.pol, 1, set), 0);
        for (double v : set) EXPECT_EQ(v, 0.0);
        double gray = 7.0, hue = 7.0;
        EXPECT_EQ(PolReflToHueGray(s, TargetsFor(0), nullptr, nullptr, &w.pol, 1, &gray, &hue), 0);
        EXPECT_EQ(gray, 7.0);
        EXPECT_EQ(hue, 7.0);
    }
}

}  // namespace
