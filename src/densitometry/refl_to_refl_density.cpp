// Filtered reflectance of a spectrum through one row of the response table.
#include "densitometry/table_density.h"
#include "frame/domain.h"
#include "frame/export.h"

int32_t TINTORA_CALL TintoraBody_ReflToReflDensity(const double *sample, int32_t status,
                                                   int32_t response, double *reflectance) {
    if (sample == nullptr || reflectance == nullptr) return 0;
    if (status < 0 || status >= tintora::kNumStatuses) return 0;
    if (response < 0 || response >= tintora::kNumResponses) return 0;

    // Every status reads its own row here, also 4, 5 and 9 whose densities are
    // formed elsewhere: the CCR statuses take their colour reflectances from it.
    *reflectance = tintora::FilteredReflectance(sample, status, response);
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToReflDensity)(const double *sample, int32_t status,
                                                          int32_t response, double *reflectance) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToReflDensity(sample, status, response, reflectance);
}
