// Tables and shared kernels of exp, log, log10 and pow.
//
// Both kernels follow Tang's table-driven method (Tang 1989 for exp, Tang 1990
// for log): a table lookup leaves a reduced argument below 2^-9 in magnitude,
// where a short Taylor polynomial with an explicit remainder suffices. Each
// function has two stages: a single-double one (ExpFast, LogFast) whose error
// bound, near 2^-59.8 for exp and proportional to the square of the reduced
// argument for log, decides the rounding for all but about 1.5 % (exp, pow)
// or a few in a million (log) of the arguments, and a double-double one
// (ExpCore, LogCore, bounds near 2^-68.5) for the rest. Each kernel returns
// an unevaluated sum with the bound derived beside it; the callers round it
// with Ziv's test (Ziv 1991) and fall back to the accurate path when neither
// bound can decide the rounding.
//
// The tables and split constants are generated with MPFR by
// scripts/crmath/gen_exp_log_tables.c into exp_log_tables.cpp.
#ifndef TINTORA_FRAME_CRMATH_EXP_LOG_TABLES_H
#define TINTORA_FRAME_CRMATH_EXP_LOG_TABLES_H

#include <stdint.h>

#include "frame/crmath/bits.h"
#include "frame/crmath/double_double.h"

namespace tintora {
namespace crmath {
namespace tables {

struct LogEntry {
    double r;               // 1/(1 + i/256) rounded to 26 significant bits
    double minus_log_r_hi;  // minus ln r, rounded to a multiple of 2^-42
    double minus_log_r_lo;  // the rest, rounded to nearest
};

extern const double kExpLn2Part1;
extern const double kExpLn2Part2;
extern const double kExpLn2Part3;
extern const double kExpLn2Rest;
extern const double kExpInvLn2Over256;
extern const double kLn2Hi;
extern const double kLn2Lo;
extern const double kInvLn10Hi;
extern const double kInvLn10Lo;
extern const double kInvLn10Head;
extern const double kInvLn10Tail;
extern const double kLn10Hi;
extern const double kLn10Lo;
extern const double kLn10Head;
extern const double kLn10Tail;
struct LogShortEntry {
    double r;      // 1/(1 + i/256) rounded to 10 significant bits
    double delta;  // (1 + i/256) r - 1, exact
    double hi;     // minus ln r rounded to a multiple of 2^-42, plus delta (exact)
    double lo;     // minus ln r, plus delta, minus hi, rounded to nearest
};

extern const DoubleDouble kExp2Table[256];
extern const DoubleDouble kExp2ShortTable[256];
extern const LogShortEntry kLogShortTable[256];
extern const LogEntry kLogTable[256];

}  // namespace tables

namespace detail {

using ::tintora::crmath::Bits;
using ::tintora::crmath::FromBits;

// The bits of a positive, normal, finite double: the common path of log and pow.
inline bool IsPositiveNormal(uint64_t u) {
    return u - 0x0010000000000000ULL < 0x7ff0000000000000ULL - 0x0010000000000000ULL;
}

using ::tintora::crmath::Abs;

// x with the 27 low bits of its significand cleared: at most 26 significant
// bits, so products of two such numbers (or of one and a 27-bit number) are
// exact, and x - Head26(x) is exact.
inline double Head26(double x) { return FromBits(Bits(x) & 0xfffffffff8000000ULL); }

// Ziv's rounding test. The exact value lies within eps * |hi| of hi + lo;
// when both ends of that interval round to the same double, that double is
// the correctly rounded result. The test itself rounds lo +- eps*|hi| once,
// an error below 2^-53 |lo| that every caller's eps covers.
inline bool RoundsUnambiguously(double hi, double lo, double eps, double *result) {
    const double e = eps * Abs(hi);
    const double up = hi + (lo + e);
    const double down = hi + (lo - e);
    *result = up;
    return up == down;
}

// The same test for hi > 0 (the exp kernels' hi is a table value in [1, 2)).
inline bool RoundsUnambiguouslyPositive(double hi, double lo, double eps, double *result) {
    const double e = eps * hi;
    const double up = hi + (lo + e);
    const double down = hi + (lo - e);
    *result = up;
    return up == down;
}

// 2^k for the k of kd = 256 k + j, kd >= -1023 * 256 (|x| <= 708 gives
// kd >= -261487): (kd + 1023 * 256) >> 8 = k + 1023, the biased exponent.
inline double Exp2Scale(int ki) {
    return FromBits((static_cast<uint64_t>(ki + 1023 * 256) >> 8) << 52);
}

// exp(xh + xl) = 2^k * (hi + lo), for |xh| <= 708 and |xl| <= 2^-42.
//
// Reduction: xh + xl = (256 k + j) ln2/256 + r with kd = 256 k + j the
// nearest integer to xh * 256/ln2, so |r| <= ln2/512 (1 + 2^-40) < 2^-9.47;
// |kd| < 2^18. ln2/256 = L1 + L2 + L3 with L1, L2 of 35 bits, so kd*L1 and
// kd*L2 are exact; xh - kd*L1 is exact (both are multiples of ulp(xh) or of
// 2^-43, and the difference is below 2^-9.4); u = xl - kd*L2 is exact when
// xl = 0 and within 2^-79 otherwise (|u| < 2^-26); rh + rl = (xh - kd L1) + u
// exactly (TwoSum), then rl -= kd*L3 (kd L3 < 2^-61), so |rl| < 2^-60 and
// |r - (rh + rl)| < 2^-79 + 2^-115.
//
// exp(r) = 1 + r + q, q = r^2/2 + ... + r^6/720 + rh*rl (Taylor; remainder
// r^7/7! * 1.01 < 2^-78.6; the dropped rl terms rl^2/2 + rh^2 rl/2 < 2^-80).
// |q| < 2^-19.9; the six roundings of its evaluation stay below 4.02 * 2^-53
// |q| < 2^-70.9.
//
// 2^(j/256) = Th + Tl (+ < 2^-79) with Th of 26 bits; r = r1 + r2 with r1 = rh
// rounded to a multiple of 2^-35 (27 bits, so Th*r1 is exact) and |r2| <
// 2^-35. Then
//   T exp(r) = Th + Th r1 + [Tl + (Tl (rh + q) + Th (r2 + q))]
// where Th + Th r1 = hi + e exactly (FastTwoSum, |Th r1| < Th) and the
// bracket, below 2^-19.8 Th, is evaluated with 5 roundings of at most
// 2^-72.8 Th each (Tl rq's rounding and the dropped Tl rl are below 2^-85),
// and lo = e + bracket adds one more (|lo| < 2^-18.7 Th, 2^-71.7 Th).
//
// Relative to T exp(r) >= 0.997 Th: 2^-70.9 (q) + 5 * 2^-72.8 (bracket) +
// 2^-71.7 (lo) + 2^-78 (table, reduction, remainder) < 2^-69.4. With the
// rounding test's own error (2^-53 |lo| < 2^-71.7) the bound 2^-69.1 holds;
// callers use kExpRelativeError = 2^-68.5.
constexpr double kExpRelativeError = 0x1.6a09e667f3bcdp-69;  // 2^-68.5

inline DoubleDouble ExpCore(double xh, double xl, int *k) {
    constexpr double kShift = 0x1.8p52;    // adding it rounds to an integer
    constexpr double kShift35 = 0x1.8p17;  // adding it rounds to a multiple of 2^-35
    const double t = xh * tables::kExpInvLn2Over256 + kShift;
    const double kd = t - kShift;
    // |kd| <= 708 * 256/ln2 + 1 < 2^18 by the caller's range: the conversion is exact.
    const int ki = static_cast<int>(kd);
    const int j = ki & 255;
    *k = (ki - j) / 256;

    const double r0 = xh - kd * tables::kExpLn2Part1;
    const double u = xl - kd * tables::kExpLn2Part2;
    const DoubleDouble r = TwoSum(r0, u);
    const double rh = r.hi;
    const double rl = r.lo - kd * tables::kExpLn2Part3;

    const double rh2 = rh * rh;
    const double poly =
        0.5 + rh * (0x1.5555555555555p-3 +
                    rh * (0x1.5555555555555p-5 +
                          rh * (0x1.1111111111111p-7 + rh * 0x1.6c16c16c16c17p-10)));
    const double q = rh2 * poly + rh * rl;

    const double th = tables::kExp2Table[j].hi;
    const double tl = tables::kExp2Table[j].lo;
    const double r1 = (rh + kShift35) - kShift35;
    const double r2 = (rh - r1) + rl;
    const DoubleDouble head = FastTwoSum(th, th * r1);
    const double bracket = tl + (tl * (rh + q) + th * (r2 + q));
    return {head.hi, head.lo + bracket};
}

// 2^k for -1022 <= k <= 1023.
inline double Exp2Int(int k) { return FromBits(static_cast<uint64_t>(k + 1023) << 52); }

struct LogResult {
    DoubleDouble value;  // ln x = hi + lo, |lo| <= ulp(hi)/2
    double z_cubed;      // |z|^3 of the reduced argument, for pow's error bound
};

// log(x) for positive normal x, or log(x * 2^-extra_exponent) when the caller
// has scaled a subnormal.
//
// Reduction: x = 2^e m; m is taken in [1 - 2^-10, 2 - 2^-9) (when the top
// significand bits round up to 2, e is increased and m halved), and i is the
// nearest integer to (m - 1) * 256, so |m - c| <= 2^-9 for c = 1 + i/256.
// With r = 1/c to 26 bits (table): m r = mh r + ml r with mh = Head26(m)
// exactly (both products exact), mh r - 1 is exact (Sterbenz), and zh + zl =
// m r - 1 exactly (TwoSum), |z| <= 2^-9/c + 2^-25 |m - c| < 2^-9 (1 + 2^-16).
// log(x) = A + log1p(z), A = e ln2Hi + (-log r)Hi exact (multiples of 2^-42
// below 2^10) and the small terms e ln2Lo + (-log r)Lo (both tables to 2^-96).
// Entry 0 is r = 1, A = 0: near x = 1 the result is log1p(z) alone, with z
// exact, so the relative bound holds however small the result.
//
// log1p(z) = z - z^2/2 + z^3 Q(z), Q = 1/3 - z/4 + ... - z^5/8 (Taylor;
// remainder |z|^9/9 (1 + 2^-8) < 2^-57 |z|^3). zh^2/2 = a^2/2 + b with a =
// Head26(zh) (a^2/2 exact), b = (zh - a)(zh + a)/2 + zh zl, and zh - a^2/2 =
// s + t exactly (FastTwoSum); the zl terms of z^3/3 are zh^2 zl (the rest is
// below 2^-106 |z|^3). zh^3 Q(zh) carries at most 3.5 * 2^-53 relative
// error (zh^2, zh^3, the product and Q's last steps), the other terms and
// the four additions of the low part (each below 2^-53 of a partial sum
// under |z|^3/3 + 2^-52 |z|) add under 1.1 * 2^-53 |z|^3 + 2^-103 |z|, and
// the high sum, the Lo terms and the final FastTwoSum under 2^-86 |log x|
// (when A != 0, |log x| >= 2^-10 and |z| <= 2^-9/c, c >= 1 + 1/256).
// So |error| <= 2^-50.5 |z|^3 + 2^-84 |log x|, and relative to |log x|:
// |z|^3/|log x| <= 2^-18 in every case (A = 0: |log x| >= |z| (1 - 2^-9);
// A != 0: |log x| >= 2^-9 for i = 1 and grows faster than |z|^3 shrinks).
// Relative bound 2^-68.5 + 2^-84; callers use kLogRelativeError = 2^-68.
constexpr double kLogRelativeError = 0x1p-68;

inline LogResult LogCore(double x, int extra_exponent) {
    const uint64_t u = Bits(x);
    const uint64_t mantissa = u & 0x000fffffffffffffULL;
    const int index_rounded = static_cast<int>((mantissa + (1ULL << 43)) >> 44);  // 0..256
    const int carry = index_rounded >> 8;
    const int i = index_rounded & 255;
    const int e = static_cast<int>(u >> 52) - 1023 + carry - extra_exponent;
    const double m = FromBits(mantissa | (static_cast<uint64_t>(1023 - carry) << 52));

    const tables::LogEntry &entry = tables::kLogTable[i];
    const double mh = Head26(m);
    const double ml = m - mh;
    const DoubleDouble z = TwoSum(mh * entry.r - 1.0, ml * entry.r);
    const double zh = z.hi;
    const double zl = z.lo;

    const double a = Head26(zh);
    const double half_a2 = 0.5 * (a * a);
    const double b = 0.5 * ((zh - a) * (zh + a)) + zh * zl;
    const DoubleDouble st = FastTwoSum(zh, -half_a2);
    const double zh2 = zh * zh;
    const double zh3 = zh2 * zh;
    const double q =
        0x1.5555555555555p-2 +
        zh * (-0.25 +
              zh * (0x1.999999999999ap-3 +
                    zh * (-0x1.5555555555555p-3 + zh * (0x1.2492492492492p-3 - zh * 0.125))));
    const double low = ((st.lo - b) + zl * (1.0 + zh2)) + zh3 * q;

    const double ed = static_cast<double>(e);
    const double big = ed * tables::kLn2Hi + entry.minus_log_r_hi;
    const DoubleDouble head = FastTwoSum(big, st.hi);
    const double lo = head.lo + ((entry.minus_log_r_lo + ed * tables::kLn2Lo) + low);
    return {FastTwoSum(head.hi, lo), Abs(zh3)};
}

// The first, single-double stages. They round correctly on their own for
// all but about 1.5 % of arguments (exp) or far fewer (log, where the bound
// shrinks with the reduced argument); the rest go on to the double-double
// kernels above.

// exp(xh + xl) = 2^k (hi + lo), hi = 2^(j/256)'s head, for |xh| <= 708 and
// |xl| <= 2^-42, with |error| <= kExpFastRelativeError (hi + lo); kd = 256 k
// + j is returned for Exp2Scale.
//
// Same reduction as ExpCore, but r = (xh - kd L1) + xl - kd (ln2/256 - L1)
// in double. kd is within 0.5 + 2^-33 of xh 256/ln2 (the product's rounding
// is below 2^-35 for |xh 256/ln2| < 2^18), so |r| <= ln2/512 (1 + 2^-32) <
// 2^-9.52 for xl = 0 (2^-9.51 with |xl| <= 2^-42). The last rounding of r is
// at most 2^-63 (|r| < 2^-9: ulp(r) <= 2^-62), kd Rest and Rest's own
// rounding add below 2^-76; when xl != 0 its addition rounds by 2^-63 more.
// exp(r) - 1 = p = r + r^2 (1/2 + r/6 + r^2/24 + r^3/120): remainder r^6/720
// (1.01) < 2^-66.6; the final addition rounds by at most 2^-63 (|p| < 2^-9),
// the rest by 3.1 * 2^-53 |r^2/2| < 2^-71.3. T = Th + Tl (+ 2^-106, the
// ordinary double-double table, Th in [1, 2) and |Tl| <= 2^-53);
// lo = Tl + Th p drops Tl p and rounds twice: three terms of at most
// 2^-53 |p| Th < 2^-62.52 Th each (|p| < 2^-9.52 (1 + 2^-10)), and the rounding test rounds lo +- e
// once more by as much. In units of 2^-60 Th, the scale of the test (eps * hi with hi = Th): 4 *
// 0.175 (products, sums, test) + 0.125 + 0.125 (r, p) + 0.010 (remainder) + 0.001 (the rest, the
// factor exp(r) < 1.0014 included) < 0.97 for xl = 0, below 1.09 with the rounding of r0 + xl. The
// constants keep some room over that: kExpFastRelativeError = 1.1875 * 2^-60 and
// kExpFastLowRelativeError = 1.3125 * 2^-60 (|xl| <= 2^-42). Callers whose
// |xl| is larger (pow) redo the sum at their |r|.
constexpr double kExpFastRelativeError = 0x1.3p-60;
constexpr double kExpFastLowRelativeError = 0x1.5p-60;

template <bool kHasLow>
inline DoubleDouble ExpFastImpl(double xh, double xl, int *kd_out) {
    constexpr double kShift = 0x1.8p52;
    const double t = xh * tables::kExpInvLn2Over256 + kShift;
    const double kd = t - kShift;
    // |kd| < 2^18 by the caller's range: the conversion is exact.
    const int ki = static_cast<int>(kd);
    *kd_out = ki;
    const double r0 = xh - kd * tables::kExpLn2Part1;
    const double r = (kHasLow ? r0 + xl : r0) - kd * tables::kExpLn2Rest;
    const double r2 = r * r;
    // Estrin's scheme: two independent halves shorten the dependency chain.
    const double poly =
        (0.5 + r * 0x1.5555555555555p-3) + r2 * (0x1.5555555555555p-5 + r * 0x1.1111111111111p-7);
    const double p = r + r2 * poly;
    const DoubleDouble &entry = tables::kExp2ShortTable[ki & 255];
    return {entry.hi, entry.lo + entry.hi * p};
}

// exp(x) = Exp2Scale(kd) * (hi + lo); exp(xh + xl) likewise.
inline DoubleDouble ExpFast(double x, int *kd) { return ExpFastImpl<false>(x, 0.0, kd); }
inline DoubleDouble ExpFast(double xh, double xl, int *kd) { return ExpFastImpl<true>(xh, xl, kd); }

struct LogFastResult {
    double hi;
    double lo;
    double error;  // |ln x - (hi + lo)| <= error
};

// log(x) = hi + lo within error, for positive normal x (or a subnormal the
// caller scaled by 2^extra_exponent).
//
// Same split of x = 2^e m as LogCore, with c = 1 + i/256 and r = 1/c to 10
// bits: f = m - c is exact (Sterbenz), |f| <= 2^-9 on the grid of m, so f r
// (at most 43 + 10 bits) is exact, and z = m r - 1 = f r + delta exactly,
// |z| < 1.5 * 2^-9. log(x) = e ln2 + (-log r) + delta + f r + (log1p(z) - z):
// e ln2Hi + hi_i is exact (multiples of 2^-42 below 2^10), f r joins it in a
// FastTwoSum (|f r| <= its size, or it is 0), and log1p(z) - z = -z^2/2 +
// z^3 Q'(z), Q' = 1/3 - z/4 + ... + z^4/7 (Taylor; remainder |z|^8/8 (1 +
// 2^-7) < 0.71 * 2^-53 z^2), evaluated at zd = RN(z) (|zd - z| <= 2^-53 |z|).
// Errors: zd instead of z (1.02), the rounding of zd^2 (0.51), the sum with
// the cubic part (0.51; the cubic part's own errors are below 0.02), the
// addition of poly to the rest of the low part (0.51) and the test's own
// rounding (0.51), and the remainder (0.71), in units of 2^-53 zd^2: below
// 3.9 * 2^-53 zd^2 < 2^-50.8 zd^2. The table's lo (2^-96), e ln2Lo (2^-97
// |e|), their roundings and the sum with the head's low word (|head.lo| <=
// 2^-53 |hi|, so 2^-105 |hi| for it and its share of the next rounding) stay
// below 2^-79 |hi|
// (|hi| >= 2^-10.1 unless i = e = 0, where they vanish). So error =
// 2^-50.5 zd^2 + 2^-79 |hi|: relative 2^-68.5 at worst (near x = 1, where
// hi = z exactly), far less for most arguments.
inline LogFastResult LogFast(double x, int extra_exponent) {
    // Adding 2^43 rounds the significand to 8 fraction bits; a carry out of
    // them increments the exponent field, which then is e for m in [1 -
    // 2^-10, 1) and i = 0, as the reduction wants.
    const uint64_t u = Bits(x);
    const uint64_t t = u + (1ULL << 43);
    const uint64_t exponent_field = t & 0xfff0000000000000ULL;
    const uint64_t i = (t >> 44) & 255;
    const int e = static_cast<int>(t >> 52) - 1023 - extra_exponent;
    const double m = FromBits(u - exponent_field + 0x3ff0000000000000ULL);
    const double c = FromBits((t & 0x000ff00000000000ULL) | 0x3ff0000000000000ULL);
    const tables::LogShortEntry &entry = tables::kLogShortTable[i];
    const double fr = (m - c) * entry.r;
    const double zd = fr + entry.delta;
    const double ed = static_cast<double>(e);
    const DoubleDouble head = FastTwoSum(ed * tables::kLn2Hi + entry.hi, fr);
    const double z2 = zd * zd;
    const double z4 = z2 * z2;
    // Estrin's scheme for the cubic part, whose errors are negligible next to
    // those of -z^2/2 (|z^3 Q'| < 2^-10 z^2).
    const double q = ((0x1.5555555555555p-2 - 0.25 * zd) +
                      z2 * (0x1.999999999999ap-3 - 0x1.5555555555555p-3 * zd)) +
                     z4 * 0x1.2492492492492p-3;
    const double poly = -0.5 * z2 + (z2 * zd) * q;
    // poly, the last term to be ready, comes in last: one addition after it.
    const double lo = (head.lo + (entry.lo + ed * tables::kLn2Lo)) + poly;
    return {head.hi, lo, 0x1.6a09e667f3bcdp-51 * z2 + 0x1p-79 * Abs(head.hi)};
}

}  // namespace detail
}  // namespace crmath
}  // namespace tintora

#endif
