// Filtered reflectance of a spectrum through one row of the response table.
#include <cmath>

#include "densitometry/density_weight_table.h"
#include "frame/export.h"

namespace {

// The scale and the floor are single-precision values widened to double: 1e-5
// as a float, that times 100 (0.001 %, a density of 5), and the floor that
// product takes once rounded back to single precision.
constexpr double kWeightUnit = 9.999999747378752e-06;
constexpr double kFloorLimit = 0.0009999999747378752;
constexpr double kFloorValue = 0.0009999999310821295;
static_assert(kWeightUnit == static_cast<double>(1e-5f), "single-precision 1e-5");
static_assert(kFloorLimit == kWeightUnit * 100.0, "1e-5 (float) times 100");
static_assert(kFloorValue == static_cast<double>(static_cast<float>(kFloorLimit)),
              "the limit rounded to single precision");

}  // namespace

TINTORA_EXPORT_FN int32_t TINTORA_CALL ReflToReflDensity(const double *sample, int32_t status,
                                                         int32_t response, double *reflectance) {
    if (sample == nullptr || reflectance == nullptr) return 0;
    if (status < 0 || status >= tintora::kTableStatuses) return 0;
    if (response < 0 || response >= tintora::kTableResponses) return 0;

    // Every status reads its own row here, also 4, 5 and 9 whose densities are
    // formed elsewhere: the CCR statuses take their colour reflectances from it.
    const double s = tintora::WeightedRowSum(tintora::DensityWeightTable[status][response], sample);
    const double f = s * kWeightUnit;
    *reflectance = (f < kFloorLimit || std::isnan(f)) ? kFloorValue : f;
    return 1;
}
