// Arithmetic floors: plain code doing only the work an export's results
// need, each sub-computation once, with the C library's functions called
// directly. They run on the same inputs as the exports; where a floor
// computes the same values as its export, the benchmark checks that it
// gives them bit for bit, so the floor is known to be doing the real work.
#ifndef TINTORA_BENCH_FLOORS_H
#define TINTORA_BENCH_FLOORS_H

#include <cstdint>

namespace bench {

// Weights of one illuminant and observer as doubles.
struct XyzTable {
    double w[3][31];
    double white[3];
    explicit XyzTable(int32_t index);
};

// The three 31-term sums of ReflToXYZ in their order, scaled.
void FloorXyz(const double *sample, const XyzTable &t, double *xyz);
// Those sums, three divisions by the white point, three logarithms and
// three exponentials (the cube roots) and the L*a*b* arithmetic.
void FloorLab(const double *sample, const XyzTable &t, double *lab);

}  // namespace bench

#endif
