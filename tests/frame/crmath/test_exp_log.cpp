// exp, log and log10 against MPFR's correctly rounded binary64 results (MPFR
// at 53 bits with the binary64 exponent range and mpfr_subnormalize), over
// random arguments across the exponent range and the library's own ranges,
// the thresholds of overflow and underflow, the neighbourhood of 1 for the
// logarithms and the published hard cases; special values bit for bit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

#include "frame/crmath/bits.h"
#include "frame/crmath/crmath.h"
#include "frame/crmath/crmath_reference.h"
#include "frame/crmath/hard_cases.h"

namespace {

using tintora::crmath::Bits;
using tintora::crmath::FromBits;

struct Function {
    double (*f)(double);
    crmath_test::Function reference;
    const char *name;
};

const Function kExp = {tintora::crmath::Exp, crmath_test::Function::kExp, "Exp"};
const Function kLog = {tintora::crmath::Log, crmath_test::Function::kLog, "Log"};
const Function kLog10 = {tintora::crmath::Log10, crmath_test::Function::kLog10, "Log10"};

// Compares bits with MPFR on every argument (the arguments here never give
// NaN); reports the first few misses.
void ExpectAgreesWithMpfr(const Function &fn, const std::vector<double> &args) {
    int misses = 0;
    for (double x : args) {
        const double got = fn.f(x);
        const double want = crmath_test::Reference(fn.reference, x, 0.0);
        if (Bits(got) != Bits(want) && ++misses <= 5) {
            ADD_FAILURE() << fn.name << "(" << std::hexfloat << x << ") = " << got << ", MPFR "
                          << want;
        }
    }
    EXPECT_EQ(misses, 0) << fn.name << ": " << args.size() << " arguments";
}

struct Special {
    double x;
    uint64_t want;
};

void ExpectSpecials(const Function &fn, const std::vector<Special> &cases) {
    for (const Special &c : cases) {
        EXPECT_EQ(Bits(fn.f(c.x)), c.want) << fn.name << "(" << std::hexfloat << c.x << ")";
    }
}

const double kInf = FromBits(0x7ff0000000000000u);
const uint64_t kPlusInfBits = 0x7ff0000000000000u;
const uint64_t kMinusInfBits = 0xfff0000000000000u;
const uint64_t kInvalidBits = 0xfff8000000000000u;  // glibc's invalid result on x86-64
const double kSignalingNaN = FromBits(0x7ff4000000000001u);
const double kNegativeQuietNaN = FromBits(0xfff8000000000123u);
const uint64_t kOne = 0x3ff0000000000000u;

// Random doubles with uniformly distributed bit patterns between lo and hi
// (positive, lo < hi): uniform over the exponents in that range.
std::vector<double> UniformBits(std::mt19937_64 &rng, double lo, double hi, int n) {
    std::uniform_int_distribution<uint64_t> d(Bits(lo), Bits(hi));
    std::vector<double> v(n);
    for (double &x : v) x = FromBits(d(rng));
    return v;
}

std::vector<double> Uniform(std::mt19937_64 &rng, double lo, double hi, int n) {
    std::uniform_real_distribution<double> d(lo, hi);
    std::vector<double> v(n);
    for (double &x : v) x = d(rng);
    return v;
}

// The library's typical arguments of log and log10: log-uniform in [1e-7, 1e3].
std::vector<double> TypicalLogArguments(std::mt19937_64 &rng, int n) {
    std::vector<double> v = Uniform(rng, std::log(1e-7), std::log(1e3), n);
    for (double &x : v) x = std::exp(x);
    return v;
}

// Within 2^-1..2^-60 of 1, where the result is tiny and the kernels must keep
// their relative accuracy, plus 1 +- k ulp for small k (exact-looking
// expansions, the hardest of all for the rounding test).
std::vector<double> NearOne(std::mt19937_64 &rng, int n) {
    std::vector<double> v;
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    for (int i = 0; i < n; ++i) v.push_back(1.0 + std::ldexp(d(rng), -1 - i % 60));
    for (int k = 1; k <= 64; ++k) {
        v.push_back(1.0 + k * 0x1p-52);
        v.push_back(1.0 - k * 0x1p-53);
    }
    return v;
}

std::vector<double> HardCaseArguments(crmath_test::Function function) {
    std::size_t count = 0;
    const crmath_test::HardCase *cases = crmath_test::HardCases(&count);
    std::vector<double> v;
    for (std::size_t i = 0; i < count; ++i) {
        if (cases[i].function == function) v.push_back(FromBits(cases[i].a));
    }
    return v;
}

TEST(Exp, SpecialValues) {
    ExpectSpecials(kExp, {
                             {0.0, kOne},
                             {-0.0, kOne},
                             {kInf, kPlusInfBits},
                             {-kInf, 0},
                             {710.0, kPlusInfBits},
                             {1e308, kPlusInfBits},
                             {-746.0, 0},
                             {-1e308, 0},
                             {kSignalingNaN, 0x7ffc000000000001u},  // quieted
                             {kNegativeQuietNaN, 0xfff8000000000123u},
                         });
}

// Overflow above 709.782712893384 (log of the largest double), the least
// subnormal down to -745.1332191019411, the last normal result near -708.4,
// and the band between the fast path's range and those thresholds.
TEST(Exp, ThresholdsAgreeWithMpfr) {
    std::vector<double> args = {709.782712893384,
                                710.0,
                                709.7827128933841,
                                -745.1332191019411,
                                -745.1332191019412,
                                -745.13321910194122,
                                -708.3964185322641,
                                -708.3964185322642,
                                708.0,
                                -708.0,
                                708.0000000000001,
                                -708.0000000000001,
                                -744.44007192138122,
                                -740.0,
                                0x1p-1074,
                                -0x1p-1074,
                                0x1p-53,
                                -0x1p-54,
                                0x1.0000000000001p-53};
    std::mt19937_64 rng(11);
    for (double x : Uniform(rng, 708.0, 709.8, 500)) args.push_back(x);
    for (double x : Uniform(rng, -745.2, -708.0, 2000)) args.push_back(x);
    ExpectAgreesWithMpfr(kExp, args);
}

TEST(Exp, RandomArgumentsAgreeWithMpfr) {
    std::mt19937_64 rng(12);
    std::vector<double> args = Uniform(rng, -745.2, 709.8, 30000);
    for (double x : Uniform(rng, -50.0, 10.0, 40000)) args.push_back(x);
    for (double x : UniformBits(rng, 0x1p-70, 709.8, 15000)) args.push_back(x);
    for (double x : UniformBits(rng, 0x1p-70, 745.2, 15000)) args.push_back(-x);
    ExpectAgreesWithMpfr(kExp, args);
}

TEST(Exp, HardCasesAgreeWithMpfr) {
    const std::vector<double> args = HardCaseArguments(crmath_test::Function::kExp);
    ASSERT_FALSE(args.empty());
    ExpectAgreesWithMpfr(kExp, args);
}

// Shared by Log and Log10: the poles, the domain errors with their NaN
// (glibc's log10 gives the positive one), and NaN arguments returned quieted.
std::vector<Special> LogSpecials(uint64_t invalid) {
    return {
        {0.0, kMinusInfBits},
        {-0.0, kMinusInfBits},
        {kInf, kPlusInfBits},
        {-kInf, invalid},
        {-1.0, invalid},
        {-0x1p-1074, invalid},
        {1.0, 0},
        {kSignalingNaN, 0x7ffc000000000001u},
        {kNegativeQuietNaN, 0xfff8000000000123u},
    };
}

TEST(Log, SpecialValues) { ExpectSpecials(kLog, LogSpecials(kInvalidBits)); }

TEST(Log, RandomArgumentsAgreeWithMpfr) {
    std::mt19937_64 rng(21);
    std::vector<double> args = UniformBits(rng, 0x1p-1074, 0x1.fffffffffffffp1023, 40000);
    for (double x : TypicalLogArguments(rng, 40000)) args.push_back(x);
    for (double x : UniformBits(rng, 0x1p-1074, 0x1p-1022, 2000)) args.push_back(x);
    // Around 1 and within an octave of it, where the reduced argument spans
    // its whole range and the result is smallest.
    for (double x : Uniform(rng, 1.0 - 0x1p-10, 1.0 + 0x1p-9, 20000)) args.push_back(x);
    for (double x : Uniform(rng, 0.5, 2.0, 20000)) args.push_back(x);
    ExpectAgreesWithMpfr(kLog, args);
}

TEST(Log, NearOneAgreesWithMpfr) {
    std::mt19937_64 rng(22);
    ExpectAgreesWithMpfr(kLog, NearOne(rng, 20000));
}

TEST(Log, HardCasesAgreeWithMpfr) {
    const std::vector<double> args = HardCaseArguments(crmath_test::Function::kLog);
    ASSERT_FALSE(args.empty());
    ExpectAgreesWithMpfr(kLog, args);
}

TEST(Log10, SpecialValues) { ExpectSpecials(kLog10, LogSpecials(0x7ff8000000000000u)); }

// 10^n is a double for 0 <= n <= 22: log10 must give n exactly. The negative
// powers are not doubles; their results must still round correctly.
TEST(Log10, PowersOfTenAreExact) {
    double p = 1.0;
    for (int n = 0; n <= 22; ++n) {
        EXPECT_EQ(Bits(tintora::crmath::Log10(p)), Bits(static_cast<double>(n))) << "10^" << n;
        p *= 10.0;
    }
    std::vector<double> args;
    for (int n = -30; n <= 308; ++n) args.push_back(std::pow(10.0, n));
    ExpectAgreesWithMpfr(kLog10, args);
}

TEST(Log10, RandomArgumentsAgreeWithMpfr) {
    std::mt19937_64 rng(31);
    std::vector<double> args = UniformBits(rng, 0x1p-1074, 0x1.fffffffffffffp1023, 40000);
    for (double x : TypicalLogArguments(rng, 40000)) args.push_back(x);
    for (double x : NearOne(rng, 10000)) args.push_back(x);
    for (double x : Uniform(rng, 1.0 - 0x1p-10, 1.0 + 0x1p-9, 20000)) args.push_back(x);
    ExpectAgreesWithMpfr(kLog10, args);
}

TEST(Log10, HardCasesAgreeWithMpfr) {
    const std::vector<double> args = HardCaseArguments(crmath_test::Function::kLog10);
    ASSERT_FALSE(args.empty());
    ExpectAgreesWithMpfr(kLog10, args);
}

}  // namespace
