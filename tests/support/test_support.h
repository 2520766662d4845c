// Spectra, sentinels and bit comparisons shared by every test program.
#ifndef TINTORA_TESTS_SUPPORT_TEST_SUPPORT_H
#define TINTORA_TESTS_SUPPORT_TEST_SUPPORT_H

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace tintora_test {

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

// An output spectrum filled with the sentinel.
inline Spectrum Untouched() { return Flat(kSentinel); }

// `percent` at 400 + 10 * index nm, 0 elsewhere.
inline Spectrum Spike(int index, double percent) {
    Spectrum s = Flat(0.0);
    s[index] = percent;
    return s;
}

// Sample index of a wavelength in nm.
constexpr int WavelengthIndex(int nm) { return (nm - 400) / 10; }

// Bit-for-bit equality, so that the sign of a zero or a NaN counts.
inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

inline bool SameBits(const double *a, const double *b, std::size_t n) {
    return std::memcmp(a, b, n * sizeof(double)) == 0;
}

template <std::size_t N>
bool SameBits(const std::array<double, N> &a, const std::array<double, N> &b) {
    return std::memcmp(a.data(), b.data(), sizeof(double) * N) == 0;
}

// Seeded spectra of every shape the shared-work tests need: smooth inks over
// a paper, flat ones, noise, and spectra with zeros, negatives, values far
// above 100 %, NaN and infinities.
inline std::vector<Spectrum> RandomSpectra(std::size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> index(0, 30);
    const double specials[] = {std::numeric_limits<double>::quiet_NaN(),
                               -std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               0.0,
                               -0.0,
                               1e-320,
                               -7.5,
                               1e300};
    std::vector<Spectrum> out(count);
    for (std::size_t n = 0; n < count; ++n) {
        Spectrum &s = out[n];
        const int kind = static_cast<int>(n % 6);
        if (kind <= 2) {
            // A paper with one or two absorption bands.
            s.fill(70.0 + 25.0 * unit(rng));
            for (int band = 0; band <= kind % 2; ++band) {
                const double centre = 34.0 * unit(rng) - 2.0, width = 1.0 + 8.0 * unit(rng);
                const double depth = unit(rng);
                for (int i = 0; i < 31; ++i) {
                    s[i] *= 1.0 -
                            depth * std::exp(-(i - centre) * (i - centre) / (2.0 * width * width));
                }
            }
        } else if (kind == 3) {
            const double flats[] = {0.0, 50.0, 100.0, 200.0, 1e-5};
            s.fill(flats[n / 6 % 5]);
        } else {
            for (double &v : s) {
                v = unit(rng) * (kind == 4 ? 110.0 : 300.0) - (kind == 4 ? 0.0 : 50.0);
            }
        }
        if (n % 4 == 1) s[index(rng)] = 0.0;
        if (n % 9 == 2) s[index(rng)] = 150.0 + 1000.0 * unit(rng);
        if (n % 7 == 3) s[index(rng)] = specials[n / 7 % 9];
    }
    return out;
}

// The 400..700 nm columns of each data row of one of the bundled CGATS chart
// files (tab-separated: ID, quoted name, then the reflectances); empty when
// the file cannot be read.
inline std::vector<double> ReadChartSpectra(const std::string &path) {
    std::vector<double> s;
    std::ifstream in(path);
    std::string line;
    bool data = false;
    while (std::getline(in, line)) {
        if (line.rfind("BEGIN_DATA_FORMAT", 0) == 0) continue;
        if (line.rfind("BEGIN_DATA", 0) == 0) {
            data = true;
            continue;
        }
        if (line.rfind("END_DATA", 0) == 0) data = false;
        if (!data) continue;
        std::istringstream fields(line);
        std::string id, field;
        std::vector<double> row;
        std::getline(fields, id, '\t');
        std::getline(fields, field, '\t');  // the quoted name
        while (std::getline(fields, field, '\t'))
            row.push_back(std::strtod(field.c_str(), nullptr));
        if (row.size() == std::tuple_size<Spectrum>::value) {
            s.insert(s.end(), row.begin(), row.end());
        }
    }
    return s;
}

}  // namespace tintora_test

#endif
