// Internal operation of the colour at equivalent density.
#ifndef TINTORA_INKS_EQUIVALENT_DENSITY_H
#define TINTORA_INKS_EQUIVALENT_DENSITY_H

#include <cstdint>

namespace tintora {

// The sample's density as a percentage of the standard's, both taken without
// a reference through the response in which the standard is densest; at most
// 1000, NaN when both densities are 0.
double EquivalentDensityRatio(const double *standard, const double *sample, int32_t status);

}  // namespace tintora

#endif
