// Two spectra per step, one in each lane of an SSE2 register. Pairs of
// wavelengths of both spectra are loaded whole and transposed (2 x 2), so that
// each lane still accumulates its own spectrum in wavelength order.
#include <emmintrin.h>

#include "xyz_kernels.h"

namespace tintora {
namespace batch {

namespace {

// sum + term, the sum as the first operand (see AddInOrder).
inline __m128d AddInOrder2(__m128d sum, __m128d term) {
    __asm__("addpd %1, %0" : "+x"(sum) : "x"(term));
    return sum;
}

inline void Accumulate(__m128d r, int i, const XyzWeights &w, __m128d &x, __m128d &y, __m128d &z) {
    x = AddInOrder2(x, _mm_mul_pd(r, _mm_set1_pd(w.w[0][i])));
    y = AddInOrder2(y, _mm_mul_pd(r, _mm_set1_pd(w.w[1][i])));
    z = AddInOrder2(z, _mm_mul_pd(r, _mm_set1_pd(w.w[2][i])));
}

}  // namespace

void XyzSse2(const double *spectra, std::size_t count, const XyzWeights &w, double *xyz) {
    const __m128d scale = _mm_set1_pd(w.scale);
    std::size_t n = 0;
    for (; n + 2 <= count; n += 2) {
        const double *a = spectra + n * kWavelengths;
        const double *b = a + kWavelengths;
        __m128d x = _mm_setzero_pd(), y = _mm_setzero_pd(), z = _mm_setzero_pd();
        int i = 0;
        for (; i + 2 <= kWavelengths; i += 2) {
            const __m128d ra = _mm_loadu_pd(a + i);
            const __m128d rb = _mm_loadu_pd(b + i);
            Accumulate(_mm_unpacklo_pd(ra, rb), i, w, x, y, z);
            Accumulate(_mm_unpackhi_pd(ra, rb), i + 1, w, x, y, z);
        }
        for (; i < kWavelengths; ++i) Accumulate(_mm_set_pd(b[i], a[i]), i, w, x, y, z);
        x = _mm_mul_pd(x, scale);
        y = _mm_mul_pd(y, scale);
        z = _mm_mul_pd(z, scale);
        // Lane 0 is spectrum n, lane 1 spectrum n + 1.
        _mm_storeu_pd(xyz + n * 3, _mm_unpacklo_pd(x, y));
        _mm_storeu_pd(xyz + n * 3 + 2, _mm_move_sd(x, z));
        _mm_storeu_pd(xyz + n * 3 + 4, _mm_unpackhi_pd(y, z));
    }
    XyzScalar(spectra + n * kWavelengths, count - n, w, xyz + n * 3);
}

}  // namespace batch
}  // namespace tintora
