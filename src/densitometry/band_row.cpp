#include "densitometry/band_row.h"

#include <cmath>
#include <cstdint>

#include "frame/domain.h"
#include "frame/rounding.h"
#include "densitometry/density_weight_table.h"

namespace tintora {

namespace {

constexpr int64_t kRowSum = 100000;

// RoundToInt is exact only where the nearest integer is a 32-bit value.
bool RoundsIntoInt32(double x) { return x > -2147483648.0 && x < 2147483647.5; }

bool FitsInt32(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

}  // namespace

void BuildBandRow(int32_t status, int32_t response, int32_t count, int32_t start,
                  const double *shape) {
    if (status < 0 || status >= kNumStatuses || response < 0 || response >= kNumResponses) {
        return;
    }
    if (count < 1 || start < 0 || start > kNumWavelengths - count) return;

    double sum = 0.0;
    for (int32_t j = 0; j < count; ++j) sum = sum + shape[j];

    int32_t *row = DensityWeightTable[status][response];
    for (int i = 0; i < kNumWavelengths; ++i) row[i] = 0;
    // A shape without weight measures nothing: the row stays empty.
    if (sum == 0.0 || std::isnan(sum)) return;

    // The weights are settled before any is stored, so that a shape that
    // cannot be represented (extreme values from a sum near 0 with mixed
    // signs) leaves the row empty, like a shape without weight. The sums run
    // in 64 bits so that the remainder cannot overflow.
    const double scale = 100000.0 / sum;
    int64_t band[kNumWavelengths] = {};
    int64_t acc = 0;
    for (int32_t j = 0; j < count; ++j) {
        const double x = scale * shape[j];
        if (!RoundsIntoInt32(x)) return;  // also NaN
        band[j] = RoundToInt(x);
        acc = acc + band[j];
    }
    const int32_t centre = count / 2;
    band[centre] = band[centre] + (kRowSum - acc);
    if (!FitsInt32(band[centre])) return;

    for (int32_t j = 0; j < count; ++j) row[start + j] = static_cast<int32_t>(band[j]);
}

}  // namespace tintora
