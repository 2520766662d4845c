// The accurate paths: each function evaluates its value in the multiple-
// precision arithmetic of multiprecision.h with a bound on the relative error,
// counted in units of eps(n) = 2^(2 - 32n) (the bound of one truncated
// operation at n limbs), and asks RoundToDouble whether the whole interval
// rounds to one double (Ziv 1991). If not, it starts again at twice the
// precision: 256, 512, ..., 4096 bits. The hardest cases of exp, log, sin and
// cos in binary64 need about 120 bits (runs of at most about 67 identical
// bits after the 53rd, Lefevre & Muller 2001; pow's are believed alike), so
// the first step decides all but the exact cases, which are handled before
// the loop since no precision would ever decide them. Should 4096 bits still not
// decide (no such argument is known), the nearest double to the last
// approximation is returned.
//
// The bounds are derived in the comments of each part; they are generous on
// purpose (a factor of a few in a bound costs a few bits out of 250).
#include "frame/crmath/slow_path.h"

#include <cmath>
#include <cstdint>

#include "frame/crmath/bits.h"
#include "frame/crmath/multiprecision.h"

namespace tintora {
namespace crmath {
namespace slow {

namespace {

using mp::Mp;

constexpr int kSteps[] = {8, 16, 32, 64, 128};

bool IsNaN(double x) { return (Bits(x) & 0x7fffffffffffffffu) > 0x7ff0000000000000u; }
bool IsInf(double x) { return (Bits(x) & 0x7fffffffffffffffu) == 0x7ff0000000000000u; }
bool SignBit(double x) { return (Bits(x) >> 63) != 0; }

// A NaN argument comes back quieted, its sign and payload kept, the same bits
// on every target.
double Quiet(double x) { return FromBits(Bits(x) | 0x0008000000000000u); }

// The invalid-operation result glibc gives on x86-64 (the default NaN of SSE),
// built from its bits: aarch64's default NaN has the other sign.
double Invalid() { return FromBits(0xfff8000000000000u); }

const double kInf = FromBits(0x7ff0000000000000u);

// 2^k as a double for the error bounds: 0 below 2^-1022, 2^1000 above it
// (a bound that large fails every rounding test anyway).
double Pow2(int k) {
    if (k < -1022) {
        return 0.0;
    }
    if (k > 1000) {
        k = 1000;
    }
    return FromBits(static_cast<uint64_t>(k + 1023) << 52);
}

// x = mant * 2^e with mant < 2^53 an integer (x finite, nonzero, sign ignored).
void Decompose(double x, uint64_t *mant, int *e) {
    const uint64_t u = Bits(x);
    const int biased = static_cast<int>((u >> 52) & 0x7ff);
    *mant = u & 0x000fffffffffffffu;
    if (biased == 0) {
        *e = -1074;
    } else {
        *mant |= uint64_t{1} << 52;
        *e = biased - 1075;
    }
}

// The exponent of |x| as a power of two above it: |x| < 2^E (x finite, nonzero).
int ExponentAbove(double x) {
    uint64_t mant;
    int e;
    Decompose(x, &mant, &e);
    int bits = 0;
    while (bits < 64 && (mant >> bits) != 0) {
        ++bits;
    }
    return e + bits;
}

// The terms of a series need only the precision that still counts against
// the sum: a term below 2^e, added to a sum of magnitude about 2^top, is
// computed with 32n - (top - e) bits (whole limbs, at least 2), so its
// truncation eps(n_j) times its size stays below eps(n) 2^top.
int TermLimbs(int n, int32_t top, int32_t e) {
    const int64_t drop = static_cast<int64_t>(top) - e;
    if (drop <= 0) {
        return n;
    }
    const int64_t nj = n - drop / 32;
    return nj < 2 ? 2 : static_cast<int>(nj);
}

int Halvings(int n) { return n <= 8 ? 12 : n <= 16 ? 16 : n <= 32 ? 24 : n <= 64 ? 32 : 48; }

// ---------------------------------------------------------------------------
// exp(t) for an argument t given as a multiple-precision number with an
// absolute error of at most t_err * eps; requires |t| < 1100. Returns the
// relative error bound of *result in units of eps.
//
// t = k ln2 + r with k the nearest integer to t/ln2 (computed in doubles, so
// |r| <= ln2/2 + 2^-40 < 0.35). r = t - k*ln2 errs by |k| ln2 * 2 eps (table
// and product) plus 0.35 eps (subtraction) plus t_err eps: eta <= (1.4|k| +
// 0.4 + t_err) eps, and exp(r + eta) = exp(r)(1 + 1.01 eta).
//
// exp(r) = exp(r / 2^s)^(2^s). The Taylor sum of exp(r') for |r'| <= 0.35 *
// 2^-s is summed forward until a term falls below 2^-32n (the tail is below
// that term, since |r'| < 1/2). Term j is formed at n_j = TermLimbs(n, 0,
// exponent of term j-1) limbs, each of its steps (truncating term j-1 and r',
// the product, the division) erring by eps(n_j) with eps(n_j) |term j-1| <=
// eps(n); so its error is at most sum_{i<=j} 4 eps(n_i) |term j|, and over all
// terms at most sum_i 4 eps(n) |r'| / (1 - |r'|) < 0.01 eps; each of the N
// additions adds eps of a partial sum below 1.01; the sum is at least 0.99. So the Taylor value has
// relative error d0 <= (1.03 N + 0.5) eps. A squaring maps d to 2d + d^2 + eps(1 + d)^2 <= 2.001 d
// + 1.001 eps, so after s of them d_s <= 1.04 * 2^s (d0 + 1.01 eps).
// The scaling by 2^k is exact.
double ExpCore(Mp *result, const Mp &t, double t_err, int n) {
    if (t.zero) {
        mp::FromDouble(result, 1.0, n);
        return 1.01 * t_err + 1.0;
    }
    const double td = mp::ToDouble(t, n);
    const double kd = td * 1.4426950408889634;
    const int k = static_cast<int>(kd >= 0 ? kd + 0.5 : kd - 0.5);  // |kd| < 1600
    const int ak = k < 0 ? -k : k;
    Mp r, term, sum;
    if (k != 0) {
        Mp kl;
        mp::Ln2(&kl, n);
        mp::MulSmall(&kl, kl, static_cast<uint32_t>(ak), n);
        kl.neg = k < 0;
        mp::Sub(&r, t, kl, n);
    } else {
        mp::Copy(&r, t, n);
    }
    const double eta = 1.4 * ak + 0.4 + t_err;
    const int s = Halvings(n);
    mp::Scale2(&r, -s);
    mp::FromDouble(&sum, 1.0, n);
    mp::Copy(&term, sum, n);
    int terms = 0;
    for (uint32_t j = 1; j < 100000; ++j) {
        const int nj = TermLimbs(n, 0, term.exp);
        mp::Mul(&term, term, r, nj);
        mp::DivSmall(&term, term, j, nj);
        mp::ZeroExtend(&term, nj, n);
        mp::Add(&sum, sum, term, n);
        ++terms;
        if (term.zero || term.exp < -32 * n) {
            break;
        }
    }
    const double d0 = 1.03 * terms + 0.5;
    for (int i = 0; i < s; ++i) {
        mp::Mul(&sum, sum, sum, n);
    }
    const double ds = 1.04 * Pow2(s) * (d0 + 1.01);
    mp::Copy(result, sum, n);
    mp::Scale2(result, k);
    return (ds + 1.01 * eta) * 1.01 + 1.0;
}

// ---------------------------------------------------------------------------
// log(x) for finite x > 0, x != 1. Returns the relative error bound in eps.
//
// x = 2^e * m with m in [3/4, 3/2) (exact), c = 1 + j/32 the nearest
// multiple of 1/32 to m (j = -8..16), log x = e ln2 + log c + 2 atanh(z) with
// z = (m - c)/(m + c), |z| <= (1/64)/1.5 < 0.0105: m - c (Sterbenz) and m + c
// are exact, so z errs by the division's 8 eps. w = z^2 (17 eps); S =
// sum_j w^j/(2j+1) is summed forward until w^j < 2^-32n (tail below 1.0002
// w^(j+1)). The power p_j = w^j is formed at n_j = TermLimbs(n, 0, exponent
// of p_j-1) limbs: w's own error gives p_j at most 17 j eps relatively, which
// weighed by w^j/(2j+1) sums to below 0.01 eps; each step (truncating p_j-1 and
// w, the product, the division) errs by eps(n_j) with eps(n_j) w^(j-1) <=
// eps(n), which summed over the later powers (w/(1 - w) < 0.0002) stays below
// 0.01 N eps. The N additions add 1.01 N eps; S >= 1. So S has a relative
// error of at most (1.1 N + 1) eps, and L = 2 z S of (1.1 N + 11) eps.
// log c comes from the table (eps). For j != 0, m lies within 1/64 of c, so
// |log c| <= 2.02 |log m| and |L| <= 1.35 |log m| (the extremes at j = -1,
// m = 63/64 and j = +-1, m = c -+ 1/64), and log c + L errs by at most
// 2.02 eps + 1.35 (1.1 N + 11) eps + eps <= (1.5 N + 18) eps. Then |log m| <=
// 0.41 and |e ln2| >= 0.69 for e != 0, so |log x| >= 0.28 |e|, and e ln2
// (2 eps) plus log m gives at most 2.41 * 2 eps + 1.41 (1.5 N + 18) eps + eps
// <= (2.2 N + 32) eps; the bound returned is rounded up further.
double LogCore(Mp *result, double x, int n) {
    uint64_t mant;
    int e;
    Decompose(x, &mant, &e);
    while (mant < (uint64_t{1} << 52)) {  // subnormal x
        mant <<= 1;
        --e;
    }
    double m = static_cast<double>(mant) * 0x1p-52;  // [1, 2), exact
    e += 52;
    if (m >= 1.5) {
        m *= 0.5;
        ++e;
    }
    const double jd = (m - 1.0) * 32.0;  // [-8, 16), exact
    const int j = static_cast<int>(jd >= 0 ? jd + 0.5 : jd - 0.5);
    const double c = 1.0 + j * 0.03125;  // exact
    Mp lm;
    int terms = 0;
    if (m == c) {
        mp::SetZero(&lm);
    } else {
        Mp num, den, cm, z, w, p, term, sum;
        mp::FromDouble(&num, m - c, n);  // exact (Sterbenz)
        mp::FromDouble(&den, m, n);
        mp::FromDouble(&cm, c, n);
        mp::Add(&den, den, cm, n);  // exact: 54 bits fit in n >= 2 limbs
        mp::Div(&z, num, den, n);
        mp::Mul(&w, z, z, n);
        mp::FromDouble(&p, 1.0, n);
        mp::Copy(&sum, p, n);
        for (uint32_t i = 1; i < 100000; ++i) {
            const int ni = TermLimbs(n, 0, p.exp);
            mp::Mul(&p, p, w, ni);
            mp::DivSmall(&term, p, 2 * i + 1, ni);
            mp::ZeroExtend(&term, ni, n);
            mp::Add(&sum, sum, term, n);
            ++terms;
            if (p.exp < -32 * n) {
                break;
            }
        }
        mp::Mul(&lm, z, sum, n);
        mp::Scale2(&lm, 1);
    }
    if (j != 0) {
        Mp lc;
        mp::LogOnePlus32th(&lc, j, n);
        mp::Add(&lm, lc, lm, n);
    }
    if (e == 0) {
        mp::Copy(result, lm, n);
    } else {
        Mp el;
        mp::Ln2(&el, n);
        mp::MulSmall(&el, el, static_cast<uint32_t>(e < 0 ? -e : e), n);
        el.neg = e < 0;
        mp::Add(result, el, lm, n);
    }
    return 3.3 * terms + 43.0;
}

// ---------------------------------------------------------------------------
// sin or cos of |x| reduced modulo pi/2.
//
// |x| = k pi/2 + r with |r| <= pi/4. Below 0.78 there is nothing to reduce.
// Otherwise q = |x| * (2/pi) is formed with n2 limbs, where 32 n2 exceeds
// 32 n + E + 131 for |x| < 2^E: the table and the product err by 2 eps(n2)
// relatively, an absolute error below 2^(E + 3 - 32 n2) <= 2^(-32n - 128) on
// q. Its fraction f = q - k is exact apart from that, and since a double's
// distance to the nearest multiple of pi/2 exceeds 2^-62 |x|-independently
// (Muller, Handbook of Floating-Point Arithmetic), the relative error of
// f is far below eps(n); the bound below is taken from the actual f so no such
// assumption is needed. r = f * pi/2 at n limbs adds 3 eps (truncation of f,
// the table, the product). Returns the relative error of r in eps.
double Reduce(Mp *r, uint32_t *quadrant, double ax, int n) {
    *quadrant = 0;
    if (ax < 0.78) {
        mp::FromDouble(r, ax, n);
        return 0.0;
    }
    const int ex = ExponentAbove(ax);
    const int n2 = n + (ex + 3 + 128 + 31) / 32 + 1;
    Mp xm, q, f, ph;
    mp::FromDouble(&xm, ax, n2);
    mp::TwoOverPi(&q, n2);
    mp::Mul(&q, xm, q, n2);
    mp::SplitNearestInteger(q, n2, quadrant, &f);
    if (f.zero) {
        return Pow2(1000);
    }
    mp::Copy(r, f, n);
    mp::PiHalf(&ph, n);
    mp::Mul(r, *r, ph, n);
    // 2^(ex + 3 - 32 n2) / |f| with |f| >= 2^(f.exp - 1), in units of eps(n).
    const int rel = ex + 3 - 32 * n2 - (f.exp - 1) - (2 - 32 * n);
    return Pow2(rel) + 3.0;
}

// sin r for |r| <= pi/4 (plus rounding), r exact: the alternating Taylor sum
// summed forward until a term falls below 2^-32n |r|. Term j is formed at
// n_j = TermLimbs(n, exponent of r, exponent of term j-1) limbs: r^2 errs by
// eps, which gives term j at most j eps relatively, below 0.2 eps |r| in all;
// each step (truncating term j-1 and r^2, the product, the division) errs by
// eps(n_j) with eps(n_j) |term j-1| <= 2 eps |r|, passed on to the later terms
// (ratio at most r^2/6 <= 0.103) for at most 0.92 N eps |r|; the N additions
// add N eps |r|; |sin r| >= 0.9 |r|: relative error at most (2.5 N + 3) eps.
// An error d in r gives at most d in sin r (r cot r <= 1), and in cos r
// (r tan r <= 1 for |r| <= pi/4).
double SinTaylor(Mp *result, const Mp &r, int n) {
    Mp r2, term, sum;
    mp::Mul(&r2, r, r, n);
    mp::Copy(&term, r, n);
    mp::Copy(&sum, r, n);
    int terms = 0;
    for (uint32_t j = 1; j < 20000; ++j) {
        const int nj = TermLimbs(n, r.exp, term.exp);
        mp::Mul(&term, term, r2, nj);
        mp::DivSmall(&term, term, (2 * j) * (2 * j + 1), nj);
        mp::ZeroExtend(&term, nj, n);
        term.neg = !term.neg;
        mp::Add(&sum, sum, term, n);
        ++terms;
        if (term.zero || term.exp < r.exp - 32 * n) {
            break;
        }
    }
    mp::Copy(result, sum, n);
    return 2.5 * terms + 3.0;
}

// cos r likewise, with n_j = TermLimbs(n, 0, exponent of term j-1): r^2's
// error below 0.3 eps in all, the steps' errors eps(n_j) |term j-1| <= eps
// passed on with ratios at most r^2/2 <= 0.31 for at most 1.8 N eps, the
// additions N eps, partial sums below 1 and cos r >= 0.707: relative error at
// most (4 N + 3) eps.
double CosTaylor(Mp *result, const Mp &r, int n) {
    Mp r2, term, sum;
    mp::Mul(&r2, r, r, n);
    mp::FromDouble(&sum, 1.0, n);
    mp::Copy(&term, sum, n);
    int terms = 0;
    for (uint32_t j = 1; j < 20000; ++j) {
        const int nj = TermLimbs(n, 0, term.exp);
        mp::Mul(&term, term, r2, nj);
        mp::DivSmall(&term, term, (2 * j - 1) * (2 * j), nj);
        mp::ZeroExtend(&term, nj, n);
        term.neg = !term.neg;
        mp::Add(&sum, sum, term, n);
        ++terms;
        if (term.zero || term.exp < -32 * n) {
            break;
        }
    }
    mp::Copy(result, sum, n);
    return 4.0 * terms + 3.0;
}

// sin (want_cos false) or cos of a finite x != 0.
double SinCos(double x, bool want_cos) {
    const double ax = SignBit(x) ? -x : x;
    Mp r, v;
    int last = 8;
    for (int n : kSteps) {
        last = n;
        uint32_t quadrant;
        const double cr = Reduce(&r, &quadrant, ax, n);
        // sin(k pi/2 + r) = sin r, cos r, -sin r, -cos r for k = 0..3;
        // cos(k pi/2 + r) = cos r, -sin r, -cos r, sin r.
        const uint32_t phase = want_cos ? (quadrant + 1) & 3u : quadrant;
        const double ct = (phase & 1u) != 0 ? CosTaylor(&v, r, n) : SinTaylor(&v, r, n);
        if ((phase & 2u) != 0) {
            v.neg = !v.neg;
        }
        if (!want_cos && SignBit(x)) {
            v.neg = !v.neg;
        }
        const double c = (ct + 1.01 * cr) * 1.01 + 1.0;
        double out;
        if (mp::RoundToDouble(v, n, mp::ErrorExponent(v, n, c), false, &out)) {
            return out;
        }
    }
    return mp::ToDouble(v, last);
}

// ---------------------------------------------------------------------------
// atan z for 0 < z <= 1, z exact. With c = j/32 the nearest multiple of 1/32
// to z, atan z = atan c + atan t, t = (z - c)/(1 + z c), |t| <= 1/64 (t = z
// when j = 0). z - c errs by eps (a subtraction), 1 + z c by 2 eps, the
// division by 8 eps: t has a relative error of at most 11 eps, which passes
// to atan t with a factor of at most 1 (t atan'(t) <= atan t). The
// alternating series t - t^3/3 + ... is summed forward until a power falls
// below 2^-32n |t|, the power t^(2i+1) formed at n_i = TermLimbs(n, exponent
// of t, exponent of the previous power) limbs: t^2's eps gives the terms
// below 1.1 eps |t| in all; each step's eps(n_i), at most 2 eps |t| against
// the previous power, passes on with the ratio t^2 <= 0.00025 for below
// 0.01 N eps |t|; the N additions add N eps |t|; |atan t| >= 0.9999 |t|:
// (1.2 N + 3) eps, with t's own (1.2 N + 14) eps. For j != 0, atan c (the
// table, eps) is at least atan(1/32) while |atan t| <= atan(1/64), so
// |atan z| >= atan(c) / 2.01 >= |atan t|: the sum errs by at most 2.01 eps +
// (1.2 N + 14) eps + eps <= (1.2 N + 18) eps.
double AtanCore(Mp *result, const Mp &z, int n) {
    const double zd = mp::ToDouble(z, n);  // (0, 1]
    const int j = static_cast<int>(zd * 32.0 + 0.5);
    Mp t;
    if (j == 0) {
        mp::Copy(&t, z, n);
    } else {
        Mp cm, num, den, one;
        mp::FromDouble(&cm, j * 0.03125, n);
        mp::FromDouble(&one, 1.0, n);
        mp::Sub(&num, z, cm, n);
        mp::Mul(&den, z, cm, n);
        mp::Add(&den, den, one, n);
        mp::Div(&t, num, den, n);
    }
    Mp sum;
    int terms = 0;
    if (t.zero) {
        mp::SetZero(&sum);
    } else {
        Mp t2, p, term;
        mp::Mul(&t2, t, t, n);
        mp::Copy(&p, t, n);
        mp::Copy(&sum, t, n);
        for (uint32_t i = 1; i < 100000; ++i) {
            const int ni = TermLimbs(n, t.exp, p.exp);
            mp::Mul(&p, p, t2, ni);
            mp::DivSmall(&term, p, 2 * i + 1, ni);
            mp::ZeroExtend(&term, ni, n);
            if ((i & 1u) != 0) {
                term.neg = !term.neg;
            }
            mp::Add(&sum, sum, term, n);
            ++terms;
            if (p.zero || p.exp < t.exp - 32 * n) {
                break;
            }
        }
    }
    if (j != 0) {
        Mp ac;
        mp::AtanOf32th(&ac, j, n);
        mp::Add(&sum, ac, sum, n);
    }
    mp::Copy(result, sum, n);
    return 1.2 * terms + 20.0;
}

// Rounds the exact value mant * 2^e (sign neg) once.
double RoundExact(uint64_t mant, int64_t e, bool neg) {
    if (e > 4000) {
        e = 4000;
    } else if (e < -4000) {
        e = -4000;
    }
    Mp v;
    mp::FromUint64(&v, mant, 8);
    mp::Scale2(&v, static_cast<int>(e));
    v.neg = neg;
    double out = 0.0;
    mp::RoundToDouble(v, 8, 0, true, &out);
    return out;
}

// m^p when it stays below 2^64, else 0.
uint64_t PowerBelow64(uint64_t m, uint64_t p) {
    uint64_t r = 1;
    for (uint64_t i = 0; i < p; ++i) {
        if (r > UINT64_MAX / m) {
            return 0;
        }
        r *= m;
    }
    return r;
}

// The integer square root of v < 2^53 when v is a perfect square, else 0.
uint64_t ExactSqrt(uint64_t v) {
    uint64_t s = static_cast<uint64_t>(std::sqrt(static_cast<double>(v)));
    while (s * s > v) {
        --s;
    }
    while ((s + 1) * (s + 1) <= v) {
        ++s;
    }
    return s * s == v ? s : 0;
}

// pow's exact cases. |x| = mx 2^ex with mx odd, y = ny 2^-ky with ny odd.
// If mx == 1, |x|^y = 2^(ex y), a power of two when ex y is an integer and
// irrational otherwise. If mx > 1 a dyadic x^y needs y > 0, mx a perfect
// 2^ky-th power s^(2^ky) and 2^ky dividing ex (unique factorisation), and is
// then s^ny 2^(ex ny / 2^ky). A double or a midpoint between two has at most
// 54 significant bits, so s^ny >= 2^64 is neither and is left to Ziv's
// iteration, which then terminates. Returns true with *out set when exact.
bool PowExact(double ax, double y, bool neg, double *out) {
    uint64_t mx;
    int ex;
    Decompose(ax, &mx, &ex);
    while ((mx & 1u) == 0) {
        mx >>= 1;
        ++ex;
    }
    const double ay = SignBit(y) ? -y : y;
    bool y_int;
    uint64_t ny = 0;  // |y| = ny 2^-ky when |y| < 2^53
    int ky = 0;
    if (ay >= 0x1p53) {
        y_int = true;
    } else {
        int ey;
        Decompose(ay, &ny, &ey);
        while ((ny & 1u) == 0) {
            ny >>= 1;
            ++ey;
        }
        y_int = ey >= 0;
        if (y_int) {
            ny <<= ey;  // < 2^53
        } else {
            ky = -ey;
        }
    }
    if (mx == 1) {
        // 2^(ex y): exact when ex y is an integer.
        int64_t t;
        if (ex == 0) {
            t = 0;
        } else if (y_int) {
            t = ay > 0x1p20 ? 100000 : static_cast<int64_t>(ny) * (ex < 0 ? -ex : ex);
        } else {
            if (ky > 11 || (ex % (1 << ky)) != 0) {
                return false;
            }
            const int64_t q = (ex < 0 ? -ex : ex) >> ky;
            t = ny > (uint64_t{1} << 20) ? 100000 : static_cast<int64_t>(ny) * q;
        }
        if ((ex < 0) != SignBit(y)) {
            t = -t;
        }
        *out = RoundExact(1, t, neg);
        return true;
    }
    if (SignBit(y) || (!y_int && ky > 5) || ny > 64 || ay >= 0x1p53) {
        return false;
    }
    uint64_t s = mx;
    for (int i = 0; i < ky; ++i) {
        s = ExactSqrt(s);
        if (s == 0) {
            return false;
        }
    }
    if (ky > 0 && (ex % (1 << ky)) != 0) {
        return false;
    }
    const uint64_t p = PowerBelow64(s, ny);
    if (p == 0) {
        return false;
    }
    *out = RoundExact(p, static_cast<int64_t>(ex / (1 << ky)) * static_cast<int64_t>(ny), neg);
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------

double Exp(double x) {
    if (IsNaN(x)) {
        return Quiet(x);
    }
    if (x == 0.0) {
        return 1.0;
    }
    // exp(x) rounds to infinity above log(2^1024 - 2^970) = 709.78...; below
    // -746 it is under 2^-1076, which rounds to zero.
    if (x > 710.0) {
        return kInf;
    }
    if (x < -746.0) {
        return 0.0;
    }
    Mp t, v;
    int last = 8;
    for (int n : kSteps) {
        last = n;
        mp::FromDouble(&t, x, n);
        const double c = ExpCore(&v, t, 0.0, n);
        double out;
        if (mp::RoundToDouble(v, n, mp::ErrorExponent(v, n, c), false, &out)) {
            return out;
        }
    }
    return mp::ToDouble(v, last);
}

double Log(double x) {
    if (IsNaN(x)) {
        return Quiet(x);
    }
    if (x == 0.0) {
        return -kInf;
    }
    if (SignBit(x)) {
        return Invalid();
    }
    if (IsInf(x)) {
        return x;
    }
    if (x == 1.0) {
        return 0.0;
    }
    Mp v;
    int last = 8;
    for (int n : kSteps) {
        last = n;
        const double c = LogCore(&v, x, n);
        double out;
        if (mp::RoundToDouble(v, n, mp::ErrorExponent(v, n, c), false, &out)) {
            return out;
        }
    }
    return mp::ToDouble(v, last);
}

double Log10(double x) {
    if (IsNaN(x)) {
        return Quiet(x);
    }
    if (x == 0.0) {
        return -kInf;
    }
    if (SignBit(x)) {
        return FromBits(0x7ff8000000000000u);  // glibc's log10 gives the positive NaN here
    }
    if (IsInf(x)) {
        return x;
    }
    // log10 x is rational only at the powers of ten, and those with a double
    // value have exponents 0..22 (5^22 < 2^53 < 5^23).
    double power = 1.0;
    for (int k = 0; k <= 22; ++k) {
        if (x == power) {
            return static_cast<double>(k);
        }
        power *= 10.0;  // exact up to 1e22
    }
    Mp v, ln10;
    int last = 8;
    for (int n : kSteps) {
        last = n;
        const double c = LogCore(&v, x, n);
        mp::Ln10(&ln10, n);
        mp::Div(&v, v, ln10, n);  // 8 eps, and eps for the table
        double out;
        if (mp::RoundToDouble(v, n, mp::ErrorExponent(v, n, c + 10.0), false, &out)) {
            return out;
        }
    }
    return mp::ToDouble(v, last);
}

double Pow(double x, double y) {
    if (y == 0.0 || x == 1.0) {
        return 1.0;
    }
    if (IsNaN(x) || IsNaN(y)) {
        return Quiet(IsNaN(x) ? x : y);
    }
    const double ay = SignBit(y) ? -y : y;
    const bool y_int = ay >= 0x1p53 || static_cast<double>(static_cast<int64_t>(ay)) == ay;
    const bool y_odd =
        y_int && ay < 0x1p53 && (static_cast<uint64_t>(static_cast<int64_t>(ay)) & 1u) != 0;
    const double ax = SignBit(x) ? -x : x;
    if (IsInf(y)) {
        if (ax == 1.0) {
            return 1.0;
        }
        return (ax < 1.0) == (y > 0.0) ? 0.0 : kInf;
    }
    if (x == 0.0) {
        if (y < 0.0) {
            return y_odd ? (SignBit(x) ? -kInf : kInf) : kInf;
        }
        return y_odd ? x : 0.0;
    }
    if (IsInf(x)) {
        if (!SignBit(x)) {
            return y < 0.0 ? 0.0 : kInf;
        }
        if (y < 0.0) {
            return y_odd ? -0.0 : 0.0;
        }
        return y_odd ? -kInf : kInf;
    }
    if (SignBit(x) && !y_int) {
        return Invalid();
    }
    const bool neg = SignBit(x) && y_odd;
    if (ax == 1.0) {
        return neg ? -1.0 : 1.0;
    }
    double out;
    if (PowExact(ax, y, neg, &out)) {
        return out;
    }
    // x^y = exp(y log|x|). With log|x| of relative error cl eps, t = y log|x|
    // errs by |t| (cl + 1) eps in absolute terms, which ExpCore carries on.
    // exp(t) overflows above 709.79 and rounds to zero below -745.2; t is
    // known to far better than 1 % there, so the cut-offs at 710 and -746
    // decide by the exact value.
    Mp l, ym, t, v;
    int last = 8;
    for (int n : kSteps) {
        last = n;
        const double cl = LogCore(&l, ax, n);
        mp::FromDouble(&ym, y, n);
        mp::Mul(&t, ym, l, n);
        const double td = mp::ToDouble(t, n);
        if (td > 710.0) {
            return neg ? -kInf : kInf;
        }
        if (td < -746.0) {
            return neg ? -0.0 : 0.0;
        }
        const double at = td < 0.0 ? -td : td;
        const double c = ExpCore(&v, t, (at + 1.0) * (cl + 2.0), n);
        v.neg = neg;
        if (mp::RoundToDouble(v, n, mp::ErrorExponent(v, n, c), false, &out)) {
            return out;
        }
    }
    return mp::ToDouble(v, last);
}

double Sin(double x) {
    if (IsNaN(x)) {
        return Quiet(x);
    }
    if (IsInf(x)) {
        return Invalid();
    }
    if (x == 0.0) {
        return x;
    }
    return SinCos(x, false);
}

double Cos(double x) {
    if (IsNaN(x)) {
        return Quiet(x);
    }
    if (IsInf(x)) {
        return Invalid();
    }
    if (x == 0.0) {
        return 1.0;
    }
    return SinCos(x, true);
}

double Atan2(double y, double x) {
    constexpr double kPi = 0x1.921fb54442d18p+1;  // RN(pi)
    constexpr double kPiHalf = 0x1.921fb54442d18p+0;
    constexpr double kPiQuarter = 0x1.921fb54442d18p-1;
    constexpr double kThreePiQuarter = 0x1.2d97c7f3321d2p+1;
    if (IsNaN(y) || IsNaN(x)) {
        return Quiet(IsNaN(y) ? y : x);
    }
    const bool yneg = SignBit(y);
    const bool xneg = SignBit(x);
    if (y == 0.0) {
        return xneg ? (yneg ? -kPi : kPi) : y;
    }
    if (x == 0.0) {
        return yneg ? -kPiHalf : kPiHalf;
    }
    if (IsInf(y)) {
        const double a = IsInf(x) ? (xneg ? kThreePiQuarter : kPiQuarter) : kPiHalf;
        return yneg ? -a : a;
    }
    if (IsInf(x)) {
        const double a = xneg ? kPi : 0.0;
        return yneg ? -a : a;
    }
    const double ay = yneg ? -y : y;
    const double ax = xneg ? -x : x;
    const bool swap = ay > ax;
    if (!swap && !xneg) {
        // A quotient y/x below 2^-1000 that is an exact dyadic (the odd part
        // of x divides that of y) may be a midpoint between two subnormals,
        // which no precision would decide: atan z lies in (z - z^3/3, z),
        // just inside z by far less than z's distance to any other boundary
        // (z is a multiple of 2^-E and below 2^(53-E), z^3 < 2^-2000 z).
        uint64_t oy, ox;
        int ey, ex;
        Decompose(ay, &oy, &ey);
        Decompose(ax, &ox, &ex);
        while ((oy & 1u) == 0) {
            oy >>= 1;
            ++ey;
        }
        while ((ox & 1u) == 0) {
            ox >>= 1;
            ++ex;
        }
        if (oy % ox == 0 && ExponentAbove(ay) - ExponentAbove(ax) < -1002) {
            Mp z;
            mp::FromUint64(&z, oy / ox, 8);
            mp::Scale2(&z, ey - ex);
            z.neg = yneg;
            return mp::RoundJustInside(z, 8);
        }
    }
    // z = min/max in (0, 1] (8 eps), atan z (AtanCore); pi/2 - a for a <=
    // pi/4 (1.001 pi/4) stays above pi/4: the table, the subtraction and a's
    // error weighed by a/(pi/2 - a) <= 1 give c + 3; pi - a for a <= pi/2
    // stays above pi/2 likewise: c + 5.
    Mp ym, xm, z, a, ph;
    int last = 8;
    for (int n : kSteps) {
        last = n;
        mp::FromDouble(&ym, ay, n);
        mp::FromDouble(&xm, ax, n);
        if (swap) {
            mp::Div(&z, xm, ym, n);
        } else {
            mp::Div(&z, ym, xm, n);
        }
        double c = AtanCore(&a, z, n) + 8.0;
        if (swap) {
            mp::PiHalf(&ph, n);
            mp::Sub(&a, ph, a, n);
            c += 3.0;
        }
        if (xneg) {
            mp::PiHalf(&ph, n);
            mp::Scale2(&ph, 1);
            mp::Sub(&a, ph, a, n);
            c += 5.0;
        }
        a.neg = yneg;
        c = c * 1.01 + 1.0;
        double out;
        if (mp::RoundToDouble(a, n, mp::ErrorExponent(a, n, c), false, &out)) {
            return out;
        }
    }
    return mp::ToDouble(a, last);
}

}  // namespace slow
}  // namespace crmath
}  // namespace tintora
