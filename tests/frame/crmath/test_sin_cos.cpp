// sin and cos against MPFR: every result must be MPFR's correctly rounded
// binary64 value, bit for bit, over the library's angles, the whole exponent
// range, the neighbourhoods of multiples of pi/2 (where the reduction cancels)
// and the special values.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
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

typedef double (*Function)(double);
struct Trig {
    const char *name;
    Function function;
    crmath_test::Function reference;
};
const Trig kSin = {"sin", tintora::crmath::Sin, crmath_test::Function::kSin};
const Trig kCos = {"cos", tintora::crmath::Cos, crmath_test::Function::kCos};

// Compares every argument and reports the first few that differ.
void ExpectAgrees(const Trig &f, const std::vector<double> &args) {
    int failures = 0;
    for (double x : args) {
        const double got = f.function(x);
        const double want = crmath_test::Reference(f.reference, x, 0.0);
        if (Bits(got) != Bits(want)) {
            ADD_FAILURE() << f.name << "(" << std::hexfloat << x << ") = " << got << ", MPFR "
                          << want;
            if (++failures == 10) return;
        }
    }
}

std::vector<double> Uniform(unsigned seed, int count, double lo, double hi) {
    std::mt19937_64 rng(seed);
    std::uniform_real_distribution<double> dist(lo, hi);
    std::vector<double> v(count);
    for (double &x : v) x = dist(rng);
    return v;
}

// Uniform over the bit patterns of finite doubles of both signs: every
// exponent equally likely.
std::vector<double> AllExponents(unsigned seed, int count) {
    std::mt19937_64 rng(seed);
    std::vector<double> v;
    while (static_cast<int>(v.size()) < count) {
        const uint64_t u = rng();
        if ((u & 0x7ff0000000000000u) != 0x7ff0000000000000u) v.push_back(FromBits(u));
    }
    return v;
}

// Up to 2^-17 and around the fast path's limits: 2^-27 and 2^-26 (the tiny
// arguments of cos and sin) and 2^17 (the end of the reduction).
std::vector<double> SmallAndBoundary(unsigned seed) {
    std::mt19937_64 rng(seed);
    std::vector<double> v;
    for (int e = -1074; e <= -17; ++e) {
        for (int j = 0; j < 8; ++j) {
            const double m = 1.0 + static_cast<double>(rng() >> 12) * 0x1p-52;
            const double x = e < -1022 ? std::ldexp(1.0, e) : std::ldexp(m, e);
            v.push_back(x);
            v.push_back(-x);
        }
    }
    for (double edge : {0x1p-27, 0x1p-26, 0x1p17, 0x1.921fb54442d18p-11}) {
        double lo = edge, hi = edge;
        for (int j = 0; j < 64; ++j) {
            v.push_back(lo);
            v.push_back(-hi);
            lo = std::nextafter(lo, 0.0);
            hi = std::nextafter(hi, 1e300);
        }
    }
    return v;
}

// The doubles nearest k pi/2 and their neighbours: x - k pi/2 is tiny there,
// so the reduction cancels, and sin or cos is tiny (k even or odd).
std::vector<double> NearMultiplesOfHalfPi() {
    std::vector<double> v;
    mpfr_t t;
    mpfr_init2(t, 256);
    std::mt19937_64 rng(5);
    std::vector<long> ks;
    for (long k = 1; k <= 3000; ++k) ks.push_back(k);
    for (int j = 0; j < 3000; ++j) ks.push_back(3000 + static_cast<long>(rng() % 997000));
    for (long k : ks) {
        mpfr_const_pi(t, MPFR_RNDN);
        mpfr_mul_si(t, t, k, MPFR_RNDN);
        mpfr_div_2ui(t, t, 1, MPFR_RNDN);
        const double x = mpfr_get_d(t, MPFR_RNDN);
        for (double y : {std::nextafter(x, 0.0), x, std::nextafter(x, 1e300)}) {
            v.push_back(y);
            v.push_back(-y);
        }
    }
    mpfr_clear(t);
    return v;
}

TEST(Sin, AgreesWithMpfrOnTheLibrarysAngles) { ExpectAgrees(kSin, Uniform(1, 100000, -7.0, 7.0)); }

TEST(Cos, AgreesWithMpfrOnTheLibrarysAngles) { ExpectAgrees(kCos, Uniform(2, 100000, -7.0, 7.0)); }

TEST(Sin, AgreesWithMpfrOverTheWholeRange) {
    ExpectAgrees(kSin, AllExponents(3, 20000));
    ExpectAgrees(kSin, Uniform(4, 30000, -131072.0, 131072.0));
    ExpectAgrees(kSin, SmallAndBoundary(5));
}

TEST(Cos, AgreesWithMpfrOverTheWholeRange) {
    ExpectAgrees(kCos, AllExponents(6, 20000));
    ExpectAgrees(kCos, Uniform(7, 30000, -131072.0, 131072.0));
    ExpectAgrees(kCos, SmallAndBoundary(8));
}

// Besides the neighbourhoods of k pi/2, the huge arguments (reduced by the
// accurate path). 6381956970095103 2^797 is the double nearest a multiple of
// pi/2 relative to its size (Kahan and McDonald; Muller, "Elementary
// Functions", 11.1).
std::vector<double> NearMultiplesAndHuge() {
    std::vector<double> args = NearMultiplesOfHalfPi();
    for (double x : {6381956970095103.0 * 0x1p797, 1e22, 0x1p1023, 0x1.fffffffffffffp+1023}) {
        args.push_back(x);
        args.push_back(-x);
        args.push_back(std::nextafter(x, 0.0));
    }
    return args;
}

TEST(Sin, NearMultiplesOfHalfPiAndHugeArguments) { ExpectAgrees(kSin, NearMultiplesAndHuge()); }

TEST(Cos, NearMultiplesOfHalfPiAndHugeArguments) { ExpectAgrees(kCos, NearMultiplesAndHuge()); }

TEST(Sin, KahanMcDonaldArgumentIsNearAMultipleOfHalfPi) {
    // That the argument above is the hard one it is said to be: within 2^-60
    // of a multiple of pi/2 (MPFR at 2000 bits; the quotient has 850 integer
    // bits).
    mpfr_t x, q, pi2;
    mpfr_inits2(2000, x, q, pi2, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(x, 6381956970095103.0 * 0x1p797, MPFR_RNDN);
    mpfr_const_pi(pi2, MPFR_RNDN);
    mpfr_div_2ui(pi2, pi2, 1, MPFR_RNDN);
    mpfr_div(q, x, pi2, MPFR_RNDN);
    mpfr_rint(q, q, MPFR_RNDN);
    mpfr_mul(q, q, pi2, MPFR_RNDN);
    mpfr_sub(q, x, q, MPFR_RNDN);
    const double distance = std::fabs(mpfr_get_d(q, MPFR_RNDN));
    EXPECT_LT(distance, 0x1p-60) << std::hexfloat << distance;
    EXPECT_GT(distance, 0.0);
    mpfr_clears(x, q, pi2, static_cast<mpfr_ptr>(nullptr));
}

std::vector<double> HardArguments(crmath_test::Function function) {
    std::size_t count = 0;
    const crmath_test::HardCase *cases = crmath_test::HardCases(&count);
    std::vector<double> args;
    for (std::size_t i = 0; i < count; ++i) {
        if (cases[i].function == function) args.push_back(FromBits(cases[i].a));
    }
    return args;
}

TEST(Sin, HardCases) { ExpectAgrees(kSin, HardArguments(crmath_test::Function::kSin)); }

TEST(Cos, HardCases) { ExpectAgrees(kCos, HardArguments(crmath_test::Function::kCos)); }

struct Special {
    double x, sin, cos;
};

TEST(Sin, SpecialValues) {
    const double inf = FromBits(0x7ff0000000000000u);
    const double invalid = FromBits(0xfff8000000000000u);  // glibc's on x86-64
    const double quiet = FromBits(0x7ff8000000000123u);
    const double signalling = FromBits(0x7ff0000000000123u);
    const double negative_quiet = FromBits(0xfff8000000000456u);
    const Special table[] = {
        {0.0, 0.0, 1.0},
        {-0.0, -0.0, 1.0},
        {0x1p-1074, 0x1p-1074, 1.0},
        {-0x1p-1074, -0x1p-1074, 1.0},
        {inf, invalid, invalid},
        {-inf, invalid, invalid},
        {quiet, quiet, quiet},
        {negative_quiet, negative_quiet, negative_quiet},
        {signalling, quiet, quiet},  // quietened, payload kept
    };
    for (const Special &c : table) {
        EXPECT_EQ(Bits(tintora::crmath::Sin(c.x)), Bits(c.sin)) << std::hexfloat << c.x;
        EXPECT_EQ(Bits(tintora::crmath::Cos(c.x)), Bits(c.cos)) << std::hexfloat << c.x;
    }
}

}  // namespace
