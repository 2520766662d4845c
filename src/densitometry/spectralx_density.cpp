// The Spectral X density: a smoothed single-wavelength density at a given or
// automatically chosen wavelength index.
#include <cstdint>

#include "frame/export.h"
#include "densitometry/spectralx_kernel.h"
#include "densitometry/spectralx_scan.h"

namespace {

constexpr int32_t kVisualIndex = 0;  // asks for the status 3 visual density instead
constexpr int32_t kFirstExplicitIndex = 2;
constexpr int32_t kLastExplicitIndex = 30;
constexpr int32_t kVisualStatus = 3;
constexpr int32_t kVisualResponse = 0;

}  // namespace

int32_t TINTORA_CALL TintoraBody_CalculateSpectralXDensity(const double *sample,
                                                           const double *reference,
                                                           int32_t wavelengthIndex, double *density,
                                                           int32_t *chosenIndex) {
    using tintora::SpectralXDensityAt;
    if (wavelengthIndex == kVisualIndex) {
        return ReflToDensity(sample, reference, kVisualStatus, kVisualResponse, density);
    }

    const bool explicitIndex =
        wavelengthIndex >= kFirstExplicitIndex && wavelengthIndex <= kLastExplicitIndex;
    int32_t index = wavelengthIndex;
    double d = 0.0;
    if (explicitIndex) {
        // The sample is read only for a density; test it before writing
        // anything, so that a failure leaves both outputs as they were.
        if (density && !sample) return 0;
        if (density) d = SpectralXDensityAt(sample, index);
    } else {
        if (!sample) return 0;
        // The densest near-maximum band nearest to where the spectrum reflects
        // most; the choice already holds the sample's density at its index.
        tintora::SpectralXScan scan;
        index = tintora::ChooseSpectralXIndex(sample, &scan);
        if (density) d = tintora::ScannedSpectralXDensity(sample, scan, index);
    }

    if (chosenIndex) *chosenIndex = index;
    if (density) {
        // The reference contributes only its own density at the chosen index.
        if (reference) d = d - SpectralXDensityAt(reference, index);
        *density = d;
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(CalculateSpectralXDensity)(const double *sample,
                                                                  const double *reference,
                                                                  int32_t wavelengthIndex,
                                                                  double *density,
                                                                  int32_t *chosenIndex) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_CalculateSpectralXDensity(sample, reference, wavelengthIndex, density,
                                                   chosenIndex);
}
