// Eight spectra per step, four in the lanes of each of two AVX registers.
// Rows of four wavelengths of four spectra are loaded whole and transposed,
// so that each lane still accumulates its own spectrum in wavelength order.
// Eight spectra give six independent chains of additions (two per row), which
// hide the latency of the additions that three chains would wait on, and
// each broadcast weight serves two registers: one thread then runs at about
// the rate at which it can read the spectra from memory (with the prefetch
// below). Built for AVX2 without FMA: a fused multiply-add would change the
// sums.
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

// Wavelengths i..i+3 of four spectra, transposed: r[k] holds wavelength i + k
// of spectra s[0..3] in lanes 0..3.
TINTORA_AVX2_TARGET inline void LoadFour(const double *const s[4], int i, __m256d r[4]) {
    const __m256d r0 = _mm256_loadu_pd(s[0] + i);
    const __m256d r1 = _mm256_loadu_pd(s[1] + i);
    const __m256d r2 = _mm256_loadu_pd(s[2] + i);
    const __m256d r3 = _mm256_loadu_pd(s[3] + i);
    const __m256d t0 = _mm256_unpacklo_pd(r0, r1);
    const __m256d t1 = _mm256_unpackhi_pd(r0, r1);
    const __m256d t2 = _mm256_unpacklo_pd(r2, r3);
    const __m256d t3 = _mm256_unpackhi_pd(r2, r3);
    r[0] = _mm256_permute2f128_pd(t0, t2, 0x20);
    r[1] = _mm256_permute2f128_pd(t1, t3, 0x20);
    r[2] = _mm256_permute2f128_pd(t0, t2, 0x31);
    r[3] = _mm256_permute2f128_pd(t1, t3, 0x31);
}

// The same terms as Accumulate for two groups of four spectra (a and b),
// each weight broadcast once for both.
struct Sums8 {
    __m256d xa, ya, za, xb, yb, zb;
};

TINTORA_AVX2_TARGET inline void Accumulate8(__m256d ra, __m256d rb, int i, const XyzWeights &w,
                                            Sums8 &s) {
    const __m256d wx = _mm256_set1_pd(w.w[0][i]);
    const __m256d wy = _mm256_set1_pd(w.w[1][i]);
    const __m256d wz = _mm256_set1_pd(w.w[2][i]);
    s.xa = AddInOrder4(s.xa, _mm256_mul_pd(ra, wx));
    s.xb = AddInOrder4(s.xb, _mm256_mul_pd(rb, wx));
    s.ya = AddInOrder4(s.ya, _mm256_mul_pd(ra, wy));
    s.yb = AddInOrder4(s.yb, _mm256_mul_pd(rb, wy));
    s.za = AddInOrder4(s.za, _mm256_mul_pd(ra, wz));
    s.zb = AddInOrder4(s.zb, _mm256_mul_pd(rb, wz));
}

// Blocks of eight spectra between the one read and the one prefetched: the
// hardware prefetcher alone, following eight interleaved rows, keeps one
// thread at about half the plain read rate from memory; two to four blocks
// (4 to 8 KB) ahead reach it, and four holds better when other processes
// load the memory too.
constexpr std::size_t kAhead = 4;

// Lane k of x, y and z to the triple of spectrum k.
TINTORA_AVX2_TARGET inline void StoreFour(__m256d x, __m256d y, __m256d z, __m256d scale,
                                          double *xyz) {
    double xs[4], ys[4], zs[4];
    _mm256_storeu_pd(xs, _mm256_mul_pd(x, scale));
    _mm256_storeu_pd(ys, _mm256_mul_pd(y, scale));
    _mm256_storeu_pd(zs, _mm256_mul_pd(z, scale));
    for (int k = 0; k < 4; ++k) {
        xyz[k * 3 + 0] = xs[k];
        xyz[k * 3 + 1] = ys[k];
        xyz[k * 3 + 2] = zs[k];
    }
}

}  // namespace

TINTORA_AVX2_TARGET void XyzAvx2(const double *spectra, std::size_t count, const XyzWeights &w,
                                 double *xyz) {
    const __m256d scale = _mm256_set1_pd(w.scale);
    std::size_t n = 0;
    for (; n + 8 <= count; n += 8) {
        const double *const a[4] = {spectra + n * kWavelengths, a[0] + kWavelengths,
                                    a[1] + kWavelengths, a[2] + kWavelengths};
        const double *const b[4] = {a[3] + kWavelengths, b[0] + kWavelengths, b[1] + kWavelengths,
                                    b[2] + kWavelengths};
        if (n + 8 * kAhead + 8 <= count) {
            const char *next = reinterpret_cast<const char *>(a[0] + 8 * kAhead * kWavelengths);
            for (int line = 0; line < 8 * kWavelengths * 8; line += 64) {
                _mm_prefetch(next + line, _MM_HINT_T0);
            }
        }
        const __m256d zero = _mm256_setzero_pd();
        Sums8 s = {zero, zero, zero, zero, zero, zero};
        int i = 0;
        for (; i + 4 <= kWavelengths; i += 4) {
            __m256d ra[4], rb[4];
            LoadFour(a, i, ra);
            LoadFour(b, i, rb);
            for (int k = 0; k < 4; ++k) Accumulate8(ra[k], rb[k], i + k, w, s);
        }
        for (; i < kWavelengths; ++i) {
            Accumulate8(_mm256_set_pd(a[3][i], a[2][i], a[1][i], a[0][i]),
                        _mm256_set_pd(b[3][i], b[2][i], b[1][i], b[0][i]), i, w, s);
        }
        StoreFour(s.xa, s.ya, s.za, scale, xyz + n * 3);
        StoreFour(s.xb, s.yb, s.zb, scale, xyz + n * 3 + 12);
    }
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
