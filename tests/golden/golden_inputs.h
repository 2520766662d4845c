// The inputs of the golden dump. They are the reference's own and must not
// change with the benchmarks' inputs: a different spectrum would change
// every hash. Same generators and seeds as when the reference was made.
#ifndef TINTORA_TESTS_GOLDEN_GOLDEN_INPUTS_H
#define TINTORA_TESTS_GOLDEN_GOLDEN_INPUTS_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tintora.h"

namespace golden {

constexpr int kW = TINTORA_NUM_WAVELENGTHS;

// The 48 spectra of the two bundled 24-patch charts, 31 values each; exits
// with a message when a chart file cannot be read.
std::vector<double> LoadChartSpectra();
// Patch 19 (the white) of the first chart within LoadChartSpectra().
constexpr std::size_t kPaperPatch = 18;

// count random spectra in 0..110 %: smooth random walks, some flat, and a
// fraction with special values (NaN, zeros of both signs, negatives, huge
// values, infinities, denormals).
std::vector<double> RandomSpectra(std::size_t count, uint32_t seed);

// Polarisation weights: flat over the red, green and blue thirds of the
// spectrum, the blue third split in two.
struct PolSetup {
    double w[4][kW];
    PolWeights weights;
    PolSetup();
};

}  // namespace golden

#endif
