// Correctly rounded atan2: a table-driven double-double fast path with a
// proven error bound and Ziv's rounding test, the accurate path for the
// arguments that test cannot decide.
//
// With n = min(|y|, |x|) and d = max(|y|, |x|), atan2 is K + sigma atan(n/d)
// with K in {0, pi/2, pi} and sigma = +-1 by the quadrant, times the sign of
// y. A table point c = i/128 near n/d (within 0.51/128: the rounding of
// 128 n/d is biased by 0.01 so that c < 2 n/d holds with room, as Sterbenz's
// lemma below needs) gives
//   atan(n/d) = atan(c) + atan(delta),  delta = (n - c d) / (d + c n),
// |delta| <= 0.51/128 < 2^-7.97 (Tang's reduction, Muller, "Elementary
// Functions", ch. 6; written on n and d rather than on n/d, so one division
// serves). c has 8 bits, so c times the 45-bit head of a split n or d is
// exact and n - c d and d + c n are double-doubles with no error beyond the
// rounding of den's low word (2^-98 relative). delta is their quotient as a
// double-double, within 2^-95 relative (the remainder num - delta_hi den is
// exact by Dekker's product and Sterbenz's lemma).
//
// atan(delta) = delta - delta^3/3 + delta^5/5 - delta^7/7 + delta^9/9 (Taylor;
// the remainder is below |delta|^11/11 <= 2^-83.1 |delta|), its cubic and
// higher terms evaluated in double at delta_hi, plus -delta_hi^2 delta_lo for
// the cubic term's share of the low word.
//
// Error bound (absolute): the polynomial part, at most |delta|^3/3 in size,
// has 4.5 roundings of relative 2^-53 and is carried by three more roundings
// of sums of its size: 2^-51.6 |delta|^3 in all. The table (atan(c), pi, pi/2
// within 2^-106 relative), delta's own error, the remainder and the roundings
// of the sums of the small terms add at most 2^-83 |delta| +
// 2^-102 (|atan(c)| + |K| + |result|) <= 2^-83 |delta| + 2^-100 |result|
// (atan(c) and K are at most 4 times the result: |delta| <= atan(c)/2 when
// c > 0, and the result exceeds pi/4 - 2^-8 when K > 0). The test uses
// 2^-51 |delta_hi|^3 + 2^-82 |delta_hi| + 2^-98 |result|, which also covers
// the rounding of low -/+ err in the test itself. Relative to the result that
// is at most 2^-66.9 (c = 0, K = 0, the result near delta), so the accurate
// path is taken for about one argument in 10^4 or fewer (none in 10^6 of the
// library's L*a*b* components).
//
// Ratios below 2^-599 (exponents more than 600 apart) are settled at once:
// beside pi or pi/2 the small angle is far below half an ulp of their
// nearest doubles (pi and pi/2 lie 0.28 ulp from them); alone,
// atan(q) = q (1 - e) with 0 < e < q^2/3 < 2^-1198, while a quotient of two
// doubles that is not a midpoint lies at least 2^-107 q from every midpoint
// between normal doubles and at least 2^-2098 from one between subnormals (the
// distance is a nonzero multiple of a power of two over d), both far more than
// q e, so atan(q) rounds as q does, the correctly rounded division. A quotient can be a midpoint
// only among the subnormals (a normal midpoint has 54 significant bits); there
// atan(q), just below it, rounds to the neighbour toward zero.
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
constexpr uint64_t kSignMask = 0x8000000000000000ULL;
constexpr uint64_t kInfinityBits = 0x7ff0000000000000ULL;
constexpr uint64_t kQuietBit = 0x0008000000000000ULL;

// v with the sign of the sign bit in sign_bits.
inline double WithSign(double v, uint64_t sign_bits) {
    return FromBits((Bits(v) & kAbsMask) | (sign_bits & kSignMask));
}

// Veltkamp's split for a factor with at most 8 significant bits: the head
// keeps 45 bits, so its product with such a factor is exact.
inline DoubleDouble Split8(double a) {
    const double t = 257.0 * a;  // 2^8 + 1
    const double hi = t - (t - a);
    return {hi, a - hi};
}

// The signs sigma by quadrant, (|y| > |x|) * 2 + (x < 0).
const double kSigma[4] = {1.0, -1.0, -1.0, 1.0};

// Some argument is zero, infinite or NaN.
double Special(double y, double x) {
    const uint64_t by = Bits(y);
    const uint64_t bx = Bits(x);
    const uint64_t ay = by & kAbsMask;
    const uint64_t ax = bx & kAbsMask;
    // NaN: glibc returns x + y, which on x86-64 is x quieted when x is a NaN,
    // else y quieted; written with bits so that every target agrees.
    if (ax > kInfinityBits) return FromBits(bx | kQuietBit);
    if (ay > kInfinityBits) return FromBits(by | kQuietBit);
    // Zeros and infinities (C99 Annex F.9.1.4).
    const bool x_negative = (bx & kSignMask) != 0;
    if (ay == 0) return x_negative ? WithSign(trig::kPi.hi, by) : y;
    if (ax == 0) return WithSign(trig::kPiOver2.hi, by);
    if (ax == kInfinityBits) {
        if (ay == kInfinityBits) {
            return WithSign(x_negative ? trig::kThreePiOver4 : 0.25 * trig::kPi.hi, by);
        }
        return x_negative ? WithSign(trig::kPi.hi, by) : WithSign(0.0, by);
    }
    return WithSign(trig::kPiOver2.hi, by);  // y infinite, x finite
}

// Splits a positive finite double into an odd integer times a power of two.
void OddTimesPowerOfTwo(double v, uint64_t *odd, int *exponent) {
    const uint64_t u = Bits(v);
    const int biased = static_cast<int>(u >> 52);
    uint64_t m = u & 0x000fffffffffffffULL;
    int e = -1074;
    if (biased != 0) {
        m |= 0x0010000000000000ULL;
        e = biased - 1075;
    }
    while ((m & 1u) == 0) {
        m >>= 1;
        ++e;
    }
    *odd = m;
    *exponent = e;
}

// The exponents of n <= d are more than 600 apart (see above).
double FarApart(double y, double x, double n, double d, bool swap) {
    const uint64_t by = Bits(y);
    if (swap) return WithSign(trig::kPiOver2.hi, by);
    if ((Bits(x) & kSignMask) != 0) return WithSign(trig::kPi.hi, by);
    const double q = n / d;
    const uint64_t r = Bits(q);
    if (q >= 0x1p-1021 || r == 0) return WithSign(q, by);
    // Below 2^-1021 the doubles are the multiples of 2^-1074, q = r 2^-1074:
    // was n/d exactly the midpoint (2r - 1) 2^-1075, rounded up to even?
    uint64_t odd_n, odd_d;
    int e_n, e_d;
    OddTimesPowerOfTwo(n, &odd_n, &e_n);
    OddTimesPowerOfTwo(d, &odd_d, &e_d);
    if (odd_n % odd_d == 0 && odd_n / odd_d == 2 * r - 1 && e_n - e_d == -1075) {
        return WithSign(FromBits(r - 1), by);
    }
    return WithSign(q, by);
}

}  // namespace

double Atan2(double y, double x) {
    const uint64_t by = Bits(y);
    const uint64_t bx = Bits(x);
    const uint64_t ay = by & kAbsMask;
    const uint64_t ax = bx & kAbsMask;

    // Zeros, infinities and NaNs in one test: u - 1 wraps below for zero.
    if (ax - 1u >= kInfinityBits - 1u || ay - 1u >= kInfinityBits - 1u) return Special(y, x);

    // atan2 = sign(y) (K + sigma atan(n/d)) with n <= d.
    const bool x_negative = (bx & kSignMask) != 0;
    const bool swap = ay > ax;
    const uint64_t bits_n = swap ? ax : ay;
    const uint64_t bits_d = swap ? ay : ax;
    double n = FromBits(bits_n);
    double d = FromBits(bits_d);
    const int exponent_d = static_cast<int>(bits_d >> 52);
    const int exponent_n = static_cast<int>(bits_n >> 52);
    if (exponent_d - exponent_n > 600) return FarApart(y, x, n, d, swap);
    // Keep d within [2^-200, 2^201] so that no product below underflows or
    // overflows: scaling both by the same power of two changes nothing else
    // (n stays above 2^-653, normal, and the scaling is exact).
    if (exponent_d > 1023 + 200 || exponent_d < 1023 - 200) {
        const int biased = exponent_d > 0 ? exponent_d : 1;
        const double scale = FromBits(static_cast<uint64_t>(2047 - biased) << 52);
        n *= scale;
        d *= scale;
    }

    // c = (n/d - 0.01/128) rounded to a multiple of 1/128: adding 1.5 2^45,
    // whose ulp is 2^-7, rounds it there; the low bits of the sum are 128 c.
    const double shifted = (n / d - 0x1.47ae147ae147bp-14) + 0x1.8p45;
    const double c = shifted - 0x1.8p45;
    const uint32_t i = static_cast<uint32_t>(Bits(shifted)) & 0xffu;
    const DoubleDouble ds = Split8(d);
    const DoubleDouble ns = Split8(n);
    // n - c d_hi is exact (Sterbenz: c d_hi lies within a factor 2 of n when
    // c > 0); c d_lo and c n_lo are exact products.
    const DoubleDouble num = TwoSum(n - c * ds.hi, -(c * ds.lo));
    const DoubleDouble den = FastTwoSum(d, c * ns.hi);  // d >= c n
    const double den_lo = den.lo + c * ns.lo;

    // The reciprocal of a rounded den, ready a little sooner than den.hi: it
    // is within 2 ulps of 1/den, so delta_hi is within 3 ulps of delta, the
    // remainder is exact as before and delta_lo absorbs the difference.
    const double inv = 1.0 / (d + c * n);
    const double delta_hi = num.hi * inv;
    const DoubleDouble p = TwoProduct(delta_hi, den.hi);
    const double rem = ((num.hi - p.hi) - p.lo) + (num.lo - delta_hi * den_lo);
    const double delta_lo = rem * inv;

    const double d2 = delta_hi * delta_hi;
    const double poly =
        (delta_hi * d2) *
        (-0x1.5555555555555p-2 +
         d2 * (0x1.999999999999ap-3 + d2 * (-0x1.2492492492492p-3 + d2 * 0x1.c71c71c71c71cp-4)));

    // K + sigma (atan(c) + delta + poly): t (x > 0, |y| <= |x|), pi - t
    // (x < 0), pi/2 -+ t (|y| > |x|). |atan(c)| > |delta| when c > 0, and
    // |K| > |t| when K > 0, so both FastTwoSums are exact (one with a zero
    // first term if c or K is zero). The low words are summed so that delta_lo
    // (the last to be known) comes in last; delta_lo (1 - delta_hi^2) is its
    // share of the linear and the cubic term.
    const uint32_t quadrant = (swap ? 2u : 0u) + (x_negative ? 1u : 0u);
    const DoubleDouble &k = trig::kAtan2Offset[quadrant];
    const double sigma = kSigma[quadrant];
    const DoubleDouble &a = trig::kAtan[i];
    const DoubleDouble t = FastTwoSum(a.hi, delta_hi);
    const DoubleDouble s = FastTwoSum(k.hi, sigma * t.hi);
    const double hi = s.hi;
    const double lo =
        ((s.lo + k.lo) + sigma * ((t.lo + a.lo) + poly)) + delta_lo * (sigma * (1.0 - d2));

    const double abs_delta = Abs(delta_hi);
    const double err = abs_delta * (0x1p-51 * d2 + 0x1p-82) + 0x1p-98 * hi;
    const double down = hi + (lo - err);
    const double up = hi + (lo + err);
    if (down != up) return slow::Atan2(y, x);
    return WithSign(down, by);
}

}  // namespace crmath
}  // namespace tintora
