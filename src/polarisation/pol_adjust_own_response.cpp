// PolAdjustOwnResponse: the polarisation adjustment through the status 1
// response in which the spectrum itself is densest.
#include "frame/domain.h"
#include "polarisation/polarisation_internal.h"

namespace tintora {

int32_t PolAdjustOwnResponse(const double *sample, const double *targets, double *adjusted,
                             const PolWeights *polWeights) {
    // A null sample gives response 0 here and then fails in PolReflAdjust.
    const int32_t response = DetermineDensityResponse(sample, kStatusE, nullptr);
    return PolReflAdjust(sample, response, targets, adjusted, polWeights);
}

}  // namespace tintora
