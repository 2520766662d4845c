// The accurate paths on their own against MPFR: each must round correctly
// for every argument, so every check compares bits with MPFR's correctly
// rounded binary64 result (MPFR at 53 bits with the binary64 exponent range
// and mpfr_subnormalize: one rounding, subnormals and overflow included).
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "frame/crmath/bits.h"
#include "frame/crmath/crmath_reference.h"
#include "frame/crmath/hard_cases.h"
#include "frame/crmath/slow_path.h"

namespace {

using tintora::crmath::slow::Atan2;
using tintora::crmath::slow::Cos;
using tintora::crmath::slow::Exp;
using tintora::crmath::slow::Log;
using tintora::crmath::slow::Log10;
using tintora::crmath::slow::Pow;
using tintora::crmath::slow::Sin;

using tintora::crmath::Bits;
using tintora::crmath::FromBits;

const double kInf = FromBits(0x7ff0000000000000u);
const double kNaN = FromBits(0xfff8000000000000u);  // glibc's invalid result on x86-64
constexpr double kPi = 0x1.921fb54442d18p+1;

using crmath_test::Function;
using crmath_test::Reference;

bool Same(double a, double b) { return Bits(a) == Bits(b) || (a != a && b != b); }

struct Unary {
    double (*f)(double);
    Function reference;
    const char *name;
};

const Unary kExp = {Exp, Function::kExp, "exp"};
const Unary kLog = {Log, Function::kLog, "log"};
const Unary kLog10 = {Log10, Function::kLog10, "log10"};
const Unary kSin = {Sin, Function::kSin, "sin"};
const Unary kCos = {Cos, Function::kCos, "cos"};

// Checks f against MPFR on every argument, reporting the first few misses.
void ExpectAgrees(const Unary &u, const std::vector<double> &args) {
    int misses = 0;
    for (double x : args) {
        const double got = u.f(x);
        const double want = Reference(u.reference, x, 0.0);
        if (!Same(got, want)) {
            ++misses;
            if (misses <= 5) {
                ADD_FAILURE() << u.name << "(" << std::hexfloat << x << ") = " << got << ", MPFR "
                              << want;
            }
        }
    }
    EXPECT_EQ(misses, 0) << u.name << ": " << misses << " of " << args.size();
}

// Random doubles with a uniformly distributed exponent field between the
// given bit patterns' exponents (both signs when signed is set).
std::vector<double> RandomBits(uint64_t seed, int count, uint64_t lo, uint64_t hi,
                               bool both_signs) {
    std::mt19937_64 gen(seed);
    std::uniform_int_distribution<uint64_t> dist(lo, hi);
    std::vector<double> v;
    for (int i = 0; i < count; ++i) {
        uint64_t u = dist(gen);
        if (both_signs && (gen() & 1u) != 0) {
            u |= uint64_t{1} << 63;
        }
        v.push_back(FromBits(u));
    }
    return v;
}

std::vector<double> RandomUniform(uint64_t seed, int count, double lo, double hi) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> dist(lo, hi);
    std::vector<double> v;
    for (int i = 0; i < count; ++i) {
        v.push_back(dist(gen));
    }
    return v;
}

// The neighbours of x, k steps each way.
void AddNeighbours(std::vector<double> *v, double x, int k) {
    const uint64_t u = Bits(x);
    for (int i = -k; i <= k; ++i) {
        v->push_back(FromBits(u + static_cast<uint64_t>(static_cast<int64_t>(i))));
    }
}

struct Special {
    double x, want;
};

void ExpectSpecials(double (*f)(double), const char *name, const std::vector<Special> &table) {
    for (const Special &s : table) {
        EXPECT_EQ(Bits(f(s.x)), Bits(s.want))
            << name << "(" << std::hexfloat << s.x << ") = " << f(s.x) << ", want " << s.want;
    }
}

// A signalling NaN and a quiet one with a payload: both come back quiet with
// their sign and payload.
const double kSignallingNaN = FromBits(0x7ff0000000000123u);
const double kQuietNaN = FromBits(0xfff8000000000456u);
const double kQuietedSignalling = FromBits(0x7ff8000000000123u);

// ---------------------------------------------------------------------------

TEST(SlowExp, AgreesWithMpfrOverTheWholeRange) {
    std::vector<double> args = RandomUniform(1, 15000, -746.0, 710.0);
    // Every exponent from 2^-1074 to 2^10, both signs: tiny arguments give
    // 1 or its neighbours.
    const std::vector<double> wide =
        RandomBits(2, 15000, 0x0000000000000001u, 0x4090000000000000u, true);
    args.insert(args.end(), wide.begin(), wide.end());
    ExpectAgrees(kExp, args);
}

TEST(SlowExp, OverflowUnderflowAndSubnormalResults) {
    std::vector<double> args;
    AddNeighbours(&args, 709.782712893384, 4);    // log(DBL_MAX): last finite, first infinite
    AddNeighbours(&args, -745.1332191019411, 4);  // log(2^-1075): 0 or the least subnormal
    AddNeighbours(&args, -744.4400719213812, 4);  // log(2^-1074)
    AddNeighbours(&args, -708.3964185322641, 4);  // log(2^-1022): subnormal or normal
    const std::vector<double> sub = RandomUniform(3, 3000, -745.2, -708.0);
    args.insert(args.end(), sub.begin(), sub.end());
    ExpectAgrees(kExp, args);
}

TEST(SlowExp, SpecialValues) {
    ExpectSpecials(Exp, "exp",
                   {{0.0, 1.0},
                    {-0.0, 1.0},
                    {kInf, kInf},
                    {-kInf, 0.0},
                    {710.0, kInf},
                    {-746.0, 0.0},
                    {0x1p-1074, 1.0},
                    {-0x1p-1074, 1.0},
                    {-0x1p-53, 0x1.fffffffffffffp-1},
                    {kSignallingNaN, kQuietedSignalling},
                    {kQuietNaN, kQuietNaN}});
}

// ---------------------------------------------------------------------------

TEST(SlowLog, AgreesWithMpfrOverTheWholeRange) {
    // Every positive double from the least subnormal to the largest finite.
    std::vector<double> args =
        RandomBits(4, 20000, 0x0000000000000001u, 0x7fefffffffffffffu, false);
    const std::vector<double> near1 = RandomUniform(5, 10000, 0.99, 1.01);
    args.insert(args.end(), near1.begin(), near1.end());
    for (int i = 1; i <= 200; ++i) {  // 1 +- i ulp: |log x| far below the ulp of x
        args.push_back(1.0 + i * 0x1p-52);
        args.push_back(1.0 - i * 0x1p-53);
    }
    ExpectAgrees(kLog, args);
}

TEST(SlowLog, SpecialValues) {
    ExpectSpecials(Log, "log",
                   {{1.0, 0.0},
                    {0.0, -kInf},
                    {-0.0, -kInf},
                    {kInf, kInf},
                    {-1.0, kNaN},
                    {-kInf, kNaN},
                    {-0x1p-1074, kNaN},
                    {2.0, 0x1.62e42fefa39efp-1},
                    {kSignallingNaN, kQuietedSignalling},
                    {kQuietNaN, kQuietNaN}});
}

// ---------------------------------------------------------------------------

TEST(SlowLog10, PowersOfTenAreExact) {
    double p = 1.0;
    for (int k = 0; k <= 22; ++k) {
        EXPECT_EQ(Log10(p), static_cast<double>(k)) << "10^" << k;
        p *= 10.0;
    }
    // 10^23 and the negative powers are not doubles: their neighbours' log10
    // are irrational and must still round correctly.
    std::vector<double> args;
    AddNeighbours(&args, 1e23, 2);
    double q = 1.0;
    for (int k = 1; k <= 320; ++k) {
        q /= 10.0;
        AddNeighbours(&args, q, 1);
    }
    p = 1.0;
    for (int k = 0; k <= 22; ++k) {
        AddNeighbours(&args, p, 2);
        p *= 10.0;
    }
    ExpectAgrees(kLog10, args);
}

TEST(SlowLog10, AgreesWithMpfrOverTheWholeRange) {
    std::vector<double> args =
        RandomBits(6, 20000, 0x0000000000000001u, 0x7fefffffffffffffu, false);
    const std::vector<double> lib = RandomUniform(7, 5000, 1e-7, 1e3);
    args.insert(args.end(), lib.begin(), lib.end());
    ExpectAgrees(kLog10, args);
}

TEST(SlowLog10, SpecialValues) {
    ExpectSpecials(Log10, "log10",
                   {{0.0, -kInf},
                    {-0.0, -kInf},
                    {kInf, kInf},
                    {-10.0, FromBits(0x7ff8000000000000u)},  // glibc's log10 NaN
                    {kSignallingNaN, kQuietedSignalling}});
}

// ---------------------------------------------------------------------------

// Sin and cos of random arguments of every exponent up to 2^1024, near the
// multiples of pi/2 (the doubles nearest k pi/2 and their neighbours) and at
// the arguments whose reduction is hardest.
std::vector<double> TrigArguments(uint64_t seed) {
    std::vector<double> args =
        RandomBits(seed, 15000, 0x0000000000000001u, 0x7fefffffffffffffu, true);
    const std::vector<double> small = RandomUniform(seed + 1, 8000, -7.0, 7.0);
    args.insert(args.end(), small.begin(), small.end());
    mpfr_t t;
    mpfr_init2(t, 200);
    for (long k = 1; k < 1000000; k = k * 3 + 1) {
        mpfr_const_pi(t, MPFR_RNDN);
        mpfr_mul_si(t, t, k, MPFR_RNDN);
        mpfr_div_2ui(t, t, 1, MPFR_RNDN);
        AddNeighbours(&args, mpfr_get_d(t, MPFR_RNDN), 2);
    }
    mpfr_clear(t);
    // 6381956970095103 * 2^797 is the double nearest a multiple of pi/2
    // relative to its size (Muller, Handbook of Floating-Point Arithmetic).
    for (double x : {1e22, 0x1p1023, 0x1.fffffffffffffp+1023, 6381956970095103.0 * 0x1p797,
                     0x1.921fb54442d18p+0, 0x1.921fb54442d18p+1, 1e300, 0x1p-1074, 0x1p-1022}) {
        AddNeighbours(&args, x, 2);
        AddNeighbours(&args, -x, 2);
    }
    return args;
}

TEST(SlowSin, AgreesWithMpfr) { ExpectAgrees(kSin, TrigArguments(8)); }

TEST(SlowSin, SpecialValues) {
    ExpectSpecials(Sin, "sin",
                   {{0.0, 0.0},
                    {-0.0, -0.0},
                    {0x1p-1074, 0x1p-1074},
                    {-0x1p-1074, -0x1p-1074},
                    {kInf, kNaN},
                    {-kInf, kNaN},
                    {kSignallingNaN, kQuietedSignalling},
                    {kQuietNaN, kQuietNaN}});
}

TEST(SlowCos, AgreesWithMpfr) { ExpectAgrees(kCos, TrigArguments(10)); }

TEST(SlowCos, SpecialValues) {
    ExpectSpecials(Cos, "cos",
                   {{0.0, 1.0},
                    {-0.0, 1.0},
                    {0x1p-1074, 1.0},
                    {kInf, kNaN},
                    {-kInf, kNaN},
                    {kSignallingNaN, kQuietedSignalling}});
}

// ---------------------------------------------------------------------------

void ExpectPowAgrees(const std::vector<std::pair<double, double>> &args) {
    int misses = 0;
    for (const auto &a : args) {
        const double got = Pow(a.first, a.second);
        const double want = Reference(Function::kPow, a.first, a.second);
        if (!Same(got, want)) {
            ++misses;
            if (misses <= 5) {
                ADD_FAILURE() << "pow(" << std::hexfloat << a.first << ", " << a.second
                              << ") = " << got << ", MPFR " << want;
            }
        }
    }
    EXPECT_EQ(misses, 0) << misses << " of " << args.size();
}

TEST(SlowPow, AgreesWithMpfrOnRandomArguments) {
    std::mt19937_64 gen(11);
    std::vector<std::pair<double, double>> args;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (int i = 0; i < 6000; ++i) {
        // Any x > 0 with y of any exponent (mostly overflow or underflow, or 1).
        args.push_back({FromBits(gen() % 0x7ff0000000000000u),
                        FromBits(gen() % 0x7ff0000000000000u) * ((i & 1) != 0 ? -1.0 : 1.0)});
        // |x^y| within the range of doubles, x of every exponent.
        const double x = FromBits(gen() % 0x7ff0000000000000u);
        const double lx = std::log(x);
        const double y = lx == 0.0 ? 3.0 : (unit(gen) * 1450.0 - 740.0) / lx;
        args.push_back({x, y});
        // The library's own: densities, CIEDE2000's powers, cube roots.
        args.push_back({10.0, unit(gen) * 10.0 - 5.0});
        args.push_back({unit(gen) * 200.0, (i % 3 == 0) ? 7.0 : (i % 3 == 1) ? 3.0 : 1.0 / 3.0});
        // Negative x with integer y: the sign of the result.
        args.push_back(
            {-unit(gen) * 100.0, static_cast<double>(static_cast<int>(gen() % 200) - 100)});
        // x near 1 with huge y: the relative error of log x matters.
        args.push_back({1.0 + (unit(gen) - 0.5) * 0x1p-30, (unit(gen) - 0.5) * 0x1p40});
    }
    ExpectPowAgrees(args);
}

TEST(SlowPow, ExactAndMidpointResults) {
    std::vector<std::pair<double, double>> args = {
        {3.0, 34.0},            // 3^34 < 2^54: a midpoint between two doubles
        {3.0, 33.0},            // exact
        {3.0, 35.0},            // 56 bits, not a tie
        {0x1.8p-536, 2.0},      // 3 2^-537 squared: subnormal, exact
        {0x1.8p-537, 2.0},      // 9 2^-1076: 2.25 2^-1074, rounds to 2^-1073
        {0x1.8p-538, 2.0},      // 9 2^-1078: rounds to 2^-1074
        {9.0, 0.5},             // 3
        {16.0, 0.25},           // 2
        {0x1p-1074, 0.5},       // 2^-537
        {81.0, 0.75},           // 27
        {0x1.fffffffp+0, 2.0},  // 29 bits squared: 57 bits, no tie
        {0x1.ffffffcp+0, 2.0},  // (2^27 - 1)^2 2^-52: 54 bits, a tie
        {0x1.0000002p+0, 2.0},  // (2^27 + 1)^2 2^-52: 54 bits, a tie
        {2.0, -1074.0},         // least subnormal
        {2.0, -1075.0},         // exactly half of it: ties to even, 0
        {2.0, -1076.0},
        {0.5, 1074.0},
        {2.0, 1023.0},
        {2.0, 1024.0},  // overflow
        {4.0, -537.5},  // 2^-1075
        {4.0, 0.5},
        {0x1p-1000, 1.5},  // 2^-1500: 0
        {-3.0, 33.0},      // negative exact
        {-3.0, 34.0},
        {-2.0, -1075.0},  // -0
        {-2.0, -1074.0},
        {5.0, -1.0},
        {0x1.4p+2, 22.0},      // 5^22 < 2^53
        {0x1.4p+2, 23.0},      // 5^23: 54 bits
        {1e22, 0.5},           // sqrt(10^22) = 10^11
        {6561.0, 0.125},       // 3
        {0x1.9p+4, 1.5},       // 25^1.5 = 125
        {0x1.5f5e1p+26, 0.5},  // 10^8 (2^8 5^8)^(1/2)
        {10.0, 1.96e16},       // overflow: +inf
        {-10.0, 1.96e16},      // even: +inf
        {10.0, -1.96e16},      // 0
        {0x1.0000000000001p+0, 0x1p60},
        {0x1.fffffffffffffp-1, 0x1p62},
        {0x1.0000000000001p+0, 0x1.62e42fefa39efp+61},
        {1.0 - 0x1p-53, -0x1.74385446d71c3p+62},
    };
    // Random exact cases s^(2^k n) 2^(2^k e) raised to n/2^k ... and their
    // neighbours, which are not exact.
    std::mt19937_64 gen(12);
    for (int i = 0; i < 3000; ++i) {
        const int k = static_cast<int>(gen() % 4);
        const uint64_t s = 1 + 2 * (gen() % 50);  // odd
        uint64_t m = s;
        bool fits = true;
        for (int j = 0; j < k; ++j) {
            if (m > (uint64_t{1} << 26)) {
                fits = false;
            }
            m *= m;
        }
        if (!fits || m >= (uint64_t{1} << 53)) {
            continue;
        }
        const int e = (static_cast<int>(gen() % 300) - 150) * (1 << k);  // a multiple of 2^k
        const double x = static_cast<double>(m) * std::ldexp(1.0, e);
        const double y = static_cast<double>(1 + 2 * (gen() % 40)) / static_cast<double>(1 << k);
        args.push_back({x, y});
        args.push_back({std::nextafter(x, 0.0), y});
        args.push_back({x, std::nextafter(y, 0.0)});
    }
    ExpectPowAgrees(args);
}

TEST(SlowPow, SpecialValues) {
    struct Case {
        double x, y, want;
    };
    const Case cases[] = {
        {kQuietNaN, 0.0, 1.0},
        {1.0, kQuietNaN, 1.0},
        {kSignallingNaN, 2.0, kQuietedSignalling},
        {2.0, kSignallingNaN, kQuietedSignalling},
        {kQuietNaN, kSignallingNaN, kQuietNaN},
        {0.0, -3.0, kInf},
        {-0.0, -3.0, -kInf},
        {-0.0, -2.0, kInf},
        {-0.0, -0.5, kInf},
        {-0.0, -kInf, kInf},
        {0.0, 3.0, 0.0},
        {-0.0, 3.0, -0.0},
        {-0.0, 2.0, 0.0},
        {-0.0, 0.5, 0.0},
        {-1.0, kInf, 1.0},
        {-1.0, -kInf, 1.0},
        {0.5, -kInf, kInf},
        {2.0, -kInf, 0.0},
        {0.5, kInf, 0.0},
        {-2.0, kInf, kInf},
        {-kInf, -3.0, -0.0},
        {-kInf, -2.0, 0.0},
        {-kInf, 3.0, -kInf},
        {-kInf, 2.5, kInf},
        {kInf, -1.0, 0.0},
        {kInf, 0.5, kInf},
        {-2.0, 0.5, kNaN},
        {-kInf, 0.0, 1.0},
        {-1.0, 0x1p53, 1.0},
        {-1.0, 3.0, -1.0},
        {-8.0, 1.0 / 3.0, kNaN},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Bits(Pow(c.x, c.y)), Bits(c.want))
            << "pow(" << std::hexfloat << c.x << ", " << c.y << ") = " << Pow(c.x, c.y);
    }
}

// ---------------------------------------------------------------------------

TEST(SlowAtan2, AgreesWithMpfr) {
    std::mt19937_64 gen(13);
    std::vector<std::pair<double, double>> args;  // (y, x)
    std::uniform_real_distribution<double> lab(-200.0, 200.0);
    for (int i = 0; i < 12000; ++i) {
        // Any finite pair: y/x of any size, underflowing to subnormal results
        // or overflowing to +-pi/2.
        args.push_back({FromBits(gen() % 0x7ff0000000000000u | (gen() & (uint64_t{1} << 63))),
                        FromBits(gen() % 0x7ff0000000000000u | (gen() & (uint64_t{1} << 63)))});
        args.push_back({lab(gen), lab(gen)});
        // Subnormal y over x near 1.
        args.push_back({FromBits(gen() % 0x0010000000000000u), 1.0 + lab(gen) / 256.0});
    }
    int misses = 0;
    for (const auto &a : args) {
        const double got = Atan2(a.first, a.second);
        const double want = Reference(Function::kAtan2, a.first, a.second);
        if (!Same(got, want)) {
            ++misses;
            if (misses <= 5) {
                ADD_FAILURE() << "atan2(" << std::hexfloat << a.first << ", " << a.second
                              << ") = " << got << ", MPFR " << want;
            }
        }
    }
    EXPECT_EQ(misses, 0) << misses << " of " << args.size();
}

// y/x an exact dyadic around the subnormal range: the quotient may be a
// midpoint between two subnormals, where atan z just below it decides.
TEST(SlowAtan2, ExactTinyQuotients) {
    std::mt19937_64 gen(14);
    int misses = 0;
    for (int i = 0; i < 4000; ++i) {
        const uint64_t ox = 1 + 2 * (gen() % 1000);
        const uint64_t q = 1 + 2 * (gen() % 100000);
        const int ez = -1085 + static_cast<int>(gen() % 100);  // z = q 2^ez
        const int ex = static_cast<int>(gen() % 1000) - 20;
        const double x = std::ldexp(static_cast<double>(ox), ex) * ((i & 1) != 0 ? -1.0 : 1.0);
        const double y =
            std::ldexp(static_cast<double>(q * ox), ez + ex) * ((i & 2) != 0 ? -1.0 : 1.0);
        const double got = Atan2(y, x);
        const double want = Reference(Function::kAtan2, y, x);
        if (!Same(got, want)) {
            ++misses;
            if (misses <= 5) {
                ADD_FAILURE() << "atan2(" << std::hexfloat << y << ", " << x << ") = " << got
                              << ", MPFR " << want;
            }
        }
    }
    EXPECT_EQ(misses, 0);
}

TEST(SlowAtan2, SignsAndQuadrants) {
    const double pi2 = Reference(Function::kAtan2, 1.0, 0.0);
    const double pi4 = Reference(Function::kAtan2, 1.0, 1.0);
    const double pi34 = Reference(Function::kAtan2, 1.0, -1.0);
    EXPECT_EQ(kPi, Reference(Function::kAtan2, 0.0, -1.0));
    struct Case {
        double y, x, want;
    };
    const Case cases[] = {
        {0.0, -0.0, kPi},
        {-0.0, -0.0, -kPi},
        {0.0, 0.0, 0.0},
        {-0.0, 0.0, -0.0},
        {0.0, -3.0, kPi},
        {-0.0, -3.0, -kPi},
        {0.0, 3.0, 0.0},
        {-0.0, 3.0, -0.0},
        {2.0, 0.0, pi2},
        {2.0, -0.0, pi2},
        {-2.0, 0.0, -pi2},
        {-2.0, -0.0, -pi2},
        {2.0, -kInf, kPi},
        {-2.0, -kInf, -kPi},
        {2.0, kInf, 0.0},
        {-2.0, kInf, -0.0},
        {kInf, 5.0, pi2},
        {-kInf, -5.0, -pi2},
        {kInf, kInf, pi4},
        {-kInf, kInf, -pi4},
        {kInf, -kInf, pi34},
        {-kInf, -kInf, -pi34},
        {1.0, 1.0, pi4},
        {-1.0, -1.0, -pi34},
        {0x1p-1074, -1.0, kPi},
        {-0x1p-1074, -1.0, -kPi},
        {0x1p-1074, 4.0, 0.0},
        {0x1p-1074, 2.0, 0.0},          // just below 2^-1075: 0
        {0x1.8p-1073, 2.0, 0x1p-1074},  // just below the midpoint 1.5 2^-1074
        {0x1.fffffffffffffp+1023, 0x1p-1074, pi2},
        {kSignallingNaN, 1.0, kQuietedSignalling},
        {1.0, kSignallingNaN, kQuietedSignalling},
        {kQuietNaN, kSignallingNaN, kQuietNaN},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Bits(Atan2(c.y, c.x)), Bits(c.want))
            << "atan2(" << std::hexfloat << c.y << ", " << c.x << ") = " << Atan2(c.y, c.x);
    }
}

// ---------------------------------------------------------------------------

// The collected hardest-to-round cases and the exact cases, each with a few
// neighbours, against MPFR.
TEST(SlowHardCases, AgreeWithMpfr) {
    std::size_t count = 0;
    const crmath_test::HardCase *cases = crmath_test::HardCases(&count);
    ASSERT_GT(count, 0u);
    int misses = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const crmath_test::HardCase &h = cases[i];
        for (int d = -1; d <= 1; ++d) {
            const double a = FromBits(h.a + static_cast<uint64_t>(static_cast<int64_t>(d)));
            const double b = FromBits(h.b);
            double got = 0.0, want = 0.0;
            switch (h.function) {
                case crmath_test::Function::kPow:
                    got = Pow(a, b);
                    want = Reference(Function::kPow, a, b);
                    break;
                case crmath_test::Function::kExp:
                    got = Exp(a);
                    want = Reference(Function::kExp, a, 0.0);
                    break;
                case crmath_test::Function::kLog:
                    got = Log(a);
                    want = Reference(Function::kLog, a, 0.0);
                    break;
                case crmath_test::Function::kLog10:
                    got = Log10(a);
                    want = Reference(Function::kLog10, a, 0.0);
                    break;
                case crmath_test::Function::kSin:
                    got = Sin(a);
                    want = Reference(Function::kSin, a, 0.0);
                    break;
                case crmath_test::Function::kCos:
                    got = Cos(a);
                    want = Reference(Function::kCos, a, 0.0);
                    break;
                case crmath_test::Function::kAtan2:
                    got = Atan2(a, b);
                    want = Reference(Function::kAtan2, a, b);
                    break;
            }
            if (!Same(got, want)) {
                ++misses;
                ADD_FAILURE() << h.where << ": " << std::hexfloat << a << ", " << b << " gave "
                              << got << ", MPFR " << want;
            }
        }
    }
    EXPECT_EQ(misses, 0);
}

}  // namespace
