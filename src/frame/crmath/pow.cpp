// Correctly rounded pow: the special values of C99 Annex F, the shortcuts
// that are exact by themselves, and exp(y log|x|) through the double-double
// kernels of exp_log_tables.h with an error bound computed per call.
#include <math.h>
#include <stdint.h>

#include "frame/crmath/crmath.h"
#include "frame/crmath/exp_log_tables.h"
#include "frame/crmath/slow_path.h"

namespace tintora {
namespace crmath {

namespace {

using detail::Abs;
using detail::IsPositiveNormal;

constexpr uint64_t kSignBit = 0x8000000000000000ULL;
constexpr uint64_t kQuietBit = 0x0008000000000000ULL;
// glibc's result for -2 to the power 0.5 on x86-64.
constexpr uint64_t kInvalidNaN = 0xfff8000000000000ULL;
constexpr uint64_t kPlusInf = 0x7ff0000000000000ULL;
constexpr uint64_t kLowBits = 0x000000000fffffffULL;  // zero for every shortcut's y

enum class Parity { kNotInteger, kOdd, kEven };

// Whether y (finite or infinite, non-zero) is an integer and its parity;
// infinities and every |y| >= 2^53 are even integers.
Parity ParityOf(double y) {
    const uint64_t u = Bits(y);
    const int exponent = static_cast<int>((u >> 52) & 0x7ff) - 1023;
    if (exponent < 0) return Parity::kNotInteger;
    if (exponent > 52) return Parity::kEven;
    const uint64_t fraction = (1ULL << (52 - exponent)) - 1;
    if (u & fraction) return Parity::kNotInteger;
    // The unit bit: bit 52 - exponent, the exponent field's lowest bit when
    // exponent == 0 (1023 is odd, matching y = +-1).
    return ((u >> (52 - exponent)) & 1) ? Parity::kOdd : Parity::kEven;
}

// Double-double products, normalised; the relative error of each is below
// 2^-104 for normalised factors (Multiply: the dropped a.lo b.lo is below
// 2^-106 of the product, the two rounded cross terms and their sum 3 *
// 2^-106; Square and MultiplyByDouble drop or round less). bs, xs: the
// Veltkamp halves of b.hi or x, computed once by the caller.
inline DoubleDouble Multiply(DoubleDouble a, DoubleDouble b) {
    const DoubleDouble p = TwoProduct(a.hi, b.hi);
    return FastTwoSum(p.hi, p.lo + (a.hi * b.lo + a.lo * b.hi));
}

inline DoubleDouble Square(DoubleDouble a) {
    const DoubleDouble s = Split(a.hi);
    const double p = a.hi * a.hi;
    const double e = ((s.hi * s.hi - p) + 2.0 * (s.hi * s.lo)) + s.lo * s.lo;
    return FastTwoSum(p, e + 2.0 * (a.hi * a.lo));
}

inline DoubleDouble MultiplyByDouble(DoubleDouble a, double x, DoubleDouble xs) {
    const DoubleDouble s = Split(a.hi);
    const double p = a.hi * x;
    const double e = ((s.hi * xs.hi - p) + s.hi * xs.lo + s.lo * xs.hi) + s.lo * xs.lo;
    return FastTwoSum(p, e + a.lo * x);
}

// |x|^n for a small integer n (3 <= n <= 16, the CIEDE2000 powers 3 and 7
// among them) in double-double: x^2 exactly, x^(n - n mod 2) by binary
// powering of x^2, then one more factor x for odd n. At most 7 rounded
// products, so the relative error stays below 7 * 2^-104 (1 + 2^-100) <
// 2^-101. For |x| in [2^-60, 2^60] every partial power lies within
// [2^-960, 2^960]: no overflow (Split needs |a| < 2^996) and no underflow
// of the error terms beyond 2^-1074 (relative 2^-114). Only exact midpoints
// fail the test.
double IntegerPower(double ax, int n, bool negative, double x_arg, double y) {
    const DoubleDouble xs = Split(ax);
    const double x2 = ax * ax;
    DoubleDouble base = {x2, ((xs.hi * xs.hi - x2) + 2.0 * (xs.hi * xs.lo)) + xs.lo * xs.lo};
    DoubleDouble result;
    if (n == 7) {
        // x^7 = x^4 x^3: three levels of products instead of four.
        result = Multiply(Square(base), MultiplyByDouble(base, ax, xs));
    } else {
        result = base;
        bool first = true;
        for (int m = n >> 1;; base = Square(base)) {
            if (m & 1) {
                result = first ? base : Multiply(result, base);
                first = false;
            }
            m >>= 1;
            if (m == 0) break;
        }
        if (n & 1) result = MultiplyByDouble(result, ax, xs);
    }
    double rounded;
    if (detail::RoundsUnambiguouslyPositive(result.hi, result.lo, 0x1p-100, &rounded)) {
        return negative ? -rounded : rounded;
    }
    return slow::Pow(x_arg, y);
}

// Overflow or underflow once |w| = |y log|x|| > 708 (or w is infinite):
// the error of w is far below the bands' width, so the result is certain
// beyond them; within them (results near overflow or subnormal, where the
// scaling by 2^k would round twice) the accurate path decides.
double PowOutOfRange(double wh, bool negative, double x_arg, double y) {
    double r;
    if (wh > 710.0) {
        r = FromBits(kPlusInf);
    } else if (wh < -746.0) {
        r = 0.0;
    } else {
        return slow::Pow(x_arg, y);
    }
    return negative ? -r : r;
}

// The double-double stage: log|x| = lh + ll with |error| <= 2^-50.5 |z|^3 +
// 2^-84 |log x| (LogCore); w = y (lh + ll) = wh + wl with wh + wl0 = y lh
// exactly (Dekker) and y ll rounded (2^-106 |w|), so w is within |y|
// (2^-50.5 |z|^3 + 2^-84 |lh|) + 2^-104 |w| of y log|x|, which changes exp(w)
// by that relative amount (times 1 + 2^-60). ExpCore adds kExpRelativeError
// (its bound holds for |wl| <= 2^-42: |wl| < 2^-52 |wh| + 2^-104 |w|).
double PowSecondStage(double x, int extra_exponent, double y, bool negative, double x_arg) {
    const detail::LogResult l = detail::LogCore(x, extra_exponent);
    const double lh = l.value.hi;
    const double wh = y * lh;
    if (!(Abs(wh) <= 708.0)) return PowOutOfRange(wh, negative, x_arg, y);
    // |y lh| <= 708 and |lh| >= 2^-53 (x != 1): Split(y) cannot overflow.
    const DoubleDouble w = TwoProduct(y, lh);
    const double wl = w.lo + y * l.value.lo;
    int k;
    const DoubleDouble v = detail::ExpCore(w.hi, wl, &k);
    const double eps = detail::kExpRelativeError +
                       Abs(y) * (0x1.6a09e667f3bcdp-51 * l.z_cubed + 0x1p-84 * Abs(lh)) + 0x1p-100;
    double rounded;
    if (detail::RoundsUnambiguously(v.hi, v.lo, eps, &rounded)) {
        const double r = rounded * detail::Exp2Int(k);  // exact: normal result
        return negative ? -r : r;
    }
    return slow::Pow(x_arg, y);
}

constexpr double kPowFastRelativeError = 0x1.6p-60;

// |x|^y for positive finite x (normal, or a subnormal scaled by 2^52 with
// extra_exponent = 52) and finite non-zero y, negated when negative is set;
// x_arg and y are the caller's arguments for the accurate path.
//
// First stage: log|x| = hi + lo within e_log (LogFast); hi is ready long
// before lo, so w = y log|x| is taken as w.hi + w.lo = y hi exactly
// (Dekker) plus wl = RN(w.lo + RN(y lo)), within |y| e_log + 2^-51.9 |y lo|
// + 2^-105.9 |w| of y log|x|. The reduction starts from w.hi alone, so wl
// widens r: for |y lo| <= 2^-12, |wl| < 2^-11.99 and |r| < 2^-9.23. ExpFast's
// analysis at that |r| (its two roundings of r and the one of p still below
// 2^-63 each since |r|, |p| < 2^-9; 2^-62.23 Th for each of the three
// products and sums and for the test's own rounding; remainder 2^-64.9)
// gives, in units of 2^-60 Th, 4 * 0.214 + 3 * 0.125 + 0.035 + 0.002 (the
// rest, the factor exp(r) < 1.0017 included) < 1.27, below
// kPowFastRelativeError = 1.375 * 2^-60 (an earlier, looser count gave
// 2^-59.56 = 1.36 * 2^-60). The bound is computed per call; larger |y lo|
// (large |y| with x far from a table point) and |y hi| > 708 go to the
// second stage, which also sorts out overflow and underflow from its
// normalised log.
inline double PowPositive(double x, int extra_exponent, double y, bool negative, double x_arg) {
    // Small integers have at most 5 significant bits: the low bits of y
    // filter them out of the general case at the cost of one test.
    if ((Bits(y) & kLowBits) == 0 && y >= 3.0 && y <= 16.0 && extra_exponent == 0 && x >= 0x1p-60 &&
        x <= 0x1p60) {
        const int n = static_cast<int>(y);  // in [3, 16]
        if (static_cast<double>(n) == y) return IntegerPower(x, n, negative, x_arg, y);
    }
    const detail::LogFastResult l = detail::LogFast(x, extra_exponent);
    if (l.hi == 0.0) return negative ? -1.0 : 1.0;  // x == 1 exactly
    const double wh = y * l.hi;
    const double ylo = y * l.lo;
    if (Abs(wh) <= 708.0 && Abs(ylo) <= 0x1p-12) {
        const DoubleDouble w = TwoProduct(y, l.hi);  // |y| <= 708 * 2^53
        const double wl = w.lo + ylo;
        int kd;
        const DoubleDouble v = detail::ExpFast(w.hi, wl, &kd);
        const double eps = kPowFastRelativeError + Abs(y) * l.error + 0x1p-51 * Abs(ylo) + 0x1p-95;
        double rounded;
        if (detail::RoundsUnambiguouslyPositive(v.hi, v.lo, eps, &rounded)) {
            const double r = rounded * detail::Exp2Scale(kd);  // exact: normal result
            return negative ? -r : r;
        }
    }
    return PowSecondStage(x, extra_exponent, y, negative, x_arg);
}

// 10^y, the library's most frequent power (optical densities): log 10 is a
// constant, ln10 = Hi + Lo to 2^-105, and y Hi is exact in Dekker's product
// with Hi's halves from the table, so w is within 2^-104 |w| < 2^-94 of
// y ln10, far inside the room kExpFastLowRelativeError keeps (|wl| < 2^-42).
double PowTen(double y) {
    const double wh = y * tables::kLn10Hi;
    if (!(Abs(wh) <= 708.0)) return PowOutOfRange(wh, false, 10.0, y);
    const DoubleDouble ys = Split(y);  // |y| < 2^9: no overflow
    const double wl = (((ys.hi * tables::kLn10Head - wh) + ys.hi * tables::kLn10Tail +
                        ys.lo * tables::kLn10Head) +
                       ys.lo * tables::kLn10Tail) +
                      y * tables::kLn10Lo;
    int kd;
    double rounded;
    const DoubleDouble v = detail::ExpFast(wh, wl, &kd);
    if (detail::RoundsUnambiguouslyPositive(v.hi, v.lo, detail::kExpFastLowRelativeError,
                                            &rounded)) {
        return rounded * detail::Exp2Scale(kd);
    }
    int k;
    const DoubleDouble v2 = detail::ExpCore(wh, wl, &k);
    if (detail::RoundsUnambiguously(v2.hi, v2.lo, detail::kExpRelativeError + 0x1p-100, &rounded)) {
        return rounded * detail::Exp2Int(k);
    }
    return slow::Pow(10.0, y);
}

// Every case but positive normal x with finite non-zero y, in Annex F's order.
double PowSpecial(double x, double y) {
    if (y == 0.0) return 1.0;  // even for NaN x
    if (x == 1.0) return 1.0;  // even for NaN y
    if (x != x) return FromBits(Bits(x) | kQuietBit);
    if (y != y) return FromBits(Bits(y) | kQuietBit);
    const Parity parity = ParityOf(y);
    const bool odd = parity == Parity::kOdd;
    const double inf = FromBits(kPlusInf);
    if (x == 0.0) {
        // A pole for y < 0; the sign of zero survives odd integer powers.
        if (y < 0.0) return odd ? FromBits((Bits(x) & kSignBit) | kPlusInf) : inf;
        return odd ? x : 0.0;
    }
    if (Abs(y) == inf) {
        if (x == -1.0) return 1.0;
        return ((Abs(x) < 1.0) == (y < 0.0)) ? inf : 0.0;
    }
    if (Abs(x) == inf) {
        if (x > 0.0) return y < 0.0 ? 0.0 : inf;
        if (y < 0.0) return odd ? -0.0 : 0.0;
        return odd ? -inf : inf;
    }
    // Finite non-zero x and y.
    bool negative = false;
    double ax = x;
    if (x < 0.0) {
        if (parity == Parity::kNotInteger) return FromBits(kInvalidNaN);
        negative = odd;
        ax = -x;
        if (y == 1.0) return x;
        if (y == -1.0) return 1.0 / x;
    }
    if (ax < 0x1p-1022) return PowPositive(ax * 0x1p52, 52, y, negative, x);
    return PowPositive(ax, 0, y, negative, x);
}

}  // namespace

double Pow(double x, double y) {
    // Exact shortcuts: a single rounding of the exact value. y == 2 holds for
    // every x (NaN quieted by the product, pow(-0, 2) = +0).
    if (y == 2.0) return x * x;
    const uint64_t ux = Bits(x);
    const uint64_t uy = Bits(y);
    const bool x_positive_normal = IsPositiveNormal(ux);
    const bool y_finite_nonzero = (uy << 1) - 1 < 0xffe0000000000000ULL - 1;
    if (!(x_positive_normal && y_finite_nonzero)) return PowSpecial(x, y);
    if ((uy & kLowBits) == 0) {
        if (y == 1.0) return x;
        if (y == -1.0) return 1.0 / x;
        if (y == 0.5) return sqrt(x);
    }
    if (x == 10.0) return PowTen(y);
    return PowPositive(x, 0, y, false, x);
}

}  // namespace crmath
}  // namespace tintora
