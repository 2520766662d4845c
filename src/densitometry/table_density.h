// The two per-row computations that every density of the table statuses and
// of the CCR statuses rests on, shared by the exports and their internal
// callers so that each is written once.
#ifndef TINTORA_DENSITOMETRY_TABLE_DENSITY_H
#define TINTORA_DENSITOMETRY_TABLE_DENSITY_H

#include <cmath>
#include <cstdint>

#include "densitometry/density_weight_table.h"
#include "frame/libm.h"

namespace tintora {

// Density through row [status][response]: the weighted sum times 1e-7 is the
// reflectance factor, floored at 1e-5 (NaN too), so at most 5. No bounds
// beyond that: a sample lighter than white reads negative.
inline double TableDensity(const double *spectrum, int32_t status, int32_t response) {
    const double s = WeightedRowSum(DensityWeightTable[status][response], spectrum);
    double x = s * 1e-7;
    if (x < 1e-5 || std::isnan(x)) x = 1e-5;
    return -libm::Log10(x);
}

// Filtered reflectance in percent through row [status][response]. The scale
// and the floor are single-precision values widened to double: 1e-5 as a
// float, that times 100 (0.001 %, a density of 5), and the floor that product
// takes once rounded back to single precision.
constexpr double kFilteredWeightUnit = 9.999999747378752e-06;
constexpr double kFilteredFloorLimit = 0.0009999999747378752;
constexpr double kFilteredFloorValue = 0.0009999999310821295;
static_assert(kFilteredWeightUnit == static_cast<double>(1e-5f), "single-precision 1e-5");
static_assert(kFilteredFloorLimit == kFilteredWeightUnit * 100.0, "1e-5 (float) times 100");
static_assert(kFilteredFloorValue == static_cast<double>(static_cast<float>(kFilteredFloorLimit)),
              "the limit rounded to single precision");

inline double FilteredReflectance(const double *spectrum, int32_t status, int32_t response) {
    const double s = WeightedRowSum(DensityWeightTable[status][response], spectrum);
    const double f = s * kFilteredWeightUnit;
    return (f < kFilteredFloorLimit || std::isnan(f)) ? kFilteredFloorValue : f;
}

// The wavelength statuses 4 and 5 report densities of 0 to 5, as an
// instrument reads them; NaN becomes 0.
inline double BoundedDensity(double d) {
    if (d < 0.0 || std::isnan(d)) return 0.0;
    if (d > 5.0) return 5.0;
    return d;
}

}  // namespace tintora

#endif
