// Preucil's apparent trap: how much of the second ink's density an overprint
// adds over the first ink alone, in percent.
#include <cmath>

#include "frame/domain.h"
#include "frame/export.h"

namespace {
using tintora::kNumStatuses;
}  // namespace

// Takes the first ink's density off the overprint's and gives the rest as a percentage of the
// second ink's: 1.6 over 0.7 with a second ink of 1.2 gives 75. The result is not clamped, so an
// overprint lighter than the first ink reads negative.
int32_t TINTORA_CALL TintoraBody_DensityToTrap(double overprintDensity, double secondInkDensity,
                                               double firstInkDensity, double *trap) {
    // The divisor is checked before the pointer is used, and a refusal leaves *trap untouched. A
    // NaN in either other density is not refused: it reaches *trap with a return of 1.
    if (secondInkDensity == 0.0 || std::isnan(secondInkDensity)) return 0;
    if (trap == nullptr) return 0;
    *trap = ((overprintDensity - firstInkDensity) / secondInkDensity) * 100.0;
    return 1;
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(DensityToTrap)(double overprintDensity,
                                                      double secondInkDensity,
                                                      double firstInkDensity, double *trap) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_DensityToTrap(overprintDensity, secondInkDensity, firstInkDensity, trap);
}

// Turns the three spectra into densities under one reference, status and response, so that they
// can be subtracted and divided.
int32_t TINTORA_CALL TintoraBody_ReflToTrap(const double *secondInk, const double *firstInk,
                                            const double *overprint, const double *reference,
                                            int32_t status, int32_t response, double *trap) {
    // A negative status is refused by the first density.
    if (secondInk == nullptr || firstInk == nullptr || overprint == nullptr || trap == nullptr) {
        return 0;
    }
    if (status >= kNumStatuses) return 0;
    double second = 0.0;
    double first = 0.0;
    double both = 0.0;
    // Any failed conversion ends the call before *trap is written.
    if (ReflToDensity(secondInk, reference, status, response, &second) == 0) return 0;
    if (ReflToDensity(firstInk, reference, status, response, &first) == 0) return 0;
    if (ReflToDensity(overprint, reference, status, response, &both) == 0) return 0;
    // The order changes here: overprint first, then second ink, then first ink. All three are
    // doubles, so a swap would still compile. A second-ink density of 0 makes this call return 0.
    return DensityToTrap(both, second, first, trap);
}

TINTORA_EXPORT_FN int32_t TINTORA_CALL(ReflToTrap)(const double *secondInk, const double *firstInk,
                                                   const double *overprint, const double *reference,
                                                   int32_t status, int32_t response, double *trap) {
    tintora::FpFirewall firewall;
    return ::TintoraBody_ReflToTrap(secondInk, firstInk, overprint, reference, status, response,
                                    trap);
}
