// The L*a*b* lanes on AVX2: four items per step.
// This file alone is compiled with -mavx2 (batch/CMakeLists.txt), without
// FMA: a fused multiply-add would change the bits. Everything it defines
// beside LabAvx2 has internal linkage, so no AVX2 code can stand in for a
// function of the other files.
#include <immintrin.h>

#include "lab_kernels.h"
#include "lab_lanes.h"

namespace tintora {
namespace batch {

namespace {

struct Avx2 {
    using D = __m256d;
    using I = __m256i;
    static constexpr int kLanes = 4;

    static D Set(double v) { return _mm256_set1_pd(v); }
    static D Load(const double *p) { return _mm256_loadu_pd(p); }
    static void Store(double *p, D v) { _mm256_storeu_pd(p, v); }
    static D Add(D a, D b) { return _mm256_add_pd(a, b); }
    static D Sub(D a, D b) { return _mm256_sub_pd(a, b); }
    static D Mul(D a, D b) { return _mm256_mul_pd(a, b); }
    static D Div(D a, D b) { return _mm256_div_pd(a, b); }
    static D And(D a, D b) { return _mm256_and_pd(a, b); }
    static D Abs(D a) { return _mm256_andnot_pd(_mm256_set1_pd(-0.0), a); }
    static D Gt(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_GT_OQ); }
    static D Lt(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_LT_OQ); }
    static D Eq(D a, D b) { return _mm256_cmp_pd(a, b, _CMP_EQ_OQ); }
    static D Blend(D mask, D a, D b) { return _mm256_blendv_pd(b, a, mask); }
    static unsigned Bits(D mask) { return static_cast<unsigned>(_mm256_movemask_pd(mask)); }

    static I AsInt(D v) { return _mm256_castpd_si256(v); }
    static D AsDouble(I v) { return _mm256_castsi256_pd(v); }
    static I Const(uint64_t c) { return _mm256_set1_epi64x(static_cast<long long>(c)); }
    static I AddI(I a, uint64_t c) { return _mm256_add_epi64(a, Const(c)); }
    static I SubI(I a, uint64_t c) { return _mm256_sub_epi64(a, Const(c)); }
    static I SubI(I a, I b) { return _mm256_sub_epi64(a, b); }
    static I AndI(I a, uint64_t c) { return _mm256_and_si256(a, Const(c)); }
    static I OrI(I a, uint64_t c) { return _mm256_or_si256(a, Const(c)); }
    static I Srl8(I a) { return _mm256_srli_epi64(a, 8); }
    static I Srl44(I a) { return _mm256_srli_epi64(a, 44); }
    static I Srl52(I a) { return _mm256_srli_epi64(a, 52); }
    static I Sll52(I a) { return _mm256_slli_epi64(a, 52); }

    // The entries of the four lanes are loaded whole and transposed: four
    // loads and a few shuffles cost less than a gather per field.
    static void Indices(I v, int64_t idx[4]) {
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(idx), v);
    }
    static void LogEntries(I i, D *r, D *delta, D *hi, D *lo) {
        const crmath::tables::LogShortEntry *t = crmath::tables::kLogShortTable;
        static_assert(sizeof *t == 4 * sizeof(double), "rows of four doubles");
        int64_t idx[4];
        Indices(i, idx);
        const D e0 = _mm256_loadu_pd(&t[idx[0]].r);
        const D e1 = _mm256_loadu_pd(&t[idx[1]].r);
        const D e2 = _mm256_loadu_pd(&t[idx[2]].r);
        const D e3 = _mm256_loadu_pd(&t[idx[3]].r);
        const D t0 = _mm256_unpacklo_pd(e0, e1);  // r0 r1 hi0 hi1
        const D t1 = _mm256_unpackhi_pd(e0, e1);  // delta0 delta1 lo0 lo1
        const D t2 = _mm256_unpacklo_pd(e2, e3);
        const D t3 = _mm256_unpackhi_pd(e2, e3);
        *r = _mm256_permute2f128_pd(t0, t2, 0x20);
        *delta = _mm256_permute2f128_pd(t1, t3, 0x20);
        *hi = _mm256_permute2f128_pd(t0, t2, 0x31);
        *lo = _mm256_permute2f128_pd(t1, t3, 0x31);
    }
    static void Exp2Entries(I j, D *hi, D *lo) {
        const crmath::DoubleDouble *t = crmath::tables::kExp2ShortTable;
        static_assert(sizeof *t == 2 * sizeof(double), "rows of two doubles");
        int64_t idx[4];
        Indices(j, idx);
        const D e02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&t[idx[0]].hi)),
                                           _mm_loadu_pd(&t[idx[2]].hi), 1);
        const D e13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&t[idx[1]].hi)),
                                           _mm_loadu_pd(&t[idx[3]].hi), 1);
        *hi = _mm256_unpacklo_pd(e02, e13);
        *lo = _mm256_unpackhi_pd(e02, e13);
    }
};

}  // namespace

std::size_t LabAvx2(const double *xyz, std::size_t count, const double *white, double *lab) {
    const std::size_t lanes = count - count % Avx2::kLanes;
    lanes::Lab<Avx2>(xyz, lanes, white, lab);
    return lanes;
}

}  // namespace batch
}  // namespace tintora
