// The L*a*b* lanes on AVX2: four items per step, the table entries gathered.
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
    // Component c of the four triples at p.
    static D Component(const double *p, int c) {
        return _mm256_set_pd(p[9 + c], p[6 + c], p[3 + c], p[c]);
    }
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

    // Field f of entries i of a table of rows of `width` doubles.
    template <int kWidth>
    static D Gather(const double *field, I i) {
        return _mm256_i64gather_pd(field, _mm256_slli_epi64(i, kWidth == 4 ? 2 : 1), 8);
    }
    static void LogEntries(I i, D *r, D *delta, D *hi, D *lo) {
        const crmath::tables::LogShortEntry *t = crmath::tables::kLogShortTable;
        static_assert(sizeof *t == 4 * sizeof(double), "rows of four doubles");
        *r = Gather<4>(&t->r, i);
        *delta = Gather<4>(&t->delta, i);
        *hi = Gather<4>(&t->hi, i);
        *lo = Gather<4>(&t->lo, i);
    }
    static void Exp2Entries(I j, D *hi, D *lo) {
        const crmath::DoubleDouble *t = crmath::tables::kExp2ShortTable;
        static_assert(sizeof *t == 2 * sizeof(double), "rows of two doubles");
        *hi = Gather<2>(&t->hi, j);
        *lo = Gather<2>(&t->lo, j);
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
