// Dot area and dot gain of a tint from the spectra of the solid and the tint,
// normally measured net of the paper.
#include "frame/domain.h"
#include "frame/export.h"

namespace {
using tintora::kNumStatuses;
}  // namespace

// Both spectra go through the same status, response and reference, so the two densities are
// comparable before DensityToDotArea combines them with nFactor.
int32_t TINTORA_CALL TintoraBody_ReflToDotArea(const double *solid, const double *tint,
                                               const double *reference, int32_t status,
                                               int32_t response, double nFactor, double *dotArea) {
    // A null reference is allowed: ReflToDensity then subtracts no paper. Status 4 ignores the
    // reference in any case.
    if (solid == nullptr || tint == nullptr || dotArea == nullptr) return 0;
    if (status < 0 || status >= kNumStatuses) return 0;
    double solidDensity = 0.0;
    double tintDensity = 0.0;
    // The response is not checked above because its valid range depends on the status;
    // ReflToDensity rejects a bad one here, before dotArea is written.
    if (ReflToDensity(solid, reference, status, response, &solidDensity) == 0) return 0;
    if (ReflToDensity(tint, reference, status, response, &tintDensity) == 0) return 0;
    return DensityToDotArea(solidDensity, tintDensity, nFactor, dotArea);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToDotArea)(const double *solid, const double *tint,
                                                      const double *reference, int32_t status,
                                                      int32_t response, double nFactor,
                                                      double *dotArea) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToDotArea(solid, tint, reference, status, response, nFactor, dotArea);
}

// dotGain first receives the dot area and is then reduced in place by the nominal value, so null
// pointers and bad arguments are caught by ReflToDotArea. With a nominal of 50, an area of 68
// gives 18 and one of 45 gives 0. nominalDotArea is not range-checked.
int32_t TINTORA_CALL TintoraBody_ReflToDotGain(const double *solid, const double *tint,
                                               const double *reference, int32_t status,
                                               int32_t response, double nFactor,
                                               int32_t nominalDotArea, double *dotGain) {
    // A zero n leaves the 100.0 of the dot area in dotGain.
    if (ReflToDotArea(solid, tint, reference, status, response, nFactor, dotGain) == 0) return 0;
    // Dot gain is never negative: a tint printing lighter than nominal has none.
    const double nominal = static_cast<double>(nominalDotArea);
    *dotGain = nominal > *dotGain ? 0.0 : *dotGain - nominal;
    // A gain held at 0.0 also counts as success.
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToDotGain)(const double *solid, const double *tint,
                                                      const double *reference, int32_t status,
                                                      int32_t response, double nFactor,
                                                      int32_t nominalDotArea, double *dotGain) {
    // Declared first so that it lives until the body has returned.
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToDotGain(solid, tint, reference, status, response, nFactor,
                                       nominalDotArea, dotGain);
}
