// Density set of a spectrum: its density through every response of a status.
#include "frame/export.h"

namespace {

constexpr int32_t kStatuses = 10;
constexpr int kSetSize = 9;

constexpr int32_t kSingleWavelengthStatus = 4;
constexpr int32_t kSpectralXStatus = 5;
constexpr int32_t kHiFiStatus = 6;
constexpr int32_t kHexachromeStatus = 7;
constexpr int32_t kCcrStatus8 = 8;
constexpr int32_t kCcrStatus9 = 9;

constexpr int32_t kFourResponses[] = {0, 1, 2, 3};
constexpr int32_t kHiFiResponses[] = {0, 1, 2, 3, 4, 5, 6};
constexpr int32_t kHexachromeResponses[] = {0, 1, 2, 3, 7, 8};

// Fills the entries of the listed responses in order; the first failure ends
// the set (later entries keep their 0.0).
template <int N>
int32_t FillResponses(const double *sample, const double *reference, int32_t status,
                      const int32_t (&responses)[N], double *set) {
    for (int i = 0; i < N; ++i) {
        const int32_t r = responses[i];
        if (ReflToDensity(sample, reference, status, r, &set[r]) == 0) return 0;
    }
    return 1;
}

// The wavelength statuses have one density, reported through every response.
int32_t FillSingleDensity(const double *sample, const double *reference, int32_t status,
                          int32_t response, double *set) {
    if (ReflToDensity(sample, reference, status, response, &set[0]) == 0) return 0;
    for (int r = 1; r < kSetSize; ++r) set[r] = set[0];
    return 1;
}

}  // namespace

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToDensities(const double *sample,
                                                       const double *reference, int32_t status,
                                                       double *set) {
    if (set == nullptr || sample == nullptr) return 0;
    if (status < 0 || status >= kStatuses) return 0;

    // Responses a status lacks read 0.0.
    for (int r = 0; r < kSetSize; ++r) set[r] = 0.0;

    switch (status) {
        case kSingleWavelengthStatus: {
            // The wavelength at which the ink (over the paper) is densest.
            const int32_t nm = DetermineDensityResponse(sample, kSingleWavelengthStatus, reference);
            return FillSingleDensity(sample, reference, status, nm, set);
        }
        case kSpectralXStatus:
            // Index 0: the visual density of status 3, net of the reference.
            return FillSingleDensity(sample, reference, status, 0, set);
        case kHiFiStatus:
            return FillResponses(sample, reference, status, kHiFiResponses, set);
        case kHexachromeStatus:
            return FillResponses(sample, reference, status, kHexachromeResponses, set);
        case kCcrStatus8:
        case kCcrStatus9:
            // The CCR densities are corrected as a set, not response by response.
            return CalculateCCRDensities(sample, reference, status, set);
        default:
            return FillResponses(sample, reference, status, kFourResponses, set);
    }
}
