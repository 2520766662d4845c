// Print contrast: how much of the solid's density a tint loses, in percent.
#include <cmath>

#include "frame/domain.h"
#include "frame/export.h"

namespace {
using tintora::kNumStatuses;
}  // namespace

// A solid of 1.5 and a tint of 0.9 give (0.6 / 1.5) * 100 = 40. A tint denser than the solid gives
// a negative contrast, which is passed on unclamped: 1.0 and 1.2 give -20.
int32_t TINTORA_CALL TintoraBody_DensityToPrintContrast(double solidDensity, double tintDensity,
                                                        double *printContrast) {
    // The solid is the divisor, so zero and NaN are refused before the output is touched; a
    // negative solid or a NaN tint still goes through.
    if (solidDensity == 0.0 || std::isnan(solidDensity)) return 0;
    if (printContrast == nullptr) return 0;
    *printContrast = ((solidDensity - tintDensity) / solidDensity) * 100.0;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(DensityToPrintContrast)(double solidDensity,
                                                               double tintDensity,
                                                               double *printContrast) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_DensityToPrintContrast(solidDensity, tintDensity, printContrast);
}

// Solid and tint are reduced to densities with the same reference, status and response, since the
// ratio means something only between like densities. The reference is not checked here, just
// handed on.
int32_t TINTORA_CALL TintoraBody_ReflToPrintContrast(const double *solid, const double *tint,
                                                     const double *reference, int32_t status,
                                                     int32_t response, double *printContrast) {
    // A negative status is refused by the density below.
    if (solid == nullptr || tint == nullptr || printContrast == nullptr) return 0;
    if (status >= kNumStatuses) return 0;
    double solidDensity = 0.0;
    double tintDensity = 0.0;
    // The densities go to locals, so a failure of either one leaves the caller's printContrast as
    // it was.
    if (ReflToDensity(solid, reference, status, response, &solidDensity) == 0) return 0;
    if (ReflToDensity(tint, reference, status, response, &tintDensity) == 0) return 0;
    // The zero and NaN test on the solid is left to this call, so a solid spectrum whose density
    // comes out as 0 makes the whole function return 0.
    return DensityToPrintContrast(solidDensity, tintDensity, printContrast);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToPrintContrast)(const double *solid, const double *tint,
                                                            const double *reference, int32_t status,
                                                            int32_t response,
                                                            double *printContrast) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToPrintContrast(solid, tint, reference, status, response,
                                             printContrast);
}
