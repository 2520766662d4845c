// The multiple-precision arithmetic of the accurate paths against MPFR: each
// operation must stay within the relative error its header states, since the
// accurate paths' bounds are sums of those; and the rounding test must
// decide exactly when both ends of the interval round alike.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <cstdint>
#include <random>

#include "frame/crmath/bits.h"
#include "frame/crmath/multiprecision.h"

namespace {

namespace mp = tintora::crmath::mp;

// The exact value of a (n limbs) in x, whose precision must be at least 32n.
void ToMpfr(mpfr_t x, const mp::Mp &a, int n) {
    mpfr_set_ui(x, 0, MPFR_RNDN);
    if (a.zero) {
        return;
    }
    for (int i = 0; i < n; ++i) {
        mpfr_mul_2ui(x, x, 32, MPFR_RNDN);
        mpfr_add_ui(x, x, a.d[i], MPFR_RNDN);
    }
    mpfr_mul_2si(x, x, static_cast<long>(a.exp) - 32L * n, MPFR_RNDN);
    if (a.neg) {
        mpfr_neg(x, x, MPFR_RNDN);
    }
}

// A random normalised number: random limbs, top bit set, exponent in
// [-e_range, e_range].
mp::Mp Random(std::mt19937_64 &gen, int n, int e_range, bool allow_negative) {
    mp::Mp a;
    for (int i = 0; i < n; ++i) {
        a.d[i] = static_cast<uint32_t>(gen());
    }
    // Long runs of ones or zeros below the top bit stress the carries and the
    // normalisation.
    if (gen() % 4 == 0) {
        for (int i = 1; i < n; ++i) {
            a.d[i] = (gen() & 1u) != 0 ? 0xffffffffu : 0u;
        }
    }
    a.d[0] |= 0x80000000u;
    a.exp = static_cast<int32_t>(gen() % (2 * e_range + 1)) - e_range;
    a.neg = allow_negative && (gen() & 1u) != 0;
    a.zero = false;
    return a;
}

// |got - exact| / |exact| in units of eps(n) = 2^(2 - 32n).
double ErrorInEps(const mp::Mp &got, const mpfr_t exact, int n) {
    mpfr_t g, d;
    mpfr_init2(g, 32 * n + 64);
    mpfr_init2(d, 64);
    ToMpfr(g, got, n);
    mpfr_sub(g, g, exact, MPFR_RNDN);
    mpfr_div(d, g, exact, MPFR_RNDN);
    mpfr_abs(d, d, MPFR_RNDN);
    mpfr_mul_2si(d, d, 32L * n - 2, MPFR_RNDN);
    const double e = mpfr_get_d(d, MPFR_RNDU);
    mpfr_clears(g, d, static_cast<mpfr_ptr>(nullptr));
    return e;
}

struct Op {
    const char *name;
    double bound;  // in eps(n)
};

TEST(MpArithmetic, OperationsStayWithinTheirBounds) {
    std::mt19937_64 gen(21);
    double worst[5] = {0, 0, 0, 0, 0};
    const Op ops[5] = {{"Add", 1}, {"Mul", 1}, {"MulSmall", 1}, {"DivSmall", 1}, {"Div", 8}};
    for (int n : {2, 3, 8, 17, 64, 128}) {
        const int prec = 2 * 32 * n + 256;
        mpfr_t x, y, e;
        mpfr_inits2(prec, x, y, e, static_cast<mpfr_ptr>(nullptr));
        for (int i = 0; i < 600; ++i) {
            const mp::Mp a = Random(gen, n, 40, true);
            mp::Mp b = Random(gen, n, 40, true);
            if (i % 3 == 0) {
                // Nearly equal magnitudes: cancellation in Add.
                b = a;
                b.neg = !a.neg;
                b.d[n - 1 - static_cast<int>(gen() % n)] ^= static_cast<uint32_t>(gen());
                b.d[0] |= 0x80000000u;
                b.exp += static_cast<int32_t>(gen() % 3) - 1;
            }
            ToMpfr(x, a, n);
            ToMpfr(y, b, n);
            mp::Mp r;
            for (int op = 0; op < 5; ++op) {
                const uint32_t small = static_cast<uint32_t>(gen()) | 1u;
                switch (op) {
                    case 0:
                        mp::Add(&r, a, b, n);
                        mpfr_add(e, x, y, MPFR_RNDN);
                        break;
                    case 1:
                        mp::Mul(&r, a, b, n);
                        mpfr_mul(e, x, y, MPFR_RNDN);
                        break;
                    case 2:
                        mp::MulSmall(&r, a, small, n);
                        mpfr_mul_ui(e, x, small, MPFR_RNDN);
                        break;
                    case 3:
                        mp::DivSmall(&r, a, small % 1000 + 1, n);
                        mpfr_div_ui(e, x, small % 1000 + 1, MPFR_RNDN);
                        break;
                    case 4:
                        mp::Div(&r, a, b, n);
                        mpfr_div(e, x, y, MPFR_RNDN);
                        break;
                }
                if (mpfr_zero_p(e)) {
                    EXPECT_TRUE(r.zero) << ops[op].name;
                    continue;
                }
                ASSERT_FALSE(r.zero) << ops[op].name << " n=" << n;
                ASSERT_NE(r.d[0] & 0x80000000u, 0u) << ops[op].name << ": not normalised";
                const double err = ErrorInEps(r, e, n);
                worst[op] = err > worst[op] ? err : worst[op];
                EXPECT_LE(err, ops[op].bound) << ops[op].name << " n=" << n << " i=" << i;
            }
        }
        mpfr_clears(x, y, e, static_cast<mpfr_ptr>(nullptr));
    }
    for (int op = 0; op < 5; ++op) {
        RecordProperty(ops[op].name, std::to_string(worst[op]));
    }
}

TEST(MpArithmetic, SplitNearestIntegerIsExact) {
    std::mt19937_64 gen(22);
    const int n = 8;
    mpfr_t x, k, f;
    mpfr_inits2(32 * n + 64, x, k, f, static_cast<mpfr_ptr>(nullptr));
    for (int i = 0; i < 3000; ++i) {
        mp::Mp a = Random(gen, n, 0, false);
        a.exp = static_cast<int32_t>(gen() % 200) - 10;
        uint32_t kmod4;
        mp::Mp frac;
        mp::SplitNearestInteger(a, n, &kmod4, &frac);
        ToMpfr(x, a, n);
        mpfr_rint(k, x, MPFR_RNDN);
        mpfr_sub(f, x, k, MPFR_RNDN);  // exact
        mpfr_t g;
        mpfr_init2(g, 32 * n + 64);
        ToMpfr(g, frac, n);
        EXPECT_TRUE(mpfr_equal_p(f, g)) << "i=" << i;
        mpfr_clear(g);
        mpfr_fmod_ui(k, k, 4, MPFR_RNDN);
        EXPECT_EQ(mpfr_get_ui(k, MPFR_RNDN), kmod4) << "i=" << i;
    }
    mpfr_clears(x, k, f, static_cast<mpfr_ptr>(nullptr));
}

// RN to binary64 of an MPFR value, subnormals and overflow included: rounded
// to 53 bits in MPFR's wide exponent range first (v may lie outside binary64's
// range, which MPFR does not accept as an input there), then brought into the
// range of binary64 with the ternary value, so no double rounding occurs.
double RoundBinary64(const mpfr_t v) {
    const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();
    mpfr_t r;
    mpfr_init2(r, 53);
    int t = mpfr_set(r, v, MPFR_RNDN);
    mpfr_set_emin(-1073);
    mpfr_set_emax(1024);
    t = mpfr_check_range(r, t, MPFR_RNDN);
    mpfr_subnormalize(r, t, MPFR_RNDN);
    const double d = mpfr_get_d(r, MPFR_RNDN);
    mpfr_clear(r);
    mpfr_set_emin(emin);
    mpfr_set_emax(emax);
    return d;
}

using tintora::crmath::Bits;

// Values near midpoints, doubles, the subnormal range, the least subnormal's
// half and the overflow threshold, with errors from far below the last limb
// to far above the rounding position: the test must say "decided" exactly
// when both ends round to the same double, and give that double.
TEST(MpRoundToDouble, DecidesExactlyWhenBothEndsRoundAlike) {
    std::mt19937_64 gen(23);
    const int n = 8;
    mpfr_t v, lo, hi;
    mpfr_inits2(32 * n + 64, v, lo, hi, static_cast<mpfr_ptr>(nullptr));
    const int32_t exps[] = {1, -1021, -1022, -1030, -1073, -1074, -1075, 1024, 1025, 300};
    int decided = 0, undecided = 0;
    for (int i = 0; i < 20000; ++i) {
        mp::Mp a = Random(gen, n, 0, true);
        a.exp = exps[gen() % (sizeof exps / sizeof exps[0])];
        // Put a near a midpoint or a double: bits 54.. (after the round bit)
        // all ones or all zeros for a while.
        if (gen() % 2 == 0) {
            const uint32_t fill = (gen() & 1u) != 0 ? 0xffffffffu : 0u;
            a.d[1] = (a.d[1] & 0xfffff800u) | (fill & 0x7ffu);
            for (int j = 2; j < n - static_cast<int>(gen() % 3); ++j) {
                a.d[j] = fill;
            }
        }
        const int err_exp = a.exp - 40 - static_cast<int>(gen() % 260);
        double got = 0.0;
        const bool ok = mp::RoundToDouble(a, n, err_exp, false, &got);
        ToMpfr(v, a, n);
        mpfr_set_ui_2exp(lo, 1, err_exp, MPFR_RNDN);
        mpfr_add(hi, v, lo, MPFR_RNDN);  // exact at this precision
        mpfr_sub(lo, v, lo, MPFR_RNDN);
        const double rl = RoundBinary64(lo), rh = RoundBinary64(hi);
        if (ok) {
            ++decided;
            EXPECT_EQ(Bits(got), Bits(rl)) << "i=" << i;
            EXPECT_EQ(Bits(got), Bits(rh)) << "i=" << i;
        } else {
            ++undecided;
            EXPECT_NE(Bits(rl), Bits(rh)) << "undecided although both ends agree, i=" << i;
        }
        // Exact mode: the value's own rounding.
        ASSERT_TRUE(mp::RoundToDouble(a, n, 0, true, &got));
        EXPECT_EQ(Bits(got), Bits(RoundBinary64(v))) << "exact, i=" << i;
    }
    EXPECT_GT(decided, 1000);
    EXPECT_GT(undecided, 500);
    mpfr_clears(v, lo, hi, static_cast<mpfr_ptr>(nullptr));
}

}  // namespace
