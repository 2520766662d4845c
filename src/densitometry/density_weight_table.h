// The density response table: every response of every status as 31 integer
// weights (units of 1e-5) over the samples 400, 410, ..., 700 nm of a spectrum.
#ifndef TINTORA_DENSITOMETRY_DENSITY_WEIGHT_TABLE_H
#define TINTORA_DENSITOMETRY_DENSITY_WEIGHT_TABLE_H

#include <cstdint>

#include "frame/domain.h"

namespace tintora {

// Process-wide. Constant except for the five band rows 6/4, 6/5, 6/6, 7/7 and
// 7/8, which the HiFi and Hexachrome setters rebuild (not thread-safe).
extern int32_t DensityWeightTable[kNumStatuses][kNumResponses][kNumWavelengths];

// Weighted sum of a spectrum through one row, in sample order. A row that
// sums to 100000 turns a spectrum in percent into 1e5 times the filtered
// reflectance in percent.
inline double WeightedRowSum(const int32_t *row, const double *sample) {
    double s = 0.0;
    for (int i = 0; i < kNumWavelengths; ++i) {
        s = s + static_cast<double>(row[i]) * sample[i];
    }
    return s;
}

}  // namespace tintora

#endif
