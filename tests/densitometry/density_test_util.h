// Readers of the density weight table for the densitometry tests.
#ifndef TINTORA_TESTS_DENSITOMETRY_DENSITY_TEST_UTIL_H
#define TINTORA_TESTS_DENSITOMETRY_DENSITY_TEST_UTIL_H

#include <array>
#include <cstdint>

#include "densitometry/density_weight_table.h"

namespace density_test {

using Row = std::array<int32_t, 31>;

inline Row TableRow(int32_t status, int32_t response) {
    Row r;
    for (int i = 0; i < 31; ++i) r[i] = tintora::DensityWeightTable[status][response][i];
    return r;
}

inline int64_t RowSum(const Row &r) {
    int64_t s = 0;
    for (int32_t w : r) s += w;
    return s;
}

}  // namespace density_test

#endif
