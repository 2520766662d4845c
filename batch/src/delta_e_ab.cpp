// Delta E*ab of many pairs. The export sums db^2 + da^2 first, then adds
// dL^2, each addition with the running sum as its first operand (which
// decides the sign of a NaN where two NaNs meet); the lanes do the same.
#include <emmintrin.h>

#include <cmath>

#include "frame/ordered_add.h"
#include "pair_kernels.h"

namespace tintora {
namespace batch {

namespace {

inline double DeltaEab(const double *p, const double *q) {
    const double dL = p[0] - q[0];
    const double da = p[1] - q[1];
    const double db = p[2] - q[2];
    const double sum = AddInOrder(AddInOrder(db * db, da * da), dL * dL);
    // Identical colours take the explicit zero rather than the root of zero.
    return sum == 0.0 ? 0.0 : std::sqrt(sum);
}

inline __m128d AddInOrder2(__m128d sum, __m128d term) {
    __asm__("addpd %1, %0" : "+x"(sum) : "x"(term));
    return sum;
}

// L, a and b of two consecutive triples (six doubles), one triple per lane.
struct TwoLab {
    __m128d l, a, b;
};

inline TwoLab LoadTwo(const double *p) {
    const __m128d v0 = _mm_loadu_pd(p);      // L0 a0
    const __m128d v1 = _mm_loadu_pd(p + 2);  // b0 L1
    const __m128d v2 = _mm_loadu_pd(p + 4);  // a1 b1
    return {_mm_move_sd(v1, v0), _mm_shuffle_pd(v0, v2, 1), _mm_move_sd(v2, v1)};
}

}  // namespace

void DeltaEabScalar(const double *lab1, const double *lab2, std::size_t count, double *deltaE) {
    for (std::size_t n = 0; n < count; ++n) deltaE[n] = DeltaEab(lab1 + n * 3, lab2 + n * 3);
}

void DeltaEabSse2(const double *lab1, const double *lab2, std::size_t count, double *deltaE) {
    std::size_t n = 0;
    for (; n + 2 <= count; n += 2) {
        const TwoLab p = LoadTwo(lab1 + n * 3), q = LoadTwo(lab2 + n * 3);
        const __m128d dL = _mm_sub_pd(p.l, q.l);
        const __m128d da = _mm_sub_pd(p.a, q.a);
        const __m128d db = _mm_sub_pd(p.b, q.b);
        const __m128d sum =
            AddInOrder2(AddInOrder2(_mm_mul_pd(db, db), _mm_mul_pd(da, da)), _mm_mul_pd(dL, dL));
        const __m128d zero = _mm_cmpeq_pd(sum, _mm_setzero_pd());
        _mm_storeu_pd(deltaE + n, _mm_andnot_pd(zero, _mm_sqrt_pd(sum)));
    }
    DeltaEabScalar(lab1 + n * 3, lab2 + n * 3, count - n, deltaE + n);
}

}  // namespace batch
}  // namespace tintora
