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
// reduction term kKappa |k| can make the test fail, for arguments within about
// 2^-40 of a multiple of pi.
//
// Arguments with |x| >= 2^17 (where k no longer fits in 26 bits) go to the
// accurate path: the library's angles lie in [-7, 7].
#include <stdint.h>
#include <string.h>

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

inline uint64_t Bits(double x) {
    uint64_t u;
    memcpy(&u, &x, sizeof u);
    return u;
}

inline double FromBits(uint64_t u) {
    double x;
    memcpy(&x, &u, sizeof x);
    return x;
}

inline double Abs(double x) { return FromBits(Bits(x) & kAbsMask); }

// The NaN of an invalid operation, the one glibc returns on x86-64 (the sign
// bit set), built from its bits so that every target returns the same.
inline double InvalidNaN() { return FromBits(0xfff8000000000000ULL); }

// sin(x + quarter_turns pi/2) for 2^-27 <= |x| < 2^17 if the rounding test
// decides it, else 0 (which neither sin nor cos takes on these arguments:
// no double but 0 is a multiple of pi/2).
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

    // m pi/1024 is a on the circle. sin(a + r) = -sin(a - pi + r) on the lower
    // half, and sin(a + r) = sin((pi - a) - r) past a quarter turn, so the
    // table's first quadrant serves: a' = i pi/1024 with i in [0, 512], and
    // sin x = sign sin(a' + rho r), rho = +-1. As u is even in r and v odd,
    // sin(a' + rho r) = S + rho C (r + v) - S u: rho goes with C, off the path
    // of r.
    static const double kSign[2] = {1.0, -1.0};
    const uint32_t m = (static_cast<uint32_t>(k) + quarter_turns * 512u) & 2047u;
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

    const double err = kEps * (sh + Abs(r.hi)) + kKappa * Abs(kd);
    const double down = h.hi + (low - err);
    const double up = h.hi + (low + err);
    if (down != up) return 0.0;
    return sign * down;
}

}  // namespace

double Sin(double x) {
    const uint64_t ax = Bits(x) & kAbsMask;
    // |sin x - x| < |x|^3/6 < 2^-54.5 |x|, below half the gap from x to its
    // neighbour toward zero (at least 2^-54 |x|), so sin x rounds to x; the
    // zeros keep their sign.
    if (ax < kTwoPowMinus26) return x;
    if (ax >= kTwoPow17) {
        if (ax >= kExponentMask) return ax > kExponentMask ? x + x : InvalidNaN();
        return slow::Sin(x);
    }
    const double result = SinShifted(x, 0u);
    return result != 0.0 ? result : slow::Sin(x);
}

double Cos(double x) {
    const uint64_t ax = Bits(x) & kAbsMask;
    // 1 - cos x < x^2/2 < 2^-55, less than half the gap below 1 (2^-54).
    if (ax < kTwoPowMinus27) return 1.0;
    if (ax >= kTwoPow17) {
        if (ax >= kExponentMask) return ax > kExponentMask ? x + x : InvalidNaN();
        return slow::Cos(x);
    }
    const double result = SinShifted(x, 1u);
    return result != 0.0 ? result : slow::Cos(x);
}

}  // namespace crmath
}  // namespace tintora
