// Ink spectra and polarisation weights shared by the polarisation tests.
//
// Every reflectance is a multiple of 0.25 and every weight is 0 or 1, so all
// weighted sums are exact and a target of c * sum with a dyadic c gives a
// channel factor of exactly c.
#ifndef TINTORA_TESTS_POLARISATION_POL_TEST_SPECTRA_H
#define TINTORA_TESTS_POLARISATION_POL_TEST_SPECTRA_H

#include <array>
#include <cstring>

#include "support/test_support.h"
#include "tintora.h"

namespace poltest {

using tintora_test::Spectrum;

inline const Spectrum kPaper = tintora_test::Flat(88.0);

inline const Spectrum kCyan = {40.0, 48.0, 55.0, 60.0, 63.0, 65.0, 66.0, 65.0, 62.0, 57.0, 50.0,
                               42.0, 33.0, 24.0, 16.0, 10.0, 6.5,  4.5,  3.5,  3.0,  3.0,  2.5,
                               2.5,  2.5,  2.5,  3.0,  3.0,  3.5,  4.0,  4.5,  5.5};

inline const Spectrum kMagenta = {35.0, 40.0, 43.0, 44.0, 42.0, 38.0, 32.0, 25.0, 17.0, 10.0, 6.0,
                                  4.0,  3.0,  3.0,  3.0,  3.0,  3.5,  5.0,  10.0, 22.0, 40.0, 57.0,
                                  68.0, 74.0, 77.0, 79.0, 80.0, 81.0, 81.5, 82.0, 82.0};

inline const Spectrum kYellow = {4.0,  4.0,  4.0,  4.5,  5.0,  6.0,  8.0,  13.0, 24.0, 40.0, 56.0,
                                 68.0, 75.0, 79.0, 81.0, 82.0, 82.5, 83.0, 83.0, 83.5, 83.5, 84.0,
                                 84.0, 84.0, 84.5, 84.5, 85.0, 85.0, 85.0, 85.0, 85.0};

// Magenta printed over cyan: a blue, dark in the green and the red.
inline const Spectrum kBlueOverprint = {
    15.0, 21.0, 26.5, 29.5, 29.5, 27.5, 23.5, 18.0, 12.0, 6.5, 3.5, 2.0, 1.0, 1.0, 0.5, 0.5,
    0.5,  0.5,  0.5,  1.0,  1.5,  1.5,  2.0,  2.0,  2.0,  2.5, 2.5, 3.0, 3.5, 4.0, 4.5};

// Halftone of the cyan on the paper.
inline Spectrum CyanTint() {
    Spectrum s;
    for (int i = 0; i < 31; ++i) {
        s[i] = (kCyan[i] + kPaper[i]) * 0.5;
    }
    return s;
}

// Weight pairs over the red (600-700 nm), green (500-590 nm) and two halves
// of the blue region (400-440 and 450-490 nm).
struct RegionWeights {
    double rows[4][31];
    PolWeights weights;

    RegionWeights() {
        std::memset(rows, 0, sizeof rows);
        for (int i = 20; i <= 30; ++i) rows[0][i] = 1.0;
        for (int i = 10; i <= 19; ++i) rows[1][i] = 1.0;
        for (int i = 0; i <= 4; ++i) rows[2][i] = 1.0;
        for (int i = 5; i <= 9; ++i) rows[3][i] = 1.0;
        for (int k = 0; k < 4; ++k) weights.weights[k] = rows[k];
    }
    // Weights with only the given pair present; the others are null.
    PolWeights Only(int pair) const {
        PolWeights w = {{nullptr, nullptr, nullptr, nullptr}};
        w.weights[pair] = rows[pair];
        return w;
    }
};

inline double WeightedSum(const double *weights, const Spectrum &s) {
    double sum = 0.0;
    for (int i = 0; i < 31; ++i) sum = sum + weights[i] * s[i];
    return sum;
}

// Per-channel factors c[0..3] and the targets that produce them exactly.
struct Factors {
    double c[4];
};

inline std::array<double, 4> TargetsFor(const RegionWeights &w, const Spectrum &s,
                                        const Factors &f) {
    std::array<double, 4> t;
    for (int k = 0; k < 4; ++k) t[k] = f.c[k] * WeightedSum(w.rows[k], s);
    return t;
}

// The factor a response selects from the channel factors c (all in (0, 1)):
// red, green, mean of the two blue pairs, or the mean of all four.
inline double FactorOfResponse(int response, const Factors &f) {
    switch (response) {
        case 0:
            return (((f.c[2] + f.c[3]) + f.c[1]) + f.c[0]) * 0.25;
        case 1:
            return f.c[0];
        case 2:
            return f.c[1];
        case 3:
            return (f.c[2] + f.c[3]) * 0.5;
        default:
            return 1.0;
    }
}

inline Spectrum Scaled(const Spectrum &s, double factor) {
    Spectrum out;
    for (int i = 0; i < 31; ++i) out[i] = factor * s[i];
    return out;
}

}  // namespace poltest

#endif
