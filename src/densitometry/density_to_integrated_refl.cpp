// Integrated reflectance of a flat spectrum of a given density: the sum of the
// response's weights normalised to a peak of 1, times the reflectance in
// percent of that density. With rows summing to 1e5 this is
// 1e7 / (10^D * peak weight).
#include "densitometry/density_weight_table.h"
#include "frame/domain.h"
#include "frame/export.h"
#include "frame/libm.h"

namespace {
using tintora::kStatusSpectralX;
constexpr int32_t kFirstColourResponse = 1;
}  // namespace

int32_t TINTORA_CALL TintoraBody_DensitytoIntegratedRefl(double density, int32_t status,
                                                         int32_t response, double *integratedRefl) {
    if (integratedRefl == nullptr) return 0;
    if (!(density > 0.0)) return 0;  // also NaN
    if (status < 0 || status >= tintora::kNumStatuses || status == kStatusSpectralX) return 0;
    if (response < kFirstColourResponse || response >= tintora::kNumResponses) return 0;

    // A row without positive weight is a response the status lacks.
    const int32_t *row = tintora::DensityWeightTable[status][response];
    int32_t peak = 0;
    for (int i = 0; i < tintora::kNumWavelengths; ++i) {
        if (row[i] > peak) peak = row[i];
    }
    if (peak == 0) return 0;

    *integratedRefl = 10000000.0 / (tintora::libm::Pow(10.0, density) * static_cast<double>(peak));
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(DensitytoIntegratedRefl)(double density, int32_t status,
                                                                int32_t response,
                                                                double *integratedRefl) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_DensitytoIntegratedRefl(density, status, response, integratedRefl);
}
