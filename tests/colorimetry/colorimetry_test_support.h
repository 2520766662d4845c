// Spectra and output checks shared by the colorimetry tests.
#ifndef TINTORA_TESTS_COLORIMETRY_TEST_SUPPORT_H
#define TINTORA_TESTS_COLORIMETRY_TEST_SUPPORT_H

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace colorimetry_test {

using Spectrum = std::array<double, 31>;

inline Spectrum Uniform(double percent) {
    Spectrum s;
    s.fill(percent);
    return s;
}

// `percent` at 400 + 10 * index nm, 0 elsewhere.
inline Spectrum Spike(int index, double percent) {
    Spectrum s = Uniform(0.0);
    s[index] = percent;
    return s;
}

constexpr int WavelengthIndex(int nm) { return (nm - 400) / 10; }

// Written into outputs before a call that must leave them untouched.
constexpr double kSentinel = -12345.678;
constexpr int32_t kSentinelInt = 0x5A5A5A5A;

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace colorimetry_test

#endif
