// The density set, CCR and selection exports share their intermediate
// results internally. Each must still give, bit for bit, what the
// composition of the individual exports gives: these tests rebuild every
// result the long way and compare the bytes, NaN signs included.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "densitometry/density_internal.h"
#include "densitometry/response_selection.h"
#include "support/test_support.h"
#include "tintora.h"

namespace {

using tintora_test::SameBits;
using tintora_test::Spectrum;

// Built on the first call and kept for the rest of the run. The vector is const and never resized,
// so the data pointers that PaperFor and the tests take from it stay valid.
const std::vector<Spectrum> &Samples() {
    static const std::vector<Spectrum> s = tintora_test::RandomSpectra(1200, 20261222u);
    return s;
}

// The paper for sample n: none, a near-white, or another random spectrum.
const double *PaperFor(std::size_t n) {
    static const Spectrum white = [] {
        Spectrum w;
        // Rises from 86 % at the first sample to 93.5 % at the last, so the paper is not quite
        // neutral.
        for (int i = 0; i < 31; ++i) w[i] = 86.0 + 0.25 * i;
        return w;
    }();
    switch (n % 3) {
        case 0:
            return nullptr;
        case 1:
            return white.data();
        default:
            // Sample 2 gets number 17, for example. The index differs from n by 6n + 3, which is
            // odd, so with an even number of samples none is paired with itself.
            return Samples()[(n * 7 + 3) % Samples().size()].data();
    }
}

// ReflToDensities spelled out response by response.
int32_t ComposedSet(const double *s, const double *ref, int32_t status, double *set) {
    // Entries that a status does not fill must be exactly 0.0, because the caller compares all
    // nine.
    for (int r = 0; r < 9; ++r) set[r] = 0.0;
    switch (status) {
        case 4: {
            // For status 4 the response is a wavelength in nm, and it must be chosen over the same
            // paper as the density. That one density then fills all nine entries.
            const int32_t nm = DetermineDensityResponse(s, 4, ref);
            if (!ReflToDensity(s, ref, 4, nm, &set[0])) return 0;
            for (int r = 1; r < 9; ++r) set[r] = set[0];
            return 1;
        }
        case 5:
            if (!ReflToDensity(s, ref, 5, 0, &set[0])) return 0;
            for (int r = 1; r < 9; ++r) set[r] = set[0];
            return 1;
        case 8:
        case 9:
            // Taken straight from the export, so here the set is only compared with it; the
            // subtraction of the paper is tested on its own below.
            return CalculateCCRDensities(s, ref, status, set);
        default: {
            const int32_t hifi[] = {0, 1, 2, 3, 4, 5, 6}, hexa[] = {0, 1, 2, 3, 7, 8};
            const int32_t *list = status == 6 ? hifi : (status == 7 ? hexa : hifi);
            // Statuses without a list of their own use the first four entries of hifi, responses 0
            // to 3. Status 7 leaves 4, 5 and 6 at zero.
            const int count = status == 6 ? 7 : (status == 7 ? 6 : 4);
            for (int k = 0; k < count; ++k) {
                if (!ReflToDensity(s, ref, status, list[k], &set[list[k]])) return 0;
            }
            return 1;
        }
    }
}

TEST(SharedMeasurements, DensitySetsEqualTheirSingleDensities) {
    for (int32_t status = 0; status <= 9; ++status) {
        for (std::size_t n = 0; n < Samples().size(); ++n) {
            const double *s = Samples()[n].data();
            const double *ref = PaperFor(n);
            double fast[9], slow[9];
            ASSERT_EQ(ReflToDensities(s, ref, status, fast), ComposedSet(s, ref, status, slow));
            // Comparing bits lets equal NaNs match, which == would refuse, and tells -0.0 from
            // 0.0, which == would not.
            ASSERT_TRUE(SameBits(fast, slow, 9)) << "status " << status << " sample " << n;
        }
    }
}

TEST(SharedMeasurements, CcrNetDensityIsATrueSubtraction) {
    // The paper's densities are subtracted as they stand: -log10 of a
    // negative or NaN channel keeps its sign through the subtraction.
    for (int32_t status : {8, 9}) {
        for (std::size_t n = 0; n < Samples().size(); ++n) {
            const double *s = Samples()[n].data();
            // The next sample serves as the paper, wrapping round at the end, so unusual channel
            // values turn up on both sides of the subtraction.
            const double *ref = Samples()[(n + 1) % Samples().size()].data();
            double own[9], paper[9], net[9];
            ASSERT_EQ(CalculateCCRDensities(s, nullptr, status, own), 1);
            ASSERT_EQ(CalculateCCRDensities(ref, nullptr, status, paper), 1);
            ASSERT_EQ(CalculateCCRDensities(s, ref, status, net), 1);
            for (int k = 0; k < 4; ++k) {
                // Adding the negated paper density gives the same number but can flip the sign of
                // a NaN, which the bit comparison would show.
                const double expected = own[k] - paper[k];
                ASSERT_TRUE(SameBits(&net[k], &expected, 1))
                    << "status " << status << " entry " << k;
                // Under status 9 the single-density export must agree with the same entry of the
                // set, bit for bit.
                if (status == 9) {
                    double single = -1.0;
                    ASSERT_EQ(ReflToDensity(s, ref, 9, k, &single), 1);
                    ASSERT_TRUE(SameBits(&single, &expected, 1)) << "entry " << k;
                }
            }
        }
    }
}

// DetermineDensityResponse as the composition of the exports it rests on.
int32_t ComposedResponse(const double *sample, int32_t status, const double *reference) {
    double w[31];
    if (reference) {
        tintora::PrepareSelectionSpectrum(sample, reference, w);
    } else {
        std::memcpy(w, sample, sizeof w);
    }
    // This comes before the grey test, so a grey still gets a wavelength under status 4.
    if (status == 4) {
        double best = 0.0;
        // Index 2 is 420 nm, the answer when no density exceeds 0. The strict comparison below
        // keeps the first of equal maxima and passes over NaN.
        int bestIndex = 2;
        for (int i = 2; i < 31; i += 2) {
            const double d = tintora::ReflPercentToDensity(w[i]);
            if (d > best) best = d, bestIndex = i;
        }
        return 400 + 10 * bestIndex;
    }
    // A grey ends here with 0, the visual response, before any density is compared.
    if (!IsChromatic(w, TINTORA_D65_10)) return 0;
    if (status == 5) {
        int32_t chosen = 0;
        CalculateSpectralXDensity(w, nullptr, -1, nullptr, &chosen);
        return chosen;
    }
    double set[9];
    ReflToDensities(w, nullptr, status, set);
    // Clearing the visual entry keeps it from winning the search, so an ink densest there still
    // goes to a colour response.
    set[0] = 0.0;
    double densest = 0.0;
    int32_t r = 0;
    tintora::FindMaxResponseDensity(set, &densest, &r, 1);
    double gray = 0.0, hue = 0.0;
    if (status == 6 && (r == 1 || r == 6)) {
        ReflToHueGray(w, nullptr, 6, &gray, &hue);
        // A hue error of exactly 39.5 stays with response 1, and so does NaN, since the comparison
        // is then false.
        return hue > 39.5 ? 6 : 1;
    }
    if (status == 7 && (r == 3 || r == 7 || r == 8)) {
        // Response 8 skips the hue error and is settled by the hue angle alone.
        if (r != 8) {
            ReflToHueGray(w, nullptr, 7, &gray, &hue);
            // Written as a negation so that NaN also gives 3; hue <= 30.0 would send it on to the
            // hue angle.
            if (!(hue > 30.0)) return 3;
        }
        double lch[3] = {0.0, 0.0, 0.0};
        ReflToCIELCH(w, TINTORA_D65_10, lch);
        // Both limits are exclusive: exactly 90 or 270 degrees gives 7, as does a NaN angle.
        return lch[2] > 90.0 && lch[2] < 270.0 ? 8 : 7;
    }
    return r;
}

TEST(SharedMeasurements, ResponseSelectionEqualsItsComposition) {
    for (int32_t status = 0; status <= 9; ++status) {
        for (std::size_t n = 0; n < Samples().size(); ++n) {
            const double *s = Samples()[n].data();
            const double *ref = PaperFor(n);
            ASSERT_EQ(DetermineDensityResponse(s, status, ref), ComposedResponse(s, status, ref))
                << "status " << status << " sample " << n;
        }
    }
}

TEST(SharedMeasurements, SpectralXChoiceEqualsItsComposition) {
    for (std::size_t n = 0; n < Samples().size(); ++n) {
        const double *s = Samples()[n].data();
        const double *ref = PaperFor(n);
        SpectralXPoint points[TINTORA_MAX_SPECTRALX_POINTS] = {};
        int32_t count = 0;
        // Only the sample goes into the search, not the paper, which enters later through the
        // density. DetermineDensityResponse differs: it chooses on the working spectrum over the
        // paper.
        ASSERT_EQ(FindMaxDensityPoints(s, points, &count), 1);
        // ChooseBPWavelen returns a position in points, which still has to be turned into a
        // wavelength index.
        const int32_t index = points[ChooseBPWavelen(s, points, count)].wavelengthIndex;
        double expected = 0.0;
        ASSERT_EQ(CalculateSpectralXDensity(s, ref, index, &expected, nullptr), 1);

        double density = -1.0;
        int32_t chosen = -1;
        // An index of -1 asks the export to choose for itself; the call above passed the index
        // explicitly. Both must reach the same wavelength and the same density bits.
        ASSERT_EQ(CalculateSpectralXDensity(s, ref, -1, &density, &chosen), 1);
        EXPECT_EQ(chosen, index) << "sample " << n;
        EXPECT_TRUE(SameBits(&density, &expected, 1)) << "sample " << n;
    }
}

}  // namespace
