// Automatic choice of the response (or wavelength) through which an ink is
// measured.
#include <cstdint>
#include <cstring>

#include "densitometry/density_internal.h"
#include "densitometry/prepare_selection_spectrum.h"
#include "frame/export.h"

namespace {

constexpr int kNumWavelengths = 31;
constexpr int32_t kNumStatuses = 10;
// All colorimetry of the selection is taken under D65 with the 10 degree observer.
constexpr int32_t kIlluminantObserver = TINTORA_D65_10;

constexpr int32_t kSingleWavelengthStatus = 4;
constexpr int32_t kSpectralXStatus = 5;
constexpr int32_t kHiFiStatus = 6;
constexpr int32_t kHexachromeStatus = 7;

constexpr int32_t kVisual = 0;
constexpr int32_t kRedRegion = 1;
constexpr int32_t kBlueRegion = 3;
constexpr int32_t kHiFiBand6 = 6;
constexpr int32_t kHexachromeBand7 = 7;
constexpr int32_t kHexachromeBand8 = 8;

// Any index outside 0 and 2..30 asks the Spectral X density to choose one.
constexpr int32_t kChooseSpectralXIndex = -1;

// Status 4 looks at every second sample from 420 nm: 420, 440, ..., 700.
constexpr int kFirstWavelengthCandidate = 2;
constexpr int kWavelengthCandidateStep = 2;

constexpr double kHiFiHueErrorLimit = 39.5;
constexpr double kHexachromeHueErrorLimit = 30.0;
constexpr double kGreenSideFromDegrees = 90.0;
constexpr double kGreenSideToDegrees = 270.0;

int32_t DensestWavelength(const double *spectrum) {
    double best = 0.0;
    int bestIndex = kFirstWavelengthCandidate;
    for (int i = kFirstWavelengthCandidate; i < kNumWavelengths; i += kWavelengthCandidateStep) {
        const double d = tintora::ReflPercentToDensity(spectrum[i]);
        if (d > best) {
            best = d;
            bestIndex = i;
        }
    }
    return 400 + 10 * bestIndex;
}

double HueErrorOf(const double *spectrum, int32_t status) {
    double grayness = 0.0;
    double hueError = 0.0;
    ReflToHueGray(spectrum, nullptr, status, &grayness, &hueError);
    return hueError;
}

// HiFi: its band 6 overlaps the red-region response; an ink densest in
// either is a cyan while its hue error stays within the limit.
int32_t HiFiResponse(const double *spectrum, int32_t densest) {
    if (densest != kRedRegion && densest != kHiFiBand6) return densest;
    return HueErrorOf(spectrum, kHiFiStatus) > kHiFiHueErrorLimit ? kHiFiBand6 : kRedRegion;
}

// Hexachrome: an ink densest in the blue region or band 7 is a yellow while
// its hue error stays within the limit; otherwise, and for band 8, the
// CIELAB hue angle decides between the orange side (band 7) and the green
// side (band 8).
int32_t HexachromeResponse(const double *spectrum, int32_t densest) {
    if (densest == kBlueRegion || densest == kHexachromeBand7) {
        if (!(HueErrorOf(spectrum, kHexachromeStatus) > kHexachromeHueErrorLimit)) {
            return kBlueRegion;
        }
    } else if (densest != kHexachromeBand8) {
        return densest;
    }
    double lch[3] = {0.0, 0.0, 0.0};
    ReflToCIELCH(spectrum, kIlluminantObserver, lch);
    const double hue = lch[2];
    return hue > kGreenSideFromDegrees && hue < kGreenSideToDegrees ? kHexachromeBand8
                                                                    : kHexachromeBand7;
}

}  // namespace

TINTORA_EXPORT_FN int32_t TINTORA_CALL DetermineDensityResponse(const double *sample,
                                                                int32_t status,
                                                                const double *reference) {
    if (!sample || status < 0 || status >= kNumStatuses) return 0;

    // Every later step works on this copy and passes no reference on.
    double working[kNumWavelengths];
    if (reference) {
        tintora::PrepareSelectionSpectrum(sample, reference, working);
    } else {
        std::memcpy(working, sample, sizeof working);
    }

    if (status == kSingleWavelengthStatus) return DensestWavelength(working);
    // Greys are measured through the visual response.
    if (!IsChromatic(working, kIlluminantObserver)) return kVisual;
    if (status == kSpectralXStatus) {
        int32_t chosen = 0;
        CalculateSpectralXDensity(working, nullptr, kChooseSpectralXIndex, nullptr, &chosen);
        return chosen;
    }

    double set[TINTORA_NUM_RESPONSES] = {};
    ReflToDensities(working, nullptr, status, set);
    set[kVisual] = 0.0;
    double densest = 0.0;
    int32_t response = kVisual;
    tintora::FindMaxResponseDensity(set, &densest, &response, 1);

    if (status == kHiFiStatus) return HiFiResponse(working, response);
    if (status == kHexachromeStatus) return HexachromeResponse(working, response);
    return response;
}
