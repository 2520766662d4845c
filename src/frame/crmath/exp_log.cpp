// Correctly rounded exp, log and log10: the special values, the double-double
// kernels of exp_log_tables.h with Ziv's rounding test, and the accurate path
// for the arguments the test cannot decide.
#include <stdint.h>

#include "frame/crmath/crmath.h"
#include "frame/crmath/exp_log_tables.h"
#include "frame/crmath/slow_path.h"

namespace tintora {
namespace crmath {

namespace {

using detail::IsPositiveNormal;

constexpr uint64_t kQuietBit = 0x0008000000000000ULL;
// glibc's result for the logarithm of -1 on x86-64.
constexpr uint64_t kInvalidNaN = 0xfff8000000000000ULL;
// glibc's log10 of a negative number is the positive quiet NaN instead.
constexpr uint64_t kLog10InvalidNaN = 0x7ff8000000000000ULL;
constexpr uint64_t kPlusInf = 0x7ff0000000000000ULL;
constexpr uint64_t kMinusInf = 0xfff0000000000000ULL;

// exp outside [-708, 708] or NaN. exp(x) overflows for x > 709.7827 and is
// below half the least subnormal for x < -745.1333; the band in between
// (near overflow and the subnormal results, where the scaling by 2^k would
// round a second time) goes to the accurate path.
double ExpSpecial(double x) {
    if (x != x) return FromBits(Bits(x) | kQuietBit);
    if (x > 709.8) return FromBits(kPlusInf);
    if (x < -745.2) return 0.0;
    return slow::Exp(x);
}

// log of zero, negative numbers, infinities and NaN; false for a positive
// subnormal.
bool LogSpecial(double x, double *result) {
    const uint64_t u = Bits(x);
    if (x != x) {
        *result = FromBits(u | kQuietBit);
        return true;
    }
    if (x == 0.0) {
        *result = FromBits(kMinusInf);  // pole: -inf for either zero
        return true;
    }
    if (u >> 63) {
        *result = FromBits(kInvalidNaN);  // negative, -inf included
        return true;
    }
    if (u == kPlusInf) {
        *result = x;
        return true;
    }
    return false;  // positive subnormal
}

// The double-double stages, for the arguments the first stage leaves open.
double ExpSecondStage(double x) {
    int k;
    double rounded;
    const DoubleDouble v = detail::ExpCore(x, 0.0, &k);
    if (detail::RoundsUnambiguously(v.hi, v.lo, detail::kExpRelativeError, &rounded)) {
        return rounded * detail::Exp2Int(k);
    }
    return slow::Exp(x);
}

double LogSecondStage(double x, int extra_exponent) {
    const DoubleDouble v = detail::LogCore(x, extra_exponent).value;
    double rounded;
    if (detail::RoundsUnambiguously(v.hi, v.lo, detail::kLogRelativeError, &rounded)) {
        return rounded;
    }
    return slow::Log(extra_exponent == 0 ? x : x * 0x1p-52);
}

// The product by 1/ln10 adds below 2^-103 to the kernel's relative error.
double Log10SecondStage(double x, int extra_exponent) {
    const DoubleDouble v = detail::LogCore(x, extra_exponent).value;
    const DoubleDouble p = TwoProduct(v.hi, tables::kInvLn10Hi);
    const double lo = p.lo + (v.hi * tables::kInvLn10Lo + v.lo * tables::kInvLn10Hi);
    constexpr double kLog10RelativeError = detail::kLogRelativeError + 0x1p-100;
    double rounded;
    if (detail::RoundsUnambiguously(p.hi, lo, kLog10RelativeError, &rounded)) return rounded;
    return slow::Log10(extra_exponent == 0 ? x : x * 0x1p-52);
}

}  // namespace

double Exp(double x) {
    if (!(x <= 708.0 && x >= -708.0)) return ExpSpecial(x);
    // For |x| <= 708 the result and 2^k are normal: the scaling is exact.
    int kd;
    double rounded;
    const DoubleDouble fast = detail::ExpFast(x, &kd);
    if (detail::RoundsUnambiguouslyPositive(fast.hi, fast.lo, detail::kExpFastRelativeError,
                                            &rounded)) {
        return rounded * detail::Exp2Scale(kd);
    }
    return ExpSecondStage(x);
}

double Log(double x) {
    const uint64_t u = Bits(x);
    int extra_exponent = 0;
    if (!IsPositiveNormal(u)) {
        double special;
        if (LogSpecial(x, &special)) return special;
        x *= 0x1p52;  // positive subnormal: exact scaling
        extra_exponent = 52;
    }
    const detail::LogFastResult l = detail::LogFast(x, extra_exponent);
    const double up = l.hi + (l.lo + l.error);
    if (up == l.hi + (l.lo - l.error)) return up;
    return LogSecondStage(x, extra_exponent);
}

// log10(x) = log(x) * (1/ln10) in double-double. The first stage multiplies
// hi by 1/ln10's high part exactly (Dekker, with the constant's halves from
// the table) and adds hi * (1/ln10)Lo + lo * (1/ln10)Hi (roundings below
// 2^-104 |hi| + 2^-53 |lo|, and the test rounds once more): with the factor
// 1/ln10 < 0.44, half the first stage's bound covers it all.
// Exact powers of ten give integers, never near a rounding boundary, so the
// test decides them like any other argument.
double Log10(double x) {
    const uint64_t u = Bits(x);
    int extra_exponent = 0;
    if (!IsPositiveNormal(u)) {
        double special;
        if (x < 0.0) return FromBits(kLog10InvalidNaN);  // -inf included
        if (LogSpecial(x, &special)) return special;
        x *= 0x1p52;
        extra_exponent = 52;
    }
    const detail::LogFastResult l = detail::LogFast(x, extra_exponent);
    const DoubleDouble h = Split(l.hi);
    const double p = l.hi * tables::kInvLn10Hi;
    const double p_error = ((h.hi * tables::kInvLn10Head - p) + h.hi * tables::kInvLn10Tail +
                            h.lo * tables::kInvLn10Head) +
                           h.lo * tables::kInvLn10Tail;
    const double lo = p_error + (l.hi * tables::kInvLn10Lo + l.lo * tables::kInvLn10Hi);
    const double error = 0.5 * l.error + 0x1p-100 * detail::Abs(p);
    const double up = p + (lo + error);
    if (up == p + (lo - error)) return up;
    return Log10SecondStage(x, extra_exponent);
}

}  // namespace crmath
}  // namespace tintora
