// Two spectra per step, one in each lane of an SSE2 register.
#include <emmintrin.h>

#include "xyz_kernels.h"

namespace tintora {
namespace batch {

void XyzSse2(const double *spectra, std::size_t count, const XyzWeights &w, double *xyz) {
    const __m128d scale = _mm_set1_pd(0.00001);
    std::size_t n = 0;
    for (; n + 2 <= count; n += 2) {
        const double *a = spectra + n * kWavelengths;
        const double *b = a + kWavelengths;
        __m128d x = _mm_setzero_pd(), y = _mm_setzero_pd(), z = _mm_setzero_pd();
        for (int i = 0; i < kWavelengths; ++i) {
            const __m128d r = _mm_set_pd(b[i], a[i]);
            x = _mm_add_pd(x, _mm_mul_pd(r, _mm_set1_pd(w.w[0][i])));
            y = _mm_add_pd(y, _mm_mul_pd(r, _mm_set1_pd(w.w[1][i])));
            z = _mm_add_pd(z, _mm_mul_pd(r, _mm_set1_pd(w.w[2][i])));
        }
        x = _mm_mul_pd(x, scale);
        y = _mm_mul_pd(y, scale);
        z = _mm_mul_pd(z, scale);
        double xs[2], ys[2], zs[2];
        _mm_storeu_pd(xs, x);
        _mm_storeu_pd(ys, y);
        _mm_storeu_pd(zs, z);
        for (int k = 0; k < 2; ++k) {
            xyz[(n + k) * 3 + 0] = xs[k];
            xyz[(n + k) * 3 + 1] = ys[k];
            xyz[(n + k) * 3 + 2] = zs[k];
        }
    }
    XyzScalar(spectra + n * kWavelengths, count - n, w, xyz + n * 3);
}

}  // namespace batch
}  // namespace tintora
