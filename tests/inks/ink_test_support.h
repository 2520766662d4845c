// Spectra, triples and output checks shared by the ink tests.
#ifndef TINTORA_TESTS_INKS_INK_TEST_SUPPORT_H
#define TINTORA_TESTS_INKS_INK_TEST_SUPPORT_H

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace ink_test {

using Spectrum = std::array<double, 31>;
using Triple = std::array<double, 3>;

// Written into outputs before a call that must leave them untouched.
constexpr double kSentinel = -12345.678;
constexpr int32_t kSentinelInt = 0x5A5A5A5A;

inline Spectrum Flat(double percent) {
    Spectrum s;
    s.fill(percent);
    return s;
}

inline Spectrum Untouched() { return Flat(kSentinel); }

constexpr int WavelengthIndex(int nm) { return (nm - 400) / 10; }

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
    Spectrum s = Flat(100.0);
    s[kBandA] = 100.0 / std::pow(10.0, densityA);
    s[kBandB] = 100.0 / std::pow(10.0, densityB);
    return s;
}

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

template <std::size_t N>
bool SameBits(const std::array<double, N> &a, const std::array<double, N> &b) {
    return std::memcmp(a.data(), b.data(), sizeof(double) * N) == 0;
}

}  // namespace ink_test

#endif
