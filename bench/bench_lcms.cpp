// The formulas Tintora shares with Little CMS 2, side by side on the same
// inputs: the chart's XYZ and L*a*b* values, every pair of the 48 L*a*b*
// values for the differences. Both libraries are called through their C
// interfaces from this binary.
#include <lcms2.h>

#include <vector>

#include "bench_inputs.h"
#include "bench_registry.h"
#include "colorimetry/illuminant_tables.h"

namespace bench {
namespace {

// Times Tintora's colour conversions and difference formulas against the matching Little CMS calls
// on identical chart colours. The flat chart triples are copied into Little CMS structs once, so
// that no repacking falls inside a timed loop. Registration then adds two benchmarks per formula
// and links them by name as a ratio; the loops themselves run later, when main starts the
// registered benchmarks.
struct LcmsInputs {
    std::vector<cmsCIEXYZ> xyz;
    std::vector<cmsCIELab> lab;
    cmsCIEXYZ white;
    LcmsInputs() {
        const Charts &c = LoadCharts();
        for (std::size_t i = 0; i < c.count; ++i) {
            xyz.push_back({c.xyz[i * 3], c.xyz[i * 3 + 1], c.xyz[i * 3 + 2]});
            lab.push_back({c.lab[i * 3], c.lab[i * 3 + 1], c.lab[i * 3 + 2]});
        }
        // Takes the white from Tintora's own table, at the index the Tintora calls pass, so both
        // sides normalise by the same D50/2 white.
        const double *w = tintora::kWhitePoints[TINTORA_D50_2];
        white = {w[0], w[1], w[2]};
    }
};

// Rebuilds the names given to PerCall. They must match exactly, because the summary silently skips
// a ratio whose benchmark it cannot find.
void Pair(const std::string &formula, const std::string &lcmsName) {
    AddRatio("Tintora / Little CMS (same inputs; target <= 1.0)", formula + " / " + lcmsName,
             "Lcms/" + formula + "/tintora", "Lcms/" + formula + "/lcms", 1.0, 1.0, true);
}

}  // namespace

void RegisterLcmsBenchmarks() {
    // Static because the benchmark bodies run after this function has returned; it also lets the
    // lambdas use it without capturing it.
    static const LcmsInputs in;
    const Charts &c = LoadCharts();
    // The count given to PerCall must equal the calls its body makes, since times are divided by
    // it: 48 colours give 48 * 48 = 2304 pairs.
    const std::size_t n = c.count, pairs = n * n;

    PerCall("Lcms/XYZToCIELab/tintora", n, [&c, n] {
        for (std::size_t i = 0; i < n; ++i) {
            double lab[3];
            benchmark::DoNotOptimize(XYZToCIELab(&c.xyz[i * 3], TINTORA_D50_2, lab));
        }
    });
    PerCall("Lcms/XYZToCIELab/lcms", n, [n] {
        for (std::size_t i = 0; i < n; ++i) {
            cmsCIELab lab;
            cmsXYZ2Lab(&in.white, &lab, &in.xyz[i]);
            benchmark::DoNotOptimize(lab);
        }
    });
    Pair("XYZToCIELab", "cmsXYZ2Lab");

    // Tintora's call also rounds a* and b* to hundredths, so its time includes that step.
    PerCall("Lcms/CIELabToCIELCH/tintora", n, [&c, n] {
        for (std::size_t i = 0; i < n; ++i) {
            double lch[3];
            benchmark::DoNotOptimize(CIELabToCIELCH(&c.lab[i * 3], lch));
        }
    });
    PerCall("Lcms/CIELabToCIELCH/lcms", n, [n] {
        for (std::size_t i = 0; i < n; ++i) {
            cmsCIELCh lch;
            cmsLab2LCh(&lch, &in.lab[i]);
            benchmark::DoNotOptimize(lch);
        }
    });
    Pair("CIELabToCIELCH", "cmsLab2LCh");

    // Differences over every ordered pair of the 48 colours.
#define TINTORA_BENCH_PAIRS(FORMULA, LCMSNAME, TCALL, LCALL)           \
    PerCall("Lcms/" FORMULA "/tintora", pairs, [&c, n] {               \
        for (std::size_t i = 0; i < n; ++i) {                          \
            for (std::size_t j = 0; j < n; ++j) {                      \
                const double *l1 = &c.lab[i * 3], *l2 = &c.lab[j * 3]; \
                double d;                                              \
                benchmark::DoNotOptimize(TCALL);                       \
                benchmark::DoNotOptimize(d);                           \
            }                                                          \
        }                                                              \
    });                                                                \
    PerCall("Lcms/" FORMULA "/lcms", pairs, [n] {                      \
        for (std::size_t i = 0; i < n; ++i) {                          \
            for (std::size_t j = 0; j < n; ++j) {                      \
                const cmsCIELab *l1 = &in.lab[i], *l2 = &in.lab[j];    \
                benchmark::DoNotOptimize(LCALL);                       \
            }                                                          \
        }                                                              \
    });                                                                \
    Pair(FORMULA, LCMSNAME)

    TINTORA_BENCH_PAIRS("LabToDElab", "cmsDeltaE", LabToDElab(l1, l2, &d), cmsDeltaE(l1, l2));
    // cmsCIE94DeltaE takes no weights, so Tintora gets 1.0 for both of its own.
    TINTORA_BENCH_PAIRS("LabToDE94", "cmsCIE94DeltaE", LabToDE94(l1, l2, 1.0, 1.0, &d),
                        cmsCIE94DeltaE(l1, l2));
    TINTORA_BENCH_PAIRS("LabToDEcmc", "cmsCMCdeltaE", LabToDEcmc(l1, l2, 2.0, 1.0, &d),
                        cmsCMCdeltaE(l1, l2, 2.0, 1.0));
    // Little CMS takes a third weight, for hue; 1.0 matches the kH that Tintora fixes.
    TINTORA_BENCH_PAIRS("LabToDE2000", "cmsCIE2000DeltaE", LabToDE2000(l1, l2, 1.0, 1.0, &d),
                        cmsCIE2000DeltaE(l1, l2, 1.0, 1.0, 1.0));
#undef TINTORA_BENCH_PAIRS
}

}  // namespace bench
