// Spectra and table readers shared by the densitometry tests.
#ifndef TINTORA_TESTS_DENSITOMETRY_DENSITY_TEST_UTIL_H
#define TINTORA_TESTS_DENSITOMETRY_DENSITY_TEST_UTIL_H

#include <array>
#include <cstdint>

#include "densitometry/density_weight_table.h"

namespace density_test {

using Spectrum = std::array<double, 31>;
using Row = std::array<int32_t, 31>;

inline Spectrum Flat(double percent) {
    Spectrum s;
    s.fill(percent);
    return s;
}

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

// Sample index of a wavelength in nm.
constexpr int Index(int nm) { return (nm - 400) / 10; }

}  // namespace density_test

#endif
