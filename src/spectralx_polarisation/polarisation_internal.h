// Internal operations of the polarisation-filter emulation.
#ifndef TINTORA_SPECTRALX_POLARISATION_POLARISATION_INTERNAL_H
#define TINTORA_SPECTRALX_POLARISATION_POLARISATION_INTERNAL_H

#include <cstdint>

#include "tintora.h"

namespace tintora {

// Channel factor of one weight pair: target / sum(weights[i] * spectrum[i]),
// or 1.0 when the weighted sum is exactly 0.
double PolChannelFactor(const double *weights, const double *spectrum, double target);

// Scales sample by the polarisation factor of its own dominant status 1
// response (DetermineDensityResponse with no reference); the result of
// PolReflAdjust. adjusted may equal sample.
int32_t PolAdjustOwnResponse(const double *sample, const double *targets, double *adjusted,
                             const PolWeights *polWeights);

}  // namespace tintora

#endif
