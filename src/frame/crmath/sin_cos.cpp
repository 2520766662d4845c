// Correctly rounded sin and cos: a table-driven double-double fast path with a
// proven error bound and Ziv's rounding test, the accurate path for the
// arguments that test cannot decide.
//
// Reduction (Cody and Waite 1980): k = nearest integer to x 1024/pi and
// r = x - k pi/1024 with pi/1024 in three parts, |r| <= pi/2048 (1 + 2^-25).
// The index k mod 2048 names a = k pi/1024 on the circle; sin a and cos a come
// from a quarter-circle table by symmetry (Tang 1990; Muller, "Elementary
// Functions", ch. 6), and
//   sin(a + r) = S + C r + (C v - S u),  S = sin a, C = cos a,
//   u = 1 - cos r = r^2/2 - r^4/24 + r^6/720,  v = sin r - r = -r^3/6 + r^5/120 - r^7/5040,
// Taylor polynomials whose remainders are below r^8/8! <= 2^-90 and
// |r| r^8/9! <= 2^-93 |r|. cos(x) is sin(x + pi/2): the same evaluation with
// the index moved a quarter turn, so both share one error bound.
//
// Error bound (absolute, with A = |S| <= 1, R = |r| <= 2^-9.35, |C| <= 1):
//  - table: 2^-106 (A + R); reduction: kKappa |k| (below) plus 2^-105 R;
//  - u evaluated in double (at most six roundings, u <= 2^-19.7) and the rounding of
//    S u: 2^-69.5 A; v (|v| <= 2^-21.3 R) with its roundings and the part of
//    r's low word it leaves out: 2^-71 R;
//  - the sum of the low-order terms, the small terms first: 2^-71.6 A + 2^-71.8 R;
//  - the rounding of low -/+ err in the test itself: 2^-72.5 (A + R).
// In all, 2^-69.05 A + 2^-70 R + kKappa |k|; the test uses 2^-68.5 (A + R),
// which also covers the roundings of the bound's own computation. Since
// |S| <= 2 |sin x| and |r| <= 1.01 |sin x| (sin a and r cannot cancel:
// |r| <= half a step), the bound stays within 2^-66.9 |sin x| and the accurate
// path is taken for about one argument in 10^4 or fewer. Near a multiple of pi
// (S = 0) the bound is relative to r itself; only there the absolute
// reduction term can make the test fail: kKappa |k| <= 2^-91.6 for the
// largest k, so for arguments within about 2^-38 of a multiple of pi (2^-52
// for the library's angles).
//
// Arguments with |x| >= 2^17 (where k no longer fits in 26 bits) are reduced
// by Payne and Hanek's method instead (see SinHuge), with an absolute error
// below 2^-134 in r, and go through the same evaluation.
#include <stdint.h>

#include "frame/crmath/bits.h"
#include "frame/crmath/crmath.h"
#include "frame/crmath/double_double.h"
#include "frame/crmath/slow_path.h"
#include "frame/crmath/trig_tables.h"

namespace tintora {
namespace crmath {

namespace {

constexpr uint64_t kAbsMask = 0x7fffffffffffffffULL;
constexpr uint64_t kExponentMask = 0x7ff0000000000000ULL;
constexpr uint64_t kTwoPowMinus26 = 0x3e50000000000000ULL;  // bits of 2^-26
constexpr uint64_t kTwoPowMinus27 = 0x3e40000000000000ULL;  // bits of 2^-27
constexpr uint64_t kTwoPow17 = 0x4100000000000000ULL;       // bits of 2^17

// 1.5 2^52: adding and subtracting it rounds a double below 2^51 in magnitude
// to the nearest integer (ties to even), with SSE2 or any other binary64 unit.
constexpr double kRoundingShifter = 0x1.8p52;

// The relative coefficient of the error bound above.
constexpr double kEps = 0x1.6a09e667f3bcdp-69;  // 2^-68.5, rounded up
// The reduction's absolute error per unit of |k|: the rounding of k part3
// (2^-53 |k part3|), the rounding of its subtraction (at most as much again)
// and |pi/1024 - (part1 + part2 + part3)| <= 2^-123.1: below 2^-51 |part3|,
// and |part3| < 2^-66.2.
constexpr double kKappa = 0x1p-117;

// The NaN of an invalid operation, the one glibc returns on x86-64 (the sign
// bit set), built from its bits so that every target returns the same.
inline double InvalidNaN() { return FromBits(0xfff8000000000000ULL); }

// sin(a + r) with a = m pi/1024, m in [0, 2048), if the rounding test decides
// it, else 0 (which neither sin nor cos takes here: no double but 0 is a
// multiple of pi/2). reduction_err bounds the absolute error of r.
inline double SinTable(uint32_t m, DoubleDouble r, double reduction_err) {
    // m pi/1024 is a on the circle. sin(a + r) = -sin(a - pi + r) on the lower
    // half, and sin(a + r) = sin((pi - a) - r) past a quarter turn, so the
    // table's first quadrant serves: a' = i pi/1024 with i in [0, 512], and
    // sin x = sign sin(a' + rho r), rho = +-1. As u is even in r and v odd,
    // sin(a' + rho r) = S + rho C (r + v) - S u: rho goes with C, off the path
    // of r.
    static const double kSign[2] = {1.0, -1.0};
    const double sign = kSign[m >> 10];
    const uint32_t half = m & 1023u;
    // Without a branch: the halves of the quadrants come in no order.
    const uint32_t mirrored = (512u - half) >> 31;  // half > 512
    const uint32_t mask = 0u - mirrored;
    const uint32_t i = (half & ~mask) | ((1024u - half) & mask);
    const double rho = kSign[mirrored];
    const double *entry = trig::kSinCos[i];
    const double sh = entry[0];
    const double sl = entry[1];
    const double c26 = rho * entry[2];  // 26 bits
    const double c_rest = rho * entry[3];
    const double ch = c26 + c_rest;

    // Estrin's scheme for u and v: fewer roundings in sequence than Horner's.
    const double r2 = r.hi * r.hi;
    const double r4 = r2 * r2;
    const double u =
        (0.5 * r2 - r4 * (0x1.5555555555555p-5 - r2 * 0x1.6c16c16c16c17p-10)) + r.hi * r.lo;
    const double v = (r.hi * r2) * ((-0x1.5555555555555p-3 + r2 * 0x1.1111111111111p-7) -
                                    r4 * 0x1.a01a01a01a01ap-13);

    // C r: the head of C times the 26-bit head of r is exact, the head of C
    // times the tail of r too (26 + 27 bits); the rest is small.
    const DoubleDouble rs = Split(r.hi);
    // |S| >= sin(pi/1024) > |c26 rs.hi| unless S = 0, so FastTwoSum is exact.
    const DoubleDouble h = FastTwoSum(sh, c26 * rs.hi);
    const double low =
        h.lo + (((((c26 * rs.lo + c_rest * r.hi) + c26 * r.lo) + sl) + ch * v) - sh * u);

    const double err = kEps * (sh + Abs(r.hi)) + reduction_err;
    const double down = h.hi + (low - err);
    const double up = h.hi + (low + err);
    if (down != up) return 0.0;
    return sign * down;
}

// sin(x + quarter_turns pi/2) for 2^-27 <= |x| < 2^17, or 0 (see SinTable).
inline double SinShifted(double x, uint32_t quarter_turns) {
    const double kd = (x * trig::k1024OverPi + kRoundingShifter) - kRoundingShifter;
    // |x| < 2^17 keeps |kd| below 2^25.4, so the conversion is exact.
    const int32_t k = static_cast<int32_t>(kd);

    // x - kd part1 is exact (kd part1 is exact and both lie on the grid of
    // ulp(x)); kd part2 is exact; the rest is summed with its error.
    const double t = x - kd * trig::kPiOver1024Part1;
    const DoubleDouble s = TwoSum(t, -(kd * trig::kPiOver1024Part2));
    const double lo = s.lo - kd * trig::kPiOver1024Part3;
    const DoubleDouble r = TwoSum(s.hi, lo);
    const uint32_t m = (static_cast<uint32_t>(k) + quarter_turns * 512u) & 2047u;
    return SinTable(m, r, kKappa * Abs(kd));
}

// sin(x + quarter_turns pi/2) for finite |x| >= 2^17, or 0 (see SinTable).
//
// Payne and Hanek's reduction (1983): with |x| = M 2^(e-52), M an integer
// below 2^53, the bits of 1024/pi of weight 2^(63-e) and above contribute
// multiples of 2048 to |x| 1024/pi, so only the next 192 bits (a window W)
// are multiplied by M, exactly, in 32-bit limbs. Bits 181 to 191 of the
// 245-bit product M W are |x| 1024/pi mod 2048, the bits below the fraction.
// The bits of 1024/pi below the window, and the 53 lowest bits of the
// product that are dropped, each weigh less than 2^-128 in the fraction f;
// f becomes a double-double within 2^-105 |f|, and r = f pi/1024 within
// 2^-103 |r| + 2^-127 pi/1024 < 2^-103 |r| + 2^-134.
inline double SinHuge(double x, uint32_t quarter_turns) {
    const uint64_t bits = Bits(x);
    const int e = static_cast<int>((bits >> 52) & 0x7ff) - 1023;  // 17 <= e <= 1023
    const uint64_t mantissa = (bits & 0x000fffffffffffffULL) | 0x0010000000000000ULL;

    // The window starts at the bit of weight 2^(62-e): bit e + 10 of the
    // table, counted from the top of its first word.
    const int start = e + 10;
    const int word = start >> 5;
    const int shift = start & 31;
    uint32_t v[6];  // the window, least significant limb first
    for (int j = 0; j < 6; ++j) {
        const uint64_t pair = (static_cast<uint64_t>(trig::k1024OverPiBits[word + j]) << 32) |
                              trig::k1024OverPiBits[word + j + 1];
        v[5 - j] = static_cast<uint32_t>(pair >> (32 - shift));
    }
    const uint32_t m0 = static_cast<uint32_t>(mantissa);
    const uint32_t m1 = static_cast<uint32_t>(mantissa >> 32);
    uint32_t p[8];
    uint64_t carry = 0;
    for (int j = 0; j < 6; ++j) {
        const uint64_t acc = static_cast<uint64_t>(m0) * v[j] + carry;
        p[j] = static_cast<uint32_t>(acc);
        carry = acc >> 32;
    }
    p[6] = static_cast<uint32_t>(carry);
    carry = 0;
    for (int j = 0; j < 6; ++j) {
        const uint64_t acc = static_cast<uint64_t>(m1) * v[j] + p[j + 1] + carry;
        p[j + 1] = static_cast<uint32_t>(acc);
        carry = acc >> 32;
    }
    p[7] = static_cast<uint32_t>(carry);

    uint32_t k = (p[5] >> 21) & 2047u;
    // The fraction's bits 2^-1 .. 2^-64 (product bits 180..117) and
    // 2^-65 .. 2^-128 (116..53).
    uint64_t f1 = ((static_cast<uint64_t>(p[3]) | (static_cast<uint64_t>(p[4]) << 32)) >> 21) |
                  (static_cast<uint64_t>(p[5]) << 43);
    uint64_t f2 = ((static_cast<uint64_t>(p[1]) | (static_cast<uint64_t>(p[2]) << 32)) >> 21) |
                  (static_cast<uint64_t>(p[3]) << 43);
    // The nearest multiple: from f >= 1/2, f - 1 = -(2^128 - F) 2^-128.
    double f_sign = 1.0;
    if ((f1 >> 63) != 0) {
        k = (k + 1u) & 2047u;
        f1 = ~f1 + (f2 == 0 ? 1u : 0u);
        f2 = 0u - f2;
        f_sign = -1.0;
    }
    // Four exact 32-bit pieces, summed largest first (each FastTwoSum has a
    // zero or larger first term).
    const double d1 = static_cast<double>(static_cast<uint32_t>(f1 >> 32)) * 0x1p-32;
    const double d2 = static_cast<double>(static_cast<uint32_t>(f1)) * 0x1p-64;
    const double d3 = static_cast<double>(static_cast<uint32_t>(f2 >> 32)) * 0x1p-96;
    const double d4 = static_cast<double>(static_cast<uint32_t>(f2)) * 0x1p-128;
    const DoubleDouble s1 = FastTwoSum(d1, d2);
    const DoubleDouble s2 = FastTwoSum(s1.hi, d3);
    const DoubleDouble f = FastTwoSum(s2.hi, (s1.lo + s2.lo) + d4);

    const DoubleDouble p_hi = TwoProduct(f.hi, trig::kPiOver1024.hi);
    const double p_lo = p_hi.lo + (f.hi * trig::kPiOver1024.lo + f.lo * trig::kPiOver1024.hi);
    DoubleDouble r = FastTwoSum(p_hi.hi, p_lo);
    // -x reduces to -k and -r.
    const double sign = (bits >> 63) != 0 ? -f_sign : f_sign;
    if ((bits >> 63) != 0) k = (2048u - k) & 2047u;
    r.hi *= sign;
    r.lo *= sign;
    const uint32_t m = (k + quarter_turns * 512u) & 2047u;
    return SinTable(m, r, 0x1p-134);
}

}  // namespace

double Sin(double x) {
    const uint64_t ax = Bits(x) & kAbsMask;
    // |sin x - x| < |x|^3/6 < 2^-54.5 |x|, below half the gap from x to its
    // neighbour toward zero (at least 2^-54 |x|), so sin x rounds to x; the
    // zeros keep their sign.
    if (ax < kTwoPowMinus26) return x;
    if (ax >= kExponentMask) return ax > kExponentMask ? x + x : InvalidNaN();
    const double result = ax < kTwoPow17 ? SinShifted(x, 0u) : SinHuge(x, 0u);
    return result != 0.0 ? result : slow::Sin(x);
}

double Cos(double x) {
    const uint64_t ax = Bits(x) & kAbsMask;
    // 1 - cos x < x^2/2 < 2^-55, less than half the gap below 1 (2^-54).
    if (ax < kTwoPowMinus27) return 1.0;
    if (ax >= kExponentMask) return ax > kExponentMask ? x + x : InvalidNaN();
    const double result = ax < kTwoPow17 ? SinShifted(x, 1u) : SinHuge(x, 1u);
    return result != 0.0 ? result : slow::Cos(x);
}

}  // namespace crmath
}  // namespace tintora
