// Inputs of the benchmarks: the bundled measured charts and the polarisation
// weights of the golden dump (whose inputs are the one source; a benchmark
// cannot move the golden reference), and the colour values and density sets
// derived from the charts through the exports.
#ifndef TINTORA_BENCH_INPUTS_H
#define TINTORA_BENCH_INPUTS_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "golden/golden_inputs.h"
#include "tintora.h"

namespace bench {

constexpr int kW = TINTORA_NUM_WAVELENGTHS;

// The measured charts, 31 values per spectrum. Patch numbers follow the
// chart: 13 blue, 14 green, 15 red, 16 yellow, 17 magenta, 18 cyan, 19 white.
struct Charts {
    std::vector<double> spectra;  // both charts, 48 spectra
    std::size_t count = 0;
    std::vector<double> lab;   // L*a*b* under D50/2 of each spectrum
    std::vector<double> xyz;   // XYZ under D50/2
    std::vector<double> lch;   // L*C*h under D50/2
    std::vector<double> sets;  // status 1 density sets against the chart's white
    const double *Spectrum(std::size_t i) const { return &spectra[(i % count) * kW]; }
    // A patch (1..24) of the first chart.
    const double *Patch(int number) const {
        return &spectra[static_cast<std::size_t>(number - 1) * kW];
    }
    const double *Paper() const { return Patch(19); }
};

// Loaded once; aborts with a message when the chart files cannot be read.
const Charts &LoadCharts();

// A 50 % tint between paper and solid, wavelength by wavelength.
std::vector<double> LinearTint(const double *paper, const double *solid);

// The golden dump's polarisation weights, with targets that scale a print
// down a little, as a filter on a wet sheet does.
struct PolSetup : golden::PolSetup {
    PolTargets targets;  // for the charts' spectra
    PolSetup();
};

}  // namespace bench

#endif
