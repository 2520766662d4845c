// Density sets of a spectrum (its density through every response of a
// status) and the Preucil hue error and grayness of a set.
#include <cmath>
#include <cstdint>

#include "densitometry/ccr_channels.h"
#include "densitometry/density_internal.h"
#include "densitometry/response_selection.h"
#include "densitometry/table_density.h"
#include "frame/domain.h"
#include "frame/export.h"

// Density set of a spectrum: its density through every response of a status.
namespace {

using tintora::kNumStatuses;
constexpr int kSetSize = tintora::kNumResponses;

using tintora::kStatusCcr8;
using tintora::kStatusCcr9;
using tintora::kStatusHexachrome;
using tintora::kStatusHiFi;
using tintora::kStatusSingleWavelength;
using tintora::kStatusSpectralX;

constexpr int32_t kFourResponses[] = {0, 1, 2, 3};
constexpr int32_t kHiFiResponses[] = {0, 1, 2, 3, 4, 5, 6};
constexpr int32_t kHexachromeResponses[] = {0, 1, 2, 3, 7, 8};

// The table statuses: every listed response from its row, net of the
// reference. With a valid status and a non-null sample no density fails.
template <int N>
int32_t FillResponses(const double *sample, const double *reference, int32_t status,
                      const int32_t (&responses)[N], double *set) {
    for (int i = 0; i < N; ++i) {
        const int32_t r = responses[i];
        const double d = tintora::TableDensity(sample, status, r);
        set[r] = reference != nullptr ? d - tintora::TableDensity(reference, status, r) : d;
    }
    return 1;
}

// The wavelength statuses have one density, reported through every response.
int32_t FillSingleDensity(double density, double *set) {
    for (int r = 0; r < kSetSize; ++r) set[r] = density;
    return 1;
}

// Status 4: the wavelength at which the ink (over the paper) is densest, and
// the sample's density there. Without a paper the selection has measured the
// sample itself at that wavelength already.
double DensestWavelengthDensity(const double *sample, const double *reference) {
    tintora::SelectionRecord record;
    const int32_t nm =
        tintora::DetermineResponseOf(sample, kStatusSingleWavelength, reference, &record);
    const int32_t k = tintora::SingleWavelengthIndex(nm);
    const double d =
        reference == nullptr ? record.density[k] : tintora::ReflPercentToDensity(sample[k]);
    return tintora::BoundedDensity(d);
}

// Status 5 with index 0: the visual density of status 3, net of the
// reference, held to 0..5.
double SpectralXVisualDensity(const double *sample, const double *reference) {
    using tintora::kResponseVisual;
    using tintora::kStatusT;
    const double d = tintora::TableDensity(sample, kStatusT, kResponseVisual);
    return tintora::BoundedDensity(
        reference != nullptr ? d - tintora::TableDensity(reference, kStatusT, kResponseVisual) : d);
}

// The CCR densities are corrected as a set, not response by response.
int32_t FillCcr(const double *sample, const double *reference, int32_t status, double *set) {
    const tintora::CcrChannels channels = tintora::CcrCorrectedChannels(sample, status);
    tintora::CcrChannels paper;
    if (reference != nullptr) paper = tintora::CcrCorrectedChannels(reference, status);
    for (int r = 0; r < 4; ++r) {
        set[r] = tintora::CcrNetDensity(channels, reference != nullptr ? &paper : nullptr, r);
    }
    return 1;
}

}  // namespace

int32_t TINTORA_CALL tintora::ReflToDensities(const double *sample, const double *reference,
                                              int32_t status, double *set) {
    if (set == nullptr || sample == nullptr) return 0;
    if (!tintora::IsStatus(status)) return 0;

    // Responses a status lacks read 0.0.
    for (int r = 0; r < kSetSize; ++r) set[r] = 0.0;

    switch (status) {
        case kStatusSingleWavelength:
            return FillSingleDensity(DensestWavelengthDensity(sample, reference), set);
        case kStatusSpectralX:
            return FillSingleDensity(SpectralXVisualDensity(sample, reference), set);
        case kStatusHiFi:
            return FillResponses(sample, reference, status, kHiFiResponses, set);
        case kStatusHexachrome:
            return FillResponses(sample, reference, status, kHexachromeResponses, set);
        case kStatusCcr8:
        case kStatusCcr9:
            return FillCcr(sample, reference, status, set);
        default:
            return FillResponses(sample, reference, status, kFourResponses, set);
    }
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToDensities(const double *sample,
                                                       const double *reference, int32_t status,
                                                       double *set) {
    tintora::FpFirewall firewall;
    return tintora::ReflToDensities(sample, reference, status, set);
}

// Preucil hue error and grayness of a spectrum.
namespace {
using tintora::kNumStatuses;
using tintora::kStatusE;
using tintora::kStatusHexachrome;
using tintora::kStatusHiFi;
using tintora::kStatusSpectralX;
}  // namespace

int32_t TINTORA_CALL tintora::ReflToHueGray(const double *sample, const double *reference,
                                            int32_t status, double *grayness, double *hueError) {
    if (sample == nullptr || grayness == nullptr || hueError == nullptr) return 0;
    if (!tintora::IsStatus(status) || status == kStatusSpectralX) return 0;

    // The HiFi and Hexachrome colour responses are those of status 1; their
    // bands would only disturb the three-density measures.
    if (status == kStatusHiFi || status == kStatusHexachrome) status = kStatusE;

    double set[9] = {};
    ReflToDensities(sample, reference, status, set);

    double g = 0.0;
    double h = 0.0;
    tintora::HueGrayOfSet(set, &g, &h);
    *grayness = g;
    *hueError = h;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToHueGray(const double *sample, const double *reference,
                                                     int32_t status, double *grayness,
                                                     double *hueError) {
    tintora::FpFirewall firewall;
    return tintora::ReflToHueGray(sample, reference, status, grayness, hueError);
}

// Preucil hue error and grayness of three measured colour densities.
int32_t TINTORA_CALL tintora::DensityToHueGray(double density1, double density2, double density3,
                                               double *grayness, double *hueError) {
    if (grayness == nullptr || hueError == nullptr) return 0;
    // Responses 1, 2, 3 of a set whose other entries are absent.
    const double set[9] = {0.0, density1, density2, density3, 0.0, 0.0, 0.0, 0.0, 0.0};
    double g = 0.0;
    double h = 0.0;
    tintora::HueGrayOfSet(set, &g, &h);
    *grayness = g;
    *hueError = h;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL DensityToHueGray(double density1, double density2,
                                                        double density3, double *grayness,
                                                        double *hueError) {
    tintora::FpFirewall firewall;
    return tintora::DensityToHueGray(density1, density2, density3, grayness, hueError);
}

// Preucil's ink-quality measures from the colour densities of a set: with H,
// M and L the largest, middle and smallest, grayness = 100 L / H and
// hue error = 100 (M - L) / (H - L).
namespace tintora {

namespace {
constexpr int32_t kColourResponsesOnly = 0;
constexpr double kDegenerate = 100.0;
}  // namespace

void HueGrayOfSet(const double *set, double *grayness, double *hueError) {
    double high = 0.0;
    double low = 0.0;
    int32_t unusedIndex = 0;
    FindMaxResponseDensity(set, &high, &unusedIndex, kColourResponsesOnly);
    FindMinResponseDensity(set, &low, &unusedIndex, kColourResponsesOnly);
    // The middle density is what remains of the three colour densities once
    // the extremes are taken away.
    const double middle = (set[3] + set[2]) + set[1] - high - low;

    // A set without positive density, or whose extremes coincide (or compare
    // unordered), has no defined ratio: both measures report 100.
    const bool noHigh = high == 0.0 || std::isnan(high);
    const bool flat = !(high < low || high > low);
    *grayness = noHigh ? kDegenerate : (low / high) * 100.0;
    *hueError = flat ? kDegenerate : ((middle - low) / (high - low)) * 100.0;
}

}  // namespace tintora

// Largest and smallest densities of a set, the H and L of Preucil's measures
// and the densest response of the automatic selection.
namespace tintora {

namespace {
constexpr int32_t kFirstColourResponse = 1;
constexpr int32_t kLastResponse = kNumResponses - 1;
// The minimum starts above any density a set can hold.
constexpr double kNoMinimum = 100.0;
}  // namespace

void FindMaxResponseDensity(const double *set, double *maxDensity, int32_t *index,
                            int32_t includeVisual) {
    // Only positive densities are taken; the strict comparisons let the first
    // of equal maxima win and never take a NaN.
    *maxDensity = 0.0;
    if (includeVisual != 0 && set[0] > 0.0) {
        *maxDensity = set[0];
        *index = 0;
    }
    for (int32_t r = kFirstColourResponse; r <= kLastResponse; ++r) {
        if (set[r] > *maxDensity) {
            *maxDensity = set[r];
            *index = r;
        }
    }
}

void FindMinResponseDensity(const double *set, double *minDensity, int32_t *index,
                            int32_t includeVisual) {
    // An entry of exactly 0.0 stands for a response the status lacks and is
    // skipped; negative densities (samples lighter than the paper) count.
    *minDensity = kNoMinimum;
    if (includeVisual != 0 && set[0] != 0.0 && set[0] < kNoMinimum) {
        *minDensity = set[0];
        *index = 0;
    }
    for (int32_t r = kFirstColourResponse; r <= kLastResponse; ++r) {
        if (set[r] != 0.0 && set[r] < *minDensity) {
            *minDensity = set[r];
            *index = r;
        }
    }
}

}  // namespace tintora
