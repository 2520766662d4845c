// Floors of the colorimetric exports: ReflToXYZ (three 31-term sums, target
// within 1.1x) and ReflToCIELAB (those plus the logarithms and exponentials,
// target within 1.2x). The floor functions are kept out of line, so that a
// floor call costs a call as an export call does.
#include "bench_floors.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "bench_inputs.h"
#include "bench_registry.h"
#include "colorimetry/illuminant_tables.h"
#include "frame/crmath/crmath.h"

namespace bench {

XyzTable::XyzTable(int32_t index) {
    for (int c = 0; c < 3; ++c) {
        for (int i = 0; i < 31; ++i)
            w[c][i] = static_cast<double>(tintora::kTristimulusWeights[index][c][i]);
        white[c] = tintora::kWhitePoints[index][c];
    }
}

__attribute__((noinline)) void FloorXyz(const double *s, const XyzTable &t, double *xyz) {
    double x = 0.0, y = 0.0, z = 0.0;
    for (int i = 0; i < 31; ++i) {
        x = x + s[i] * t.w[0][i];
        y = y + s[i] * t.w[1][i];
        z = z + s[i] * t.w[2][i];
    }
    xyz[0] = x * 0.00001;
    xyz[1] = y * 0.00001;
    xyz[2] = z * 0.00001;
}

namespace {

inline double Compand(double r) {
    return r > 0.008856 ? tintora::crmath::Exp(0.3333333333 * tintora::crmath::Log(r))
                        : 7.787 * r + 0.137931034;
}

}  // namespace

// The sums and the rest in two out-of-line steps: one function holding the
// unrolled sums and the six library calls compiles to slower code (spills
// across the calls) than the two steps do.
__attribute__((noinline)) void FloorLabOfXyz(const double *xyz, const double *white, double *lab) {
    const double yr = xyz[1] / white[1];
    double fy, l;
    if (yr > 0.008856) {
        fy = tintora::crmath::Exp(0.3333333333 * tintora::crmath::Log(yr));
        l = fy * 116.0 - 16.0;
    } else {
        l = yr * 903.292;
        fy = yr * 7.787 + 0.137931034;
    }
    const double fx = Compand(xyz[0] / white[0]);
    const double fz = Compand(xyz[2] / white[2]);
    lab[0] = l;
    lab[1] = (fx - fy) * 500.0;
    lab[2] = (fy - fz) * 200.0;
}

void FloorLab(const double *s, const XyzTable &t, double *lab) {
    double xyz[3];
    FloorXyz(s, t, xyz);
    FloorLabOfXyz(xyz, t.white, lab);
}

void RegisterFloorBenchmarks() {
    const Charts &c = LoadCharts();
    static const XyzTable table(TINTORA_D50_2);
    // The floors must compute the exports' values.
    for (std::size_t i = 0; i < c.count; ++i) {
        double a[3], b[3], p[3], q[3];
        FloorXyz(c.Spectrum(i), table, a);
        ReflToXYZ(c.Spectrum(i), TINTORA_D50_2, b);
        FloorLab(c.Spectrum(i), table, p);
        ReflToCIELAB(c.Spectrum(i), TINTORA_D50_2, q);
        if (std::memcmp(a, b, sizeof a) != 0 || std::memcmp(p, q, sizeof p) != 0) {
            std::fprintf(
                stderr, "warning: colorimetric floor differs from the export on spectrum %zu\n", i);
        }
    }
    PerCall("Floor/ReflToXYZ", c.count, [&c] {
        for (std::size_t i = 0; i < c.count; ++i) {
            double o[3];
            FloorXyz(c.Spectrum(i), table, o);
            benchmark::DoNotOptimize(o);
        }
    });
    PerCall("Floor/ReflToCIELAB", c.count, [&c] {
        for (std::size_t i = 0; i < c.count; ++i) {
            double o[3];
            FloorLab(c.Spectrum(i), table, o);
            benchmark::DoNotOptimize(o);
        }
    });
    const char *g = "Exports / arithmetic floors (chart spectra)";
    AddRatio(g, "ReflToXYZ / three 31-term sums", "Colorimetry/ReflToXYZ", "Floor/ReflToXYZ", 1.0,
             1.1, true);
    AddRatio(g, "ReflToCIELAB / sums + log + exp", "Colorimetry/ReflToCIELAB", "Floor/ReflToCIELAB",
             1.0, 1.2, true);
}

}  // namespace bench
