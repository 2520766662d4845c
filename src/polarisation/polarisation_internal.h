// Internal operations of the polarisation-filter emulation.
#ifndef TINTORA_POLARISATION_POLARISATION_INTERNAL_H
#define TINTORA_POLARISATION_POLARISATION_INTERNAL_H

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

// The factors that PolReflAdjust applies for responses 0, 1, 2 and 3, each
// channel sum taken once. Fails (false, nothing written) where PolReflAdjust
// with response 0 fails: a null targets, polWeights or weight array.
bool PolResponseFactors(const double *sample, const double *targets, const PolWeights *polWeights,
                        double *factors);

// PolReflToDensities after its own tests and the clearing of set. For the
// statuses other than 4 and 5 only the entries whose bit is set in `entries`
// (bit r for response r) are measured; the others keep their 0.0.
int32_t PolDensitySetOf(const double *sample, const double *sampleTargets, const double *reference,
                        const double *referenceTargets, const PolWeights *polWeights,
                        int32_t status, uint32_t entries, double *set);

}  // namespace tintora

#endif
