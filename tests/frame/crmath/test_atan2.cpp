// atan2 against MPFR: every result must be MPFR's correctly rounded binary64
// value, bit for bit, over the library's L*a*b* components, the whole
// exponent range, the table points of the reduction, tiny and huge ratios,
// and the table of zeros, infinities, signs and NaNs.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "frame/crmath/bits.h"
#include "frame/crmath/crmath.h"
#include "frame/crmath/crmath_reference.h"
#include "frame/crmath/hard_cases.h"

namespace {

using tintora::crmath::Atan2;
typedef std::pair<double, double> YX;

using tintora::crmath::Bits;
using tintora::crmath::FromBits;

void ExpectAgrees(const std::vector<YX> &args) {
    int failures = 0;
    for (const YX &a : args) {
        const double got = Atan2(a.first, a.second);
        const double want =
            crmath_test::Reference(crmath_test::Function::kAtan2, a.first, a.second);
        if (Bits(got) != Bits(want)) {
            ADD_FAILURE() << "atan2(" << std::hexfloat << a.first << ", " << a.second
                          << ") = " << got << ", MPFR " << want;
            if (++failures == 10) return;
        }
    }
}

// Each pair in all four sign combinations.
void AddSigns(std::vector<YX> *args, double y, double x) {
    for (double sy : {1.0, -1.0}) {
        for (double sx : {1.0, -1.0}) args->push_back({sy * y, sx * x});
    }
}

TEST(Atan2, AgreesWithMpfrOnLabComponents) {
    // The library's atan2(b, a) of L*a*b* components, and the same values at
    // the hundredths that measured data often carry.
    std::mt19937_64 rng(1);
    std::uniform_real_distribution<double> component(-200.0, 200.0);
    std::vector<YX> args;
    for (int i = 0; i < 80000; ++i) args.push_back({component(rng), component(rng)});
    for (int i = 0; i < 20000; ++i) {
        args.push_back({std::round(component(rng) * 100.0) / 100.0,
                        std::round(component(rng) * 100.0) / 100.0});
    }
    ExpectAgrees(args);
}

TEST(Atan2, AgreesWithMpfrOverTheWholeRange) {
    // Bit patterns of finite doubles: every exponent and both signs equally
    // likely, so most pairs are far apart; then pairs with close exponents.
    std::mt19937_64 rng(2);
    std::vector<YX> args;
    while (args.size() < 30000) {
        const double y = FromBits(rng());
        const double x = FromBits(rng());
        if (std::isfinite(y) && std::isfinite(x)) args.push_back({y, x});
    }
    std::uniform_real_distribution<double> unit(0.5, 1.0);
    for (int i = 0; i < 30000; ++i) {
        const int e = static_cast<int>(rng() % 2140) - 1070;
        const int de = static_cast<int>(rng() % 1300) - 650;
        args.push_back({std::ldexp(unit(rng), e), std::ldexp(unit(rng), e + de)});
        args.back().first *= (rng() & 1) ? 1.0 : -1.0;
        args.back().second *= (rng() & 1) ? 1.0 : -1.0;
    }
    ExpectAgrees(args);
}

TEST(Atan2, RatiosAtTheTablePoints) {
    // |y/x| at and around the reduction's points i/128 (the delta of the
    // reduction is zero or changes side there), around 1 (the swap of y and x)
    // and halfway between points.
    std::vector<YX> args;
    for (int i = 0; i <= 256; ++i) {
        const double q = i * 0x1p-8;
        for (double x : {1.0, 3.0, 0x1.fffffffffffffp-1, 123.456}) {
            double y = q * x;
            for (int j = 0; j < 3; ++j) {
                AddSigns(&args, y, x);
                AddSigns(&args, x, y);
                y = std::nextafter(y, 2.0 * x);
            }
        }
    }
    ExpectAgrees(args);
}

TEST(Atan2, TinyAndHugeRatios) {
    // Exponents more than 600 apart are settled without the polynomial;
    // subnormal results go to the accurate path; the scaling of both
    // arguments keeps the products normal near the ends of the range.
    std::vector<YX> args = {
        {1e-300, 1e10},
        {0x1p-1074, 1.0},
        // Quotients exactly halfway between subnormals (atan rounds toward
        // zero, the division to even) and just beside them.
        {3 * 0x1p-1074, 2.0},
        {5 * 0x1p-1074, 2.0},
        {15 * 0x1p-1074, 10.0},
        {3 * 0x1p-1000, 0x1p75},
        {0x1.fffffffffffffp-1022, 2.0},
        {3 * 0x1p-1074, 0x1.0000000000001p+1},
        {3 * 0x1p-1074, 0x1.fffffffffffffp+0},
        {5 * 0x1p-1074, 4.0},
        {0x1p-1022, 0x1.0000000000001p+0},
        {1.0, 0x1p600},
        {1.0, 0x1p601},
        {0x1.fffffffffffffp-1, 0x1p601},
        {0x1p-700, 0x1p-99},
        {0x1p-1000, 0x1p-399},
        {1e300, 3e300},
        {0x1.fffffffffffffp+1023, 0x1.fffffffffffffp+1023},
        {0x1.fffffffffffffp+1023, 1.0},
        {1e-310, 3e-310},
        {0x1p-1074, 0x1p-1074},
        {0x1p-1074, 0x1.fffffffffffffp-1023},
        {0x1p-1074, 0x1p-470},
        {0x1p-1074, 0x1p-420},
    };
    std::vector<YX> signed_args;
    for (const YX &a : args) {
        AddSigns(&signed_args, a.first, a.second);
        AddSigns(&signed_args, a.second, a.first);
    }
    ExpectAgrees(signed_args);
}

TEST(Atan2, HardCases) {
    std::size_t count = 0;
    const crmath_test::HardCase *cases = crmath_test::HardCases(&count);
    std::vector<YX> args;
    for (std::size_t i = 0; i < count; ++i) {
        if (cases[i].function == crmath_test::Function::kAtan2) {
            args.push_back({FromBits(cases[i].a), FromBits(cases[i].b)});
        }
    }
    ExpectAgrees(args);
}

TEST(Atan2, ZerosInfinitiesAndSigns) {
    // C99 Annex F.9.1.4, as glibc gives it.
    const double inf = FromBits(0x7ff0000000000000u);
    const double pi = 0x1.921fb54442d18p+1;
    const double half_pi = 0x1.921fb54442d18p+0;
    const double quarter_pi = 0x1.921fb54442d18p-1;
    const double three_quarter_pi = 0x1.2d97c7f3321d2p+1;
    struct Case {
        double y, x, want;  // want for y >= 0; y < 0 gives -want
    };
    const Case table[] = {
        {0.0, -0.0, pi},
        {0.0, 0.0, 0.0},
        {0.0, -1.0, pi},
        {0.0, -0x1p-1074, pi},
        {0.0, -inf, pi},
        {0.0, 1.0, 0.0},
        {0.0, inf, 0.0},
        {1.0, 0.0, half_pi},
        {1.0, -0.0, half_pi},
        {0x1p-1074, -0.0, half_pi},
        {inf, 0.0, half_pi},
        {inf, -1e300, half_pi},
        {inf, 1.0, half_pi},
        {inf, inf, quarter_pi},
        {inf, -inf, three_quarter_pi},
        {1.0, inf, 0.0},
        {1e300, inf, 0.0},
        {1.0, -inf, pi},
        {0x1p-1074, -inf, pi},
    };
    for (const Case &c : table) {
        EXPECT_EQ(Bits(Atan2(c.y, c.x)), Bits(c.want)) << std::hexfloat << c.y << ", " << c.x;
        EXPECT_EQ(Bits(Atan2(-c.y, c.x)), Bits(-c.want)) << std::hexfloat << -c.y << ", " << c.x;
    }
}

TEST(Atan2, NaNs) {
    // glibc returns x + y: x quietened when x is a NaN, else y quietened.
    const double qx = FromBits(0x7ff8000000000001u);
    const double sx = FromBits(0x7ff0000000000001u);
    const double qy = FromBits(0xfff8000000000002u);
    const double sy = FromBits(0xfff0000000000002u);
    const double inf = FromBits(0x7ff0000000000000u);
    struct Case {
        double y, x;
        uint64_t want;
    };
    const Case table[] = {
        {1.0, qx, 0x7ff8000000000001u},  {1.0, sx, 0x7ff8000000000001u},
        {qy, 1.0, 0xfff8000000000002u},  {sy, -0.0, 0xfff8000000000002u},
        {qy, qx, 0x7ff8000000000001u},   {sy, qx, 0x7ff8000000000001u},
        {qy, sx, 0x7ff8000000000001u},   {inf, qx, 0x7ff8000000000001u},
        {qy, -inf, 0xfff8000000000002u}, {0.0, sx, 0x7ff8000000000001u},
    };
    for (const Case &c : table) {
        EXPECT_EQ(Bits(Atan2(c.y, c.x)), c.want) << std::hex << Bits(c.y) << ", " << Bits(c.x);
    }
}

}  // namespace
