// Automatic choice of the response (or wavelength) through which an ink is
// measured.
#include "densitometry/response_selection.h"

#include <cstdint>

#include "densitometry/density_internal.h"
#include "densitometry/spectralx.h"
#include "densitometry/table_density.h"
#include "difference/is_chromatic.h"
#include "frame/domain.h"
#include "frame/export.h"
#include "frame/libm.h"

namespace tintora {
namespace {

// All colorimetry of the selection is taken under D65 with the 10 degree observer.
constexpr int32_t kIlluminantObserver = TINTORA_D65_10;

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
    return kFirstWavelengthNm + kWavelengthStepNm * bestIndex;
}

// Hue error of the colour densities of a set: the status 1 measure, whose
// colour rows the HiFi and Hexachrome statuses share (rows 6/1 to 6/3 and
// 7/1 to 7/3 are those of status 1 and no setter rewrites them).
double HueErrorOfColours(const double *set) {
    const double colours[kNumResponses] = {0.0, set[1], set[2], set[3]};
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

    if (status == kStatusSingleWavelength) return DensestWavelength(sample, reference, taken);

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

    if (status == kStatusSpectralX) {
        SpectralXScan scan;
        const int32_t chosen = ChooseSpectralXIndex(working, &scan);
        Take(taken, chosen, ScannedSpectralXDensity(working, scan, chosen));
        return chosen;
    }

    // The densest colour or band response; the visual entry stays 0.0.
    double set[kNumResponses] = {};
    if (status == kStatusCcr8 || status == kStatusCcr9) {
        const CcrChannels channels = CcrCorrectedChannels(working, status);
        for (int32_t k = 1; k <= 3; ++k) set[k] = CcrDensity(channels, k);
        if (status == kStatusCcr9) {
            for (int32_t k = 1; k <= 3; ++k) Take(taken, k, set[k]);
            taken.ccr = channels;
            taken.ccrTaken = true;
        }
    } else if (status == kStatusHiFi) {
        TakeTableDensities(working, status, kHiFiResponses, set, taken);
    } else if (status == kStatusHexachrome) {
        TakeTableDensities(working, status, kHexachromeResponses, set, taken);
    } else {
        TakeTableDensities(working, status, kColourResponses, set, taken);
    }
    double densest = 0.0;
    int32_t response = kVisual;
    FindMaxResponseDensity(set, &densest, &response, 1);

    if (status == kStatusHiFi) return HiFiResponse(set, response);
    if (status == kStatusHexachrome) return HexachromeResponse(set, response, lch[2]);
    return response;
}

double SelectedDensity(const double *spectrum, int32_t status, int32_t response,
                       const SelectionRecord *record) {
    if (record != nullptr) {
        int32_t slot = -1;
        // The slot of the response as ReflToDensity reads it.
        if (status == kStatusSingleWavelength) {
            slot = SingleWavelengthIndex(response);
        } else if (IsWavelengthIndex(response)) {
            slot = response;
        }
        if (slot >= 0 && ((record->taken >> slot) & 1u) != 0) {
            const double d = record->density[slot];
            return IsWavelengthStatus(status) ? BoundedDensity(d) : d;
        }
        if (status == kStatusCcr9 && record->ccrTaken && IsFilterResponse(response)) {
            return CcrDensity(record->ccr, response);
        }
    }
    double d = 0.0;
    ReflToDensity(spectrum, nullptr, status, response, &d);
    return d;
}

}  // namespace tintora

int32_t TINTORA_CALL tintora::DetermineDensityResponse(const double *sample, int32_t status,
                                                       const double *reference) {
    if (!sample || !tintora::IsStatus(status)) return 0;
    return tintora::DetermineResponseOf(sample, status, reference, nullptr);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL DetermineDensityResponse(const double *sample,
                                                                int32_t status,
                                                                const double *reference) {
    tintora::FpFirewall firewall;
    return tintora::DetermineDensityResponse(sample, status, reference);
}

// Exaggerated absorption over the paper, for the automatic response selection.
namespace tintora {
namespace {

constexpr double kZeroReflectanceDensity = 100.0;
constexpr double kNetDensityStep = 0.5;
constexpr double kSolidFactor = 1.0;
constexpr double kTintFactor = 2.0;

double DensityOrSentinel(double reflectance) {
    if (reflectance != 0.0) return libm::Log10(100.0 / reflectance);
    return kZeroReflectanceDensity;
}

}  // namespace

double PrepareSelectionValue(double sample, double reference) {
    const double paperDensity = DensityOrSentinel(reference);
    const double sampleDensity = DensityOrSentinel(sample);
    const double net = sampleDensity - paperDensity;
    // NaN takes the tint factor too.
    const double factor = net > kNetDensityStep ? kSolidFactor : kTintFactor;
    return 100.0 / libm::Pow(10.0, net * factor + sampleDensity);
}

void PrepareSelectionSpectrum(const double *sample, const double *reference, double *prepared) {
    for (int i = 0; i < kNumWavelengths; ++i) {
        prepared[i] = PrepareSelectionValue(sample[i], reference[i]);
    }
}

}  // namespace tintora
