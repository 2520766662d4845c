// pow against MPFR's correctly rounded binary64 results (MPFR at 53 bits
// with the binary64 exponent range and mpfr_subnormalize): C99 Annex F's
// special values bit for bit, the exact shortcuts, the library's typical
// powers, exact and midpoint results, overflow and underflow with their
// signs, huge exponents and the published hard cases.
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

using tintora::crmath::Pow;

using tintora::crmath::Bits;
using tintora::crmath::FromBits;

struct Args {
    double x, y;
};

// Compares bits with MPFR (NaN results are checked by the special-value
// table, so here any NaN matches any NaN); reports the first few misses.
void ExpectAgreesWithMpfr(const std::vector<Args> &args) {
    int misses = 0;
    for (const Args &a : args) {
        const double got = Pow(a.x, a.y);
        const double want = crmath_test::Reference(crmath_test::Function::kPow, a.x, a.y);
        const bool same = Bits(got) == Bits(want) || (got != got && want != want);
        if (!same && ++misses <= 5) {
            ADD_FAILURE() << "Pow(" << std::hexfloat << a.x << ", " << a.y << ") = " << got
                          << ", MPFR " << want;
        }
    }
    EXPECT_EQ(misses, 0) << args.size() << " arguments";
}

const double kInf = FromBits(0x7ff0000000000000u);
const double kSignalingNaN = FromBits(0x7ff4000000000001u);
const double kQuietNaN = FromBits(0x7ff8000000000002u);
const double kNegativeNaN = FromBits(0xfff8000000000003u);

struct Special {
    double x, y;
    uint64_t want;
};

TEST(Pow, AnnexFSpecialValues) {
    const uint64_t one = 0x3ff0000000000000u;
    const uint64_t inf = 0x7ff0000000000000u;
    const uint64_t minus_inf = 0xfff0000000000000u;
    const uint64_t zero = 0;
    const uint64_t minus_zero = 0x8000000000000000u;
    const uint64_t invalid = 0xfff8000000000000u;  // glibc's invalid result on x86-64
    const Special cases[] = {
        // x^(+-0) = 1 and 1^y = 1, NaN included.
        {kQuietNaN, 0.0, one},
        {kSignalingNaN, -0.0, one},
        {-kInf, 0.0, one},
        {1.0, kQuietNaN, one},
        {1.0, kSignalingNaN, one},
        {1.0, -kInf, one},
        // Otherwise the first NaN, quieted.
        {kSignalingNaN, 3.0, 0x7ffc000000000001u},
        {kNegativeNaN, kQuietNaN, 0xfff8000000000003u},
        {kQuietNaN, kSignalingNaN, 0x7ff8000000000002u},
        {2.0, kSignalingNaN, 0x7ffc000000000001u},
        {-1.0, kNegativeNaN, 0xfff8000000000003u},
        {kQuietNaN, 2.0, 0x7ff8000000000002u},  // the x*x shortcut quiets too
        {kSignalingNaN, 2.0, 0x7ffc000000000001u},
        // Zeros: poles for y < 0, the sign kept by odd integers only.
        {0.0, -3.0, inf},
        {-0.0, -3.0, minus_inf},
        {-0.0, -2.0, inf},
        {-0.0, -0.5, inf},
        {-0.0, -kInf, inf},
        {0.0, 3.0, zero},
        {-0.0, 3.0, minus_zero},
        {-0.0, 4.0, zero},
        {-0.0, 0.5, zero},
        {-0.0, kInf, zero},
        {-0.0, 1.0, minus_zero},
        {-0.0, -1.0, minus_inf},
        {-0.0, 2.0, zero},
        // Infinite y.
        {-1.0, kInf, one},
        {-1.0, -kInf, one},
        {0.5, kInf, zero},
        {-0.5, kInf, zero},
        {0.5, -kInf, inf},
        {-0.5, -kInf, inf},
        {2.0, kInf, inf},
        {-2.0, kInf, inf},
        {2.0, -kInf, zero},
        {-2.0, -kInf, zero},
        {kInf, kInf, inf},
        {-kInf, -kInf, zero},
        // Infinite x.
        {kInf, -0.5, zero},
        {kInf, 0.5, inf},
        {-kInf, -3.0, minus_zero},
        {-kInf, -2.0, zero},
        {-kInf, -0.5, zero},
        {-kInf, 3.0, minus_inf},
        {-kInf, 2.0, inf},
        {-kInf, 0.5, inf},
        // Negative finite x with a non-integer y: invalid.
        {-2.0, 0.5, invalid},
        {-8.0, 1.0 / 3.0, invalid},
        {-0x1p-1074, 0x1.0000000000001p0, invalid},
        {-1e300, -2.5, invalid},
        // Signs of overflow and underflow for negative x.
        {-10.0, 309.0, minus_inf},
        {-10.0, 310.0, inf},
        {-10.0, -401.0, minus_zero},
        {-10.0, -400.0, zero},
        {-10.0, 1e300, inf},  // 1e300 is an even integer
        {-0.5, 1e300, zero},
        // Huge |y|.
        {10.0, 1.96e16, inf},
        {10.0, -1.96e16, zero},
        {0.999999, 1e300, zero},
        {0.999999, -1e300, inf},
        {1.0000000000000002, 1e300, inf},
        {0x1.fffffffffffffp-1, 0x1p70, zero},
    };
    for (const Special &c : cases) {
        EXPECT_EQ(Bits(Pow(c.x, c.y)), c.want)
            << "Pow(" << std::hexfloat << c.x << ", " << c.y << ")";
    }
}

// pow(x, 2) must equal x * x bit for bit (CIEDE2000 relies on it), and the
// other one-operation cases their operation.
TEST(Pow, ShortcutsEqualTheirOperations) {
    std::mt19937_64 rng(41);
    std::uniform_int_distribution<uint64_t> bits;
    for (int i = 0; i < 20000; ++i) {
        const double x = FromBits(bits(rng));
        if (x != x) continue;
        EXPECT_EQ(Bits(Pow(x, 2.0)), Bits(x * x)) << std::hexfloat << x;
        EXPECT_EQ(Bits(Pow(x, 1.0)), Bits(x)) << std::hexfloat << x;
        EXPECT_EQ(Bits(Pow(x, -1.0)), Bits(1.0 / x)) << std::hexfloat << x;
        if (x > 0.0) {
            EXPECT_EQ(Bits(Pow(x, 0.5)), Bits(std::sqrt(x))) << std::hexfloat << x;
        }
    }
}

std::vector<Args> Grid(std::mt19937_64 &rng, double x_lo, double x_hi, double y_lo, double y_hi,
                       int n) {
    std::uniform_real_distribution<double> dx(x_lo, x_hi);
    std::uniform_real_distribution<double> dy(y_lo, y_hi);
    std::vector<Args> v(n);
    for (Args &a : v) a = {dx(rng), dy(rng)};
    return v;
}

// The library's own powers: densities 10^d, the CIEDE2000 powers 3 and 7,
// cube roots of L*a*b* terms, and squares.
TEST(Pow, TypicalArgumentsAgreeWithMpfr) {
    std::mt19937_64 rng(42);
    std::vector<Args> args = Grid(rng, 10.0, 10.0, -5.0, 5.0, 20000);
    for (const Args &a : Grid(rng, 0.0, 200.0, 3.0, 3.0, 8000)) args.push_back(a);
    for (const Args &a : Grid(rng, 0.0, 200.0, 7.0, 7.0, 8000)) args.push_back(a);
    for (const Args &a : Grid(rng, 0.0, 2.0, 1.0 / 3.0, 1.0 / 3.0, 8000)) args.push_back(a);
    for (const Args &a : Grid(rng, 0.0, 2.0, 0.3333, 0.3334, 4000)) args.push_back(a);
    for (const Args &a : Grid(rng, 0.0, 300.0, 2.4, 2.4, 4000)) args.push_back(a);
    ExpectAgreesWithMpfr(args);
}

// Random arguments across the exponent range of x with moderate and large
// |y|, negative x with integer y, y near integers and x near 1 with large y.
TEST(Pow, RandomArgumentsAgreeWithMpfr) {
    std::mt19937_64 rng(43);
    std::uniform_int_distribution<uint64_t> positive(1, 0x7fefffffffffffffu);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::vector<Args> args;
    for (int i = 0; i < 20000; ++i) {
        const double x = FromBits(positive(rng));
        args.push_back({x, 4.0 * unit(rng)});
        args.push_back({x, std::ldexp(unit(rng), static_cast<int>(rng() % 24) - 12)});
    }
    for (int i = 0; i < 8000; ++i) {
        const double y = static_cast<double>(static_cast<int>(rng() % 81) - 40);
        args.push_back(
            {-std::ldexp(1.0 + 0.5 * (unit(rng) + 1.0), static_cast<int>(rng() % 40) - 20), y});
        const double near_integer = std::round(40.0 * unit(rng)) + std::ldexp(unit(rng), -30);
        args.push_back({FromBits(positive(rng) >> 2 | 0x3f00000000000000u), near_integer});
        args.push_back({1.0 + std::ldexp(unit(rng), -static_cast<int>(rng() % 50) - 1),
                        std::ldexp(unit(rng), static_cast<int>(rng() % 50))});
    }
    for (const Args &a : Grid(rng, 0.0, 3.0, -300.0, 300.0, 10000)) args.push_back(a);
    ExpectAgreesWithMpfr(args);
}

// Results that are doubles or exact midpoints (never decided by an error
// bound: they must reach the accurate path, which resolves them), and the
// thresholds of overflow and of the subnormal range.
TEST(Pow, ExactMidpointAndThresholdCasesAgreeWithMpfr) {
    const double odd18 = 262143.0;  // 2^18 - 1: its cube is an odd 54-bit integer
    std::vector<Args> args = {
        {3.0, 34.0},  // 3^34, an odd integer between 2^53 and 2^54: a midpoint
        {3.0, 33.0},
        {9.0, 0.5},
        {134217729.0, 2.0},  // (2^27 + 1)^2, a midpoint
        {odd18, 3.0},
        {odd18 * odd18, 1.5},
        {191.0, 7.0},  // 191^7, an odd integer between 2^53 and 2^54
        {-191.0, 7.0},
        {0.25, -3.0},
        {0.5, 1074.0},
        {2.0, -1074.0},
        {2.0, -1075.0},  // exactly half the least subnormal: ties to +0
        {2.0, -1074.5},
        {2.0, 1023.0},
        {2.0, 1024.0},
        {2.0, 1023.9999999999999},
        {10.0, 308.0},
        {10.0, 308.25},
        {10.0, 308.2547155599167},
        {10.0, -323.3},
        {10.0, -307.6},
        {10.0, -324.0},
        {10.0, -4.8e-17},
        {10.0, 4.8e-17},
        {1e-300, 1.03},
        {1e-300, 1.077},
        {0x1p-1074, 0.5},
        {0x1p-1074, 0.0625},
        {0x1.8p-1070, 1.01},
        {1e300, 1.02},
        {7.0, 0x1p-1074},
        {7.0, -0x1p-1074},
    };
    std::mt19937_64 rng(44);
    // pow(x, n) for integer x and n, many of them exact.
    for (int i = 0; i < 2000; ++i) {
        const double x = static_cast<double>(rng() % 2000 + 1);
        const double n = static_cast<double>(rng() % 12 + 1);
        args.push_back({x, n});
        args.push_back({-x, n});
        args.push_back({x * x, 0.5 * n});
    }
    // Around the overflow and subnormal thresholds of 10^y.
    for (const Args &a : Grid(rng, 10.0, 10.0, 307.5, 308.3, 1000)) args.push_back(a);
    for (const Args &a : Grid(rng, 10.0, 10.0, -324.0, -307.0, 2000)) args.push_back(a);
    for (const Args &a : Grid(rng, 1.5, 3.0, -1100.0, -1000.0, 2000)) args.push_back(a);
    // y log x near the thresholds with x near 1 (log x far from a table
    // point, so its low part is largest) and large |y|.
    std::uniform_real_distribution<double> near_one(-0x1p-9, 0x1p-9);
    std::uniform_real_distribution<double> w_over(704.0, 712.0);
    std::uniform_real_distribution<double> w_under(-750.0, -704.0);
    for (int i = 0; i < 2000; ++i) {
        const double x = 1.0 + near_one(rng);
        const double log_x = std::log(x);
        if (log_x == 0.0) continue;
        args.push_back({x, w_over(rng) / log_x});
        args.push_back({x, w_under(rng) / log_x});
    }
    ExpectAgreesWithMpfr(args);
}

TEST(Pow, HardCasesAgreeWithMpfr) {
    std::size_t count = 0;
    const crmath_test::HardCase *cases = crmath_test::HardCases(&count);
    std::vector<Args> args;
    for (std::size_t i = 0; i < count; ++i) {
        if (cases[i].function == crmath_test::Function::kPow) {
            args.push_back({FromBits(cases[i].a), FromBits(cases[i].b)});
        }
    }
    ASSERT_FALSE(args.empty());
    ExpectAgreesWithMpfr(args);
}

}  // namespace
