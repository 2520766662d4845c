// Hunter chromaticity coefficients Ka and Kb per illuminant and observer.
#ifndef TINTORA_COLORIMETRY_HUNTER_COEFFICIENTS_H
#define TINTORA_COLORIMETRY_HUNTER_COEFFICIENTS_H

#include "colorimetry/illuminant_tables.h"

namespace tintora {

extern const double kHunterKa[kNumIlluminantObservers];
extern const double kHunterKb[kNumIlluminantObservers];

}  // namespace tintora

#endif
