// Smooth synthetic reflectance spectra for the colour-difference tests.
#ifndef TINTORA_TESTS_DIFFERENCE_DIFFERENCE_TEST_SPECTRA_H
#define TINTORA_TESTS_DIFFERENCE_DIFFERENCE_TEST_SPECTRA_H

#include <cmath>

#include "support/test_support.h"

namespace difference_test {

using tintora_test::Spectrum;

// Low below `edgeNm`, high above: an edge at 580 nm is an orange of hue about
// 49 degrees under D65/10, one at 560 nm a yellower orange of about 61.
inline Spectrum RisingEdge(double edgeNm) {
    Spectrum s;
    for (int i = 0; i < 31; ++i) {
        s[i] = 5.0 + 85.0 / (1.0 + std::exp(-((400.0 + 10.0 * i) - edgeNm) / 15.0));
    }
    return s;
}

// A band around `peakNm` on a light base.
inline Spectrum Band(double peakNm) {
    Spectrum s;
    for (int i = 0; i < 31; ++i) {
        const double d = ((400.0 + 10.0 * i) - peakNm) / 40.0;
        s[i] = 10.0 + 70.0 * std::exp(-d * d);
    }
    return s;
}

}  // namespace difference_test

#endif
