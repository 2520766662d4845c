// Ink and paper spectra shared by the ink tests.
#ifndef TINTORA_TESTS_INKS_INK_TEST_SUPPORT_H
#define TINTORA_TESTS_INKS_INK_TEST_SUPPORT_H

#include <cmath>

#include "support/test_support.h"

namespace ink_test {

using tintora_test::Spectrum;

// A cyan-like ink: light in the blue-green, dense in the red.
inline Spectrum Cyan() {
    Spectrum s;
    for (int i = 0; i < 31; ++i)
        s[i] = 3.0 + 72.0 / (1.0 + std::exp(((400.0 + 10 * i) - 590) / 20));
    return s;
}

// A magenta-like ink: dense in the green, light at both ends.
inline Spectrum Magenta() {
    Spectrum s;
    for (int i = 0; i < 31; ++i) {
        const double d = ((400.0 + 10 * i) - 540.0) / 45.0;
        s[i] = 85.0 - 80.0 * std::exp(-d * d);
    }
    return s;
}

// A yellow-like ink: dense in the blue, light above 500 nm.
inline Spectrum Yellow() {
    Spectrum s;
    for (int i = 0; i < 31; ++i)
        s[i] = 4.0 + 84.0 / (1.0 + std::exp(-((400.0 + 10 * i) - 490) / 12));
    return s;
}

// A slightly warm paper.
inline Spectrum Paper() {
    Spectrum s;
    for (int i = 0; i < 31; ++i) s[i] = 84.0 + 6.0 * i / 30.0;
    return s;
}

// White except at two wavelengths, where the ink has the given densities.
constexpr int kBandA = 5;   // 450 nm
constexpr int kBandB = 20;  // 600 nm
inline Spectrum TwoBandInk(double densityA, double densityB) {
    Spectrum s = tintora_test::Flat(100.0);
    s[kBandA] = 100.0 / std::pow(10.0, densityA);
    s[kBandB] = 100.0 / std::pow(10.0, densityB);
    return s;
}

}  // namespace ink_test

#endif
