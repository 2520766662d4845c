// The L*a*b* lanes on SSE2: two items per step. SSE2 has no gather: the
// table entries of the two lanes are loaded one by one.
#include <emmintrin.h>

#include "lab_kernels.h"
#include "lab_lanes.h"

namespace tintora {
namespace batch {

namespace {

// Supplies the register operations from which lanes::Lab and CubeRoots are built, so the formula
// itself stays in the shared templates. LabSse2 instantiates them with this type for the even part
// of the batch and reports how many items that covered. Lane 0 is the low half of a register and
// the lower address in memory, an order that loads, masks and table lookups all have to share.
struct Sse2 {
    using D = __m128d;
    using I = __m128i;
    static constexpr int kLanes = 2;

    static D Set(double v) { return _mm_set1_pd(v); }
    // Unaligned access: an array of doubles need not start on a 16-byte boundary.
    static D Load(const double *p) { return _mm_loadu_pd(p); }
    static void Store(double *p, D v) { _mm_storeu_pd(p, v); }
    static D Add(D a, D b) { return _mm_add_pd(a, b); }
    static D Sub(D a, D b) { return _mm_sub_pd(a, b); }
    static D Mul(D a, D b) { return _mm_mul_pd(a, b); }
    static D Div(D a, D b) { return _mm_div_pd(a, b); }
    static D And(D a, D b) { return _mm_and_pd(a, b); }
    // -0.0 has only the sign bit set, so and-not clears the sign and keeps the rest.
    static D Abs(D a) { return _mm_andnot_pd(_mm_set1_pd(-0.0), a); }
    // A NaN operand makes this and the next two comparisons false, which sends a NaN ratio to the
    // linear segment.
    static D Gt(D a, D b) { return _mm_cmpgt_pd(a, b); }
    static D Lt(D a, D b) { return _mm_cmplt_pd(a, b); }
    static D Eq(D a, D b) { return _mm_cmpeq_pd(a, b); }
    // mask ? a : b, lane by lane (mask lanes all ones or all zeros).
    static D Blend(D mask, D a, D b) {
        return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b));
    }
    // Lane k's sign becomes bit k: a mask true only in lane 1 gives 2.
    static unsigned Bits(D mask) { return static_cast<unsigned>(_mm_movemask_pd(mask)); }

    static I AsInt(D v) { return _mm_castpd_si128(v); }
    static D AsDouble(I v) { return _mm_castsi128_pd(v); }
    static I Const(uint64_t c) { return _mm_set1_epi64x(static_cast<long long>(c)); }
    static I AddI(I a, uint64_t c) { return _mm_add_epi64(a, Const(c)); }
    static I SubI(I a, uint64_t c) { return _mm_sub_epi64(a, Const(c)); }
    static I SubI(I a, I b) { return _mm_sub_epi64(a, b); }
    static I AndI(I a, uint64_t c) { return _mm_and_si128(a, Const(c)); }
    static I OrI(I a, uint64_t c) { return _mm_or_si128(a, Const(c)); }
    // The right shifts fill with zeros, so CubeRoots adds the bias before shifting: for ki = -3,
    // (-3 + 261888) >> 8 = 1022, the exponent field of 2^-1.
    static I Srl8(I a) { return _mm_srli_epi64(a, 8); }
    static I Srl44(I a) { return _mm_srli_epi64(a, 44); }
    static I Srl52(I a) { return _mm_srli_epi64(a, 52); }
    static I Sll52(I a) { return _mm_slli_epi64(a, 52); }

    // The low 32 bits of each 64-bit lane (the callers' indices are below 256).
    static void Indices(I v, int idx[2]) {
        idx[0] = _mm_cvtsi128_si32(v);
        idx[1] = _mm_cvtsi128_si32(_mm_srli_si128(v, 8));
    }
    // _mm_set_pd takes the high lane first, hence e1 before e0.
    static void LogEntries(I i, D *r, D *delta, D *hi, D *lo) {
        int idx[2];
        Indices(i, idx);
        const crmath::tables::LogShortEntry &e0 = crmath::tables::kLogShortTable[idx[0]];
        const crmath::tables::LogShortEntry &e1 = crmath::tables::kLogShortTable[idx[1]];
        *r = _mm_set_pd(e1.r, e0.r);
        *delta = _mm_set_pd(e1.delta, e0.delta);
        *hi = _mm_set_pd(e1.hi, e0.hi);
        *lo = _mm_set_pd(e1.lo, e0.lo);
    }
    static void Exp2Entries(I j, D *hi, D *lo) {
        int idx[2];
        Indices(j, idx);
        const crmath::DoubleDouble &e0 = crmath::tables::kExp2ShortTable[idx[0]];
        const crmath::DoubleDouble &e1 = crmath::tables::kExp2ShortTable[idx[1]];
        *hi = _mm_set_pd(e1.hi, e0.hi);
        *lo = _mm_set_pd(e1.lo, e0.lo);
    }
};

}  // namespace

std::size_t LabSse2(const double *xyz, std::size_t count, const double *white, double *lab) {
    // With count 5 this is 4; with count 1 it is 0 and nothing is written to lab.
    const std::size_t lanes = count - count % Sse2::kLanes;
    lanes::Lab<Sse2>(xyz, lanes, white, lab);
    return lanes;
}

}  // namespace batch
}  // namespace tintora
