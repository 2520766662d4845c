/*
 * Supplies the inputs for the golden tests: measured chart spectra read from disk, pseudo-random
 * spectra built from a seed, and a fixed set of four weight bands. Spectra are stored back to back
 * in one flat vector, so sample i of spectrum n sits at n * kW + i.
 */
#include "golden_inputs.h"

#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

#include "support/test_support.h"

#ifndef TINTORA_GOLDEN_DATA_DIR
#define TINTORA_GOLDEN_DATA_DIR "data/samples"
#endif

namespace golden {

std::vector<double> LoadChartSpectra() {
    std::vector<double> spectra;
    for (const char *name : {"chart24-ohta1997.txt", "chart24-babelcolor-avg.txt"}) {
        const std::string path = std::string(TINTORA_GOLDEN_DATA_DIR) + "/" + name;
        const std::vector<double> s = tintora_test::ReadChartSpectra(path);
        // A short or unreadable chart ends the process with status 2, so no test runs on partial
        // data.
        if (s.size() != 24u * kW) {
            std::fprintf(stderr, "cannot read 24 spectra from %s\n", path.c_str());
            std::exit(2);
        }
        spectra.insert(spectra.end(), s.begin(), s.end());
    }
    return spectra;
}

std::vector<double> RandomSpectra(std::size_t count, uint32_t seed) {
    // The order of draws is part of the result: adding, dropping or moving one changes every later
    // value for the same seed.
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> refl(0.0, 110.0);
    std::uniform_int_distribution<int> pick(0, 199);
    const double special[] = {std::numeric_limits<double>::quiet_NaN(),
                              0.0,
                              -0.0,
                              -3.5,
                              1e300,
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::infinity(),
                              5e-324,
                              100.0,
                              1e-7};
    std::vector<double> s(count * kW);
    for (std::size_t n = 0; n < count; ++n) {
        const int kind = pick(rng);
        double level = refl(rng);
        for (int i = 0; i < kW; ++i) {
            double &v = s[n * kW + static_cast<std::size_t>(i)];
            if (kind < 10) {
                v = level;  // flat
            } else {
                level += (refl(rng) - 55.0) * 0.12;
                if (level < 0.0) level = -level;
                // A step is at most 6.6 either way, so one reflection is enough: 116.6 folds back
                // to 103.4.
                if (level > 110.0) level = 220.0 - level;
                v = level;
            }
            // About 5% of spectra come here, and each of their samples has a 6% chance of being
            // replaced. Only v is overwritten, so a NaN or infinity never enters the walk held in
            // level.
            if (kind >= 190 && pick(rng) < 12) {
                v = special[static_cast<std::size_t>(pick(rng)) %
                            (sizeof special / sizeof *special)];
            }
        }
    }
    return s;
}

PolSetup::PolSetup() {
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < kW; ++i) w[k][i] = 0.0;
    }
    // The four bands do not overlap, and samples from 31 up keep zero weight in all of them.
    for (int i = 20; i < 31; ++i) w[0][i] = 1.0;
    for (int i = 10; i < 20; ++i) w[1][i] = 1.0;
    for (int i = 0; i < 5; ++i) w[2][i] = 1.0;
    for (int i = 5; i < 10; ++i) w[3][i] = 1.0;
    for (int k = 0; k < 4; ++k) weights.weights[k] = w[k];
}

}  // namespace golden
