// Four spectra per step in the lanes of an AVX register. Rows of four
// wavelengths of four spectra are loaded whole and transposed, so that each
// lane still accumulates its own spectrum in wavelength order. Built for AVX2
// without FMA: a fused multiply-add would change the sums.
#include <immintrin.h>

#include "xyz_kernels.h"

namespace tintora {
namespace batch {

#if defined(__x86_64__) || defined(__i386__)
#define TINTORA_AVX2_TARGET __attribute__((target("avx2")))
#else
#define TINTORA_AVX2_TARGET
#endif

namespace {

// sum + term, the sum as the first operand (see AddInOrder).
TINTORA_AVX2_TARGET inline __m256d AddInOrder4(__m256d sum, __m256d term) {
    __asm__("vaddpd %1, %0, %0" : "+x"(sum) : "x"(term));
    return sum;
}

TINTORA_AVX2_TARGET inline void Accumulate(__m256d r, int i, const XyzWeights &w, __m256d &x,
                                           __m256d &y, __m256d &z) {
    x = AddInOrder4(x, _mm256_mul_pd(r, _mm256_set1_pd(w.w[0][i])));
    y = AddInOrder4(y, _mm256_mul_pd(r, _mm256_set1_pd(w.w[1][i])));
    z = AddInOrder4(z, _mm256_mul_pd(r, _mm256_set1_pd(w.w[2][i])));
}

}  // namespace

TINTORA_AVX2_TARGET void XyzAvx2(const double *spectra, std::size_t count, const XyzWeights &w,
                                 double *xyz) {
    const __m256d scale = _mm256_set1_pd(w.scale);
    std::size_t n = 0;
    for (; n + 4 <= count; n += 4) {
        const double *s0 = spectra + n * kWavelengths;
        const double *s1 = s0 + kWavelengths;
        const double *s2 = s1 + kWavelengths;
        const double *s3 = s2 + kWavelengths;
        __m256d x = _mm256_setzero_pd(), y = _mm256_setzero_pd(), z = _mm256_setzero_pd();
        int i = 0;
        for (; i + 4 <= kWavelengths; i += 4) {
            const __m256d r0 = _mm256_loadu_pd(s0 + i);
            const __m256d r1 = _mm256_loadu_pd(s1 + i);
            const __m256d r2 = _mm256_loadu_pd(s2 + i);
            const __m256d r3 = _mm256_loadu_pd(s3 + i);
            const __m256d t0 = _mm256_unpacklo_pd(r0, r1);
            const __m256d t1 = _mm256_unpackhi_pd(r0, r1);
            const __m256d t2 = _mm256_unpacklo_pd(r2, r3);
            const __m256d t3 = _mm256_unpackhi_pd(r2, r3);
            Accumulate(_mm256_permute2f128_pd(t0, t2, 0x20), i + 0, w, x, y, z);
            Accumulate(_mm256_permute2f128_pd(t1, t3, 0x20), i + 1, w, x, y, z);
            Accumulate(_mm256_permute2f128_pd(t0, t2, 0x31), i + 2, w, x, y, z);
            Accumulate(_mm256_permute2f128_pd(t1, t3, 0x31), i + 3, w, x, y, z);
        }
        for (; i < kWavelengths; ++i) {
            Accumulate(_mm256_set_pd(s3[i], s2[i], s1[i], s0[i]), i, w, x, y, z);
        }
        x = _mm256_mul_pd(x, scale);
        y = _mm256_mul_pd(y, scale);
        z = _mm256_mul_pd(z, scale);
        double xs[4], ys[4], zs[4];
        _mm256_storeu_pd(xs, x);
        _mm256_storeu_pd(ys, y);
        _mm256_storeu_pd(zs, z);
        for (int k = 0; k < 4; ++k) {
            xyz[(n + k) * 3 + 0] = xs[k];
            xyz[(n + k) * 3 + 1] = ys[k];
            xyz[(n + k) * 3 + 2] = zs[k];
        }
    }
    XyzSse2(spectra + n * kWavelengths, count - n, w, xyz + n * 3);
}

}  // namespace batch
}  // namespace tintora
