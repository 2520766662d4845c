// The Spectral X density: a smoothed single-wavelength density at a given or
// automatically chosen wavelength index.
#include <cstdint>

#include "frame/export.h"
#include "spectralx_polarisation/spectralx_kernel.h"

namespace {

constexpr int32_t kVisualIndex = 0;  // asks for the status 3 visual density instead
constexpr int32_t kFirstExplicitIndex = 2;
constexpr int32_t kLastExplicitIndex = 30;
constexpr int32_t kVisualStatus = 3;
constexpr int32_t kVisualResponse = 0;

// The index the sample's own bands point to: the densest near-maximum band
// nearest to where the spectrum reflects most.
int32_t ChooseIndex(const double *sample) {
    // Value-initialised: every entry names index 0 until a band is written,
    // and the bands themselves always carry one of their own indices.
    SpectralXPoint points[TINTORA_MAX_SPECTRALX_POINTS] = {};
    int32_t count = 0;
    FindMaxDensityPoints(sample, points, &count);
    const int32_t chosen = ChooseBPWavelen(sample, points, count);
    // ChooseBPWavelen returns a position below count (at most 14), or 0.
    return points[chosen].wavelengthIndex;
}

}  // namespace

TINTORA_EXPORT_FN int32_t TINTORA_CALL CalculateSpectralXDensity(const double *sample,
                                                                 const double *reference,
                                                                 int32_t wavelengthIndex,
                                                                 double *density,
                                                                 int32_t *chosenIndex) {
    using tintora::SpectralXDensityAt;
    if (wavelengthIndex == kVisualIndex) {
        return ReflToDensity(sample, reference, kVisualStatus, kVisualResponse, density);
    }

    int32_t index = wavelengthIndex;
    if (index >= kFirstExplicitIndex && index <= kLastExplicitIndex) {
        // The sample is read only for a density; test it before writing
        // anything, so that a failure leaves both outputs as they were.
        if (density && !sample) return 0;
    } else {
        if (!sample) return 0;
        index = ChooseIndex(sample);
    }

    if (chosenIndex) *chosenIndex = index;
    if (density) {
        double d = SpectralXDensityAt(sample, index);
        // The reference contributes only its own density at the chosen index.
        if (reference) d = d - SpectralXDensityAt(reference, index);
        *density = d;
    }
    return 1;
}
