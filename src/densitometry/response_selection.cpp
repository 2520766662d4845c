// Automatic choice of the response (or wavelength) through which an ink is
// measured.
#include "densitometry/response_selection.h"

#include <cstdint>

#include "densitometry/density_internal.h"
#include "densitometry/prepare_selection_spectrum.h"
#include "densitometry/table_density.h"
#include "difference/achromatic_limit.h"
#include "frame/export.h"
#include "densitometry/spectralx_scan.h"

namespace tintora {
namespace {

constexpr int kNumWavelengths = 31;
constexpr int32_t kNumStatuses = 10;
// All colorimetry of the selection is taken under D65 with the 10 degree observer.
constexpr int32_t kIlluminantObserver = TINTORA_D65_10;

constexpr int32_t kSingleWavelengthStatus = 4;
constexpr int32_t kSpectralXStatus = 5;
constexpr int32_t kHiFiStatus = 6;
constexpr int32_t kHexachromeStatus = 7;
constexpr int32_t kCcrStatus8 = 8;
constexpr int32_t kCcrStatus9 = 9;

constexpr int32_t kVisual = 0;
constexpr int32_t kRedRegion = 1;
constexpr int32_t kBlueRegion = 3;
constexpr int32_t kHiFiBand6 = 6;
constexpr int32_t kHexachromeBand7 = 7;
constexpr int32_t kHexachromeBand8 = 8;

// Responses 1 and up of the table statuses; the visual one is not a candidate.
constexpr int32_t kColourResponses[] = {1, 2, 3};
constexpr int32_t kHiFiResponses[] = {1, 2, 3, 4, 5, 6};
constexpr int32_t kHexachromeResponses[] = {1, 2, 3, 7, 8};

// Status 4 looks at every second sample from 420 nm: 420, 440, ..., 700.
constexpr int kFirstWavelengthCandidate = 2;
constexpr int kWavelengthCandidateStep = 2;
constexpr int32_t kFirstWavelength = 391;
constexpr int32_t kLastWavelength = 709;

constexpr double kHiFiHueErrorLimit = 39.5;
constexpr double kHexachromeHueErrorLimit = 30.0;
constexpr double kGreenSideFromDegrees = 90.0;
constexpr double kGreenSideToDegrees = 270.0;

void Take(SelectionRecord &record, int32_t slot, double density) {
    record.density[slot] = density;
    record.taken |= uint32_t{1} << slot;
}

// With a paper the working spectrum is the exaggerated copy; only the
// candidate wavelengths of it are read, so only those are prepared.
int32_t DensestWavelength(const double *sample, const double *reference, SelectionRecord &record) {
    double best = 0.0;
    int bestIndex = kFirstWavelengthCandidate;
    for (int i = kFirstWavelengthCandidate; i < kNumWavelengths; i += kWavelengthCandidateStep) {
        const double w = reference ? PrepareSelectionValue(sample[i], reference[i]) : sample[i];
        const double d = ReflPercentToDensity(w);
        Take(record, i, d);
        if (d > best) {
            best = d;
            bestIndex = i;
        }
    }
    return 400 + 10 * bestIndex;
}

// Hue error of the colour densities of a set: the status 1 measure, whose
// colour rows the HiFi and Hexachrome statuses share (rows 6/1 to 6/3 and
// 7/1 to 7/3 are those of status 1 and no setter rewrites them).
double HueErrorOfColours(const double *set) {
    const double colours[TINTORA_NUM_RESPONSES] = {0.0, set[1], set[2], set[3]};
    double grayness = 0.0;
    double hueError = 0.0;
    HueGrayOfSet(colours, &grayness, &hueError);
    return hueError;
}

// HiFi: its band 6 overlaps the red-region response; an ink densest in
// either is a cyan while its hue error stays within the limit.
int32_t HiFiResponse(const double *set, int32_t densest) {
    if (densest != kRedRegion && densest != kHiFiBand6) return densest;
    return HueErrorOfColours(set) > kHiFiHueErrorLimit ? kHiFiBand6 : kRedRegion;
}

// Hexachrome: an ink densest in the blue region or band 7 is a yellow while
// its hue error stays within the limit; otherwise, and for band 8, the
// CIELAB hue angle decides between the orange side (band 7) and the green
// side (band 8).
int32_t HexachromeResponse(const double *set, int32_t densest, double hue) {
    if (densest == kBlueRegion || densest == kHexachromeBand7) {
        if (!(HueErrorOfColours(set) > kHexachromeHueErrorLimit)) return kBlueRegion;
    } else if (densest != kHexachromeBand8) {
        return densest;
    }
    return hue > kGreenSideFromDegrees && hue < kGreenSideToDegrees ? kHexachromeBand8
                                                                    : kHexachromeBand7;
}

template <int N>
void TakeTableDensities(const double *spectrum, int32_t status, const int32_t (&responses)[N],
                        double *set, SelectionRecord &record) {
    for (int k = 0; k < N; ++k) {
        const int32_t r = responses[k];
        set[r] = TableDensity(spectrum, status, r);
        Take(record, r, set[r]);
    }
}

}  // namespace

int32_t DetermineResponseOf(const double *sample, int32_t status, const double *reference,
                            SelectionRecord *record) {
    SelectionRecord local;
    SelectionRecord &taken = record ? *record : local;
    taken.taken = 0;
    taken.ccrTaken = false;

    if (status == kSingleWavelengthStatus) return DensestWavelength(sample, reference, taken);

    // Every later step works on this spectrum and passes no reference on.
    double prepared[kNumWavelengths];
    const double *working = sample;
    if (reference) {
        PrepareSelectionSpectrum(sample, reference, prepared);
        working = prepared;
    }

    // Greys are measured through the visual response. The hue of the same
    // L*C*h serves the Hexachrome choice below.
    double lch[3] = {0.0, 0.0, 0.0};
    ReflToCIELCH(working, kIlluminantObserver, lch);
    if (!ExceedsAchromaticLimit(lch[0], lch[1])) return kVisual;

    if (status == kSpectralXStatus) {
        SpectralXScan scan;
        const int32_t chosen = ChooseSpectralXIndex(working, &scan);
        Take(taken, chosen, ScannedSpectralXDensity(working, scan, chosen));
        return chosen;
    }

    // The densest colour or band response; the visual entry stays 0.0.
    double set[TINTORA_NUM_RESPONSES] = {};
    if (status == kCcrStatus8 || status == kCcrStatus9) {
        const CcrChannels channels = CcrCorrectedChannels(working, status);
        for (int32_t k = 1; k <= 3; ++k) set[k] = CcrDensity(channels, k);
        if (status == kCcrStatus9) {
            for (int32_t k = 1; k <= 3; ++k) Take(taken, k, set[k]);
            taken.ccr = channels;
            taken.ccrTaken = true;
        }
    } else if (status == kHiFiStatus) {
        TakeTableDensities(working, status, kHiFiResponses, set, taken);
    } else if (status == kHexachromeStatus) {
        TakeTableDensities(working, status, kHexachromeResponses, set, taken);
    } else {
        TakeTableDensities(working, status, kColourResponses, set, taken);
    }
    double densest = 0.0;
    int32_t response = kVisual;
    FindMaxResponseDensity(set, &densest, &response, 1);

    if (status == kHiFiStatus) return HiFiResponse(set, response);
    if (status == kHexachromeStatus) return HexachromeResponse(set, response, lch[2]);
    return response;
}

double SelectedDensity(const double *spectrum, int32_t status, int32_t response,
                       const SelectionRecord *record) {
    if (record != nullptr) {
        int32_t slot = -1;
        if (status == kSingleWavelengthStatus) {
            if (response >= kFirstWavelength && response <= kLastWavelength) {
                slot = (response - 400) / 10;
            }
        } else if (response >= 0 && response < kNumWavelengths) {
            slot = response;
        }
        if (slot >= 0 && ((record->taken >> slot) & 1u) != 0) {
            const double d = record->density[slot];
            return status == kSingleWavelengthStatus || status == kSpectralXStatus
                       ? BoundedDensity(d)
                       : d;
        }
        if (status == kCcrStatus9 && record->ccrTaken && response >= 0 && response <= 3) {
            return CcrDensity(record->ccr, response);
        }
    }
    double d = 0.0;
    ReflToDensity(spectrum, nullptr, status, response, &d);
    return d;
}

}  // namespace tintora

int32_t TINTORA_CALL TintoraBody_DetermineDensityResponse(const double *sample, int32_t status,
                                                          const double *reference) {
    if (!sample || status < 0 || status >= tintora::kNumStatuses) return 0;
    return tintora::DetermineResponseOf(sample, status, reference, nullptr);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(DetermineDensityResponse)(const double *sample,
                                                                 int32_t status,
                                                                 const double *reference) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_DetermineDensityResponse(sample, status, reference);
}
