// Error-free transformations and double-double arithmetic.
//
// A double-double is an unevaluated sum hi + lo with |lo| <= ulp(hi)/2. The
// exact products use Veltkamp's split and Dekker's product rather than a
// fused multiply-add, so every target computes the same bits whether or not
// it has FMA (the library is built with -ffp-contract=off).
#ifndef TINTORA_FRAME_CRMATH_DOUBLE_DOUBLE_H
#define TINTORA_FRAME_CRMATH_DOUBLE_DOUBLE_H

namespace tintora {
namespace crmath {

struct DoubleDouble {
    double hi;
    double lo;
};

// s + e == a + b exactly, for any a and b (Knuth's TwoSum, 6 operations).
inline DoubleDouble TwoSum(double a, double b) {
    const double s = a + b;
    const double bb = s - a;
    const double e = (a - (s - bb)) + (b - bb);
    return {s, e};
}

// s + e == a + b exactly, provided |a| >= |b| or a == 0 (Dekker, 3 operations).
inline DoubleDouble FastTwoSum(double a, double b) {
    const double s = a + b;
    const double e = b - (s - a);
    return {s, e};
}

// Veltkamp's split: hi + lo == a exactly, each half with at most 26
// significant bits, so the product of two halves is exact. Valid for
// |a| < 2^996 (the multiplication by 2^27 + 1 must not overflow).
inline DoubleDouble Split(double a) {
    constexpr double kSplitter = 134217729.0;  // 2^27 + 1
    const double t = kSplitter * a;
    const double hi = t - (t - a);
    return {hi, a - hi};
}

// p + e == a * b exactly, barring overflow and underflow (Dekker's product).
inline DoubleDouble TwoProduct(double a, double b) {
    const double p = a * b;
    const DoubleDouble as = Split(a);
    const DoubleDouble bs = Split(b);
    const double e = ((as.hi * bs.hi - p) + as.hi * bs.lo + as.lo * bs.hi) + as.lo * bs.lo;
    return {p, e};
}

}  // namespace crmath
}  // namespace tintora

#endif
