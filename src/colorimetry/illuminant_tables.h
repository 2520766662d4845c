// The tables that define the 18 illuminant and observer pairs: the spectral
// weights that turn a reflectance into XYZ, and the white points that
// normalise it. The two are used independently (the weight sums differ from
// the white points in the last digits).
#ifndef TINTORA_COLORIMETRY_ILLUMINANT_TABLES_H
#define TINTORA_COLORIMETRY_ILLUMINANT_TABLES_H

#include <cstdint>

#include "frame/domain.h"

namespace tintora {

// White point X, Y, Z per index, on the scale where a perfect white has Y = 100.
extern const double kWhitePoints[kNumIlluminantObservers][3];

// Tristimulus weights per index, component (X, Y, Z) and wavelength, in units
// of 0.00001 per percent of reflectance. Entries 14 and 15 hold their 610 nm X
// weights at their true values (36035, 34852).
extern const int32_t kTristimulusWeights[kNumIlluminantObservers][3][kNumWavelengths];

// The same weights converted to double (exactly) at compile time, so that the
// weighted sums do not convert 93 integers per call.
struct TristimulusWeightsAsDouble {
    double w[kNumIlluminantObservers][3][kNumWavelengths];
};
extern const TristimulusWeightsAsDouble kTristimulusWeightsAsDouble;

}  // namespace tintora

#endif
