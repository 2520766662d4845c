// A response row as a curve normalised to a peak of 100, with where it starts,
// peaks and ends, for hosts that draw or compare filter responses.
#include "densitometry/density_weight_table.h"
#include "frame/domain.h"
#include "frame/export.h"

namespace {
constexpr double kFirstNm = 400.0;
constexpr double kStepNm = 10.0;
}  // namespace

int32_t TINTORA_CALL TintoraBody_GetNormalizedDensityWeights(int32_t status, int32_t response,
                                                             double *weights,
                                                             double *firstWavelength,
                                                             double *peakWavelength,
                                                             double *lastWavelength) {
    // Out-of-range indices would read outside the table: refuse them, like a
    // missing weights array, before anything is written.
    if (status < 0 || status >= tintora::kNumStatuses) return 0;
    if (response < 0 || response >= tintora::kNumResponses) return 0;
    if (weights == nullptr) return 0;

    if (firstWavelength != nullptr) *firstWavelength = 0.0;
    if (lastWavelength != nullptr) *lastWavelength = 0.0;

    const int32_t *row = tintora::DensityWeightTable[status][response];
    int32_t peak = 0;
    for (int i = 0; i < tintora::kNumWavelengths; ++i) {
        const double nm = i * kStepNm + kFirstNm;
        // Strictly greater: the first of equal maxima is the peak.
        if (row[i] > peak) {
            peak = row[i];
            if (peakWavelength != nullptr) *peakWavelength = nm;
        }
        // Negative weights belong to the span as well.
        if (firstWavelength != nullptr && *firstWavelength == 0.0 && row[i] != 0) {
            *firstWavelength = nm;
        }
        if (lastWavelength != nullptr && row[i] != 0) *lastWavelength = nm;
    }
    if (peak == 0) return 0;

    for (int i = 0; i < tintora::kNumWavelengths; ++i) {
        weights[i] = (static_cast<double>(row[i]) / static_cast<double>(peak)) * 100.0;
    }
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(GetNormalizedDensityWeights)(
    int32_t status, int32_t response, double *weights, double *firstWavelength,
    double *peakWavelength, double *lastWavelength) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_GetNormalizedDensityWeights(status, response, weights, firstWavelength,
                                                     peakWavelength, lastWavelength);
}
