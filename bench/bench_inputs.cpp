/*
 * Supplies the benchmarks with shared inputs. The chart spectra are loaded on first use, and the
 * exports themselves derive the colour values and status 1 density sets from them, so later
 * callers get finished data. A half-and-half tint and the targets for the polarised measurements
 * complete the inputs.
 */
#include "bench_inputs.h"

namespace bench {

const Charts &LoadCharts() {
    static const Charts charts = [] {
        Charts c;
        c.spectra = golden::LoadChartSpectra();
        c.count = c.spectra.size() / kW;
        c.lab.resize(c.count * 3);
        c.xyz.resize(c.count * 3);
        c.lch.resize(c.count * 3);
        c.sets.resize(c.count * TINTORA_NUM_RESPONSES);
        for (std::size_t i = 0; i < c.count; ++i) {
            const double *s = &c.spectra[i * kW];
            // The first 24 spectra use the paper at index 18, all later ones that at index 42.
            const double *paper = &c.spectra[(i < 24 ? 18 : 24 + 18) * kW];
            ReflToXYZ(s, TINTORA_D50_2, &c.xyz[i * 3]);
            ReflToCIELAB(s, TINTORA_D50_2, &c.lab[i * 3]);
            ReflToCIELCH(s, TINTORA_D50_2, &c.lch[i * 3]);
            ReflToDensities(s, paper, TINTORA_STATUS_1, &c.sets[i * TINTORA_NUM_RESPONSES]);
        }
        return c;
    }();
    return charts;
}

std::vector<double> LinearTint(const double *paper, const double *solid) {
    std::vector<double> t(kW);
    for (int i = 0; i < kW; ++i) t[static_cast<std::size_t>(i)] = 0.5 * paper[i] + 0.5 * solid[i];
    return t;
}

PolSetup::PolSetup() {
    // Targets below the sums of most chart patches: factors a little under 1.
    targets[0] = 300.0;
    targets[1] = 250.0;
    targets[2] = 120.0;
    targets[3] = 120.0;
}

}  // namespace bench
