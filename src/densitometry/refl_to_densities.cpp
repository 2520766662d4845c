// Density set of a spectrum: its density through every response of a status.
#include "densitometry/ccr_channels.h"
#include "densitometry/density_internal.h"
#include "densitometry/response_selection.h"
#include "densitometry/table_density.h"
#include "frame/domain.h"
#include "frame/export.h"

namespace {

using tintora::kNumStatuses;
constexpr int kSetSize = 9;

using tintora::kStatusSingleWavelength;
using tintora::kStatusSpectralX;
using tintora::kStatusHiFi;
using tintora::kStatusHexachrome;
using tintora::kStatusCcr8;
using tintora::kStatusCcr9;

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
    const double d = reference == nullptr ? record.density[k] : tintora::ReflPercentToDensity(sample[k]);
    return tintora::BoundedDensity(d);
}

// Status 5 with index 0: the visual density of status 3, net of the
// reference, held to 0..5.
double SpectralXVisualDensity(const double *sample, const double *reference) {
    const double d = tintora::TableDensity(sample, 3, 0);
    return tintora::BoundedDensity(reference != nullptr ? d - tintora::TableDensity(reference, 3, 0)
                                                        : d);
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

int32_t TINTORA_CALL TintoraBody_ReflToDensities(const double *sample, const double *reference,
                                                 int32_t status, double *set) {
    if (set == nullptr || sample == nullptr) return 0;
    if (status < 0 || status >= kNumStatuses) return 0;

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

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToDensities)(const double *sample,
                                                        const double *reference, int32_t status,
                                                        double *set) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToDensities(sample, reference, status, set);
}
